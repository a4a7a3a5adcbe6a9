#pragma once

// A write (a create, an update, a delete, a top-up) whose answer never came: the connection
// dropped after the server acted, a time-out, a gateway's error page, a body that did not read.
// The server may hold it all the same, and the same write sent again makes a second record, moves
// a balance twice, or is refused ("đã tồn tại") for a record that was made. So a controller sends
// its writes through an UnansweredWrites keeper: a write that ended with
// RequestError::mayHaveBeenTaken() is kept, under a key of the controller's choosing, and before
// the next attempt of the same write the screen's check learns what the server holds:
//
//   Taken     the server holds it: go on as if its answer had come (show it, close the form);
//   NotTaken  it does not: send;
//   Unknown   the server could not be asked: send nothing, say so in the screen's words.
//
// The rules a check is built from are below (allPages, heldBeforeSend, newRecordHolding, balanceFate,
// stateFate, AssignmentsFate, deleteFate, deleteFateAmong, confirmSendAgain); docs/patterns.md shows a
// screen's use.

#include "kmt_core/base_controller/action.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/models/base_response.h"
#include "kmt_core/utils/translate.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace kmt {

class BaseController;
class Feedback;

// What the server holds of a write whose answer never came, as the screen's check learnt it.
enum class WriteFate { Taken, NotTaken, Unknown };

// Thrown by a check that could not read all it needed (a lookup past its page limit): the write
// stays kept and the tap ends as Unknown.
struct FateNotLearnt {};

// Runs a screen's check for its answer alone: a check that could not ask the server (no answer, a
// refusal, FateNotLearnt) is Unknown, and a closed page's cancel goes on to the runner. settle()
// runs its check through it; a screen that must learn a fate a second time (a copy refused as held
// after a lost answer) calls it itself.
inline Action<WriteFate> learnFate(Action<WriteFate> check) {
    try {
        co_return co_await std::move(check);
    } catch (const RequestError& error) {
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
    } catch (const ResponseRefused&) {
    } catch (const FateNotLearnt&) {
    }
    co_return WriteFate::Unknown;
}

template <typename Sent, typename Key = QString>
class UnansweredWrites {
public:
    // Sends `write`, which carries `sent`. A new write under `key` replaces what was kept of it:
    // this one is now the last sent. An answer that never came keeps `sent` until its check;
    // only a closed page (it asks nothing more) or an end that shows the server took nothing
    // (mayHaveBeenTaken() false) leave no doubt. Whatever ended the write goes on to the caller,
    // a kept one marked keptUnanswered() so the runner says the write may have been done.
    template <typename Reply>
    Action<Reply> send(Key key, Sent sent, QCoro::Task<Reply> write) {
        m_sent.remove(key);
        try {
            Reply reply = co_await std::move(write);
            co_return reply;
        } catch (const RequestError& error) {
            if (!error.mayHaveBeenTaken())
                throw;
            m_sent.insert(key, std::move(sent));
            // Said as an answer lost, not as a failure to connect: the write may be on the server,
            // and typing it again in a fresh form would make it twice.
            throw error.keptUnanswered();
        }
    }

    bool isPending(const Key& key) const { return m_sent.contains(key); }
    // What was sent under `key`, while it is kept.
    std::optional<Sent> pending(const Key& key) const {
        const auto kept = m_sent.constFind(key);
        if (kept == m_sent.cend())
            return std::nullopt;
        return *kept;
    }
    // The keys of every write kept, for a screen that must learn them all before it leaves.
    QList<Key> pendingKeys() const { return m_sent.keys(); }
    void forget(const Key& key) { m_sent.remove(key); }

    // Before the next attempt of the write kept under `key`: runs `check` (made from
    // pending(key)). Taken or NotTaken settle the write and forget it; a check that could not ask
    // the server (no answer, a refusal, FateNotLearnt) is Unknown and the write stays kept for
    // the next tap. A closed page's cancel goes on to the runner, which ends the action quietly.
    Action<WriteFate> settle(Key key, Action<WriteFate> check) {
        const WriteFate fate = co_await learnFate(std::move(check));
        if (fate != WriteFate::Unknown)
            m_sent.remove(key);
        co_return fate;
    }

private:
    QHash<Key, Sent> m_sent;
};

// ---- the rules a check is built from ------------------------------------------------------------

namespace detail {
inline qint64 recordId(qint64 id) {
    return id;
}
// A row whose id the server may leave out reads as 0: never one known before the send.
template <typename Id>
qint64 recordId(const std::optional<Id>& id) {
    return id ? qint64(*id) : 0;
}
} // namespace detail

// A record that has a name, a code, a phone or a barcode: the ids of the records the screen
// already knew before the send (the rows it had read, a lookup by the same key), kept with what
// was sent, so a record the server held before is never taken for the one sent.
template <typename Row>
QSet<qint64> idsOf(const QList<Row>& rows) {
    QSet<qint64> ids;
    for (const Row& row : rows)
        ids.insert(detail::recordId(row.id));
    return ids;
}

// Just before a create of such a record goes out: the ids of the records `lookup` reads under its
// key (its name, code, phone or barcode), to keep with what is sent. A lookup that could not ask
// the server (no answer, a refusal) ends the tap there: nothing is sent and the runner shows the
// failure, so the next tap asks again; sent without it, a lost answer's check could take a record
// held before for the one sent. One past its page limit (FateNotLearnt) lets the create go: a
// check after a lost answer meets the same limit and is Unknown, it takes nothing.
template <typename Row>
Action<QSet<qint64>> heldBeforeSend(Action<QList<Row>> lookup) {
    try {
        const QList<Row> rows = co_await std::move(lookup);
        co_return idsOf(rows);
    } catch (const FateNotLearnt&) {
    }
    co_return QSet<qint64>();
}

// The first of `rows` (read back by the record's name, code, phone or barcode) that the server did
// not hold before the send and that holds every field sent (`holds(row)`).
template <typename Row, typename Holds>
std::optional<Row> newRecordHolding(const QList<Row>& rows, const QSet<qint64>& heldBefore, Holds&& holds) {
    for (const Row& row : rows) {
        if (heldBefore.contains(detail::recordId(row.id)))
            continue;
        if (holds(row))
            return row;
    }
    return std::nullopt;
}

// A check's lookup (by a name, code or phone) read page by page: `readPage(query)` asks for the
// query's page of `query.size` rows. It has all the server holds once a page comes short or as
// many rows as the server counts (0: no count given) are read; still more after `maxPages` pages
// cannot tell (FateNotLearnt).
template <typename Row, typename Query, typename ReadPage>
Action<QList<Row>> allPages(Query query, int maxPages, ReadPage readPage) {
    QList<Row> rows;
    for (int page = 0; page < maxPages; ++page) {
        query.page = page;
        BaseResponseBoList<Row> reply = co_await readPage(query);
        const qint64 count = reply.count;
        const QList<Row> got = std::move(reply).dataOrThrow();
        rows.append(got);
        if (got.size() < query.size || (count > 0 && rows.size() >= count))
            co_return rows;
    }
    throw FateNotLearnt{};
}

// A record's fate once it is looked for: found is Taken, missing is NotTaken.
inline WriteFate recordFate(bool found) {
    return found ? WriteFate::Taken : WriteFate::NotTaken;
}

// Two amounts of money or points the same to the cent.
inline bool sameAmount(double a, double b) {
    return std::abs(a - b) < 0.005;
}

// A balance (money, points) read back after a change of `change` sent when it stood at `before`:
// moved by the change is Taken, where it stood is NotTaken; moved by another sum (someone else
// changed it meanwhile) cannot tell, Unknown, and the user decides on the balance shown.
inline WriteFate balanceFate(double before, double now, double change) {
    if (sameAmount(now, before + change))
        return WriteFate::Taken;
    if (sameAmount(now, before))
        return WriteFate::NotTaken;
    return WriteFate::Unknown;
}

// A state (a status, a flag, a unit) read back after a change from `before` to `sent`: holding the
// sent state is Taken, still the old one is NotTaken, any third is Unknown.
template <typename State>
WriteFate stateFate(const State& before, const State& now, const State& sent) {
    if (now == sent)
        return WriteFate::Taken;
    if (now == before)
        return WriteFate::NotTaken;
    return WriteFate::Unknown;
}

// Many rows ticked or unticked in one write (cards, customers, products given a voucher), each
// row's wanted state kept by its id, read back page by page: `count` each page's rows; all of them
// found as wanted is Taken, all as before NotTaken, a mix Unknown. None of them found (another
// search, a page limit) cannot tell: FateNotLearnt.
class AssignmentsFate {
public:
    explicit AssignmentsFate(const QHash<qint64, bool>& wanted) : m_wanted(wanted) {}

    template <typename Row, typename IdOf, typename Holds>
    void count(const QList<Row>& rows, IdOf&& idOf, Holds&& holds) {
        for (const Row& row : rows) {
            const auto wanted = m_wanted.constFind(idOf(row));
            if (wanted == m_wanted.constEnd())
                continue;
            if (holds(row) == *wanted)
                ++m_made;
            else
                ++m_asBefore;
        }
    }

    WriteFate fate() const {
        if (m_made + m_asBefore == 0)
            throw FateNotLearnt{};
        if (m_asBefore == 0)
            return WriteFate::Taken;
        return m_made == 0 ? WriteFate::NotTaken : WriteFate::Unknown;
    }

private:
    QHash<qint64, bool> m_wanted;
    int m_made = 0;
    int m_asBefore = 0;
};

// A delete: a record the server no longer holds is deleted (Taken), also when the delete sent
// again is refused for a record not found; one still held is NotTaken.
inline WriteFate deleteFate(bool stillHeld) {
    return stillHeld ? WriteFate::NotTaken : WriteFate::Taken;
}

// A delete of record `id` against the rows read back after it (the record by id, its name, the
// whole list, all of it): one of them still bearing the id is NotTaken, none is Taken. The rows
// must be all the server holds under what was asked: a page cut short is FateNotLearnt.
template <typename Row>
WriteFate deleteFateAmong(const QList<Row>& rows, qint64 id) {
    for (const Row& row : rows)
        if (detail::recordId(row.id) == id)
            return WriteFate::NotTaken;
    return WriteFate::Taken;
}

// A refusal that follows a lost answer and names the record as held ("đã tồn tại", "đã được phát
// hành") is the server saying what it holds: the screen's check settles it, it is never shown as
// a bare failure.
inline bool refusalNames(const ResponseRefused& refusal, const QString& phrase) {
    return refusal.text().contains(phrase, Qt::CaseInsensitive) ||
           refusal.reason().contains(phrase, Qt::CaseInsensitive);
}

// The server's own words for a record it already holds ("Số điện thoại đã tồn tại", "Mã voucher
// đã tồn tại"; a phone number or a device name "đã được đăng ký") and for an invoice already
// published, kept with the program's other texts.
inline bool refusedAsHeld(const ResponseRefused& refusal) {
    return refusalNames(refusal, kmt::tr(QStringLiteral("label_serverRecordHeld"))) ||
           refusalNames(refusal, kmt::tr(QStringLiteral("label_serverRecordRegistered")));
}
inline bool refusedAsPublished(const ResponseRefused& refusal) {
    return refusalNames(refusal, kmt::tr(QStringLiteral("label_serverInvoicePublished")));
}

// A send that cannot be read back (an e-mail): the user is asked before it goes again. On
// "confirm" `sendAgain` runs, unless `owner` has closed meanwhile. Without a feedback nothing is
// sent: a second e-mail is never sent unasked.
void confirmSendAgain(BaseController& owner, Feedback* feedback, const QString& message,
                      const QString& confirmLabel, std::function<void()> sendAgain);

} // namespace kmt
