/*
 * Turns the two outgoing requests into key-value maps and passes the reply model to shared JSON
 * helpers. The requests list their keys by hand to fix the order in which they go out; the reply
 * names no key here, as its fields are listed in the header.
 */
#include "kmt_feat_customer/model/customer_point_models.h"

#include "kmt_core/utils/json.h"

#include <QJsonArray>

namespace kmt::customer {

RequestMap SavePointRequest::toJson() const {
    QJsonArray ids;
    // Ids travel as JSON numbers through double, which is exact for whole numbers up to 2^53.
    for (qint64 id : customerIds)
        ids.append(double(id));
    return RequestMap{{QStringLiteral("comId"), double(comId)}, {QStringLiteral("customerIds"), ids},
                      {QStringLiteral("type"), type},           {QStringLiteral("amount"), amount},
                      {QStringLiteral("point"), double(point)}, {QStringLiteral("description"), description}};
}

RequestMap HistoryCardRequestParam::toJson() const {
    return RequestMap{{QStringLiteral("page"), page},
                      {QStringLiteral("size"), size},
                      {QStringLiteral("customerId"), double(customerId)},
                      {QStringLiteral("type"), type == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(type)},
                      {QStringLiteral("comId"), double(comId)},
                      {QStringLiteral("getWithPaging"), getWithPaging}};
}

HistoryCardResponse HistoryCardResponse::fromJson(const QJsonObject& json) {
    return json::readModel<HistoryCardResponse>(json);
}

QJsonObject HistoryCardResponse::toJson() const {
    return json::writeModel(*this);
}

bool HistoryCardResponse::operator==(const HistoryCardResponse& o) const {
    return fields::equal(*this, o);
}

} // namespace kmt::customer

#include "moc_customer_point_models.cpp"
