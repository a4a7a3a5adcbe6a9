#pragma once

#include "kmt_core/utils/model_fields.h"

namespace kmt {

// One condition (or tier) of a voucher or promotion programme. Order lines carry them too, so this
// record stands apart from the voucher that owns it.
//
// The discount is `discountValue` when it is not 0, otherwise `discountPercent` of the amount;
// the tier holds for bill values between `minValue` and `maxValue`. Gifts are `getQuantity` of
// the listed product units or groups; the purchase asked for is `buyQuantity` of the others.
struct Conditions {
    std::optional<qint64> idVoucher;
    int type = 0;
    QString desc;
    int discountPercent = 0;
    qint64 discountValue = 0;
    double minValue = 0;
    double maxValue = 0;
    qint64 getQuantity = 0;
    QList<qint64> getProductProductUnitId;
    QList<qint64> getProductGroupId;
    qint64 buyQuantity = 0;
    QList<qint64> buyProductProductUnitId;
    QList<qint64> buyProductGroupId;
    double totalAmount = 0;
    std::optional<bool> isFixedQuantity;
    double primaryQuantity = 0;
    std::optional<qint64> customerId;

    static constexpr auto fields() {
        using M = Conditions;
        return std::tuple{field("idVoucher", &M::idVoucher),
                          field("type", &M::type),
                          field("desc", &M::desc),
                          field("discountPercent", &M::discountPercent),
                          field("discountValue", &M::discountValue),
                          field("minValue", &M::minValue),
                          field("maxValue", &M::maxValue),
                          field("getQuantity", &M::getQuantity),
                          field("getProductProductUnitId", &M::getProductProductUnitId),
                          field("getProductGroupId", &M::getProductGroupId),
                          field("buyQuantity", &M::buyQuantity),
                          field("buyProductProductUnitId", &M::buyProductProductUnitId),
                          field("buyProductGroupId", &M::buyProductGroupId),
                          field("totalAmount", &M::totalAmount),
                          field("isFixedQuantity", &M::isFixedQuantity),
                          field("primaryQuantity", &M::primaryQuantity),
                          field("customerId", &M::customerId)};
    }

    static Conditions fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const Conditions&) const;
};

} // namespace kmt
