/*
 * Turns the staff records into JSON and back, and a member's company into the shape a request body
 * takes. The conversions and comparisons pass the whole record to shared helpers, so a new member
 * is added in the header's fields() rather than here. Two places do more: reading a StaffResponse
 * and building a Companies.
 */
#include "kmt_feat_employee/feature/staff/model/staff_models.h"

namespace kmt::employee {

RoleStaff RoleStaff::fromJson(const QJsonObject& json) {
    return json::readModel<RoleStaff>(json);
}
QJsonObject RoleStaff::toJson() const {
    return json::writeModel(*this);
}
bool RoleStaff::operator==(const RoleStaff& o) const {
    return fields::equal(*this, o);
}

StaffCompany StaffCompany::fromJson(const QJsonObject& json) {
    return json::readModel<StaffCompany>(json);
}
QJsonObject StaffCompany::toJson() const {
    return json::writeModel(*this);
}
bool StaffCompany::operator==(const StaffCompany& o) const {
    return fields::equal(*this, o);
}

// Fills roles and roleIds in one pass, so both hold the same roles in the same order: roles 3 and
// 5 give roleIds [3, 5] and two records. The picker's tick is not copied.
Companies StaffCompany::toCompaniesRespone() const {
    Companies out;
    out.comId = comId;
    out.companyName = companyName;
    out.isParent = isParent;
    for (const RoleStaff& role : roles) {
        CompaniesRoles r;
        r.roleId = role.roleId;
        r.roleName = role.roleName;
        out.roles.append(r);
        out.roleIds.append(role.roleId);
    }
    return out;
}

StaffResponse StaffResponse::fromJson(const QJsonObject& json) {
    // A time the server writes in another form is no time rather than a failed read.
    QJsonObject lenient = json;
    // Absent and null times are left alone; a number such as 17, or text parseDateTime rejects, is
    // taken out of the copy.
    for (const char* key : {"createTime", "updateTime"}) {
        const QJsonValue v = lenient.value(QLatin1String(key));
        if (v.isNull() || v.isUndefined())
            continue;
        if (!v.isString() || !json::parseDateTime(v.toString()))
            lenient.remove(QLatin1String(key));
    }
    return json::readModel<StaffResponse>(lenient);
}
QJsonObject StaffResponse::toJson() const {
    return json::writeModel(*this);
}
bool StaffResponse::operator==(const StaffResponse& o) const {
    return fields::equal(*this, o);
}

} // namespace kmt::employee

#include "moc_staff_models.cpp"
