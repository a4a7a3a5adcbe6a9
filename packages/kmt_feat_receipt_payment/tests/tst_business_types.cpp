// The business-type sheet: the list with the voucher's type marked, the radio choice and what the
// voucher form receives, the add and rename forms and their replies' texts.

#include "kmt_feat_receipt_payment/feat/controller/create_receipt_payment_ctrl.h"
#include "kmt_feat_receipt_payment/feat/sub_controller/type_receipt_payment_ctrl.h"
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

// A row as the server lists it. The type is fixed at "1", the value the sheet in these tests asks
// for.
QJsonObject businessType(qint64 id, const QString& name) {
    return {{"id", id},
            {"comId", 2001},
            {"businessTypeCode", QStringLiteral("LT%1").arg(id)},
            {"businessTypeName", name},
            {"type", "1"}};
}

// The names a multipart body carries, in order, with their texts.
QString multipartField(const QByteArray& body, const QByteArray& name) {
    // Finds a part by its name attribute followed directly by the blank line that ends the part's
    // headers, so a part with another header after the name would not be found.
    const QByteArray marker = "name=\"" + name + "\"\r\n\r\n";
    const qsizetype at = body.indexOf(marker);
    // A marker text rather than an empty string, so that a field left out can be told from one
    // sent empty.
    if (at < 0)
        return QStringLiteral("<absent>");
    // The value runs from after the blank line to the next line break: for a part holding 2001
    // this gives "2001". A value with a line break of its own would be cut there.
    const qsizetype start = at + marker.size();
    return QString::fromUtf8(body.mid(start, body.indexOf("\r\n", start) - start));
}

} // namespace

// Runs the real controllers and repository against the fixture's server, so a test can check both
// what the sheet shows and what was requested. The fixture must outlive each sheet, because the
// services hold pointers into it.
class TestBusinessTypes : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;

    ReceiptPaymentServices typeServices() {
        ReceiptPaymentServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.registry = &app->registry;
        s.clock = &app->clock;
        return s;
    }

    // Opens a payment sheet whose voucher has the given type, or none for nullopt. The feedback is
    // set before onInit, which starts the first load. The sheet comes back while that load may
    // still run, so the tests wait for runningActions to reach 0 before they look at rows.
    std::unique_ptr<TypeReceiptPaymentCtrlImp> openSheet(std::optional<qint64> current) {
        ReceiptPaymentArgument argument;
        argument.type = kPayment;
        argument.businessTypeId = current;
        auto sheet = std::make_unique<TypeReceiptPaymentCtrlImp>(typeServices(), argument);
        sheet->setFeedback(&app->feedback);
        sheet->onInit();
        return sheet;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Runs before each test and each data row, so request and snack bar counts start from nothing.
    void init() {
        app = std::make_unique<test::AppFixture>();
        app->appInfor.lastCompany.id = 2001;
        // The tests rely on this order: index 0 is type 4, index 1 is type 5, and index 2 is a row
        // without an id.
        app->server.on("GET", ReceiptPaymentUrl::businessTypes,
                       test::FakeReply::json(
                           200, test::acceptedPage({businessType(4, "Điện nước"), businessType(5, "Chi phí"),
                                                    QJsonObject{{"businessTypeName", "Không mã"}}})));
    }
    void cleanup() { app.reset(); }

    // After a tap, a reload (a refresh, a search, the one after an add or a rename) leaves the mark
    // on the tapped type, the one the confirm hands back, rather than on the voucher's own.
    void aReloadAfterATapKeepsTheTappedMark() {
        auto sheet = openSheet(5);
        QTRY_COMPARE(sheet->runningActions(), 0);
        QCOMPARE(sheet->selectedId(), std::optional<qint64>(5));
        // From here the tapped type 4 and the voucher's own type 5 differ, and the reload below
        // returns both.
        sheet->selectBusinessType(0);
        QCOMPARE(sheet->selectedId(), std::optional<qint64>(4));
        const qsizetype asked = app->server.requests().size();
        sheet->refresh();
        // Waiting for the new request first makes sure the reload has really asked before the idle
        // check that follows.
        QTRY_COMPARE(app->server.requests().size(), asked + 1);
        QTRY_COMPARE(sheet->runningActions(), 0);
        QCOMPARE(sheet->types().size(), 3);
        QCOMPARE(sheet->selectedId(), std::optional<qint64>(4));
        sheet->confirm();
        QVERIFY(sheet->confirmedResult());
        QCOMPARE(sheet->confirmedResult()->businessType, std::optional<qint64>(4));
    }

    void theVouchersTypeIsMarkedAndASearchKeepsTheMark() {
        auto sheet = openSheet(5);
        QTRY_COMPARE(sheet->runningActions(), 0);
        QCOMPARE(sheet->types().size(), 3);
        QCOMPARE(sheet->selectedId(), std::optional<qint64>(5));
        // An empty keyword is still sent, as a bare name without an equals sign.
        QCOMPARE(app->server.requests().constFirst().rawQuery, QStringLiteral("comId=2001&type=1&keyword"));
        // The voucher's type 5 is missing from this answer, so no row can set the mark again; it
        // has to survive from the first load.
        app->server.on("GET", ReceiptPaymentUrl::businessTypes,
                       test::FakeReply::json(200, test::acceptedPage({businessType(4, "Điện nước")})));
        sheet->search(QStringLiteral("  điện "));
        QTRY_COMPARE(sheet->runningActions(), 0);
        QCOMPARE(sheet->types().size(), 1);
        QCOMPARE(sheet->selectedId(), std::optional<qint64>(5));
        // The blanks around the typed text are gone from the request, but its case and accents are
        // kept.
        QCOMPARE(app->server.requests().constLast().query.queryItemValue("keyword", QUrl::FullyDecoded),
                 QStringLiteral("điện"));
    }

    // A tap is a row index, with -1 for none. The last two columns matter only where something is
    // handed back.
    void whatTheConfirmHandsBack_data() {
        QTest::addColumn<int>("tap");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("handsBack");
        QTest::addColumn<std::optional<qint64>>("businessType");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::newRow("a tapped type") << 0 << true << true << std::optional<qint64>(4)
                                       << std::optional<QString>(QStringLiteral("Điện nước"));
        // The row at index 2 has a name but no id: the name is handed back as it is, and the
        // missing id becomes 0.
        QTest::newRow("a type without an id is chosen as 0")
            << 2 << true << true << std::optional<qint64>(0)
            << std::optional<QString>(QStringLiteral("Không mã"));
        // The voucher's own type shows as marked, but only a tap chooses.
        QTest::newRow("no tap: a record without a type")
            << -1 << true << true << std::optional<qint64>() << std::optional<QString>();
        // Row 0 is tapped before the dismissal, which shows that a tap alone hands nothing back.
        QTest::newRow("dismissed: nothing")
            << 0 << false << false << std::optional<qint64>() << std::optional<QString>();
    }
    void whatTheConfirmHandsBack() {
        QFETCH(int, tap);
        QFETCH(bool, confirm);
        QFETCH(bool, handsBack);
        QFETCH(std::optional<qint64>, businessType);
        QFETCH(std::optional<QString>, name);
        auto sheet = openSheet(5);
        QTRY_COMPARE(sheet->runningActions(), 0);
        // The mark is on type 5 in each case, so a result without a type cannot come from a
        // missing mark.
        QCOMPARE(sheet->selectedId(), std::optional<qint64>(5));
        if (tap >= 0)
            sheet->selectBusinessType(tap);
        if (confirm)
            sheet->confirm();
        else
            sheet->dismiss();
        const auto result = sheet->confirmedResult();
        // Whether there is a result is checked apart from its content, since an empty record and
        // no record mean different things to the form.
        QCOMPARE(result.has_value(), handsBack);
        if (result) {
            QCOMPARE(result->businessType, businessType);
            QCOMPARE(result->businessTypeName, name);
        }
    }

    // Confirmed without a tap, the voucher's type is cleared, even though it showed as marked.
    void theFormTakesTheChoiceAndClearsItsTypeWithoutATap() {
        // Voucher 7 is stored with type 5, so there is a type that the confirm can clear.
        app->server.on(
            "GET", ReceiptPaymentUrl::byId,
            test::FakeReply::json(
                200, test::accepted(QJsonObject{
                         {"id", 7}, {"type", 1}, {"businessType", 5}, {"businessTypeName", "Chi phí"}})));
        ReceiptPaymentByIdRequest arg;
        arg.comId = 2001;
        arg.type = kPayment;
        arg.id = 7;
        CreateReceiptPaymentCtrlImp form(typeServices(), arg);
        form.setFeedback(&app->feedback);
        form.onInit();
        // The voucher has to be loaded before the pick, or the sheet would not be given its type
        // 5.
        QTRY_COMPARE(form.runningActions(), 0);
        form.pickBusinessType();
        QTRY_VERIFY(form.typeCtrl());
        // While the sheet is open it can be found in the registry under its base class.
        QCOMPARE(app->registry.find<TypeReceiptPaymentCtrl>(), form.typeCtrl());
        QTRY_COMPARE(form.typeCtrl()->types().size(), 3);
        QCOMPARE(form.typeCtrl()->selectedId(), std::optional<qint64>(5));
        form.typeCtrl()->confirm();
        QTRY_COMPARE(form.runningActions(), 0);
        QVERIFY(!form.typeCtrl());
        // The sheet hands back a record with no type at all, and the form turns that into 0 and an
        // empty name.
        QCOMPARE(form.receiptPaymentModel().businessType, std::optional<qint64>(0));
        QCOMPARE(form.businessTypeName(), QString());

        // The second pick opens a new sheet, so the first one's confirm does not count in it.
        form.pickBusinessType();
        QTRY_VERIFY(form.typeCtrl());
        QTRY_COMPARE(form.typeCtrl()->types().size(), 3);
        // The first row is type 4, and its id and name should both reach the form.
        form.typeCtrl()->selectBusinessType(0);
        form.typeCtrl()->confirm();
        QTRY_COMPARE(form.runningActions(), 0);
        QCOMPARE(form.receiptPaymentModel().businessType, std::optional<qint64>(4));
        QCOMPARE(form.businessTypeName(), QStringLiteral("Điện nước"));
        // Closing the sheet takes it out of the registry as well.
        QVERIFY(!app->registry.find<TypeReceiptPaymentCtrl>());
    }

    void anAddSendsTheNameAsTyped() {
        app->server.on("POST", ReceiptPaymentUrl::createBusinessType,
                       test::FakeReply::json(200, test::acceptedSaying("Thêm thành công")));
        auto sheet = openSheet(std::nullopt);
        QTRY_COMPARE(sheet->runningActions(), 0);
        sheet->openAdd();
        QCOMPARE(sheet->sheet(), int(TypeReceiptPaymentCtrl::AddSheet));
        sheet->nameController()->setText(QStringLiteral(" Tiền cọc "));
        sheet->submitAdd();
        QTRY_COMPARE(sheet->runningActions(), 0);
        const auto sent = app->server.requestsTo("POST", ReceiptPaymentUrl::createBusinessType);
        QCOMPARE(sent.size(), 1);
        // The blanks at both ends pass the name check and go out unchanged.
        QCOMPARE(multipartField(sent.constFirst().body, "name"), QStringLiteral(" Tiền cọc "));
        QCOMPARE(multipartField(sent.constFirst().body, "type"), QStringLiteral("1"));
        QCOMPARE(multipartField(sent.constFirst().body, "comId"), QStringLiteral("2001"));
        // One request is the first load and the other is the reload after the create.
        QCOMPARE(app->server.requestsTo("GET", ReceiptPaymentUrl::businessTypes).size(), 2);
        QVERIFY(sheet->nameController()->text().isEmpty());
        QCOMPARE(sheet->sheet(), int(TypeReceiptPaymentCtrl::ListSheet));
        // A single snack bar, with the text of the server's own message.
        const auto shown = app->feedback.callsOf("snackBar");
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.constFirst().text, QStringLiteral("Thêm thành công"));
        QCOMPARE(shown.constFirst().isSuccess, std::optional<bool>(true));
    }

    void aBlankNameIsRefusedBeforeTheServer() {
        auto sheet = openSheet(std::nullopt);
        QTRY_COMPARE(sheet->runningActions(), 0);
        sheet->openAdd();
        // Three blanks: the field is not empty, yet it must be refused like an empty one.
        sheet->nameController()->setText(QStringLiteral("   "));
        sheet->submitAdd();
        QTRY_COMPARE(sheet->runningActions(), 0);
        // The check comes before any request, so the refusal shows as an error on the field and
        // the form stays open.
        QVERIFY(app->server.requestsTo("POST", ReceiptPaymentUrl::createBusinessType).isEmpty());
        QVERIFY(!sheet->nameError().isEmpty());
        QCOMPARE(sheet->sheet(), int(TypeReceiptPaymentCtrl::AddSheet));
    }

    // Covers the order in which replyText looks for a text: first message, then reason, then the
    // generic one.
    void aRefusedWriteShowsItsFirstMessageElseItsReason_data() {
        QTest::addColumn<QJsonArray>("messages");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        // A reason is present too, so this row shows that the message wins.
        QTest::newRow("a duplicate name") << QJsonArray{test::message("BT", "Tên đã tồn tại")}
                                          << QStringLiteral("DUPLICATE") << QStringLiteral("Tên đã tồn tại");
        QTest::newRow("an empty message: the reason")
            << QJsonArray{test::message("BT", "")} << QStringLiteral("Tên quá dài")
            << QStringLiteral("Tên quá dài");
        QTest::newRow("no message: the reason")
            << QJsonArray{} << QStringLiteral("Tên quá dài") << QStringLiteral("Tên quá dài");
        // The expected text comes from the controller's own function, so the test does not depend
        // on its wording.
        QTest::newRow("nothing: the generic text")
            << QJsonArray{} << QString() << BaseController::failureTextOf({});
    }
    void aRefusedWriteShowsItsFirstMessageElseItsReason() {
        QFETCH(QJsonArray, messages);
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        // The refusal arrives with HTTP status 200; only the envelope says that the write was not
        // accepted.
        app->server.on("POST", ReceiptPaymentUrl::createBusinessType,
                       test::FakeReply::json(200, test::refused(reason, messages)));
        auto sheet = openSheet(std::nullopt);
        QTRY_COMPARE(sheet->runningActions(), 0);
        sheet->openAdd();
        sheet->nameController()->setText(QStringLiteral("Điện nước"));
        sheet->submitAdd();
        QTRY_COMPARE(sheet->runningActions(), 0);
        const auto calls = app->feedback.callsOf("snackBar");
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.constFirst().text, shown);
        QCOMPARE(calls.constFirst().isSuccess, std::optional<bool>(false));
        // The add form stays with the typed name.
        QCOMPARE(sheet->sheet(), int(TypeReceiptPaymentCtrl::AddSheet));
        // Only a create that succeeded clears the field, so the user can correct the name and send
        // it again.
        QCOMPARE(sheet->nameController()->text(), QStringLiteral("Điện nước"));
    }

    void aRenameSendsTheTrimmedNameAndRefreshesTwice() {
        app->server.on("PUT", ReceiptPaymentUrl::updateBusinessType,
                       test::FakeReply::json(200, test::acceptedSaying("Cập nhật thành công")));
        auto sheet = openSheet(std::nullopt);
        QTRY_COMPARE(sheet->runningActions(), 0);
        sheet->openEditList();
        // Row 1 is type 5, "Chi phí", which explains the text and the id expected below.
        sheet->openRename(1);
        QCOMPARE(sheet->sheet(), int(TypeReceiptPaymentCtrl::RenameSheet));
        QCOMPARE(sheet->renameController()->text(), QStringLiteral("Chi phí"));
        sheet->renameController()->setText(QStringLiteral("  Chi phí khác "));
        // The test reports the typing itself, since no input field is there to do it; the text
        // differs from the stored name, so the row becomes edited.
        sheet->renameTyped(sheet->renameController()->text());
        QVERIFY(sheet->types().at(1).isEdited);
        sheet->submitRename();
        QTRY_COMPARE(sheet->runningActions(), 0);
        const auto sent = app->server.requestsTo("PUT", ReceiptPaymentUrl::updateBusinessType);
        QCOMPARE(sent.size(), 1);
        // Trimmed, unlike the name of an add.
        QCOMPARE(multipartField(sent.constFirst().body, "name"), QStringLiteral("Chi phí khác"));
        QCOMPARE(multipartField(sent.constFirst().body, "id"), QStringLiteral("5"));
        QCOMPARE(multipartField(sent.constFirst().body, "type"), QStringLiteral("1"));
        // The first load, the rename's own refresh, and the one when its sheet closed.
        QCOMPARE(app->server.requestsTo("GET", ReceiptPaymentUrl::businessTypes).size(), 3);
        QCOMPARE(sheet->sheet(), int(TypeReceiptPaymentCtrl::ListSheet));
    }

    void businessTypeWritesRunOneAtATime() {
        app->server.on("POST", ReceiptPaymentUrl::createBusinessType,
                       test::FakeReply::json(200, test::acceptedSaying("ok"), 300));
        auto sheet = openSheet(std::nullopt);
        QTRY_COMPARE(sheet->runningActions(), 0);
        sheet->openAdd();
        sheet->nameController()->setText(QStringLiteral("Tiền cọc"));
        // Both calls are made before the event loop runs again, so the second finds the first
        // still busy with its request.
        sheet->submitAdd();
        sheet->submitAdd();
        QVERIFY(sheet->saving());
        QTRY_COMPARE(sheet->runningActions(), 0);
        // The second submit is dropped, not queued: even after everything has ended, only one
        // create was sent.
        QCOMPARE(app->server.requestsTo("POST", ReceiptPaymentUrl::createBusinessType).size(), 1);
    }
};

// The guiless main needs no display, as the controllers are driven without any QML. The moc file
// is included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestBusinessTypes)
#include "tst_business_types.moc"
