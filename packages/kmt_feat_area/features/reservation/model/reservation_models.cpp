/*
 * Turns list JSON into checked reservation rows with display texts, and requests into query and
 * body maps. The JSON models are read, written and compared through their fields() lists, so a new
 * member must be added there too.
 */
#include "kmt_feat_area/features/reservation/model/reservation_models.h"

#include "kmt_core/utils/json.h"

#include <QDate>

namespace kmt::area {

ReservationResponse ReservationResponse::fromJson(const QJsonObject& json) {
    // Checked on the raw JSON so the error can name the missing or null key; text that gives no
    // valid date-time is caught after the read.
    for (const char* key : {"createTime", "updateTime"}) {
        const QJsonValue value = json.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            throw JsonError(QStringLiteral("\"%1\": a reservation needs it").arg(QLatin1String(key)));
    }
    ReservationResponse out = json::readModel<ReservationResponse>(json);
    if (!out.createTime.isValid() || !out.updateTime.isValid())
        throw JsonError(QStringLiteral("a reservation's times must be ISO-8601 date-times"));
    return out;
}

QJsonObject ReservationResponse::toJson() const {
    return json::writeModel(*this);
}

bool ReservationResponse::operator==(const ReservationResponse& other) const {
    return fields::equal(*this, other);
}

QString ReservationResponse::createdText() const {
    return createTime.toString(QStringLiteral("HH:mm - dd/MM/yyyy"));
}

QString ReservationResponse::orderText() const {
    const QString time = orderTime.value_or(QString());
    // "19:30" with "2024-05-03" gives "19:30 - 03/05/2024"; an absent date parses as invalid and
    // leaves "19:30 - ".
    const QDate day = QDate::fromString(orderDate.value_or(QString()), QStringLiteral("yyyy-MM-dd"));
    // A day the server wrote another way is shown as it came.
    const QString dayText =
        day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : orderDate.value_or(QString());
    return time + QStringLiteral(" - ") + dayText;
}

RequestMap ReservationPagingRequest::toQuery() const {
    // Tests presence, not value: status 0 is a real filter and goes out as 0, while an unset one
    // keeps its key with null.
    return RequestMap(
        {{QStringLiteral("page"), page},
         {QStringLiteral("size"), size},
         {QStringLiteral("status"), status ? QJsonValue(*status) : QJsonValue(QJsonValue::Null)}});
}

RequestMap ReservationCreateRequest::toBody() const {
    return RequestMap(json::writeEntries(*this));
}

QJsonObject ReservationCreateRequest::toJson() const {
    return json::writeModel(*this);
}

} // namespace kmt::area

#include "moc_reservation_models.cpp"
