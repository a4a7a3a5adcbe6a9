#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt {

// Money and quantities as the screens show them: "," between groups of three digits, "." before
// decimals, no currency sign. Whole amounts are capped at 10^12 either side of zero. Pure functions
// that never fail: what cannot be read shows as 0.
//
// A `value` is a number, a decimal text, or none (a null QVariant); the empty text counts as none.
class CurrencyUtils {
public:
    // The text of a whole amount, rounded halves away from zero. With `customMaxValue`, an amount
    // above it shows that maximum (and the 10^12 cap does not apply).
    static QString formatCurrency(const QVariant& value, std::optional<double> customMaxValue = std::nullopt,
                                  bool isDot = false);

    // Money text read back: "2,345,678" gives 2345678, "12.5" gives 12.5; "", "-" and anything
    // unreadable give 0. With `isDot`, "." separates groups and "," decimals.
    static double formatNumberCurrency(const QString& text, bool isDot = false);

    // An amount with decimals, keeping at most `lastDecimal` of them (6 when none), cut and not
    // rounded; `lastDecimal` 0 rounds to a whole amount. Callers pass the company's decimals.
    static QString formatCurrencyForeign(const QVariant& value,
                                         std::optional<double> customMaxValue = std::nullopt,
                                         std::optional<int> lastDecimal = std::nullopt);

    // The short label of a chart axis or bar: 1.5Tr, 2K, 2Tỷ, -1.5K, 12.3.
    static QString formatNumberBarChart(double x);

    // A floating-point number as its shortest decimal text, without ".0" when whole: "5", "2.5".
    static QString convertDoubleToStringSmart(double x);

    // The 10^12 cap of whole amounts.
    static constexpr double maxValue = 1e12;
};

// CurrencyUtils for QML: CurrencyUtils.formatCurrency(total), where an absent or null argument
// stands for none.
class CurrencyUtilsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CurrencyUtils)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString formatCurrency(const QVariant& value, const QVariant& customMaxValue = {}) const;
    Q_INVOKABLE double formatNumberCurrency(const QString& text) const;
    Q_INVOKABLE QString formatCurrencyForeign(const QVariant& value, const QVariant& customMaxValue = {},
                                              const QVariant& lastDecimal = {}) const;
    Q_INVOKABLE QString formatNumberBarChart(double x) const;
};

} // namespace kmt
