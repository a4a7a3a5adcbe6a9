/*
 * Cleans typed text and checks names and amounts for the product form. Each check returns the
 * first problem it meets as translated text, or an empty string, so the order of the tests decides
 * which message shows.
 */
#include "kmt_feat_product/models/product_input_rules.h"

#include "kmt_core/utils/translate.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "kmt_shared_dep/utils/currency/decimal_text.h"

namespace kmt::product {

namespace {

// These marks are format characters in Unicode, not control characters, so the category test below
// does not catch them.
bool isDirectionMark(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

QString emptyProblem(const QString& label) {
    return kmt::tr(label) + kmt::tr(QStringLiteral("bills_errorEmpty"));
}

} // namespace

QString withoutControlCharacters(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Goes by whole code points, so a character stored as a surrogate pair is kept or dropped as
    // one.
    for (const char32_t c : text.toUcs4()) {
        if (QChar::category(c) == QChar::Other_Control || isDirectionMark(c))
            continue;
        out.append(QString::fromUcs4(&c, 1));
    }
    return out;
}

QString nameProblem(const QString& name, const QString& label) {
    if (name.trimmed().isEmpty())
        return emptyProblem(label);
    // Counts UTF-16 units of the untrimmed name: 255 pass, 256 do not, and an emoji outside the
    // basic plane counts as two.
    if (name.size() > productNameMaxLength)
        return kmt::tr(QStringLiteral("productDetail_errorNameTooLong"),
                       {{QStringLiteral("max"), QString::number(productNameMaxLength)}});
    return {};
}

QString amountProblem(const QString& text, bool required, const QString& label) {
    if (text.trimmed().isEmpty())
        return required ? emptyProblem(label) : QString();
    // Tested before parsing, since this text stands for an overflow and is not a number.
    if (text == kmt::tr(QStringLiteral("bills_error")))
        return kmt::tr(QStringLiteral("bills_errorDataOverload"));
    // Read exactly, so an amount far above the cap is not first rounded into it.
    const auto amount = DecimalText::parse(QString(text.trimmed()).remove(u','));
    // Text that is no number gives no problem here. Grouping commas are removed first, so
    // "1,250,000" is read as 1250000.
    if (!amount)
        return {};
    // A negative zero such as "-0" passes.
    if (amount->negative && !amount->isZero())
        return kmt::tr(label) + kmt::tr(QStringLiteral("productDetail_errorNegative"));
    const DecimalText cap = DecimalText::fromDouble(CurrencyUtils::maxValue);
    // The cap itself is accepted; only amounts above it are refused.
    if (amount->compareMagnitude(cap) > 0)
        return kmt::tr(label) +
               kmt::tr(QStringLiteral("productDetail_errorAboveCap"),
                       {{QStringLiteral("max"), CurrencyUtils::formatCurrency(CurrencyUtils::maxValue)}});
    return {};
}

} // namespace kmt::product
