/*
 * Turns each request of the bill detail into a route name with its arguments packed up, and hands
 * back what the opened page answers. Payment and refund share one sheet and differ only in whether
 * a refund amount is set. Editing and creating share one route and differ only in the argument
 * they carry.
 */
#include "kmt_feat_bill/order/orderview/controller/order_detail_sheets.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"

namespace kmt::bill {

QCoro::Task<std::optional<PaymentMB>> NavigatorOrderDetailSheets::openPayment(PaymentArgument argument) {
    // Made before the await: g++ 12 destroys an aggregate made inside one twice.
    const PaymentSheetArgs args{.argument = std::move(argument), .refundAmount = std::nullopt};
    co_return co_await openPaymentSheet(m_navigator, args);
}

QCoro::Task<std::optional<PaymentMB>> NavigatorOrderDetailSheets::openRefund(PaymentArgument argument,
                                                                             double refundValue) {
    // The amount is set even when it is 0, so a refund stays distinct from the nullopt that
    // openPayment passes.
    const PaymentSheetArgs args{.argument = std::move(argument), .refundAmount = refundValue};
    co_return co_await openPaymentSheet(m_navigator, args);
}

QCoro::Task<> NavigatorOrderDetailSheets::openPrint(OrderModelMB order, int typePrint) {
    const QVariantMap args = PreviewArgs{.order = order, .isExample = false, .typePrint = typePrint}.toArgs();
    co_await m_navigator->toNamed(RoutePageOrderView::previewPage, args);
}

QCoro::Task<QVariant> NavigatorOrderDetailSheets::openEditOrder(ArgumentModel argument) {
    const QVariantMap args = CreateOrderArgs{argument}.toArgs();
    co_return co_await m_navigator->toNamed(RoutePageOrder::createOrder, args);
}

QCoro::Task<> NavigatorOrderDetailSheets::openCreateOrder() {
    // An empty argument: a new order.
    const QVariantMap args = CreateOrderArgs{ArgumentModel{}}.toArgs();
    co_await m_navigator->toNamed(RoutePageOrder::createOrder, args);
}

void NavigatorOrderDetailSheets::leave() {
    // On tablets the detail stands beside the list, so going back would leave the page that holds
    // both.
    if (!m_tablet && m_navigator)
        m_navigator->back();
}

} // namespace kmt::bill
