#include "kmt_core/token/models/last_user.h"

#include "kmt_core/utils/json.h"

namespace kmt {

QCborMap LastUser::toBoxRecord() const {
    return BoxRecordWriter()
        .field(0, id)
        .field(1, comId)
        .field(2, fullname)
        .field(3, username)
        .field(4, std::optional<QString>()) // the token stays in the secure key store
        .field(5, role)
        .field(6, permissions)
        .map();
}

LastUser LastUser::fromBoxRecord(const BoxRecordReader& r) {
    LastUser u;
    u.id = r.int64(0);
    u.comId = r.int64(1);
    u.fullname = r.text(2);
    u.username = r.text(3);
    u.jwt = r.text(4);
    u.role = r.text(5);
    u.permissions = r.text(6);
    return u;
}

QJsonObject LastUser::toJson() const {
    return JsonWriter()
        .put("id", id)
        .put("com_id", comId)
        .put("fullname", fullname)
        .put("username", username)
        .put("jwt", jwt)
        .put("role", role)
        .put("permissions", permissions)
        .object();
}

LastUser LastUser::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    LastUser u;
    u.id = r.optInt64(u"id");
    u.comId = r.optInt64(u"com_id");
    u.fullname = r.optText(u"fullname");
    u.username = r.optText(u"username");
    u.jwt = r.optText(u"jwt");
    u.role = r.optText(u"role");
    u.permissions = r.optText(u"permissions");
    return u;
}

} // namespace kmt
