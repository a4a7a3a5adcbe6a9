// Cancelling dishes the kitchen already has: the dialog, the save with its cancel notice, the
// reload of the saved order.

#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/update_list.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_page_sheets.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <algorithm>

namespace kmt::bill {

namespace {

// The lines a guest gets: neither the voucher/discount lines nor the reduction note.
bool isDish(const OrderProductMB& line) {
    return line.feature != LineFeature::discount && line.feature != LineFeature::vatNote;
}

bool sameLine(const OrderProductMB& a, const OrderProductMB& b) {
    return a.productProductUnitId == b.productProductUnitId && a.idUpdateTopping == b.idUpdateTopping;
}

// Empties the page's print types when the save they were chosen for ends, whether it printed
// (the run took them), failed, or was refused: none of them may join a later run.
struct DropPrintTypes {
    QList<int>& types;
    ~DropPrintTypes() { types.clear(); }
};

} // namespace

double CancelDishHanlingCtrl::offeredQuantity(double notified, double quantityTemp) {
    if (quantityTemp == notified)
        return notified;
    const double rest = notified - quantityTemp;
    return rest < 0 ? notified : rest;
}

void CancelDishHanlingCtrl::checkRemoveProd(const OrderProductMB& line, double quantityTemp,
                                            CancelAnswer answered) {
    if (!pageCtrl.launchExclusive(QStringLiteral("save"),
                                  checkRemoveProdAction(line, quantityTemp, std::move(answered))))
        pageCtrl.publish(); // another save owns the order: the line shows as it was
}

Action<> CancelDishHanlingCtrl::checkRemoveProdAction(OrderProductMB line, double quantityTemp,
                                                      CancelAnswer answered) {
    const double offered = offeredQuantity(line.notifiedQuantity, quantityTemp);
    std::optional<OrderProductMB> result;
    if (pageCtrl.services.sheets)
        result = co_await pageCtrl.services.sheets->openCancelDish(line, offered);
    if (pageCtrl.isClosed())
        co_return;
    if (answered)
        answered(result);
    ProductHandlingCtrlImp& products = *pageCtrl.productHandlingCtrl;
    if (!result) {
        products.updateAmountProduct(line);
        pageCtrl.publish();
        co_return;
    }
    OrderProductMB changed = *result;
    if (changed.quantity <= 0) {
        // The last dish of the bill: the whole bill is cancelled (after its own confirmation)
        // rather than saved without a line.
        const bool othersLeft = std::any_of(
            pageCtrl.calc.listProductOrder.cbegin(), pageCtrl.calc.listProductOrder.cend(),
            [&](const OrderProductMB& l) { return isDish(l) && !sameLine(l, changed) && l.quantity > 0; });
        if (!othersLeft) {
            products.updateAmountProduct(line);
            pageCtrl.publish();
            pageCtrl.typePrints.clear();
            pageCtrl.orderHandlingCtrl->cancelOrder();
            co_return;
        }
    }
    pageCtrl.removeVoucherCtrl->removeListPromotion(changed);
    UpdateList::updateQuantityVoucherProd(pageCtrl.calc, changed);
    if (changed.quantity <= 0)
        products.removeProd(changed);
    cancelProductKitchen(changed);
    co_await actionOrder(changed);
}

void CancelDishHanlingCtrl::cancelProductKitchen(const OrderProductMB& line) {
    bool kitchenTicket = false;
    for (const OrderProductMB& other : std::as_const(pageCtrl.calc.listProductOrder)) {
        if (!other.processingArea || other.productProductUnitId == line.productProductUnitId)
            continue;
        if (other.quantity > other.notifiedQuantity || other.idUpdateTopping == 0) {
            kitchenTicket = true;
            break;
        }
    }
    pageCtrl.typePrints.append(3);
    if (kitchenTicket)
        pageCtrl.typePrints.append(2);
}

Action<> CancelDishHanlingCtrl::actionOrder(OrderProductMB line) {
    DropPrintTypes drop{pageCtrl.typePrints};
    OrderCalcState& calc = pageCtrl.calc;
    if (calc.listProductOrder.size() == 1 && calc.listProductOrder.first().quantity == 0) {
        pageCtrl.orderHandlingCtrl->cancelOrder();
        co_return;
    }
    calc.listProductOrder.removeIf([](const OrderProductMB& l) { return l.quantity <= 0; });
    UpdateOrderModel::updateVatAmountOrder(calc);
    if (line.quantity > 0)
        pageCtrl.productHandlingCtrl->updateAmountProduct(line);
    pageCtrl.publish();
    co_await pageCtrl.orderHandlingCtrl->importOrder(true, true, std::nullopt, line);
}

Action<> CancelDishHanlingCtrl::cancelDish(std::optional<OrderProductMB> line, OrderModelMB saved) {
    if (line)
        pageCtrl.showSnackBar(kmt::tr(QStringLiteral("configPrint_cancelSuccessMessage"),
                                      {{QStringLiteral("quantity"),
                                        CurrencyUtils::formatCurrencyForeign(line->canceledQuantity)},
                                       {QStringLiteral("productName"), line->productName}}),
                              BaseController::defaultSnackBarMs, true);
    else
        pageCtrl.showSnackBar(kmt::tr(QStringLiteral("configPrint_cancelSuccessMessageSimple")),
                              BaseController::defaultSnackBarMs, true);
    // The reload keeps where the page goes after its next save and the table's reservation.
    const bool backAfterSave = pageCtrl.backAfterSave;
    const std::optional<qint64> reservationId = pageCtrl.table.reservationId;
    co_await pageCtrl.resetOrder();
    pageCtrl.oldOrderJson.reset();
    pageCtrl.oldOrderHeadJson.clear();
    pageCtrl.oldOrderLines.reset();
    pageCtrl.oldQuantityMap.clear();
    if (!pageCtrl.isOffline()) {
        const BaseRefreshController::PageTicket ticket = pageCtrl.newGridTicket();
        co_await pageCtrl.productHandlingCtrl->getListProduct(ticket);
    }
    ArgumentModel argument;
    TableToOrderModel table;
    table.areaName = saved.areaName;
    table.areaUnitId = saved.areaUnitId;
    table.areaUnitName = saved.areaUnitName;
    table.reservationId = reservationId;
    argument.table = table;
    argument.item = std::move(saved);
    argument.fromTablePage = backAfterSave;
    pageCtrl.orderHandlingCtrl->getDataArgument(argument);
    pageCtrl.checkUpdate();
    pageCtrl.publish();
}

} // namespace kmt::bill
