/*
 * Fills in the figures of cart lines, their gifts and their toppings, in two stages. While the
 * order is edited, a line and its gift follow the quantity; before sending, prepareRequestLines()
 * numbers everything and works out the request's figures. Within a line the order of steps
 * matters, because each step reads fields the one before has written: discount, amount, pre-tax,
 * reduction, VAT, total. The request stage changes the lines in place and is meant to run once on
 * a given list.
 */
#include "kmt_feat_bill/order/calc/update_list.h"

#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/exact_decimal.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/calc/update_product.h"
#include "kmt_feat_bill/order/calc/update_topping.h"
#include "kmt_feat_bill/order/utils/over_stock.h"

#include <cmath>

namespace kmt::bill::UpdateList {

// Uses the line's `vatRate` as it stands, so the rate has to be set beforehand. For example 3 x
// 20,000 is 60,000; less a discount of 5,000 that is 55,000 pre-tax, and 10 % VAT adds 5,500 for a
// total of 60,500 outside per-line reduction mode.
void updateLineFigures(const OrderCalcState& imp, OrderProductMB& line) {
    const OrderCompany& c = imp.company;
    // The discount first: a percent follows the new quantity before the pre-tax amount uses it.
    UpdateProduct::updateDiscountProd(line, c);
    line.amount = rounding(exactMul(line.quantity, line.salePrice), c);
    const double preTax = exactSub(line.amount, line.discountAmount);
    // A discount larger than the amount leaves 0, not a negative base for the VAT.
    line.totalPreTax = preTax < 0 ? 0 : preTax;
    line.totalDiscount = setTotalDiscountProduct(line, imp.isDiscountVatLine, c);
    line.vatAmount = setVatAmount(line, c);
    line.totalAmount = setTotalAmount(line, imp.isDiscountVatLine, c);
    UpdateTopping::updateProductTopping(line, c);
}

OrderProductMB& updateProductCreateOrder(const OrderCalcState& imp, OrderProductMB& line) {
    const OrderCompany& c = imp.company;
    // The rate comes first because the VAT amount below is worked out from it.
    line.vatRate = setVatRate(imp, line);
    if (!imp.isLineDiscount)
        line.discountAmount = 0;
    // Only an existing order has its pre-tax amount rebuilt here; a new order's line keeps the one
    // it carries.
    if (imp.isUpdate)
        line.totalPreTax = exactSub(line.amount, line.discountAmount);
    line.totalDiscount = setTotalDiscountProduct(line, imp.isDiscountVatLine, c);
    line.vatAmount = setVatAmount(line, c);
    // In the other modes VAT does not belong in the line's total, so it stays at the pre-tax
    // amount even though `vatAmount` has been filled.
    if (imp.invoiceType == VatMode::perLine || imp.isDiscountVatLine)
        line.totalAmount = setTotalAmount(line, imp.isDiscountVatLine, c);
    else
        line.totalAmount = line.totalPreTax;
    return line;
}

void updateQuantityVoucherProd(OrderCalcState& imp, OrderProductMB& line) {
    const std::optional<Conditions>& condition = line.conditions;
    // Only a line with exactly one gift, a condition that is not fixed and a non-zero
    // `buyQuantity` is recalculated; any other gift keeps its quantity.
    if ((condition && condition->isFixedQuantity == true) || line.quantity == 0 ||
        line.voucherProducts.size() != 1 || !condition || condition->buyQuantity == 0)
        return;
    OrderProductMB& gift = line.voucherProducts.first();
    const double k = getFixQuantity(condition, line.quantity);
    const double price = gift.unitPrice.value_or(0);
    // The first callback limits the gift to the stock count, the second grants the full `k` (5
    // bought with buy 2 get 1 gives 2). Both write the amount that the discount below reads, so
    // the discount has to come after this call.
    CheckOverStock::funcCheckOverStock(
        imp.company, imp.feedback,
        [&] {
            gift.quantity = gift.inventoryCount;
            gift.amount = exactMul(gift.inventoryCount, price);
        },
        [&] {
            gift.quantity = k;
            gift.amount = exactMul(k, price);
        },
        gift, k);
    gift.discountAmount = totalDiscountVoucher(condition, gift.amount);
    gift.totalPreTax = exactSub(gift.amount, gift.discountAmount);
    if (imp.update)
        imp.update();
}

void updateListProductPrimaryRequest(const OrderCalcState& imp, OrderProductMB& line, int position) {
    const OrderCompany& c = imp.company;
    line.position = position;
    line.vatRate = setVatRate(imp, line);
    line.amount = setAmountProductVoucher(line, c);
    // Reductions are worked out as negative amounts and the request carries their size, so the
    // total below subtracts it: 100,000 with a reduction of -2,000 ends at 98,000. Toppings and
    // gifts are left out here because each gets its own request entry with its own reduction;
    // `displayTotalDiscount` keeps them all together.
    line.totalDiscount = std::abs(setTotalDiscountProduct(line, imp.isDiscountVatLine, c, true));
    line.displayTotalDiscount = std::abs(setTotalDiscountProduct(line, imp.isDiscountVatLine, c));
    line.vatAmount = setVatAmount(line, c);
    line.totalAmount = setTotalAmount(line, imp.isDiscountVatLine, c);
}

void updateProdVoucherOrderRequest(const OrderCalcState& imp, OrderProductMB& line, int position) {
    if (!line.isPromotion)
        return;
    const OrderCompany& c = imp.company;
    // Runs after updateListProductPrimaryRequest() and replaces its figures: a promotion line goes
    // out under its `idOld`, as a gift at full unit price with no discount.
    line.productProductUnitId = line.idOld;
    line.position = position;
    line.vatRate = setVatRate(imp, line);
    line.amount = exactMul(line.unitPrice.value_or(0), line.quantity);
    line.discountAmount = 0;
    line.feature = LineFeature::gift;
    line.totalPreTax = line.amount;
    line.totalDiscount = std::abs(caculatorVatAmount(line.discountVatRate, line.totalPreTax, c));
    line.vatAmount = setVatAmount(line, c);
    line.totalAmount = setTotalAmount(line, imp.isDiscountVatLine, c);
}

void updateListVoucherProdRequest(const OrderCalcState& imp, OrderProductMB& gift, int position) {
    const OrderCompany& c = imp.company;
    const double amount = gift.amount;
    // The condition decides the discount when there is one; otherwise the discount already on the
    // gift stays.
    const double discount =
        gift.conditions ? totalDiscountVoucher(gift.conditions, amount) : gift.discountAmount;
    gift.position = position;
    gift.vatRate = setVatRate(imp, gift);
    // Capped so the pre-tax amount cannot fall below 0: a discount of 50,000 on a gift of 30,000
    // becomes 30,000.
    gift.discountAmount = discount > amount ? amount : discount;
    gift.totalPreTax = exactSub(amount, gift.discountAmount);
    gift.totalDiscount =
        imp.isDiscountVatLine ? std::abs(caculatorVatAmount(gift.discountVatRate, gift.totalPreTax, c)) : 0;
    gift.vatAmount = setVatAmount(gift, c);
    gift.totalAmount = setTotalAmount(gift, imp.isDiscountVatLine, c);
}

void updateListToppingRequest(const OrderCalcState& imp, const OrderProductMB& line,
                              ProductToppingMB& topping, int position) {
    const OrderCompany& c = imp.company;
    topping.position = position;
    // Turns the quantity per unit of the line into the quantity for the whole line: 2 per unit on
    // a line of 3 becomes 6. A second run would multiply again.
    topping.quantity = exactMul(topping.quantity, line.quantity);
    topping.vatRate = setVatRate(imp, line, &topping);
    // The reduction of one unit of the line, from the pre-tax amount before this step, for the
    // whole line.
    const double perUnit = setTotalDiscountTopping(imp.isDiscountVatLine, topping, c);
    topping.totalDiscount = std::abs(rounding(exactMul(perUnit, line.quantity), c));
    topping.amount = rounding(exactMul(topping.quantity, topping.unitPrice.value_or(0)), c);
    // Overwrites the per-unit figure with the whole line's, so the reduction above has to be
    // worked out before this.
    topping.totalPreTax = topping.amount;
    topping.vatAmount = vatOf(topping.totalPreTax, topping.vatRate, c);
    topping.totalAmount =
        totalOf(topping.totalPreTax, topping.totalDiscount, topping.vatAmount, imp.isDiscountVatLine, c);
}

void prepareRequestLines(const OrderCalcState& imp, QList<OrderProductMB>& lines) {
    // One counter runs through lines, gifts and toppings: a line with one gift and two toppings
    // takes 1 to 4, gift before toppings, and the next line starts at 5.
    int position = 1;
    for (OrderProductMB& line : lines) {
        updateListProductPrimaryRequest(imp, line, position);
        updateProdVoucherOrderRequest(imp, line, position);
        ++position;
        for (OrderProductMB& gift : line.voucherProducts)
            updateListVoucherProdRequest(imp, gift, position++);
        // `line` is const for the toppings: they read its quantity, never change it.
        const OrderProductMB& owner = line;
        for (ProductToppingMB& topping : line.toppings)
            updateListToppingRequest(imp, owner, topping, position++);
    }
}

QList<OrderProductMB> listOrderProduct(const QList<OrderProductMB>& lines, bool isOffline) {
    if (isOffline)
        return lines;
    // A placeholder entry for adding a product goes first, so the cart's line `i` is found at `i +
    // 1` in the result; offline the positions are unchanged.
    OrderProductMB add;
    add.productName = kmt::tr(QStringLiteral("order_addProd"));
    add.isAddProduct = true;
    QList<OrderProductMB> out;
    out.reserve(lines.size() + 1);
    out.append(add);
    out.append(lines);
    return out;
}

} // namespace kmt::bill::UpdateList
