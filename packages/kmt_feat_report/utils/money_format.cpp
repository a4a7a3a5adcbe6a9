/*
 * Turns amounts into display text, putting the no-data text in place of a numeric zero and of
 * values that hold no number. QML values pass through numberOf, whose optional result the nullable
 * functions unwrap before handing on to MoneyFormat, where the zero rule sits. Text amounts take a
 * separate path: they are stripped of separators, parsed and sent straight to the short formatter.
 */
#include "kmt_feat_report/utils/money_format.h"

#include "kmt_core/utils/translate.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <limits>

namespace kmt::report {

namespace {

QString noData() {
    return kmt::tr(QStringLiteral("home_chartNoData"));
}

// A null value and a failed conversion, such as the text "abc", both give none, so a conversion
// that failed is not mistaken for an amount.
std::optional<double> numberOf(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

QString MoneyFormat::toMoneyFormat(double value) {
    if (value == 0)
        return noData();
    return CurrencyUtils::formatNumberBarChart(value);
}

QString MoneyFormat::fullAmount(double value) {
    // formatCurrency rounds halves away from zero and groups by ",".
    return CurrencyUtils::formatCurrency(QVariant(value), std::numeric_limits<double>::max());
}

QString MoneyFormat::toFullMoneyFormat(double value, const std::optional<QString>& subTitle) {
    if (value == 0)
        return noData();
    // The unit follows after one space; an empty subTitle still counts as given, so the space
    // stays at the end.
    return fullAmount(value) + u' ' + (subTitle ? *subTitle : kmt::tr(QStringLiteral("bills_vnd")));
}

QString MoneyFormatForNullableType::toMoneyFormat(std::optional<double> value) {
    return value ? MoneyFormat::toMoneyFormat(*value) : noData();
}

QString MoneyFormatForNullableType::toFullMoneyFormat(std::optional<double> value) {
    return value ? MoneyFormat::toFullMoneyFormat(*value) : noData();
}

QString MoneyFormatStr::removeSpecialChar(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c != u'.' && c != u',' && c != u'(' && c != u')')
            out.append(c);
    return out;
}

QString MoneyFormatStrForNullableType::toMoneyFormat(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return noData();
    bool ok = false;
    // Dots and commas both count as grouping marks here: "1,500,000" and "1.500.000" are each
    // parsed as 1500000.
    const double value = MoneyFormatStr::removeSpecialChar(*text).toDouble(&ok);
    if (!ok)
        return *text;
    return CurrencyUtils::formatNumberBarChart(value);
}

QString MoneyFormatQml::shortText(const QVariant& value) const {
    return MoneyFormatForNullableType::toMoneyFormat(numberOf(value));
}

QString MoneyFormatQml::fullText(const QVariant& value) const {
    return MoneyFormatForNullableType::toFullMoneyFormat(numberOf(value));
}

} // namespace kmt::report

#include "moc_money_format.cpp"
