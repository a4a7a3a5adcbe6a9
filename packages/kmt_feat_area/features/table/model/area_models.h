#pragma once

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/date_time_text.h"
#include "kmt_core/utils/json_bytes_fwd.h"
#include "kmt_core/utils/model_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace kmt::area {

// One open bill on a table, as the floor query sends it. A table is busy exactly while it has one.
struct UsingBillResponse {
    std::optional<qint64> id;
    std::optional<qint64> comId;
    std::optional<qint64> areaUnitId;
    std::optional<int> status;
    std::optional<double> totalAmount;
    QDateTime createTime; // when the bill was opened
    json::DateTimeText updateTime;

    static constexpr auto fields() {
        using M = UsingBillResponse;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("areaUnitId", &M::areaUnitId),
                          field("status", &M::status),
                          field("totalAmount", &M::totalAmount),
                          field("createTime", &M::createTime),
                          field("updateTime", &M::updateTime)};
    }
    // fromJson is readModel alone: the floor's bytes are read field by field (json_bytes.h).
    static constexpr bool kReadsAsDeclared = true;
    static UsingBillResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const UsingBillResponse& other) const;
};

// One table (the server's "area unit") with its open bills in the reply's order.
struct TableResponse {
    std::optional<qint64> id;
    std::optional<qint64> comId;
    std::optional<qint64> areaId;
    std::optional<QString> name;
    // Never shown: kept as their texts (see DateTimeText).
    json::DateTimeText createTime;
    json::DateTimeText updateTime;
    QList<UsingBillResponse> usingBills;

    static constexpr auto fields() {
        using M = TableResponse;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("areaId", &M::areaId),
                          field("name", &M::name),
                          field("createTime", &M::createTime),
                          field("updateTime", &M::updateTime),
                          field("usingBills", &M::usingBills)};
    }
    static constexpr bool kReadsAsDeclared = true;
    static TableResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const TableResponse& other) const;

    bool isUsed() const { return !usingBills.isEmpty(); }
    // The sum of the open bills' totals; a bill without one counts 0.
    double totalOfBills() const;
};

// One area of the floor with its tables. Id 0 never comes from the server: the page's entry for
// every area uses it.
struct AreaResponse {
    qint64 id = 0;
    std::optional<qint64> comId;
    QString name;
    json::DateTimeText createTime;
    json::DateTimeText updateTime;
    QList<TableResponse> units;

    static constexpr auto fields() {
        using M = AreaResponse;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("name", &M::name),
                          field("createTime", &M::createTime),
                          field("updateTime", &M::updateTime),
                          field("units", &M::units)};
    }
    // Throws JsonError when "id" or "name" is missing: an area without them cannot be shown or
    // edited.
    static AreaResponse fromJson(const QJsonObject& json);
    static AreaResponse fromJsonBytes(const json::BytesValue& json);
    QJsonObject toJson() const;
    bool operator==(const AreaResponse& other) const;
};

// The floor query: at most `areaSize` areas of at most `areaUnitSize` tables each.
// "reservationId" always goes out, null (the bare key) when none is given.
struct AreaPagingRequest {
    int areaSize = 20;
    int areaUnitSize = 20;
    std::optional<qint64> reservationId;

    RequestMap toQuery() const;
    bool operator==(const AreaPagingRequest&) const = default;
};

// The body of every create, update and delete of an area or a table: all four keys always
// written, an absent value as null.
struct AreaBaseRequest {
    std::optional<qint64> id;
    std::optional<qint64> comId;
    std::optional<qint64> areaId;
    std::optional<QString> name;

    static constexpr auto fields() {
        using M = AreaBaseRequest;
        return std::tuple{field("id", &M::id), field("comId", &M::comId), field("areaId", &M::areaId),
                          field("name", &M::name)};
    }
    RequestMap toBody() const;
    bool operator==(const AreaBaseRequest& other) const { return fields::equal(*this, other); }
};

} // namespace kmt::area
