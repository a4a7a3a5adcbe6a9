#include "kmt_core/token/models/owner_info_response.h"

#include "kmt_core/utils/json.h"

namespace kmt {

InvoicePattern InvoicePattern::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    return {r.text(u"pattern"), r.text(u"startDate"), r.int32(u"status")};
}

QJsonObject InvoicePattern::toJson() const {
    return JsonWriter().put("pattern", pattern).put("startDate", startDate).put("status", status).object();
}

OwnerInfoResponse OwnerInfoResponse::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    OwnerInfoResponse o;
    o.comId = r.int64(u"comId");
    o.name = r.text(u"name");
    o.taxCode = r.text(u"taxCode");
    o.taxRegisterCode = r.text(u"taxRegisterCode");
    o.taxRegisterTime = r.text(u"taxRegisterTime");
    o.taxRegisterMessage = r.text(u"taxRegisterMessage");
    o.roundScaleAmount = r.int32(u"roundScaleAmount", 0);
    o.roundScaleUnitPrice = r.int32(u"roundScaleUnitPrice", 6);
    o.roundScaleQuantity = r.int32(u"roundScaleQuantity", 6);
    o.bilvantoInvoiceUrl = r.optText(u"bilvantoInvoiceUrl");
    o.bilvantoInvoiceAccount = r.optText(u"bilvantoInvoiceAccount");
    o.bilvantoInvoicePass = r.optText(u"bilvantoInvoicePass");
    o.patterns = r.models<InvoicePattern>(u"patterns");
    return o;
}

QJsonObject OwnerInfoResponse::toJson() const {
    return JsonWriter()
        .put("comId", comId)
        .put("name", name)
        .put("taxCode", taxCode)
        .put("taxRegisterCode", taxRegisterCode)
        .put("taxRegisterTime", taxRegisterTime)
        .put("taxRegisterMessage", taxRegisterMessage)
        .put("roundScaleAmount", roundScaleAmount)
        .put("roundScaleUnitPrice", roundScaleUnitPrice)
        .put("roundScaleQuantity", roundScaleQuantity)
        .put("bilvantoInvoiceUrl", bilvantoInvoiceUrl)
        .put("bilvantoInvoiceAccount", bilvantoInvoiceAccount)
        .put("bilvantoInvoicePass", bilvantoInvoicePass)
        .put("patterns", patterns)
        .object();
}

} // namespace kmt
