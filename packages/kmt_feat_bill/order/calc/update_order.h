#pragma once

#include "kmt_feat_bill/order/calc/order_calc_state.h"

// The order's totals after every change, and the promotions that apply as the promotion base
// moves. The chain runs in this order, each entry point from its own step to the end:
//
//   updateDiscountOrder -> updateTotalPreTaxOrder -> updateVatAmountOrder -> updateDiscountVat
//     -> updateTotalAmount -> updateQuantityAndAmountOrder
//
// Callers enter at updateDiscountOrder after a change of lines, customer, vouchers or order
// discount, and at updateVatAmountOrder after the order's VAT rate changed. The steps change
// `imp.orderModel` and the voucher lists in place; the caller publishes them once afterwards.
namespace kmt::bill {
struct DiscountVatModel;
}

namespace kmt::bill::UpdateOrderModel {

void updateDiscountOrder(OrderCalcState& imp, bool isReCalulation = true);
void updateTotalPreTaxOrder(OrderCalcState& imp);
void updateVatAmountOrder(OrderCalcState& imp);
void updateDiscountVat(OrderCalcState& imp, bool isCal = true);
void updateTotalAmount(OrderCalcState& imp, bool isReCalulation = true);
void updateQuantityAndAmountOrder(OrderCalcState& imp);

// The VAT rate of a new order: -1 without VAT, else 0; an edited order keeps its own.
void initVatRateOrder(OrderCalcState& imp);
// Prepares a loaded order for editing, before it becomes `imp.orderModel`.
void updateOrderArgument(const OrderCalcState& imp, OrderModelMB& order);
// Reads the special lines of a loaded order back into its voucher and order-discount fields.
void setVatRateDiscountOrder(bool flag, OrderModelMB& order);
// The VAT-reduction page's result: whether the order carries a reduction, its rate and amount.
void getTaxReductionVatRate(OrderCalcState& imp, std::optional<bool> haveDiscountVat,
                            std::optional<int> discountVatRate, std::optional<double> discountVatAmount);
// The same, from the VAT-reduction page's record.
void getTaxReductionVatRate(OrderCalcState& imp, const DiscountVatModel& result);
// A VAT amount typed for the order (none counts as 0); it stays until the next VAT step.
void changeVatAmountOrder(OrderCalcState& imp, std::optional<double> typedVatAmount);

} // namespace kmt::bill::UpdateOrderModel

// The promotion steps that the promotion step of the chain runs.
namespace kmt::bill {

// Combining vouchers is refused only by a company whose `combineVoucherApply` is 0.
bool onlyAllowOneVoucher(const OrderCompany& company);
// Drops vouchers that no longer qualify and unselected type-100 ones, then applies the automatic
// promotions.
void addVoucherType100(OrderCalcState& imp);
// Applies the customer's automatic promotions, keeps one voucher when they may not combine, and
// names the voucher line.
void addListVoucher(OrderCalcState& imp);
// Keeps the type-100 voucher with the largest discount (the earlier on a tie).
void handleNoApplyCombineVoucher(OrderCalcState& imp);
// The qualifying condition of a type-100 voucher with the largest discount on `base`.
std::optional<Conditions> calcMaxCondition(const Voucher& voucher, double base);
void updateType300(OrderCalcState& imp);
void removeProdType102(OrderCalcState& imp);
// Warns once when the type-100 promotions stop giving money.
void showWaringNotApplyPromotion(OrderCalcState& imp);

} // namespace kmt::bill
