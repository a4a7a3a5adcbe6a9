#include "kmt_feat_bill/order/orderview/repository/order_off_to_online_repository.h"

#include "kmt_feat_bill/order/orderview/repository/order_repository.h"

namespace kmt::bill {

QByteArray OrderOffToOnlineRepository::syncBody(const QList<OrderModelBE>& bills) {
    QByteArray body("[");
    for (qsizetype i = 0; i < bills.size(); ++i) {
        if (i > 0)
            body.append(',');
        body.append(bills.at(i).toJsonText());
    }
    body.append(']');
    return body;
}

QCoro::Task<BaseResponseBoList<SyncResult>>
OrderOffToOnlineRepository::asyncOrderToOnline(QList<OrderModelBE> bills) {
    SendArgs args;
    args.bodyText = syncBody(bills);
    co_return co_await sendList<SyncResult>(OrderViewUrl::syncOffline, RequestMethod::POST, std::move(args));
}

} // namespace kmt::bill
