/*
 * Hands the payment sheet's arguments to its route and turns the untyped answer into a payment or
 * nothing.
 */
#include "kmt_feat_bill/order/component/order_sheets.h"

#include "kmt_core/route/navigator.h"
#include "kmt_feat_bill/routes/route_page_order.h"

namespace kmt::bill {

QCoro::Task<std::optional<PaymentMB>> openPaymentSheet(Navigator* navigator, PaymentSheetArgs args) {
    const QVariantMap routeArgs = args.toArgs();
    const QVariant result = co_await navigator->toNamed(RoutePageOrder::paymentSheet, routeArgs);
    // Without this check, value() would give a default-built PaymentMB for an empty answer.
    if (result.metaType() != QMetaType::fromType<PaymentMB>())
        co_return std::nullopt;
    co_return result.value<PaymentMB>();
}

} // namespace kmt::bill
