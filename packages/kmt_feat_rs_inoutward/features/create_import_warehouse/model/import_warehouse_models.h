#pragma once

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_customer/model/customer_models.h"
#include "kmt_feat_rs_inoutward/features/warehouse/model/warehouse_models.h"
#include "kmt_shared_dep/model/customer_param.h"

#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::rs_inoutward {

// The customer type of suppliers.
inline constexpr int kSupplierType = 3;

// The product query of the goods-receipt picker.
struct ProductRequestList {
    int page = 0;
    int size = 10;
    // None: every group (sent as null).
    std::optional<qint64> groupId;
    QString sort;
    // Sent trimmed.
    QString keyword;

    RequestMap toJson() const;
};

// The supplier query: the customer list's query, written by the same encoder.
using CustomerParam = kmt::CustomerParam;

// One supplier row: the customer package's customer record, which the supplier list sends.
using CustomerResponse = kmt::customer::CustomerResponse;

// The empty supplier the form holds until one is known has type 1; a row the server sends without
// "type" reads 0.
inline CustomerResponse emptySupplier() {
    CustomerResponse supplier;
    supplier.type = 1;
    return supplier;
}

// The name, and " - " with the phone number when there is one.
QString supplierShownText(const CustomerResponse& supplier);

// The body of the create call. The supplier travels under the customer keys.
struct InWardRequest {
    qint64 comId = 0;
    qint64 billId = 0;
    int type = kImport;
    QString typeDesc;
    // "yyyy-MM-dd HH:mm:ss", local time.
    QString date;
    QString customerName;
    qint64 customerId = 0;
    double quantity = 0;
    double amount = 0;
    double discountAmount = 0;
    double costAmount = 0;
    double totalAmount = 0;
    QString description;
    QString paymentMethod;
    QList<ProductWarehouseModel> detail;

    static constexpr auto fields() {
        using M = InWardRequest;
        return std::tuple{field("comId", &M::comId),
                          field("billId", &M::billId),
                          field("type", &M::type),
                          field("typeDesc", &M::typeDesc),
                          field("date", &M::date),
                          field("customerName", &M::customerName),
                          field("customerId", &M::customerId),
                          field("quantity", &M::quantity),
                          field("amount", &M::amount),
                          field("discountAmount", &M::discountAmount),
                          field("costAmount", &M::costAmount),
                          field("totalAmount", &M::totalAmount),
                          field("description", &M::description),
                          field("paymentMethod", &M::paymentMethod),
                          field("detail", &M::detail)};
    }
    QByteArray toJsonText() const { return json::toText(*this); }
    static InWardRequest fromJson(const QJsonObject& json) { return json::readModel<InWardRequest>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

// The body of the stock-tracking call.
struct EnableInventoryTrackingRequest {
    std::optional<qint64> comId;
    qint64 productProductUnitId = 0;
    bool inventoryTracking = true;
    double inventoryCount = 0;
    double purchasePrice = 0;

    static constexpr auto fields() {
        using M = EnableInventoryTrackingRequest;
        return std::tuple{field("comId", &M::comId), field("productProductUnitId", &M::productProductUnitId),
                          field("inventoryTracking", &M::inventoryTracking),
                          field("inventoryCount", &M::inventoryCount),
                          field("purchasePrice", &M::purchasePrice)};
    }
    QByteArray toJsonText() const { return json::toText(*this); }
    static EnableInventoryTrackingRequest fromJson(const QJsonObject& json) {
        return json::readModel<EnableInventoryTrackingRequest>(json);
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

} // namespace kmt::rs_inoutward
