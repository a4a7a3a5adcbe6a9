#pragma once

#include "kmt_core/utils/model_fields.h"

namespace kmt::bill {

// The payment of an offline order (record type 60), keyed by its id in the payment box; `billId`
// is the order's id.
struct PaymentOffline {
    static constexpr int kBoxTypeId = 60;
    // The record index of `billId`, kept indexed in its box to find an order's entries.
    static constexpr int kBillIdBoxField = 2;

    qint64 id = 0;
    qint64 comId = 0;
    qint64 billId = 0;
    std::optional<QString> paymentMethod;
    double totalBill = 0;
    double amount = 0;
    double refund = 0;
    int debtType = 0;
    double debt = 0;
    int active = 1;
    std::optional<QDateTime> createTime;
    std::optional<QDateTime> updateTime;

    static constexpr auto fields() {
        using M = PaymentOffline;
        return std::tuple{field("id", &M::id).box(0),
                          field("comId", &M::comId).box(1),
                          field("billId", &M::billId).box(kBillIdBoxField),
                          field("paymentMethod", &M::paymentMethod).box(3),
                          field("totalBill", &M::totalBill).box(4),
                          field("amount", &M::amount).box(5),
                          field("refund", &M::refund).box(6),
                          field("debtType", &M::debtType).box(7),
                          field("debt", &M::debt).box(8),
                          field("active", &M::active).box(9),
                          field("createTime", &M::createTime).box(10),
                          field("updateTime", &M::updateTime).box(11)};
    }

    QCborMap toBoxRecord() const;
    static PaymentOffline fromBoxRecord(const BoxRecordReader& r);
    QJsonObject toJson() const;
    bool operator==(const PaymentOffline&) const;
};

} // namespace kmt::bill

Q_DECLARE_METATYPE(kmt::bill::PaymentOffline)
