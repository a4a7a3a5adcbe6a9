/*
 * Converts the server message and the list queries to and from JSON through the shared model
 * helpers; only the keyword query changes a value on the way out.
 */
#include "kmt_core/models/base_response.h"

namespace kmt {

Message Message::fromJson(const QJsonObject& json) {
    return json::readModel<Message>(json);
}

QJsonObject Message::toJson() const {
    return json::writeModel(*this);
}

bool Message::operator==(const Message& other) const {
    return fields::equal(*this, other);
}

RequestMap BaseRequestList::toJson() const {
    // Trimming works on a copy, so the caller's keyword keeps its blanks while " tom " is sent as
    // "tom".
    BaseRequestList sent = *this;
    sent.keyword = keyword.trimmed();
    return RequestMap(json::writeEntries(sent));
}

BaseRequestList BaseRequestList::fromJson(const QJsonObject& json) {
    return json::readModel<BaseRequestList>(json);
}

RequestMap BaseRequestWithItem::toJson() const {
    return RequestMap(json::writeEntries(*this));
}

BaseRequestWithItem BaseRequestWithItem::fromJson(const QJsonObject& json) {
    return json::readModel<BaseRequestWithItem>(json);
}

} // namespace kmt
