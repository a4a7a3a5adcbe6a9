/*
 * Converts an offline order's payment to and from its box record, writes its JSON and compares
 * payments, all through helpers driven by the header's field list.
 */
#include "kmt_feat_bill/order/data/order_payment/payment_offline.h"

namespace kmt::bill {

QCborMap PaymentOffline::toBoxRecord() const {
    return fields::toBoxRecord(*this);
}

PaymentOffline PaymentOffline::fromBoxRecord(const BoxRecordReader& r) {
    return fields::fromBoxRecord<PaymentOffline>(r.map());
}

QJsonObject PaymentOffline::toJson() const {
    return json::writeModel(*this);
}

bool PaymentOffline::operator==(const PaymentOffline& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt::bill
