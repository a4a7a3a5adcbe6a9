#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::report {

// The money texts of the charts and report tables: the short form (1.5K, 2.5Tr) as a figure, the
// full form ("2,000,000 đ", whole amounts rounded halves away from zero) as its tooltip. Zero and
// none show the no-data text ("home_chartNoData"), never a bare 0.
struct MoneyFormat {
    static QString toMoneyFormat(double value);
    // `subTitle` replaces the unit ("bills_vnd") when given, an empty one included.
    static QString toFullMoneyFormat(double value, const std::optional<QString>& subTitle = std::nullopt);
    // The whole amount alone: "2,000,000", "-1,500".
    static QString fullAmount(double value);
};

struct MoneyFormatForNullableType {
    static QString toMoneyFormat(std::optional<double> value);
    static QString toFullMoneyFormat(std::optional<double> value);
};

struct MoneyFormatStr {
    // Every ".", ",", "(" and ")" removed.
    static QString removeSpecialChar(const QString& text);
};

struct MoneyFormatStrForNullableType {
    // Text that does not read as a number after cleaning is returned unchanged.
    static QString toMoneyFormat(const std::optional<QString>& text);
};

// The same for QML: MoneyFormat.short(value), where an absent or null value is none.
class MoneyFormatQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MoneyFormat)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString shortText(const QVariant& value) const;
    Q_INVOKABLE QString fullText(const QVariant& value) const;
};

} // namespace kmt::report
