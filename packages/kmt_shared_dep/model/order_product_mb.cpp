#include "kmt_shared_dep/model/order_product_mb.h"

namespace kmt {

namespace {

template <typename T>
QVariant orUndefined(const std::optional<T>& v) {
    return v ? QVariant::fromValue(*v) : QVariant();
}

template <typename T>
QVariantList variantList(const QList<T>& items) {
    QVariantList out;
    out.reserve(items.size());
    for (const T& item : items)
        out.append(QVariant::fromValue(item));
    return out;
}

void addKitchenQuantity(QMap<qint64, double>& map, const OrderProductMB& line) {
    const bool kitchenKind = line.feature == LineFeature::product || line.feature == LineFeature::gift;
    if (kitchenKind && line.processingArea)
        map[line.productProductUnitId] += line.quantity;
}

} // namespace

OrderProductMB OrderProductMB::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    OrderProductMB out;
    out.id = r.optInt64(u"id");
    out.productProductUnitId = r.int64(u"productProductUnitId");
    out.productId = r.optInt64(u"productId");
    out.comId = r.int64(u"comId");
    out.productCode = r.text(u"productCode");
    out.code2 = r.text(u"code2");
    out.productName = r.text(u"productName");
    out.unitId = r.optInt64(u"unitId");
    out.groupId = r.optInt64(u"groupId");
    out.unit = r.optText(u"unit");
    out.purchasePrice = r.real(u"purchasePrice");
    out.salePrice = r.real(u"salePrice");
    out.unitPrice = r.optReal(u"unitPrice").value_or(out.salePrice);
    out.barcode = r.text(u"barcode");
    out.barcode2 = r.text(u"barcode2");
    out.vatRate = r.int32(u"vatRate", -1);
    out.discountVatRate = r.int32(u"discountVatRate");
    out.totalDiscount = r.real(u"totalDiscount");
    out.displayTotalDiscount = r.real(u"displayTotalDiscount");
    out.inventoryCount = r.real(u"inventoryCount");
    out.description = r.text(u"description");
    out.active = r.boolean(u"active");
    out.imageUrl = r.text(u"imageUrl");
    out.groups = r.models<ProductGroups>(u"groups");
    out.inventoryTracking = r.boolean(u"inventoryTracking");
    out.feature = r.int32(u"feature", LineFeature::product);
    out.haveDiscountVat = r.optBoolean(u"haveDiscountVat");
    out.quantity = r.real(u"quantity", 1);
    out.totalQuantity = r.real(u"totalQuantity");
    out.isSelected = r.boolean(u"isSelected");
    out.discountPercent = r.optInt32(u"discount_percent");
    out.amount = r.real(u"amount");
    out.totalAmount = r.real(u"totalAmount");
    out.totalPreTax = r.real(u"totalPreTax");
    out.discountAmount = r.real(u"discountAmount");
    out.vatAmount = r.real(u"vatAmount");
    out.position = r.int32(u"position");
    out.isAddProduct = r.boolean(u"isAddProduct");
    out.totalAmountTopping = r.real(u"totalAmountTopping");
    out.totalAmountMax = r.real(u"totalAmountMax");
    out.amountTopping = r.real(u"amountTopping");
    out.haveTopping = r.boolean(u"haveTopping");
    out.isTopping = r.boolean(u"isTopping");
    out.isPromotion = r.boolean(u"isPromotion");
    out.parentProductId = r.optInt64(u"parentProductId");
    out.idUpdateTopping = r.int64(u"idUpdateTopping");
    out.requiredOptional = r.boolean(u"requiredOptional");
    out.toppings = r.models<ProductToppingMB>(u"toppings");
    out.idProductOffline = r.int64(u"idProductOffline");
    out.notifiedQuantity = r.real(u"notifiedQuantity");
    out.processingQuantity = r.real(u"processingQuantity");
    out.processedQuantity = r.real(u"processedQuantity");
    out.canceledQuantity = r.real(u"canceledQuantity");
    out.deliveredQuantity = r.real(u"deliveredQuantity");
    out.processingArea = r.model<ProcessingAreaModel>(u"processingArea");
    out.conditions = r.model<Conditions>(u"conditions");
    out.listCondition = r.models<Conditions>(u"listCondition");
    out.voucherProducts = r.models<OrderProductMB>(u"voucherProducts");
    out.idAddPromotion = r.optInt64(u"idAddPromotion");
    out.idOld = r.int64(u"idOld");
    out.isDefault = r.boolean(u"isDefault");
    out.isPrimary = r.boolean(u"isPrimary");
    out.voucherId = r.int64(u"voucherId");
    out.returnQuantity = r.real(u"returnQuantity");
    return out;
}

QJsonObject OrderProductMB::toJson() const {
    return JsonWriter()
        .put("id", id)
        .put("productProductUnitId", productProductUnitId)
        .put("productId", productId)
        .put("comId", comId)
        .put("productCode", productCode)
        .put("code2", code2)
        .put("productName", productName)
        .put("unitId", unitId)
        .put("groupId", groupId)
        .put("unitPrice", unitPrice)
        .put("unit", unit)
        .put("purchasePrice", purchasePrice)
        .put("salePrice", salePrice)
        .put("barcode", barcode)
        .put("barcode2", barcode2)
        .put("vatRate", vatRate)
        .put("discountVatRate", discountVatRate)
        .put("totalDiscount", totalDiscount)
        .put("displayTotalDiscount", displayTotalDiscount)
        .put("inventoryCount", inventoryCount)
        .put("description", description)
        .put("active", active)
        .put("imageUrl", imageUrl)
        .put("groups", groups)
        .put("inventoryTracking", inventoryTracking)
        .put("feature", feature)
        .put("haveDiscountVat", haveDiscountVat)
        .put("isSelected", isSelected)
        .put("quantity", quantity)
        .put("totalQuantity", totalQuantity)
        .put("amount", amount)
        .put("totalAmount", totalAmount)
        .put("totalPreTax", totalPreTax)
        .put("discountAmount", discountAmount)
        .put("vatAmount", vatAmount)
        .put("totalAmountTopping", totalAmountTopping)
        .put("totalAmountMax", totalAmountMax)
        .put("amountTopping", amountTopping)
        .put("haveTopping", haveTopping)
        .put("parentProductId", parentProductId)
        .put("idUpdateTopping", idUpdateTopping)
        .put("isTopping", isTopping)
        .put("isPromotion", isPromotion)
        .put("requiredOptional", requiredOptional)
        .put("toppings", toppings)
        .put("notifiedQuantity", notifiedQuantity)
        .put("processingQuantity", processingQuantity)
        .put("processedQuantity", processedQuantity)
        .put("canceledQuantity", canceledQuantity)
        .put("deliveredQuantity", deliveredQuantity)
        .put("processingArea", processingArea)
        .put("conditions", conditions)
        .put("listCondition", listCondition)
        .put("idAddPromotion", idAddPromotion)
        .put("idOld", idOld)
        .put("voucherProducts", voucherProducts)
        .put("isDefault", isDefault)
        .put("isPrimary", isPrimary)
        .put("voucherId", voucherId)
        .put("returnQuantity", returnQuantity)
        .object();
}

namespace {

// The figures a topping and a gift line take from a line; the price is the line's sale price.
template <typename Record>
Record slimLine(const OrderProductMB& line) {
    Record out;
    out.productProductUnitId = line.productProductUnitId;
    out.productId = line.productId;
    out.productName = line.productName;
    out.productCode = line.productCode;
    out.quantity = line.quantity;
    out.displayQuantity = 0;
    out.unitId = line.unitId;
    out.unit = line.unit;
    out.unitPrice = line.salePrice;
    out.amount = line.amount;
    out.discountAmount = line.discountAmount;
    out.totalPreTax = line.totalPreTax;
    out.vatRate = line.vatRate;
    out.discountVatRate = line.discountVatRate;
    out.totalDiscount = line.totalDiscount;
    out.vatAmount = line.vatAmount;
    out.totalAmount = line.totalAmount;
    out.feature = line.feature;
    out.position = line.position;
    out.imageUrl = line.imageUrl;
    out.isTopping = line.isTopping;
    out.parentProductId = line.parentProductId;
    out.inventoryCount = line.inventoryCount;
    out.inventoryTracking = line.inventoryTracking;
    return out;
}

} // namespace

ProductToppingMB OrderProductMB::mapToProductToppingMB() const {
    return slimLine<ProductToppingMB>(*this);
}

VoucherProductMB OrderProductMB::mapToVoucherProductMB() const {
    auto gift = slimLine<VoucherProductMB>(*this);
    gift.id = id;
    gift.isTopping = false;
    gift.isPromotion = isPromotion;
    gift.voucherId = voucherId.value_or(0);
    return gift;
}

// Defaulted here: in the class the recursive list of gift lines is still incomplete.
bool OrderProductMB::operator==(const OrderProductMB&) const = default;

QVariant OrderProductMB::qmlId() const {
    return orUndefined(id);
}
QVariant OrderProductMB::qmlUnit() const {
    return orUndefined(unit);
}
QVariant OrderProductMB::qmlUnitPrice() const {
    return orUndefined(unitPrice);
}
QVariant OrderProductMB::qmlDiscountPercent() const {
    return orUndefined(discountPercent);
}
QVariant OrderProductMB::qmlProcessingAreaName() const {
    return processingArea ? orUndefined(processingArea->name) : QVariant();
}
QVariantList OrderProductMB::qmlToppings() const {
    return variantList(toppings);
}
QVariantList OrderProductMB::qmlVoucherProducts() const {
    return variantList(voucherProducts);
}

QMap<qint64, double> toMapQuantity(const QList<OrderProductMB>& lines) {
    QMap<qint64, double> map;
    for (const OrderProductMB& line : lines) {
        addKitchenQuantity(map, line);
        for (const OrderProductMB& gift : line.voucherProducts)
            addKitchenQuantity(map, gift);
    }
    return map;
}

} // namespace kmt
