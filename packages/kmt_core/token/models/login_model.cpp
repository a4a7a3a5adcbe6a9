/*
 * Reads, writes and compares the login request through the shared field templates, with fields()
 * supplying the keys.
 */
#include "kmt_core/token/models/login_model.h"

namespace kmt {

LoginModel LoginModel::fromJson(const QJsonObject& json) {
    return json::readModel<LoginModel>(json);
}

QJsonObject LoginModel::toJson() const {
    return json::writeModel(*this);
}

bool LoginModel::operator==(const LoginModel& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt
