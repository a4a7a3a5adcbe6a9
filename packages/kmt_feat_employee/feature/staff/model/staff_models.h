/*
 * Holds the staff feature's data: what the server answers (StaffResponse, CompanyRespone), what is
 * sent (CreateStaffRequest, EditStaffRequest, CompanyRequest), and the records nested in them.
 * Each struct lists its members in fields(), pairing a JSON key with a member. A member's roles
 * arrive as StaffCompany, are edited in that shape by the detail form and the role picker, and
 * become Companies through toCompaniesRespone() when a save builds its body.
 */
#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::employee {

// One role of a member in a company, and one row of the role picker.
struct RoleStaff {
    // The members stay public and are also exposed as properties, so QML can read a role by
    // property name.
    Q_GADGET
    Q_PROPERTY(qint64 roleId MEMBER roleId)
    Q_PROPERTY(QString roleName MEMBER roleName)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
public:
    qint64 roleId = 0;
    QString roleName;
    // The picker's tick; never travels.
    bool isSelected = false;

    // The quoted names are the JSON keys and must stay as the server spells them, even if a C++
    // member is renamed. isSelected is listed without a key, which is how it stays out of the
    // JSON.
    static constexpr auto fields() {
        using M = RoleStaff;
        return std::tuple{field("roleId", &M::roleId), field("roleName", &M::roleName),
                          field(&M::isSelected)};
    }
    static RoleStaff fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const RoleStaff&) const;
};

// One role in a request body.
struct CompaniesRoles {
    // There is no tick here, unlike RoleStaff, so picker state cannot end up in a body.
    qint64 roleId = 0;
    QString roleName;
    static constexpr auto fields() {
        using M = CompaniesRoles;
        return std::tuple{field("roleId", &M::roleId), field("roleName", &M::roleName)};
    }
    static CompaniesRoles fromJson(const QJsonObject& json) { return json::readModel<CompaniesRoles>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

// One company of a member in a request body: the roles both as ids and as records.
struct Companies {
    qint64 comId = 0;
    QString companyName;
    bool isParent = false;
    // Repeats the ids found in roles. Nothing in this struct ties the two lists together, so code
    // that adds a role must append to both, as StaffCompany::toCompaniesRespone() does.
    QList<qint64> roleIds;
    QList<CompaniesRoles> roles;
    static constexpr auto fields() {
        using M = Companies;
        return std::tuple{field("comId", &M::comId), field("companyName", &M::companyName),
                          field("isParent", &M::isParent), field("roleIds", &M::roleIds),
                          field("roles", &M::roles)};
    }
    static Companies fromJson(const QJsonObject& json) { return json::readModel<Companies>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

// One company of a member with the member's roles in it.
struct StaffCompany {
    qint64 comId = 0;
    QString companyName;
    bool isParent = false;
    // May be empty as read; the detail form leaves out companies without roles when it fills
    // itself, and so does the picker's result.
    QList<RoleStaff> roles;

    static constexpr auto fields() {
        using M = StaffCompany;
        return std::tuple{field("comId", &M::comId), field("companyName", &M::companyName),
                          field("isParent", &M::isParent), field("roles", &M::roles)};
    }
    static StaffCompany fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const StaffCompany&) const;
    Companies toCompaniesRespone() const;
};

// One staff member as the list and the detail read it. The empty member stands for a new one.
struct StaffResponse {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString phoneNumber MEMBER phoneNumber)
public:
    // Zero means no member: the detail controller resets to the empty form when the chosen id is
    // 0, and a default-made record has that id.
    qint64 id = 0;
    qint64 comId = 0;
    QString name;
    QString username;
    QString email;
    QString phoneNumber;
    QList<StaffCompany> companies;
    // Empty when the server sends no time or one that cannot be read, so check it before use.
    std::optional<QDateTime> createTime;
    std::optional<QDateTime> updateTime;
    qint64 creator = 0;

    static constexpr auto fields() {
        using M = StaffResponse;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("name", &M::name),
                          field("username", &M::username),
                          field("email", &M::email),
                          field("phoneNumber", &M::phoneNumber),
                          field("companies", &M::companies),
                          field("createTime", &M::createTime),
                          field("updateTime", &M::updateTime),
                          field("creator", &M::creator)};
    }
    // A time that does not read as a date-time is none.
    static StaffResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const StaffResponse&) const;
};

// Body for adding a member, hence no id. The detail controller fills username and phoneNumber with
// the same trimmed phone text, so the phone doubles as the login name.
struct CreateStaffRequest {
    qint64 comId = 0;
    QString name;
    QString username;
    QString email;
    QString phoneNumber;
    QList<Companies> companies;
    static constexpr auto fields() {
        using M = CreateStaffRequest;
        return std::tuple{field("comId", &M::comId),
                          field("name", &M::name),
                          field("username", &M::username),
                          field("email", &M::email),
                          field("phoneNumber", &M::phoneNumber),
                          field("companies", &M::companies)};
    }
};

// Body for changing a member: id says which one, and there is no username, so an edit of the phone
// number does not send a new user name along.
struct EditStaffRequest {
    qint64 id = 0;
    qint64 comId = 0;
    QString name;
    QList<Companies> companies;
    QString email;
    QString phoneNumber;
    static constexpr auto fields() {
        using M = EditStaffRequest;
        return std::tuple{field("id", &M::id),       field("comId", &M::comId),
                          field("name", &M::name),   field("companies", &M::companies),
                          field("email", &M::email), field("phoneNumber", &M::phoneNumber)};
    }
};

// One company of the role picker with the roles defined in it.
struct CompanyRespone {
    // Same value as StaffCompany::comId under another key; likewise name here is companyName
    // there. The picker matches the two by id and copies the fields across when it builds its
    // result.
    qint64 id = 0;
    QString name;
    bool isParent = false;
    QList<RoleStaff> roles;
    static constexpr auto fields() {
        using M = CompanyRespone;
        return std::tuple{field("id", &M::id), field("name", &M::name), field("isParent", &M::isParent),
                          field("roles", &M::roles)};
    }
    static CompanyRespone fromJson(const QJsonObject& json) { return json::readModel<CompanyRespone>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

// Query for one page of the picker's companies. The picker overwrites page and keyword before
// every load, and sets size to 20 on a tablet or 10 otherwise.
struct CompanyRequest {
    int page = 0;
    int size = 10;
    QString keyword;
    // These keys become the names of the query parameters, since the repository turns the struct
    // into request entries with json::writeEntries.
    static constexpr auto fields() {
        using M = CompanyRequest;
        return std::tuple{field("page", &M::page), field("size", &M::size), field("keyword", &M::keyword)};
    }
};

} // namespace kmt::employee
