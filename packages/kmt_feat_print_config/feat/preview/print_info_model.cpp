/*
 * Reads the per-area tickets out of the server's JSON and reshapes a ticket's bill into the shared
 * order. Parsing a ticket keeps its bill as raw JSON; only mapToOrderModelMB picks fields from it,
 * building a new order on each call.
 */
#include "kmt_feat_print_config/feat/preview/print_info_model.h"

#include <QJsonArray>

namespace kmt::print {

OrderModelMB PrintDataResponseModel::mapToOrderModelMB() const {
    // An absent key, or a value of another type, gives an empty text or 0 here: an amount sent as
    // the string "12000" reads as 0.
    const auto text = [&](const char* key) { return json.value(QLatin1String(key)).toString(); };
    const auto number = [&](const char* key) { return json.value(QLatin1String(key)).toDouble(); };
    QJsonObject order;
    // The bill's billCode, createdDate, billPayment and billProducts take the order's own key
    // names; the other keys stay the same.
    order[QStringLiteral("code")] = text("billCode");
    order[QStringLiteral("billDate")] = text("createdDate");
    order[QStringLiteral("taxAuthorityCode")] = text("taxAuthorityCode");
    order[QStringLiteral("areaUnitName")] = text("areaUnitName");
    order[QStringLiteral("customerName")] = text("customerName");
    for (const char* key :
         {"amount", "discountAmount", "totalPreTax", "vatAmount", "discountVatAmount", "totalAmount"})
        order[QLatin1String(key)] = number(key);
    order[QStringLiteral("payment")] = json.value(QLatin1String("billPayment")).toObject();
    order[QStringLiteral("products")] = json.value(QLatin1String("billProducts")).toArray();
    order[QStringLiteral("areaName")] = text("areaName");
    order[QStringLiteral("haveDiscountVat")] = json.value(QLatin1String("haveDiscountVat")).toBool(false);
    OrderModelMB model = OrderModelMB::fromJson(order);
    // Set on the finished model, since the JSON built above carries no description.
    model.description = text("description");
    return model;
}

PrintInfoModel PrintInfoModel::fromJson(const QJsonObject& json) {
    PrintInfoModel model;
    model.processingAreaId = json.value(QLatin1String("processingAreaId")).toInteger(0);
    model.processingAreaName = json.value(QLatin1String("processingAreaName")).toString();
    model.dataResponse =
        PrintDataResponseModel::fromJson(json.value(QLatin1String("dataResponse")).toObject());
    return model;
}

// Leaves out localOrder and both marks, so a ticket read back from this JSON has them at their
// defaults.
QJsonObject PrintInfoModel::toJson() const {
    return {{QStringLiteral("processingAreaId"), processingAreaId},
            {QStringLiteral("processingAreaName"), processingAreaName},
            {QStringLiteral("dataResponse"), dataResponse.json}};
}

} // namespace kmt::print
