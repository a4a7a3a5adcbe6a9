// The voucher form: new and existing vouchers, the title, what a save and a delete send, the
// amount's check, linked vouchers, and the tablet pane after a save, a delete or a failed load.

#include "kmt_core/utils/translate.h"
#include "kmt_feat_receipt_payment/feat/controller/create_receipt_payment_ctrl.h"
#include "kmt_feat_receipt_payment/feat/controller/receipt_payment_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::receipt_payment;

namespace {

// Leaves the "type" key out altogether when none is given, so a voucher of unknown type can be
// served. A linked one differs only by its billId, and the number is built from the id: 8 gives
// "PC8", which the delete body later repeats.
QJsonObject storedVoucher(qint64 id, std::optional<int> type, bool linked = false) {
    QJsonObject v{{"id", id},
                  {"comId", 2001},
                  {"date", "2024-02-10 14:05:00"},
                  {"amount", 350000},
                  {"note", "Tiền điện"},
                  {"no", QStringLiteral("PC%1").arg(id)},
                  {"businessType", 5},
                  {"businessTypeName", "Chi phí"}};
    if (type)
        v.insert("type", *type);
    if (linked)
        v.insert("billId", 900);
    return v;
}

// The company goes in only with an id: a new voucher is opened by its type alone, an existing one
// by company, type and id together.
ReceiptPaymentByIdRequest openArg(std::optional<qint64> id, int type) {
    ReceiptPaymentByIdRequest r;
    r.type = type;
    r.id = id;
    if (id)
        r.comId = 2001;
    return r;
}

// A cash book that keeps the vouchers created and can lose a create's answer, after or before it
// made the voucher; its list gives the day's entries of the type asked.
struct LosingCashBook {
    // Dropped closes the connection without an answer, BadGateway answers 502 with a body that is
    // not JSON, and Late sends a good answer after the client has stopped waiting.
    enum class Loss { Dropped, BadGateway, Late };
    // In the order they were made: last() is the newest, and the size gives the next id.
    QList<QJsonObject> vouchers;
    // An entry made earlier that day, like the one typed in all but its note.
    QList<QJsonObject> others{QJsonObject{
        {"id", 40}, {"type", 0}, {"date", "2024-02-15 10:20"}, {"amount", 125000}, {"note", "Thu khác"}}};
    Loss loss = Loss::Dropped;
    // Counted down by each create that loses its answer. With 1, the first create is lost and the
    // second is answered normally.
    int lossesLeft = 1;
    // True stores the voucher and then loses the answer, so the server has it and the form does
    // not know. False loses the answer with nothing stored. From the form's side the two look the
    // same.
    bool actsBeforeLoss = true;
    // Read at each list request, so a test can switch it on and off between two saves.
    bool listFails = false;

    test::FakeReply lost() const {
        switch (loss) {
        case Loss::Dropped:
            return test::FakeReply::dropped();
        case Loss::BadGateway:
            return test::FakeReply::raw(502, "<html>Bad Gateway</html>");
        case Loss::Late:
            break;
        }
        // Only Late gets here. The body itself reports success; it is the delay of 2000 against
        // the 500 ms receive limit set in losingCashBook() that makes it a loss.
        return test::FakeReply::json(200, test::acceptedWithReason(QStringLiteral("Thành công")), 2000);
    }

    // Takes over the create and list routes that init() gave fixed answers. The handlers hold the
    // book through self, a shared pointer to this same object, so it lives as long as they do and
    // the test can still change its fields while they are in use.
    void serve(test::AppFixture& app, const std::shared_ptr<LosingCashBook>& self) {
        app.server.on("POST", ReceiptPaymentUrl::create, [self](const test::RecordedRequest& r) {
            // Decided before the countdown, because both later branches must agree on this
            // request's fate even when the counter has just reached 0.
            const bool losing = self->lossesLeft > 0;
            if (losing)
                --self->lossesLeft;
            // Leaves before anything is stored: this is the create the server never took.
            if (losing && !self->actsBeforeLoss)
                return self->lost();
            QJsonObject v = r.jsonBody();
            // The first voucher becomes id 100 and number PT100, the next 101 and PT101, clear of
            // the earlier entry's id 40.
            v.insert("id", 100 + self->vouchers.size());
            v.insert("no", QStringLiteral("PT%1").arg(100 + self->vouchers.size()));
            // A create body calls the field businessType, a list entry businessTypeId. take()
            // removes the old key while handing over its value, so the entry carries only the
            // list's name.
            v.insert("businessTypeId", v.take("businessType"));
            self->vouchers.append(v);
            return losing
                       ? self->lost()
                       : test::FakeReply::json(200, test::acceptedWithReason(QStringLiteral("Thành công")));
        });
        app.server.on("GET", ReceiptPaymentUrl::getAll, [self](const test::RecordedRequest& r) {
            if (self->listFails)
                return test::FakeReply::raw(502, "<html>Bad Gateway</html>");
            // A request without a type leaves this empty, and the filter below then lets both
            // types through.
            const QString type = r.query.queryItemValue("type");
            // Keeps the day only: "2024-02-15 00:00" becomes "2024-02-15", which is then matched
            // against the start of each entry's date.
            const QString day = r.query.queryItemValue("fromDate", QUrl::FullyDecoded).left(10);
            QJsonArray entries;
            // The earlier entry is a receipt of 2024-02-15, so it passes the filter for the
            // receipts typed in these tests and comes first in the answer. The form has to tell it
            // from its own voucher.
            for (const QJsonObject& v : self->others + self->vouchers)
                if ((type.isEmpty() || QString::number(v.value("type").toInt()) == type) &&
                    v.value("date").toString().startsWith(day))
                    entries.append(v);
            return test::FakeReply::json(200, test::accepted(QJsonObject{{"receiptPaymentList", entries}}));
        });
    }
};

} // namespace

// Lets the enum be a test data column, read back by QFETCH. It has to stand outside any namespace,
// after the enum and before its first use as a column.
Q_DECLARE_METATYPE(LosingCashBook::Loss)

class TestVoucherForm : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;

    // Filled by hand and not from a registry lookup, so dateFilter stays null. The clock is the
    // fixture's, which makes every date in the tests predictable.
    ReceiptPaymentServices formServices(bool tablet = false) {
        ReceiptPaymentServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.registry = &app->registry;
        s.tablet = tablet;
        s.clock = &app->clock;
        return s;
    }

    // The phone form, handed an argument at construction. Feedback is attached before onInit() so
    // that whatever the first load reports is recorded. The load may still be running on return:
    // wait for runningActions() to reach 0 before reading the form.
    std::unique_ptr<CreateReceiptPaymentCtrlImp> openForm(std::optional<qint64> id, int type) {
        auto form = std::make_unique<CreateReceiptPaymentCtrlImp>(formServices(), openArg(id, type));
        form->setFeedback(&app->feedback);
        form->onInit();
        return form;
    }

    // A book that loses one answer after storing the voucher, unless the test changes its fields
    // afterwards. The returned pointer shares the object the server handlers read.
    std::shared_ptr<LosingCashBook>
    losingCashBook(LosingCashBook::Loss loss = LosingCashBook::Loss::Dropped) {
        auto book = std::make_shared<LosingCashBook>();
        book->loss = loss;
        book->serve(*app, book);
        // With 500 ms to receive, the Late answer at 2000 ends as a time-out and the test does not
        // have to sit through the whole delay.
        app->request.setDefaultOptions({.connectTimeoutMs = 3000, .receiveTimeoutMs = 500});
        return book;
    }

    // A new receipt typed and saved, its answer lost: the form stays filled and the failure is
    // said as every request failure is.
    void saveReceiptUnanswered(CreateReceiptPaymentCtrlImp& form) {
        // Typing starts only once the form's opening work is over, so that work cannot change what
        // is typed here.
        QTRY_COMPARE(form.runningActions(), 0);
        form.amountController()->setText(QStringLiteral("125,000"));
        form.noteController()->setText(QStringLiteral("Thu tiền hàng"));
        form.save();
        QTRY_COMPARE_WITH_TIMEOUT(form.runningActions(), 0, 5000);
        // A failed check in a helper returns from the helper only, not from the test. Callers
        // therefore have to look at QTest::currentTestFailed() before going on.
        QVERIFY(!app->feedback.calls().isEmpty());
        // A successful save would have put the amount back to "0"; the typed text still standing
        // shows that the form took this one as not done.
        QCOMPARE(form.amountController()->text(), QStringLiteral("125,000"));
        // Forgets the failure's message, so that snacks() afterwards holds only what the next save
        // says.
        app->feedback.clear();
    }

    QList<test::RecordingFeedback::Call> snacks() const { return app->feedback.callsOf("snackBar"); }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Runs before each test and each data row, so no request, message or voucher carries over. The
    // routes answered here are defaults; a test that needs another answer registers the same route
    // again.
    void init() {
        app = std::make_unique<test::AppFixture>();
        // The 35 seconds matter: the form shows them, and the save test can see that they are not
        // sent.
        app->clock.setNow(QDateTime(QDate(2024, 2, 15), QTime(10, 20, 35)));
        app->appInfor.lastCompany.id = 2001;
        app->server.on("POST", ReceiptPaymentUrl::create,
                       test::FakeReply::json(200, test::acceptedWithReason(QStringLiteral("Thành công"))));
        app->server.on("PUT", ReceiptPaymentUrl::update,
                       test::FakeReply::json(200, test::acceptedWithReason(QStringLiteral("Thành công"))));
        app->server.on("PUT", ReceiptPaymentUrl::remove,
                       test::FakeReply::json(200, test::acceptedWithReason(QStringLiteral("Thành công"))));
        // An accepted answer without any entries, enough for the list controller to load.
        app->server.on("GET", ReceiptPaymentUrl::getAll,
                       test::FakeReply::json(200, test::accepted(QJsonObject{})));
    }
    // The forms live in the test functions and are gone by now. They hold plain pointers into the
    // fixture, so it must be the last to go.
    void cleanup() { app.reset(); }

    // openType is what the caller says when opening, storedType what the server's voucher says;
    // the two are separate columns so that a row can make them disagree.
    void theTitleFollowsTypeAndEditing_data() {
        QTest::addColumn<std::optional<qint64>>("id");
        QTest::addColumn<std::optional<int>>("storedType");
        QTest::addColumn<int>("openType");
        QTest::addColumn<QString>("title");
        QTest::newRow("new receipt") << std::optional<qint64>() << std::optional<int>() << 0
                                     << QStringLiteral("receiptPayment_createReceive");
        QTest::newRow("new payment") << std::optional<qint64>() << std::optional<int>() << 1
                                     << QStringLiteral("receiptPayment_createPayment");
        QTest::newRow("existing receipt") << std::optional<qint64>(7) << std::optional<int>(0) << 0
                                          << QStringLiteral("receiptPayment_detailReceiveTitle");
        QTest::newRow("existing payment") << std::optional<qint64>(7) << std::optional<int>(1) << 1
                                          << QStringLiteral("receiptPayment_detailPaymentTitle");
        // Opened as a receipt, yet titled as a payment: once a voucher is loaded its stored type
        // decides the title, and a missing type counts as a payment.
        QTest::newRow("existing without a type") << std::optional<qint64>(7) << std::optional<int>() << 0
                                                 << QStringLiteral("receiptPayment_detailPaymentTitle");
    }
    void theTitleFollowsTypeAndEditing() {
        QFETCH(std::optional<qint64>, id);
        QFETCH(std::optional<int>, storedType);
        QFETCH(int, openType);
        QFETCH(QString, title);
        app->server.on("GET", ReceiptPaymentUrl::byId,
                       test::FakeReply::json(200, test::accepted(storedVoucher(7, storedType))));
        auto form = openForm(id, openType);
        QTRY_COMPARE(form->runningActions(), 0);
        // Having an id is what makes the form an edit, whatever the type.
        QCOMPARE(form->isEdit(), id.has_value());
        QCOMPARE(form->title(), title);
        if (id) {
            // The stored 350000 is shown with thousands separators, and those have to come out
            // again before a save.
            QCOMPARE(form->amountController()->text(), QStringLiteral("350,000"));
            QCOMPARE(form->noteController()->text(), QStringLiteral("Tiền điện"));
            QCOMPARE(form->dateText(), QStringLiteral("2024-02-10 14:05:00"));
            // Compares the raw text, so the order of the parameters is fixed too. The load is the
            // very first request the form makes.
            QCOMPARE(app->server.requests().constFirst().rawQuery,
                     QStringLiteral("comId=2001&type=%1&id=7").arg(openType));
        }
    }

    // One save checks all the conversions between what is shown and what is sent: "1,250,000 "
    // becomes the number 1250000, the note loses its outer blanks, and 10:20:35 is sent as
    // 10:20:00.
    void aSaveSendsTheMinuteAndThePlainAmount() {
        auto form = openForm(std::nullopt, kReceipt);
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(form->dateText(), QStringLiteral("2024-02-15 10:20:35"));
        form->amountController()->setText(QStringLiteral("1,250,000 "));
        form->noteController()->setText(QStringLiteral("  Tiền thuê "));
        form->save();
        QTRY_COMPARE(form->runningActions(), 0);
        const auto sent = app->server.requestsTo("POST", ReceiptPaymentUrl::create);
        QCOMPARE(sent.size(), 1);
        // Compares bytes and not parsed JSON, so the order of the keys counts, unset fields must
        // be present as null, and a new voucher must carry no id.
        QCOMPARE(sent.constFirst().body,
                 QByteArray(
                     R"({"comId":2001,"billId":null,"type":0,"businessType":null,"businessTypeName":null,)"
                     R"("typeDesc":null,"date":"2024-02-15 10:20:00","customerName":null,"customerId":null,)"
                     R"("amount":1250000,"note":"Tiền thuê","rsInOutWardId":null,"no":null})"));
        // The text shown is the server's own reason from the accepted answer, not a text of the
        // form.
        const auto shown = app->feedback.callsOf("snackBar");
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.constFirst().text, QStringLiteral("Thành công"));
        QCOMPARE(shown.constFirst().isSuccess, std::optional<bool>(true));
        // Emptied after the save.
        QCOMPARE(form->amountController()->text(), QStringLiteral("0"));
    }

    // Only a text with nothing but blanks is refused. "0" is a valid amount, which also means a
    // form just emptied by a save can be saved again.
    void theAmountIsChecked_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("sent");
        QTest::newRow("zero passes") << QStringLiteral("0") << true;
        QTest::newRow("empty is refused") << QString() << false;
        QTest::newRow("blanks are refused") << QStringLiteral("   ") << false;
    }
    void theAmountIsChecked() {
        QFETCH(QString, amount);
        QFETCH(bool, sent);
        auto form = openForm(std::nullopt, kPayment);
        QTRY_COMPARE(form->runningActions(), 0);
        form->amountController()->setText(amount);
        form->save();
        QTRY_COMPARE(form->runningActions(), 0);
        const auto requests = app->server.requestsTo("POST", ReceiptPaymentUrl::create);
        // The check comes before the network: a refused amount makes no request at all.
        QCOMPARE(requests.size(), sent ? 1 : 0);
        if (sent) {
            QCOMPARE(requests.constFirst().jsonBody().value("amount").toDouble(), 0.0);
            QVERIFY(form->amountError().isEmpty());
        } else {
            // The message is the field's label followed by the error, with no separator. Texts
            // come back as their keys in this test, so the two keys joined are what is expected.
            QCOMPARE(form->amountError(),
                     QStringLiteral("receiptPayment_labelAmount") + QStringLiteral("bills_errorEmpty"));
        }
    }

    // The refusal travels in the body of an HTTP 200 answer, so the status alone does not tell a
    // save that worked from one that did not.
    void aRefusedSaveKeepsTheFormAndShowsTheReason() {
        app->server.on("PUT", ReceiptPaymentUrl::update,
                       test::FakeReply::json(200, test::refused(QStringLiteral("Phiếu đã khoá sổ"))));
        app->server.on("GET", ReceiptPaymentUrl::byId,
                       test::FakeReply::json(200, test::accepted(storedVoucher(7, 1))));
        auto form = openForm(7, kPayment);
        QTRY_COMPARE(form->runningActions(), 0);
        form->save();
        QTRY_COMPARE(form->runningActions(), 0);
        const auto shown = app->feedback.callsOf("snackBar");
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.constFirst().text, QStringLiteral("Phiếu đã khoá sổ"));
        QCOMPARE(shown.constFirst().isSuccess, std::optional<bool>(false));
        // Still the same voucher with its amount, unlike after a successful save; the user can
        // correct it and try again.
        QVERIFY(form->isEdit());
        QCOMPARE(form->amountController()->text(), QStringLiteral("350,000"));
        // The update carried the voucher's id and kept its business type.
        const QJsonObject body =
            app->server.requestsTo("PUT", ReceiptPaymentUrl::update).constFirst().jsonBody();
        QCOMPARE(body.value("id").toInteger(), 7);
        QCOMPARE(body.value("businessType").toInteger(), 5);
        // An update of an unlinked voucher leaves the key out, while a create sends it as null.
        QVERIFY(!body.contains("billId"));
    }

    // A billId on the stored voucher blocks saving but leaves deletion open.
    void aLinkedVoucherIsNotSavedButCanBeDeleted() {
        app->server.on("GET", ReceiptPaymentUrl::byId,
                       test::FakeReply::json(200, test::accepted(storedVoucher(8, 0, true))));
        auto form = openForm(8, kReceipt);
        QTRY_COMPARE(form->runningActions(), 0);
        QVERIFY(form->isLinked());
        form->save();
        QTRY_COMPARE(form->runningActions(), 0);
        // The save ends without any request, though the amount loaded from the server is valid.
        QVERIFY(app->server.requestsTo("PUT", ReceiptPaymentUrl::update).isEmpty());
        // Asks only. The request is tied to the confirm's action, so nothing may reach the server
        // before that action runs.
        form->askDelete();
        const auto asked = app->feedback.callsOf("confirm");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.constFirst().text, QStringLiteral("receiptPayment_deleleContent"));
        QVERIFY(app->server.requestsTo("PUT", ReceiptPaymentUrl::remove).isEmpty());
        // Stands for the user's yes; the recorder keeps the callback and does not run it by
        // itself.
        asked.constFirst().action();
        QTRY_COMPARE(form->runningActions(), 0);
        const auto removed = app->server.requestsTo("PUT", ReceiptPaymentUrl::remove);
        QCOMPARE(removed.size(), 1);
        // The delete goes out as a PUT with just the four fields that name the voucher, the type
        // as the number 0 for a receipt.
        QCOMPARE(removed.constFirst().body, QByteArray(R"({"comId":2001,"id":8,"type":0,"no":"PC8"})"));
    }

    void saveAndDeleteRunOneAtATime() {
        app->server.on("GET", ReceiptPaymentUrl::byId,
                       test::FakeReply::json(200, test::accepted(storedVoucher(7, 1))));
        // The delay of 300 keeps the first save on its way while the second save and the delete
        // are tried.
        app->server.on(
            "PUT", ReceiptPaymentUrl::update,
            test::FakeReply::json(200, test::acceptedWithReason(QStringLiteral("Thành công")), 300));
        auto form = openForm(7, kPayment);
        QTRY_COMPARE(form->runningActions(), 0);
        form->save();
        // The flag is up as soon as save() returns, before the event loop runs, so a double tap
        // finds it already set.
        QVERIFY(form->saving());
        form->save();
        form->askDelete();
        // The question is still asked during a save; it is the confirmed delete that is dropped.
        // It is not queued either, as the empty list of delete requests below shows once all has
        // ended.
        app->feedback.callsOf("confirm").constFirst().action();
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("PUT", ReceiptPaymentUrl::update).size(), 1);
        QVERIFY(app->server.requestsTo("PUT", ReceiptPaymentUrl::remove).isEmpty());
        // The flag has to come down at the end, or the form could never be saved again.
        QVERIFY(!form->saving());
    }

    void aPickedDayBecomesTheDate_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("dateText");
        // The picker gives a day, and that day is the voucher's date: the time of day the form
        // held before does not carry over.
        QTest::newRow("first of January last year")
            << QDate(2023, 1, 1) << QStringLiteral("2023-01-01 00:00:00");
        QTest::newRow("today") << QDate(2024, 2, 15) << QStringLiteral("2024-02-15 00:00:00");
        // Days outside the picker's range change nothing.
        QTest::newRow("the day before") << QDate(2022, 12, 31) << QStringLiteral("2024-02-15 10:20:35");
        QTest::newRow("tomorrow") << QDate(2024, 2, 16) << QStringLiteral("2024-02-15 10:20:35");
    }
    void aPickedDayBecomesTheDate() {
        QFETCH(QDate, day);
        QFETCH(QString, dateText);
        auto form = openForm(std::nullopt, kReceipt);
        QTRY_COMPARE(form->runningActions(), 0);
        // The range starts on 1 January of the year before the clock's: 2024 gives 2023-01-01. It
        // ends with the clock's today, so 2024-02-16 is already outside.
        QCOMPARE(form->minDate(), QDate(2023, 1, 1));
        form->selectDay(day);
        QCOMPARE(form->dateText(), dateText);
    }

    // A pane starts without an argument and waits for a choice: it is empty, it is no edit, and
    // opening it costs no request.
    void theTabletPaneBeforeAnyChoiceIsEmpty() {
        CreateReceiptPaymentCtrlImp form(formServices(true));
        form.setFeedback(&app->feedback);
        form.onInit();
        QTRY_COMPARE(form.runningActions(), 0);
        QVERIFY(form.isEmpty());
        QVERIFY(!form.isEdit());
        // With nothing chosen the title falls back to that of a new payment.
        QCOMPARE(form.title(), QStringLiteral("receiptPayment_createPayment"));
        QVERIFY(app->server.requests().isEmpty());
    }

    void theTabletPaneAfterAWrite_data() {
        QTest::addColumn<bool>("remove");
        QTest::newRow("save") << false;
        QTest::newRow("delete") << true;
    }
    // Runs the list and its pane together, since the pane's write must also make the list load
    // again.
    void theTabletPaneAfterAWrite() {
        QFETCH(bool, remove);
        app->server.on("GET", ReceiptPaymentUrl::byId,
                       test::FakeReply::json(200, test::accepted(storedVoucher(7, 1))));
        ReceiptPaymentCtrlImp list(formServices(true));
        list.setFeedback(&app->feedback);
        list.onInit();
        QTRY_COMPARE(list.runningActions(), 0);
        // The pane's form comes from the list, which keeps it; the cast reaches the concrete class
        // for the checks below.
        auto* form = static_cast<CreateReceiptPaymentCtrlImp*>(list.formCtrl());
        ReceiptPaymentItem entry;
        entry.id = 7;
        entry.type = kPayment;
        // Goes the way a tap on an entry goes. Waiting for the list's actions is enough for the
        // voucher to be in the pane.
        list.launch(list.navToEditReceiptPayment(entry));
        QTRY_COMPARE(list.runningActions(), 0);
        QVERIFY(form->isEdit());
        QCOMPARE(form->amountController()->text(), QStringLiteral("350,000"));
        // Counted after the voucher is open and before the write, so the difference at the end is
        // the reloading caused by the write alone.
        const qsizetype loads = app->server.requestsTo("GET", ReceiptPaymentUrl::getAll).size();
        if (remove) {
            form->askDelete();
            app->feedback.callsOf("confirm").constFirst().action();
        } else {
            form->save();
        }
        // The form's write is waited for first, then the list, whose reload comes out of that
        // write.
        QTRY_COMPARE(form->runningActions(), 0);
        QTRY_COMPARE(list.runningActions(), 0);
        // A new voucher of the same type: a save now creates, it cannot update a voucher without an id.
        QVERIFY(!form->isEdit());
        QVERIFY(!form->isEmpty());
        QCOMPARE(form->receiptPaymentModel().type, std::optional<int>(kPayment));
        QCOMPARE(form->receiptPaymentModel().id, std::optional<qint64>());
        QCOMPARE(form->title(), QStringLiteral("receiptPayment_createPayment"));
        // Exactly one reload for a write, be it a save or a delete.
        QCOMPARE(app->server.requestsTo("GET", ReceiptPaymentUrl::getAll).size(), loads + 1);
        // Proves by the request itself that the pane has let go of voucher 7: the next save goes
        // to the create route.
        form->save();
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", ReceiptPaymentUrl::create).size(), 1);
    }

    void theTabletPaneAfterAFailedLoadIsEmptyWithTheReason() {
        // The two routes differ by the id alone, so one test can let voucher 7 load and voucher 9
        // be refused.
        app->server.on("GET", ReceiptPaymentUrl::byId + QStringLiteral("?id=7"),
                       test::FakeReply::json(200, test::accepted(storedVoucher(7, 1))));
        app->server.on("GET", ReceiptPaymentUrl::byId + QStringLiteral("?id=9"),
                       test::FakeReply::json(200, test::refused(QStringLiteral("Không tìm thấy phiếu"))));
        CreateReceiptPaymentCtrlImp form(formServices(true));
        form.setFeedback(&app->feedback);
        form.onInit();
        // Voucher 7 is loaded first so that the pane has something to lose. A failure on a pane
        // that was already empty would not show whether the old voucher is cleared.
        form.launch(form.getReceiptPaymentDetail(openArg(7, kPayment)));
        QTRY_COMPARE(form.runningActions(), 0);
        QVERIFY(form.isEdit());
        form.launch(form.getReceiptPaymentDetail(openArg(9, kPayment)));
        QTRY_COMPARE(form.runningActions(), 0);
        QVERIFY(form.isEmpty());
        QVERIFY(!form.isEdit());
        QCOMPARE(form.emptyReason(), QStringLiteral("Không tìm thấy phiếu"));
        // No id may remain, or a later save or delete could hit voucher 7 while the pane shows the
        // failure of 9.
        QCOMPARE(form.receiptPaymentModel().id, std::optional<qint64>());
    }

    void aLaterVoucherWinsOverAnEarlierOneStillOnItsWay() {
        // Voucher 7 is answered after 400 and voucher 9 at once, so the answers would come in the
        // opposite order to the requests.
        app->server.on("GET", ReceiptPaymentUrl::byId + QStringLiteral("?id=7"),
                       test::FakeReply::json(200, test::accepted(storedVoucher(7, 1)), 400));
        app->server.on("GET", ReceiptPaymentUrl::byId + QStringLiteral("?id=9"),
                       test::FakeReply::json(200, test::accepted(storedVoucher(9, 1))));
        CreateReceiptPaymentCtrlImp form(formServices(true));
        form.setFeedback(&app->feedback);
        form.onInit();
        // Both loads are launched without a wait between them; the second starts while the first
        // is still out.
        form.launch(form.getReceiptPaymentDetail(openArg(7, kPayment)));
        form.launch(form.getReceiptPaymentDetail(openArg(9, kPayment)));
        QTRY_COMPARE(form.runningActions(), 0);
        // The last choice wins, not the last answer.
        QCOMPARE(form.receiptPaymentModel().id, std::optional<qint64>(9));
    }

    // "Lưu" again after a create whose answer was lost once the server had made the voucher: the
    // cash book is asked first, the voucher is found there, and the form goes on as after a save.
    // One receipt on the server, not two.
    void aCreateWhoseAnswerWasLostIsNotSentAgain_data() {
        // The three losses reach the client in different ways, and each must count as "not known"
        // and not as "not saved".
        QTest::addColumn<LosingCashBook::Loss>("loss");
        QTest::newRow("connection closed") << LosingCashBook::Loss::Dropped;
        QTest::newRow("502") << LosingCashBook::Loss::BadGateway;
        QTest::newRow("time-out") << LosingCashBook::Loss::Late;
    }
    void aCreateWhoseAnswerWasLostIsNotSentAgain() {
        QFETCH(LosingCashBook::Loss, loss);
        auto book = losingCashBook(loss);
        auto form = openForm(std::nullopt, kReceipt);
        saveReceiptUnanswered(*form);
        // Going on after a failed helper would only add misleading failures from a form in the
        // wrong state.
        if (QTest::currentTestFailed())
            return;
        // The voucher exists on the server although the form has been told of a failure.
        QCOMPARE(book->vouchers.size(), 1);
        // The same content again: this save has to look in the cash book before it may send.
        form->save();
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", ReceiptPaymentUrl::create).size(), 1);
        QCOMPARE(book->vouchers.size(), 1);
        // The form's own text and not the server's "Thành công", since no create was answered
        // here.
        QCOMPARE(snacks().constFirst().text, kmt::tr(QStringLiteral("receiptPayment_saveFoundOnServer")));
        QCOMPARE(snacks().constFirst().isSuccess, std::optional<bool>(true));
        // The day asked for, of the voucher's type.
        const auto lookups = app->server.requestsTo("GET", ReceiptPaymentUrl::getAll);
        QVERIFY(!lookups.isEmpty());
        // The lookup starts at midnight of the voucher's day, not at its minute 10:20.
        QCOMPARE(lookups.constFirst().query.queryItemValue("fromDate", QUrl::FullyDecoded),
                 QStringLiteral("2024-02-15 00:00"));
        QCOMPARE(lookups.constFirst().query.queryItemValue("type"), QStringLiteral("0"));
        // Emptied as after a save.
        QCOMPARE(form->noteController()->text(), QString());
        QCOMPARE(form->amountController()->text(), QStringLiteral("0"));
    }

    // The answer lost before the server made the voucher: not found (a like entry of another note
    // is not it), sent again, once.
    void aCreateTheServerDidNotTakeIsSentAgainOnce() {
        // The mirror case: the answer is lost and nothing was stored, so sending again is right.
        auto book = losingCashBook();
        book->actsBeforeLoss = false;
        auto form = openForm(std::nullopt, kReceipt);
        saveReceiptUnanswered(*form);
        if (QTest::currentTestFailed())
            return;
        // The lookup will therefore return only entry 40, which agrees with the typed receipt in
        // type, minute and amount. Its note is "Thu khác" against "Thu tiền hàng", and that
        // difference alone must keep it from being taken for the lost voucher.
        QVERIFY(book->vouchers.isEmpty());
        form->save();
        QTRY_COMPARE(form->runningActions(), 0);
        // The lost create and its one repeat.
        QCOMPARE(app->server.requestsTo("POST", ReceiptPaymentUrl::create).size(), 2);
        QCOMPARE(book->vouchers.size(), 1);
        // This time the server's own reason is shown, because the second create was really
        // answered.
        QCOMPARE(snacks().constFirst().text, QStringLiteral("Thành công"));
        QCOMPARE(form->noteController()->text(), QString());
    }

    // The cash book cannot be asked: nothing is sent, the cashier is told it is not known, the form
    // stays filled; once the server answers, the voucher is found.
    void aCreateWhoseFateCannotBeLearntSendsNothing() {
        auto book = losingCashBook();
        auto form = openForm(std::nullopt, kReceipt);
        saveReceiptUnanswered(*form);
        if (QTest::currentTestFailed())
            return;
        // Switched on after the loss, so that it is the lookup that fails and not the first save.
        book->listFails = true;
        form->save();
        QTRY_COMPARE(form->runningActions(), 0);
        // Still the one create. A failed lookup proves nothing about the voucher, and sending on a
        // guess could make a second receipt.
        QCOMPARE(app->server.requestsTo("POST", ReceiptPaymentUrl::create).size(), 1);
        QCOMPARE(snacks().size(), 1);
        QCOMPARE(snacks().constFirst().text, kmt::tr(QStringLiteral("receiptPayment_saveStateUnknown")));
        QCOMPARE(snacks().constFirst().isSuccess, std::optional<bool>(false));
        QCOMPARE(form->amountController()->text(), QStringLiteral("125,000"));

        // The form must have kept the memory of its unanswered create through the failed lookup;
        // otherwise the next save would simply send again.
        book->listFails = false;
        app->feedback.clear();
        form->save();
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", ReceiptPaymentUrl::create).size(), 1);
        QCOMPARE(book->vouchers.size(), 1);
        QCOMPARE(snacks().constFirst().text, kmt::tr(QStringLiteral("receiptPayment_saveFoundOnServer")));
    }

    // Another amount typed after the loss: the first voucher is on the server, and the one the
    // form now holds is a voucher of its own, sent.
    void anotherVoucherTypedAfterALostCreateIsSent() {
        auto book = losingCashBook();
        auto form = openForm(std::nullopt, kReceipt);
        saveReceiptUnanswered(*form);
        if (QTest::currentTestFailed())
            return;
        // 90,000 in place of 125,000, with the same type, minute and note: one changed field is
        // enough to make it another voucher.
        form->amountController()->setText(QStringLiteral("90,000"));
        form->save();
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", ReceiptPaymentUrl::create).size(), 2);
        // The lost voucher stays as it was made and the new one is added after it. The book had
        // one loss to give, so this create is answered normally.
        QCOMPARE(book->vouchers.size(), 2);
        QCOMPARE(book->vouchers.last().value("amount").toDouble(), 90000.0);
    }
};

// Runs on a core application without any window system; the controllers work without a GUI. The
// moc include below is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestVoucherForm)
#include "tst_voucher_form.moc"
