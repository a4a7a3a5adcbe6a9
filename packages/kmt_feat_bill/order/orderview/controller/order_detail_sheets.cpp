#include "kmt_feat_bill/order/orderview/controller/order_detail_sheets.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"

namespace kmt::bill {

QCoro::Task<std::optional<PaymentMB>> NavigatorOrderDetailSheets::openPayment(PaymentArgument argument) {
    co_return co_await openPaymentSheet(m_navigator,
                                        PaymentSheetArgs{.argument = argument, .refundAmount = std::nullopt});
}

QCoro::Task<std::optional<PaymentMB>> NavigatorOrderDetailSheets::openRefund(PaymentArgument argument,
                                                                             double refundValue) {
    co_return co_await openPaymentSheet(m_navigator,
                                        PaymentSheetArgs{.argument = argument, .refundAmount = refundValue});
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
    if (!m_tablet && m_navigator)
        m_navigator->back();
}

} // namespace kmt::bill
