#pragma once

#include "kmt_core/token/models/last_company.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace kmt {

// One company of the login answer.
struct Company {
    qint64 id = 0;
    QString name;
    QString phone;
    QString address;
    qint64 companyOwnerId = 0;
    QString companyOwnerName;
    QString companyOwnerAddress;
    QString companyOwnerTaxMachineCode;
    QString taxCode;
    bool isParent = false;

    // The company as the current company: its own fields, the owner and the tax machine code;
    // every other field at the record's default.
    LastCompany mapToLastCompany() const;

    static Company fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const Company&) const = default;
};

// The data of the login answer.
struct LoginResponse {
    QString idToken;
    QJsonValue message; // any JSON value; undefined when absent
    QString fullName;
    QString userName;
    QString role;
    QJsonValue reason;
    QString companyName;
    qint64 companyId = 0;
    QString taxCode;
    QString permissions;
    qint64 id = 0;
    QList<Company> companies;
    bool activate = false;
    QList<QString> permissionList;
    bool isParent = false;

    static LoginResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

} // namespace kmt
