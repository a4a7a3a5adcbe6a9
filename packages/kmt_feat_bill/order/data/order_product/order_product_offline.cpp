/*
 * Converts an offline order line, nested toppings included, to and from its box record, writes its
 * JSON and compares lines, using the header's one field list.
 */
#include "kmt_feat_bill/order/data/order_product/order_product_offline.h"

namespace kmt::bill {

QCborMap OrderProductOffline::toBoxRecord() const {
    return fields::toBoxRecord(*this);
}

OrderProductOffline OrderProductOffline::fromBoxRecord(const BoxRecordReader& r) {
    return fields::fromBoxRecord<OrderProductOffline>(r.map());
}

QJsonObject OrderProductOffline::toJson() const {
    return json::writeModel(*this);
}

bool OrderProductOffline::operator==(const OrderProductOffline& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt::bill
