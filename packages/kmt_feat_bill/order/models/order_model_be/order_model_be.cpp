/*
 * Reads and writes the server's bill and converts it into the shared order. Most of the JSON work
 * follows the field list of the record; fromJson adds leniency for the creation time. The
 * conversion maps payment and lines through their own records, then takes the order-level voucher
 * and discount figures from specially coded lines.
 */
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"

namespace kmt::bill {

namespace {

// Returns a pointer into the given list, valid only while that list lives unchanged, or null when
// no line has the code. Among duplicates the first wins.
const ProductBE* firstBillLineWithCode(const QList<ProductBE>& lines, const QString& code) {
    for (const ProductBE& line : lines)
        if (line.productCode == code)
            return &line;
    return nullptr;
}

} // namespace

OrderModelBE OrderModelBE::fromJson(const QJsonObject& json) {
    // The bill's creation time is read leniently: a text that is no date-time is no time. Any
    // other kind of value is still an error.
    const QJsonValue created = json.value(u"createTime");
    if (created.isString() && !MicroDateTime::parse(created.toString())) {
        QJsonObject lenient = json;
        // Removed from a copy, so the caller's object stays as it was and the read sees a missing
        // key, which gives no time.
        lenient.remove(u"createTime");
        return json::readModel<OrderModelBE>(lenient);
    }
    return json::readModel<OrderModelBE>(json);
}

QJsonObject OrderModelBE::toJson() const {
    return json::writeModel(*this);
}

QByteArray OrderModelBE::toJsonText() const {
    return json::toText(*this);
}

bool OrderModelBE::operator==(const OrderModelBE& other) const {
    return fields::equal(*this, other);
}

OrderModelMB OrderModelBE::mapToOrderModelMB() const {
    const ProductBE* voucherLine = firstBillLineWithCode(products, SpecialCode::voucher);
    const ProductBE* discountLine = firstBillLineWithCode(products, SpecialCode::orderDiscount);

    OrderModelMB out;
    out.id = id;
    out.code = code;
    out.code2 = code2;
    out.comId = comId;
    out.areaUnitId = areaUnitId;
    out.areaName = areaName;
    out.areaUnitName = areaUnitName;
    out.reservationId = reservationId;
    out.customerId = customerId;
    out.customerName = customerName;
    out.taxAuthorityCode = taxAuthorityCode;
    out.billDate = billDate;
    out.deliveryType = deliveryType;
    out.discountAmount = discountAmount;
    out.totalPreTax = totalPreTax;
    out.vatRate = vatRate;
    out.vatAmount = vatAmount;
    out.amount = amount;
    out.quantity = quantity;
    out.totalAmount = totalAmount;
    out.status = status;
    out.statusInvoice = statusInvoice.value_or(0);
    out.haveDiscountVat = haveDiscountVat;
    out.discountVatRate = discountVatRate;
    out.discountVatAmount = discountVatAmount;
    // Without a payment the order keeps the default one it was constructed with.
    if (payment)
        out.payment = payment->mapToPaymentMB();
    out.typeInv = typeInv;
    QList<OrderProductMB> lines;
    lines.reserve(products.size());
    for (const ProductBE& line : products)
        lines.append(line.mapToOrderProductMB());
    out.products = lines;
    out.vouchers = vouchers;
    if (voucherLine)
        out.vatRateVoucher = voucherLine->vatRate;
    // The order-level discount is the line's amount before tax, with the rate kept beside it: a
    // line with totalPreTax 50 and vatRate 8 gives 50 and 8. Without such a line both fields keep
    // their defaults.
    if (discountLine) {
        out.discountAmountOrder = discountLine->totalPreTax;
        out.discountVatRateOrder = discountLine->vatRate;
    }
    out.isReprint = isReprint;
    out.description = description;
    out.buyerName = buyerName.value_or(QString());
    return out;
}

} // namespace kmt::bill
