/*
 * Derives topping money and feeds it into the line that owns the toppings. `updateProductTopping`
 * sets the pre-tax amounts that `updateVatTopping` takes as given for reduction and VAT.
 */
#include "kmt_feat_bill/order/calc/update_topping.h"

#include "kmt_feat_bill/order/calc/exact_decimal.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"

#include <cmath>

namespace kmt::bill::UpdateTopping {

void updateProductTopping(OrderProductMB& line, const OrderCompany& company, bool taxReductionType) {
    ExactDecimal sum;
    for (ProductToppingMB& t : line.toppings) {
        // A display quantity of 0 means none was entered, so the stored quantity stands.
        if (t.displayQuantity != 0)
            t.quantity = t.displayQuantity;
        t.amount = rounding(exactMul(t.quantity, t.unitPrice.value_or(0)), company);
        t.totalPreTax = rounding(exactSub(t.amount, t.discountAmount), company);
        t.totalDiscount = taxReductionType && t.discountVatRate != 0
                              ? caculatorVatAmount(t.discountVatRate, t.totalPreTax, company)
                              : 0;
        sum += ExactDecimal::of(t.totalPreTax);
    }
    // Toppings worth 10 per unit on a line of 3 give 30. With a line pre-tax of 90 and a discount
    // of 10, `totalAmountMax` becomes 130, so the line's pre-tax and discount must be current
    // before this runs.
    line.totalAmountTopping = rounding((sum * ExactDecimal::of(line.quantity)).toDouble(), company);
    const ExactDecimal max = ExactDecimal::of(line.totalAmountTopping) + ExactDecimal::of(line.totalPreTax) +
                             ExactDecimal::of(line.discountAmount);
    line.totalAmountMax = rounding(max.toDouble(), company);
}

void updateVatTopping(const OrderCalcState& imp, const OrderProductMB& line,
                      QList<ProductToppingMB>& toppings) {
    for (ProductToppingMB& t : toppings) {
        // The absolute value makes the reduction positive here, whereas `updateProductTopping`
        // keeps the sign.
        t.totalDiscount = imp.isDiscountVatLine && t.discountVatRate != 0
                              ? std::abs(caculatorVatAmount(t.discountVatRate, t.totalPreTax, imp.company))
                              : 0;
        t.vatRate = setVatRate(imp, line, &t);
        t.vatAmount = vatOf(t.totalPreTax, t.vatRate, imp.company);
    }
}

} // namespace kmt::bill::UpdateTopping
