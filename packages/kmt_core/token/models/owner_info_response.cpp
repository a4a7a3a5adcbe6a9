/*
 * Reads, writes and compares the owner information and its invoice patterns. The patterns are a
 * list field of OwnerInfoResponse, so the two types' tables together describe one nested JSON
 * answer.
 */
#include "kmt_core/token/models/owner_info_response.h"

namespace kmt {

InvoicePattern InvoicePattern::fromJson(const QJsonObject& json) {
    return json::readModel<InvoicePattern>(json);
}

QJsonObject InvoicePattern::toJson() const {
    return json::writeModel(*this);
}

bool InvoicePattern::operator==(const InvoicePattern& other) const {
    return fields::equal(*this, other);
}

OwnerInfoResponse OwnerInfoResponse::fromJson(const QJsonObject& json) {
    return json::readModel<OwnerInfoResponse>(json);
}

QJsonObject OwnerInfoResponse::toJson() const {
    return json::writeModel(*this);
}

bool OwnerInfoResponse::operator==(const OwnerInfoResponse& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt
