// The order page's money lines and their editors: the order discount, the order VAT rate, the
// typed total VAT and the VAT reduction. Each editor works on its own model; the order changes
// only when the editor closes with a result.

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/values/app_collection.h"
#include "kmt_feat_bill/order/calc/exact_decimal.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_edit_sheets.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/order/utils/order_utils.h"
#include "kmt_shared_dep/model/vat_model.h"

#include <cmath>

namespace kmt::bill {

namespace {

// The short name of a VAT rate ("KCT", "10%"), else the rate and a percent sign.
QString vatRateName(int rate) {
    // A rate found in the collection shows its own label, so a rate that stands for a named case
    // never shows as a bare number.
    if (const auto choice = AppCollection::findVATRate(rate))
        return choice->label;
    return QString::number(rate) + QLatin1Char('%');
}

// The sign travels apart from the amount: value is always the magnitude, and the caller decides
// whether a minus belongs in front. A VAT of -200 becomes value 200 with minus true.
QVariantMap moneyLine(bool visible, double value, bool minus, const QString& detail = {}) {
    return {{QStringLiteral("visible"), visible},
            {QStringLiteral("value"), std::abs(value) + 0.0},
            {QStringLiteral("minus"), minus},
            {QStringLiteral("detail"), detail}};
}

} // namespace

// Builds the four lines afresh from the current order and changes nothing. Hidden lines are still
// in the map with visible false, so a reader finds all four keys each time.
QVariantMap CreateOrderCtrlImp::moneyLines() const {
    const OrderModelMB& o = calc.orderModel;
    const bool hasLines = !calc.listProductOrder.isEmpty();
    const int mode = invoiceType();

    const double discount = o.discountAmountOrder.value_or(0);
    // The discount carries its own VAT rate only in per-line mode; in other modes a rate still
    // stored on the order is not shown.
    const QString discountDetail =
        mode == VatMode::perLine && o.discountVatRateOrder ? vatRateName(*o.discountVatRateOrder) : QString();

    // An unset rate gives an empty name here, while the raw number still goes out under "rate"
    // below.
    const QString vatRate = o.vatRate == VatModel::notSet ? QString() : vatRateName(o.vatRate);

    // With no app info the company stays null, and the reduction line then depends on
    // isDiscountVatLine() alone.
    const LastCompany* company =
        services.features.appInfor ? &services.features.appInfor->lastCompany : nullptr;
    // Two separate ways to show the reduction: the company flag is exactly 1 on an order without
    // VAT, or isDiscountVatLine() holds in whatever mode.
    const bool reductionOn =
        (company && company->discountVat.value_or(0) == 1 && mode == VatMode::none) || isDiscountVatLine();
    QString reductionDetail;
    if (!isDiscountVatLine()) {
        // A missing rate is looked up as 0. If no entry matches, the name falls back to the number
        // with the translated percent suffix.
        const int rate = o.discountVatRate.value_or(0);
        QString name;
        for (const auto& entry : AppCollection::listTaxDeduction())
            if (entry.first == rate)
                name = entry.second;
        if (name.isEmpty())
            name = QString::number(rate) + kmt::tr(QStringLiteral("order_percentSpace"));
        reductionDetail = OrderStr::buildTitleDetail(name);
    }
    const double reduction = o.discountVatAmount.value_or(0);

    QVariantMap vatLine{{QStringLiteral("visible"), mode == VatMode::perOrder && hasLines},
                        {QStringLiteral("value"), vatRate},
                        {QStringLiteral("rate"), o.vatRate}};
    // The minus rules differ: discount and reduction show one whenever they are not zero, whatever
    // sign is stored, but total VAT only when it is negative.
    return {
        {QStringLiteral("discountOrder"), moneyLine(hasLines && isOrderDiscount, discount,
                                                    o.discountAmountOrder && discount != 0, discountDetail)},
        {QStringLiteral("vatOrder"), vatLine},
        {QStringLiteral("totalVat"),
         moneyLine(mode != VatMode::none && hasLines, o.vatAmount, o.vatAmount < 0)},
        {QStringLiteral("discountVat"),
         moneyLine(hasLines && reductionOn, reduction, reduction != 0, reductionDetail)}};
}

void CreateOrderCtrlImp::updateDiscountOrder() {
    if (refusesChange())
        return;
    launch(updateDiscountOrderAction());
}

Action<> CreateOrderCtrlImp::updateDiscountOrderAction() {
    if (!services.editSheets)
        co_return;
    const OrderModelMB& o = calc.orderModel;
    UpdateMoneyOrderModel model;
    model.discountAmountOrder = o.discountAmountOrder;
    model.discountVatRateOrder = o.discountVatRateOrder;
    model.isDiscount = true;
    model.invoiceType = invoiceType();
    // The ceiling is the same amount applyDiscountOrder takes the percentage of, so keep the two
    // on one base.
    model.maxAmount = calc.amountBeforeVoucher;
    model.discountPercent = o.discountPercentOrder;
    model.isShowVat = true;
    model.isPercent = false;
    model.productName = calc.productDiscountOrder.productName;
    // The local shared pointer keeps the sheets object alive while the coroutine is suspended,
    // even if the one in services is replaced.
    const std::shared_ptr<OrderEditSheets> sheets = services.editSheets;
    const std::optional<UpdateMoneyOrderModel> result =
        co_await sheets->openMoney(model, kmt::tr(QStringLiteral("order_saleOrder")));
    if (result)
        applyDiscountOrder(*result);
}

void CreateOrderCtrlImp::applyDiscountOrder(const UpdateMoneyOrderModel& result) {
    OrderModelMB& o = calc.orderModel;
    o.discountVatRateOrder = result.discountVatRateOrder;
    o.discountPercentOrder = result.discountPercent;
    // Without a percent the typed amount is taken as it is. With one, the amount in the result is
    // ignored and worked out again: 10 percent of 200000 gives 20000. A percent of 0 or less gives
    // 0.
    if (!result.discountPercent)
        o.discountAmountOrder = result.discountAmountOrder;
    else if (*result.discountPercent > 0)
        o.discountAmountOrder = exactPercent(calc.amountBeforeVoucher, *result.discountPercent);
    else
        o.discountAmountOrder = 0;
    calc.productDiscountOrder.productName = result.productName.value_or(QString());
    // Runs after the order's fields and the product name are set, as it works from calc;
    // publishing comes last so that the page sees the finished state.
    UpdateOrderModel::updateDiscountOrder(calc);
    checkUpdate();
    publish();
}

void CreateOrderCtrlImp::selectVatOrder(int rate) {
    if (refusesChange())
        return;
    OrderModelMB& o = calc.orderModel;
    o.vatRate = rate;
    // The tax base is the pre-tax total less the discount: 200000 less 20000 at rate 10 gives
    // 18000. Rates of 0 or below give no VAT, but vatRate still keeps which one was chosen.
    o.vatAmount = rate > 0 ? exactPercent(exactSub(o.totalPreTax, o.discountAmount), rate) : 0;
    UpdateOrderModel::updateVatAmountOrder(calc);
    checkUpdate();
    publish();
}

void CreateOrderCtrlImp::changeTotalVat() {
    if (refusesChange())
        return;
    launch(changeTotalVatAction());
}

Action<> CreateOrderCtrlImp::changeTotalVatAction() {
    if (!services.editSheets)
        co_return;
    UpdateMoneyOrderModel model;
    // The money editor has one amount field, so the VAT total goes in through discountAmountOrder
    // and is read back from there below.
    model.discountAmountOrder = calc.orderModel.vatAmount;
    model.isDiscount = false;
    model.invoiceType = 0;
    model.isShowVat = true;
    model.isPercent = false;
    const std::shared_ptr<OrderEditSheets> sheets = services.editSheets;
    const std::optional<UpdateMoneyOrderModel> result =
        co_await sheets->openMoney(model, kmt::tr(QStringLiteral("order_totalVatOrder")));
    if (!result)
        co_return;
    UpdateOrderModel::changeVatAmountOrder(calc, result->discountAmountOrder);
    checkUpdate();
    publish();
}

void CreateOrderCtrlImp::changeDiscountVatOrder() {
    if (refusesChange())
        return;
    launch(changeDiscountVatOrderAction());
}

Action<> CreateOrderCtrlImp::changeDiscountVatOrderAction() {
    if (!services.editSheets)
        co_return;
    const OrderModelMB& o = calc.orderModel;
    DiscountVatModel model;
    model.totalPreTax = o.totalPreTax;
    // The editor gets the reduction without its sign: a stored -5000 goes in as 5000, and a
    // missing one as 0.
    model.discountVatAmount = std::abs(o.discountVatAmount.value_or(0));
    model.discountVatRate = o.discountVatRate;
    // An unset or false flag falls back to isDiscountVatLine(), so the editor starts switched on
    // if either says so.
    model.haveDiscountVat = o.haveDiscountVat == true ? true : isDiscountVatLine();
    const std::shared_ptr<OrderEditSheets> sheets = services.editSheets;
    const std::optional<DiscountVatModel> result = co_await sheets->openDiscountVat(model);
    if (result)
        applyDiscountVat(*result);
}

void CreateOrderCtrlImp::applyDiscountVat(const DiscountVatModel& result) {
    UpdateOrderModel::getTaxReductionVatRate(calc, result);
    checkUpdate();
    publish();
}

void CreateOrderCtrlImp::openCartLineToppings(int cartRow) {
    if (refusesChange())
        return;
    // The row counts within cartModel(), not calc.listProductOrder. A negative row, or one at or
    // past the end, is ignored.
    if (cartRow >= 0 && cartRow < cartModel()->rows().size())
        productHandlingCtrl->addTopping(cartModel()->at(cartRow), false, true, false);
}

} // namespace kmt::bill
