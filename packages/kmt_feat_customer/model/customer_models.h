#pragma once

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/model_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::customer {

// The loyalty card a customer holds. The reply may also carry "rank" and "accumValue" (whole
// numbers or null); they are checked and not kept.
struct CardInformation {
    std::optional<qint64> cardId;
    std::optional<qint64> cardCode;
    QString cardName;
    std::optional<qint64> point;
    std::optional<double> amount;
    // The money value of one point.
    std::optional<qint64> redeemValue;

    static constexpr auto fields() {
        using M = CardInformation;
        return std::tuple{field("cardId", &M::cardId),     field("cardCode", &M::cardCode),
                          field("cardName", &M::cardName), field("point", &M::point),
                          field("amount", &M::amount),     field("redeemValue", &M::redeemValue).readOnly()};
    }
    static CardInformation fromJson(const QJsonObject& json);
    // "cardId", "cardCode", "cardName", "point", "amount".
    QJsonObject toJson() const;
    // The same keys in this order, as a body sends them.
    RequestMap toEntries() const;
    // The card part of a new customer: "cardCode", "point", "amount", in this order.
    RequestMap createJson() const;
    bool operator==(const CardInformation&) const;
};

// One change of a customer's loyalty account, chosen in the detail's menu.
struct ActionModel {
    // 0 top up money, 1 add points, 2 subtract points, 3 exchange points for money.
    int type = 0;
    bool operator==(const ActionModel&) const = default;
};

// One customer or supplier as the server sends it; also a row of the phone's contacts (id 0).
struct CustomerResponse {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString phoneNumber MEMBER phoneNumber)
    Q_PROPERTY(QString taxCode MEMBER taxCode)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(qint64 pointBalance MEMBER pointBalance)
    Q_PROPERTY(double moneyBalance MEMBER moneyBalance)
public:
    std::optional<qint64> creator;
    std::optional<QDateTime> createTime;
    std::optional<qint64> updater;
    std::optional<QDateTime> updateTime;
    qint64 id = 0;
    qint64 comId = 0;
    QString name;
    // The code the server gives; `code2` is the user's own.
    QString code;
    QString code2;
    QString address;
    QString phoneNumber;
    QString email;
    QString taxCode;
    QString idNumber;
    QString description;
    bool active = false;
    // 1 customer, 2 customer and supplier, 3 supplier.
    int type = 0;
    QString city;
    QString district;
    qint64 pointBalance = 0;
    double moneyBalance = 0.0;
    int gender = 3;
    QString birthday;
    std::optional<CardInformation> cardInformation;
    // The server's reason for the last point change; never travels.
    QString reason;
    // The point action chosen in the detail's menu; never travels and is not compared.
    std::optional<ActionModel> actionModel;

    static constexpr auto fields() {
        using M = CustomerResponse;
        return std::tuple{field("creator", &M::creator),
                          field("createTime", &M::createTime),
                          field("updater", &M::updater),
                          field("updateTime", &M::updateTime),
                          field("id", &M::id),
                          field("comId", &M::comId),
                          field("name", &M::name),
                          field("code", &M::code),
                          field("code2", &M::code2),
                          field("address", &M::address),
                          field("phoneNumber", &M::phoneNumber),
                          field("email", &M::email),
                          field("taxCode", &M::taxCode),
                          field("idNumber", &M::idNumber),
                          field("description", &M::description),
                          field("active", &M::active),
                          field("type", &M::type),
                          field("city", &M::city),
                          field("district", &M::district),
                          field("pointBalance", &M::pointBalance).readOnly(),
                          field("moneyBalance", &M::moneyBalance).readOnly(),
                          field("gender", &M::gender).readOnly(),
                          field("birthday", &M::birthday).readOnly(),
                          field("cardInformation", &M::cardInformation).readOnly(),
                          field(&M::reason)};
    }

    // The record of a new customer: id 0, every text empty, type 1, gender 1, no card.
    static CustomerResponse blank();

    // Fails (JsonError) without "id" or "comId", and on any value of another kind.
    static CustomerResponse fromJson(const QJsonObject& json);
    // The 19 keys from "creator" to "district"; no balances, gender, birthday or card.
    QJsonObject toJson() const;
    bool operator==(const CustomerResponse&) const;
};

// One tab of the list: the customer type it shows (0 all), its name and its display position.
struct CustomerFilterModel {
    int type = 0;
    QString name;
    int position = 0;
    bool operator==(const CustomerFilterModel&) const = default;
};

// The body of a create and of an update; the two are written differently (createJson, toJson).
struct CreateCusRequest {
    qint64 id = 0;
    qint64 comId = 0;
    QString name;
    QString code2;
    QString address;
    QString phoneNumber;
    QString email;
    QString taxCode;
    QString idNumber;
    QString description;
    int type = 1;
    QString city;
    QString district;
    int gender = 1;
    // Only cardId, cardCode, point and amount are used here.
    CardInformation cardInformation;
    // "yyyy-MM-dd", or none.
    std::optional<QString> birthday;

    // A create: no "id"; empty optional texts go as null.
    RequestMap createJson() const;
    // An update: "id" first; only an empty phone goes as null; the card's name is always null.
    RequestMap toJson() const;
    // The bodies as sent: the maps above with the card part in its own key order.
    QByteArray createJsonText() const;
    QByteArray toJsonText() const;
};

// The company's default loyalty card.
struct InforDefaultCard {
    qint64 id = 0;
    QString name;
    static InforDefaultCard fromJson(const QJsonObject& json);
    // "id" and "cardName".
    QJsonObject toJson() const;
};

// A company as the company-information service sends it.
struct CustomerInfor {
    QString comAddress;
    QString comName;
    static constexpr auto fields() {
        using M = CustomerInfor;
        return std::tuple{field("ComAddress", &M::comAddress), field("ComName", &M::comName)};
    }
    static CustomerInfor fromJson(const QJsonObject& json) { return json::readModel<CustomerInfor>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

// The company-information service's reply; only "data" is acted on.
struct BaseFillInforCus {
    bool success = false;
    std::optional<CustomerInfor> data;
    QJsonValue error;
    static BaseFillInforCus fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

} // namespace kmt::customer
