#include "kmt_core/token/models/login_response.h"

#include "kmt_core/utils/json.h"

namespace kmt {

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
    const JsonReader r(json);
    Company c;
    c.id = r.int64(u"id");
    c.name = r.text(u"name");
    c.phone = r.text(u"phone");
    c.address = r.text(u"address");
    c.companyOwnerId = r.int64(u"companyOwnerId");
    c.companyOwnerName = r.text(u"companyOwnerName");
    c.companyOwnerAddress = r.text(u"companyOwnerAddress");
    c.companyOwnerTaxMachineCode = r.text(u"companyOwnerTaxMachineCode");
    c.taxCode = r.text(u"taxCode");
    c.isParent = r.boolean(u"isParent");
    return c;
}

QJsonObject Company::toJson() const {
    return JsonWriter()
        .put("id", id)
        .put("name", name)
        .put("phone", phone)
        .put("address", address)
        .put("companyOwnerId", companyOwnerId)
        .put("companyOwnerName", companyOwnerName)
        .put("companyOwnerAddress", companyOwnerAddress)
        .put("companyOwnerTaxMachineCode", companyOwnerTaxMachineCode)
        .put("taxCode", taxCode)
        .put("isParent", isParent)
        .object();
}

LoginResponse LoginResponse::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    LoginResponse l;
    l.idToken = r.text(u"id_token");
    l.message = r.raw(u"message");
    l.fullName = r.text(u"fullName");
    l.userName = r.text(u"userName");
    l.role = r.text(u"role");
    l.reason = r.raw(u"reason");
    l.companyName = r.text(u"companyName");
    l.companyId = r.int64(u"companyId");
    l.taxCode = r.text(u"taxCode");
    l.permissions = r.text(u"permissions");
    l.id = r.int64(u"id");
    l.companies = r.models<Company>(u"companies");
    l.activate = r.boolean(u"activate");
    l.permissionList = r.texts(u"permissionList");
    l.isParent = r.boolean(u"isParent");
    return l;
}

QJsonObject LoginResponse::toJson() const {
    return JsonWriter()
        .put("id_token", idToken)
        .put("message", message.isUndefined() ? QJsonValue(QJsonValue::Null) : message)
        .put("fullName", fullName)
        .put("userName", userName)
        .put("role", role)
        .put("reason", reason.isUndefined() ? QJsonValue(QJsonValue::Null) : reason)
        .put("companyName", companyName)
        .put("companyId", companyId)
        .put("taxCode", taxCode)
        .put("permissions", permissions)
        .put("id", id)
        .put("companies", companies)
        .put("activate", activate)
        .put("permissionList", permissionList)
        .put("isParent", isParent)
        .object();
}

} // namespace kmt
