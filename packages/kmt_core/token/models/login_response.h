/*
 * Describes the login answer and the companies listed in it. Each struct pairs plain members with
 * a fields() table of JSON keys, and the shared templates read and write by that table. A Company
 * can then be mapped to a LastCompany, whose members are optional where these are plain values.
 */
#pragma once

#include "kmt_core/token/models/last_company.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace kmt {

// One company of the login answer.
struct Company {
    // Plain members cannot say "none": mapToLastCompany() hands on an untouched 0 or empty text as
    // a value that is present.
    qint64 id = 0;
    QString name;
    QString phone;
    QString address;
    qint64 companyOwnerId = 0;
    QString companyOwnerName;
    QString companyOwnerAddress;
    // Becomes taxAuthCodePrefix in the LastCompany record.
    QString companyOwnerTaxMachineCode;
    QString taxCode;
    bool isParent = false;

    static constexpr auto fields() {
        using M = Company;
        // These keys differ from LastCompany's for the same data, such as "taxCode" against
        // "taxcode" and "companyOwnerId" against "owner_id". One type's JSON therefore does not
        // stand in for the other's; go through mapToLastCompany().
        return std::tuple{field("id", &M::id),
                          field("name", &M::name),
                          field("phone", &M::phone),
                          field("address", &M::address),
                          field("companyOwnerId", &M::companyOwnerId),
                          field("companyOwnerName", &M::companyOwnerName),
                          field("companyOwnerAddress", &M::companyOwnerAddress),
                          field("companyOwnerTaxMachineCode", &M::companyOwnerTaxMachineCode),
                          field("taxCode", &M::taxCode),
                          field("isParent", &M::isParent)};
    }

    // The company as the current company: its own fields, the owner and the tax machine code;
    // every other field at the record's default.
    LastCompany mapToLastCompany() const;

    static Company fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const Company&) const;
};

// The data of the login answer.
struct LoginResponse {
    QString idToken;
    QJsonValue message{QJsonValue::Undefined}; // any JSON value; undefined when absent
    QString fullName;
    QString userName;
    QString role;
    // Starts as undefined like message, which QJsonValue keeps distinct from an explicit JSON
    // null.
    QJsonValue reason{QJsonValue::Undefined};
    QString companyName;
    qint64 companyId = 0;
    QString taxCode;
    QString permissions;
    qint64 id = 0;
    QList<Company> companies;
    bool activate = false;
    QList<QString> permissionList;
    bool isParent = false;

    static constexpr auto fields() {
        using M = LoginResponse;
        // "id_token" is the one key that differs from its member's name; renaming a member must
        // leave its key alone.
        return std::tuple{field("id_token", &M::idToken),
                          field("message", &M::message),
                          field("fullName", &M::fullName),
                          field("userName", &M::userName),
                          field("role", &M::role),
                          field("reason", &M::reason),
                          field("companyName", &M::companyName),
                          field("companyId", &M::companyId),
                          field("taxCode", &M::taxCode),
                          field("permissions", &M::permissions),
                          field("id", &M::id),
                          field("companies", &M::companies),
                          field("activate", &M::activate),
                          field("permissionList", &M::permissionList),
                          field("isParent", &M::isParent)};
    }

    static LoginResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

} // namespace kmt
