#pragma once

#include "kmt_core/utils/model_fields.h"

namespace kmt::bill {

// A company's offline order counter (record type 57): "DH" followed by `latestCode2` is the
// number of its latest offline order.
struct OrderUtilsDb {
    static constexpr int kBoxTypeId = 57;

    std::optional<qint64> id = 0;
    std::optional<qint64> comId;
    std::optional<qint64> latestCode2;
    std::optional<QDateTime> createTime;
    std::optional<QDateTime> updateTime;

    static constexpr auto fields() {
        using M = OrderUtilsDb;
        return std::tuple{field("id", &M::id).box(0), field("comId", &M::comId).box(1),
                          field("latestCode2", &M::latestCode2).box(2),
                          field("createTime", &M::createTime).box(3),
                          field("updateTime", &M::updateTime).box(4)};
    }

    QCborMap toBoxRecord() const;
    static OrderUtilsDb fromBoxRecord(const BoxRecordReader& r);
    QJsonObject toJson() const;
    bool operator==(const OrderUtilsDb&) const;
};

} // namespace kmt::bill

Q_DECLARE_METATYPE(kmt::bill::OrderUtilsDb)
