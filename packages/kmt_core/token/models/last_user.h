#pragma once

#include "kmt_core/utils/model_fields.h"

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

    static constexpr auto fields() {
        using M = LastUser;
        return std::tuple{field("id", &M::id).box(0),
                          field("com_id", &M::comId).box(1),
                          field("fullname", &M::fullname).box(2),
                          field("username", &M::username).box(3),
                          field("jwt", &M::jwt).box(4).notStored(),
                          field("role", &M::role).box(5),
                          field("permissions", &M::permissions).box(6)};
    }

    QCborMap toBoxRecord() const;
    static LastUser fromBoxRecord(const BoxRecordReader& r);

    QJsonObject toJson() const;
    static LastUser fromJson(const QJsonObject& json);

    bool operator==(const LastUser&) const;
};

} // namespace kmt

Q_DECLARE_METATYPE(kmt::LastUser)
