// The cart's editors: the line editor and the topping pages, awaited through the page's editor
// sheets. Nothing reaches the cart before an editor closes with its result.

#include "kmt_feat_bill/order/create_order/controller/order_edit_sheets.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"

namespace kmt::bill {

// The line is taken by value so the coroutine frame owns a copy; a reference into the cart could
// dangle if the list changed while the editor is open.
Action<> ProductHandlingCtrlImp::openLineEditor(OrderProductMB line) {
    // This local copy of the shared pointer keeps the sheets alive across the suspension, even if
    // the member is reset meanwhile.
    const std::shared_ptr<OrderEditSheets> sheets = m_editSheets;
    if (!sheets)
        co_return;
    const std::optional<OrderProductMB> result = co_await sheets->openLineEditor(line);
    // An empty result is passed on too, so productDetailResult has to accept one.
    productDetailResult(result);
}

Action<> ProductHandlingCtrlImp::openPickTopping(OrderProductMB line, bool isAddMoreProduct,
                                                 bool isUpdateFromCreateOrder, bool isUpdateTopping) {
    const std::shared_ptr<OrderEditSheets> sheets = m_editSheets;
    if (!sheets)
        co_return;
    ToppingArgument argument;
    argument.product = line;
    argument.isAddMoreProduct = isAddMoreProduct;
    argument.isUpdateFromCreateOrder = isUpdateFromCreateOrder;
    argument.isUpdateTopping = isUpdateTopping;
    const std::optional<ToppingArgument> result = co_await sheets->openPickTopping(argument);
    if (!result)
        co_return;
    // The line as it was before editing goes along with the edited product; either update flag in
    // the returned argument makes the last parameter true.
    createTopping(line, result->product, result->isUpdateTopping || result->isUpdateFromCreateOrder);
}

Action<> ProductHandlingCtrlImp::openToppingOther(OrderProductMB line) {
    const std::shared_ptr<OrderEditSheets> sheets = m_editSheets;
    if (!sheets)
        co_return;
    QList<OrderProductMB> copies;
    // With toppings on one line of unit 7 and one of unit 9, plus a plain line of unit 7, opening
    // for unit 7 copies only the first.
    for (const OrderProductMB& l : std::as_const(m_page.lines.orderCalc().listProductOrder))
        if (l.haveTopping && l.productProductUnitId == line.productProductUnitId)
            copies.append(l);
    ToppingArgument argument;
    argument.product = line;
    argument.listProduct = copies;
    co_await sheets->openToppingOther(argument);
}

} // namespace kmt::bill
