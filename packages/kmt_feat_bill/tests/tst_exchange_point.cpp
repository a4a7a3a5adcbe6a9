// The loyalty-point exchange of the order page: the sheet's controller (typed points fill the
// money, the confirm key's checks), the exchange sent against a fake server with the page's
// customer updated, and the sheet in both layouts opened through the navigator.

#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/exchange_point/exchange_point.h"
#include "kmt_feat_bill/order/create_order/exchange_point/exchange_point_ctrl.h"
#include "kmt_feat_bill/order/create_order/repository/online/order_api_url.h"
#include "kmt_feat_bill/routes/route_page_order_points.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;
using kmt::test::FakeReply;

namespace {

// A card of `points` points; `redeem` -1 stands for a customer without card information.
CardArgument xpCard(qint64 points, qint64 redeem, double money = 20000) {
    CardArgument card;
    card.pointBalance = points;
    card.moneyBalance = money;
    // Only a negative redeem leaves cardInformation unset. A redeem of 0 still builds a card, one
    // without a policy, and the two go different ways at the confirm key: 0 asks first, -1 closes
    // with the exchange at once.
    if (redeem >= 0) {
        CardInformation info;
        info.cardId = 100;
        info.cardName = QStringLiteral("Thẻ bạc");
        info.point = points;
        info.amount = money;
        info.redeemValue = redeem;
        card.cardInformation = info;
    }
    return card;
}

// The card information is taken from xpCard, so the points and money on the customer and on its
// card start out equal. The id comes back in the customerIds of the sent exchange and at the end
// of the address used to read the customer.
CustomerResponse xpCustomer(qint64 id, qint64 points, qint64 redeem, double money) {
    CustomerResponse c;
    c.id = id;
    c.code = QStringLiteral("KH4");
    c.name = QStringLiteral("Hoàng Thị Hà");
    c.pointBalance = points;
    c.moneyBalance = money;
    c.cardInformation = xpCard(points, redeem, money).cardInformation;
    return c;
}

// Accepted and refused envelopes are both served with HTTP 200 in these tests, so the outcome is
// told by the body and not by the status code. An empty message leaves the message list empty
// instead of adding a blank entry.
QJsonObject xpEnvelope(bool status, const QString& message = {}) {
    QJsonArray messages;
    if (!message.isEmpty())
        messages.append(QJsonObject{{"code", "ERR"}, {"message", message}});
    return status ? test::accepted(QJsonValue::Null, messages) : test::refused(QString(), messages);
}

// A missing item reads as an empty string, so a comparison fails with a readable difference
// instead of crashing the test on a null pointer.
QString xpText(QQuickItem* item, const char* property = "text") {
    return item ? item->property(property).toString() : QString();
}

// The sheet answered by the test: what it was opened with, and the exchange it closes with.
class XpSheet : public ExchangePointSheet {
public:
    // Left unset, it stands for a sheet closed without an exchange. It is not used up by an
    // opening, so a second opening of the same sheet closes with the same exchange again.
    std::optional<SavePointRequest> answer;
    QList<CardArgument> opened;
    // Records the card before answering, so the size of opened counts the openings, including
    // those that close with nothing. There is no co_await inside, so the sheet never waits for
    // input.
    QCoro::Task<std::optional<SavePointRequest>> openExchangePoint(CardArgument argument) override {
        opened.append(argument);
        co_return answer;
    }
};

} // namespace

// Qt Test runs init and cleanup around every data row, so each row works on its own PageFixture:
// its own fake server, feedback record and navigator. The tests of the sheet's controller read its
// finished signal, the tests of the order controller read the requests the server received, and
// the last ones drive real QML.
class TestExchangePoint : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // Starts the sheet's controller with no sheet on screen. Closing then shows only as the
    // finished signal, and dialogs and snack bars only as calls recorded in the page's feedback.
    ExchangePointCtrlImp* sheetCtrl(const CardArgument& card) {
        auto* ctrl = page->start(new ExchangePointCtrlImp(card, &page->request));
        ctrl->initKeyboard();
        return ctrl;
    }

    // Builds the order controller with the given sheet in place of the navigator's one. The
    // customer is assigned straight to the field, after initControllers, so a test that shows the
    // page has to call publishCustomer itself.
    CreateOrderCtrlImp* orderCtrl(std::shared_ptr<ExchangePointSheet> sheet,
                                  const CustomerResponse& customer) {
        CreateOrderServices s;
        s.features = page->services(false);
        s.connectivity = &page->connectivity;
        s.clock = &page->clock;
        s.pointSheet = std::move(sheet);
        auto* ctrl = page->adopt(new CreateOrderCtrlImp(s));
        ctrl->setFeedback(&page->feedback);
        ctrl->initControllers();
        ctrl->customer = customer;
        return ctrl;
    }

    // Shows the navigator on the order points route. This has to succeed before a sheet is opened,
    // since NavigatorExchangePointSheet works on this same navigator.
    bool openHost(bool tablet) {
        return page->showNavigator(tablet, RoutePageOrderPoints::route()) != nullptr;
    }

    // The search for lineValue starts inside the named line, because the balance and the rate both
    // hold a child of that name. A line that is not found gives an empty string.
    QString lineValue(const char* line) {
        return xpText(
            test::WindowDriver::findIn(page->find(QLatin1String(line)), QStringLiteral("lineValue")));
    }

    // The key is looked up inside the named keypad, so the press cannot land on a key of the same
    // name in the other keypad.
    bool pressKey(const char* keypad, const char* key) {
        return page->click(test::WindowDriver::findIn(page->find(QLatin1String(keypad)), QLatin1String(key)));
    }

    // Keeps the order of the calls. The tests compare the whole list, which checks the text and
    // also that no further snack bar was shown.
    QStringList snackTexts() const {
        QStringList out;
        for (const auto& call : page->feedback.callsOf(QStringLiteral("snackBar")))
            out.append(call.text);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        page = std::make_unique<test::PageFixture>();
        page->appInfor.lastCompany.displayConfig = QStringLiteral("[]");
        // This company id is the comId expected in the body of the sent exchange. The write is
        // awaited so that the id is stored before the test body starts.
        test::await(page->appBox.put(QStringLiteral("key_com_id"), 2001));
    }
    void cleanup() { page.reset(); }

    // Points × the redeem value, never more than the whole balance is worth; unreadable counts 0.
    void typedPointsFillTheMoney_data() {
        QTest::addColumn<qint64>("redeem");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("money");
        QTest::newRow("fifty points") << qint64(1000) << "50"
                                      << "50,000";
        QTest::newRow("the whole balance") << qint64(1000) << "120"
                                           << "120,000";
        // The balance is 120 in every row, so 500 points would be worth 500,000 but the money
        // stops at 120 × 1,000 = 120,000. The points are not rewritten by this row's check, only
        // the money is compared.
        QTest::newRow("above the balance shows the cap") << qint64(1000) << "500"
                                                         << "120,000";
        // The grouped text has to be read as 1000, which the balance then caps at 120,000.
        // Stopping at the comma would give 1,000, and treating the text as unreadable would give
        // 0.
        QTest::newRow("grouped text") << qint64(1000) << "1,000"
                                      << "120,000";
        QTest::newRow("empty") << qint64(1000) << ""
                               << "0";
        QTest::newRow("unreadable") << qint64(1000) << "abc"
                                    << "0";
        QTest::newRow("redeem value 0") << qint64(0) << "50"
                                        << "0";
        QTest::newRow("no card information") << qint64(-1) << "50"
                                             << "0";
    }
    void typedPointsFillTheMoney() {
        QFETCH(qint64, redeem);
        QFETCH(QString, points);
        auto* ctrl = sheetCtrl(xpCard(120, redeem));
        // Two steps stand for typing: exChangePoint gets the text as its argument and fills the
        // money, while savePoint takes no argument and relies on what the two text controllers
        // hold.
        ctrl->pointController()->setText(points);
        ctrl->exChangePoint(points);
        QTEST(ctrl->moneyController()->text(), "money");
    }

    // The confirm key: the exchange it closes with, nothing for empty points, or the refusal.
    void confirmKey_data() {
        QTest::addColumn<qint64>("redeem");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("money"); // typed after the points; null keeps the computed one
        // One of request, nothing or confirm; any other value is the translation id of the refusal
        // expected in the snack bar. The point and amount columns are compared only for request.
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<qint64>("point");
        QTest::addColumn<double>("amount");
        QTest::newRow("fifty points")
            << qint64(1000) << "50" << QString() << "request" << qint64(50) << 50000.0;
        QTest::newRow("money edited down is sent") << qint64(1000) << "50"
                                                   << "30,000"
                                                   << "request" << qint64(50) << 30000.0;
        QTest::newRow("money edited above the points' worth is sent as typed")
            << qint64(1000) << "50"
            << "80,000"
            << "request" << qint64(50) << 80000.0;
        // Empty and zero points differ: an empty field closes the sheet with no exchange, while a
        // typed 0 is refused and keeps it open.
        QTest::newRow("empty points close with nothing")
            << qint64(1000) << "" << QString() << "nothing" << qint64(0) << 0.0;
        QTest::newRow("zero points") << qint64(1000) << "0" << QString() << "order_validatePointBalance"
                                     << qint64(0) << 0.0;
        // One point over the balance of 120. The money is already capped at 120,000 here, so the
        // refusal has to come from comparing the points, not the money.
        QTest::newRow("points above the balance")
            << qint64(1000) << "121" << QString() << "order_validatePointBalance" << qint64(0) << 0.0;
        QTest::newRow("money cleared is sent as 0") << qint64(1000) << "50"
                                                    << "0"
                                                    << "request" << qint64(50) << 0.0;
        QTest::newRow("no card information: the money stays 0 and is sent")
            << qint64(-1) << "10" << QString() << "request" << qint64(10) << 0.0;
        QTest::newRow("no card information, money typed") << qint64(-1) << "10"
                                                          << "5,000"
                                                          << "request" << qint64(10) << 5000.0;
        QTest::newRow("redeem value 0 asks first")
            << qint64(0) << "10" << QString() << "confirm" << qint64(0) << 0.0;
    }
    void confirmKey() {
        QFETCH(qint64, redeem);
        QFETCH(QString, points);
        QFETCH(QString, money);
        QFETCH(QString, outcome);
        auto* ctrl = sheetCtrl(xpCard(120, redeem));
        // A spy records only what is emitted after it is made, so it has to exist before savePoint
        // runs.
        QSignalSpy closed(ctrl, &ExchangePointCtrlImp::finished);
        ctrl->pointController()->setText(points);
        ctrl->exChangePoint(points);
        // The test is for null, not for empty: a null string leaves the money computed by
        // exChangePoint, while a row's text overwrites it. It has to come after exChangePoint,
        // which would replace the typed money.
        if (!money.isNull())
            ctrl->moneyController()->setText(money);
        ctrl->savePoint();

        if (outcome == QLatin1String("request")) {
            QCOMPARE(closed.size(), 1);
            const QVariant result = closed.first().first();
            // The type is checked before the value is taken out, because value() returns a
            // default-made SavePointRequest for a variant of another type, and that would hide
            // what was really sent.
            QCOMPARE(result.metaType(), QMetaType::fromType<SavePointRequest>());
            const SavePointRequest sent = result.value<SavePointRequest>();
            QTEST(sent.point, "point");
            QTEST(sent.amount, "amount");
            QCOMPARE(sent.type, 3);
            // The sheet's controller leaves the company at 0 and the customer list empty. The
            // order controller supplies both, as the body with comId 2001 and customer 604 in
            // exchangeUpdatesTheCustomer shows.
            QCOMPARE(sent.comId, qint64(0));
            QVERIFY(sent.customerIds.isEmpty());
        } else if (outcome == QLatin1String("nothing")) {
            QCOMPARE(closed.size(), 1);
            // An invalid variant is how the signal says that the sheet closed without an exchange.
            QVERIFY(!closed.first().first().isValid());
            QVERIFY(snackTexts().isEmpty());
        } else if (outcome == QLatin1String("confirm")) {
            // The dialog's action is not run here, so the sheet must still be open: savePoint
            // alone does not close it for a card with redeem value 0.
            QCOMPARE(closed.size(), 0);
            QCOMPARE(page->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        } else {
            QCOMPARE(closed.size(), 0);
            QCOMPARE(snackTexts(), QStringList{qtTrId(outcome.toUtf8().constData())});
            QCOMPARE(page->feedback.callsOf(QStringLiteral("snackBar")).first().isSuccess,
                     std::optional<bool>(false));
        }
    }

    // A card without a policy: the dialog names the card; confirming without money refuses and
    // keeps the sheet open, confirming with money typed closes with it.
    void cardWithoutPolicyAsksFirst() {
        auto* ctrl = sheetCtrl(xpCard(444, 0));
        QSignalSpy closed(ctrl, &ExchangePointCtrlImp::finished);
        ctrl->pointController()->setText(QStringLiteral("10"));
        ctrl->exChangePoint(QStringLiteral("10"));
        QCOMPARE(ctrl->moneyController()->text(), QStringLiteral("0"));
        ctrl->savePoint();
        auto asked = page->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, kmt::tr(QStringLiteral("order_notificationCard"),
                                             {{"cardName", QStringLiteral("Thẻ bạc")}}));
        // Running the recorded action stands for the cashier confirming the dialog. The money is 0
        // at this point, so the check on it happens after the confirmation and not before the
        // dialog is shown.
        asked.first().action();
        QCOMPARE(closed.size(), 0);
        QCOMPARE(snackTexts(), QStringList{qtTrId("order_validatePoint")});

        ctrl->moneyController()->setText(QStringLiteral("20,000"));
        ctrl->savePoint();
        asked = page->feedback.callsOf(QStringLiteral("confirm"));
        // The list now holds both dialogs, since each savePoint asked again. The first one's
        // action can still be run after the sheet has closed through the last one, which the late
        // confirm below makes use of.
        QCOMPARE(asked.size(), 2);
        asked.last().action();
        QCOMPARE(closed.size(), 1);
        const SavePointRequest sent = closed.first().first().value<SavePointRequest>();
        QCOMPARE(sent.point, qint64(10));
        QCOMPARE(sent.amount, 20000.0);
        // Closed once: a late second confirm does nothing.
        asked.first().action();
        QCOMPARE(closed.size(), 1);
    }

    // 50 of 120 points at 1,000: the server gets the company, the customer and type 3; the page's
    // customer shows 70 points and 50,000 more on the card.
    void exchangeUpdatesTheCustomer() {
        page->server.on("POST", OrderApiUrl::savePoint, FakeReply::json(200, xpEnvelope(true)));
        auto sheet = std::make_shared<XpSheet>();
        SavePointRequest answer;
        answer.type = 3;
        answer.point = 50;
        answer.amount = 50000;
        sheet->answer = answer;
        auto* order = orderCtrl(sheet, xpCustomer(604, 120, 1000, 20000));
        QSignalSpy customerChanged(order, &CreateOrderCtrl::customerChanged);

        order->exchangePoint();
        // exchangePoint only starts the work, so the checks have to wait until no action is
        // running. By then the request, the update of the customer and the snack bar are all done.
        QTRY_COMPARE(order->runningActions(), 0);
        QCOMPARE(sheet->opened.size(), 1);
        QCOMPARE(sheet->opened.first().pointBalance, qint64(120));
        QCOMPARE(sheet->opened.first().cardInformation->redeemValue, qint64(1000));
        const auto sent = page->server.requestsTo("POST", OrderApiUrl::savePoint);
        QCOMPARE(sent.size(), 1);
        // The body is compared as text, which fixes the order of the fields and also the form of
        // the numbers: the amount, a double in the request, has to go out as 50000.
        QCOMPARE(QString::fromUtf8(sent.first().body),
                 QStringLiteral(R"({"comId":2001,"customerIds":[604],"type":3,"amount":50000,"point":50})"));
        // The new balances follow from the exchange itself, as the fake server returns no data:
        // 120 - 50 = 70 points and 20,000 + 50,000 = 70,000 on the card.
        QCOMPARE(order->customer.pointBalance, qint64(70));
        QCOMPARE(order->customer.moneyBalance, 70000.0);
        QCOMPARE(order->customerValue().value("pointBalance").toLongLong(), qint64(70));
        // The signal is required because the page learns of the new balance through it. More than
        // one emission is accepted.
        QVERIFY(customerChanged.size() >= 1);
        QCOMPARE(snackTexts(), QStringList{qtTrId("order_pointExchangeSuccess")});
        QCOMPARE(page->feedback.callsOf(QStringLiteral("snackBar")).last().isSuccess,
                 std::optional<bool>(true));
    }

    // A refusal shows the server's messages and keeps both balances.
    void refusalKeepsTheBalances() {
        page->server.on(
            "POST", OrderApiUrl::savePoint,
            FakeReply::json(200, xpEnvelope(false, QStringLiteral("Số điểm vượt quá số điểm hiện có"))));
        auto sheet = std::make_shared<XpSheet>();
        SavePointRequest answer;
        answer.type = 3;
        answer.point = 50;
        answer.amount = 50000;
        sheet->answer = answer;
        auto* order = orderCtrl(sheet, xpCustomer(604, 120, 1000, 20000));
        order->exchangePoint();
        QTRY_COMPARE(order->runningActions(), 0);
        QCOMPARE(order->customer.pointBalance, qint64(120));
        QCOMPARE(order->customer.moneyBalance, 20000.0);
        QCOMPARE(snackTexts(), QStringList{QStringLiteral("Số điểm vượt quá số điểm hiện có")});
        QCOMPARE(page->feedback.callsOf(QStringLiteral("snackBar")).last().isSuccess,
                 std::optional<bool>(false));
    }

    // An exchange whose answer was lost after the server took it (or before), then the points
    // button again: the customer is read back first. Taken, the card shows the balances the
    // server holds and the cashier reads that it went through, with no second exchange (the
    // server would exchange the points again while the card allows it); not taken, the sheet
    // opens over the card as read and the exchange is sent; not read, nothing is sent.
    void anExchangeWhoseAnswerWasLostIsNotMadeTwice_data() {
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("readFails");
        QTest::newRow("taken") << true << false;
        QTest::newRow("not taken") << false << false;
        QTest::newRow("the customer cannot be read") << true << true;
    }
    void anExchangeWhoseAnswerWasLostIsNotMadeTwice() {
        QFETCH(bool, taken);
        QFETCH(bool, readFails);
        // The state the server holds, kept apart from the page's customer so that the two can
        // disagree after a lost answer. It is shared by both handlers, which own it together
        // because they stay registered in page->server after the test body has returned.
        struct Card {
            qint64 points = 120;
            double money = 20000;
            int losses = 1;
            bool readFails = false;
        };
        auto card = std::make_shared<Card>();
        const bool acts = taken;
        page->server.on("POST", OrderApiUrl::savePoint, [card, acts](const test::RecordedRequest& r) {
            // Read before the counter goes down, so the same value decides both whether the
            // exchange is applied and how the request is answered. With losses at 1, only the
            // first request loses its answer.
            const bool losing = card->losses > 0;
            if (losing)
                --card->losses;
            // A lost request changes the card only in the taken rows; a request that gets its
            // answer is applied if the points suffice. Taken: the first request moves 120 to 70.
            // Not taken: it leaves 120 and the second request moves it to 70.
            if (!losing || acts) {
                const QJsonObject body = r.jsonBody();
                const qint64 point = body.value("point").toInteger();
                if (point > card->points)
                    return FakeReply::json(
                        200, xpEnvelope(false, QStringLiteral("Số điểm vượt quá số điểm hiện có")));
                card->points -= point;
                card->money += body.value("amount").toDouble();
            }
            // The balances are already changed when the connection is dropped, which is the case
            // the page cannot tell from a request that never arrived.
            return losing ? FakeReply::dropped() : FakeReply::json(200, xpEnvelope(true));
        });
        page->server.on(
            "GET", OrderApiUrl::getCustomer + QStringLiteral("604"), [card](const test::RecordedRequest&) {
                // The reply is HTML with status 502, so it carries no customer that could be read.
                if (card->readFails)
                    return FakeReply::raw(502, "<html>Bad Gateway</html>");
                const QJsonObject info{{"cardId", 100},
                                       {"cardName", "Thẻ bạc"},
                                       {"point", card->points},
                                       {"amount", card->money},
                                       {"redeemValue", 1000}};
                return FakeReply::json(200, test::accepted(QJsonObject{{"id", 604},
                                                                       {"comId", 2001},
                                                                       {"code", "KH4"},
                                                                       {"name", "Hoàng Thị Hà"},
                                                                       {"pointBalance", card->points},
                                                                       {"moneyBalance", card->money},
                                                                       {"cardInformation", info}}));
            });
        auto sheet = std::make_shared<XpSheet>();
        SavePointRequest answer;
        answer.type = 3;
        answer.point = 50;
        answer.amount = 50000;
        sheet->answer = answer;
        auto* order = orderCtrl(sheet, xpCustomer(604, 120, 1000, 20000));
        order->exchangePoint();
        QTRY_COMPARE(order->runningActions(), 0);
        QCOMPARE(card->points, taken ? qint64(70) : qint64(120));
        // Even when the server already holds 70 points, the page keeps 120, because without an
        // answer it must not assume that the exchange went through.
        QCOMPARE(order->customer.pointBalance, qint64(120));
        // The read fails only from the second tap on. The feedback is cleared so that messages
        // from the lost first exchange do not count below, while the server's record is kept and
        // its counts include the first request.
        card->readFails = readFails;
        page->feedback.clear();

        order->exchangePoint();
        QTRY_COMPARE(order->runningActions(), 0);
        const auto sent = page->server.requestsTo("POST", OrderApiUrl::savePoint);
        if (readFails) {
            // The one request is the lost one. With the state unknown, the sheet is not opened
            // again and the cashier gets a single message.
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sheet->opened.size(), 1);
            QCOMPARE(snackTexts(), QStringList{qtTrId("order_pointExchangeStateUnknown")});
            return;
        }
        // Taken, both counts stay at the first attempt. Not taken, the sheet opens a second time
        // and a second request follows.
        QCOMPARE(sent.size(), taken ? 1 : 2);
        QCOMPARE(sheet->opened.size(), taken ? 1 : 2);
        // Both ways end with exactly one exchange on the card. Applied twice, it would hold 20
        // points and 120,000.
        QCOMPARE(card->points, qint64(70));
        QCOMPARE(card->money, 70000.0);
        QCOMPARE(order->customer.pointBalance, qint64(70));
        QCOMPARE(order->customer.moneyBalance, 70000.0);
        QCOMPARE(snackTexts(), QStringList{qtTrId(taken ? "order_pointExchangeFoundOnServer"
                                                        : "order_pointExchangeSuccess")});
        QCOMPARE(page->feedback.callsOf(QStringLiteral("snackBar")).last().isSuccess,
                 std::optional<bool>(true));
    }

    // A sheet closed without an exchange sends nothing; neither does a customer without points.
    void nothingSentWithoutAnExchange() {
        auto sheet = std::make_shared<XpSheet>();
        auto* order = orderCtrl(sheet, xpCustomer(604, 120, 1000, 20000));
        order->exchangePoint();
        QTRY_COMPARE(order->runningActions(), 0);
        QCOMPARE(sheet->opened.size(), 1);
        // The customer is swapped for one with 0 points and no card information. The count of
        // openings staying at 1 shows that the exchange stops before the sheet, not merely before
        // the request.
        order->customer = xpCustomer(603, 0, -1, 0);
        order->exchangePoint();
        QTRY_COMPARE(order->runningActions(), 0);
        QCOMPARE(sheet->opened.size(), 1);
        QCOMPARE(page->server.requestsTo("POST", OrderApiUrl::savePoint).size(), 0);
        QCOMPARE(order->customer.pointBalance, qint64(0));
    }

    // One exchange at a time: a second tap while the first is on its way starts nothing.
    void oneExchangeAtATime() {
        page->server.on("POST", OrderApiUrl::savePoint, FakeReply::json(200, xpEnvelope(true), 300));
        auto sheet = std::make_shared<XpSheet>();
        SavePointRequest answer;
        answer.type = 3;
        answer.point = 20;
        answer.amount = 20000;
        sheet->answer = answer;
        auto* order = orderCtrl(sheet, xpCustomer(604, 120, 1000, 20000));
        order->exchangePoint();
        // Checked without waiting: the busy mark has to be set by the time exchangePoint returns,
        // or the second call right after it would get through.
        QVERIFY(order->isBusy(QStringLiteral("exchangePoint")));
        order->exchangePoint();
        QTRY_COMPARE(order->runningActions(), 0);
        QCOMPARE(sheet->opened.size(), 1);
        QCOMPARE(page->server.requestsTo("POST", OrderApiUrl::savePoint).size(), 1);
        QCOMPARE(order->customer.pointBalance, qint64(100));
        QVERIFY(!order->isBusy(QStringLiteral("exchangePoint")));
    }

    // On the order page the points button stays disabled while its exchange is on its way: a
    // double click on it opens one sheet and sends one exchange, and the button takes taps again
    // once the answer is in.
    void thePointsButtonWaitsForItsExchange_data() { test::layouts(); }
    void thePointsButtonWaitsForItsExchange() {
        QFETCH(bool, tablet);
        // The answer is held back long enough for the double click and the checks of the disabled
        // button to run while the exchange is still on its way.
        page->server.on("POST", OrderApiUrl::savePoint, FakeReply::json(200, xpEnvelope(true), 800));
        auto sheet = std::make_shared<XpSheet>();
        SavePointRequest answer;
        answer.type = 3;
        answer.point = 20;
        answer.amount = 20000;
        sheet->answer = answer;
        auto* order = orderCtrl(sheet, xpCustomer(604, 120, 1000, 20000));
        // The customer was put into the field without a signal, so it has to be published before
        // the page is shown for the points button to have its data.
        order->publishCustomer();
        order->setIsSelectProduct(false);
        order->publish();
        const QUrl url(tablet
                           ? QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/ui/CreateOrderPageW.qml")
                           : QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/ui/CreateOrderPage.qml"));
        QVERIFY(page->show(url, order, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderCustomerPoints");
        // The button is clicked only once it has stopped moving, since a click aimed at an item
        // still being laid out could miss it.
        KMT_TRY_AT_REST(page->find("orderCustomerPoints"));
        QVERIFY(page->find("orderCustomerPoints")->isEnabled());
        KMT_DOUBLE_CLICK(*page, "orderCustomerPoints");
        QVERIFY(order->isBusy(QStringLiteral("exchangePoint")));
        QVERIFY(!page->find("orderCustomerPoints")->isEnabled());
        QTRY_COMPARE(page->server.requestsTo("POST", OrderApiUrl::savePoint).size(), 1);
        QTRY_VERIFY(!order->isBusy(QStringLiteral("exchangePoint")));
        QTRY_VERIFY(page->find("orderCustomerPoints")->isEnabled());
        // The counts are checked after the button is enabled again, so a second exchange that the
        // double click had merely queued would show up here.
        QCOMPARE(sheet->opened.size(), 1);
        QCOMPARE(page->server.requestsTo("POST", OrderApiUrl::savePoint).size(), 1);
        QCOMPARE(order->customer.pointBalance, qint64(100));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The balance and the rate on the plate; the points keypad first, the money keypad after a
    // tap on the money field and back; 5, 0 and the confirm key close with 50 points for 50,000.
    void sheetExchangesWithItsKeypads_data() { test::layouts(); }
    void sheetExchangesWithItsKeypads() {
        QFETCH(bool, tablet);
        QVERIFY(openHost(tablet));
        NavigatorExchangePointSheet sheet(&page->navigator);
        // The task is kept and awaited only at the end. Awaiting it here would block, because it
        // finishes when the sheet closes and the key presses that close it come later.
        auto result = sheet.openExchangePoint(xpCard(120, 1000));
        KMT_WAIT_FOR_ITEM(*page, "exchangePointPointKeypad");
        QTRY_VERIFY(page->find("exchangePointPointKeypad")->isVisible());
        QVERIFY(!page->find("exchangePointMoneyKeypad")->isVisible());
        QCOMPARE(xpText(page->find("sheetTitle")), qtTrId("order_exchangePoint"));
        QCOMPARE(lineValue("exchangePointBalance"), QStringLiteral("120 ") + qtTrId("order_point").toLower());
        QCOMPARE(lineValue("exchangePointRate"),
                 qtTrId("order_equivalent") + QStringLiteral(" 1,000") + qtTrId("order_vnd"));
        // The sheet's controller is made while the sheet opens, so the test finds it in the
        // registry by its interface and casts it to reach the text controllers.
        auto* ctrl = qobject_cast<ExchangePointCtrlImp*>(page->registry.find<ExchangePointCtrl>());
        QVERIFY(ctrl);

        KMT_CLICK(*page, "exchangePointMoney");
        QTRY_VERIFY(ctrl->isInputMoney());
        QTRY_VERIFY(page->find("exchangePointMoneyKeypad")->isVisible());
        QVERIFY(!page->find("exchangePointPointKeypad")->isVisible());
        KMT_CLICK(*page, "exchangePointPoints");
        QTRY_VERIFY(!ctrl->isInputMoney());
        QTRY_VERIFY(page->find("exchangePointPointKeypad")->isVisible());

        QVERIFY(pressKey("exchangePointPointKeypad", "key_5"));
        QVERIFY(pressKey("exchangePointPointKeypad", "key_0"));
        // The keys go through the real input path: after 5 the field holds one digit, after 0 it
        // holds 50, and the money follows as 50 × 1,000 = 50,000.
        QTRY_COMPARE(ctrl->pointController()->text(), QStringLiteral("50"));
        QTRY_COMPARE(ctrl->moneyController()->text(), QStringLiteral("50,000"));
        KMT_SCREENSHOT(*page, QStringLiteral("exchange_point_%1").arg(QTest::currentDataTag()));
        QVERIFY(pressKey("exchangePointPointKeypad", "key_done"));
        // The task can only be moved, not copied, so it is handed over to await and must not be
        // used afterwards.
        const std::optional<SavePointRequest> sent = test::await(std::move(result));
        QVERIFY(sent);
        QCOMPARE(sent->point, qint64(50));
        QCOMPARE(sent->amount, 50000.0);
        // The navigator is polled because the sheet may leave it a little after its result has
        // been delivered.
        QTRY_COMPARE(page->navigator.depth(), 0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Without card information the rate reads 0; the close button returns nothing.
    void sheetWithoutCardInformation_data() { test::layouts(); }
    void sheetWithoutCardInformation() {
        QFETCH(bool, tablet);
        QVERIFY(openHost(tablet));
        NavigatorExchangePointSheet sheet(&page->navigator);
        auto result = sheet.openExchangePoint(xpCard(30, -1));
        KMT_WAIT_FOR_ITEM(*page, "exchangePointRate");
        QTRY_VERIFY(page->find("exchangePointRate")->isVisible());
        QCOMPARE(lineValue("exchangePointRate"),
                 qtTrId("order_equivalent") + QStringLiteral(" 0") + qtTrId("order_vnd"));
        KMT_CLICK(*page, "sheetCloseButton");
        // An empty optional is the result of closing by the button, the same as the fake sheet
        // gives when its answer is unset.
        QVERIFY(!test::await(std::move(result)));
        QTRY_COMPARE(page->navigator.depth(), 0);
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// Provides the main function that runs the private slots. The moc output is included below it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestExchangePoint)
#include "tst_exchange_point.moc"
