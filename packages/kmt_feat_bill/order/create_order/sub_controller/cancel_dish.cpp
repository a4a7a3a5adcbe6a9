// Cancelling dishes the kitchen already has: the dialog, the save with its cancel notice, the
// reload of the saved order.

#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/update_list.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/create_order/controller/order_page_sheets.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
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
    if (!m_page.messages.launchExclusive(QStringLiteral("save"),
                                         checkRemoveProdAction(line, quantityTemp, std::move(answered))))
        m_page.lines.publish(); // another save owns the order: the line shows as it was
}

Action<> CancelDishHanlingCtrl::checkRemoveProdAction(OrderProductMB line, double quantityTemp,
                                                      CancelAnswer answered) {
    const double offered = offeredQuantity(line.notifiedQuantity, quantityTemp);
    std::optional<OrderProductMB> result;
    if (m_sheets)
        result = co_await m_sheets->openCancelDish(line, offered);
    if (m_page.messages.isClosed())
        co_return;
    if (answered)
        answered(result);
    CartLines& products = m_page.cart;
    OrderCalcState& calc = m_page.lines.orderCalc();
    if (!result) {
        // The line goes back as the cart holds it: the line editor hands in its copy, which is not
        // the cart's until its update button.
        const auto inCart = std::find_if(calc.listProductOrder.cbegin(), calc.listProductOrder.cend(),
                                         [&](const OrderProductMB& l) { return sameLine(l, line); });
        products.updateAmountProduct(inCart != calc.listProductOrder.cend() ? *inCart : line);
        m_page.lines.publish();
        co_return;
    }
    OrderProductMB changed = *result;
    if (changed.quantity <= 0) {
        // The last dish of the bill: the whole bill is cancelled (after its own confirmation)
        // rather than saved without a line.
        const bool othersLeft = std::any_of(
            calc.listProductOrder.cbegin(), calc.listProductOrder.cend(),
            [&](const OrderProductMB& l) { return isDish(l) && !sameLine(l, changed) && l.quantity > 0; });
        if (!othersLeft) {
            products.updateAmountProduct(line);
            m_page.lines.publish();
            m_page.printing.printTypes().clear();
            m_page.saving.cancelOrder();
            co_return;
        }
    }
    m_page.promotions.removeListPromotion(changed);
    UpdateList::updateQuantityVoucherProd(calc, changed);
    if (changed.quantity <= 0)
        products.removeProd(changed);
    cancelProductKitchen(changed);
    co_await actionOrder(changed);
}

void CancelDishHanlingCtrl::cancelProductKitchen(const OrderProductMB& line) {
    bool kitchenTicket = false;
    for (const OrderProductMB& other : std::as_const(m_page.lines.orderCalc().listProductOrder)) {
        if (!other.processingArea || other.productProductUnitId == line.productProductUnitId)
            continue;
        if (other.quantity > other.notifiedQuantity || other.idUpdateTopping == 0) {
            kitchenTicket = true;
            break;
        }
    }
    QList<int>& types = m_page.printing.printTypes();
    types.append(3);
    if (kitchenTicket)
        types.append(2);
}

Action<> CancelDishHanlingCtrl::actionOrder(OrderProductMB line) {
    DropPrintTypes drop{m_page.printing.printTypes()};
    OrderCalcState& calc = m_page.lines.orderCalc();
    if (calc.listProductOrder.size() == 1 && calc.listProductOrder.first().quantity == 0) {
        m_page.saving.cancelOrder();
        co_return;
    }
    calc.listProductOrder.removeIf([](const OrderProductMB& l) { return l.quantity <= 0; });
    UpdateOrderModel::updateVatAmountOrder(calc);
    if (line.quantity > 0)
        m_page.cart.updateAmountProduct(line);
    m_page.lines.publish();
    co_await m_page.saving.importOrder(true, true, std::nullopt, line);
}

Action<> CancelDishHanlingCtrl::cancelDish(std::optional<OrderProductMB> line, OrderModelMB saved) {
    if (line)
        m_page.messages.showSnackBar(kmt::tr(QStringLiteral("configPrint_cancelSuccessMessage"),
                                             {{QStringLiteral("quantity"),
                                               CurrencyUtils::formatCurrencyForeign(line->canceledQuantity)},
                                              {QStringLiteral("productName"), line->productName}}),
                                     BaseController::defaultSnackBarMs, true);
    else
        m_page.messages.showSnackBar(kmt::tr(QStringLiteral("configPrint_cancelSuccessMessageSimple")),
                                     BaseController::defaultSnackBarMs, true);
    // The reload keeps where the page goes after its next save and the table's reservation.
    const bool backAfterSave = m_page.state.goesBackAfterSave();
    const std::optional<qint64> reservationId = m_page.state.orderTable().reservationId;
    co_await m_page.printing.resetOrder();
    m_page.setup.forgetSnapshot();
    if (!m_page.state.isOffline()) {
        const BaseRefreshController::PageTicket ticket = m_page.lines.newGridTicket();
        co_await m_page.cart.getListProduct(ticket);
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
    m_page.saving.getDataArgument(argument);
    m_page.lines.checkUpdate();
    m_page.lines.publish();
}

} // namespace kmt::bill
