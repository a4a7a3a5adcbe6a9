/*
 * Reads, writes and compares an order's payment by handing the whole record to the generic model
 * helpers.
 */
#include "kmt_shared_dep/model/payment_mb.h"

namespace kmt {

PaymentMB PaymentMB::fromJson(const QJsonObject& json) {
    return json::readModel<PaymentMB>(json);
}

QJsonObject PaymentMB::toJson() const {
    return json::writeModel(*this);
}

bool PaymentMB::operator==(const PaymentMB& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt
