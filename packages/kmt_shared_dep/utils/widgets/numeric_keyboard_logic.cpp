/*
 * Computes the text and caret that follow each press on the numeric keypad. A key builds the
 * candidate text from the current text and selection, formatCheck formats it or falls back to the
 * old text, and update applies the read-only rule and puts the caret at the end. Clearing skips
 * formatCheck, and cutting a selection skips both steps. The QML class keeps only the options: it
 * builds a fresh NumericKeypad for each call and returns the result as a map.
 */
#include "kmt_shared_dep/utils/widgets/numeric_keyboard_logic.h"

#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QRectF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kmt {

// The order of the tests matters: a lone "-" is let through as the start of a negative number
// before the later test refuses a text ending in "-", such as "5-".
QString NumericKeypad::formatCheck(const QString& oldText, const QString& newText) const {
    if (newText.isEmpty())
        return QStringLiteral("0");
    if (newText == oldText || newText == QLatin1String("-"))
        return newText;
    // With digits and signs taken out, two points become neighbours even when digits stood between
    // them: "1.2.3" leaves ".." and is refused.
    QString rest = newText;
    rest.remove(QRegularExpression(QStringLiteral("[0-9-]")));
    if (rest.contains(QLatin1String("..")))
        return oldText;
    if (rest.contains(u'.')) {
        // Counts the characters after the first point: with the default of 3, "1.234" passes and
        // "1.2345" is refused, which keeps the old text.
        const qsizetype point = newText.indexOf(u'.');
        if (newText.size() - point - 1 > lastDecimal.value_or(3))
            return oldText;
    }
    for (const QChar c : newText) {
        if ((c < u'0' || c > u'9') && c != u'-' && c != u'.' && c != u',')
            return oldText;
    }
    if (newText.endsWith(u'-'))
        return oldText;
    // An unset optional does not equal 0, so a keypad without this option takes the decimal path
    // below.
    if (typeFormatInput == 0)
        return CurrencyUtils::formatCurrency(CurrencyUtils::formatNumberCurrency(newText));
    std::optional<double> max;
    // The cap is written as the field writes an amount ("45,000"), which a plain number reading
    // refuses: the keypad then let any amount through.
    if (customMaxValue && !customMaxValue->trimmed().isEmpty())
        max = CurrencyUtils::formatNumberCurrency(*customMaxValue);
    return CurrencyUtils::formatCurrencyForeign(newText, max, lastDecimal);
}

// The change callback is requested even when read-only. Otherwise the caret goes to the end, also
// after a refused key that left the old text.
NumericKeypad::Result NumericKeypad::update(const TextFieldValue& current, const QString& text) const {
    if (isReadOnly)
        return {current, true};
    return {TextFieldValue::withCaretAtEnd(text), true};
}

// A selection may run backwards, so the ends are sorted first. With "1,234" selected from 4 back
// to 1, key "9" gives "1" + "9" + "4" = "194" before formatting.
NumericKeypad::Result NumericKeypad::pressText(const TextFieldValue& current, const QString& key) const {
    const int start = std::min(current.selectionBase, current.selectionExtent);
    const int end = std::max(current.selectionBase, current.selectionExtent);
    const QString next = current.text.left(start) + key + current.text.mid(end);
    return update(current, formatCheck(current.text, next));
}

NumericKeypad::Result NumericKeypad::backspace(const TextFieldValue& current) const {
    const int start = std::min(current.selectionBase, current.selectionExtent);
    const int end = std::max(current.selectionBase, current.selectionExtent);
    if (start != end) {
        // A selection is cut as it stands, written straight into the field: unformatted, without
        // the change callback and past the update step, so a read-only keypad cuts it too.
        const QString next = current.text.left(start) + current.text.mid(end);
        return {{next, start, start}, false};
    }
    if (start <= 0)
        return {current, false};
    // A character stored as a surrogate pair is removed whole; taking one half would leave a
    // broken character behind.
    int from = start - 1;
    if (from > 0 && current.text.at(from).isLowSurrogate() && current.text.at(from - 1).isHighSurrogate())
        --from;
    // Deleting the last remaining character yields "0", because formatCheck turns an empty text
    // into "0".
    const QString next = current.text.left(from) + current.text.mid(start);
    return update(current, formatCheck(current.text, next));
}

// Passes the empty text without formatCheck, so the field ends up empty rather than showing "0".
NumericKeypad::Result NumericKeypad::clear(const TextFieldValue& current) const {
    return update(current, QString());
}

// Only the extent of the selection counts, clamped to the text. What follows the caret stays: "50"
// with the caret at 1 and amount "500" gives "5000".
NumericKeypad::Result NumericKeypad::pickAmount(const TextFieldValue& current, const QString& amount) const {
    const int caret = std::clamp(current.selectionExtent, 0, int(current.text.size()));
    const QString next = amount + current.text.mid(caret);
    return update(current, formatCheck(current.text, next));
}

QStringList NumericKeypad::quickAmounts(const QString& text) {
    // Separators are dropped, not interpreted: "12.5" becomes 125. An empty, unreadable or zero
    // text falls back to 50, which suggests 500, 5000 and 50000.
    QString digits = text;
    digits.remove(u',').remove(u'.');
    bool ok = false;
    double seed = digits.toDouble(&ok);
    if (!ok || seed == 0)
        seed = 50;
    seed = std::trunc(seed);
    QList<double> amounts;
    // The factors must rise, because the fixed amounts are used only when the smallest candidate
    // is already above the limit. Seed 60000 gives 600000 and 6000000 and drops 60000000; seed
    // 6000000 exceeds the limit at once and gets the fixed three.
    for (const double factor : {10.0, 100.0, 1000.0}) {
        const double candidate = seed * factor;
        if (candidate <= 50'000'000) {
            amounts.append(candidate);
        } else if (amounts.isEmpty()) {
            amounts = {5000, 50000, 500000};
            break;
        }
    }
    QStringList shown;
    for (const double amount : amounts)
        shown.append(CurrencyUtils::formatCurrencyForeign(amount));
    return shown;
}

namespace {

// Keeps an unset or null option apart from 0, which is a meaningful choice for typeFormatInput. A
// value that cannot be converted reads as 0.
std::optional<int> optionalInt(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toInt();
}

QVariantMap toMap(const NumericKeypad::Result& result) {
    return {{QStringLiteral("text"), result.value.text},
            {QStringLiteral("cursor"), result.value.selectionExtent},
            {QStringLiteral("callOnChange"), result.callOnChange}};
}

} // namespace

NumericKeypadQml::NumericKeypadQml(QObject* parent) : QObject(parent) {
    if (QInputMethod* input = QGuiApplication::inputMethod())
        connect(input, &QInputMethod::keyboardRectangleChanged, this, &NumericKeypadQml::systemInsetChanged);
}

// A hidden keyboard counts as 0, whatever rectangle the input method reports.
double NumericKeypadQml::systemInset() const {
    const QInputMethod* input = QGuiApplication::inputMethod();
    return input && input->isVisible() ? input->keyboardRectangle().height() : 0;
}

// Reads the properties afresh on each call, so a changed option takes effect with the next key.
NumericKeypad NumericKeypadQml::keypad() const {
    NumericKeypad keypad;
    keypad.typeFormatInput = optionalInt(m_typeFormatInput);
    keypad.lastDecimal = optionalInt(m_lastDecimal);
    if (m_customMaxValue.isValid() && !m_customMaxValue.isNull())
        keypad.customMaxValue = m_customMaxValue.toString();
    keypad.isReadOnly = m_isReadOnly;
    return keypad;
}

QVariantMap NumericKeypadQml::pressText(const QString& text, int selectionStart, int selectionEnd,
                                        const QString& key) const {
    return toMap(keypad().pressText({text, selectionStart, selectionEnd}, key));
}

QVariantMap NumericKeypadQml::backspace(const QString& text, int selectionStart, int selectionEnd) const {
    return toMap(keypad().backspace({text, selectionStart, selectionEnd}));
}

QVariantMap NumericKeypadQml::clear(const QString& text, int selectionStart, int selectionEnd) const {
    return toMap(keypad().clear({text, selectionStart, selectionEnd}));
}

QVariantMap NumericKeypadQml::pickAmount(const QString& text, int selectionStart, int selectionEnd,
                                         const QString& amount) const {
    return toMap(keypad().pickAmount({text, selectionStart, selectionEnd}, amount));
}

} // namespace kmt

#include "moc_numeric_keyboard_logic.cpp"
