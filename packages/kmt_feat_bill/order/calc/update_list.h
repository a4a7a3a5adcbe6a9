#pragma once

#include "kmt_feat_bill/order/calc/order_calc_state.h"

// Preparing lines: a cart line after a change, the gift line of a buy-and-get line, and every
// line, promotion line, gift line and topping of the bill request (the request keeps reductions
// as positive amounts; the cart keeps them signed).
namespace kmt::bill::UpdateList {

// A line's own figures after its quantity, price or discount changed: amount, pre-tax, reduction,
// VAT, total, toppings and the discount from its percent.
void updateLineFigures(const OrderCalcState& imp, OrderProductMB& line);

// A line as the cart holds it: VAT rate, discount, pre-tax (edit mode), reduction, VAT, total.
OrderProductMB& updateProductCreateOrder(const OrderCalcState& imp, OrderProductMB& line);

// The gift quantity and discount of a buy-and-get line's single gift line, within its stock.
void updateQuantityVoucherProd(OrderCalcState& imp, OrderProductMB& line);

// A request line at `position`.
void updateListProductPrimaryRequest(const OrderCalcState& imp, OrderProductMB& line, int position);
// A promotion line of the cart at `position` (other lines are left alone).
void updateProdVoucherOrderRequest(const OrderCalcState& imp, OrderProductMB& line, int position);
// A gift line of a request line at `position`.
void updateListVoucherProdRequest(const OrderCalcState& imp, OrderProductMB& gift, int position);
// A topping of `line` at `position`, its quantity taken for the whole line.
void updateListToppingRequest(const OrderCalcState& imp, const OrderProductMB& line,
                              ProductToppingMB& topping, int position);

// Every request line with its gift lines and toppings, numbered from 1: a line takes one position,
// its gift lines and then its toppings the positions right after it.
void prepareRequestLines(const OrderCalcState& imp, QList<OrderProductMB>& lines);

// The order panel's list: online an "add product" entry first, then the lines.
QList<OrderProductMB> listOrderProduct(const QList<OrderProductMB>& lines, bool isOffline);

} // namespace kmt::bill::UpdateList
