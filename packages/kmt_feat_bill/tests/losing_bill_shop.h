/*
 * Installs request handlers that let one shared shop object act as the bill backend. A test fills
 * the shop's bills and then calls serve, which adds a read route for each bill present at that
 * moment; the remaining fields are looked at during each request, so a test may change them later.
 * The four write routes go through one wrapper that uses up a loss, finds the bill, runs the
 * action and picks the answer. An action therefore only changes the bill and returns a refusal
 * text, empty when it succeeded.
 */
#pragma once

// A shop on the fake server that keeps a few bills and completes, pays off and cancels them as
// the sample shop does (a completion or cancel of a bill in another status is refused; a pay-off
// is added whenever the debt allows it), and that loses the answer to its next writes, after it
// acted or before.

#include "support/envelopes.h"
#include "support/fake_server.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaType>

#include <memory>

namespace kmt::bill::test_data {

struct LosingBillShop {
    enum class Loss { Dropped, BadGateway, Late };
    // Keyed by bill id. The stored JSON is both the shop's state and the body its read route
    // answers. The actions use status 0 for a bill that can be completed, 1 for a completed one
    // and 2 for a cancelled one.
    QHash<qint64, QJsonObject> bills;
    Loss loss = Loss::Dropped;
    // Counted down by each write request, also by one that ends in a refusal. At 0 the writes are
    // answered normally.
    int lossesLeft = 1;
    // When true the bill has already changed when the answer is lost, so a repeated completion
    // meets status 1 and is refused. When false nothing changed and the repeat works like a first
    // try.
    bool actsBeforeLoss = true;
    // The bill's read answers 502.
    bool readFails = false;

    static inline const QString detailPath = QStringLiteral("/api/client/page/bill/by-id/");
    static inline const QString donePath = QStringLiteral("/api/client/page/bill/done-by-id");
    static inline const QString payOffPath = QStringLiteral("/api/client/page/bill/pay-off-debt");
    static inline const QString cancelPath = QStringLiteral("/api/client/page/bill/cancel-by-id");
    static inline const QString cancelDonePath =
        QStringLiteral("/api/client/page/bill/complete/cancel-by-id");

    // Late leaves the switch and sends a normal acceptance after 2000 ms, so it counts as lost
    // only for a client that gives up sooner.
    test::FakeReply lost() const {
        switch (loss) {
        case Loss::Dropped:
            return test::FakeReply::dropped();
        case Loss::BadGateway:
            return test::FakeReply::raw(502, "<html>Bad Gateway</html>");
        case Loss::Late:
            break;
        }
        return test::FakeReply::json(200, test::accepted(), 2000);
    }

    // A refusal travels with HTTP 200; the client learns of it from the envelope in the body.
    static test::FakeReply refused(const QString& text) {
        return test::FakeReply::json(200, test::refusedSaying(QStringLiteral("400"), text));
    }

    // Serves the bills it holds now (by id) and the writes.
    static void serve(test::FakeServer& server, const std::shared_ptr<LosingBillShop>& self) {
        for (auto it = self->bills.cbegin(); it != self->bills.cend(); ++it) {
            const qint64 id = it.key();
            // The handler shares ownership of the shop and looks the bill up at request time, so a
            // read after a lost write shows whether that write took effect.
            server.on("GET", detailPath + QString::number(id), [self, id](const test::RecordedRequest&) {
                if (self->readFails)
                    return test::FakeReply::raw(502, "<html>Bad Gateway</html>");
                return test::FakeReply::json(200, test::accepted(self->bills.value(id)));
            });
        }
        server.on("GET", QStringLiteral("/api/client/page/bill/check-bill-update"),
                  [self](const test::RecordedRequest& r) {
                      const qint64 id = r.query.queryItemValue(QStringLiteral("billId")).toLongLong();
                      // An id the shop does not hold gives an empty object, whose status reads as
                      // 0, so the check accepts it.
                      if (self->bills.value(id).value("status").toInt() != 0)
                          return refused(QStringLiteral("Hoá đơn đã đóng, không thể cập nhật"));
                      return test::FakeReply::json(200, test::accepted());
                  });
        const auto write = [self](auto act) {
            return [self, act](const test::RecordedRequest& r) {
                // Decided before the action runs, because both the early return and the final
                // answer depend on the same loss.
                const bool losing = self->lossesLeft > 0;
                if (losing)
                    --self->lossesLeft;
                if (losing && !self->actsBeforeLoss)
                    return self->lost();
                const QJsonObject body = r.jsonBody();
                // The write bodies name the bill by either key; billId wins when it is present.
                const qint64 id = body.value(body.contains("billId") ? "billId" : "id").toInteger();
                if (!self->bills.contains(id))
                    return refused(QStringLiteral("Không tìm thấy hoá đơn"));
                // The action gets a reference into the hash and edits the stored bill in place.
                // The contains check above keeps operator[] from creating an empty bill for an
                // unknown id.
                const QString refusal = act(self->bills[id], body);
                // A refusal is answered openly even when this request used up a loss.
                if (!refusal.isEmpty())
                    return refused(refusal);
                return losing ? self->lost() : test::FakeReply::json(200, test::accepted());
            };
        };
        const QString wrongStatus = QStringLiteral("Trạng thái hoá đơn không cho phép thao tác này");
        // Builds an action that changes the status only from one given value, so a second
        // identical request is refused.
        const auto move = [wrongStatus](int from, int to) {
            return [wrongStatus, from, to](QJsonObject& bill, const QJsonObject&) {
                if (bill.value("status").toInt() != from)
                    return wrongStatus;
                bill.insert("status", to);
                return QString();
            };
        };
        server.on("PUT", donePath, write([wrongStatus](QJsonObject& bill, const QJsonObject& body) {
                      if (bill.value("status").toInt() != 0)
                          return wrongStatus;
                      bill.insert("status", 1);
                      QJsonObject payment;
                      // A key missing from the body gives an undefined value, and inserting that
                      // leaves the key out of the stored payment.
                      for (const char* key : {"paymentMethod", "amount", "cardAmount", "refund", "debt"})
                          payment.insert(QLatin1StringView(key), body.value(QLatin1StringView(key)));
                      bill.insert("payment", payment);
                      return QString();
                  }));
        server.on("POST", payOffPath, write([](QJsonObject& bill, const QJsonObject& body) {
                      // toObject returns a copy, so the changed payment has to be inserted into
                      // the bill again below.
                      QJsonObject payment = bill.value("payment").toObject();
                      const double debt = payment.value("debt").toDouble();
                      const double paid =
                          body.value("amount").toDouble() + body.value("cardAmount").toDouble();
                      // With a debt of 100, paying 20 in cash and 10 by card makes paid 30 and
                      // leaves 70. The same request sent again is accepted too and leaves 40;
                      // paying 41 after that is refused.
                      if (debt <= 0 || paid <= 0 || paid > debt)
                          return QStringLiteral("Số tiền trả nợ không hợp lệ");
                      payment.insert("amount", payment.value("amount").toDouble() + paid);
                      payment.insert("debt", debt - paid);
                      bill.insert("payment", payment);
                      return QString();
                  }));
        server.on("PUT", cancelPath, write(move(0, 2)));
        // The same target status as the plain cancel, but it starts from a completed bill.
        server.on("PUT", cancelDonePath, write(move(1, 2)));
    }
};

} // namespace kmt::bill::test_data

// Lets a Loss value be stored in a QVariant, as the data columns of Qt Test need.
Q_DECLARE_METATYPE(kmt::bill::test_data::LosingBillShop::Loss)
