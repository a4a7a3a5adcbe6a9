/*
 * Converts one bill line to an order line and back, and reads and writes it as JSON. The voucher
 * id stays a raw JSON value while the line is on the server side and is checked by voucherIdValue
 * when the order line is built. Gifts are converted one by one in both directions, and the price
 * and shown amount change field names on the way.
 */
#include "kmt_feat_bill/order/models/order_model_be/product_be.h"

#include <cmath>

namespace kmt::bill {

ProductBE ProductBE::fromJson(const QJsonObject& json) {
    // A null voucher id is replaced after the read, so lines that came with null, with 0 or
    // without the key compare equal.
    ProductBE out = json::readModel<ProductBE>(json);
    // Missing and null alike read as 0.
    if (out.voucherId.isNull() || out.voucherId.isUndefined())
        out.voucherId = 0;
    return out;
}

QJsonObject ProductBE::toJson() const {
    return json::writeModel(*this);
}

bool ProductBE::operator==(const ProductBE& other) const {
    return fields::equal(*this, other);
}

// Null is handled here again because a line built in code does not pass through fromJson.
qint64 ProductBE::voucherIdValue() const {
    if (voucherId.isNull() || voucherId.isUndefined())
        return 0;
    return json::toInt64(voucherId, QLatin1StringView("voucherId"));
}

OrderProductMB ProductBE::mapToOrderProductMB() const {
    OrderProductMB out;
    out.id = id;
    out.productProductUnitId = productProductUnitId;
    out.productId = productId;
    out.productName = productName;
    out.productCode = productCode;
    out.unit = unit;
    out.unitId = unitId;
    out.salePrice = unitPrice.value_or(0);
    out.vatRate = vatRate;
    out.imageUrl = imageUrl;
    out.discountVatRate = discountVatRate;
    out.totalDiscount = totalDiscount;
    out.displayTotalDiscount = displayTotalDiscount;
    out.notifiedQuantity = notifiedQuantity;
    out.processingQuantity = processingQuantity;
    out.processedQuantity = processedQuantity;
    out.canceledQuantity = canceledQuantity;
    out.deliveredQuantity = deliveredQuantity;
    out.inventoryCount = inventoryCount;
    out.feature = feature;
    out.inventoryTracking = inventoryTracking;
    out.processingArea = processingArea;
    // A line without a gift list and one with an empty list both end up with no gifts.
    out.voucherProducts.clear();
    if (voucherProducts)
        for (const VoucherProductMB& gift : *voucherProducts)
            out.voucherProducts.append(gift.mapToOrderProductMB());
    out.isDefault = isDefault;
    // This can throw after most fields are set; the line being filled is local, so the caller
    // never sees a half-built one.
    out.voucherId = voucherIdValue();

    out.quantity = quantity;
    out.discountPercent = 0;
    out.amount = amount;
    out.totalAmount = totalAmount;
    out.totalPreTax = totalPreTax;
    out.discountAmount = discountAmount;
    out.vatAmount = vatAmount;
    out.position = position;
    out.isSelected = true;
    out.haveTopping = haveTopping;
    out.toppings = toppings;
    // The bill's displayAmount lives on as totalAmountMax, and mapToOrderProductRequest puts it
    // back. Change both sides together.
    out.totalAmountMax = displayAmount;
    return out;
}

ProductBE mapToOrderProductRequest(const OrderProductMB& line) {
    ProductBE out;
    out.id = line.id;
    out.productProductUnitId = line.productProductUnitId;
    out.productId = line.productId;
    out.productName = line.productName;
    out.productCode = line.productCode;
    out.quantity = line.quantity;
    out.unitId = line.unitId;
    out.unit = line.unit;
    // The unit price is set from the sale price in every case, so a bill line that came without a
    // price goes back with 0 and not with none.
    out.unitPrice = line.salePrice;
    out.amount = line.amount;
    out.displayAmount = line.totalAmountMax;
    out.discountAmount = line.discountAmount;
    out.discountVatRate = line.discountVatRate;
    out.totalDiscount = line.totalDiscount;
    out.displayTotalDiscount = line.displayTotalDiscount;
    out.totalPreTax = line.totalPreTax;
    out.vatRate = line.vatRate;
    out.vatAmount = line.vatAmount;
    out.totalAmount = line.totalAmount;
    out.feature = line.feature;
    out.position = line.position;
    out.imageUrl = QString();
    out.isTopping = line.isTopping;
    out.parentProductId = line.parentProductId;
    out.haveTopping = line.haveTopping;
    out.inventoryTracking = line.inventoryTracking;
    out.inventoryCount = line.inventoryCount;
    out.toppings = line.toppings;
    out.notifiedQuantity = line.notifiedQuantity;
    out.processingQuantity = line.processingQuantity;
    out.processedQuantity = line.processedQuantity;
    out.canceledQuantity = line.canceledQuantity;
    out.deliveredQuantity = line.deliveredQuantity;
    out.processingArea = line.processingArea;
    QList<VoucherProductMB> gifts;
    gifts.reserve(line.voucherProducts.size());
    for (const OrderProductMB& gift : line.voucherProducts)
        gifts.append(gift.mapToVoucherProductMB());
    // Assigned even when there are no gifts, so the line writes an empty list; an unset one would
    // write null.
    out.voucherProducts = gifts;
    out.isDefault = line.isDefault;
    // No voucher becomes 0, the same value fromJson gives for a missing id.
    out.voucherId = line.voucherId.value_or(0);
    return out;
}

} // namespace kmt::bill
