/*
 * Remembers bill actions whose answer was lost and later decides, from the bill read back, whether
 * the server took them. A caller describes the action with done, payOff or cancel and passes it to
 * send, which keeps it when the failure leaves doubt. Before the next action on that bill, settle
 * reads the bill and compares it with what was kept. The memory is one entry per bill id, held by
 * this object alone.
 */
#include "kmt_feat_bill/order/utils/unanswered_bill_action.h"

#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/repository/order_repository.h"

#include <cmath>

namespace kmt::bill {

namespace {

// Amounts are doubles, so they count as equal when less than half a hundredth apart: 10.001 equals
// 10, 10.01 does not.
bool sameMoney(double a, double b) {
    return std::abs(a - b) < 0.005;
}

} // namespace

UnansweredBillActions::Sent UnansweredBillActions::done(const HandlingOrderRequest& request) {
    Sent out;
    out.kind = Kind::Done;
    out.billId = request.billId;
    out.amount = request.amount;
    out.cardAmount = request.cardAmount;
    return out;
}

// `before` must be the bill as it stood before the pay-off is sent, since holdsSent subtracts the
// payment from its debt. A bill without a payment counts as having no debt.
UnansweredBillActions::Sent UnansweredBillActions::payOff(const PayDebt& body, const OrderModelBE& before) {
    Sent out;
    out.kind = Kind::PayOff;
    out.billId = body.id;
    out.amount = body.amount;
    out.cardAmount = body.cardAmount;
    out.debtBefore = before.payment ? before.payment->debt : 0;
    return out;
}

UnansweredBillActions::Sent UnansweredBillActions::cancel(qint64 billId) {
    Sent out;
    out.kind = Kind::Cancel;
    out.billId = billId;
    return out;
}

bool UnansweredBillActions::holdsSent(const OrderModelBE& held, const Sent& sent) {
    switch (sent.kind) {
    case Kind::Done:
        // Both parts must match, not just their sum: a bill completed with 100 by card does not
        // confirm a completion sent with 100 in `amount`.
        return held.status == 1 && held.payment && sameMoney(held.payment->amount, sent.amount) &&
               sameMoney(held.payment->cardAmount, sent.cardAmount);
    case Kind::PayOff:
        // The debt has fallen by what was paid since the send. A debt that stands as it was is
        // not paid; one changed by another sum was paid by someone else.
        return held.payment && sameMoney(held.payment->debt, sent.debtBefore - sent.amount - sent.cardAmount);
    case Kind::Cancel:
        return held.status == 2;
    }
    return false;
}

Action<BaseResponsePos<QJsonValue>>
UnansweredBillActions::send(Sent sent, QCoro::Task<BaseResponsePos<QJsonValue>> write) {
    // A new action on the bill replaces whatever was kept of it: this one is now the last sent.
    m_sent.remove(sent.billId);
    try {
        BaseResponsePos<QJsonValue> reply = co_await std::move(write);
        co_return reply;
    } catch (const RequestError& error) {
        // The action is kept just when the server may have taken it; the error is rethrown either
        // way, so the caller still sees the failure.
        if (error.mayHaveBeenTaken())
            m_sent.insert(sent.billId, sent);
        throw;
    }
}

// `repository` is held by reference across the await, so it must outlive the returned action.
Action<UnansweredBillActions::Settled> UnansweredBillActions::settle(OrderRepository& repository,
                                                                     qint64 billId, Kind tapped) {
    Settled out;
    const auto kept = m_sent.constFind(billId);
    if (kept == m_sent.cend())
        co_return out;
    // The entry is copied before the await, because another send or settle may change the hash
    // meanwhile and leave the iterator invalid.
    const Sent sent = *kept;
    try {
        BaseResponsePos<OrderModelBE> reply = co_await repository.getBillDetail(billId);
        out.bill = std::move(reply).dataOrThrow();
    } catch (const RequestError& error) {
        // A cancelled read is passed on instead of becoming Unknown; the entry stays kept in both
        // cases, as it is removed after a successful read.
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
        out.outcome = Outcome::Unknown;
        co_return out;
    } catch (const ResponseRefused&) {
        out.outcome = Outcome::Unknown;
        co_return out;
    }
    m_sent.remove(billId);
    // A different action tapped gives NotTaken even if the kept one went through: after a kept
    // pay-off, a tapped cancel gets the fresh bill and decides on that.
    out.outcome = sent.kind == tapped && holdsSent(*out.bill, sent) ? Outcome::Taken : Outcome::NotTaken;
    co_return out;
}

QString UnansweredBillActions::takenText(Kind kind) {
    switch (kind) {
    case Kind::Done:
        return kmt::tr(QStringLiteral("bills_doneFoundOnServer"));
    case Kind::PayOff:
        return kmt::tr(QStringLiteral("bills_payOffFoundOnServer"));
    case Kind::Cancel:
        return kmt::tr(QStringLiteral("bills_cancelFoundOnServer"));
    }
    return {};
}

QString UnansweredBillActions::unknownText(Kind kind) {
    switch (kind) {
    case Kind::Done:
        return kmt::tr(QStringLiteral("bills_doneStateUnknown"));
    case Kind::PayOff:
        return kmt::tr(QStringLiteral("bills_payOffStateUnknown"));
    case Kind::Cancel:
        return kmt::tr(QStringLiteral("bills_cancelStateUnknown"));
    }
    return {};
}

} // namespace kmt::bill
