#pragma once

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/model_fields.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kmt::customer {

// The body of a point or balance change.
struct SavePointRequest {
    qint64 comId = 0;
    QList<qint64> customerIds;
    int type = 0;
    double amount = 0.0;
    qint64 point = 0;
    QString description;

    // "comId", "customerIds", "type", "amount", "point", "description", in this order.
    RequestMap toJson() const;
};

// The query of a customer's card history.
struct HistoryCardRequestParam {
    qint64 comId = 0;
    // 1 points, 2 money.
    int type = 1;
    qint64 customerId = 0;
    bool getWithPaging = true;
    int page = 0;
    int size = 10;

    // "page", "size", "customerId", "type" (null for 0), "comId", "getWithPaging", in this order.
    RequestMap toJson() const;
};

// One card transaction as the server sends it; every key may be absent.
struct HistoryCardResponse {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString cardName MEMBER cardName)
    Q_PROPERTY(QString usageDate MEMBER usageDate)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString typeName MEMBER typeName)
    Q_PROPERTY(QString billCode MEMBER billCode)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(double point MEMBER point)
    Q_PROPERTY(QString description MEMBER description)
public:
    qint64 id = 0;
    QString cardName;
    // Shown as the server wrote it.
    QString usageDate;
    int type = 0;
    QString typeName;
    QString billCode;
    double amount = 0.0;
    double point = 0.0;
    QString description;

    static constexpr auto fields() {
        using M = HistoryCardResponse;
        return std::tuple{field("id", &M::id),
                          field("cardName", &M::cardName),
                          field("usageDate", &M::usageDate),
                          field("type", &M::type),
                          field("typeName", &M::typeName),
                          field("billCode", &M::billCode),
                          field("amount", &M::amount),
                          field("point", &M::point),
                          field("description", &M::description)};
    }
    static HistoryCardResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const HistoryCardResponse&) const;
};

} // namespace kmt::customer
