/*
 * Passes calls from the order page's helpers on to the sub-controller of the page that does the
 * work, so that one helper can use another without holding it. It keeps no results of its own:
 * each call reaches its target through m_page at that moment. Apart from forgetGiftConditions, the
 * methods use the sub-controller without a null check, so the page must have created it before the
 * call. Those returning an Action are not coroutines themselves but hand back the sub-controller's
 * own, which the caller awaits.
 */
#include "kmt_feat_bill/order/create_order/controller/order_helper_links.h"

#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/order_offline_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/promotion_ctrls.h"

namespace kmt::bill {

// ---- CartLines ----------------------------------------------------------------------------------

void OrderHelperLinks::updateAmountProduct(const OrderProductMB& line) {
    m_page.productHandlingCtrl->updateAmountProduct(line);
}

// Taken by value, so a caller may pass a line straight out of the cart: this copy does not depend
// on the original, which the removal may destroy.
void OrderHelperLinks::removeProd(OrderProductMB line) {
    m_page.productHandlingCtrl->removeProd(std::move(line));
}

// The ticket ties the load to one refresh of the grid; the page passes the one from beginRefresh()
// when it reloads after a save. Without a ticket, none is passed on.
Action<> OrderHelperLinks::getListProduct(std::optional<BaseRefreshController::PageTicket> ticket) {
    return m_page.productHandlingCtrl->getListProduct(ticket);
}

void OrderHelperLinks::getListProductCreateOrder(const OrderModelMB& order) {
    m_page.productHandlingCtrl->getListProductCreateOrder(order);
}

void OrderHelperLinks::updateListSelected(QList<OrderProductMB> lines, bool isSelected) {
    m_page.productHandlingCtrl->updateListSelected(std::move(lines), isSelected);
}

void OrderHelperLinks::getListAfterApplyFilter() {
    m_page.productHandlingCtrl->getListAfterApplyFilter();
}

qint64 OrderHelperLinks::nextLocalId() {
    return m_page.productHandlingCtrl->nextLocalId();
}

void OrderHelperLinks::convertListProductRequest() {
    m_page.productHandlingCtrl->convertListProductRequest();
}

// This is the product controller's own list, not a copy. A caller sees later changes to it and
// must not keep the reference beyond that controller's life.
const QList<ProductBE>& OrderHelperLinks::billLines() const {
    return m_page.productHandlingCtrl->requestLines;
}

// The offline counterpart, also a reference to the live list, with the same limit on how long it
// may be kept.
const QList<OrderProductOffline>& OrderHelperLinks::offlineBillLines() const {
    return m_page.productHandlingCtrl->offlineRequestLines;
}

// ---- PromotionWithdrawal ------------------------------------------------------------------------

void OrderHelperLinks::removeListPromotion(OrderProductMB& line) {
    m_page.removeVoucherCtrl->removeListPromotion(line);
}

void OrderHelperLinks::removeType102WithCondition() {
    m_page.removeVoucherCtrl->removeType102WithCondition();
}

void OrderHelperLinks::removeVoucherType200(const OrderProductMB& line) {
    m_page.removeVoucherCtrl->removeVoucherType200(line);
}

void OrderHelperLinks::removeListVoucherType102() {
    m_page.removeVoucherCtrl->removeListVoucherType102();
}

// ---- PromotionCatalogue -------------------------------------------------------------------------

Action<> OrderHelperLinks::getDataProd() {
    return m_page.promotionHanlingCtrl->getDataProd();
}

// The product may be absent; a cart line's gift button passes its line with isType200 set.
void OrderHelperLinks::gotoVoucherPage(std::optional<OrderProductMB> product, bool isType200,
                                       std::optional<QList<OrderProductMB>> listProdPromotionOrder) {
    m_page.promotionHanlingCtrl->gotoVoucherPage(std::move(product), isType200,
                                                 std::move(listProdPromotionOrder));
}

void OrderHelperLinks::forgetGiftConditions() {
    // The one forwarder that allows for a promotion controller that does not exist; there is then
    // nothing to forget and the call does nothing.
    if (PromotionHanlingCtrl* promotions = m_page.promotionHanlingCtrl.get())
        promotions->forgetGiftConditions();
}

// ---- KitchenCancel ------------------------------------------------------------------------------

void OrderHelperLinks::checkRemoveProd(const OrderProductMB& line, double quantityTemp) {
    m_page.cancelDishHanlingCtrl->checkRemoveProd(line, quantityTemp);
}

// ---- OrderSaving --------------------------------------------------------------------------------

Action<> OrderHelperLinks::importOrder(bool save, bool isCancelDish, std::optional<PaymentMB> payment,
                                       std::optional<OrderProductMB> product) {
    // The page itself starts a plain save with save as true, and a paid order with false and the
    // payment taken.
    return m_page.orderHandlingCtrl->importOrder(save, isCancelDish, std::move(payment), std::move(product));
}

void OrderHelperLinks::cancelOrder() {
    // Goes straight to the order controller, whereas the page's own cancelOrder first returns if a
    // save or print is running.
    m_page.orderHandlingCtrl->cancelOrder();
}

void OrderHelperLinks::getDataArgument(const ArgumentModel& argument) {
    m_page.orderHandlingCtrl->getDataArgument(argument);
}

// ---- CustomerAndGroups --------------------------------------------------------------------------

Action<> OrderHelperLinks::getInfoCustomer(qint64 customerId) {
    return m_page.customerAndCategoryHanlingCtrl->getInfoCustomer(customerId);
}

void OrderHelperLinks::addListCategory(QList<ProductGroups> list) {
    m_page.customerAndCategoryHanlingCtrl->addListCategory(std::move(list));
}

// ---- OfflineOrders ------------------------------------------------------------------------------

bool OrderHelperLinks::hasBoxes() const {
    return m_page.createOrderOffCtrl->hasBoxes();
}

// An order without an id is passed on as it is; the offline controller decides what that means.
bool OrderHelperLinks::isStoredOffline(std::optional<qint64> id) const {
    return m_page.createOrderOffCtrl->isStoredOffline(id);
}

Action<> OrderHelperLinks::createOrderOff(OrderModelBE bill, PaymentMB payment, bool save) {
    return m_page.createOrderOffCtrl->createOrderOff(std::move(bill), std::move(payment), save);
}

} // namespace kmt::bill
