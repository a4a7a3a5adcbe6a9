/*
 * Turns one edit of a text field, given as its value before and after, into the value to show.
 * FormatterEnum::format picks the rule by kind; character filters run before the masks and the
 * digit limit, so rejected characters take up no room. The formatters remember nothing between
 * edits, and refusing one means returning the old value. Positions are UTF-16 units, but the
 * general length limit counts graphemes and converts back through prefixLength.
 */
#include "kmt_shared_dep/utils/formatter/input_formatters.h"

#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace kmt {

namespace {

// The UTF-16 length of the first `count` user-perceived characters.
int prefixLength(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    qsizetype pos = 0;
    while (seen < count && (pos = finder.toNextBoundary()) != -1)
        ++seen;
    // The finder gives -1 once it is past the end, which means the text has fewer than `count`
    // characters and all of it belongs to the prefix.
    return pos == -1 ? int(text.size()) : int(pos);
}

} // namespace

TextFieldValue NumericTextFormatter::format(const TextFieldValue& oldValue, const TextFieldValue& newValue) {
    // Empty text passes so that the field can be cleared rather than filled with "0". Unchanged
    // text passes so that moving the caret does not throw it to the end.
    if (newValue.text.isEmpty() || newValue.text == oldValue.text)
        return newValue;
    for (const QChar c : newValue.text) {
        if ((c < u'0' || c > u'9') && c != u'-' && c != u'.' && c != u',')
            return oldValue;
    }
    // Reading the number and printing it again can shift separators anywhere in the text, so the
    // typed caret position no longer applies.
    return TextFieldValue::withCaretAtEnd(
        CurrencyUtils::formatCurrency(CurrencyUtils::formatNumberCurrency(newValue.text)));
}

int LengthLimitingTextFieldFormatterFixed::characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

TextFieldValue LengthLimitingTextFieldFormatterFixed::format(const TextFieldValue& oldValue,
                                                             const TextFieldValue& newValue) const {
    if (!maxLength || *maxLength == -1 || *maxLength <= 0)
        return newValue;
    const int limit = *maxLength;
    if (characterCount(newValue.text) <= limit)
        return newValue;
    // A full field refuses the edit, so typing in the middle does not push out the last
    // characters. Otherwise the new text is cut: with limit 5, "abcde" stays when a letter is
    // inserted, while "abc" changed to "abcdefg" becomes "abcde".
    if (characterCount(oldValue.text) == limit)
        return oldValue;
    const int cut = prefixLength(newValue.text, limit);
    return {newValue.text.left(cut), std::min(newValue.selectionBase, cut),
            std::min(newValue.selectionExtent, cut)};
}

TextFieldValue CommaFormatter::format(const TextFieldValue&, const TextFieldValue& newValue) {
    TextFieldValue value = newValue;
    if (!value.text.isEmpty() && value.text.back() == u',')
        value.text.back() = u'.';
    return value;
}

// Both ends are tested against their original positions, not the shrinking ones: "1a2b3" with the
// caret at 4 loses two characters before it and gives "123" with the caret at 2. `allowed` is a
// plain function pointer, so a lambda passed here cannot capture.
TextFieldValue keepOnly(const TextFieldValue& value, bool (*allowed)(QChar)) {
    TextFieldValue result;
    int base = value.selectionBase;
    int extent = value.selectionExtent;
    for (int i = 0; i < value.text.size(); ++i) {
        const QChar c = value.text.at(i);
        if (allowed(c)) {
            result.text.append(c);
            continue;
        }
        if (i < value.selectionBase)
            --base;
        if (i < value.selectionExtent)
            --extent;
    }
    // Keeps a position that came in negative or past the end inside the text.
    result.selectionBase = std::clamp(base, 0, int(result.text.size()));
    result.selectionExtent = std::clamp(extent, 0, int(result.text.size()));
    return result;
}

// Rebuilds the text from the bare input on every edit. With "##########-###", the digits
// 01234567891 become "0123456789-1", and a caret after the 11th digit moves to 12.
TextFieldValue MaskTextInputFormatter::format(const TextFieldValue&, const TextFieldValue& newValue) const {
    const auto isSlot = [](QChar m) { return m == u'#' || m == u'0'; };
    QString separators;
    for (const QChar m : mask) {
        if (!isSlot(m) && !separators.contains(m))
            separators.append(m);
    }
    // The characters the user means, and how many of them stand before the caret.
    QString input;
    int beforeCaret = 0;
    for (int i = 0; i < newValue.text.size(); ++i) {
        const QChar c = newValue.text.at(i);
        if (separators.contains(c))
            continue;
        input.append(c);
        if (i < newValue.selectionExtent)
            ++beforeCaret;
    }

    QString out;
    int caret = -1;
    int used = 0;
    int placed = 0;
    // The loop ends with the input, so a separator appears only once a character follows it. Ten
    // digits of a tax code show no trailing "-", and deleting back across it works.
    for (int m = 0; m < mask.size() && used < input.size(); ++m) {
        const QChar slot = mask.at(m);
        if (!isSlot(slot)) {
            out.append(slot);
            continue;
        }
        // A "0" slot skips input that is no digit until one comes.
        while (used < input.size() && slot == u'0' && !input.at(used).isDigit()) {
            ++used;
            if (used <= beforeCaret)
                --beforeCaret;
        }
        if (used >= input.size())
            break;
        out.append(input.at(used++));
        // The caret goes right behind the last character that stood before it, past separators
        // already inserted but not past the next one.
        if (++placed == beforeCaret)
            caret = int(out.size());
    }
    // A caret with no input before it stays at the start. If the mask ran out before the caret's
    // character was placed, the caret goes to the end.
    if (beforeCaret == 0)
        caret = 0;
    else if (caret < 0)
        caret = int(out.size());
    return {out, caret, caret};
}

namespace FormatterEnum {

namespace {

// Narrower than QChar::isDigit, which also accepts the digits of other scripts.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// `maxLength` matters only for Digits and for the kinds that reach the default branch; the masks
// bring their own length, and the remaining kinds ignore it.
TextFieldValue format(int kind, std::optional<int> maxLength, const TextFieldValue& oldValue,
                      const TextFieldValue& newValue) {
    switch (kind) {
    case Digits: {
        TextFieldValue value = keepOnly(newValue, isAsciiDigit);
        if (maxLength && *maxLength > 0 && value.text.size() > *maxLength) {
            // The plain limit refuses the edit that would overflow, as the toolkit's does.
            if (oldValue.text.size() == *maxLength)
                return oldValue;
            // Reached when the old text was not exactly at the limit, as with a long paste into a
            // short field. Only ASCII digits are left, so UTF-16 units and characters are the same
            // here.
            value.text.truncate(*maxLength);
            value.selectionBase = std::min(value.selectionBase, *maxLength);
            value.selectionExtent = std::min(value.selectionExtent, *maxLength);
        }
        return value;
    }
    // The filter also removes the "-" placed by the previous edit, and the mask puts it back.
    case TaxCode:
        return MaskTextInputFormatter{QStringLiteral("##########-###")}.format(
            oldValue, keepOnly(newValue, isAsciiDigit));
    case Code:
        return keepOnly(newValue, [](QChar c) {
            return isAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-' ||
                   c == u'_' || c == u'.';
        });
    case Money:
        return NumericTextFormatter::format(oldValue, newValue);
    case DigitsAndDash:
        return keepOnly(newValue, [](QChar c) { return isAsciiDigit(c) || c == u'-'; });
    case Decimal:
        // The comma has to become a point before the filter runs, which would drop it: "12," gives
        // "12.".
        return keepOnly(CommaFormatter::format(oldValue, newValue),
                        [](QChar c) { return isAsciiDigit(c) || c == u'.'; });
    case IdentityCard:
        return MaskTextInputFormatter{QStringLiteral("############")}.format(
            oldValue, keepOnly(newValue, isAsciiDigit));
    // A "+" is kept wherever it is typed and takes one of the 14 places.
    case Phone:
        return MaskTextInputFormatter{QStringLiteral("##############")}.format(
            oldValue, keepOnly(newValue, [](QChar c) { return isAsciiDigit(c) || c == u'+'; }));
    case Password:
        return keepOnly(newValue, [](QChar c) { return c != u' '; });
    default:
        // Text, Email and unknown kinds end here, with no character filter.
        return LengthLimitingTextFieldFormatterFixed{maxLength}.format(oldValue, newValue);
    }
}

} // namespace FormatterEnum

} // namespace kmt
