#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QJsonObject>
#include <QString>

namespace kmt::setting {

// What the device look-up sends as query and the registration as body.
struct DeviceRequest {
    QString taxCode;
    QString name;

    static constexpr auto fields() {
        using M = DeviceRequest;
        return std::tuple{field("taxCode", &M::taxCode), field("name", &M::name)};
    }

    static DeviceRequest fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const DeviceRequest&) const;
};

// A device registered (or a name free) for a company. `deviceCode` is empty when the server gives
// none, else at least three digits ("5" reads as "005"; a text that is no number as "000").
struct DeviceResponse {
    QString taxCode;
    QString name;
    QString deviceCode;

    static constexpr auto fields() {
        using M = DeviceResponse;
        return std::tuple{field("taxCode", &M::taxCode), field("name", &M::name),
                          field("deviceCode", &M::deviceCode)};
    }

    static DeviceResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const DeviceResponse&) const;
};

} // namespace kmt::setting
