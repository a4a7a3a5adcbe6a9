#include "kmt_feat_rs_inoutward/features/create_import_warehouse/model/import_warehouse_models.h"

namespace kmt::rs_inoutward {

RequestMap ProductRequestList::toJson() const {
    return RequestMap{
        {QStringLiteral("page"), page},
        {QStringLiteral("size"), size},
        {QStringLiteral("groupId"), groupId ? QJsonValue(*groupId) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("sort"), sort},
        {QStringLiteral("keyword"), keyword.trimmed()}};
}

CustomerResponse CustomerResponse::fromJson(const QJsonObject& json) {
    for (const auto key : {QLatin1StringView("id"), QLatin1StringView("comId")})
        if (json::isAbsent(json.value(key)))
            throw JsonError(QStringLiteral("supplier: \"%1\" is missing").arg(key));
    CustomerResponse row = json::readModel<CustomerResponse>(json);
    // A row the server sends without "type" reads 0; only the empty supplier the form starts with
    // has type 1.
    if (json::isAbsent(json.value(QLatin1StringView("type"))))
        row.type = 0;
    return row;
}

QString CustomerResponse::shownText() const {
    return phoneNumber.isEmpty() ? name : name + QStringLiteral(" - ") + phoneNumber;
}

} // namespace kmt::rs_inoutward

#include "moc_import_warehouse_models.cpp"
