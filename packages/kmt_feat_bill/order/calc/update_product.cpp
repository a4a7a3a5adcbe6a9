/*
 * Keeps line discounts within the line's value, mirrors cart lines into the product grid, and
 * turns order-level money into bill lines. The grid functions read `listProductOrder` and write
 * `listProduct`, matching rows by product unit. The reduction functions act only in per-line mode.
 * The special lines are filled in `imp` from the order's amounts and then appended to
 * `requestLines`, so those amounts must be final first.
 */
#include "kmt_feat_bill/order/calc/update_product.h"

#include "kmt_feat_bill/order/calc/exact_decimal.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"

#include <QHash>

namespace kmt::bill::UpdateProduct {

void updateDiscountProd(OrderProductMB& line, const OrderCompany& company) {
    if (line.isPromotion)
        return;
    const double gross = exactMul(line.quantity, line.salePrice);
    // A percent is applied again to the current gross: 3 at 50 with 10 percent gives 15, and a
    // negative percent gives 0. Without a percent the fixed discount stays, unless a smaller
    // quantity or price has brought the gross below it.
    if (line.discountPercent && *line.discountPercent != 0) {
        const double d =
            *line.discountPercent > 0 ? rounding(exactPercent(gross, *line.discountPercent), company) : 0;
        line.discountAmount = d > gross ? 0 : d;
    } else if (line.discountAmount > gross) {
        line.discountAmount = 0;
    }
}

void getListAfterApplyFilter(OrderCalcState& imp) {
    // The first cart line of each product unit, found once for the whole grid.
    QHash<qint64, qsizetype> firstInCart;
    // Walking backwards lets the earliest line overwrite later ones: for units 7, 9, 7 the entry
    // for 7 ends at index 0.
    for (qsizetype i = imp.listProductOrder.size() - 1; i >= 0; --i)
        firstInCart[imp.listProductOrder.at(i).productProductUnitId] = i;
    // Only the grid rows of the cart's products are read (a row not read yet is not made).
    for (qsizetype i = 0; i < imp.listProduct.size(); ++i) {
        const auto found = firstInCart.constFind(imp.listProduct.unitAt(i));
        if (found == firstInCart.cend())
            continue;
        const OrderProductMB& line = imp.listProductOrder.at(*found);
        // The copy replaces the whole row, including `totalQuantity`, so the sum for a product
        // with toppings has to be set after it.
        imp.listProduct[i] = line;
        if (line.haveTopping)
            setQuantityProdHaveTopping(imp, line);
    }
}

// One unit can fill several cart lines, so quantities of 2 and 3 show as 5. A unit without a grid
// row is ignored.
void setQuantityProdHaveTopping(OrderCalcState& imp, const OrderProductMB& line) {
    const qsizetype i = imp.listProduct.indexOfUnit(line.productProductUnitId);
    if (i < 0)
        return;
    ExactDecimal sum;
    for (const OrderProductMB& l : imp.listProductOrder) {
        if (l.productProductUnitId == line.productProductUnitId)
            sum += ExactDecimal::of(l.quantity);
    }
    imp.listProduct[i].totalQuantity = sum.toDouble();
}

void getDiscountVatAmount(OrderCalcState& imp) {
    if (!imp.isDiscountVatLine)
        return;
    ExactDecimal sum;
    for (const OrderProductMB& l : imp.listProductOrder) {
        if (l.feature != LineFeature::gift)
            sum += ExactDecimal::of(l.totalDiscount);
    }
    imp.orderModel.discountVatAmount = sum.toDouble();
}

// Only the first line is examined, and an order amount other than 0 is enough by itself. The
// order's rate becomes 0 when there are lines and is unset for an empty list.
void getDiscountVatRateOrder(const QList<OrderProductMB>& lines, OrderCalcState& imp) {
    if (!imp.isDiscountVatLine)
        return;
    OrderModelMB& order = imp.orderModel;
    bool have = order.discountVatAmount && *order.discountVatAmount != 0;
    if (!lines.isEmpty()) {
        const OrderProductMB& first = lines.first();
        have = have || (!first.isPromotion && first.discountVatRate != 0 && first.amount != 0);
        order.discountVatRate = 0;
    } else {
        order.discountVatRate.reset();
    }
    order.haveDiscountVat = have;
}

namespace {

// The common form of the two special lines: no quantity, kind 3, the money as amount and pre-tax.
void fillSpecialLine(const OrderCalcState& imp, OrderProductMB& line, double money, int vatRate) {
    // With a quantity of 0 the money cannot come from quantity times price, so it is written
    // directly. `setTotalAmount` runs last because it is given the line with its pre-tax and VAT
    // filled in.
    line.quantity = 0;
    line.feature = LineFeature::discount;
    line.amount = money;
    line.vatRate = vatRate;
    line.discountAmount = 0;
    line.totalPreTax = money;
    line.vatAmount = vatRate > 0 ? exactPercent(money, vatRate) : 0;
    line.totalAmount = setTotalAmount(line, imp.isDiscountVatLine, imp.company);
}

} // namespace

void updateProductVoucher(OrderCalcState& imp) {
    const OrderModelMB& order = imp.orderModel;
    if (!order.voucherAmount || *order.voucherAmount == 0)
        return;
    OrderProductMB& line = imp.productVoucher;
    fillSpecialLine(imp, line, *order.voucherAmount, order.vatRateVoucher.value_or(0));
    // A name the line already has is kept; the joined voucher names only fill an empty one.
    if (line.productName.isEmpty())
        line.productName = imp.voucherName;
    imp.requestLines.append(line);
}

void updateProductDiscountOrder(OrderCalcState& imp) {
    const OrderModelMB& order = imp.orderModel;
    // Unlike the voucher line, a negative amount is skipped here as well as 0.
    if (!order.discountAmountOrder || *order.discountAmountOrder <= 0)
        return;
    OrderProductMB& line = imp.productDiscountOrder;
    fillSpecialLine(imp, line, *order.discountAmountOrder, order.discountVatRateOrder.value_or(0));
    imp.requestLines.append(line);
}

} // namespace kmt::bill::UpdateProduct
