#pragma once

#include "kmt_core/utils/json_bytes_fwd.h"
#include "kmt_core/utils/model_fields.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace kmt::report {

// A number that keeps the kind the server sent: 3 stays an integer and 3.0 a real, so the phone
// profit list shows "3" and "3.0" as the server meant them. Compares by value.
struct ReportNumber {
    double value = 0;
    bool integer = true;

    ReportNumber() = default;
    ReportNumber(double v, bool isInteger) : value(v), integer(isInteger) {}
    static ReportNumber ofInteger(qint64 v) { return {double(v), true}; }
    static ReportNumber ofReal(double v) { return {v, false}; }

    // The plain text of the number: digits only for an integer, a real keeps its decimal part
    // ("3.0", "7.9").
    QString text() const;

    static ReportNumber fromJsonValue(const QJsonValue& v, QLatin1StringView key);
    // From the reply's bytes the number keeps the kind it was written in: a fraction or an
    // exponent makes a real ("3.0"), else an integer.
    static ReportNumber fromJsonBytesValue(const json::BytesValue& v, QLatin1StringView key);
    QJsonValue toJsonValue() const;
    bool operator==(const ReportNumber& o) const { return value == o.value && integer == o.integer; }
};

// One product of the inventory report.
struct ReportInventoryCommonStatsDetail {
    qint64 id = 0;
    QString code2;
    QString name;
    double toOnHand = 0;
    double toValue = 0;

    static constexpr auto fields() {
        using M = ReportInventoryCommonStatsDetail;
        return std::tuple{field("id", &M::id), field("code2", &M::code2), field("name", &M::name),
                          field("toOnHand", &M::toOnHand), field("toValue", &M::toValue)};
    }
    static ReportInventoryCommonStatsDetail fromJson(const QJsonObject& o);
    static ReportInventoryCommonStatsDetail fromJsonBytes(const json::BytesValue& o);
    QJsonObject toJson() const;
    bool operator==(const ReportInventoryCommonStatsDetail& o) const { return fields::equal(*this, o); }
    // The quantity on hand cut toward zero: 7.9 -> 7, -2.5 -> -2.
    qint64 onHandWhole() const { return qint64(toOnHand); }
};

// The "data" of "report/inventory-common-stats-v2": the totals and one page of products.
struct ReportInventoryCommonStats {
    qint64 comId = 0;
    QJsonValue keyword;
    double toOnHand = 0;
    double toValue = 0;
    // None when absent, null or not readable as a date-time.
    std::optional<QDateTime> createTime;
    QList<ReportInventoryCommonStatsDetail> detail;

    static ReportInventoryCommonStats fromJson(const QJsonObject& o);
    static ReportInventoryCommonStats fromJsonBytes(const json::BytesValue& o);
    QJsonObject toJson() const;
    bool operator==(const ReportInventoryCommonStats&) const = default;
};

// One product of the profit report; also the totals row (id -1, no unit).
struct ReportProductProfitStatsDetail {
    qint64 id = 0;
    QString name;
    std::optional<QString> unitName;
    ReportNumber quantity;
    ReportNumber revenue;
    ReportNumber profit;

    static constexpr auto fields() {
        using M = ReportProductProfitStatsDetail;
        return std::tuple{field("id", &M::id),
                          field("name", &M::name),
                          field("unitName", &M::unitName),
                          field("quantity", &M::quantity),
                          field("revenue", &M::revenue),
                          field("profit", &M::profit)};
    }
    static ReportProductProfitStatsDetail fromJson(const QJsonObject& o);
    static ReportProductProfitStatsDetail fromJsonBytes(const json::BytesValue& o);
    QJsonObject toJson() const;
    bool operator==(const ReportProductProfitStatsDetail& o) const { return fields::equal(*this, o); }
};

// The "data" of "report/product-profit-stats".
struct ReportProductProfitStats {
    qint64 comId = 0;
    QDate fromDate;
    QDate toDate;
    ReportNumber totalQuantity;
    ReportNumber totalRevenue;
    // Always a real.
    double totalProfit = 0;
    QList<ReportProductProfitStatsDetail> detail;

    static ReportProductProfitStats fromJson(const QJsonObject& o);
    // Read from the reply's bytes, each number has its kind as written: no applyNumberKinds.
    static ReportProductProfitStats fromJsonBytes(const json::BytesValue& o);
    QJsonObject toJson() const;
    bool operator==(const ReportProductProfitStats&) const = default;
    // The totals row: id -1, the translated "report_product_profit_stats_total", no unit.
    ReportProductProfitStatsDetail totalRow() const;
    // For an answer read through QJsonDocument, whose parser keeps a whole number written "3.0"
    // as an integer: the answer's text tells which numbers were written as reals. Read in text
    // order: the n-th "quantity" (and so on) belongs to the n-th line. A text whose counts do not
    // match the lines changes nothing.
    void applyNumberKinds(const QByteArray& answerText);
};

} // namespace kmt::report
