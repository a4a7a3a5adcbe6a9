// The order page's pickers: the customer, the phone's product group and the barcode sheet.

#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_picker_sheets.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/order/utils/over_stock.h"

#include <QMap>

#include <algorithm>

namespace kmt::bill {

void CreateOrderCtrlImp::getCustomerItem() {
    if (refusesChange())
        return;
    launch(getCustomerItemAction());
}

Action<> CreateOrderCtrlImp::getCustomerItemAction() {
    if (!services.pickers)
        co_return;
    const std::optional<CustomerResponse> chosen = co_await services.pickers->openCustomerPicker();
    if (chosen)
        co_await getCustomerAction(*chosen);
}

void CreateOrderCtrlImp::openCategoryPicker() {
    launch(openCategoryPickerAction());
}

Action<> CreateOrderCtrlImp::openCategoryPickerAction() {
    if (!services.pickers)
        co_return;
    const std::optional<OrderPickerSheets::GroupChoice> choice =
        co_await services.pickers->openCategoryPicker(groupId);
    if (!choice)
        co_return;
    // The strip's entry of the group; a group the strip does not hold changes nothing, so the
    // strip never shows one group while the grid shows another.
    for (qsizetype i = 0; i < listCategory.size(); ++i)
        if (listCategory.at(i).id == choice->groupId) {
            co_await selectFilterAction(int(i));
            co_return;
        }
}

void CreateOrderCtrlImp::createOrderWithBarcode() {
    if (refusesChange())
        return;
    launch(createOrderWithBarcodeAction());
}

Action<> CreateOrderCtrlImp::createOrderWithBarcodeAction() {
    if (!services.pickers)
        co_return;
    QList<OrderProductMB> cart;
    for (const OrderProductMB& line : filteredListProduct())
        if (!line.isPromotion)
            cart.append(line);
    const std::optional<QList<OrderProductMB>> lines = co_await services.pickers->openBarcode(cart);
    if (lines)
        applyBarcodeLines(*lines);
}

void CreateOrderCtrlImp::gotoTablePage() {
    // While a save runs the order is the save's: handed back now, the table would keep it as its
    // pending order and store it a second time.
    if (isSaving())
        return;
    if (backAfterSave) {
        // The tables page keeps the order as the pending order of the table tapped next.
        orderHandlingCtrl->initData(false, PaymentMB());
        OrderModelMB pending = orderHandlingCtrl->orderModelRequest.mapToOrderModelMB();
        // The bill built for the hand-off carries a payment's status; an open bill being edited
        // goes back as the open bill it is, so the next table edits it and its save updates it.
        if (isUpdate())
            pending.status = calc.orderModel.status;
        pending.billDate = dateOrder();
        pending.products = calc.listProductOrder;
        closePage(QVariant(pending.toJson()));
        return;
    }
    launchExclusive(QStringLiteral("pickTable"), pickTableAction());
}

Action<> CreateOrderCtrlImp::pickTableAction() {
    if (!services.pickers)
        co_return;
    const std::optional<ArgumentModel> chosen = co_await services.pickers->openTablePicker();
    if (!chosen)
        co_return;
    orderHandlingCtrl->getDataArgument(*chosen);
    checkUpdate();
    publish();
}

void CreateOrderCtrlImp::applyBarcodeLines(const QList<OrderProductMB>& lines) {
    QList<OrderProductMB> kept;
    for (const OrderProductMB& line : lines) {
        double quantity = line.quantity;
        const OrderProductMB* inCart = nullptr;
        for (const OrderProductMB& cartLine : std::as_const(calc.listProductOrder))
            if (!cartLine.haveTopping && cartLine.productProductUnitId == line.productProductUnitId) {
                inCart = &cartLine;
                break;
            }
        if (quantity > 0) {
            // A cart line comes back through the sheet's JSON, which drops what it does not
            // write (a percent discount, the kitchen lock): the cart's own line takes only the
            // sheet's quantity.
            OrderProductMB merged = inCart ? *inCart : line;
            // The sheet counts pieces without looking at the stock: what it added meets the check
            // a tapped quantity does, with its message, and is held to the stock. What the cart
            // already held stays as it was. The sheet's line holds the stock its lookup found,
            // which is never older than the cart's.
            const double held = inCart ? inCart->quantity : 0;
            const double base = savedQuantityOf(line.productProductUnitId);
            if (quantity > held && quantity - base > 0) {
                const auto toStock = [&] { quantity = std::max(held, base + line.inventoryCount); };
                CheckOverStock::funcCheckOverStock(calc.company, feedback(), toStock, {}, line,
                                                   quantity - base, toStock);
            }
            if (quantity > 0) {
                merged.quantity = quantity;
                merged.isSelected = true;
                kept.append(merged);
                continue;
            }
        }
        // A cart line set to 0 on the sheet leaves the cart.
        if (inCart)
            productHandlingCtrl->removeProd(OrderProductMB(*inCart));
    }
    if (kept.isEmpty()) {
        publish();
        return;
    }
    productHandlingCtrl->updateListSelected(kept, true);
    QList<qint64> units;
    for (const OrderProductMB& line : std::as_const(kept))
        units.append(line.productProductUnitId);
    productHandlingCtrl->updateListProductCreateOrder(units);
    setIsSelectProduct(false);
    productHandlingCtrl->getListAfterApplyFilter();
    for (const OrderProductMB& line : std::as_const(kept)) {
        // The cart's own entry of the line, as the rebuild left it.
        const OrderProductMB* current = nullptr;
        for (const OrderProductMB& inCart : std::as_const(calc.listProductOrder))
            if (!inCart.haveTopping && inCart.productProductUnitId == line.productProductUnitId)
                current = &inCart;
        if (current)
            productHandlingCtrl->updateAmountProduct(OrderProductMB(*current));
    }
    publish();
}

} // namespace kmt::bill
