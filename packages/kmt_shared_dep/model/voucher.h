#pragma once

// A voucher or promotion programme as an order uses it, with its time conditions, its history of
// uses and its extra switches; and a product group with its products, loaded for a promotion whose
// conditions name groups. The records compute nothing: the order arithmetic applies them.

#include "kmt_core/utils/model_fields.h"
#include "kmt_shared_dep/model/conditions.h"
#include "kmt_shared_dep/model/order_product_mb.h"

namespace kmt {

// Kinds of programme (`Voucher::type`).
namespace VoucherKind {
constexpr int billDiscountTiers = 100; // a discount on the bill by bill-value tiers
constexpr int billGiftTiers = 102;     // products given by bill-value tiers
constexpr int buyAndGet = 200;         // buy a quantity and get products
constexpr int code = 300;              // a plain voucher code
} // namespace VoucherKind

// One time condition. Its values, priority and description are kept exactly as the server sends
// them, whatever their JSON kind.
struct ExtTimeConditions {
    QString type;
    QJsonArray values;
    bool birthday = false;
    QJsonValue priority; // null when missing
    QJsonValue desc;     // null when missing

    static constexpr auto fields() {
        using M = ExtTimeConditions;
        return std::tuple{field("type", &M::type), field("values", &M::values),
                          field("birthday", &M::birthday), field("priority", &M::priority),
                          field("desc", &M::desc)};
    }

    static ExtTimeConditions fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const ExtTimeConditions&) const;
};

// One use of a voucher on a bill.
struct HistoryUsage {
    QString companyName;
    QString customerName;
    QString billCode;
    double voucherValue = 0;
    QString createTime;
    qint64 voucherId = 0;
    double billValue = 0;

    static constexpr auto fields() {
        using M = HistoryUsage;
        return std::tuple{field("companyName", &M::companyName), field("customerName", &M::customerName),
                          field("billCode", &M::billCode),       field("voucherValue", &M::voucherValue),
                          field("createTime", &M::createTime),   field("voucherId", &M::voucherId),
                          field("billValue", &M::billValue)};
    }

    static HistoryUsage fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const HistoryUsage&) const;
};

struct DifferentExtConditions {
    bool autoApplyVoucher = false;
    bool isFixedQuantity = false;

    static constexpr auto fields() {
        using M = DifferentExtConditions;
        return std::tuple{field("autoApplyVoucher", &M::autoApplyVoucher),
                          field("isFixedQuantity", &M::isFixedQuantity)};
    }

    static DifferentExtConditions fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const DifferentExtConditions&) const;
};

// The last three fields belong to the order being edited and never travel in JSON: a voucher read
// from JSON is unselected, and its `productUnitIds` (the product units of the lines that carry its
// gift lines) is empty.
struct Voucher {
    qint64 id = 0;
    QString code;
    QString name;
    QString startTime;
    QString endTime;
    QString applyType;
    int status = 0;
    int type = 0;
    double voucherValue = 0;
    QList<Conditions> conditions;
    QList<HistoryUsage> historyUsage;
    QList<ExtTimeConditions> extTimeConditions;
    std::optional<DifferentExtConditions> differentExtConditions;
    bool isSelected = false;
    bool isProductPromotion = false; // the kind gives products (102 or 200)
    QList<std::optional<qint64>> productUnitIds;

    static constexpr auto fields() {
        using M = Voucher;
        return std::tuple{field("id", &M::id),
                          field("code", &M::code),
                          field("name", &M::name),
                          field("startTime", &M::startTime),
                          field("endTime", &M::endTime),
                          field("applyType", &M::applyType),
                          field("status", &M::status),
                          field("type", &M::type),
                          field("voucherValue", &M::voucherValue),
                          field("conditions", &M::conditions),
                          field("historyUsage", &M::historyUsage),
                          field("extTimeConditions", &M::extTimeConditions),
                          field("differentExtConditions", &M::differentExtConditions),
                          field(&M::isSelected),
                          field(&M::isProductPromotion),
                          field(&M::productUnitIds)};
    }

    static Voucher fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const Voucher&) const;
};

// A product group with its products, as the order page loads it for a promotion.
struct VoucherProdGroup {
    qint64 id = 0;
    QString name;
    QList<OrderProductMB> products;

    static constexpr auto fields() {
        using M = VoucherProdGroup;
        return std::tuple{field("id", &M::id), field("name", &M::name), field("products", &M::products)};
    }

    static VoucherProdGroup fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const VoucherProdGroup&) const;
};

} // namespace kmt
