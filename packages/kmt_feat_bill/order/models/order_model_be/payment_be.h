#pragma once

#include "kmt_core/utils/micro_date_time.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_shared_dep/model/payment_mb.h"

namespace kmt::bill {

// The payment of a server bill. The same fields, keys and order as the shared PaymentMB; its
// times are read strictly (a text that is no date-time fails the whole read) and keep their
// microseconds.
struct PaymentBE {
    qint64 creator = 0;
    std::optional<MicroDateTime> createTime;
    qint64 updater = 0;
    std::optional<MicroDateTime> updateTime;
    qint64 id = 0;
    qint64 billId = 0;
    std::optional<QString> paymentMethod;
    double amount = 0;
    double cardAmount = 0;
    double refund = 0;
    int debtType = 0;
    double debt = 0;

    static constexpr auto fields() {
        using M = PaymentBE;
        return std::tuple{field("creator", &M::creator),
                          field("createTime", &M::createTime),
                          field("updater", &M::updater),
                          field("updateTime", &M::updateTime),
                          field("id", &M::id),
                          field("billId", &M::billId),
                          field("paymentMethod", &M::paymentMethod),
                          field("amount", &M::amount),
                          field("cardAmount", &M::cardAmount),
                          field("refund", &M::refund),
                          field("debtType", &M::debtType),
                          field("debt", &M::debt)};
    }

    static PaymentBE fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const PaymentBE&) const;

    // The order's payment; its bill id is 0 whatever this one holds (the order is tied to its
    // bill by the bill itself).
    PaymentMB mapToPaymentMB() const;
};

// The bill's payment from the order's; bill id 0.
PaymentBE mapToOrderPaymentRequest(const PaymentMB& payment);

} // namespace kmt::bill
