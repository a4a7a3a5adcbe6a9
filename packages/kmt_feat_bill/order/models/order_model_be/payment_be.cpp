/*
 * Converts a payment between the server's bill and the shared order, and reads and writes it as
 * JSON through its field list. The two mappings mirror each other field by field, so a field added
 * to the records must be added to both.
 */
#include "kmt_feat_bill/order/models/order_model_be/payment_be.h"

namespace kmt::bill {

PaymentBE PaymentBE::fromJson(const QJsonObject& json) {
    return json::readModel<PaymentBE>(json);
}

QJsonObject PaymentBE::toJson() const {
    return json::writeModel(*this);
}

bool PaymentBE::operator==(const PaymentBE& other) const {
    return fields::equal(*this, other);
}

PaymentMB PaymentBE::mapToPaymentMB() const {
    PaymentMB out;
    out.creator = creator;
    out.createTime = createTime;
    out.updater = updater;
    out.updateTime = updateTime;
    out.id = id;
    // The bill id is dropped in both directions, so a round trip turns any other value into 0; the
    // payment's own id is kept.
    out.billId = 0;
    out.paymentMethod = paymentMethod;
    out.amount = amount;
    out.cardAmount = cardAmount;
    out.refund = refund;
    out.debtType = debtType;
    out.debt = debt;
    return out;
}

PaymentBE mapToOrderPaymentRequest(const PaymentMB& payment) {
    PaymentBE out;
    out.creator = payment.creator;
    out.createTime = payment.createTime;
    out.updater = payment.updater;
    out.updateTime = payment.updateTime;
    out.id = payment.id;
    out.billId = 0;
    out.paymentMethod = payment.paymentMethod;
    out.amount = payment.amount;
    out.cardAmount = payment.cardAmount;
    out.refund = payment.refund;
    out.debtType = payment.debtType;
    out.debt = payment.debt;
    return out;
}

} // namespace kmt::bill
