/*
 * Copies orders, lines, toppings, payments, customers and catalogue items field by field between
 * the stored offline records, the app's own order models and the server's models. An order's
 * header, its lines and its payments are converted by separate functions, so a caller puts a whole
 * order together from several calls. Toppings travel inside their line, one level deep. The
 * functions keep no state and return new objects; what varies between them is how an absent value
 * is carried over, as zero, as empty text or as still absent.
 */
#include "kmt_feat_bill/order/data/convert/offline_conversions.h"

namespace kmt::bill {

namespace {

// An absent time and an invalid one both come out as absent, so no model built through here holds
// a MicroDateTime made from an invalid date-time.
std::optional<MicroDateTime> microTime(const std::optional<QDateTime>& time) {
    if (!time || !time->isValid())
        return std::nullopt;
    return MicroDateTime(*time);
}

// The stored payment keeps its times as date-times, to the millisecond: the form its records
// have always had, so the records stored before still read.
std::optional<QDateTime> storedTime(const std::optional<MicroDateTime>& time) {
    // Mirrors microTime: an invalid time is stored as no time at all, and reads back as absent.
    if (!time || !time->isValid())
        return std::nullopt;
    return time->dateTime;
}

// The figures a stored line gives both the order's line and the server's bill line: the two
// targets name them alike, so one copy serves both.
template <typename Line>
void copyLineFigures(const OrderProductOffline& line, Line& out) {
    // The target holds a plain number, so a stored line without a product unit gets 0. The record
    // id and productId are not copied here; the conversion to the order's line sets those two
    // itself.
    out.productProductUnitId = line.productProductUnitId.value_or(0);
    out.productCode = line.productCode;
    out.productName = line.productName;
    out.quantity = line.quantity;
    out.unit = line.unit;
    out.unitId = line.unitId;
    out.unitPrice = line.unitPrice;
    out.amount = line.amount;
    out.discountAmount = line.discountAmount;
    out.totalPreTax = line.totalPreTax;
    out.vatRate = line.vatRate;
    out.vatAmount = line.vatAmount;
    out.totalAmount = line.totalAmount;
    out.feature = line.feature;
    out.position = line.position;
    // A missing image becomes empty text, since the target field is not optional.
    out.imageUrl = line.imageUrl.value_or(QString());
    out.isTopping = line.isTopping;
    out.parentProductId = line.parentProductId;
    out.haveTopping = line.haveTopping;
    // Each stored topping becomes a ProductToppingMB for both targets, in the stored order. That
    // conversion does not read a topping's own toppings, so the nesting stops at one level.
    out.toppings.reserve(line.toppings.size());
    for (const OrderProductOffline& topping : line.toppings)
        out.toppings.append(mapToProductToppingMB(topping));
}

} // namespace

// The way back from the order's line to its stored form; mapToOrderProductMB for a stored line is
// the counterpart, and a field added to one usually belongs in the other.
OrderProductOffline mapToOrderProductRequestOffline(const OrderProductMB& line) {
    OrderProductOffline out;
    // The record id goes out and comes back through idProductOffline, so a line read from the
    // store and converted again still names the same record.
    out.id = line.idProductOffline;
    out.productId = line.productId;
    out.productCode = line.productCode;
    out.productName = line.productName;
    out.unit = line.unit;
    out.unitId = line.unitId;
    out.productProductUnitId = line.productProductUnitId;
    out.quantity = line.quantity;
    // The stored unit price is taken from the line's sale price, not from its unitPrice. A line
    // with a salePrice of 25000 is stored with unitPrice 25000, and reading it back sets both
    // unitPrice and salePrice to 25000.
    out.unitPrice = line.salePrice;
    out.amount = line.amount;
    out.discountAmount = line.discountAmount;
    out.totalPreTax = line.totalPreTax;
    out.vatRate = line.vatRate;
    out.vatAmount = line.vatAmount;
    out.totalAmount = line.totalAmount;
    out.feature = line.feature;
    out.position = line.position;
    out.imageUrl = line.imageUrl;
    out.isTopping = line.isTopping;
    out.parentProductId = line.parentProductId;
    out.haveTopping = line.haveTopping;
    out.toppings.reserve(line.toppings.size());
    for (const ProductToppingMB& topping : line.toppings)
        out.toppings.append(mapToProductToppingOff(topping));
    return out;
}

// A topping is stored in the same record type as a line, but without a record id, the haveTopping
// mark or toppings of its own; those keep the defaults of OrderProductOffline.
OrderProductOffline mapToProductToppingOff(const ProductToppingMB& topping) {
    OrderProductOffline out;
    out.productProductUnitId = topping.productProductUnitId;
    out.productId = topping.productId;
    out.productCode = topping.productCode;
    out.productName = topping.productName;
    out.quantity = topping.quantity;
    out.unit = topping.unit;
    out.unitId = topping.unitId;
    // A topping without a price is stored with 0, so after a round trip its price is present and 0
    // rather than absent.
    out.unitPrice = topping.unitPrice.value_or(0.0);
    out.amount = topping.amount;
    out.discountAmount = topping.discountAmount;
    out.totalPreTax = topping.totalPreTax;
    out.vatRate = topping.vatRate;
    out.vatAmount = topping.vatAmount;
    out.totalAmount = topping.totalAmount;
    out.feature = topping.feature;
    out.position = topping.position;
    out.imageUrl = topping.imageUrl;
    out.isTopping = topping.isTopping;
    out.parentProductId = topping.parentProductId;
    return out;
}

PaymentOffline mapToBillPaymentOfflineDb(const PaymentMB& payment) {
    PaymentOffline out;
    out.id = payment.id;
    out.paymentMethod = payment.paymentMethod;
    out.amount = payment.amount;
    out.refund = payment.refund;
    out.debtType = payment.debtType;
    out.debt = payment.debt;
    out.createTime = storedTime(payment.createTime);
    out.updateTime = storedTime(payment.updateTime);
    return out;
}

// Fills the header only: the lines and payments have their own conversions. The record's
// createTime, active and errorMessage are not set here either and keep their defaults.
OrderModelOffline mapToOrderModelOffline(const OrderModelMB& order) {
    OrderModelOffline out;
    out.id = order.id;
    out.code2 = order.code2;
    out.comId = order.comId;
    out.areaUnitId = order.areaUnitId;
    out.reservationId = order.reservationId;
    out.customerId = order.customerId;
    out.customerName = order.customerName;
    out.taxAuthorityCode = order.taxAuthorityCode;
    // A missing bill date is stored as empty text, which billDateOf later reads as no date.
    out.billDate = order.billDate.value_or(QString());
    out.deliveryType = order.deliveryType;
    out.quantity = order.quantity;
    out.amount = order.amount;
    out.discountAmount = order.discountAmount;
    out.totalPreTax = order.totalPreTax;
    out.vatRate = order.vatRate;
    out.vatAmount = order.vatAmount;
    out.totalAmount = order.totalAmount;
    out.status = order.status;
    out.typeInv = order.typeInv;
    out.haveDiscountVat = order.haveDiscountVat;
    out.discountVatRate = order.discountVatRate;
    out.discountVatAmount = order.discountVatAmount;
    out.isReprint = order.isReprint;
    out.description = order.description;
    out.buyerName = order.buyerName;
    return out;
}

// The text must match the whole pattern: "2024-03-05 14:30:00" gives a date, while "2024-03-05"
// alone or an empty text gives none. The result carries no zone from the text and is taken as
// local time.
std::optional<QDateTime> billDateOf(const OrderModelOffline& order) {
    const QDateTime date = QDateTime::fromString(order.billDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}

OrderResponse mapToOrderResponseBE(const OrderModelOffline& order) {
    OrderResponse row;
    // A stored order without an id gets 0 here, so 0 in the row means that no id was known.
    row.id = order.id.value_or(0);
    // The stored order's code2 serves as both codes of the row.
    row.code = order.code2;
    row.code2 = order.code2;
    row.totalAmount = order.totalAmount;
    row.customerId = order.customerId;
    row.customerName = order.customerName;
    row.status = order.status;
    if (order.createTime)
        row.createTime = MicroDateTime(*order.createTime);
    // The row's bill date stays unset when the stored text does not parse.
    if (const auto date = billDateOf(order))
        row.billDate = MicroDateTime(*date);
    row.active = order.active;
    return row;
}

namespace {

// A catalogue item given up by its caller (an rvalue) gives its texts away rather than sharing
// them.
template <typename Product>
void fillCatalogueLine(Product&& product, OrderProductMB& out) {
    // With an rvalue, each forward below gives away only the one member it names, so forwarding
    // the same product repeatedly is sound as long as no text member is read twice. With a const
    // lvalue the same expressions copy.
    out.productProductUnitId = product.productProductUnitId;
    out.productCode = std::forward<Product>(product).productCode;
    out.productName = std::forward<Product>(product).productName;
    out.unit = std::forward<Product>(product).unit;
    out.unitId = product.unitId;
    out.comId = product.comId;
    out.barcode = std::forward<Product>(product).barcode;
    out.barcode2 = std::forward<Product>(product).barcode2;
    out.feature = product.feature;
    out.description = std::forward<Product>(product).description;
    out.purchasePrice = product.purchasePrice;
    out.inventoryCount = product.inventoryCount;
    out.inventoryTracking = product.inventoryTracking;
    out.active = product.active;
    out.imageUrl = std::forward<Product>(product).imageUrl;
    out.salePrice = product.salePrice;
    out.vatRate = product.vatRate;
    out.isTopping = product.isTopping;
    out.haveTopping = product.haveTopping;
    out.isDefault = product.isDefault.value_or(false);
    // The groups are converted one by one and never moved from, so they are still whole at this
    // point even for an rvalue product.
    out.groups.reserve(product.groups.size());
    for (const ProductGroupOffline& group : product.groups)
        out.groups.append(mapToProductGroupMB(group));
}

} // namespace

OrderProductMB mapToOrderProductMB(const ProductOffline& product) {
    OrderProductMB out;
    fillCatalogueLine(product, out);
    return out;
}

// Chosen when the caller gives up the item. Its text members must not be relied on afterwards, as
// they may have been moved out.
OrderProductMB mapToOrderProductMB(ProductOffline&& product) {
    OrderProductMB out;
    // The parameter has a name and so is an lvalue here; without std::move the texts would be
    // copied as in the overload above.
    fillCatalogueLine(std::move(product), out);
    return out;
}

ProductGroups mapToProductGroupMB(const ProductGroupOffline& group) {
    ProductGroups out;
    out.id = group.id;
    out.comId = group.comId;
    out.name = group.name;
    out.code = group.code;
    out.description = group.description;
    return out;
}

OrderProductMB mapToOrderProductMB(const OrderProductOffline& line) {
    OrderProductMB out;
    out.idProductOffline = line.id;
    out.productId = line.productId;
    copyLineFigures(line, out);
    // copyLineFigures has already set unitPrice from the same stored value; the sale price needs
    // its own assignment, with 0 for a line stored without a price.
    out.salePrice = line.unitPrice.value_or(0.0);
    return out;
}

// Also used by copyLineFigures for the toppings of a line. The unit price stays optional here,
// whereas a missing product unit becomes 0 and a missing image empty text.
ProductToppingMB mapToProductToppingMB(const OrderProductOffline& topping) {
    ProductToppingMB out;
    out.productProductUnitId = topping.productProductUnitId.value_or(0);
    out.imageUrl = topping.imageUrl.value_or(QString());
    out.productId = topping.productId;
    out.productName = topping.productName;
    out.productCode = topping.productCode;
    out.quantity = topping.quantity;
    out.unitId = topping.unitId;
    out.unit = topping.unit;
    out.unitPrice = topping.unitPrice;
    out.amount = topping.amount;
    out.discountAmount = topping.discountAmount;
    out.totalPreTax = topping.totalPreTax;
    out.vatRate = topping.vatRate;
    out.vatAmount = topping.vatAmount;
    out.totalAmount = topping.totalAmount;
    out.feature = topping.feature;
    out.position = topping.position;
    out.isTopping = topping.isTopping;
    out.parentProductId = topping.parentProductId;
    return out;
}

PaymentMB mapToPaymentMB(const PaymentOffline& payment) {
    PaymentMB out;
    out.id = payment.id;
    out.paymentMethod = payment.paymentMethod;
    out.amount = payment.amount;
    out.refund = payment.refund;
    out.debtType = payment.debtType;
    out.debt = payment.debt;
    out.createTime = microTime(payment.createTime);
    out.updateTime = microTime(payment.updateTime);
    return out;
}

// The server bill's header in stored form. Unlike the conversion from the app's order, it also
// carries the error message.
OrderModelOffline mapToOrderModelOffline(const OrderModelBE& bill) {
    OrderModelOffline out;
    out.id = bill.id;
    out.code2 = bill.code2;
    out.comId = bill.comId;
    out.areaUnitId = bill.areaUnitId;
    out.reservationId = bill.reservationId;
    out.customerId = bill.customerId;
    out.customerName = bill.customerName;
    out.taxAuthorityCode = bill.taxAuthorityCode;
    out.billDate = bill.billDate.value_or(QString());
    out.deliveryType = bill.deliveryType;
    out.quantity = bill.quantity;
    out.amount = bill.amount;
    out.discountAmount = bill.discountAmount;
    out.totalPreTax = bill.totalPreTax;
    out.vatRate = bill.vatRate;
    out.vatAmount = bill.vatAmount;
    out.totalAmount = bill.totalAmount;
    out.status = bill.status;
    out.typeInv = bill.typeInv;
    out.haveDiscountVat = bill.haveDiscountVat;
    out.discountVatRate = bill.discountVatRate;
    out.discountVatAmount = bill.discountVatAmount;
    out.isReprint = bill.isReprint;
    out.errorMessage = bill.errorMessage;
    out.description = bill.description;
    out.buyerName = bill.buyerName.value_or(QString());
    return out;
}

// The opposite direction, from the stored header to the server's bill; lines and payments are
// again left to mapToOrderProductBE and mapToOrderPaymentBE.
OrderModelBE mapToOrderModelBE(const OrderModelOffline& order) {
    OrderModelBE out;
    out.id = order.id;
    // Only code2 is read from the stored order, so it fills both codes of the bill.
    out.code = order.code2;
    out.code2 = order.code2;
    out.comId = order.comId;
    out.status = order.status;
    out.customerId = order.customerId;
    out.customerName = order.customerName;
    out.deliveryType = order.deliveryType;
    out.quantity = order.quantity;
    out.amount = order.amount;
    out.discountAmount = order.discountAmount;
    out.totalPreTax = order.totalPreTax;
    out.vatRate = order.vatRate;
    out.vatAmount = order.vatAmount;
    out.totalAmount = order.totalAmount;
    out.areaUnitId = order.areaUnitId;
    out.taxAuthorityCode = order.taxAuthorityCode;
    out.reservationId = order.reservationId;
    out.typeInv = order.typeInv;
    out.billDate = order.billDate;
    out.haveDiscountVat = order.haveDiscountVat;
    // The bill takes a plain number, so an absent rate is sent as 0, just as an absent reprint
    // mark below becomes false.
    out.discountVatRate = order.discountVatRate.value_or(0);
    out.discountVatAmount = order.discountVatAmount;
    out.isReprint = order.isReprint.value_or(false);
    out.errorMessage = order.errorMessage;
    out.description = order.description;
    // Empty text is how the store holds a missing buyer name, so it is turned back into an absent
    // value: a bill without a name is stored as "" and leaves again without one.
    if (!order.buyerName.isEmpty())
        out.buyerName = order.buyerName;
    return out;
}

ProductBE mapToOrderProductBE(const OrderProductOffline& line) {
    ProductBE out;
    copyLineFigures(line, out);
    return out;
}

PaymentBE mapToOrderPaymentBE(const PaymentOffline& payment) {
    PaymentBE out;
    out.id = payment.id;
    out.paymentMethod = payment.paymentMethod;
    out.amount = payment.amount;
    out.refund = payment.refund;
    out.debtType = payment.debtType;
    out.debt = payment.debt;
    out.createTime = microTime(payment.createTime);
    out.updateTime = microTime(payment.updateTime);
    return out;
}

// The active mark and the type are fixed values set here, not taken from the stored customer; the
// rest is copied, with invalid times dropped by microTime.
CustomerResponse mapToCustomerBE(const CustomerBo& customer) {
    CustomerResponse out;
    out.id = customer.id;
    out.comId = customer.comId;
    out.name = customer.name;
    out.code = customer.code;
    out.code2 = customer.code2;
    out.address = customer.address;
    out.phoneNumber = customer.phoneNumber;
    out.email = customer.email;
    out.taxCode = customer.taxCode;
    out.idNumber = customer.idNumber;
    out.description = customer.description;
    out.createTime = microTime(customer.createTime);
    out.updateTime = microTime(customer.updateTime);
    out.active = false;
    out.type = 1;
    return out;
}

ToppingResponse mapToToppingResponse(const GroupTopping& group) {
    ToppingResponse out;
    out.id = group.id;
    out.name = group.name;
    out.isGroupTopping = group.isGroupTopping;
    out.requiredOptional = group.requiredOptional;
    out.products.reserve(group.products.size());
    // The group is const, so the copying overload is used and the stored group keeps its texts.
    // The products keep their order.
    for (const ProductOffline& product : group.products)
        out.products.append(mapToOrderProductMB(product));
    return out;
}

} // namespace kmt::bill
