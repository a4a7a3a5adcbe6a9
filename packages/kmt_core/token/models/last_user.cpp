/*
 * Hands LastUser to the shared field templates; what separates the box record from the JSON form
 * is set per field in fields(), not in these bodies.
 */
#include "kmt_core/token/models/last_user.h"

namespace kmt {

QCborMap LastUser::toBoxRecord() const {
    return fields::toBoxRecord(*this);
}

LastUser LastUser::fromBoxRecord(const BoxRecordReader& r) {
    return fields::fromBoxRecord<LastUser>(r.map());
}

LastUser LastUser::fromJson(const QJsonObject& json) {
    return json::readModel<LastUser>(json);
}

QJsonObject LastUser::toJson() const {
    return json::writeModel(*this);
}

bool LastUser::operator==(const LastUser& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt
