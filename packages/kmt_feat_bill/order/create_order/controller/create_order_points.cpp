// The order page's loyalty-point exchange.

#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/exchange_point/exchange_point.h"

#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/utils/translate.h"

#include <QPointer>

namespace kmt::bill {

// Runs as an exclusive job under its own key, once refusesChange() has let it through: a running
// save or print, or a save still without an answer, holds the exchange back.
void CreateOrderCtrlImp::exchangePoint() {
    if (refusesChange())
        return;
    if (customer.id == 0 || customer.pointBalance == 0)
        return;
    launchExclusive(QStringLiteral("exchangePoint"), exchangePointAction());
}

Action<> CreateOrderCtrlImp::exchangePointAction() {
    // An exchange whose answer was lost is looked up before a new one is sent, or the same points
    // could be spent twice. True means this tap ends here.
    const bool settled = co_await settleUnansweredExchange();
    if (settled)
        co_return;
    // Made for this one exchange and living with the page: it shows through the page's feedback,
    // and the page's close cancels its request.
    auto* made = new ExchangePoint(services.features.request, services.features.appBox, services.pointSheet);
    made->setFeedback(feedback());
    // Guarded, because the pane belongs to the page and may be destroyed while the request is
    // awaited.
    const QPointer<ExchangePoint> exchange = adoptPane(made);
    // A destructor does the release, so it happens on the normal end and when the error is
    // rethrown alike.
    struct Release {
        QPointer<ExchangePoint> exchange;
        ~Release() {
            if (exchange)
                exchange->deleteWhenIdle();
        }
    } release{exchange};
    // Copied before the wait: the page's customer may be a different one by the time the catch
    // block reads it.
    const CustomerResponse before = customer;
    try {
        co_await exchange->exchangePoint(customer, *this);
    } catch (const RequestError&) {
        if (exchange && exchange->unanswered())
            unansweredExchange =
                UnansweredExchange{before.id, before.pointBalance, exchange->unanswered()->point};
        throw;
    }
}

// Answers true when the caller must stop, either because the server can't be read or because the
// earlier exchange did go through.
Action<bool> CreateOrderCtrlImp::settleUnansweredExchange() {
    if (!unansweredExchange || unansweredExchange->customerId != customer.id)
        co_return false;
    // A copy, since the member is reset below while its numbers are still needed.
    const UnansweredExchange sent = *unansweredExchange;
    std::optional<CustomerResponse> held;
    try {
        BaseResponsePos<CustomerResponse> reply =
            co_await createOrderRepository.getInfoCustomer(sent.customerId);
        held = std::move(reply).dataOrThrow();
    } catch (const RequestError& error) {
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
    } catch (const ResponseRefused&) {
    }
    // The note of the lost exchange is kept here, so the next tap asks the server again.
    if (!held) {
        showSnackBar(kmt::tr(QStringLiteral("order_pointExchangeStateUnknown")), defaultSnackBarMs, false);
        co_return true;
    }
    unansweredExchange.reset();
    // The card as the server holds it now, whichever way it went.
    if (customer.id == held->id) {
        customer = *held;
        publishCustomer();
    }
    // With 500 points before and 200 sent, a balance of 300 means the exchange was made; one still
    // at 500 lets the new exchange go ahead.
    if (held->pointBalance != sent.pointBefore - sent.point)
        co_return false;
    showSnackBar(kmt::tr(QStringLiteral("order_pointExchangeFoundOnServer")), defaultSnackBarMs, true);
    co_return true;
}

} // namespace kmt::bill
