#pragma once

// What the bill list sends with its calls, and its status tabs.

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/model_fields.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kmt::bill {

// The query of the server's bill list. Dates go out as "yyyy-MM-dd HH:mm:ss" and, like the status,
// as the bare key when unset; the keyword as "keyword=" when empty; the empty sort adds nothing.
struct OrderRequest {
    static constexpr int pageSize = 10;

    int page = 0;
    int size = pageSize;
    QStringList sort;
    QString keyword;
    std::optional<int> status; // none: every status
    std::optional<QDateTime> fromDate;
    std::optional<QDateTime> toDate;

    RequestMap toRequestMap() const;
    bool operator==(const OrderRequest&) const = default;
};

// One status tab of the bill list; no status for the tab of every status.
struct StatusBill {
    Q_GADGET
    QML_VALUE_TYPE(statusBill)
    Q_PROPERTY(QVariant status READ statusValue CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int position MEMBER position CONSTANT)
public:
    std::optional<int> status;
    QString title;
    int position = 0;

    QVariant statusValue() const { return status ? QVariant(*status) : QVariant(); }
    bool operator==(const StatusBill&) const = default;
};

// A cancel, a cancel of a completed bill, or the check before a change. The cancel and the check
// send billId, comId, billCode; the cancel of a completed bill sends paymentMethod in place of the
// code.
struct CancelUpdateOrderRequest {
    qint64 billId = 0;
    qint64 comId = 0;
    QString billCode;
    QString paymentMethod;

    RequestMap toRequestMap() const;
    RequestMap toRequestMapCancelCompletedBill() const;
};

// The completion of a bill with its payment.
struct HandlingOrderRequest {
    qint64 billId = 0;
    QString billCode;
    QString paymentMethod;
    QString paymentTime; // "yyyy-MM-dd HH:mm:ss"
    double amount = 0;
    double cardAmount = 0;
    double refund = 0;
    double debt = 0;

    static constexpr auto fields() {
        using M = HandlingOrderRequest;
        return std::tuple{field("billId", &M::billId),
                          field("billCode", &M::billCode),
                          field("paymentMethod", &M::paymentMethod),
                          field("paymentTime", &M::paymentTime),
                          field("amount", &M::amount),
                          field("cardAmount", &M::cardAmount),
                          field("refund", &M::refund),
                          field("debt", &M::debt)};
    }
    RequestMap toRequestMap() const;
};

// A payment against a bill's debt.
struct PayDebt {
    qint64 id = 0;
    double amount = 0;
    double cardAmount = 0;
    QString paymentMethod;

    static constexpr auto fields() {
        using M = PayDebt;
        return std::tuple{field("id", &M::id), field("amount", &M::amount),
                          field("cardAmount", &M::cardAmount), field("paymentMethod", &M::paymentMethod)};
    }
    RequestMap toRequestMap() const;
};

} // namespace kmt::bill
