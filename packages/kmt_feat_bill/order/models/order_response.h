#pragma once

#include "kmt_core/utils/micro_date_time.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_bill/order/models/customer_card.h"
#include "kmt_shared_dep/model/voucher.h"

namespace kmt::bill {

// One row of the bill list: a server bill (`active` -1) or an offline order (`active` its sync
// state: 1 waiting, 0 synced, 2 failed).
struct OrderResponse {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(QString code2 MEMBER code2 CONSTANT)
    Q_PROPERTY(double totalAmount MEMBER totalAmount CONSTANT)
    Q_PROPERTY(QString customerName MEMBER customerName CONSTANT)
    Q_PROPERTY(QString paymentMethod MEMBER paymentMethod CONSTANT)
    Q_PROPERTY(int status MEMBER status CONSTANT)
    Q_PROPERTY(double debt MEMBER debt CONSTANT)
    Q_PROPERTY(double amount MEMBER amount CONSTANT)
    Q_PROPERTY(int active MEMBER active CONSTANT)
    Q_PROPERTY(QDateTime createTimeValue READ createTimeValue CONSTANT)
    Q_PROPERTY(QDateTime billDateValue READ billDateValue CONSTANT)
    Q_PROPERTY(bool hasCard READ hasCard CONSTANT)
    // The list's day group: the bill date as "yyyy-MM-dd", empty without one.
    Q_PROPERTY(QString billDay READ billDay CONSTANT)
public:
    static constexpr int serverBill = -1;

    qint64 id = 0;
    QString code;
    QString code2;
    double totalAmount = 0;
    qint64 customerId = 0;
    QString customerName;
    QString paymentMethod;
    int status = 0;
    double refund = 0;
    double debt = 0;
    std::optional<MicroDateTime> createTime;
    std::optional<MicroDateTime> billDate;
    std::optional<CustomerCard> customerCard;
    QList<Voucher> vouchers;
    // Read, never written: the screens only test the amount against 0, and the origin is ours.
    double amount = 0;
    // Read last, so every row the server sends is a server bill.
    int active = serverBill;

    static constexpr auto fields() {
        using M = OrderResponse;
        return std::tuple{field("id", &M::id),
                          field("code", &M::code),
                          field("code2", &M::code2),
                          field("totalAmount", &M::totalAmount),
                          field("customerId", &M::customerId),
                          field("customerName", &M::customerName),
                          field("paymentMethod", &M::paymentMethod),
                          field("status", &M::status),
                          field("refund", &M::refund),
                          field("debt", &M::debt),
                          field("createTime", &M::createTime),
                          field("billDate", &M::billDate),
                          field("customerCard", &M::customerCard),
                          field("vouchers", &M::vouchers),
                          field("amount", &M::amount).readOnly(),
                          field("active", &M::active).readOnly()};
    }

    QDateTime createTimeValue() const { return createTime ? createTime->dateTime : QDateTime(); }
    QDateTime billDateValue() const { return billDate ? billDate->dateTime : QDateTime(); }
    QString billDay() const {
        return billDate ? billDate->dateTime.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    }
    // A bill has a card when its customer card carries the card itself.
    bool hasCard() const { return customerCard && customerCard->cardInformation.has_value(); }

    static OrderResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const OrderResponse& o) const;
};

} // namespace kmt::bill
