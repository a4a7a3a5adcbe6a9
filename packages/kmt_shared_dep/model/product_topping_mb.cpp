/*
 * Holds the JSON and comparison code of topping and gift lines, and turns either into a full order
 * line. Both conversions go through toOrderLine, which copies the shared figures onto a line
 * passed in by value. A gift adds its voucher, processing area and promotion flag around that
 * call.
 */
#include "kmt_shared_dep/model/product_topping_mb.h"

#include "kmt_shared_dep/model/order_product_mb.h"

namespace kmt {

namespace {

// Catalogue fields go through the line's constructor fields (everything else, `comId` included,
// keeps a new line's value); then the figures, then the quantity, and the line counts as chosen.
OrderProductMB toOrderLine(const ToppingFigures& in, OrderProductMB line) {
    line.id = in.id;
    line.productProductUnitId = in.productProductUnitId;
    line.productId = in.productId;
    line.productName = in.productName;
    line.productCode = in.productCode;
    line.unitId = in.unitId;
    line.unit = in.unit;
    line.unitPrice = in.unitPrice;
    // A missing unit price gives a sale price of 0; a unit price of 15000 gives 15000.
    line.salePrice = in.unitPrice.value_or(0);
    line.vatRate = in.vatRate;
    line.discountVatRate = in.discountVatRate;
    line.totalDiscount = in.totalDiscount;
    line.feature = in.feature;
    line.imageUrl = in.imageUrl;
    line.inventoryCount = in.inventoryCount;
    line.inventoryTracking = in.inventoryTracking;

    line.amount = in.amount;
    line.discountAmount = in.discountAmount;
    line.totalPreTax = in.totalPreTax;
    line.vatAmount = in.vatAmount;
    line.totalAmount = in.totalAmount;
    line.position = in.position;
    line.isTopping = in.isTopping;
    line.parentProductId = in.parentProductId;

    line.quantity = in.quantity;
    line.isSelected = true;
    return line;
}

} // namespace

bool ToppingFigures::operator==(const ToppingFigures& other) const {
    return fields::equal(*this, other);
}

// This type declares no fields() of its own, so the list inherited from ToppingFigures drives the
// reading.
ProductToppingMB ProductToppingMB::fromJson(const QJsonObject& json) {
    return json::readModel<ProductToppingMB>(json);
}

QJsonObject ProductToppingMB::toJson() const {
    return json::writeModel(*this);
}

bool ProductToppingMB::operator==(const ProductToppingMB& other) const {
    return fields::equal(*this, other);
}

OrderProductMB ProductToppingMB::mapToOrderProductMB() const {
    return toOrderLine(*this, OrderProductMB{});
}

// The fields() of VoucherProductMB hides the inherited one, so a figure added to ToppingFigures
// must be added there too, or gift lines lose it in JSON.
VoucherProductMB VoucherProductMB::fromJson(const QJsonObject& json) {
    return json::readModel<VoucherProductMB>(json);
}

QJsonObject VoucherProductMB::toJson() const {
    return json::writeModel(*this);
}

bool VoucherProductMB::operator==(const VoucherProductMB& other) const {
    return fields::equal(*this, other);
}

OrderProductMB VoucherProductMB::mapToOrderProductMB() const {
    // What is set on the line here survives the copying below, because toOrderLine writes neither
    // the processing area nor the voucher.
    OrderProductMB withGift;
    withGift.processingArea = processingArea;
    withGift.voucherId = voucherId;
    OrderProductMB line = toOrderLine(*this, withGift);
    line.isPromotion = isPromotion;
    return line;
}

} // namespace kmt

#include "moc_product_topping_mb.cpp"
