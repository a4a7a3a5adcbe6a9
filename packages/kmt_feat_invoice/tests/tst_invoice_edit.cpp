// The invoice editor and its buyer picker against a server on loopback: what the editor takes
// from the invoice, the payment method sheet, the total, the modify body as sent, the save's
// refusal and its success (the list and the detail reload once each), and the picker's pages,
// search and failures.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_invoice/invoice/edit_invoice/invoices_edit_ctrl.h"
#include "kmt_feat_invoice/invoice/invoice_detail/invoices_detail_ctrl.h"
#include "kmt_feat_invoice/invoice/list_invoice/invoices_ctrl.h"
#include "kmt_feat_invoice/invoice/select_customer_invoice/select_customer_invoice_controller.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::invoice;

namespace {

// The invoice the editor starts from. Its id 7 must match the PUT address stubbed in init. Pre-tax
// 1200 and VAT 96 add up to the total 1296, and the amount and discount have decimals so that any
// rounding on the way through the editor would show.
InvoiceResponse editedInvoice(const QString& method = QStringLiteral("Tiền mặt"), int vatRate = 8) {
    InvoiceResponse invoice;
    invoice.id = 7;
    invoice.customerId = 601;
    invoice.customerName = QStringLiteral("Khách lẻ");
    invoice.arisingDate = QStringLiteral("05/03/2024");
    invoice.paymentMethod = method;
    invoice.amount = 1234.5678;
    invoice.discountAmount = 34.5;
    invoice.totalPreTax = 1200;
    invoice.vatRate = vatRate;
    invoice.vatAmount = 96;
    invoice.totalAmount = 1296;
    return invoice;
}

// Includes both `id` and `comId`, because the picker does not read a row that lacks either of
// them.
QJsonObject editCustomer(qint64 id, const QString& name) {
    return {{"id", id},
            {"comId", 2001},
            {"name", name},
            {"phoneNumber", "09" + QString::number(id)},
            {"type", 1}};
}

// Numbers the buyers upward from `from` and puts the number in the name, so a name tells which row
// it was: (11, 10) gives "Khách 11" to "Khách 20".
QJsonArray editCustomers(int from, int count) {
    QJsonArray out;
    for (int i = 0; i < count; ++i)
        out.append(editCustomer(from + i, QStringLiteral("Khách %1").arg(from + i)));
    return out;
}

// The keys of a JSON text in the order they were written.
QStringList keysAsWritten(const QByteArray& body) {
    // The raw text is searched because QJsonObject sorts its keys and would lose the written
    // order. A match needs quoted ASCII letters directly followed by a colon, so a key with a
    // digit, or a space before the colon, would be missed.
    QStringList out;
    static const QRegularExpression key(QStringLiteral("\"([A-Za-z]+)\":"));
    for (auto it = key.globalMatch(QString::fromUtf8(body)); it.hasNext();)
        out.append(it.next().captured(1));
    return out;
}

} // namespace

// The fixture is made anew for each test and data row. Editors, pickers and views are locals that
// borrow from it, so they must be gone before cleanup deletes it.
class TestInvoiceEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;

    // Lends the fixture's objects as bare pointers. `tablet` matters to the picker, which asks for
    // larger pages on a refresh or a search there.
    InvoiceServices editServices(bool tablet = false) {
        InvoiceServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.registry = &app->registry;
        s.clock = &app->clock;
        s.tablet = tablet;
        return s;
    }

    // There is no wait here: the editor fills its fields from the invoice it was given during
    // onInit, and the tests read them straight away.
    std::unique_ptr<InvoicesEditCtrlImp> openEditor(const InvoiceResponse& invoice = editedInvoice()) {
        auto editor = std::make_unique<InvoicesEditCtrlImp>(editServices(), invoice);
        editor->setFeedback(&app->feedback);
        editor->onInit();
        return editor;
    }

    std::unique_ptr<SelectCustomerInvoiceControllerImp> openPicker(bool tablet) {
        auto picker = std::make_unique<SelectCustomerInvoiceControllerImp>(editServices(tablet));
        picker->setFeedback(&app->feedback);
        picker->onInit();
        // The lambda gives QTRY_COMPARE a void function to return from. A timeout marks the test
        // as failed but still hands back the picker.
        [&] { QTRY_COMPARE(picker->runningActions(), 0); }();
        return picker;
    }

    // Saves and waits for the save to end.
    QJsonObject saveAndTakeBody(InvoicesEditCtrlImp& editor) {
        // Counted first because a test may save more than once; the body returned must belong to
        // this save.
        const auto before = app->server.requestsTo("PUT", InvoiceUrl::urlEditInvoice(7)).size();
        editor.editInvoice();
        [&] { QTRY_COMPARE(editor.runningActions(), 0); }();
        const auto sent = app->server.requestsTo("PUT", InvoiceUrl::urlEditInvoice(7));
        // Without exactly one new request the result is an empty object. Its values then read as
        // empty or zero, or as the default the caller passes.
        if (sent.size() != before + 1)
            return {};
        return sent.last().jsonBody();
    }

    // The invoice list and the detail of invoice 7, loaded and registered as the editor finds
    // them (the detail without a tag, as its edit button registers it); they leave the registry
    // when they go.
    struct ListAndDetail {
        // Builds both controllers but neither loads nor registers them; openListAndDetail does
        // that, so that a wait can be checked between the steps.
        ListAndDetail(Registry& registry, const InvoiceServices& services)
            : registry(registry), list(services), detail(services, 7) {}
        ~ListAndDetail() {
            // A destructor's body runs before its members are destroyed, so the registry drops
            // both pointers while the objects still exist.
            registry.removeObject(&list);
            registry.removeObject(&detail);
        }
        Registry& registry;
        InvoicesCtrlImp list;
        InvoicesDetailCtrlImp detail;
    };

    // The list (its page empty) and the detail, whose invoice names the buyer `customerName`;
    // null when either did not load (the test has failed).
    std::unique_ptr<ListAndDetail> openListAndDetail(const QString& customerName) {
        // The stubs come first because onInit sends the requests at once.
        app->server.on("GET", InvoiceUrl::list, test::FakeReply::json(200, test::accepted(QJsonArray{})));
        app->server.on("GET", InvoiceUrl::urlGetInvoice(7),
                       test::FakeReply::json(
                           200, test::accepted(QJsonObject{{"id", 7}, {"customerName", customerName}})));
        auto views = std::make_unique<ListAndDetail>(app->registry, editServices());
        views->list.setFeedback(&app->feedback);
        views->list.onInit();
        [&] { QTRY_COMPARE(views->list.runningActions(), 0); }();
        // Registered after its own load has ended, so requests that a later save causes can be
        // told from the opening ones by counting.
        app->registry.put<InvoicesCtrl>(&views->list);
        views->detail.setFeedback(&app->feedback);
        views->detail.onInit();
        [&] { QTRY_COMPARE(views->detail.runningActions(), 0); }();
        app->registry.put<InvoicesDetailCtrl>(&views->detail);
        // A failed wait leaves just its lambda, so the failure has to be asked for here. Callers
        // check for null before they use the views.
        if (QTest::currentTestFailed())
            return nullptr;
        return views;
    }

    QList<test::RecordingFeedback::Call> snackBars() {
        return app->feedback.callsOf(QStringLiteral("snackBar"));
    }

    QList<test::RecordedRequest> customerRequests() {
        return app->server.requestsTo("GET", InvoiceUrl::customers);
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        app = std::make_unique<test::AppFixture>();
        // Fixes the year that the editor's allowed days are counted from: in 2024 they run from 1
        // January 2014 to 1 January 2025.
        app->clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        app->server.on("PUT", InvoiceUrl::urlEditInvoice(7),
                       test::FakeReply::json(200, test::accepted(true)));
        // Answers any buyer request that has no more specific stub, whatever its page, with the
        // same ten rows. Tests add a stub with a query, such as "?keyword=an", to answer one case
        // differently.
        app->server.on("GET", InvoiceUrl::customers,
                       test::FakeReply::json(200, test::accepted(editCustomers(1, 10))));
    }
    void cleanup() { app.reset(); }

    // ---- import -------------------------------------------------------------------------------

    void theMethodPicksItsEntry_data() {
        // Two methods have entries of their own, cash at 0 and transfer at 1. Any other text, the
        // empty one included, falls to entry 2 and is kept as it is.
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("cash") << "Tiền mặt" << 0 << "Tiền mặt";
        QTest::newRow("transfer") << "Chuyển khoản" << 1 << "Chuyển khoản";
        QTest::newRow("a method of its own: other, its text") << "Séc" << 2 << "Séc";
        QTest::newRow("none: other, empty") << "" << 2 << "";
    }
    void theMethodPicksItsEntry() {
        QFETCH(QString, method);
        QFETCH(int, index);
        QFETCH(QString, shown);
        auto editor = openEditor(editedInvoice(method));
        QCOMPARE(editor->paymentMethodIndex(), index);
        QCOMPARE(editor->paymentMethodText(), shown);
        // An untouched save sends the method as it came.
        QCOMPARE(saveAndTakeBody(*editor).value("paymentMethod").toString(), method);
    }

    // Amounts gain grouping commas but lose no decimals: 1234.5678 becomes "1,234.5678". The buyer
    // comes from the invoice alone, since no buyer request is needed to show the name.
    void theFieldsComeFromTheInvoice() {
        auto editor = openEditor();
        QCOMPARE(editor->customerName(), QStringLiteral("Khách lẻ"));
        QCOMPARE(editor->customer().id, 601);
        QCOMPARE(editor->arisingDate(), QStringLiteral("05/03/2024"));
        QCOMPARE(editor->totalPreTaxController()->text(), QStringLiteral("1,200"));
        QCOMPARE(editor->vatAmountController()->text(), QStringLiteral("96"));
        QCOMPARE(editor->amountController()->text(), QStringLiteral("1,234.5678"));
        QCOMPARE(editor->discountAmountController()->text(), QStringLiteral("34.5"));
        // The invoice's own total is shown, not the sum.
        QCOMPARE(editor->totalAmountController()->text(), QStringLiteral("1,296"));
    }

    // Negative rates are markers and not percentages, so they must not reach the server. The 0 %
    // row shows that a true zero ends up the same way.
    void aNegativeVatRateIsSentAsZero_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("sent");
        QTest::newRow("8 %") << 8 << 8;
        QTest::newRow("not subject to VAT (-1)") << -1 << 0;
        QTest::newRow("not declared (-2)") << -2 << 0;
        QTest::newRow("0 %") << 0 << 0;
    }
    void aNegativeVatRateIsSentAsZero() {
        QFETCH(int, rate);
        QFETCH(int, sent);
        auto editor = openEditor(editedInvoice(QStringLiteral("Tiền mặt"), rate));
        // The default of -99 tells a missing key, or a save that sent nothing, from a rate that
        // was really sent as 0.
        QCOMPARE(saveAndTakeBody(*editor).value("vatRate").toInt(-99), sent);
    }

    // ---- payment method sheet -----------------------------------------------------------------

    void thePaymentSheetAcceptsOrRefuses_data() {
        // `method` is what the invoice starts with, `typed` and `choose` are what the user does in
        // the sheet, and `accept` tells whether it is confirmed or cancelled. The remaining
        // columns are the expected outcome; an empty `snack` means that no message may appear.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("choose");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("sheetOpen");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("snack");
        // The choice made in the sheet is not the editor's until it is accepted, so after the
        // refusal the index is still 0 although entry 2 was chosen.
        QTest::newRow("other with a blank text: refused, the sheet stays")
            << "Tiền mặt"
            << "   " << 2 << true << false << true << 0 << "Tiền mặt"
            << "invoiceEdit_paymentMethodValidate";
        QTest::newRow("other with a text: accepted")
            << "Tiền mặt"
            << "Thẻ tín dụng" << 2 << true << true << false << 2 << "Thẻ tín dụng"
            << "";
        // The text matters for entry 2 alone, so an empty one does not stop the change to cash.
        QTest::newRow("from other to cash with a blank text: accepted")
            << "Séc"
            << "" << 0 << true << true << false << 0 << "Tiền mặt"
            << "";
        // Cancelling drops the choice but not the text in the input. The method shown and saved is
        // still cash, because the text counts just for entry 2.
        QTest::newRow("cancel: the index stays, the typed text too")
            << "Tiền mặt"
            << "Ví điện tử" << 2 << false << false << false << 0 << "Tiền mặt"
            << "";
    }
    void thePaymentSheetAcceptsOrRefuses() {
        QFETCH(QString, method);
        QFETCH(QString, typed);
        QFETCH(int, choose);
        QFETCH(bool, accept);
        QFETCH(bool, accepted);
        QFETCH(bool, sheetOpen);
        QFETCH(int, index);
        QFETCH(QString, shown);
        QFETCH(QString, snack);
        auto editor = openEditor(editedInvoice(method));
        editor->openPaymentSheet();
        QVERIFY(editor->showPaymentSheet());
        // The sheet must open on the method in use, not on a choice left from before.
        QCOMPARE(editor->sheetPaymentIndex(), editor->paymentMethodIndex());
        editor->choosePayment(choose);
        editor->paymentMethodController()->setText(typed);
        if (accept)
            QCOMPARE(editor->acceptPayment(), accepted);
        else
            editor->cancelPaymentSheet();
        QCOMPARE(editor->showPaymentSheet(), sheetOpen);
        QCOMPARE(editor->paymentMethodIndex(), index);
        QCOMPARE(editor->paymentMethodText(), shown);
        // Holds in every row: neither accepting, refusing nor cancelling rewrites what was typed.
        QCOMPARE(editor->paymentMethodController()->text(), typed);
        const auto shownSnacks = snackBars();
        QCOMPARE(shownSnacks.size(), snack.isEmpty() ? 0 : 1);
        if (!snack.isEmpty()) {
            QCOMPARE(shownSnacks.first().text, qtTrId(qPrintable(snack)));
            QCOMPARE(shownSnacks.first().isSuccess, std::optional<bool>(false));
        }
        // With the sheet closed, a save must send the method that the page shows. The refused row
        // is left out because its sheet is still open.
        if (!sheetOpen)
            QCOMPARE(saveAndTakeBody(*editor).value("paymentMethod").toString(), shown);
    }

    // ---- total --------------------------------------------------------------------------------

    void theTotalFollowsPreTaxAndVat_data() {
        QTest::addColumn<QString>("preTax");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("total");
        QTest::newRow("1,000 + 80") << "1,000"
                                    << "80"
                                    << "1,080";
        QTest::newRow("1,000,000 + 80,000") << "1,000,000"
                                            << "80,000"
                                            << "1,080,000";
        // In binary floating point 0.1 + 0.2 gives 0.30000000000000004, so this row fails if the
        // raw sum reaches the input.
        QTest::newRow("decimals") << "0.1"
                                  << "0.2"
                                  << "0.3";
        // An empty input counts as zero instead of making the sum unreadable, and the total then
        // reads "0", not an empty text.
        QTest::newRow("empty inputs count 0") << ""
                                              << ""
                                              << "0";
        QTest::newRow("empty VAT") << "2,500"
                                   << ""
                                   << "2,500";
    }
    // The editor opens with 1,200, 96 and 1,296. Both inputs are set one after the other, and the
    // total must match the pair once the second is in.
    void theTotalFollowsPreTaxAndVat() {
        QFETCH(QString, preTax);
        QFETCH(QString, vat);
        QFETCH(QString, total);
        auto editor = openEditor();
        editor->totalPreTaxController()->setText(preTax);
        editor->vatAmountController()->setText(vat);
        QCOMPARE(editor->totalAmountController()->text(), total);
    }

    // The order of the steps is the point: the total is typed last, after the sum 1,080 was put
    // there. The save must send 2000 and not work the sum out again. The inputs' grouping commas
    // are gone from the body, where the amounts are plain numbers.
    void aTotalTypedAfterwardsStays() {
        auto editor = openEditor();
        editor->totalPreTaxController()->setText(QStringLiteral("1,000"));
        editor->vatAmountController()->setText(QStringLiteral("80"));
        editor->totalAmountController()->setText(QStringLiteral("2,000"));
        QCOMPARE(editor->totalAmountController()->text(), QStringLiteral("2,000"));
        const QJsonObject body = saveAndTakeBody(*editor);
        QCOMPARE(body.value("totalPreTax").toDouble(), 1000.0);
        QCOMPARE(body.value("vatAmount").toDouble(), 80.0);
        QCOMPARE(body.value("totalAmount").toDouble(), 2000.0);
    }

    // ---- save ---------------------------------------------------------------------------------

    void theBodyKeepsItsKeyOrderAndTheUntouchedValues() {
        // The negative rate makes sure that replacing it with 0 does not move the key or drop it
        // from the body.
        auto editor = openEditor(editedInvoice(QStringLiteral("Tiền mặt"), -1));
        editor->editInvoice();
        QTRY_COMPARE(editor->runningActions(), 0);
        // The raw request is fetched here, since saveAndTakeBody returns the parsed body, in which
        // the written order is already lost.
        const auto sent = app->server.requestsTo("PUT", InvoiceUrl::urlEditInvoice(7));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(keysAsWritten(sent.first().body),
                 (QStringList{"id", "customerId", "arisingDate", "paymentMethod", "discountAmount",
                              "totalPreTax", "vatRate", "vatAmount", "totalAmount", "amount"}));
        const QJsonObject body = sent.first().jsonBody();
        QCOMPARE(body.value("id").toInteger(), 7);
        // No buyer picked: the invoice's own.
        QCOMPARE(body.value("customerId").toInteger(), 601);
        // The date never touched goes back as the server wrote it.
        QCOMPARE(body.value("arisingDate").toString(), QStringLiteral("05/03/2024"));
        // Amount and discount are not on the page: they go back as they came.
        QCOMPARE(body.value("amount").toDouble(), 1234.5678);
        QCOMPARE(body.value("discountAmount").toDouble(), 34.5);
        QCOMPARE(body.value("totalAmount").toDouble(), 1296.0);
    }

    // Both bounds are themselves allowed, and one day beyond either leaves the invoice's date as
    // it was. With the clock in 2024 the last allowed day is 1 January 2025, so 2 January 2025 is
    // ignored.
    void aPickedDaySendsItsText_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("sent");
        QTest::newRow("a day of this year") << QDate(2024, 2, 9) << "09/02/2024";
        QTest::newRow("the earliest day: 1 January ten years back") << QDate(2014, 1, 1) << "01/01/2014";
        QTest::newRow("the latest day: 1 January of next year") << QDate(2025, 1, 1) << "01/01/2025";
        QTest::newRow("before the earliest: unchanged") << QDate(2013, 12, 31) << "05/03/2024";
        QTest::newRow("after the latest: unchanged") << QDate(2025, 1, 2) << "05/03/2024";
    }
    void aPickedDaySendsItsText() {
        QFETCH(QDate, day);
        QFETCH(QString, sent);
        auto editor = openEditor();
        editor->selectDay(day);
        // The day is written with two digits, then the month, then the year: 9 February 2024
        // becomes "09/02/2024". The page and the request use the same text.
        QCOMPARE(editor->arisingDate(), sent);
        QCOMPARE(saveAndTakeBody(*editor).value("arisingDate").toString(), sent);
    }

    // The refusal's reason is shown as it came; an empty one gives the generic text. The expected
    // text can be translated here because Qt Test calls the data functions after initTestCase.
    void aRefusalKeepsTheEditorWithTheReason_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        QTest::newRow("its reason") << "Hóa đơn đang được xử lý"
                                    << "Hóa đơn đang được xử lý";
        QTest::newRow("no reason: the generic text") << "" << qtTrId("error_errorInternalServer");
    }
    void aRefusalKeepsTheEditorWithTheReason() {
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        // The refusal also carries a message, which neither row expects to see: for a save the
        // reason decides, even when it is empty. The buyer picker does the opposite and goes by
        // the message.
        app->server.on(
            "PUT", InvoiceUrl::urlEditInvoice(7),
            test::FakeReply::json(200, test::refused(reason, {test::message(QString(), "mã 12")})));
        auto editor = openEditor();
        // Changes a field first, so the check below can show that a refused save does not throw
        // away what was typed.
        editor->vatAmountController()->setText(QStringLiteral("80"));
        editor->editInvoice();
        QTRY_COMPARE(editor->runningActions(), 0);
        QVERIFY(!editor->isClosed());
        QVERIFY(!editor->isLoading());
        QVERIFY(!editor->saving());
        QCOMPARE(editor->vatAmountController()->text(), QStringLiteral("80"));
        const auto shownSnacks = snackBars();
        QCOMPARE(shownSnacks.size(), 1);
        QCOMPARE(shownSnacks.first().text, shown);
        QCOMPARE(shownSnacks.first().isSuccess, std::optional<bool>(false));
    }

    void aSaveRunsOnceAtATime() {
        // The reply is held back so that the first save is still running when the second is tried.
        app->server.on("PUT", InvoiceUrl::urlEditInvoice(7),
                       test::FakeReply::json(200, test::accepted(true), 300));
        auto editor = openEditor();
        editor->editInvoice();
        // Read directly after the call: the flag must be up before editInvoice returns, or a quick
        // second tap would send another request.
        QVERIFY(editor->saving());
        QVERIFY(editor->isLoading());
        editor->editInvoice();
        QTRY_COMPARE(editor->runningActions(), 0);
        QVERIFY(!editor->saving());
        QCOMPARE(app->server.requestsTo("PUT", InvoiceUrl::urlEditInvoice(7)).size(), 1);
    }

    void aSuccessReloadsTheListAndTheDetailOnceEach() {
        const auto views = openListAndDetail(QStringLiteral("Mới"));
        QVERIFY(views);
        InvoicesCtrlImp& list = views->list;
        InvoicesDetailCtrlImp& detail = views->detail;
        // Another detail, registered under its id only.
        InvoicesDetailCtrlImp other(editServices(), 8);
        // This detail is never loaded, so a request for invoice 8 could come just from the save
        // reaching it. The save must find the detail registered without a tag and leave this one
        // alone.
        app->registry.put<InvoicesDetailCtrl>(&other, QStringLiteral("8"));
        // Opening the views already asked for both addresses, so the checks compare with these
        // counts instead of with zero.
        const auto listsBefore = app->server.requestsTo("GET", InvoiceUrl::list).size();
        const auto detailsBefore = app->server.requestsTo("GET", InvoiceUrl::urlGetInvoice(7)).size();

        auto editor = openEditor();
        editor->editInvoice();
        QTRY_COMPARE(editor->runningActions(), 0);
        QTRY_COMPARE(list.runningActions(), 0);
        QTRY_COMPARE(detail.runningActions(), 0);
        // The reloads start after the save, so an idle list or detail may simply not have begun
        // yet. The pause lets a late or doubled request arrive before the counting.
        QTest::qWait(100);
        QCOMPARE(app->server.requestsTo("GET", InvoiceUrl::list).size(), listsBefore + 1);
        QCOMPARE(app->server.requestsTo("GET", InvoiceUrl::urlGetInvoice(7)).size(), detailsBefore + 1);
        QCOMPARE(app->server.requestsTo("GET", InvoiceUrl::urlGetInvoice(8)).size(), 0);
        QCOMPARE(detail.invoice().customerName, QStringLiteral("Mới"));
        const auto shownSnacks = snackBars();
        QCOMPARE(shownSnacks.size(), 1);
        QCOMPARE(shownSnacks.first().text, qtTrId("invoiceEdit_updateStaffSuccess"));
        QCOMPARE(shownSnacks.first().isSuccess, std::optional<bool>(true));
        // `other` lives on the stack and ends with this function, so its pointer must leave the
        // registry first.
        app->registry.removeObject(&other);
    }

    // The success note waits for the list's first page and then the detail's reload, asked one
    // after the other once the editor has gone.
    void theSuccessNoteComesOnceTheListAndTheDetailAreBack() {
        // The detail is loaded with the old name; the stub registered below then answers with the
        // new one, so a changed name proves that the reload has arrived.
        const auto views = openListAndDetail(QStringLiteral("Cũ"));
        QVERIFY(views);
        InvoicesCtrlImp& list = views->list;
        InvoicesDetailCtrlImp& detail = views->detail;
        // Both replies are held back, which leaves time to look at the state between the steps.
        app->server.on("GET", InvoiceUrl::list,
                       test::FakeReply::json(200, test::accepted(QJsonArray{}), 300));
        app->server.on(
            "GET", InvoiceUrl::urlGetInvoice(7),
            test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 7}, {"customerName", "Mới"}}), 300));
        const auto listsBefore = app->server.requestsTo("GET", InvoiceUrl::list).size();
        const auto detailsBefore = app->server.requestsTo("GET", InvoiceUrl::urlGetInvoice(7)).size();

        auto editor = openEditor();
        editor->editInvoice();
        // The editor's own work ends while both reloads are still to come, so they do not depend
        // on the editor staying open.
        QTRY_COMPARE(editor->runningActions(), 0);
        QTRY_COMPARE(app->server.requestsTo("GET", InvoiceUrl::list).size(), listsBefore + 1);
        // The list is on its way: the detail waits for it, and nothing is said yet.
        QCOMPARE(app->server.requestsTo("GET", InvoiceUrl::urlGetInvoice(7)).size(), detailsBefore);
        QCOMPARE(snackBars().size(), 0);
        // The detail is asked for just after the list has answered. Its own reply is held back as
        // well, so there must still be no note at this point.
        QTRY_COMPARE(app->server.requestsTo("GET", InvoiceUrl::urlGetInvoice(7)).size(), detailsBefore + 1);
        QCOMPARE(snackBars().size(), 0);
        QTRY_COMPARE(snackBars().size(), 1);
        // Said once the detail shows the saved invoice.
        QCOMPARE(detail.invoice().customerName, QStringLiteral("Mới"));
        QCOMPARE(snackBars().first().text, qtTrId("invoiceEdit_updateStaffSuccess"));
        QCOMPARE(snackBars().first().isSuccess, std::optional<bool>(true));
        // Both controllers must be idle before the function ends, because `views` deletes them on
        // return.
        QTRY_COMPARE(list.runningActions(), 0);
        QTRY_COMPARE(detail.runningActions(), 0);
    }

    // ---- the buyer -----------------------------------------------------------------------------

    void aPickedBuyerReplacesTheInvoicesOne() {
        auto editor = openEditor();
        editor->getCustomerItem();
        // The picker appears a little after the call, so the test waits for it instead of reading
        // it at once.
        QTRY_VERIFY(editor->selectCtrl() != nullptr);
        // The editor hands out the interface; the cast reaches the implementation, whose rows and
        // selection the test uses.
        auto* picker = dynamic_cast<SelectCustomerInvoiceControllerImp*>(editor->selectCtrl());
        QVERIFY(picker);
        // While it is open, the picker is also found in the registry under its interface type, and
        // it has to be the very same object.
        QCOMPARE(app->registry.find<SelectCustomerInvoiceController>(),
                 static_cast<SelectCustomerInvoiceController*>(picker));
        QTRY_COMPARE(picker->listCustomer().size(), 10);
        // Positions count from zero, so 2 is the third of the ten rows: id 3, "Khách 3". Selecting
        // closes the picker, and its pointer is not used after that.
        picker->selectCustomer(2);
        QTRY_VERIFY(editor->selectCtrl() == nullptr);
        QCOMPARE(editor->customerName(), QStringLiteral("Khách 3"));
        QCOMPARE(saveAndTakeBody(*editor).value("customerId").toInteger(), 3);
        // Closing must take the picker out of the registry too, or a later lookup would get an
        // object that has gone.
        QVERIFY(app->registry.find<SelectCustomerInvoiceController>() == nullptr);
    }

    // Leaving without a choice must change nothing: the name shown and the id saved are still
    // those of the invoice.
    void aDismissedPickerKeepsTheBuyer() {
        auto editor = openEditor();
        editor->getCustomerItem();
        QTRY_VERIFY(editor->selectCtrl() != nullptr);
        // A second tap while it is open opens no second picker.
        SelectCustomerInvoiceController* picker = editor->selectCtrl();
        editor->getCustomerItem();
        QCOMPARE(editor->selectCtrl(), picker);
        picker->dismiss();
        QTRY_VERIFY(editor->selectCtrl() == nullptr);
        QCOMPARE(editor->customerName(), QStringLiteral("Khách lẻ"));
        QCOMPARE(saveAndTakeBody(*editor).value("customerId").toInteger(), 601);
    }

    // ---- picker -------------------------------------------------------------------------------

    void thePickerPagesBySizeOfLayout_data() {
        // The first page and the following ones hold 10 rows in both layouts. Just the refresh
        // differs, with 20 rows on a tablet.
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("refreshSize");
        QTest::newRow("phone") << false << "10";
        QTest::newRow("tablet") << true << "20";
    }
    void thePickerPagesBySizeOfLayout() {
        QFETCH(bool, tablet);
        QFETCH(QString, refreshSize);
        auto picker = openPicker(tablet);
        auto sent = customerRequests();
        QCOMPARE(sent.size(), 1);
        // All five keys, in order, the type 1.
        QCOMPARE(sent.first().rawQuery, QStringLiteral("page=0&size=10&sort=&keyword=&type=1"));
        picker->loadMore();
        QTRY_COMPARE(picker->runningActions(), 0);
        picker->refresh();
        QTRY_COMPARE(picker->runningActions(), 0);
        // The earlier list is a copy made when it was asked for, so it has to be fetched again to
        // contain the two new requests.
        sent = customerRequests();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.at(1).query.queryItemValue("page"), QStringLiteral("1"));
        QCOMPARE(sent.at(1).query.queryItemValue("size"), QStringLiteral("10"));
        QCOMPARE(sent.at(2).query.queryItemValue("page"), QStringLiteral("0"));
        QCOMPARE(sent.at(2).query.queryItemValue("size"), refreshSize);
    }

    // Goes to page 1 before searching, since a return to page 0 would otherwise not show. The stub
    // answers the keyword "an" without spaces, so its single row also proves the trimming.
    void aSearchIsSentTrimmedFromPageZero() {
        app->server.on("GET", InvoiceUrl::customers + "?keyword=an",
                       test::FakeReply::json(200, test::accepted(QJsonArray{editCustomer(40, "An")})));
        auto picker = openPicker(true);
        picker->loadMore();
        QTRY_COMPARE(picker->runningActions(), 0);
        QCOMPARE(picker->pageIndex(), 1);
        picker->search(QStringLiteral(" an "));
        QTRY_COMPARE(picker->runningActions(), 0);
        const test::RecordedRequest last = customerRequests().last();
        QCOMPARE(last.query.queryItemValue("keyword"), QStringLiteral("an"));
        QCOMPARE(last.query.queryItemValue("page"), QStringLiteral("0"));
        // A search starts the list anew and uses the refresh size, 20 on a tablet, not the 10 of
        // the opening request.
        QCOMPARE(last.query.queryItemValue("size"), QStringLiteral("20"));
        // One row and not 21: the result replaces the 20 rows loaded before it instead of being
        // added to them.
        QCOMPARE(picker->listCustomer().size(), 1);
        QCOMPARE(picker->listCustomer().first().name, QStringLiteral("An"));
    }

    // The answer for "a" is held back, so it would arrive after the one for "b". The picker must
    // go by the order of the searches and not by the order of the answers.
    void anOlderPageNeverOverwritesANewerSearch() {
        app->server.on("GET", InvoiceUrl::customers + "?keyword=a",
                       test::FakeReply::json(200, test::accepted(QJsonArray{editCustomer(50, "Anh")}), 400));
        app->server.on("GET", InvoiceUrl::customers + "?keyword=b",
                       test::FakeReply::json(200, test::accepted(QJsonArray{editCustomer(51, "Bảo")})));
        auto picker = openPicker(false);
        picker->search(QStringLiteral("a"));
        picker->search(QStringLiteral("b"));
        // Waits until neither search is running, so a late answer for "a" has had its chance to do
        // harm before the rows are checked.
        QTRY_COMPARE(picker->runningActions(), 0);
        QCOMPARE(picker->listCustomer().size(), 1);
        QCOMPARE(picker->listCustomer().first().name, QStringLiteral("Bảo"));
    }

    // For a refused page the first message is shown, and without one the generic text, even if a
    // reason was given. The rows differ in just these two fields.
    void aRefusedPageSaysWhyAndKeepsTheRows_data() {
        QTest::addColumn<QJsonArray>("messages");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        QTest::newRow("its first message")
            << QJsonArray{QJsonObject{{"message", "Từ khoá không hợp lệ"}}} << "Lỗi"
            << "Từ khoá không hợp lệ";
        // A list envelope keeps no reason.
        QTest::newRow("no message: the generic text, not the reason")
            << QJsonArray{} << "Lỗi tìm kiếm" << qtTrId("error_errorInternalServer");
        QTest::newRow("neither: the generic text")
            << QJsonArray{} << "" << qtTrId("error_errorInternalServer");
    }
    void aRefusedPageSaysWhyAndKeepsTheRows() {
        QFETCH(QJsonArray, messages);
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        app->server.on("GET", InvoiceUrl::customers + "?keyword=x",
                       test::FakeReply::json(200, test::refused(reason, messages)));
        auto picker = openPicker(false);
        picker->search(QStringLiteral("x"));
        QTRY_COMPARE(picker->runningActions(), 0);
        // The ten rows of the opening load must survive: a refused search neither empties the list
        // nor replaces it.
        QCOMPARE(picker->listCustomer().size(), 10);
        const auto shownSnacks = snackBars();
        QCOMPARE(shownSnacks.size(), 1);
        QCOMPARE(shownSnacks.first().text, shown);
        QCOMPARE(shownSnacks.first().isSuccess, std::optional<bool>(false));
    }

    void afterAFailedPageTheSamePageIsAskedAgain() {
        // Queued replies are used up in turn: the first request for page 1 is refused, the second
        // gets buyers 11 to 20. Page 0 is still answered by the stub from init.
        app->server.queue("GET", InvoiceUrl::customers + "?page=1",
                          {test::FakeReply::json(200, test::refused("Bận")),
                           test::FakeReply::json(200, test::accepted(editCustomers(11, 10)))});
        auto picker = openPicker(false);
        picker->loadMore();
        QTRY_COMPARE(picker->runningActions(), 0);
        // The page index moves on just after a page has arrived. If it moved when the page was
        // asked for, the next try would request page 2 and skip ten buyers.
        QCOMPARE(picker->pageIndex(), 0);
        QCOMPARE(picker->listCustomer().size(), 10);
        picker->loadMore();
        QTRY_COMPARE(picker->runningActions(), 0);
        const auto sent = customerRequests();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.at(1).query.queryItemValue("page"), QStringLiteral("1"));
        QCOMPARE(sent.at(2).query.queryItemValue("page"), QStringLiteral("1"));
        QCOMPARE(picker->pageIndex(), 1);
        // The page that arrived is added to the ten rows already there, 10 + 10 = 20.
        QCOMPARE(picker->listCustomer().size(), 20);
    }

    // Both ids are required, while a missing name is no obstacle: the first row reads without one,
    // and the second fails although it has one.
    void aRowReadsOnlyWithItsIds_data() {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<bool>("reads");
        QTest::newRow("id and comId") << QJsonObject{{"id", 1}, {"comId", 2}} << true;
        QTest::newRow("no comId") << QJsonObject{{"id", 1}, {"name", "A"}} << false;
        QTest::newRow("no id") << QJsonObject{{"comId", 2}} << false;
    }
    void aRowReadsOnlyWithItsIds() {
        QFETCH(QJsonObject, row);
        QFETCH(bool, reads);
        app->server.on("GET", InvoiceUrl::customers,
                       test::FakeReply::json(200, test::accepted(QJsonArray{row})));
        auto picker = openPicker(false);
        QCOMPARE(picker->listCustomer().size(), reads ? 1 : 0);
        // A row that cannot be read is reported to the user and not dropped quietly, so feedback
        // must exist exactly when the row does not read.
        QCOMPARE(app->feedback.calls().isEmpty(), reads);
    }
};

// Runs with a plain QCoreApplication, so the editor, the picker and their text controllers have to
// work without the GUI application.
QTEST_GUILESS_MAIN(TestInvoiceEdit)
#include "tst_invoice_edit.moc"
