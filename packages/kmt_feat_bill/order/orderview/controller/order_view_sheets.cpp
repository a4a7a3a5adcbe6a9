/*
 * Opens the pages and sheets of the bill list through the navigator and hands back what they close
 * with. Each method packs its typed argument first, mostly into a variant map, then awaits the
 * route, so a caller resumes only when that await ends. Only the payment sheet and the filter
 * return a result; the other methods drop what the route gives.
 */
#include "kmt_feat_bill/order/orderview/controller/order_view_sheets.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"

namespace kmt::bill {

// `fromArgs` reads these same two keys back; a key renamed on one side alone would silently give
// the default there.
QVariantMap ArgumentToOrderDetail::toArgs() const {
    return {{QStringLiteral("billId"), billId}, {QStringLiteral("isOrderOffline"), isOrderOffline}};
}

// An absent key falls back to bill id 0 or to a server bill, and an id text that is no number also
// reads as 0.
ArgumentToOrderDetail ArgumentToOrderDetail::fromArgs(const QVariantMap& args) {
    ArgumentToOrderDetail out;
    out.billId = args.value(QStringLiteral("billId"), 0).toLongLong();
    out.isOrderOffline = args.value(QStringLiteral("isOrderOffline"), false).toBool();
    return out;
}

QCoro::Task<std::optional<PaymentMB>> NavigatorOrderViewSheets::openPayment(PaymentArgument argument) {
    // Made before the await: g++ 12 destroys an aggregate made inside one twice.
    const PaymentSheetArgs args{.argument = std::move(argument), .refundAmount = std::nullopt};
    co_return co_await openPaymentSheet(m_navigator, args);
}

QCoro::Task<> NavigatorOrderViewSheets::openCancelNotice(qint64 billId) {
    const QVariantMap args = PreviewArgs::cancelNoticeOf(billId).toArgs();
    co_await m_navigator->toNamed(RoutePageOrderView::previewPage, args);
}

QCoro::Task<QVariant> NavigatorOrderViewSheets::openFilter(OrderRequest current) {
    const QVariantMap args = BillFilterArgs{current}.toArgs();
    co_return co_await m_navigator->toNamed(RoutePageOrderView::orderFilter, args);
}

QCoro::Task<> NavigatorOrderViewSheets::openDetail(ArgumentToOrderDetail argument) {
    const QVariantMap args = argument.toArgs();
    co_await m_navigator->toNamed(RoutePageOrderView::orderDetail, args);
}

QCoro::Task<> NavigatorOrderViewSheets::openCreateOrder() {
    // An empty argument: a new order.
    const QVariantMap args = CreateOrderArgs{ArgumentModel{}}.toArgs();
    co_await m_navigator->toNamed(RoutePageOrder::createOrder, args);
}

QCoro::Task<> NavigatorOrderViewSheets::openOfflinePage() {
    co_await m_navigator->toNamed(route_names::orderViewOffline);
}

} // namespace kmt::bill
