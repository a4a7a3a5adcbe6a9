/*
 * Recomputes an order's money after a change and settles which vouchers still apply. The lines are
 * summed into a promotion base, the voucher functions edit `listVoucher` and may remove promotion
 * lines from the cart, and the result flows through pre-tax, VAT, VAT reduction and total. Each
 * step reads fields of `imp.orderModel` that an earlier step stored, so entering the chain late is
 * right only while the earlier figures still hold. Sums are built in `ExactDecimal` and become
 * doubles only when rounded or stored.
 */
#include "kmt_feat_bill/order/calc/update_order.h"

#include "kmt_feat_bill/order/models/discount_vat_model.h"

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/exact_decimal.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/calc/update_product.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "kmt_shared_dep/utils/currency/decimal_text.h"

#include <cmath>

namespace kmt::bill::UpdateOrderModel {

namespace {

// m x r / 100 for a rate above 0, else 0.
ExactDecimal vatPart(const ExactDecimal& money, int rate) {
    // A negative rate, such as the -1 of an order without VAT, gives 0 like a zero rate, so
    // callers pass rates unchecked. The result is not rounded, so a sum over lines can be rounded
    // once at its end.
    return rate > 0 ? (money * ExactDecimal::of(rate)).shifted(2) : ExactDecimal();
}

ExactDecimal vatPart(double money, int rate) {
    return vatPart(ExactDecimal::of(money), rate);
}

} // namespace

// The base must be stored before the voucher steps, because they test their conditions against
// `amountBeforeVoucher`. The order discount also comes from this base, before voucher money is
// taken off.
void updateDiscountOrder(OrderCalcState& imp, bool isReCalulation) {
    const OrderCompany& c = imp.company;
    ExactDecimal base;
    ExactDecimal discounts;
    for (const OrderProductMB& line : imp.listProductOrder) {
        // Only product lines add their own pre-tax, while toppings and gifts count for every line.
        // A product line of 100 with toppings of 20 and a gift of 5 adds 125; a line of another
        // kind would add only the 25.
        if (line.feature == LineFeature::product)
            base += ExactDecimal::of(line.totalPreTax);
        base += ExactDecimal::of(line.totalAmountTopping);
        ExactDecimal gifts;
        for (const OrderProductMB& g : line.voucherProducts) {
            gifts += ExactDecimal::of(g.totalPreTax);
            discounts += ExactDecimal::of(g.discountAmount);
        }
        // The gifts of one line are rounded as a group before they join the base; their discounts
        // go unrounded into the order's product discount.
        base += ExactDecimal::of(rounding(gifts.toDouble(), c));
        discounts += ExactDecimal::of(line.discountAmount);
    }
    imp.amountBeforeVoucher = rounding(base.toDouble(), c);

    // These calls settle the voucher list on the new base before the voucher amount is taken.
    // `removeProdType102` comes last because it looks at which vouchers survived the other two.
    addVoucherType100(imp);
    updateType300(imp);
    removeProdType102(imp);
    OrderModelMB& order = imp.orderModel;
    order.voucherAmount = amountVoucher(imp);
    showWaringNotApplyPromotion(imp);
    // A set percent derives the amount again on every pass, so 10 percent of a base of 250 stores
    // 25, and a percent of 0 or below stores 0. Without a percent the stored amount is kept.
    if (order.discountPercentOrder) {
        order.discountAmountOrder = *order.discountPercentOrder > 0
                                        ? exactPercent(imp.amountBeforeVoucher, *order.discountPercentOrder)
                                        : 0;
    }
    order.productDiscountAmount = discounts.toDouble();
    // With false the chain stops here: vouchers and discounts are new, but pre-tax, VAT and total
    // keep their former values until a later step is called.
    if (isReCalulation)
        updateTotalPreTaxOrder(imp);
}

// The per-line VAT sum stored here is provisional. It is in place while `setTotalPretax` runs,
// then `updateVatAmountOrder` replaces it with a figure that takes the order's own discounts into
// account.
void updateTotalPreTaxOrder(OrderCalcState& imp) {
    OrderModelMB& order = imp.orderModel;
    if (imp.invoiceType == VatMode::perLine) {
        ExactDecimal sum;
        for (const OrderProductMB& line : imp.listProductOrder)
            sum += ExactDecimal::of(line.vatAmount);
        order.vatAmount = sum.toDouble();
    }
    order.totalPreTax = setTotalPretax(imp);
    updateVatAmountOrder(imp);
}

// Without VAT the stored amount is left as it stands; the other modes overwrite it. Every mode
// then goes on to the reduction and the total.
void updateVatAmountOrder(OrderCalcState& imp) {
    OrderModelMB& order = imp.orderModel;
    const OrderCompany& c = imp.company;
    switch (imp.invoiceType) {
    case VatMode::none:
        break;
    // For example, a pre-tax of 105 at rate 10 gives 10.5, stored as 11.
    case VatMode::perOrder:
        // A whole amount, halves away from zero, whatever decimals the company keeps.
        order.vatAmount = order.vatRate > 0
                              ? DecimalText::fromDouble(vatPart(order.totalPreTax, order.vatRate).toDouble())
                                    .roundedHalfAway(0)
                                    .toDouble()
                              : 0;
        break;
    // VAT is worked out line by line on the money after the line discount, then lowered by the VAT
    // share of the order's reductions. A line of 200 with a discount of 20 at rate 10 gives 18; an
    // order discount of 30 at rate 10 takes off 3, leaving 15.
    default: {
        ExactDecimal sum;
        for (const OrderProductMB& line : imp.listProductOrder) {
            // Skips the whole promotion line, including any gifts attached to it.
            if (line.isPromotion)
                continue;
            sum += vatPart(ExactDecimal::of(line.totalAmountMax) - ExactDecimal::of(line.discountAmount),
                           line.vatRate);
            ExactDecimal gifts;
            for (const OrderProductMB& g : line.voucherProducts)
                gifts += vatPart(g.totalPreTax, g.vatRate);
            sum += ExactDecimal::of(rounding(gifts.toDouble(), c));
        }
        // Each reduction carries its own rate, and an unset amount or rate takes nothing off.
        // `initVatRateOrder` and `updateOrderArgument` set the order's rate to 0 in per-line mode,
        // so with that rate the first term is 0 and voucher VAT comes off through
        // `vatRateVoucher`.
        sum = sum - vatPart(order.discountAmount, order.vatRate) -
              vatPart(order.voucherAmount.value_or(0), order.vatRateVoucher.value_or(0)) -
              vatPart(order.discountAmountOrder.value_or(0), order.discountVatRateOrder.value_or(0));
        order.vatAmount = rounding(sum.toDouble(), c);
        break;
    }
    }
    updateDiscountVat(imp);
}

// `isCal` false keeps a reduction amount set by hand. An unset `haveDiscountVat` counts as no
// reduction, so the amount is not recalculated then either.
void updateDiscountVat(OrderCalcState& imp, bool isCal) {
    OrderModelMB& order = imp.orderModel;
    if (order.haveDiscountVat == true && isCal)
        order.discountVatAmount =
            std::abs(caculatorVatAmount(order.discountVatRate.value_or(0), order.totalPreTax, imp.company));
    updateTotalAmount(imp);
}

// In per-line reduction mode `isReCalulation` replaces the order's reduction with the sum of the
// lines' reductions; pass false to keep an amount that was entered.
void updateTotalAmount(OrderCalcState& imp, bool isReCalulation) {
    if (isReCalulation)
        UpdateProduct::getDiscountVatAmount(imp);
    OrderModelMB& order = imp.orderModel;
    order.discountAmount = amountVoucher(imp);
    // The reduction is subtracted here only in the order-wide mode: 1000 pre-tax plus 80 VAT less
    // 20 gives 1060. A pre-tax of 0 or below makes the total 0, whatever the VAT is.
    if (order.totalPreTax > 0) {
        const double reduction = imp.isDiscountVatOrder ? std::abs(order.discountVatAmount.value_or(0)) : 0;
        const ExactDecimal total = ExactDecimal::of(order.totalPreTax) + ExactDecimal::of(order.vatAmount) -
                                   ExactDecimal::of(reduction);
        order.totalAmount = rounding(total.toDouble(), imp.company);
    } else {
        order.totalAmount = 0;
    }
    updateQuantityAndAmountOrder(imp);
}

void updateQuantityAndAmountOrder(OrderCalcState& imp) {
    // Summed on the decimal texts: quantities 0.1 and 0.2 make 0.3, not 0.30000000000000004.
    ExactDecimal quantity;
    ExactDecimal amount;
    for (const OrderProductMB& line : imp.listProductOrder) {
        quantity += ExactDecimal::of(line.quantity);
        // `totalAmountTopping` already covers the line's whole quantity, so it is added once and
        // not multiplied again.
        amount = amount + ExactDecimal::of(line.amount) + ExactDecimal::of(line.totalAmountTopping);
    }
    imp.orderModel.quantity = quantity.toDouble();
    imp.orderModel.amount = amount.toDouble();
}

void initVatRateOrder(OrderCalcState& imp) {
    if (imp.isUpdate)
        return;
    imp.orderModel.vatRate = imp.invoiceType == VatMode::none ? VatModel::notSubject : 0;
}

void setVatRateDiscountOrder(bool flag, OrderModelMB& order) {
    if (!flag || order.lines().isEmpty())
        return;
    // The first line with each code wins and later duplicates are ignored. If a code is missing,
    // the order keeps the rate and amount it was loaded with.
    bool discountFound = false;
    bool voucherFound = false;
    for (const OrderProductMB& line : order.lines()) {
        if (!discountFound && line.productCode == QLatin1String("SPCK")) {
            order.discountVatRateOrder = line.vatRate;
            order.discountAmountOrder = line.amount;
            discountFound = true;
        } else if (!voucherFound && line.productCode == QLatin1String("SP1")) {
            order.vatRateVoucher = line.vatRate;
            order.voucherAmount = line.amount;
            voucherFound = true;
        }
    }
}

// Works on the `order` argument and takes only the modes from `imp`. The special lines are read
// first, so their money is in the order's fields before the rest is adjusted.
void updateOrderArgument(const OrderCalcState& imp, OrderModelMB& order) {
    setVatRateDiscountOrder(imp.isUpdate, order);
    if (imp.invoiceType == VatMode::none)
        order.vatRate = VatModel::notSubject;
    else if (imp.invoiceType == VatMode::perLine)
        order.vatRate = 0;
    if (imp.isDiscountVatLine || imp.isDiscountVatOrder)
        order.discountVatAmount =
            caculatorVatAmount(order.discountVatRate.value_or(0), order.totalPreTax, imp.company);
    else
        order.discountVatAmount.reset();
    order.haveDiscountVat = order.discountVatAmount && *order.discountVatAmount != 0;
    // Here VAT starts from 0 and the total equals the pre-tax. A per-order rate is kept, so a
    // later run of `updateVatAmountOrder` can derive the VAT from it again.
    if (imp.invoiceType == VatMode::none || imp.invoiceType == VatMode::perOrder) {
        order.vatAmount = 0;
        order.totalAmount = order.totalPreTax;
    }
}

void getTaxReductionVatRate(OrderCalcState& imp, const DiscountVatModel& result) {
    getTaxReductionVatRate(imp, result.haveDiscountVat, result.discountVatRate, result.discountVatAmount);
}

void getTaxReductionVatRate(OrderCalcState& imp, std::optional<bool> haveDiscountVat,
                            std::optional<int> discountVatRate, std::optional<double> discountVatAmount) {
    OrderModelMB& order = imp.orderModel;
    order.haveDiscountVat = haveDiscountVat;
    // Unset is treated like false: rate and amount are both cleared, so no earlier reduction stays
    // behind.
    if (haveDiscountVat == true) {
        order.discountVatRate = discountVatRate.value_or(0);
        order.discountVatAmount = discountVatAmount;
    } else {
        order.discountVatRate = 0;
        order.discountVatAmount.reset();
    }
    // The page's amount stays: neither the lines' sum nor the rate's result replaces it.
    if (imp.isDiscountVatLine)
        updateTotalAmount(imp, false);
    else
        updateDiscountVat(imp, false);
}

// Enters the chain just after the VAT step, since running that step would overwrite the typed
// amount.
void changeVatAmountOrder(OrderCalcState& imp, std::optional<double> typedVatAmount) {
    imp.orderModel.vatAmount = typedVatAmount.value_or(0);
    updateDiscountVat(imp);
}

} // namespace kmt::bill::UpdateOrderModel

namespace kmt::bill {

namespace {

qsizetype indexOfVoucher(const QList<Voucher>& list, qint64 id) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id)
            return i;
    }
    return -1;
}

// One matching condition is enough. A voucher without conditions never qualifies, so
// `addVoucherType100` drops it.
bool hasQualifyingCondition(const Voucher& v, double base) {
    for (const Conditions& c : v.conditions) {
        if (conditionQualifies(c, base))
            return true;
    }
    return false;
}

} // namespace

bool onlyAllowOneVoucher(const OrderCompany& company) {
    return company.combineVoucherApply == 0;
}

// Vouchers already in the list are tested again because the base may have fallen below their
// condition. Removal comes first, so that the automatic promotions are merged into a list of
// vouchers that still qualify. Without customer promotions, `voucherName` is left as it was.
void addVoucherType100(OrderCalcState& imp) {
    const double base = imp.amountBeforeVoucher;
    imp.listVoucher.removeIf([base](const Voucher& v) {
        return !hasQualifyingCondition(v, base) ||
               (v.type == VoucherKind::billDiscountTiers && !v.isSelected);
    });
    if (!imp.listVoucherPromotion.isEmpty())
        addListVoucher(imp);
}

void addListVoucher(OrderCalcState& imp) {
    const double base = imp.amountBeforeVoucher;
    for (const Voucher& promotion : std::as_const(imp.listVoucherPromotion)) {
        if (!promotion.differentExtConditions || !promotion.differentExtConditions->autoApplyVoucher)
            continue;
        for (const Conditions& c : promotion.conditions) {
            if (!conditionQualifies(c, base))
                continue;
            // The lookup runs again for each qualifying condition. With two of them, the first may
            // append the promotion and the second then finds and replaces that entry, so the id is
            // not added twice. An unselected promotion is not appended, but it does replace an
            // entry with the same id.
            const qsizetype i = indexOfVoucher(imp.listVoucher, promotion.id);
            if (i < 0) {
                if (promotion.isSelected)
                    imp.listVoucher.append(promotion);
            } else {
                imp.listVoucher[i] = promotion;
            }
        }
    }
    // When vouchers may not combine, one that gives products outranks the discount tiers, which
    // are all dropped. Otherwise the tier vouchers compete by discount.
    if (onlyAllowOneVoucher(imp.company)) {
        const bool givesProducts = std::any_of(imp.listVoucher.cbegin(), imp.listVoucher.cend(),
                                               [](const Voucher& v) { return v.isProductPromotion; });
        if (givesProducts)
            imp.listVoucher.removeIf(
                [](const Voucher& v) { return v.type == VoucherKind::billDiscountTiers; });
        else
            handleNoApplyCombineVoucher(imp);
    }
    QStringList names;
    for (const Voucher& v : std::as_const(imp.listVoucher)) {
        if (v.type == VoucherKind::billGiftTiers || v.type == VoucherKind::buyAndGet)
            continue;
        const auto best = calcMaxCondition(v, base);
        names.append(best ? best->desc : QString());
    }
    imp.voucherName = names.join(u'+');
}

// The `!best` test accepts the first qualifying condition even if its discount is 0. The strict
// comparison keeps the earlier one on a tie: discounts of 10, 30 and 30 select the second.
std::optional<Conditions> calcMaxCondition(const Voucher& voucher, double base) {
    if (voucher.type != VoucherKind::billDiscountTiers || voucher.conditions.isEmpty())
        return std::nullopt;
    std::optional<Conditions> best;
    double bestDiscount = 0;
    for (const Conditions& c : voucher.conditions) {
        if (!conditionQualifies(c, base))
            continue;
        const double discount = totalDiscountVoucher(c, base);
        if (!best || discount > bestDiscount) {
            best = c;
            bestDiscount = discount;
        }
    }
    return best;
}

// Ranks each voucher by its own best condition. If no tier voucher qualifies, the list stays
// unchanged.
void handleNoApplyCombineVoucher(OrderCalcState& imp) {
    if (imp.listVoucher.isEmpty())
        return;
    const double base = imp.amountBeforeVoucher;
    std::optional<Voucher> best;
    double bestDiscount = 0;
    for (const Voucher& v : std::as_const(imp.listVoucher)) {
        const auto condition = calcMaxCondition(v, base);
        if (!condition)
            continue;
        const double discount = totalDiscountVoucher(condition, base);
        if (!best || discount > bestDiscount) {
            best = v;
            bestDiscount = discount;
        }
    }
    if (!best)
        return;
    // `best` holds a copy, so the winner survives the removal of all tier vouchers and is put back
    // at the end of the list. Vouchers of other kinds stay.
    imp.listVoucher.removeIf([](const Voucher& v) { return v.type == VoucherKind::billDiscountTiers; });
    imp.listVoucher.append(*best);
}

// Runs after the promotions were merged, so it also removes a code voucher that `addListVoucher`
// replaced with an unselected copy.
void updateType300(OrderCalcState& imp) {
    imp.listVoucher.removeIf([](const Voucher& v) { return v.type == VoucherKind::code && !v.isSelected; });
}

// Promotion lines stay only while a gift-tier voucher is in the list. A single such voucher keeps
// all of them, as lines are not matched to vouchers here.
void removeProdType102(OrderCalcState& imp) {
    const bool any102 = std::any_of(imp.listVoucher.cbegin(), imp.listVoucher.cend(),
                                    [](const Voucher& v) { return v.type == VoucherKind::billGiftTiers; });
    if (!any102)
        imp.listProductOrder.removeIf([](const OrderProductMB& l) { return l.isPromotion; });
}

// Warns only on the step from a positive amount to 0. After 50 and then 0 the message names 50;
// the stored amount is then 0, so the next pass is silent. The amount is remembered even without a
// feedback object.
void showWaringNotApplyPromotion(OrderCalcState& imp) {
    const double amount = amountVoucher(imp, true);
    if (amount == 0 && imp.amountVoucherWarned > 0 && imp.feedback) {
        const QString text = kmt::tr(
            QStringLiteral("order_warningNotApplyPromotion"),
            {{QStringLiteral("amount"), CurrencyUtils::formatCurrencyForeign(imp.amountVoucherWarned)}});
        imp.feedback->showSnackBar(
            text, BaseController::snackBarDuration(text, BaseController::defaultSnackBarMs), std::nullopt);
    }
    imp.amountVoucherWarned = amount;
}

} // namespace kmt::bill
