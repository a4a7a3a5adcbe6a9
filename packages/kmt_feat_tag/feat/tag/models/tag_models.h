#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace kmt::tag {

// One holder of a card: a slim copy of the customer record. Every key may be missing; the two
// times are read leniently (a text that is no date-time reads as none).
struct TagCustomers {
    qint64 comId = 0;
    qint64 id = 0;
    QString name;
    QString gender;
    QString code;
    QString code2;
    QString address;
    QString phoneNumber;
    QString email;
    QString taxCode;
    QString idNumber;
    int type = 0;
    QString description;
    QString city;
    QString district;
    QString note;
    std::optional<QDateTime> createTime;
    std::optional<QDateTime> updateTime;
    qint64 pointBalance = 0;
    double moneyBalance = 0.0;
    QString cardInformation;

    static constexpr auto fields() {
        using M = TagCustomers;
        return std::tuple{field("comId", &M::comId),
                          field("id", &M::id),
                          field("name", &M::name),
                          field("gender", &M::gender),
                          field("code", &M::code),
                          field("code2", &M::code2),
                          field("address", &M::address),
                          field("phoneNumber", &M::phoneNumber),
                          field("email", &M::email),
                          field("taxCode", &M::taxCode),
                          field("idNumber", &M::idNumber),
                          field("type", &M::type),
                          field("description", &M::description),
                          field("city", &M::city),
                          field("district", &M::district),
                          field("note", &M::note),
                          field("createTime", &M::createTime),
                          field("updateTime", &M::updateTime),
                          field("pointBalance", &M::pointBalance),
                          field("moneyBalance", &M::moneyBalance),
                          field("cardInformation", &M::cardInformation)};
    }
    static TagCustomers fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const TagCustomers&) const;
};

// One loyalty card with its holders. "id", "name", "isDefault" and "status" are required: a card
// without one of them fails the whole reply.
struct TagModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool isDefault MEMBER isDefault)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(bool active READ active)
    // What the list shows as the card's number of holders: its "customers", not its "count".
    Q_PROPERTY(int customerCount READ customerCount)
    // The rank the order page shows for the row: its position + 1.
    Q_PROPERTY(int shownRank READ shownRank)
public:
    // The row's position in the order page; never travels.
    std::optional<int> index;
    qint64 id = 0;
    QString name;
    int count = 0;
    bool isDefault = false;
    int status = 0;
    std::optional<int> rank;
    std::optional<QString> note;
    QList<TagCustomers> customers;

    static constexpr int statusActive = 1;

    bool active() const { return status == statusActive; }
    int customerCount() const { return int(customers.size()); }
    int shownRank() const { return index ? *index + 1 : 1; }

    static constexpr auto fields() {
        using M = TagModel;
        return std::tuple{field(&M::index),
                          field("id", &M::id),
                          field("name", &M::name),
                          field("count", &M::count),
                          field("isDefault", &M::isDefault),
                          field("status", &M::status),
                          field("rank", &M::rank),
                          field("note", &M::note),
                          field("customers", &M::customers)};
    }
    static TagModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const TagModel&) const;
};

// The body of a card create (id null) or update.
struct TagRequest {
    std::optional<qint64> id;
    QString name;
    bool isDefault = false;
    int status = 0;

    static constexpr auto fields() {
        using M = TagRequest;
        return std::tuple{field("id", &M::id), field("name", &M::name), field("isDefault", &M::isDefault),
                          field("status", &M::status)};
    }
    static TagRequest fromJson(const QJsonObject& json) { return json::readModel<TagRequest>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

// One row of the card order: the card and its new rank, from 1.
struct TagSortRequest {
    qint64 id = 0;
    int rank = 0;

    static constexpr auto fields() {
        using M = TagSortRequest;
        return std::tuple{field("id", &M::id), field("rank", &M::rank)};
    }
    static TagSortRequest fromJson(const QJsonObject& json) { return json::readModel<TagSortRequest>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
    // The order's body: a JSON array, one object per card, in the given order.
    static QByteArray listText(const QList<TagSortRequest>& rows);
};

// One tab of the card management page: 0 the card list ("DST"), 1 the rank policy ("CST").
struct TagFilterModel {
    Q_GADGET
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int position MEMBER position)
public:
    int type = 0;
    QString name;
    int position = 0;

    bool operator==(const TagFilterModel&) const = default;
};

} // namespace kmt::tag

Q_DECLARE_METATYPE(kmt::tag::TagModel)
Q_DECLARE_METATYPE(kmt::tag::TagFilterModel)
