#pragma once

#include "kmt_feat_bill/order/calc/order_calc_state.h"

#include <functional>

namespace kmt::bill {

// The one stock check of the cart, the line editor, the topping picker and the promotion picker.
class CheckOverStock {
public:
    enum class Outcome {
        pass,       // the quantity may be sold
        over,       // the quantity exceeds the tracked stock
        fractional, // the stock lies between 0 and 1 and one unit is asked
    };

    // Only a company whose `overStock` is 0 checks; an untracked stock never stops a sale.
    static Outcome check(const OrderCompany& company, const OrderProductMB& line, double quantity);

    // "Sản phẩm <name> xuất quá số lượng tồn (<stock> <unit>)".
    static QString overStockMessage(const OrderProductMB& line);

    // Runs `onPass`, or `onOver` followed by the over-stock message for a second, or `funcSet`
    // (when given) for a fractional stock.
    static void funcCheckOverStock(const OrderCompany& company, Feedback* feedback,
                                   const std::function<void()>& onOver, const std::function<void()>& onPass,
                                   const OrderProductMB& line, double quantity,
                                   const std::function<void()>& funcSet = {});
};

} // namespace kmt::bill
