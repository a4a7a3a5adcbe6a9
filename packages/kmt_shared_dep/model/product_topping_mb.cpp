#include "kmt_shared_dep/model/product_topping_mb.h"

#include "kmt_shared_dep/model/order_product_mb.h"

namespace kmt {

namespace {

void readShared(ToppingFigures& out, const JsonReader& r) {
    out.id = r.optInt64(u"id");
    out.productProductUnitId = r.int64(u"productProductUnitId");
    out.productId = r.optInt64(u"productId");
    out.productName = r.text(u"productName");
    out.productCode = r.text(u"productCode");
    out.quantity = r.real(u"quantity");
    out.displayQuantity = r.real(u"displayQuantity");
    out.unitId = r.optInt64(u"unitId");
    out.unit = r.optText(u"unit");
    out.unitPrice = r.optReal(u"unitPrice");
    out.amount = r.real(u"amount");
    out.discountAmount = r.real(u"discountAmount");
    out.totalPreTax = r.real(u"totalPreTax");
    out.vatRate = r.int32(u"vatRate");
    out.discountVatRate = r.int32(u"discountVatRate");
    out.totalDiscount = r.real(u"totalDiscount");
    out.vatAmount = r.real(u"vatAmount");
    out.totalAmount = r.real(u"totalAmount");
    out.feature = r.int32(u"feature");
    out.position = r.int32(u"position");
    out.imageUrl = r.text(u"imageUrl");
    out.isTopping = r.boolean(u"isTopping");
    out.parentProductId = r.optInt64(u"parentProductId");
    out.inventoryTracking = r.boolean(u"inventoryTracking");
    out.inventoryCount = r.real(u"inventoryCount");
}

void writeShared(JsonWriter& w, const ToppingFigures& in) {
    w.put("id", in.id)
        .put("productProductUnitId", in.productProductUnitId)
        .put("productId", in.productId)
        .put("productName", in.productName)
        .put("productCode", in.productCode)
        .put("quantity", in.quantity)
        .put("displayQuantity", in.displayQuantity)
        .put("unitId", in.unitId)
        .put("unit", in.unit)
        .put("unitPrice", in.unitPrice)
        .put("amount", in.amount)
        .put("discountAmount", in.discountAmount)
        .put("totalPreTax", in.totalPreTax)
        .put("vatRate", in.vatRate)
        .put("discountVatRate", in.discountVatRate)
        .put("totalDiscount", in.totalDiscount)
        .put("vatAmount", in.vatAmount)
        .put("totalAmount", in.totalAmount)
        .put("feature", in.feature)
        .put("position", in.position)
        .put("imageUrl", in.imageUrl)
        .put("isTopping", in.isTopping)
        .put("parentProductId", in.parentProductId)
        .put("inventoryTracking", in.inventoryTracking)
        .put("inventoryCount", in.inventoryCount);
}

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

ProductToppingMB ProductToppingMB::fromJson(const QJsonObject& json) {
    ProductToppingMB out;
    readShared(out, JsonReader(json));
    return out;
}

QJsonObject ProductToppingMB::toJson() const {
    JsonWriter w;
    writeShared(w, *this);
    return w.object();
}

OrderProductMB ProductToppingMB::mapToOrderProductMB() const {
    return toOrderLine(*this, OrderProductMB{});
}

VoucherProductMB VoucherProductMB::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    VoucherProductMB out;
    readShared(out, r);
    out.isPromotion = r.boolean(u"isPromotion");
    out.voucherId = r.int64(u"voucherId");
    out.processingArea = r.model<ProcessingAreaModel>(u"processingArea");
    return out;
}

QJsonObject VoucherProductMB::toJson() const {
    JsonWriter w;
    writeShared(w, *this);
    w.put("isPromotion", isPromotion).put("voucherId", voucherId).put("processingArea", processingArea);
    return w.object();
}

OrderProductMB VoucherProductMB::mapToOrderProductMB() const {
    OrderProductMB withGift;
    withGift.processingArea = processingArea;
    withGift.voucherId = voucherId;
    OrderProductMB line = toOrderLine(*this, withGift);
    line.isPromotion = isPromotion;
    return line;
}

} // namespace kmt
