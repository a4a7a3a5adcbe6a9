#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include "kmt_core/utils/translate.h"
#include "kmt_shared_dep/utils/currency/decimal_text.h"

#include <cmath>
#include <limits>

namespace kmt {

namespace {

const QString kCapText = QStringLiteral("1,000,000,000,000");

bool isIntegerType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isFloatType(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool isNone(const QVariant& v) {
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// The value as a decimal: integers keep every digit, floating values give their shortest text,
// texts are read (with "," groups); anything unreadable is 0.
DecimalText toDecimal(const QVariant& v) {
    if (isIntegerType(v))
        return v.typeId() == QMetaType::ULongLong &&
                       v.toULongLong() > quint64(std::numeric_limits<qint64>::max())
                   ? DecimalText::fromDouble(v.toDouble())
                   : DecimalText::fromInteger(v.toLongLong());
    if (isFloatType(v))
        return DecimalText::fromDouble(v.toDouble());
    if (v.typeId() == QMetaType::QString)
        return DecimalText::parse(QString(v.toString()).remove(u',')).value_or(DecimalText{});
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? DecimalText::fromDouble(d) : DecimalText{};
}

const DecimalText& capDecimal() {
    static const DecimalText cap = *DecimalText::parse(QStringLiteral("1000000000000"));
    return cap;
}

QString formatWhole(const DecimalText& value, std::optional<double> customMaxValue, QChar groupSeparator) {
    DecimalText t = value.roundedHalfAway();
    if (t.isZero())
        return QStringLiteral("0");
    if (!customMaxValue) {
        // The digits are cut, not the value: a negative amount keeps its sign and its first twelve
        // digits (only -10^13 comes down to -10^12), while every amount above 10^12 shows the cap.
        QString& digits = t.intDigits;
        if (digits == capDecimal().intDigits + u'0')
            digits.chop(1);
        else if (digits != capDecimal().intDigits && digits.size() > 12)
            digits.truncate(12);
        if (!value.negative && value.compareMagnitude(capDecimal()) > 0)
            t = capDecimal();
    } else if (value.toDouble() > *customMaxValue) {
        t = DecimalText::fromDouble(*customMaxValue).roundedHalfAway();
    }
    return t.groupedInteger(groupSeparator);
}

} // namespace

QString CurrencyUtils::formatCurrency(const QVariant& value, std::optional<double> customMaxValue,
                                      bool isDot) {
    if (isNone(value))
        return QStringLiteral("0");
    const DecimalText d = toDecimal(value);
    if (d.isZero())
        return QStringLiteral("0");
    return formatWhole(d, customMaxValue, isDot ? u'.' : u',');
}

double CurrencyUtils::formatNumberCurrency(const QString& text, bool isDot) {
    if (text.isEmpty() || text == QLatin1String("-"))
        return 0;
    QString plain = text;
    if (isDot)
        plain.remove(u'.').replace(u',', u'.');
    else
        plain.remove(u',');
    const auto d = DecimalText::parse(plain);
    return d ? d->toDouble() : 0;
}

QString CurrencyUtils::formatCurrencyForeign(const QVariant& value, std::optional<double> customMaxValue,
                                             std::optional<int> lastDecimal) {
    if (isNone(value))
        return QStringLiteral("0");
    QString s;
    if (isFloatType(value))
        s = convertDoubleToStringSmart(value.toDouble());
    else if (value.typeId() == QMetaType::QString)
        s = value.toString();
    else
        s = toDecimal(value).toPlainText();
    if (s == QLatin1String("0"))
        return s;

    const qsizetype point = s.lastIndexOf(u'.');
    QString whole = point < 0 ? s : s.left(point);
    QString decimals = point < 0 ? QString() : s.mid(point);

    // "-0" stays so that an amount between -1 and 0 keeps its sign before the decimals.
    if (whole != QLatin1String("-0"))
        whole = formatCurrency(whole, customMaxValue);

    if (!lastDecimal || *lastDecimal != 0) {
        if (whole == kCapText) {
            decimals.clear();
        } else {
            const int n = lastDecimal && *lastDecimal > 0 ? *lastDecimal : 6;
            // Cut, not rounded: a shown quantity never claims more than was entered.
            if (decimals.size() - 1 > n)
                decimals.truncate(n + 1);
        }
    } else {
        const auto fraction = DecimalText::parse(decimals);
        if (fraction && !fraction->fracDigits.isEmpty() && fraction->fracDigits.at(0) >= u'5')
            whole = formatWhole(toDecimal(s), customMaxValue, u',');
        decimals.clear();
    }
    if (whole == QLatin1String("-0") && decimals.isEmpty())
        whole = QStringLiteral("0");
    return whole + decimals;
}

QString CurrencyUtils::formatNumberBarChart(double x) {
    const bool negative = x < 0;
    const double a = std::abs(x);
    double shown = a;
    QString suffix;
    if (a >= 1e9) {
        shown = a / 1e9;
        suffix = kmt::tr(QStringLiteral("label_billionShort"));
    } else if (a >= 1e6) {
        shown = a / 1e6;
        suffix = QStringLiteral("Tr");
    } else if (a >= 1e3) {
        shown = a / 1e3;
        suffix = QStringLiteral("K");
    }
    const DecimalText d = DecimalText::fromDouble(shown).roundedHalfAway(1);
    QString text = d.toPlainText();
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    // A value that rounds to nothing shows as 0, without a sign.
    if (negative && !d.isZero())
        text.prepend(u'-');
    return text + suffix;
}

QString CurrencyUtils::convertDoubleToStringSmart(double x) {
    return DecimalText::fromDouble(x).toPlainText();
}

namespace {

std::optional<double> optionalNumber(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

QString CurrencyUtilsQml::formatCurrency(const QVariant& value, const QVariant& customMaxValue) const {
    return CurrencyUtils::formatCurrency(value, optionalNumber(customMaxValue));
}

double CurrencyUtilsQml::formatNumberCurrency(const QString& text) const {
    return CurrencyUtils::formatNumberCurrency(text);
}

QString CurrencyUtilsQml::formatCurrencyForeign(const QVariant& value, const QVariant& customMaxValue,
                                                const QVariant& lastDecimal) const {
    const auto decimals = optionalNumber(lastDecimal);
    return CurrencyUtils::formatCurrencyForeign(value, optionalNumber(customMaxValue),
                                                decimals ? std::optional<int>(int(*decimals)) : std::nullopt);
}

QString CurrencyUtilsQml::formatNumberBarChart(double x) const {
    return CurrencyUtils::formatNumberBarChart(x);
}

} // namespace kmt

#include "moc_currency_utils.cpp"
