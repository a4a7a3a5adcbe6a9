#pragma once

#include "kmt_core/utils/micro_date_time.h"
#include "kmt_core/utils/model_fields.h"

namespace kmt {

// The payment of an order, as the payment sheet fills it: the money received (`amount`), the part
// paid from the customer's card balance (`cardAmount`), and of what remains to pay either the debt
// (`debt`) or, when the customer paid more, the change (`refund`). The ids and times come from the
// server, to the microsecond as the server writes them, so a bill's payment that goes through an
// order and back to the server keeps its times to the digit.
struct PaymentMB {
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
        using M = PaymentMB;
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

    static PaymentMB fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const PaymentMB&) const;
};

} // namespace kmt
