/*
 * Converts the device request and response to and from JSON and compares them, all driven by each
 * struct's fields() list, so a field added there is covered by the three operations.
 */
#include "kmt_feat_setting/feature/device_name/models/device_models.h"

#include "kmt_shared_dep/utils/formatter/formatter.h"

namespace kmt::setting {

DeviceRequest DeviceRequest::fromJson(const QJsonObject& json) {
    return json::readModel<DeviceRequest>(json);
}

QJsonObject DeviceRequest::toJson() const {
    return json::writeModel(*this);
}

bool DeviceRequest::operator==(const DeviceRequest& other) const {
    return fields::equal(*this, other);
}

DeviceResponse DeviceResponse::fromJson(const QJsonObject& json) {
    auto response = json::readModel<DeviceResponse>(json);
    // An empty code must stay empty, because the controller reads it as a free name; others are
    // padded, "5" to "005".
    if (!response.deviceCode.isEmpty())
        response.deviceCode = formatter::formatDeviceCode(response.deviceCode);
    return response;
}

QJsonObject DeviceResponse::toJson() const {
    return json::writeModel(*this);
}

bool DeviceResponse::operator==(const DeviceResponse& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt::setting
