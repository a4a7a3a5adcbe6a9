/*
 * Reads, writes and compares a bill row by handing it to the shared model helpers, which work from
 * its fields() list.
 */
#include "kmt_feat_bill/order/models/order_response.h"

namespace kmt::bill {

OrderResponse OrderResponse::fromJson(const QJsonObject& json) {
    return json::readModel<OrderResponse>(json);
}

QJsonObject OrderResponse::toJson() const {
    return json::writeModel(*this);
}

bool OrderResponse::operator==(const OrderResponse& o) const {
    return fields::equal(*this, o);
}

} // namespace kmt::bill

#include "moc_order_response.cpp"
