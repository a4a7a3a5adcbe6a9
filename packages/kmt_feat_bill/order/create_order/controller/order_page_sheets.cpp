/*
 * Opens the order page's sheets by route name, suspends until each closes, and turns the untyped
 * value it closed with into a typed answer. A value of an unexpected type is treated like a
 * dismissal, so callers handle a single "no answer" case. Nothing is kept between calls except the
 * navigator pointer, which is used but not owned.
 */
#include "kmt_feat_bill/order/create_order/controller/order_page_sheets.h"

#include "kmt_core/route/navigator.h"
#include "kmt_feat_bill/order/component/order_sheets.h"
#include "kmt_feat_bill/routes/route_page_order.h"

#include <QCoroTimer>
#include <QTimer>

namespace kmt::bill {

QCoro::Task<std::optional<PaymentMB>> NavigatorOrderPageSheets::openPayment(PaymentArgument argument) {
    // Made before the await: g++ 12 destroys an aggregate made inside one twice.
    const PaymentSheetArgs args{.argument = std::move(argument), .refundAmount = std::nullopt};
    co_return co_await openPaymentSheet(m_navigator, args);
}

QCoro::Task<bool> NavigatorOrderPageSheets::openPreview(OrderModelMB order, int typePrint) {
    const QVariantMap args = PreviewArgs{.order = order, .isExample = false, .typePrint = typePrint}.toArgs();
    // The preview closes with true once it has printed what it showed; closed any other way it
    // answers nothing.
    const QVariant result = co_await m_navigator->toNamed(RoutePageOrder::printPreview, args);
    // The type is tested first because toBool() alone would also turn a non-zero number into true.
    co_return result.typeId() == QMetaType::Bool&& result.toBool();
}

QCoro::Task<std::optional<OrderProductMB>> NavigatorOrderPageSheets::openCancelDish(OrderProductMB line,
                                                                                    double quantity) {
    const QVariantMap args = CancelDishArgs{line, quantity}.toArgs();
    const QVariant result = co_await m_navigator->toNamed(RoutePageOrder::cancelKitchen, args);
    // The changed line is accepted as the model itself, as a JSON object or as a variant map; the
    // last two are rebuilt through fromJson().
    if (result.metaType() == QMetaType::fromType<OrderProductMB>())
        co_return result.value<OrderProductMB>();
    if (result.typeId() == QMetaType::QJsonObject)
        co_return OrderProductMB::fromJson(result.toJsonObject());
    if (result.typeId() == QMetaType::QVariantMap)
        co_return OrderProductMB::fromJson(QJsonObject::fromVariantMap(result.toMap()));
    co_return std::nullopt;
}

QCoro::Task<> NavigatorOrderPageSheets::pause(int ms) {
    // The timer lives in the coroutine frame, so it outlasts the suspension. It must be started
    // before the await: QCoro does not wait on an inactive timer.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await qCoro(timer).waitForTimeout();
}

} // namespace kmt::bill
