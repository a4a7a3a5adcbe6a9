/*
 * Reads, writes and compares a voucher condition by handing the whole record to the generic model
 * helpers.
 */
#include "kmt_shared_dep/model/conditions.h"

namespace kmt {

Conditions Conditions::fromJson(const QJsonObject& json) {
    return json::readModel<Conditions>(json);
}

QJsonObject Conditions::toJson() const {
    return json::writeModel(*this);
}

bool Conditions::operator==(const Conditions& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt
