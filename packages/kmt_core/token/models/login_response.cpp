/*
 * Decodes the login answer with its companies, and turns one of those companies into the
 * LastCompany record.
 */
#include "kmt_core/token/models/login_response.h"

#include "kmt_core/utils/json.h"

namespace kmt {

// Starts from a default LastCompany, so roundScaleUnitPrice stays 6 and deviceCode stays none. The
// owner's address is dropped, as LastCompany has no field for it.
LastCompany Company::mapToLastCompany() const {
    LastCompany c;
    c.id = id;
    c.name = name;
    c.phone = phone;
    c.address = address;
    c.taxCode = taxCode;
    c.isParent = isParent;
    c.ownerId = companyOwnerId;
    c.ownerName = companyOwnerName;
    c.taxAuthCodePrefix = companyOwnerTaxMachineCode;
    return c;
}

Company Company::fromJson(const QJsonObject& json) {
    return json::readModel<Company>(json);
}

QJsonObject Company::toJson() const {
    return json::writeModel(*this);
}

bool Company::operator==(const Company& other) const {
    return fields::equal(*this, other);
}

LoginResponse LoginResponse::fromJson(const QJsonObject& json) {
    return json::readModel<LoginResponse>(json);
}

QJsonObject LoginResponse::toJson() const {
    return json::writeModel(*this);
}

} // namespace kmt
