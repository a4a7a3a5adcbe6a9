/*
 * Turns the server's stock-document JSON into models and builds the list query and new receipt
 * lines. Rows and details go through a check of required keys before the generic field reader
 * fills them, so a reply that lacks such a key ends in a JsonError. Dates are lenient: an
 * unreadable one becomes an invalid QDateTime. Rows can be read from parsed JSON or from raw
 * bytes, and both paths ask for the same keys.
 */
#include "kmt_feat_rs_inoutward/features/warehouse/model/warehouse_models.h"

#include "kmt_core/utils/json_bytes.h"
#include "kmt_shared_dep/model/order_product_mb.h"

namespace kmt::rs_inoutward {

namespace {

// The keys a record cannot be read without; the record's own reader checks their kinds.
void requireKeys(const QJsonObject& json, std::initializer_list<QLatin1StringView> keys, const char* what) {
    // Stops at the first absent key, so the error names one key even when several are missing.
    for (const QLatin1StringView key : keys)
        if (json::isAbsent(json.value(key)))
            throw JsonError(QStringLiteral("%1: \"%2\" is missing").arg(QLatin1String(what), key));
}

} // namespace

DocumentDate DocumentDate::fromJsonValue(const QJsonValue& v, QLatin1StringView) {
    if (!v.isString())
        return {};
    // A text that does not parse gives an invalid QDateTime, which isValid() reports and
    // toJsonValue() writes as null.
    return {json::parseDateTime(v.toString()).value_or(QDateTime())};
}

DocumentDate DocumentDate::fromJsonBytesValue(const json::BytesValue& v, QLatin1StringView) {
    if (!v.IsString())
        return {};
    return {json::parseDateTime(json::bytes::textOf(v)).value_or(QDateTime())};
}

QJsonValue DocumentDate::toJsonValue() const {
    return value.isValid() ? QJsonValue(json::dateTimeText(value)) : QJsonValue(QJsonValue::Null);
}

RequestMap WarehouseRequest::toJson() const {
    return RequestMap{{QStringLiteral("comId"), comId},
                      {QStringLiteral("fromDate"), fromDate},
                      {QStringLiteral("toDate"), toDate},
                      {QStringLiteral("type"), type},
                      {QStringLiteral("keyword"), keyword.trimmed()},
                      {QStringLiteral("page"), page},
                      {QStringLiteral("size"), size}};
}

InOutWardList InOutWardList::fromJson(const QJsonObject& json) {
    requireKeys(json,
                {QLatin1StringView("id"), QLatin1StringView("no"), QLatin1StringView("productTypes"),
                 QLatin1StringView("quantity"), QLatin1StringView("totalAmount")},
                "stock document row");
    return json::readModel<InOutWardList>(json);
}

InOutWardList InOutWardList::fromJsonBytes(const json::BytesValue& json) {
    // Keep this key list equal to the one in fromJson, or a row would be accepted on one path and
    // refused on the other.
    return json::bytes::readModel<InOutWardList>(
        json, {"id", "no", "productTypes", "quantity", "totalAmount"}, [](std::string_view key) {
            // The key is a string_view, which need not end in a zero byte, so its length is passed
            // along.
            throw JsonError(QStringLiteral("stock document row: \"%1\" is missing")
                                .arg(QLatin1String(key.data(), qsizetype(key.size()))));
        });
}

QString InOutWardList::dayKey() const {
    return date.isValid() ? date.value.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

ProductWarehouseModel ProductWarehouseModel::fromProduct(const OrderProductMB& product) {
    ProductWarehouseModel line;
    line.productName = product.productName;
    line.productCode = product.productCode;
    // A missing unit becomes "" and a missing unit id 0; NullWhenEmpty then writes both as null.
    line.unitName.value = product.unit.value_or(QString());
    line.unitId.value = product.unitId.value_or(0);
    line.unitPrice = product.purchasePrice;
    line.quantity = 0;
    line.productId = product.productId.value_or(0);
    line.productProductUnitId = product.productProductUnitId;
    line.imageUrl = product.imageUrl;
    line.inventoryTracking = product.inventoryTracking;
    line.inventoryCount = product.inventoryCount;
    line.isPrimary = product.isPrimary;
    return line;
}

WarehouseDetailModel WarehouseDetailModel::fromJson(const QJsonObject& json) {
    requireKeys(json, {QLatin1StringView("detail")}, "stock document");
    return json::readModel<WarehouseDetailModel>(json);
}

} // namespace kmt::rs_inoutward

#include "moc_warehouse_models.cpp"
