#include "kmt_shared_dep/model/payment_mb.h"

namespace kmt {

PaymentMB PaymentMB::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    return {.creator = r.int64(u"creator"),
            .createTime = r.optDateTime(u"createTime"),
            .updater = r.int64(u"updater"),
            .updateTime = r.optDateTime(u"updateTime"),
            .id = r.int64(u"id"),
            .billId = r.int64(u"billId"),
            .paymentMethod = r.optText(u"paymentMethod"),
            .amount = r.real(u"amount"),
            .cardAmount = r.real(u"cardAmount"),
            .refund = r.real(u"refund"),
            .debtType = r.int32(u"debtType"),
            .debt = r.real(u"debt")};
}

QJsonObject PaymentMB::toJson() const {
    return JsonWriter()
        .put("creator", creator)
        .put("createTime", createTime)
        .put("updater", updater)
        .put("updateTime", updateTime)
        .put("id", id)
        .put("billId", billId)
        .put("paymentMethod", paymentMethod)
        .put("amount", amount)
        .put("cardAmount", cardAmount)
        .put("refund", refund)
        .put("debtType", debtType)
        .put("debt", debt)
        .object();
}

} // namespace kmt
