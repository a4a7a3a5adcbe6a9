#pragma once

// A save whose answer never came (the connection dropped, a time-out, a gateway error, a body
// that did not read): the server may have made or changed the bill all the same. Before the
// order is sent again, the page asks the server what it holds.

#include "kmt_feat_bill/order/models/bill_requests.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"
#include "kmt_feat_bill/order/models/order_response.h"
#include "kmt_shared_dep/model/order_product_mb.h"

#include <QMap>
#include <QObject>

#include <optional>

namespace kmt::bill {

// The bill as it was sent and how: create or update, saved or paid, and the dish cancellation it
// came from.
struct UnansweredSave {
    OrderModelBE bill;
    bool isUpdate = false;
    bool save = true;
    bool isCancelDish = false;
    std::optional<OrderProductMB> product;
    // A create: the highest bill id the server listed for the order date's day before it went out
    // (0 for a day without bills); none when the list could not be read. The server numbers its
    // bills as it makes them, so a bill at or below it was there before the send, however like
    // the sent one it is (an identical sale of this till or another, in the same second).
    std::optional<qint64> heldBefore;

    // A bill this program sent carries what it made itself: its tax-authority code (a new one
    // for every send, unique on this device unless the company lacks its parts and every bill
    // gets the default code) and its order date, to the second. A bill the server holds is the
    // one created when it was made after the send (above `heldBefore`), these agree and so does
    // what was sold: buyer, table, delivery, note, total, lines (unit and quantity). Its status
    // and payment are the sent ones, or have moved on since at another till (paid, cancelled).
    // What the server adds (ids, its code, times) does not count.
    static bool holdsSentBill(const OrderModelBE& held, const OrderModelBE& sent,
                              std::optional<qint64> heldBefore = std::nullopt);
    // An update was taken when the bill holds every field it sent, lines and payment included;
    // what the server keeps of its own (ids, its code and times, the kitchen's counts) aside.
    static bool holdsSentUpdate(const OrderModelBE& held, const OrderModelBE& sent);

    // A bill of the day's list that may be the one sent: made after the send, the same total and,
    // where the list gives them, the same buyer and order date. Only these are read in full.
    static bool mayBeSentBill(const OrderResponse& row, const OrderModelBE& sent,
                              std::optional<qint64> heldBefore = std::nullopt);

    // A bill of the day's list that may be the one sent, changed since at another till (its lines,
    // total and code are that till's now): made after the send, the same order date to the second
    // and, where the list gives it, the same buyer.
    static bool mayBeEditedBill(const OrderResponse& row, const OrderModelBE& sent,
                                std::optional<qint64> heldBefore);
    // Read in full, it also has the sent delivery and table. Nothing the server keeps tells it from
    // another till's bill of that second, so it is never taken for the one sent: the cashier is
    // asked before the order goes again.
    static bool mayBeSentBillEditedElsewhere(const OrderModelBE& held, const OrderModelBE& sent,
                                             std::optional<qint64> heldBefore);

    // Before a create goes out, the day's list from its newest bills (by order date or as made)
    // down to the first one dated before this order: every bill that could pass for it is among
    // those read, and the highest of their ids is `heldBefore`.
    static OrderRequest markRequest(const OrderModelBE& sent, int page);
    static constexpr int markPageSize = 20;
    static constexpr int maxMarkPages = 10;
    // Whether the rows of a page reach below the order's date, so that no further page is read.
    static bool reachesBelow(const QList<OrderResponse>& rows, const OrderModelBE& sent);

    // A bill with a tax-authority code of its own is searched by it first: a server whose search
    // covers the code answers with that bill alone.
    static bool hasOwnCode(const OrderModelBE& sent);
    static OrderRequest codeRequest(const OrderModelBE& sent);
    static constexpr int codePageSize = 20;

    // Then the day's list itself, page by page, every status (a bill paid or cancelled meanwhile
    // neither leaves the list nor moves the bills after it onto pages already read): a server whose
    // search does not cover the code, or the default code every bill of the company shares, still
    // lists the bill there, wherever the day's other bills put it.
    static OrderRequest dayRequest(const OrderModelBE& sent, int page);
    static constexpr int dayPageSize = 100;
    // A day longer than this many pages is not read to its end: the bill is neither found nor
    // ruled out, and the cashier is told so.
    static constexpr int maxDayPages = 100;
    // A day that lost bills while it was read (one moved to another day) is read again from its
    // start, this many times at most.
    static constexpr int maxDayReads = 3;
    struct LookupIncomplete {};

    // The kitchen's tickets (2, then 3 for a cancel notice) a save of the kitchen flow would have
    // printed once answered: a new order whose lines the kitchen makes, or an edit by what it
    // added to or took from the quantities the kitchen was told (`told`); a dish cancellation by
    // what it chose (`chosen`).
    static QList<int> kitchenTicketsOf(bool isUpdate, bool isCancelDish, const QList<OrderProductMB>& lines,
                                       const QMap<qint64, double>& told, const QList<int>& chosen);
};

// The saves whose answer never came and whose page was left before the server could say whether
// it took them. They live as long as the program, so that a bill the server did take still reaches
// the kitchen: the next order page of the company asks the server about them. Held, the tickets the
// kitchen was never given print once and the save is forgotten; not held, it is forgotten; not
// known, it stays for the page after.
class UnansweredBillSaves : public QObject {
    Q_OBJECT
public:
    struct Kept {
        UnansweredSave save;
        QList<int> kitchenTickets;
    };

    explicit UnansweredBillSaves(QObject* parent = nullptr) : QObject(parent) {}

    void keep(UnansweredSave save, QList<int> kitchenTickets);
    // The company's saves no page is asking about, now claimed by the caller until it forgets
    // or releases each.
    QList<qint64> claim(qint64 comId);
    std::optional<Kept> kept(qint64 key) const;
    void release(qint64 key);
    void forget(qint64 key);
    qsizetype size() const { return m_kept.size(); }

private:
    QMap<qint64, Kept> m_kept;
    QList<qint64> m_claimed;
    qint64 m_nextKey = 1;
};

} // namespace kmt::bill
