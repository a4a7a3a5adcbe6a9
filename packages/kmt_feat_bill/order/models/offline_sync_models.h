#pragma once

// The offline side of the bill list: its query of the offline boxes, one stored order with its
// records, and the per-bill results of the sync.

#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_bill/order/data/order/order_model_offline.h"
#include "kmt_feat_bill/order/data/order_payment/payment_offline.h"
#include "kmt_feat_bill/order/data/order_product/order_product_offline.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"

namespace kmt::bill {

// The offline orders' query. Only `status` selects orders; the rest rides along.
struct OrderOfflineRequest {
    QString fromDate;
    QString toDate;
    std::optional<int> status;
    QString key;
    bool isFilter = false;

    static constexpr auto fields() {
        using M = OrderOfflineRequest;
        return std::tuple{field("fromDate", &M::fromDate), field("toDate", &M::toDate),
                          field("status", &M::status), field("key", &M::key),
                          field("isFilter", &M::isFilter)};
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

// One stored offline order with its lines (in box order) and payments.
struct OrderOfflineDetailResponse {
    OrderModelOffline order;
    QList<OrderProductOffline> products;
    QList<PaymentOffline> payments;

    // The bill the sync sends for this order: no id and no code (the server gives both), the
    // order number in "code2", the order's figures, its lines with their toppings and its first
    // payment. Throws JsonError when the order has no payment record: the server takes no bill
    // without one.
    OrderModelBE mapToOrderModelBE() const;
    // What `bill`, which the server names for this order's number, says about this order. Only
    // what a server keeps of any order as it was sent is compared: the total and the
    // bill time (to what the bill writes: the second, the minute or the day), in the forms servers
    // write them back. Lines are not: a server may fold gifts and toppings into their lines or
    // leave out the note lines.
    enum class Held {
        ThisOrder,    // the same total and, where the bill gives it, the same time
        AnotherOrder, // another total or another time: another order holds the number
        Unknown,      // a bill time that does not read: the bill cannot be told apart
    };
    Held heldAs(const OrderModelBE& bill) const;
};

// The bill a sync result is about: "code" is the order number the client sent ("code2"). A server
// that knows the orders' keys names the order's "offlineKey" too; it is read, never written back.
struct BillInfo {
    QJsonValue id = QJsonValue::Null;
    QString code;
    std::optional<QString> offlineKey;

    static constexpr auto fields() {
        using M = BillInfo;
        return std::tuple{field("id", &M::id), field("code", &M::code)};
    }
    // "code" is required: a result without it names no order (JsonError).
    static BillInfo fromJson(const QJsonObject& json);
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const BillInfo& o) const { return fields::equal(*this, o) && offlineKey == o.offlineKey; }
};

// The server's result for one synced bill. "status" false: the bill was refused with "message";
// true or absent: it was taken.
struct OrderSyncResponse {
    std::optional<QString> code;
    std::optional<QString> message;
    BillInfo billInfo;
    std::optional<bool> status;

    static constexpr auto fields() {
        using M = OrderSyncResponse;
        return std::tuple{field("code", &M::code), field("message", &M::message),
                          field("billInfo", &M::billInfo), field("status", &M::status)};
    }
    // "billInfo" is required (JsonError without it).
    static OrderSyncResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const OrderSyncResponse& o) const { return fields::equal(*this, o); }
};

// One element of the sync answer's "data": the result when it reads, none when it does not (it
// then names no order for sure, and the answer as a whole still counts).
struct SyncResult {
    std::optional<OrderSyncResponse> result;

    static SyncResult fromJson(const QJsonObject& json);
    QJsonObject toJson() const { return result ? result->toJson() : QJsonObject(); }
};

} // namespace kmt::bill
