// The order page's loyalty-point exchange.

#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/exchange_point/exchange_point.h"

#include <QPointer>

namespace kmt::bill {

void CreateOrderCtrlImp::exchangePoint() {
    if (customer.id == 0 || customer.pointBalance == 0)
        return;
    launchExclusive(QStringLiteral("exchangePoint"), exchangePointAction());
}

Action<> CreateOrderCtrlImp::exchangePointAction() {
    // Made for this one exchange and living with the page: it shows through the page's feedback,
    // and the page's close cancels its request.
    auto* made = new ExchangePoint(services.features.request, services.features.appBox, services.pointSheet);
    made->setFeedback(feedback());
    const QPointer<ExchangePoint> exchange = adoptPane(made);
    struct Release {
        QPointer<ExchangePoint> exchange;
        ~Release() {
            if (exchange)
                exchange->deleteWhenIdle();
        }
    } release{exchange};
    co_await exchange->exchangePoint(customer, *this);
}

} // namespace kmt::bill
