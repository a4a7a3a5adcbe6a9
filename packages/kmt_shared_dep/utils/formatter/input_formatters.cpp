#include "kmt_shared_dep/utils/formatter/input_formatters.h"

#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QTextBoundaryFinder>

namespace kmt {

namespace {

// The UTF-16 length of the first `count` user-perceived characters.
int prefixLength(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    qsizetype pos = 0;
    while (seen < count && (pos = finder.toNextBoundary()) != -1)
        ++seen;
    return pos == -1 ? int(text.size()) : int(pos);
}

} // namespace

TextFieldValue NumericTextFormatter::format(const TextFieldValue& oldValue, const TextFieldValue& newValue) {
    if (newValue.text.isEmpty() || newValue.text == oldValue.text)
        return newValue;
    for (const QChar c : newValue.text) {
        if ((c < u'0' || c > u'9') && c != u'-' && c != u'.' && c != u',')
            return oldValue;
    }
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
    if (characterCount(oldValue.text) == limit)
        return oldValue;
    const int cut = prefixLength(newValue.text, limit);
    return {newValue.text.left(cut), std::min(newValue.selectionBase, cut),
            std::min(newValue.selectionExtent, cut)};
}

} // namespace kmt
