#include "kmt_shared_dep/model/order_model_mb.h"

namespace kmt {

OrderModelMB OrderModelMB::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    OrderModelMB out;
    out.id = r.optInt64(u"id");
    out.payment = r.model<PaymentMB>(u"payment");
    out.products = r.models<OrderProductMB>(u"products");
    out.code = r.text(u"code");
    out.code2 = r.text(u"code2");
    out.comId = r.int64(u"comId");
    out.createTime = r.optDateTime(u"createTime");
    out.areaId = r.int64(u"areaId");
    out.areaUnitId = r.optInt64(u"areaUnitId");
    out.reservationId = r.optInt64(u"reservationId");
    out.customerId = r.int64(u"customerId");
    out.customerName = r.text(u"customerName");
    out.taxAuthorityCode = r.text(u"taxAuthorityCode");
    out.billDate = r.optText(u"billDate");
    out.deliveryType = r.int32(u"deliveryType");
    out.discountAmount = r.real(u"discountAmount");
    out.totalPreTax = r.real(u"totalPreTax");
    out.vatRate = r.int32(u"vatRate", VatModel::notSet);
    out.vatAmount = r.real(u"vatAmount");
    out.quantity = r.real(u"quantity");
    out.amount = r.real(u"amount");
    out.totalAmount = r.real(u"totalAmount");
    out.status = r.int32(u"status");
    out.statusInvoice = r.int32(u"statusInvoice");
    out.invoiceErrorMessage = r.text(u"invoiceErrorMessage");
    out.userId = r.int64(u"userId");
    out.typeInv = r.int32(u"typeInv");
    out.productDiscountAmount = r.real(u"productDiscountAmount");
    out.areaName = r.text(u"areaName");
    out.areaUnitName = r.text(u"areaUnitName");
    out.description = r.text(u"description");
    out.isReprint = r.boolean(u"isReprint");
    out.keyFromTablePage = r.boolean(u"keyFromTablePage");
    out.discountVatRate = r.optInt32(u"discountVatRate");
    out.discountVatAmount = r.optReal(u"discountVatAmount");
    out.haveDiscountVat = r.optBoolean(u"haveDiscountVat");
    out.buyerName = r.text(u"buyerName");
    out.vouchers = r.models<Voucher>(u"vouchers");
    return out;
}

QJsonObject OrderModelMB::toJson() const {
    return JsonWriter()
        .put("id", id)
        .put("payment", payment)
        .put("products", lines())
        .put("code", code)
        .put("code2", code2)
        .put("comId", comId)
        .put("createTime", createTime)
        .put("areaId", areaId)
        .put("areaUnitId", areaUnitId)
        .put("reservationId", reservationId)
        .put("customerId", customerId)
        .put("customerName", customerName)
        .put("buyerName", buyerName)
        .put("taxAuthorityCode", taxAuthorityCode)
        .put("billDate", billDate)
        .put("deliveryType", deliveryType)
        .put("discountAmount", discountAmount)
        .put("totalPreTax", totalPreTax)
        .put("vatRate", vatRate)
        .put("vatAmount", vatAmount)
        .put("amount", amount)
        .put("quantity", quantity)
        .put("totalAmount", totalAmount)
        .put("status", status)
        .put("statusInvoice", statusInvoice)
        .put("invoiceErrorMessage", invoiceErrorMessage)
        .put("userId", userId)
        .put("typeInv", typeInv)
        .put("productDiscountAmount", productDiscountAmount)
        .put("areaName", areaName)
        .put("areaUnitName", areaUnitName)
        .put("description", description)
        .put("isReprint", isReprint)
        .put("keyFromTablePage", keyFromTablePage)
        .put("haveDiscountVat", haveDiscountVat)
        .put("discountVatRate", discountVatRate)
        .put("discountVatAmount", discountVatAmount)
        .put("vouchers", vouchers)
        .object();
}

QByteArray OrderModelMB::fingerprint() const {
    // QJsonObject keeps its keys sorted, so the text depends on the values alone.
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

const QList<OrderProductMB>& OrderModelMB::lines() const {
    static const QList<OrderProductMB> none;
    return products ? *products : none;
}

QVariant OrderModelMB::qmlId() const {
    return id ? QVariant(*id) : QVariant();
}

QVariant OrderModelMB::qmlBillDate() const {
    return billDate ? QVariant(*billDate) : QVariant();
}

QVariant OrderModelMB::qmlDiscountVatAmount() const {
    return discountVatAmount ? QVariant(*discountVatAmount) : QVariant();
}

} // namespace kmt
