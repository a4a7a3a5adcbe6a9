/*
 * Moves a customer between its struct, its box record and JSON, and compares two customers,
 * through shared helpers driven by the field list in the header.
 */
#include "kmt_feat_bill/order/data/customer/customer_bo.h"

namespace kmt::bill {

QCborMap CustomerBo::toBoxRecord() const {
    return fields::toBoxRecord(*this);
}

CustomerBo CustomerBo::fromBoxRecord(const BoxRecordReader& r) {
    return fields::fromBoxRecord<CustomerBo>(r.map());
}

CustomerBo CustomerBo::fromJson(const QJsonObject& json) {
    return json::readModel<CustomerBo>(json);
}

QJsonObject CustomerBo::toJson() const {
    return json::writeModel(*this);
}

bool CustomerBo::operator==(const CustomerBo& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt::bill
