/*
 * Reads and writes order lines, derives topping and gift records from them, and sums kitchen
 * quantities by product unit. Both derived records start from one shared copy step, and the gift
 * then adjusts its own members. The QML getters turn optional members and typed lists into
 * variants.
 */
#include "kmt_shared_dep/model/order_product_mb.h"

namespace kmt {

namespace {

// An empty optional becomes an invalid QVariant, which QML sees as undefined, so an unset id stays
// distinct from an id of 0.
template <typename T>
QVariant orUndefined(const std::optional<T>& v) {
    return v ? QVariant::fromValue(*v) : QVariant();
}

// Each element is copied into its variant, so changing one in QML does not alter the line.
template <typename T>
QVariantList variantList(const QList<T>& items) {
    QVariantList out;
    out.reserve(items.size());
    for (const T& item : items)
        out.append(QVariant::fromValue(item));
    return out;
}

// The map's operator[] starts a new key at 0, so lines of the same product unit add up: quantities
// 2 and 1 give 3.
void addKitchenQuantity(QMap<qint64, double>& map, const OrderProductMB& line) {
    const bool kitchenKind = line.feature == LineFeature::product || line.feature == LineFeature::gift;
    if (kitchenKind && line.processingArea)
        map[line.productProductUnitId] += line.quantity;
}

} // namespace

OrderProductMB OrderProductMB::fromJson(const QJsonObject& json) {
    OrderProductMB out = json::readModel<OrderProductMB>(json);
    // Tests for presence, not value: a unitPrice read as 0 stays 0, while a missing one with
    // salePrice 25000 becomes 25000.
    if (!out.unitPrice)
        out.unitPrice = out.salePrice;
    return out;
}

QJsonObject OrderProductMB::toJson() const {
    return json::writeModel(*this);
}

namespace {

// The figures a topping and a gift line take from a line; the price is the line's sale price.
template <typename Record>
Record slimLine(const OrderProductMB& line) {
    // Record must have every member assigned below; the id is left out, so a topping never
    // inherits the line's id.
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
    // Overrides the flag slimLine copied, so a gift is never marked as a topping.
    gift.isTopping = false;
    gift.isPromotion = isPromotion;
    // A line without a voucher gives 0 here.
    gift.voucherId = voucherId.value_or(0);
    return gift;
}

bool OrderProductMB::operator==(const OrderProductMB& other) const {
    return fields::equal(*this, other);
}

QVariant OrderProductMB::qmlId() const {
    return orUndefined(id);
}
QVariant OrderProductMB::qmlUnitId() const {
    return orUndefined(unitId);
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
// Undefined in two cases: no processing area, or an area without a name.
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
        // Gifts are checked on their own, even when the line holding them does not count, and only
        // one level deep. Their quantity is not multiplied by the line's: a line of 2 with a gift
        // of 1 adds 1 for the gift.
        for (const OrderProductMB& gift : line.voucherProducts)
            addKitchenQuantity(map, gift);
    }
    return map;
}

} // namespace kmt

#include "moc_order_product_mb.cpp"
