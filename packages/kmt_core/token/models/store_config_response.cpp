#include "kmt_core/token/models/store_config_response.h"

#include "kmt_core/utils/json.h"

namespace kmt {

StoreConfigResponse StoreConfigResponse::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    StoreConfigResponse s;
    s.comId = r.int64(u"comId");
    s.taxCode = r.text(u"taxCode");
    s.invoiceType = r.int32(u"invoiceType");
    s.invoicePattern = r.text(u"invoicePattern");
    s.typeDiscount = r.int32(u"typeDiscount", 1);
    s.invoiceMethod = r.int32(u"invoiceMethod", 1);
    s.overStock = r.int32(u"overStock");
    s.discountVat = r.int32(u"discountVat");
    s.isBuyer = r.int32(u"isBuyer");
    s.taxReductionType = r.int32(u"taxReductionType");
    s.invDynamicDiscountName = r.int32(u"invDynamicDiscountName");
    s.voucherApply = r.int32(u"voucherApply");
    s.combineVoucherApply = r.int32(u"combineVoucherApply");
    s.businessType = r.int32(u"businessType");
    s.displayConfig = r.text(u"displayConfig");
    return s;
}

QJsonObject StoreConfigResponse::toJson() const {
    return JsonWriter()
        .put("comId", comId)
        .put("taxCode", taxCode)
        .put("invoiceType", invoiceType)
        .put("invoicePattern", invoicePattern)
        .put("typeDiscount", typeDiscount)
        .put("invoiceMethod", invoiceMethod)
        .put("overStock", overStock)
        .put("discountVat", discountVat)
        .put("isBuyer", isBuyer)
        .put("taxReductionType", taxReductionType)
        .put("invDynamicDiscountName", invDynamicDiscountName)
        .put("voucherApply", voucherApply)
        .put("combineVoucherApply", combineVoucherApply)
        .put("businessType", businessType)
        .put("displayConfig", displayConfig)
        .object();
}

} // namespace kmt
