#include "kmt_shared_dep/model/voucher.h"

namespace kmt {

namespace {

// Kept unchanged, except that a missing value is null: an undefined value would drop its key
// from the written map.
QJsonValue anyValue(const JsonReader& r, QStringView key) {
    const QJsonValue v = r.raw(key);
    return v.isUndefined() ? QJsonValue(QJsonValue::Null) : v;
}

} // namespace

ExtTimeConditions ExtTimeConditions::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    return {.type = r.text(u"type"),
            .values = r.array(u"values"),
            .birthday = r.boolean(u"birthday"),
            .priority = anyValue(r, u"priority"),
            .desc = anyValue(r, u"desc")};
}

QJsonObject ExtTimeConditions::toJson() const {
    return JsonWriter()
        .put("type", type)
        .put("values", values)
        .put("birthday", birthday)
        .put("priority", priority.isUndefined() ? QJsonValue(QJsonValue::Null) : priority)
        .put("desc", desc.isUndefined() ? QJsonValue(QJsonValue::Null) : desc)
        .object();
}

HistoryUsage HistoryUsage::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    return {.companyName = r.text(u"companyName"),
            .customerName = r.text(u"customerName"),
            .billCode = r.text(u"billCode"),
            .voucherValue = r.real(u"voucherValue"),
            .createTime = r.text(u"createTime"),
            .voucherId = r.int64(u"voucherId"),
            .billValue = r.real(u"billValue")};
}

QJsonObject HistoryUsage::toJson() const {
    return JsonWriter()
        .put("companyName", companyName)
        .put("customerName", customerName)
        .put("billCode", billCode)
        .put("voucherValue", voucherValue)
        .put("createTime", createTime)
        .put("voucherId", voucherId)
        .put("billValue", billValue)
        .object();
}

DifferentExtConditions DifferentExtConditions::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    return {.autoApplyVoucher = r.boolean(u"autoApplyVoucher"),
            .isFixedQuantity = r.boolean(u"isFixedQuantity")};
}

QJsonObject DifferentExtConditions::toJson() const {
    return JsonWriter()
        .put("autoApplyVoucher", autoApplyVoucher)
        .put("isFixedQuantity", isFixedQuantity)
        .object();
}

Voucher Voucher::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    Voucher out;
    out.id = r.int64(u"id");
    out.code = r.text(u"code");
    out.name = r.text(u"name");
    out.startTime = r.text(u"startTime");
    out.endTime = r.text(u"endTime");
    out.applyType = r.text(u"applyType");
    out.status = r.int32(u"status");
    out.type = r.int32(u"type");
    out.voucherValue = r.real(u"voucherValue");
    out.conditions = r.models<Conditions>(u"conditions");
    out.historyUsage = r.models<HistoryUsage>(u"historyUsage");
    out.extTimeConditions = r.models<ExtTimeConditions>(u"extTimeConditions");
    out.differentExtConditions = r.model<DifferentExtConditions>(u"differentExtConditions");
    return out;
}

QJsonObject Voucher::toJson() const {
    return JsonWriter()
        .put("id", id)
        .put("code", code)
        .put("name", name)
        .put("startTime", startTime)
        .put("endTime", endTime)
        .put("applyType", applyType)
        .put("status", status)
        .put("type", type)
        .put("voucherValue", voucherValue)
        .put("conditions", conditions)
        .put("historyUsage", historyUsage)
        .put("extTimeConditions", extTimeConditions)
        .put("differentExtConditions", differentExtConditions)
        .object();
}

VoucherProdGroup VoucherProdGroup::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    return {.id = r.int64(u"id"), .name = r.text(u"name"), .products = r.models<OrderProductMB>(u"products")};
}

QJsonObject VoucherProdGroup::toJson() const {
    return JsonWriter().put("id", id).put("name", name).put("products", products).object();
}

} // namespace kmt
