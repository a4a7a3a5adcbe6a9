#include "kmt_feat_bill/order/component/order_sheets.h"

#include "kmt_core/route/navigator.h"

namespace kmt::bill {

QCoro::Task<std::optional<PaymentMB>> openPaymentSheet(Navigator* navigator, PaymentSheetArgs args) {
    const QVariantMap routeArgs = args.toArgs();
    const QVariant result = co_await navigator->toNamed(OrderSheets::paymentSheet, routeArgs);
    if (result.metaType() != QMetaType::fromType<PaymentMB>())
        co_return std::nullopt;
    co_return result.value<PaymentMB>();
}

} // namespace kmt::bill
