#pragma once

#include "kmt_feat_bill/order/calc/order_calc_state.h"

// Line discounts, the grid's view of the cart, the order's reduction in per-line mode and the two
// special lines ("SP1" the vouchers, "SPCK" the order discount) that carry money into the bill.
namespace kmt::bill::UpdateProduct {

// The line discount from its percent (promotion lines keep theirs); a discount above the line's
// gross becomes 0.
void updateDiscountProd(OrderProductMB& line, const OrderCompany& company);

// Puts the cart's line objects into the grid, so the grid shows the cart's quantities.
void getListAfterApplyFilter(OrderCalcState& imp);
// The grid product's `totalQuantity`: the quantities of all cart lines of its product unit.
void setQuantityProdHaveTopping(OrderCalcState& imp, const OrderProductMB& line);

// Per-line reduction mode: the order's reduction is the sum of the lines' (signed).
void getDiscountVatAmount(OrderCalcState& imp);
// Per-line reduction mode: the order's `haveDiscountVat` and `discountVatRate` for the bill.
void getDiscountVatRateOrder(const QList<OrderProductMB>& lines, OrderCalcState& imp);

// The voucher line and the order-discount line, filled and appended to the request lines when
// their money is there.
void updateProductVoucher(OrderCalcState& imp);
void updateProductDiscountOrder(OrderCalcState& imp);

} // namespace kmt::bill::UpdateProduct
