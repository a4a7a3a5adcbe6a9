/*
 * Builds a customer from JSON, throwing a JsonError that names the key when id or comId is absent,
 * before the fields are read.
 */
#include "kmt_feat_bill/order/models/order_responses.h"

namespace kmt::bill {

CustomerResponse CustomerResponse::fromJson(const QJsonObject& json) {
    for (const char* key : {"id", "comId"})
        if (json::isAbsent(json.value(QLatin1StringView(key))))
            throw JsonError(QStringLiteral("\"%1\": missing").arg(QLatin1StringView(key)));
    return json::readModel<CustomerResponse>(json);
}

} // namespace kmt::bill
