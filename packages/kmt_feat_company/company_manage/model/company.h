#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::company {

// One store as the list shows it, with its owner's identity copied onto it.
struct Company {
    Q_GADGET
    QML_VALUE_TYPE(company)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent)
    // Ids reach QML as numbers (exact up to 2^53, far above any id the server hands out).
    Q_PROPERTY(double id READ idValue)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString phone MEMBER phone)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString comOwnerName MEMBER comOwnerName)
    Q_PROPERTY(double comOwnerId READ comOwnerIdValue)
    Q_PROPERTY(QString comOwnerTaxCode MEMBER comOwnerTaxCode)
    Q_PROPERTY(QString ownerName MEMBER ownerName)
    Q_PROPERTY(bool parent MEMBER parent)
public:
    bool isCurrent = false;
    qint64 id = 0;
    QString name;
    QString address;
    QString phone;
    QString description;
    qint64 businessId = 0;
    QString comOwnerName;
    qint64 comOwnerId = 0;
    QString comOwnerTaxCode;
    QString ownerName;
    bool parent = false;

    double idValue() const { return double(id); }
    double comOwnerIdValue() const { return double(comOwnerId); }

    // The server's key order when written.
    static constexpr auto fields() {
        using M = Company;
        return std::tuple{field("isCurrent", &M::isCurrent),
                          field("id", &M::id),
                          field("name", &M::name),
                          field("address", &M::address),
                          field("phone", &M::phone),
                          field("description", &M::description),
                          field("businessId", &M::businessId),
                          field("comOwnerName", &M::comOwnerName),
                          field("ownerName", &M::ownerName),
                          field("comOwnerTaxCode", &M::comOwnerTaxCode),
                          field("comOwnerId", &M::comOwnerId),
                          field("parent", &M::parent)};
    }

    static Company fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const Company&) const;
};

// One owner (a company with a tax code) and its stores.
struct CompanyOwner {
    qint64 id = 0;
    QString name;
    QString taxCode;
    QString ownerName;
    QList<Company> companies;

    static constexpr auto fields() {
        using M = CompanyOwner;
        return std::tuple{field("id", &M::id), field("name", &M::name), field("taxCode", &M::taxCode),
                          field("ownerName", &M::ownerName), field("companies", &M::companies).readOnly()};
    }

    static CompanyOwner fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const CompanyOwner&) const;
};

// The body of adding and editing a store.
struct CompanyBaseRequest {
    std::optional<qint64> comOwnerId;
    std::optional<qint64> comId;
    QString name;
    QString address;
    std::optional<QString> phone;
    QString description;

    static constexpr auto fields() {
        using M = CompanyBaseRequest;
        return std::tuple{field("comOwnerId", &M::comOwnerId),
                          field("comId", &M::comId),
                          field("name", &M::name),
                          field("address", &M::address),
                          field("phone", &M::phone),
                          field("description", &M::description)};
    }

    // An empty phone goes out as null, as does an owner or store that is none.
    static CompanyBaseRequest make(std::optional<qint64> comOwnerId, std::optional<qint64> comId,
                                   const QString& name, const QString& address, const QString& phone,
                                   const QString& description);
    QJsonObject toJson() const;
    QByteArray toText() const;
};

} // namespace kmt::company
