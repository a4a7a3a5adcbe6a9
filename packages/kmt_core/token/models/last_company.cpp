/*
 * Hands LastCompany to the shared field templates for box record, JSON and equality, so a change
 * to how a field is keyed or stored belongs in fields(), not here.
 */
#include "kmt_core/token/models/last_company.h"

namespace kmt {

QCborMap LastCompany::toBoxRecord() const {
    return fields::toBoxRecord(*this);
}

LastCompany LastCompany::fromBoxRecord(const BoxRecordReader& r) {
    return fields::fromBoxRecord<LastCompany>(r.map());
}

LastCompany LastCompany::fromJson(const QJsonObject& json) {
    return json::readModel<LastCompany>(json);
}

QJsonObject LastCompany::toJson() const {
    return json::writeModel(*this);
}

bool LastCompany::operator==(const LastCompany& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt
