#pragma once

#include "kmt_core/box_store_controller/box_record.h"

#include <QJsonObject>

namespace kmt {

// The logged-in user, stored under "key_last_user" of the application box (record type 50).
// `jwt` is never written to the box file: the token lives in the secure key store and a loaded
// record takes it from "key_token".
struct LastUser {
    static constexpr int kBoxTypeId = 50;
    static constexpr int kFieldCount = 7;

    std::optional<qint64> id;
    std::optional<qint64> comId;
    std::optional<QString> fullname;
    std::optional<QString> username;
    std::optional<QString> jwt;
    std::optional<QString> role;
    std::optional<QString> permissions;

    QCborMap toBoxRecord() const;
    static LastUser fromBoxRecord(const BoxRecordReader& r);

    QJsonObject toJson() const;
    static LastUser fromJson(const QJsonObject& json);

    bool operator==(const LastUser&) const = default;
};

} // namespace kmt

Q_DECLARE_METATYPE(kmt::LastUser)
