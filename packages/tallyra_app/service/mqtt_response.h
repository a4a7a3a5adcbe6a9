#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>

namespace tallyra {

// One broker message: an order or kitchen event of the current company.
struct MqttResponse {
    // The record the event is about.
    struct Data {
        qint64 refId = 0;

        static constexpr auto fields() { return std::tuple{kmt::field("refId", &Data::refId)}; }
        static Data fromJson(const QJsonObject& json) { return kmt::json::readModel<Data>(json); }
        QJsonObject toJson() const { return kmt::json::writeModel(*this); }
    };

    QString action;
    QString reason;
    std::optional<Data> data;

    static constexpr auto fields() {
        using M = MqttResponse;
        return std::tuple{kmt::field("action", &M::action), kmt::field("reason", &M::reason),
                          kmt::field("data", &M::data)};
    }
    static MqttResponse fromJson(const QJsonObject& json) { return kmt::json::readModel<MqttResponse>(json); }
    QJsonObject toJson() const { return kmt::json::writeModel(*this); }

    // The payload's UTF-8 JSON object; none when it is not one or a key has another type.
    static std::optional<MqttResponse> fromPayload(const QByteArray& payload);
};

} // namespace tallyra
