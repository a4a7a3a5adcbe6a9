/*
 * Converts the store configuration to and from JSON and compares it, with the keys taken from
 * fields() in both directions.
 */
#include "kmt_core/token/models/store_config_response.h"

namespace kmt {

StoreConfigResponse StoreConfigResponse::fromJson(const QJsonObject& json) {
    return json::readModel<StoreConfigResponse>(json);
}

QJsonObject StoreConfigResponse::toJson() const {
    return json::writeModel(*this);
}

bool StoreConfigResponse::operator==(const StoreConfigResponse& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt
