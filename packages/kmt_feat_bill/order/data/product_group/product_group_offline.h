#pragma once

#include "kmt_core/utils/model_fields.h"

namespace kmt::bill {

// A product group kept for selling without the server (record type 59), keyed by its id in the
// product-group box; also the element of a product's `groups`.
struct ProductGroupOffline {
    static constexpr int kBoxTypeId = 59;

    qint64 creator = 0;
    std::optional<QDateTime> createTime;
    qint64 updater = 0;
    std::optional<QDateTime> updateTime;
    qint64 id = 0;
    qint64 comId = 0;
    QString name;
    QString code;
    QString description;
    std::optional<qint64> productCount = 0;

    static constexpr auto fields() {
        using M = ProductGroupOffline;
        return std::tuple{field("creator", &M::creator).box(0),
                          field("createTime", &M::createTime).box(1),
                          field("updater", &M::updater).box(2),
                          field("updateTime", &M::updateTime).box(3),
                          field("id", &M::id).box(4),
                          field("comId", &M::comId).box(5),
                          field("name", &M::name).box(6),
                          field("code", &M::code).box(7),
                          field("description", &M::description).box(8),
                          field("productCount", &M::productCount).box(9)};
    }

    QCborMap toBoxRecord() const;
    static ProductGroupOffline fromBoxRecord(const BoxRecordReader& r);
    // fromJson is readModel alone: the download's bytes are read field by field (json_bytes.h).
    static constexpr bool kReadsAsDeclared = true;
    static ProductGroupOffline fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const ProductGroupOffline&) const;
};

} // namespace kmt::bill

Q_DECLARE_METATYPE(kmt::bill::ProductGroupOffline)
