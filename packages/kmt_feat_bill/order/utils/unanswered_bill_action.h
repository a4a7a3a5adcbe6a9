#pragma once

// A completion, a pay-off or a cancel of a saved bill whose answer never came (the connection
// dropped, a time-out, a gateway's error page, a body that did not read): the server may have
// taken it all the same. Sent again, a completion already made is refused (the cashier reads a
// failure for a bill that was paid, and may take the money another way) or, on a server that takes
// it, is paid twice; a pay-off is recorded twice; a cancel is refused and its kitchen notice never
// prints. So before the same bill is acted on again, it is read back by id, and what it holds
// decides. The order page, the bill list and the bill detail all go through this one keeper.

#include "kmt_core/base_controller/action.h"
#include "kmt_core/models/base_response.h"
#include "kmt_feat_bill/order/models/bill_requests.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"

#include <QHash>
#include <QJsonValue>

#include <optional>

namespace kmt::bill {

class OrderRepository;

class UnansweredBillActions {
public:
    enum class Kind { Done, PayOff, Cancel };

    // What was sent, as far as the bill read back can show it.
    struct Sent {
        Kind kind = Kind::Done;
        qint64 billId = 0;
        // A completion's payment, or what a pay-off paid (cash or transfer, and card).
        double amount = 0;
        double cardAmount = 0;
        // A pay-off: the bill's debt when it was sent.
        double debtBefore = 0;
    };
    static Sent done(const HandlingOrderRequest& request);
    static Sent payOff(const PayDebt& body, const OrderModelBE& before);
    static Sent cancel(qint64 billId);

    // Whether the bill read back holds the action sent: a completion is completed with the
    // payment sent; a pay-off has the debt it had, less what was paid; a cancel is cancelled.
    static bool holdsSent(const OrderModelBE& held, const Sent& sent);

    // Sends `write` for `sent`. An answer that never came keeps the action until the bill is read
    // back; only a closed page (it asks nothing more) or a refused login (the server took
    // nothing) leave no doubt.
    Action<BaseResponsePos<QJsonValue>> send(Sent sent, QCoro::Task<BaseResponsePos<QJsonValue>> write);

    bool isPending(qint64 billId) const { return m_sent.contains(billId); }

    enum class Outcome {
        // Nothing of this bill is kept: act as asked.
        None,
        // The server holds the action tapped again: go on as if its answer had come.
        Taken,
        // It does not (or it holds another of the bill's actions): act as asked, on `bill` as read.
        NotTaken,
        // The bill could not be read: send nothing, the action is still kept.
        Unknown,
    };
    struct Settled {
        Outcome outcome = Outcome::None;
        std::optional<OrderModelBE> bill;
    };
    // Before `tapped` on a bill whose last action got no answer: reads the bill back.
    Action<Settled> settle(OrderRepository& repository, qint64 billId, Kind tapped);

    // What the cashier reads for each outcome.
    static QString takenText(Kind kind);
    static QString unknownText(Kind kind);

private:
    QHash<qint64, Sent> m_sent;
};

} // namespace kmt::bill
