#pragma once

#include "kmt_feat_bill/order/calc/order_calc_state.h"

namespace kmt::bill::UpdateTopping {

// Each topping's amount, pre-tax and (with `taxReductionType`) signed reduction, then the line's
// topping money for its whole quantity (`totalAmountTopping`) and its money before its discount
// (`totalAmountMax`). A topping's quantity is per unit of its line.
void updateProductTopping(OrderProductMB& line, const OrderCompany& company, bool taxReductionType = false);

// Each topping's reduction (positive, per-line mode only), VAT rate on `line` and VAT.
void updateVatTopping(const OrderCalcState& imp, const OrderProductMB& line,
                      QList<ProductToppingMB>& toppings);

} // namespace kmt::bill::UpdateTopping
