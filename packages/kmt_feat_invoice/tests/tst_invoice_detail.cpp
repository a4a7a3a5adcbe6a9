// The invoice detail against a server on loopback: the load and its lines, the action bar by
// state, the cut totals, the publish, the PDF file of the day, and the e-mail addresses.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_invoice/invoice/invoice_detail/invoice_email_list.h"
#include "kmt_feat_invoice/invoice/invoice_detail/invoices_detail_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QFile>
#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::invoice;

namespace {

using DetailOptInt = std::optional<int>;
using DetailOptNo = std::optional<qint64>;

// The reply body of one invoice. By default it has neither number nor tax verdict, which makes it
// unpublished. The amounts carry decimals so that cutting differs from rounding: 1234.9 must read
// 1,234 and not 1,235, and 99.99 must read 99 and not 100. Of the three lines, the detail is
// expected to drop "SPMD".
QJsonObject detailInvoice(qint64 id, const QJsonValue& no = QJsonValue::Null,
                          const QJsonValue& taxCheckStatus = QJsonValue::Null) {
    const auto line = [](qint64 lineId, const QString& code, int feature, const QString& unit) {
        return QJsonObject{{"id", lineId},  {"code", code}, {"feature", feature},  {"name", code + " tên"},
                           {"quantity", 2}, {"unit", unit}, {"totalAmount", 50000}};
    };
    return {{"id", id},
            {"no", no},
            {"taxCheckStatus", taxCheckStatus},
            {"ikey", QStringLiteral("IK%1").arg(id)},
            {"discountAmount", 1234.9},
            {"vatAmount", 99.99},
            {"amount", 100000},
            {"invoiceProducts",
             QJsonArray{line(1, "SP001", 1, "Ly"), line(2, "SPMD", 1, ""), line(3, "KM", 4, "")}}};
}

} // namespace

// Qt Test runs init before and cleanup after each test, and for each data row, so no recorded
// request, feedback or address passes from one to the next. The details are locals of the test
// functions and are therefore gone before cleanup deletes what they point to.
class TestInvoiceDetail : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // Held beside the fixture and lent to each detail as a bare pointer, which is how two details
    // opened in one test share the same addresses.
    std::unique_ptr<InvoiceEmailList> emails;

    // The services are bare pointers into the fixture, which keeps ownership. Fields not set here
    // stay at their defaults.
    InvoiceServices detailServices() {
        InvoiceServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.registry = &app->registry;
        s.clock = &app->clock;
        s.emails = emails.get();
        return s;
    }

    // Opens a detail the way a page would and returns it with its load finished. The feedback is
    // set before onInit because a failing load already reports through it.
    std::unique_ptr<InvoicesDetailCtrlImp> openDetail(qint64 id) {
        auto detail = std::make_unique<InvoicesDetailCtrlImp>(detailServices(), id);
        detail->setFeedback(&app->feedback);
        detail->onInit();
        // On failure QTRY_COMPARE leaves the enclosing function with a plain return, which does
        // not compile in a function that returns a pointer. The lambda gives it a void function to
        // leave, so after a timeout the test is marked as failed but the detail is still returned.
        [&] { QTRY_COMPARE(detail->runningActions(), 0); }();
        return detail;
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        app = std::make_unique<test::AppFixture>();
        emails = std::make_unique<InvoiceEmailList>();
        // The day is fixed because the PDF's file name is made from it: INV_2024-03-05.pdf.
        app->clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        // Invoice 7 is the unpublished one and invoice 8 the published one, with number 12 and
        // verdict 1. Tests that need another state register their own reply before they open the
        // detail, since opening it sends the request.
        app->server.on("GET", InvoiceUrl::urlGetInvoice(7),
                       test::FakeReply::json(200, test::accepted(detailInvoice(7))));
        app->server.on("GET", InvoiceUrl::urlGetInvoice(8),
                       test::FakeReply::json(200, test::accepted(detailInvoice(8, 12, 1))));
    }
    void cleanup() {
        app.reset();
        emails.reset();
    }

    // An invoice counts as unpublished while it has neither a number nor a verdict; either one
    // alone ends that. Editing is a separate question, and in these rows just invoice method 2
    // rules it out.
    void theActionBarFollowsTheState_data() {
        QTest::addColumn<QJsonValue>("no");
        QTest::addColumn<QJsonValue>("taxCheckStatus");
        QTest::addColumn<DetailOptInt>("invoiceMethod");
        QTest::addColumn<bool>("unpublished");
        QTest::addColumn<bool>("canEdit");
        QTest::newRow("neither: edit and release")
            << QJsonValue() << QJsonValue() << DetailOptInt(1) << true << true;
        QTest::newRow("invoice method 2: release alone")
            << QJsonValue() << QJsonValue() << DetailOptInt(2) << true << false;
        // The number 0 is chosen on purpose: being present is what counts. A check for a non-zero
        // number would take this invoice for an unpublished one.
        QTest::newRow("a number only: e-mail and view")
            << QJsonValue(0) << QJsonValue() << DetailOptInt() << false << true;
        // A negative verdict is still a verdict, so -2 marks the invoice as published just as 1
        // would.
        QTest::newRow("a verdict only: e-mail and view")
            << QJsonValue() << QJsonValue(-2) << DetailOptInt() << false << true;
    }
    void theActionBarFollowsTheState() {
        QFETCH(QJsonValue, no);
        QFETCH(QJsonValue, taxCheckStatus);
        QFETCH(DetailOptInt, invoiceMethod);
        QFETCH(bool, unpublished);
        QFETCH(bool, canEdit);
        app->appInfor.lastCompany.invoiceMethod = invoiceMethod;
        app->server.on("GET", InvoiceUrl::urlGetInvoice(9),
                       test::FakeReply::json(200, test::accepted(detailInvoice(9, no, taxCheckStatus))));
        auto detail = openDetail(9);
        QVERIFY(detail->hasInvoice());
        QCOMPARE(detail->isUnpublished(), unpublished);
        QCOMPARE(detail->canEdit(), canEdit);
    }

    // Three lines are sent and two remain: "SPMD" is missing from the count as well as from the
    // list, and the others keep their order. "KM" shows that a line without a unit is not dropped
    // for that.
    void theDefaultProductIsNeitherListedNorCounted() {
        auto detail = openDetail(7);
        QVERIFY(!detail->isLoading());
        QCOMPARE(detail->lineCount(), 2);
        QStringList codes;
        for (const ProductInvoice& line : detail->invoice().invoiceProducts)
            codes.append(line.code);
        QCOMPARE(codes, (QStringList{"SP001", "KM"}));
        QCOMPARE(detail->discountText(), QStringLiteral("-1,234"));
        QCOMPARE(detail->vatText(), QStringLiteral("99"));
    }

    // The discount is the money text of "-" and the amount: no discount reads "0", never "-0".
    void noDiscountReadsZero() {
        // Starts from the usual reply and overwrites its 1234.9. Registering the address again
        // takes the place of the reply set in init.
        QJsonObject invoice = detailInvoice(8);
        invoice.insert("discountAmount", 0);
        app->server.on("GET", InvoiceUrl::urlGetInvoice(8),
                       test::FakeReply::json(200, test::accepted(invoice)));
        auto detail = openDetail(8);
        QVERIFY(detail->hasInvoice());
        QCOMPARE(detail->discountText(), QStringLiteral("0"));
    }

    // The server accepts the request but sends no invoice. Its reason is used when there is one;
    // an empty reason falls back to a translation key.
    void aReplyWithoutAnInvoiceEndsTheSpinnerAndSaysWhy_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with a reason") << "Hóa đơn đã bị xóa"
                                       << "Hóa đơn đã bị xóa";
        QTest::newRow("without one") << ""
                                     << "invoice_errorInvoiceNotFound";
    }
    void aReplyWithoutAnInvoiceEndsTheSpinnerAndSaysWhy() {
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        app->server.on("GET", InvoiceUrl::urlGetInvoice(9),
                       test::FakeReply::json(200, test::acceptedWithReason(reason)));
        auto detail = openDetail(9);
        QVERIFY(!detail->isLoading());
        QVERIFY(!detail->hasInvoice());
        // The detail keeps the key itself as the reason, while the snack bar carries the
        // translated text.
        QCOMPARE(detail->emptyReason(), shown);
        QCOMPARE(app->feedback.callsOf("snackBar").constLast().text, kmt::tr(shown));
    }

    void aPublishShowsTheSuccessMarkAndTheReason() {
        app->server.on("POST", InvoiceUrl::publish,
                       test::FakeReply::json(200, test::acceptedWithReason("Đã phát hành")));
        auto detail = openDetail(7);
        detail->publishInvoice();
        // Checked without waiting: the busy mark has to be set before publishInvoice returns,
        // because it is what turns the second press away.
        QVERIFY(detail->busy().contains("publish"));
        // A second press while the first runs sends nothing more.
        detail->publishInvoice();
        // The success mark is up just while the action is still running. It has to be caught
        // before the wait for the action's end, after which it is down again.
        QTRY_VERIFY(detail->isIssueSuccess());
        QTRY_COMPARE(detail->runningActions(), 0);
        QVERIFY(!detail->isIssueSuccess());
        QCOMPARE(app->server.requestsTo("POST", InvoiceUrl::publish).size(), 1);
        // Compared byte by byte, so the key order counts too. A single invoice still travels
        // inside an array, and "IK7" is the ikey the loaded invoice brought along.
        QCOMPARE(app->server.requestsTo("POST", InvoiceUrl::publish).first().body,
                 QByteArray(R"([{"invoiceId":7,"invoiceIKey":"IK7"}])"));
        QCOMPARE(app->feedback.callsOf("snackBar").constLast().text, QStringLiteral("Đã phát hành"));
        QCOMPARE(app->feedback.callsOf("snackBar").constLast().isSuccess, std::optional<bool>(true));
    }

    // The file name holds the day and not the invoice, so the second PDF has to replace the first
    // one entirely. Appending, or keeping the older file, would fail the second comparison.
    void twoInvoicesViewedOnOneDayShareOneFile() {
        const QByteArray first = "%PDF-1.4 first";
        const QByteArray second = "%PDF-1.4 second";
        // The PDF travels as Base64 text inside the JSON reply. The query in the address gives
        // each invoice its own reply.
        app->server.on("GET", InvoiceUrl::viewPdf + "?invoiceId=7",
                       test::FakeReply::json(200, test::accepted(QString::fromLatin1(first.toBase64()))));
        app->server.on("GET", InvoiceUrl::viewPdf + "?invoiceId=8",
                       test::FakeReply::json(200, test::accepted(QString::fromLatin1(second.toBase64()))));
        const QString path = Permission::getPath(QStringLiteral("INV_2024-03-05.pdf"));
        // A failed check returns from the test before the removal at its end, so a file from an
        // earlier run may still be there.
        QFile::remove(path);
        auto a = openDetail(7);
        a->viewInvoice();
        QTRY_COMPARE(a->runningActions(), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), first);
        // QFile refuses to open twice, so it must be closed before the same object can read the
        // second version.
        file.close();
        auto b = openDetail(8);
        b->viewInvoice();
        QTRY_COMPARE(b->runningActions(), 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), second);
        QCOMPARE(InvoicesDetailCtrlImp::pdfFileName(QDate(2024, 3, 5)), QStringLiteral("INV_2024-03-05.pdf"));
        QFile::remove(path);
    }

    // Both rows end without a file, once in an accepted reply and once in a refused one, and both
    // must lead to the same dialog.
    void noPdfShowsTheNotFoundDialog_data() {
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("accepted without a file") << true << "";
        // A refusal carries no file either: the same dialog, not the server's words.
        QTest::newRow("refused") << false << "Không tìm thấy hóa đơn";
    }
    void noPdfShowsTheNotFoundDialog() {
        QFETCH(bool, status);
        QFETCH(QString, reason);
        app->server.on("GET", InvoiceUrl::viewPdf,
                       test::FakeReply::json(200, status ? test::accepted() : test::refused(reason)));
        auto detail = openDetail(8);
        // Counted beforehand so that the check below concerns the viewing alone: the dialog must
        // not be doubled by a snack bar.
        const qsizetype snacksBefore = app->feedback.callsOf("snackBar").size();
        detail->viewInvoice();
        QTRY_COMPARE(detail->runningActions(), 0);
        QCOMPARE(app->feedback.callsOf("notification").size(), 1);
        QCOMPARE(app->feedback.callsOf("notification").constLast().text,
                 QStringLiteral("invoice_errorInvoiceNotFound"));
        QCOMPARE(app->feedback.callsOf("snackBar").size(), snacksBefore);
        QCOMPARE(app->feedback.callsOf("errorMessage").size(), 0);
    }

    // Follows the shared list through the ways an entry can go: blank input is refused silently, a
    // malformed address and a duplicate are each refused with their own message, and a good
    // address is stored without its outer spaces. The duplicate is therefore compared with the
    // trimmed form.
    void addingAddresses() {
        auto detail = openDetail(8);
        QVERIFY(!detail->addEmail("   "));
        QCOMPARE(app->feedback.callsOf("snackBar").size(), 0);
        QVERIFY(!detail->addEmail("khong-phai-thu"));
        QCOMPARE(app->feedback.callsOf("snackBar").constLast().text,
                 kmt::tr(QStringLiteral("invoice_errorEmail")));
        QVERIFY(detail->addEmail(" an@shop.vn "));
        QCOMPARE(emails->listResult(), (QStringList{"an@shop.vn"}));
        QVERIFY(!detail->addEmail("an@shop.vn"));
        QCOMPARE(app->feedback.callsOf("snackBar").constLast().text,
                 kmt::tr(QStringLiteral("invoice_invoiceNotifyEmailExist")));
        // Another letter case is another address.
        QVERIFY(detail->addEmail("An@shop.vn"));
        QCOMPARE(emails->listResult(), (QStringList{"an@shop.vn", "An@shop.vn"}));
        emails->removeEmail(1);
        QCOMPARE(emails->listResult(), (QStringList{"an@shop.vn"}));
    }

    // `chips` are the addresses already added and `typed` is what still stands in the input.
    // `sent` is the comma-joined text the server must receive; an empty one means that no request
    // may go out.
    void sendingAddresses_data() {
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << QStringList() << ""
                              << ""
                              << "invoice_customerNotifyEmailNull";
        QTest::newRow("typed without Enter goes with the others")
            << QStringList{"an@shop.vn"} << "binh@shop.vn"
            << "an@shop.vn,binh@shop.vn"
            << "invoice_invoiceDetailMailSuccess";
        QTest::newRow("an invalid typed address stops the send") << QStringList{"an@shop.vn"} << "binh@"
                                                                 << ""
                                                                 << "invoice_errorEmail";
        // A blank input counts as nothing typed: it neither adds an address nor stops the send
        // with the invalid-address message.
        QTest::newRow("the chips alone") << QStringList{"an@shop.vn", "c@shop.vn"} << " "
                                         << "an@shop.vn,c@shop.vn"
                                         << "invoice_invoiceDetailMailSuccess";
    }
    void sendingAddresses() {
        QFETCH(QStringList, chips);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        app->server.on("POST", InvoiceUrl::sendMail, test::FakeReply::json(200, test::accepted()));
        auto detail = openDetail(8);
        for (const QString& chip : chips)
            QVERIFY(detail->addEmail(chip));
        detail->sendEmail();
        QVERIFY(detail->showEmailSheet());
        detail->send(typed);
        QTRY_COMPARE(detail->runningActions(), 0);
        const QList<test::RecordedRequest> mails = app->server.requestsTo("POST", InvoiceUrl::sendMail);
        // Refused input must be caught before the network, so the number of requests is checked as
        // well as the message.
        QCOMPARE(mails.size(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty())
            QCOMPARE(mails.first().jsonBody().value("emails").toString(), sent);
        QCOMPARE(app->feedback.callsOf("snackBar").constLast().text, kmt::tr(shown));
        // The sheet closes after a successful send and stays open when nothing was sent, so the
        // user can correct the address.
        QCOMPARE(detail->showEmailSheet(), sent.isEmpty());
        QVERIFY(!emails->isLoadingEmail());
    }

    // The typed address is added to the list before the request goes out, and the refusal does not
    // take it back. The user can try again without typing it anew.
    void aRefusedSendKeepsTheSheetAndItsAddresses() {
        app->server.on("POST", InvoiceUrl::sendMail,
                       test::FakeReply::json(200, test::refused("Không gửi được thư đến x@example.invalid")));
        auto detail = openDetail(8);
        detail->sendEmail();
        detail->send("x@example.invalid");
        QTRY_COMPARE(detail->runningActions(), 0);
        QVERIFY(detail->showEmailSheet());
        QCOMPARE(emails->listResult(), (QStringList{"x@example.invalid"}));
        QCOMPARE(app->feedback.callsOf("snackBar").constLast().text,
                 QStringLiteral("Không gửi được thư đến x@example.invalid"));
    }

    void theAddressesStayForAnotherInvoice() {
        auto first = openDetail(8);
        QVERIFY(first->addEmail("an@shop.vn"));
        // The first detail is deleted before the second opens, so the address can come from
        // nowhere but the shared list.
        first.reset();
        app->server.on("GET", InvoiceUrl::urlGetInvoice(10),
                       test::FakeReply::json(200, test::accepted(detailInvoice(10, 3, 1))));
        auto second = openDetail(10);
        QCOMPARE(second->emails()->listResult(), (QStringList{"an@shop.vn"}));
    }
};

// QTEST_MAIN supplies the application object that initTestCase installs the translation on. The
// class with Q_OBJECT is declared in a .cpp file, so moc's output has to be included after it.
QTEST_MAIN(TestInvoiceDetail)
#include "tst_invoice_detail.moc"
