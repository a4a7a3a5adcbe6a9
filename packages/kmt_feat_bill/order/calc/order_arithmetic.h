#pragma once

// The arithmetic of one order line: the company rounding, VAT rate and amount, line total, the
// VAT reduction, topping and gift-line reductions, buy-and-get gift quantities, condition
// discounts, and the voucher amount and pre-tax total of the order. Nothing here throws: a
// missing number counts as 0.

#include "kmt_feat_bill/order/calc/order_calc_state.h"

namespace kmt::bill {

// The value kept to the company's decimals (`roundScaleQuantity` with `isQuantity`, else
// `roundScaleAmount`), worked on its shortest decimal text: with 0 decimals halves round away from
// zero (12,500.5 gives 12,501), with n decimals the digits after the n-th are cut (0.129 gives
// 0.12). A whole part above 10^12 becomes 10^12, either side of zero.
double rounding(double value, const OrderCompany& company, bool isQuantity = false);

// The VAT rate of a line, or of `topping` on that line, by the VAT mode: -1 in mode 0, the order's
// rate in mode 1, otherwise the line's own rate (-4, not set, counts as 0); a topping whose own
// rate is -4 gets 0.
int setVatRate(const OrderCalcState& imp, const OrderProductMB& line,
               const ProductToppingMB* topping = nullptr);

// VAT of a pre-tax amount at a rate: rounding(amount x rate / 100) when the rate is above 0.
double vatOf(double totalPreTax, int vatRate, const OrderCompany& company);
double setVatAmount(const OrderProductMB& line, const OrderCompany& company);

// The line total: pre-tax less its reduction in per-line reduction mode, else pre-tax plus VAT.
double totalOf(double totalPreTax, double totalDiscount, double vatAmount, bool perLine,
               const OrderCompany& company);
double setTotalAmount(const OrderProductMB& line, bool perLine, const OrderCompany& company);

// 20 % of the VAT that `rate` would give on `amount`, as a negative amount (0 when the rate is 0).
double caculatorVatAmount(int rate, double amount, const OrderCompany& company);

// The reduction of a line with its toppings and gift lines (signed); the toppings and gifts count
// only when the line itself or its toppings carry a reduction, and not at all with `isRemoveVat`.
double setTotalDiscountProduct(const OrderProductMB& line, bool perLine, const OrderCompany& company,
                               bool isRemoveVat = false);
double getTotalDiscountTopping(const QList<ProductToppingMB>& toppings, double quantity,
                               const OrderCompany& company);
double getTotalDiscountVoucher(const QList<OrderProductMB>& gifts, const OrderCompany& company);
double setTotalDiscountTopping(bool perLine, const ProductToppingMB& topping, const OrderCompany& company);

// Gifts of a buy-and-get condition for `quantity` bought: whole multiples of `buyQuantity` times
// `getQuantity` (5 bought with buy 2 get 1 gives 2).
double getFixQuantity(const std::optional<Conditions>& condition, double quantity);

// The discount of a condition on an amount: its fixed value, else its percent of the amount;
// never negative, neither rounded nor capped.
double totalDiscountVoucher(const std::optional<Conditions>& condition, double amount);
// The amount left after that discount, rounded, never below 0.
double totalDiscountAmountVoucher(const std::optional<Conditions>& condition, double amount,
                                  const OrderCompany& company);
// A promotion line's amount after its condition; any other line's amount, rounded.
double setAmountProductVoucher(const OrderProductMB& line, const OrderCompany& company);

// The kitchen decrease test: lowering a line below what the kitchen already has.
bool isCheckMinus(bool flag, const OrderProductMB& line, double quantity);

// The index of the first line with the same identity (`idUpdateTopping` with `haveTopping`, else
// the product unit), or -1.
int getIndex(const QList<OrderProductMB>& list, const OrderProductMB& line, bool haveTopping = false);

// A condition holds for an amount between its `minValue` and `maxValue` (0: no upper bound).
bool conditionQualifies(const Conditions& condition, double amount);

// Money taken off by the applied vouchers of type 100 (and 300 unless `isOnlyType100`): every
// qualifying condition's rounded discount on the promotion base, at most the base.
double amountVoucher(const OrderCalcState& imp, bool isOnlyType100 = false);

// Promotion base less vouchers and the order discount, rounded, never below 0.
double setTotalPretax(const OrderCalcState& imp);

} // namespace kmt::bill
