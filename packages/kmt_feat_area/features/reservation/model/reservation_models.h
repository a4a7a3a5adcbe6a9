#pragma once

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/model_fields.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::area {

// The four statuses of a reservation, as the server writes them.
enum class ReservationStatus : int { InProgressing = 0, CustomerCame = 1, PlaceSelected = 2, Cancelled = 3 };

// One reservation as the list call returns it. "createTime" and "updateTime" are required: a row
// without them, or with a text that is no date-time, fails the whole page.
struct ReservationResponse {
    Q_GADGET
    Q_PROPERTY(double id READ qmlId)
    Q_PROPERTY(QString customerName READ qmlCustomerName)
    Q_PROPERTY(QString customerPhone READ qmlCustomerPhone)
    Q_PROPERTY(int status READ shownStatus)
    Q_PROPERTY(bool hasStatus READ hasStatus)
    // "HH:mm - dd/MM/yyyy" of createTime, and the reserved "HH:mm - dd/MM/yyyy".
    Q_PROPERTY(QString createdText READ createdText)
    Q_PROPERTY(QString orderText READ orderText)
public:
    std::optional<qint64> id;
    std::optional<qint64> comId;
    std::optional<QString> customerPhone;
    std::optional<QString> customerName;
    std::optional<QString> orderDate; // "yyyy-MM-dd"
    std::optional<QString> orderTime; // "HH:mm"
    std::optional<QString> arrivalTime;
    std::optional<qint64> peopleCount;
    std::optional<int> status;
    std::optional<QString> note;
    QDateTime createTime;
    QDateTime updateTime;

    static constexpr auto fields() {
        using M = ReservationResponse;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("customerPhone", &M::customerPhone),
                          field("customerName", &M::customerName),
                          field("orderDate", &M::orderDate),
                          field("orderTime", &M::orderTime),
                          field("arrivalTime", &M::arrivalTime),
                          field("peopleCount", &M::peopleCount),
                          field("status", &M::status),
                          field("note", &M::note),
                          field("createTime", &M::createTime),
                          field("updateTime", &M::updateTime)};
    }
    static ReservationResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const ReservationResponse& other) const;

    double qmlId() const { return double(id.value_or(0)); }
    QString qmlCustomerName() const { return customerName.value_or(QString()); }
    QString qmlCustomerPhone() const { return customerPhone.value_or(QString()); }
    // An absent status is shown as 0 (but offers no action).
    int shownStatus() const { return status.value_or(0); }
    bool hasStatus() const { return status.has_value(); }
    QString createdText() const;
    QString orderText() const;
};

// The list query. A null status (every status) goes out as the bare key.
struct ReservationPagingRequest {
    int page = 0;
    int size = 10;
    std::optional<int> status;

    RequestMap toQuery() const;
    bool operator==(const ReservationPagingRequest&) const = default;
};

// The body of create and update: all ten keys always written, an unset value as null. The form
// never sets "status" nor "arrivalTime"; a status change sets only "id", "comId" and "status".
struct ReservationCreateRequest {
    std::optional<qint64> id;
    std::optional<qint64> comId;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    std::optional<QString> orderDate;
    std::optional<QString> orderTime;
    std::optional<int> status;
    std::optional<QString> arrivalTime;
    std::optional<qint64> peopleCount;
    std::optional<QString> note;

    static constexpr auto fields() {
        using M = ReservationCreateRequest;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("customerName", &M::customerName),
                          field("customerPhone", &M::customerPhone),
                          field("orderDate", &M::orderDate),
                          field("orderTime", &M::orderTime),
                          field("status", &M::status),
                          field("arrivalTime", &M::arrivalTime),
                          field("peopleCount", &M::peopleCount),
                          field("note", &M::note)};
    }
    RequestMap toBody() const;
    QJsonObject toJson() const;
    bool operator==(const ReservationCreateRequest& other) const { return fields::equal(*this, other); }
};

} // namespace kmt::area

Q_DECLARE_METATYPE(kmt::area::ReservationResponse)
