#include "kmt_shared_dep/model/conditions.h"

namespace kmt {

Conditions Conditions::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    return {.idVoucher = r.optInt64(u"idVoucher"),
            .type = r.int32(u"type"),
            .desc = r.text(u"desc"),
            .discountPercent = r.int32(u"discountPercent"),
            .discountValue = r.int64(u"discountValue"),
            .minValue = r.real(u"minValue"),
            .maxValue = r.real(u"maxValue"),
            .getQuantity = r.int64(u"getQuantity"),
            .getProductProductUnitId = r.int64s(u"getProductProductUnitId"),
            .getProductGroupId = r.int64s(u"getProductGroupId"),
            .buyQuantity = r.int64(u"buyQuantity"),
            .buyProductProductUnitId = r.int64s(u"buyProductProductUnitId"),
            .buyProductGroupId = r.int64s(u"buyProductGroupId"),
            .totalAmount = r.real(u"totalAmount"),
            .isFixedQuantity = r.optBoolean(u"isFixedQuantity"),
            .primaryQuantity = r.real(u"primaryQuantity"),
            .customerId = r.optInt64(u"customerId")};
}

QJsonObject Conditions::toJson() const {
    return JsonWriter()
        .put("idVoucher", idVoucher)
        .put("type", type)
        .put("desc", desc)
        .put("discountPercent", discountPercent)
        .put("discountValue", discountValue)
        .put("minValue", minValue)
        .put("maxValue", maxValue)
        .put("getQuantity", getQuantity)
        .put("getProductProductUnitId", getProductProductUnitId)
        .put("getProductGroupId", getProductGroupId)
        .put("buyQuantity", buyQuantity)
        .put("buyProductProductUnitId", buyProductProductUnitId)
        .put("buyProductGroupId", buyProductGroupId)
        .put("totalAmount", totalAmount)
        .put("isFixedQuantity", isFixedQuantity)
        .put("primaryQuantity", primaryQuantity)
        .put("customerId", customerId)
        .object();
}

} // namespace kmt
