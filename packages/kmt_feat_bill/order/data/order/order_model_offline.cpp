/*
 * Converts a stored order to and from its box record, writes its JSON, and gives the key that
 * identifies it to the sync.
 */
#include "kmt_feat_bill/order/data/order/order_model_offline.h"

namespace kmt::bill {

QCborMap OrderModelOffline::toBoxRecord() const {
    return fields::toBoxRecord(*this);
}

OrderModelOffline OrderModelOffline::fromBoxRecord(const BoxRecordReader& r) {
    return fields::fromBoxRecord<OrderModelOffline>(r.map());
}

QJsonObject OrderModelOffline::toJson() const {
    return json::writeModel(*this);
}

QString OrderModelOffline::syncIdentity() const {
    if (!offlineKey.isEmpty())
        return offlineKey;
    // Company 7, id 12 and no first save time give "7-12-0".
    return QStringLiteral("%1-%2-%3")
        .arg(comId)
        .arg(id.value_or(0))
        .arg(createTime ? createTime->toMSecsSinceEpoch() : 0);
}

bool OrderModelOffline::operator==(const OrderModelOffline& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt::bill
