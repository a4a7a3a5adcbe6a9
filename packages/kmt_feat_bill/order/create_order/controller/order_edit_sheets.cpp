/*
 * Opens the order page's editors as named routes and turns what each route returns into a typed
 * answer. Every opener packs its model into route arguments, waits for the route to close and,
 * except for the copies sheet, passes the result through resultOf. closeEditorLater is the other
 * end: it hands the result back to the navigator, from where the waiting opener receives it.
 */
#include "kmt_feat_bill/order/create_order/controller/order_edit_sheets.h"

#include "kmt_core/route/navigator.h"
#include "kmt_feat_bill/routes/route_page_order_edit.h"

#include <QPointer>

namespace kmt::bill {

namespace {

// The type must match exactly, with no conversion. An empty or foreign result gives none;
// value<T>() alone would give a default-built model, which the page would take for an edit.
template <typename T>
std::optional<T> resultOf(const QVariant& result) {
    if (result.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return result.value<T>();
}

} // namespace

void closeEditorLater(Navigator* navigator, const QVariant& result, int routes) {
    if (!navigator)
        return;
    // The navigator may be destroyed between queuing the call and running it.
    QPointer<Navigator> guarded(navigator);
    QMetaObject::invokeMethod(
        navigator,
        [guarded, result, routes] {
            if (!guarded)
                return;
            guarded->back(result);
            // With routes at 2, the result goes with the first back and one plain back follows.
            // The depth check ends the loop early once no page is left.
            for (int i = 1; i < routes && guarded->depth() > 0; ++i)
                guarded->back();
        },
        Qt::QueuedConnection);
}

QCoro::Task<std::optional<UpdateMoneyOrderModel>>
NavigatorOrderEditSheets::openMoney(UpdateMoneyOrderModel model, QString title) {
    const QVariantMap args = UpdateMoneyArgs{std::move(model), std::move(title)}.toArgs();
    const QVariant result = co_await m_navigator->toNamed(RoutePageOrderEdit::updateMoney, args);
    co_return resultOf<UpdateMoneyOrderModel>(result);
}

QCoro::Task<std::optional<DiscountVatModel>>
NavigatorOrderEditSheets::openDiscountVat(DiscountVatModel model) {
    const QVariantMap args = DiscountVatArgs{std::move(model)}.toArgs();
    const QVariant result = co_await m_navigator->toNamed(RoutePageOrderEdit::discountVat, args);
    co_return resultOf<DiscountVatModel>(result);
}

QCoro::Task<std::optional<OrderProductMB>> NavigatorOrderEditSheets::openLineEditor(OrderProductMB line) {
    const QVariantMap args = LineEditorArgs{std::move(line)}.toArgs();
    const QVariant result = co_await m_navigator->toNamed(RoutePageOrderEdit::productDetail, args);
    co_return resultOf<OrderProductMB>(result);
}

QCoro::Task<std::optional<ToppingArgument>>
NavigatorOrderEditSheets::openPickTopping(ToppingArgument argument) {
    const QVariantMap args = ToppingArgs{std::move(argument)}.toArgs();
    const QVariant result = co_await m_navigator->toNamed(RoutePageOrderEdit::pickTopping, args);
    co_return resultOf<ToppingArgument>(result);
}

QCoro::Task<> NavigatorOrderEditSheets::openToppingOther(ToppingArgument argument) {
    const QVariantMap args = ToppingArgs{std::move(argument)}.toArgs();
    // Whatever the route returns is dropped; the caller learns only that the sheet has closed.
    co_await m_navigator->toNamed(RoutePageOrderEdit::toppingOther, args);
}

} // namespace kmt::bill
