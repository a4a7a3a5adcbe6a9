#pragma once

#include "kmt_core/token/models/last_company.h"
#include "kmt_feat_bill/order/calc/grid_rows.h"
#include "kmt_shared_dep/model/order_model_mb.h"

#include <functional>

namespace kmt {
class Feedback;
}

namespace kmt::bill {

// The company settings the order arithmetic reads (AppInfor.lastCompany). A missing number counts
// as 0, except where a field says otherwise.
struct OrderCompany {
    int roundScaleAmount = 0;   // decimals kept of amounts
    int roundScaleQuantity = 0; // decimals kept of quantities
    // 0: a quantity may not exceed the tracked stock; anything else or none: no stock check.
    std::optional<int> overStock;
    // 0: one voucher at a time; anything else or none: vouchers combine.
    std::optional<int> combineVoucherApply;

    static OrderCompany of(const LastCompany& company) {
        OrderCompany c;
        c.roundScaleAmount = std::max(company.roundScaleAmount.value_or(0), 0);
        c.roundScaleQuantity = std::max(company.roundScaleQuantity.value_or(0), 0);
        c.overStock = company.overStock;
        c.combineVoucherApply = company.combineVoucherApply;
        return c;
    }
};

// VAT modes of the company (`invoiceType`).
namespace VatMode {
constexpr int none = 0;     // no VAT on the bill: every line is not subject to VAT
constexpr int perOrder = 1; // one rate for the whole order, on its pre-tax total
constexpr int perLine = 2;  // a rate per line
} // namespace VatMode

// The order page's state that the arithmetic reads and changes: the order under edit, the cart,
// the grid, the vouchers and the flags the page derives from the company. The order page's
// controller owns one and publishes its parts after each step; every function of the arithmetic
// takes it where it needs the page, so a controller, a sub-page's controller or a test can run the
// arithmetic without a page.
struct OrderCalcState {
    OrderCompany company;
    int invoiceType = VatMode::none;
    bool isDiscountVatLine = false;  // VAT reduction per line
    bool isDiscountVatOrder = false; // VAT reduction on the whole order
    bool isLineDiscount = true;      // line discounts apply
    bool isUpdate = false;           // an existing order is edited
    bool isKitchen = false;          // kitchen flow

    OrderModelMB orderModel;
    GridRows listProduct;                   // the product grid
    QList<OrderProductMB> listProductOrder; // the cart
    QList<Voucher> listVoucher;             // vouchers applied to the order
    QList<Voucher> listVoucherPromotion;    // the customer's type-100 promotions
    double amountBeforeVoucher = 0;         // the promotion base
    double amountVoucherWarned = 0;         // type-100 voucher amount of the previous recalculation
    QString voucherName;
    OrderProductMB productVoucher;       // the catalogue line "SP1"
    OrderProductMB productDiscountOrder; // the catalogue line "SPCK"
    QList<OrderProductMB> requestLines;  // lines prepared for the bill request

    // Where the warnings and the over-stock message go; none shows nothing.
    Feedback* feedback = nullptr;
    // Asks the page to rebuild the views of the lines (after a gift quantity changed).
    std::function<void()> update;

    // Reads the company's settings and VAT mode; the page's own flags stay.
    void applyCompany(const LastCompany& lastCompany) {
        company = OrderCompany::of(lastCompany);
        invoiceType = lastCompany.invoiceType.value_or(VatMode::none);
    }
};

} // namespace kmt::bill
