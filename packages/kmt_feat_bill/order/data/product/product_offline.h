#pragma once

#include "kmt_core/utils/json_bytes_fwd.h"
#include "kmt_feat_bill/order/data/product_group/product_group_offline.h"

namespace kmt::bill {

struct ProductOffline;

// A topping group offered with a product (record type 61); it lives only inside a product.
struct GroupTopping {
    static constexpr int kBoxTypeId = 61;

    qint64 id = 0;
    QString name;
    bool isGroupTopping = false;
    bool requiredOptional = false;
    QList<ProductOffline> products;

    static constexpr auto fields() {
        using M = GroupTopping;
        return std::tuple{field("id", &M::id).box(0), field("name", &M::name).box(1),
                          field("isGroupTopping", &M::isGroupTopping).box(2),
                          field("requiredOptional", &M::requiredOptional).box(3),
                          field("products", &M::products).box(4)};
    }

    QCborMap toBoxRecord() const;
    static GroupTopping fromBoxRecord(const BoxRecordReader& r);
    // fromJson is readModel alone: the download's bytes are read field by field (json_bytes.h).
    static constexpr bool kReadsAsDeclared = true;
    static GroupTopping fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const GroupTopping&) const;
};

// A catalogue item (one product in one unit) kept for selling without the server (record type
// 58), keyed by its product-unit id in the product box; also the element of a topping group.
struct ProductOffline {
    static constexpr int kBoxTypeId = 58;

    qint64 productProductUnitId = 0;
    qint64 productId = 0;
    qint64 comId = 0;
    QString productCode;
    QString code2;
    QString productName;
    std::optional<QString> unit;
    std::optional<qint64> unitId;
    double purchasePrice = 0;
    double salePrice = 0;
    int vatRate = 0;
    bool inventoryTracking = false;
    double inventoryCount = 0;
    QString description;
    std::optional<QDateTime> createTime;
    std::optional<QDateTime> updateTime;
    QString barcode;
    QString barcode2;
    QString imageUrl;
    bool isPrimary = false;
    bool isTopping = false;
    bool active = false;
    int feature = 0;
    QList<ProductGroupOffline> groups;
    QString conversionUnits;
    QList<GroupTopping> groupToppings;
    bool haveTopping = false;
    std::optional<bool> isDefault = false;

    // In the stored order, which is also the JSON order.
    static constexpr auto fields() {
        using M = ProductOffline;
        return std::tuple{field("productProductUnitId", &M::productProductUnitId).box(0),
                          field("productId", &M::productId).box(1),
                          field("comId", &M::comId).box(2),
                          field("productCode", &M::productCode).box(3),
                          field("code2", &M::code2).box(4),
                          field("productName", &M::productName).box(5),
                          field("unit", &M::unit).box(6),
                          field("unitId", &M::unitId).box(7),
                          field("purchasePrice", &M::purchasePrice).box(8),
                          field("salePrice", &M::salePrice).box(9),
                          field("vatRate", &M::vatRate).box(10),
                          field("inventoryTracking", &M::inventoryTracking).box(11),
                          field("inventoryCount", &M::inventoryCount).box(12),
                          field("description", &M::description).box(13),
                          field("createTime", &M::createTime).box(14),
                          field("updateTime", &M::updateTime).box(15),
                          field("barcode", &M::barcode).box(16),
                          field("barcode2", &M::barcode2).box(24),
                          field("imageUrl", &M::imageUrl).box(17),
                          field("isPrimary", &M::isPrimary).box(18),
                          field("isTopping", &M::isTopping).box(19),
                          field("active", &M::active).box(25),
                          field("feature", &M::feature).box(26),
                          field("groups", &M::groups).box(20),
                          field("conversionUnits", &M::conversionUnits).box(21),
                          field("groupToppings", &M::groupToppings).box(22),
                          field("haveTopping", &M::haveTopping).box(23),
                          field("isDefault", &M::isDefault).box(27)};
    }

    QCborMap toBoxRecord() const;
    static ProductOffline fromBoxRecord(const BoxRecordReader& r);
    // The download's element. Its dates are read leniently: a text that is no date reads as none.
    static ProductOffline fromJson(const QJsonObject& json);
    static ProductOffline fromJsonBytes(const json::BytesValue& json);
    QJsonObject toJson() const;
    bool operator==(const ProductOffline&) const;
};

} // namespace kmt::bill

Q_DECLARE_METATYPE(kmt::bill::GroupTopping)
Q_DECLARE_METATYPE(kmt::bill::ProductOffline)
