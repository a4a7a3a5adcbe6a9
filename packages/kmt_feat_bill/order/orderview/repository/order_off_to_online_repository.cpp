/*
 * Turns a list of offline orders into one JSON array and posts it in a single request.
 * asyncOrderToOnline takes the text from syncBody, which joins the bills' own JSON and splices
 * each order's key into it without parsing the bill.
 */
#include "kmt_feat_bill/order/orderview/repository/order_off_to_online_repository.h"

#include "kmt_feat_bill/order/repository/order_repository.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kmt::bill {

QByteArray OrderOffToOnlineRepository::syncBody(const QList<OrderModelBE>& bills,
                                                const QStringList& offlineKeys) {
    QByteArray body("[");
    for (qsizetype i = 0; i < bills.size(); ++i) {
        if (i > 0)
            body.append(',');
        QByteArray bill = bills.at(i).toJsonText();
        // value() gives an empty text past the end of a shorter key list, so those bills go out
        // unchanged.
        const QString key = offlineKeys.value(i);
        if (!key.isEmpty() && bill.endsWith('}')) {
            // The bill's own text stays as it is; the key goes after its last member.
            QByteArray value = QJsonDocument(QJsonArray{key}).toJson(QJsonDocument::Compact);
            // Cutting off the array's brackets leaves a quoted and escaped JSON string: ["a1"]
            // becomes "a1".
            value = value.mid(1, value.size() - 2);
            bill.chop(1);
            bill.append(bill.endsWith('{') ? "" : ",")
                .append('"')
                .append(offlineKeyName.toUtf8())
                .append("\":");
            bill.append(value).append('}');
        }
        body.append(bill);
    }
    body.append(']');
    return body;
}

QCoro::Task<BaseResponseBoList<SyncResult>>
OrderOffToOnlineRepository::asyncOrderToOnline(QList<OrderModelBE> bills, QStringList offlineKeys) {
    SendArgs args;
    args.bodyText = syncBody(bills, offlineKeys);
    co_return co_await sendList<SyncResult>(OrderViewUrl::syncOffline, RequestMethod::POST, std::move(args));
}

} // namespace kmt::bill
