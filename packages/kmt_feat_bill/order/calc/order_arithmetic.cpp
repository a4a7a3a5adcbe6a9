/*
 * Works out the money of order lines and of the whole order in exact decimals, then brings the
 * results to the company's decimals with rounding(). The signed VAT reduction of one amount is the
 * building block for the topping, gift and line reductions. The condition discounts feed the
 * voucher total, which in turn feeds the order's pre-tax amount. Inputs are only read; callers
 * store the results.
 */
#include "kmt_feat_bill/order/calc/order_arithmetic.h"

#include "kmt_feat_bill/order/calc/exact_decimal.h"
#include "kmt_shared_dep/utils/currency/decimal_text.h"

#include <cmath>

namespace kmt::bill {

namespace {

const QString kCapDigits = QStringLiteral("1000000000000");

// Compares digits as text: more digits means a larger number, and at equal length text order is
// number order, as long as there are no leading zeros. Exactly 10^12 is not above the cap.
bool wholePartAboveCap(const QString& intDigits) {
    return intDigits.size() > kCapDigits.size() ||
           (intDigits.size() == kCapDigits.size() && intDigits > kCapDigits);
}

// 20 % of the VAT at `rate` on `amount`, negated, before rounding: -(amount x rate / 100 x 0.2).
ExactDecimal reductionOf(int rate, double amount) {
    // Multiplying by 2 and moving the point three places stands for / 100 x 0.2, so no division is
    // needed: 100,000 at rate 10 gives 2,000,000, then 2,000, then -2,000.
    return (ExactDecimal::of(amount) * ExactDecimal::of(rate) * ExactDecimal::of(2)).shifted(3).negated();
}

} // namespace

double rounding(double value, const OrderCompany& company, bool isQuantity) {
    const int n = std::max(isQuantity ? company.roundScaleQuantity : company.roundScaleAmount, 0);
    DecimalText d = DecimalText::fromDouble(value);
    if (n == 0) {
        d = d.roundedHalfAway(0);
    } else if (d.fracDigits.size() > n) {
        d.fracDigits.truncate(n);
        // Cutting can leave nothing but zeros: -0.004 at two decimals becomes 0.00, and the sign
        // is dropped so the result is not a negative zero.
        if (d.isZero())
            d.negative = false;
    }
    // Tested after the decimals are settled, so a value that rounds up past the cap is caught too.
    // The sign stays, which makes the cap work on both sides of zero.
    if (wholePartAboveCap(d.intDigits)) {
        d.intDigits = kCapDigits;
        d.fracDigits.clear();
    }
    // Read back from its decimal text, so the result carries no binary noise of its own.
    return d.toDouble();
}

int setVatRate(const OrderCalcState& imp, const OrderProductMB& line, const ProductToppingMB* topping) {
    switch (imp.invoiceType) {
    case VatMode::none:
        return VatModel::notSubject;
    case VatMode::perOrder:
        return imp.orderModel.vatRate;
    default:
        // The topping's own rate only decides whether it is free of VAT. Otherwise it takes the
        // line's rate: a topping at 8 on a line at 10 gets 10.
        if (topping && topping->vatRate == VatModel::notSet)
            return 0;
        return line.vatRate == VatModel::notSet ? 0 : line.vatRate;
    }
}

double vatOf(double totalPreTax, int vatRate, const OrderCompany& company) {
    // Zero and the negative marker rates (not subject, not set) all give no VAT.
    return vatRate > 0 ? rounding(exactPercent(totalPreTax, vatRate), company) : 0;
}

double setVatAmount(const OrderProductMB& line, const OrderCompany& company) {
    return vatOf(line.totalPreTax, line.vatRate, company);
}

double totalOf(double totalPreTax, double totalDiscount, double vatAmount, bool perLine,
               const OrderCompany& company) {
    // Only one of the two side figures is used: per-line reduction mode leaves the VAT amount out,
    // the other mode leaves the reduction out.
    return rounding(perLine ? exactSub(totalPreTax, totalDiscount) : exactAdd(totalPreTax, vatAmount),
                    company);
}

double setTotalAmount(const OrderProductMB& line, bool perLine, const OrderCompany& company) {
    return totalOf(line.totalPreTax, line.totalDiscount, line.vatAmount, perLine, company);
}

double caculatorVatAmount(int rate, double amount, const OrderCompany& company) {
    return rounding(reductionOf(rate, amount).toDouble(), company);
}

// Each topping's reduction is rounded for one unit of the line and only then multiplied by the
// quantity. With no decimals kept, -201.4 becomes -201, and three units give -603 rather than
// -604.
double getTotalDiscountTopping(const QList<ProductToppingMB>& toppings, double quantity,
                               const OrderCompany& company) {
    ExactDecimal sum;
    const ExactDecimal q = ExactDecimal::of(quantity);
    for (const ProductToppingMB& t : toppings) {
        if (t.discountVatRate != 0)
            sum += ExactDecimal::of(caculatorVatAmount(t.discountVatRate, t.totalPreTax, company)) * q;
    }
    return rounding(sum.toDouble(), company);
}

double getTotalDiscountVoucher(const QList<OrderProductMB>& gifts, const OrderCompany& company) {
    ExactDecimal sum;
    for (const OrderProductMB& g : gifts) {
        // Not multiplied by a quantity, unlike the toppings: a gift's pre-tax amount already
        // covers all its pieces.
        if (g.discountVatRate != 0)
            sum += ExactDecimal::of(caculatorVatAmount(g.discountVatRate, g.totalPreTax, company));
    }
    return rounding(sum.toDouble(), company);
}

double setTotalDiscountTopping(bool perLine, const ProductToppingMB& topping, const OrderCompany& company) {
    return perLine && topping.discountVatRate != 0
               ? caculatorVatAmount(topping.discountVatRate, topping.totalPreTax, company)
               : 0;
}

double setTotalDiscountProduct(const OrderProductMB& line, bool perLine, const OrderCompany& company,
                               bool isRemoveVat) {
    const double toppings = getTotalDiscountTopping(line.toppings, line.quantity, company);
    // The toppings are worked out first because they also decide whether there is anything to do.
    // A reduction found on the gifts alone does not pass this test and gives 0.
    if (!perLine || (line.discountVatRate == 0 && toppings == 0))
        return 0;
    ExactDecimal sum = ExactDecimal::of(caculatorVatAmount(line.discountVatRate, line.totalPreTax, company));
    // With -2,000 on the line, -603 on toppings and -100 on gifts the result is -2,703; with
    // `isRemoveVat` it is -2,000.
    if (!isRemoveVat)
        sum = sum + ExactDecimal::of(toppings) +
              ExactDecimal::of(getTotalDiscountVoucher(line.voucherProducts, company));
    return rounding(sum.toDouble(), company);
}

double getFixQuantity(const std::optional<Conditions>& condition, double quantity) {
    // A zero `buyQuantity` would divide by zero below.
    if (!condition || condition->buyQuantity == 0 || quantity == 0)
        return 0;
    // Incomplete groups earn nothing: 7 bought with buy 3 get 2 holds two whole groups and gives
    // 4.
    return std::trunc(quantity / double(condition->buyQuantity)) * double(condition->getQuantity);
}

double totalDiscountVoucher(const std::optional<Conditions>& condition, double amount) {
    if (!condition)
        return 0;
    double discount = 0;
    // A fixed value wins over a percent when both are set: 5,000 and 10 % on 80,000 give 5,000,
    // not 8,000. It may exceed the amount, so callers that need a limit apply their own.
    if (condition->discountValue != 0)
        discount = double(condition->discountValue);
    else if (condition->discountPercent > 0)
        discount = exactPercent(amount, condition->discountPercent);
    return discount < 0 ? 0 : discount;
}

double totalDiscountAmountVoucher(const std::optional<Conditions>& condition, double amount,
                                  const OrderCompany& company) {
    const double left = rounding(exactSub(amount, totalDiscountVoucher(condition, amount)), company);
    return left < 0 ? 0 : left;
}

double setAmountProductVoucher(const OrderProductMB& line, const OrderCompany& company) {
    if (line.isPromotion)
        return rounding(totalDiscountAmountVoucher(line.conditions, line.amount, company), company);
    return rounding(line.amount, company);
}

bool isCheckMinus(bool flag, const OrderProductMB& line, double quantity) {
    // The new quantity must be below both figures. With 3 notified and 5 on the line, going to 4
    // is no kitchen decrease but going to 2 is; raising a line from 1 to 2 is none either.
    return flag && quantity < line.notifiedQuantity && quantity < line.quantity;
}

int getIndex(const QList<OrderProductMB>& list, const OrderProductMB& line, bool haveTopping) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        const bool same = haveTopping ? list.at(i).idUpdateTopping == line.idUpdateTopping
                                      : list.at(i).productProductUnitId == line.productProductUnitId;
        if (same)
            return int(i);
    }
    return -1;
}

bool conditionQualifies(const Conditions& condition, double amount) {
    // Both bounds are inclusive, so an amount equal to `minValue` or `maxValue` qualifies.
    return condition.minValue <= amount && (condition.maxValue == 0 || amount <= condition.maxValue);
}

double amountVoucher(const OrderCalcState& imp, bool isOnlyType100) {
    const double base = imp.amountBeforeVoucher;
    ExactDecimal sum;
    for (const Voucher& v : imp.listVoucher) {
        // Type 100 vouchers pass in both cases, type 300 only without `isOnlyType100`, and other
        // types add nothing.
        if (v.type != VoucherKind::billDiscountTiers && (isOnlyType100 || v.type != VoucherKind::code))
            continue;
        for (const Conditions& c : v.conditions) {
            // Every condition is measured on the same base, not on what earlier ones left, so the
            // order of the vouchers does not matter. On 500,000, a 10 % condition and a fixed
            // 30,000 add up to 80,000.
            if (conditionQualifies(c, base))
                sum += ExactDecimal::of(rounding(totalDiscountVoucher(c, base), imp.company));
        }
    }
    const double total = sum.toDouble();
    return total > base ? base : total;
}

double setTotalPretax(const OrderCalcState& imp) {
    double vouchers = 0;
    double orderDiscount = 0;
    // With an empty cart neither the vouchers nor the order discount are taken off. Otherwise a
    // base of 500,000 with 80,000 of vouchers and a 20,000 discount leaves 400,000.
    if (!imp.listProductOrder.isEmpty()) {
        vouchers = amountVoucher(imp);
        orderDiscount = imp.orderModel.discountAmountOrder.value_or(0);
    }
    const ExactDecimal left = ExactDecimal::of(imp.amountBeforeVoucher) - ExactDecimal::of(vouchers) -
                              ExactDecimal::of(orderDiscount);
    const double result = rounding(left.toDouble(), imp.company);
    return result < 0 ? 0 : result;
}

} // namespace kmt::bill
