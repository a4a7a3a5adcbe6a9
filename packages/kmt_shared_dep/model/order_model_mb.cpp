/*
 * Converts orders to and from JSON through the generic model helpers and hands unset members to
 * QML as invalid variants.
 */
#include "kmt_shared_dep/model/order_model_mb.h"

namespace kmt {

OrderModelMB OrderModelMB::fromJson(const QJsonObject& json) {
    return json::readModel<OrderModelMB>(json);
}

QJsonObject OrderModelMB::toJson() const {
    return json::writeModel(*this);
}

QByteArray OrderModelMB::toJsonText() const {
    return json::toText(*this);
}

// A change only to a member kept out of JSON, such as voucherAmount, leaves this text the same.
QByteArray OrderModelMB::fingerprint() const {
    // Declaration order, so the text depends on the values alone.
    return toJsonText();
}

bool OrderModelMB::operator==(const OrderModelMB& other) const {
    return fields::equal(*this, other);
}

// The static empty list keeps the returned reference valid after the call; otherwise it points
// into this order.
const QList<OrderProductMB>& OrderModelMB::lines() const {
    static const QList<OrderProductMB> none;
    return products ? *products : none;
}

QVariant OrderModelMB::qmlId() const {
    return id ? QVariant(*id) : QVariant();
}

QVariant OrderModelMB::qmlBillDate() const {
    return billDate ? QVariant(*billDate) : QVariant();
}

QVariant OrderModelMB::qmlDiscountVatAmount() const {
    return discountVatAmount ? QVariant(*discountVatAmount) : QVariant();
}

} // namespace kmt

#include "moc_order_model_mb.cpp"
