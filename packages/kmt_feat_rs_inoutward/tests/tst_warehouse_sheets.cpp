// The document detail, the discount sheet and the supplier picker.

#include "kmt_feat_rs_inoutward/features/discount/controller/discount_ctrl.h"
#include "kmt_feat_rs_inoutward/features/select_customer/controller/bottom_sheet_list_search_controller.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_detail_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::rs_inoutward;

namespace {

// The id and "comId" are the keys without which a supplier row is refused. The name carries the
// id, so supplier 4 is "NCC 4".
QJsonObject sheetSupplier(qint64 id) {
    return {{"id", id}, {"comId", 2001}, {"name", QStringLiteral("NCC %1").arg(id)}, {"type", 3}};
}

// Gives the suppliers numbered from "first" on: (11, 5) holds 11 to 15, and a count of 0 gives an
// accepted page without rows.
QJsonObject suppliersPage(int first, int count) {
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(sheetSupplier(first + i));
    return test::acceptedPage(rows, 100);
}

} // namespace

// Every test gets a fixture of its own, with its own server, clock and feedback. A test registers
// its replies, opens a controller, waits until no action is running and then looks at the
// controller's state and at the requests the server received.
class TestWarehouseSheets : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;

    // The services only point into the fixture, so call this inside a test, after init(), and
    // don't keep the result beyond that test. The tablet flag matters to the supplier picker,
    // which then asks for larger pages on a refresh.
    RsInOutWardServices sheetServices(bool tablet = false) {
        RsInOutWardServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.registry = &app->registry;
        s.tablet = tablet;
        s.clock = &app->clock;
        return s;
    }

    // Opens the detail as a screen would and returns once its loading is over. The feedback is set
    // before onInit(), because a refusal during the first load already needs somewhere to show its
    // message.
    std::unique_ptr<WarehouseDetailCtrlImp> openDetail(qint64 id) {
        auto detail = std::make_unique<WarehouseDetailCtrlImp>(sheetServices(true), id);
        detail->setFeedback(&app->feedback);
        detail->onInit();
        // QTRY_COMPARE leaves the enclosing function with a plain return when it fails, which
        // wouldn't compile in a function that returns a pointer. The lambda returns nothing and
        // takes that return. After a failure the detail is therefore still handed back, with the
        // test already marked as failed.
        [&] { QTRY_COMPARE(detail->runningActions(), 0); }();
        return detail;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Runs before each test and each data row. The clock is set to a fixed moment so that texts
    // built from the current time can be compared exactly.
    void init() {
        app = std::make_unique<test::AppFixture>();
        app->clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 35)));
        app->appInfor.lastCompany.id = 2001;
        app->appInfor.lastCompany.roundScaleUnitPrice = 0;
    }
    void cleanup() { app.reset(); }

    // Only type 1 is a receipt. Every other type here, 0 included, falls to the customer's side.
    void theDetailShowsThePartnerOfItsKind_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("isImport");
        QTest::addColumn<QString>("partner");
        QTest::newRow("receipt: the supplier") << 1 << true << "NCC A";
        QTest::newRow("issue: the customer") << 2 << false << "Khách B";
        QTest::newRow("type 0: the customer") << 0 << false << "Khách B";
    }
    // The reply carries both names, so the partner shown is decided by the type and not by
    // whichever name happens to be filled.
    void theDetailShowsThePartnerOfItsKind() {
        QFETCH(int, type);
        QFETCH(bool, isImport);
        QFETCH(QString, partner);
        app->server.on(
            "GET", "/api/page/rs-inoutward/by-id/5",
            test::FakeReply::json(200, test::accepted(QJsonObject{
                                           {"id", 5},
                                           {"type", type},
                                           {"no", "NK5"},
                                           {"date", "2024-03-01T08:15:00"},
                                           {"supplierName", "NCC A"},
                                           {"customerName", "Khách B"},
                                           {"detail", QJsonArray{QJsonObject{{"productName", "Đường"}}}}})));
        auto detail = openDetail(5);
        QCOMPARE(detail->isImport(), isImport);
        QCOMPARE(detail->partnerName(), partner);
        QCOMPARE(detail->timeText(), QStringLiteral("2024-03-01 08:15"));
        // The one line in the reply has nothing but a product name, so a detail line is read
        // without its other keys.
        QCOMPARE(detail->lines().size(), 1);
    }

    void aDocumentWithoutDateShowsTheCurrentTime() {
        app->server.on("GET", "/api/page/rs-inoutward/by-id/6",
                       test::FakeReply::json(200, test::accepted(QJsonObject{
                                                      {"id", 6}, {"type", 1}, {"detail", QJsonArray{}}})));
        auto detail = openDetail(6);
        // The fixture's clock stands at 10:20:35, and the text stops at the minute.
        QCOMPARE(detail->timeText(), QStringLiteral("2024-03-05 10:20"));
    }

    void noIdAsksNothingAndARefusalSaysItsReason() {
        auto none = openDetail(0);
        // Must be checked before the second detail is opened, as that one does send a request. Id
        // 0 means there is no document, and the controller then loads nothing.
        QVERIFY(app->server.requests().isEmpty());
        QCOMPARE(none->documentId(), 0);
        app->server.on("GET", "/api/page/rs-inoutward/by-id/7",
                       test::FakeReply::json(200, test::refused("Không tìm thấy")));
        auto refused = openDetail(7);
        // The reply has HTTP status 200; the refusal is in its body. Its reason reaches the user
        // word for word, and the document's number stays empty.
        QCOMPARE(app->feedback.callsOf("snackBar").last().text, QStringLiteral("Không tìm thấy"));
        QVERIFY(refused->no().isEmpty());
    }

    // The number has a dash and a slash, so any trimming or formatting on the way to the clipboard
    // would show.
    void copyingPutsExactlyTheNumber() {
        app->server.on(
            "GET", "/api/page/rs-inoutward/by-id/8",
            test::FakeReply::json(
                200, test::accepted(QJsonObject{
                         {"id", 8}, {"type", 1}, {"no", "NK-2024/008"}, {"detail", QJsonArray{}}})));
        auto detail = openDetail(8);
        detail->copyNo();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("NK-2024/008"));
        const auto snack = app->feedback.callsOf("snackBar").last();
        QCOMPARE(snack.text, QStringLiteral("wareHouse_copied"));
        QCOMPARE(snack.isSuccess, std::optional<bool>(true));
    }

    void theDiscountSheetOpensInThePreviousMode_data() {
        QTest::addColumn<DiscountModel>("argument");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("maximum");
        QTest::newRow("nothing before: value")
            << DiscountModel{2000000, 0.0, 0.0, std::nullopt} << false << "0"
            << "2000000";
        // Both figures are given, as 200,000 is 10 percent of 2,000,000. The percentage decides:
        // the sheet opens in percent mode with 10 as its input and 100 as its limit.
        QTest::newRow("10 percent before")
            << DiscountModel{2000000, 200000.0, 10.0, std::nullopt} << true << "10"
            << "100";
        // With a percentage of 0 the amount counts instead. The input is shown with grouped
        // digits, the maximum without.
        QTest::newRow("an amount before")
            << DiscountModel{2000000, 150000.0, 0.0, std::nullopt} << false << "150,000"
            << "2000000";
    }
    void theDiscountSheetOpensInThePreviousMode() {
        QFETCH(DiscountModel, argument);
        QFETCH(bool, percent);
        QFETCH(QString, input);
        QFETCH(QString, maximum);
        DiscountCtrlImp sheet(sheetServices(), argument);
        sheet.onInit();
        QCOMPARE(sheet.isPercent(), percent);
        QCOMPARE(sheet.inputText(), input);
        QCOMPARE(sheet.maxValueText(), maximum);
        QVERIFY(!sheet.hasTaxChoice());
    }

    void typingIsCappedAndAModeSwitchStartsAgain() {
        DiscountCtrlImp sheet(sheetServices(), DiscountModel{2000000, 0.0, 0.0, std::nullopt});
        sheet.onInit();
        sheet.typeText(QStringLiteral("3000000"));
        // The limit in value mode is the sheet's maximum, so 3,000,000 becomes 2,000,000 as it is
        // typed, not only on confirming.
        QCOMPARE(sheet.inputText(), QStringLiteral("2,000,000"));
        sheet.typeText(QStringLiteral("500000"));
        sheet.setMode(true);
        // The 500,000 typed before is dropped on the switch, since an amount makes no sense as a
        // percentage. From here on the limit is 100, which cuts the 150 below.
        QCOMPARE(sheet.inputText(), QStringLiteral("0"));
        sheet.typeText(QStringLiteral("150"));
        QCOMPARE(sheet.inputText(), QStringLiteral("100"));
        sheet.typeText(QStringLiteral("15"));
        QVariant answered;
        // Connected before confirming, because the answer arrives with the signal while
        // confirmDiscount() is still running.
        connect(&sheet, &DiscountCtrl::finished, this, [&](const QVariant& a) { answered = a; });
        sheet.confirmDiscount();
        const DiscountModel answer = answered.value<DiscountModel>();
        QCOMPARE(answer.currentPercent.value_or(-1), 15.0);
        // Only the mode in use fills its field; the other stays unset, which is not the same as 0.
        // The reader of the answer can tell the mode from that.
        QVERIFY(!answer.currentDiscount);
        QCOMPARE(answer.customMaxValue, 0.0);
        // Without a tax choice the answer still holds a rate of 0, not an empty one: the -1 would
        // show through if it were unset.
        QCOMPARE(answer.taxCurrent.value_or(-1), 0);
        sheet.setMode(false);
        // Typed text may contain the grouping commas that the sheet itself displays: "1,234" is
        // read as 1234.
        sheet.typeText(QStringLiteral("1,234"));
        QCOMPARE(sheet.answer().currentDiscount.value_or(-1), 1234.0);
        QVERIFY(!sheet.answer().currentPercent);
    }

    void theVatChoiceIsNamedAsTheChoice_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("label");
        QTest::newRow("8 percent") << 8 << "8%";
        QTest::newRow("0 percent") << 0 << "0%";
        QTest::newRow("not subject") << -1 << "KCT";
        QTest::newRow("not computed") << -2 << "KTT";
        QTest::newRow("not chosen") << -4 << "";
        // A rate the list doesn't know is named by its number with a percent sign, so 7 gives
        // "7%". The negative codes above have names of their own, or none.
        QTest::newRow("a rate outside the list") << 7 << "7%";
    }
    void theVatChoiceIsNamedAsTheChoice() {
        QFETCH(int, rate);
        QFETCH(QString, label);
        // The fourth value is what turns the tax choice on; the sheets above pass none and have no
        // choice. It starts at 10, and no row of the table uses 10, so each selection is a real
        // change and must give exactly one signal.
        DiscountCtrlImp sheet(sheetServices(), DiscountModel{2000000, 100000.0, 0.0, 10});
        sheet.onInit();
        QVERIFY(sheet.hasTaxChoice());
        QVERIFY(sheet.isShowVat());
        QCOMPARE(sheet.taxLabel(), QStringLiteral("10%"));
        QSignalSpy labelChanged(&sheet, &DiscountCtrl::taxSelectedChanged);
        sheet.selectTax(rate);
        QCOMPARE(sheet.taxLabel(), label);
        QCOMPARE(labelChanged.size(), 1);
        // The fallback is -99 because -1 is a real choice in this table and couldn't be told from
        // a missing rate.
        QCOMPARE(sheet.answer().taxCurrent.value_or(-99), rate);
    }

    void theSupplierPickerPagesAndSearches() {
        app->server.on("GET", "/api/client/page/customer/get-all-with-paging",
                       test::FakeReply::json(200, suppliersPage(1, 10)));
        BottomSheetListSearchController picker(sheetServices(true));
        picker.setFeedback(&app->feedback);
        picker.onInit();
        QTRY_COMPARE(picker.runningActions(), 0);
        QCOMPARE(picker.rows().size(), 10);
        QUrlQuery query = app->server.requests().last().query;
        // The first load asks for 10 rows even on a tablet; only the refresh further down goes up
        // to 20.
        QCOMPARE(query.queryItemValue("size"), QStringLiteral("10"));
        QCOMPARE(query.queryItemValue("type"), QStringLiteral("3"));
        // A pull-down on a tablet asks 20.
        app->server.on("GET", "/api/client/page/customer/get-all-with-paging",
                       test::FakeReply::json(200, suppliersPage(1, 20)));
        picker.refresh();
        QTRY_COMPARE(picker.runningActions(), 0);
        QCOMPARE(picker.rows().size(), 20);
        QCOMPARE(app->server.requests().last().query.queryItemValue("size"), QStringLiteral("20"));
        picker.loadMore();
        QTRY_COMPARE(picker.runningActions(), 0);
        // The server gives the same 20 suppliers for every page here, and they are appended as
        // they come: 20 and 20 make 40, with no check for ids already in the list.
        QCOMPARE(picker.rows().size(), 40);
        QCOMPARE(app->server.requests().last().query.queryItemValue("page"), QStringLiteral("1"));
        picker.search(QStringLiteral("  An  "));
        QTRY_COMPARE(picker.runningActions(), 0);
        query = app->server.requests().last().query;
        QCOMPARE(query.queryItemValue("keyword"), QStringLiteral("An"));
        QCOMPARE(query.queryItemValue("page"), QStringLiteral("0"));
        // A search starts again at page 0 and replaces the rows; appending would have left 60.
        QCOMPARE(picker.rows().size(), 20);
    }

    // Each pull asks the next page, also after an empty one: the empty page moves the index
    // on, filling the view stops there, and the next pull asks the page after it.
    void anEmptyNextSupplierPageMovesOn() {
        const QString path = QStringLiteral("/api/client/page/customer/get-all-with-paging");
        // Each page has its own reply, so the rows received show which page was asked for: ten
        // suppliers, then none, then numbers 11 to 15.
        app->server.on("GET", path + "?page=0", test::FakeReply::json(200, suppliersPage(1, 10)));
        app->server.on("GET", path + "?page=1", test::FakeReply::json(200, suppliersPage(1, 0)));
        app->server.on("GET", path + "?page=2", test::FakeReply::json(200, suppliersPage(11, 5)));
        BottomSheetListSearchController picker(sheetServices());
        picker.setFeedback(&app->feedback);
        picker.onInit();
        QTRY_COMPARE(picker.runningActions(), 0);
        picker.loadMore();
        QTRY_COMPARE(picker.runningActions(), 0);
        QCOMPARE(app->server.requests().last().query.queryItemValue("page"), QStringLiteral("1"));
        QCOMPARE(picker.rows().size(), 10);
        QCOMPARE(picker.pageIndex(), 1);
        QVERIFY(picker.isEndOfList());
        // Counts the requests so far, as the check below is that fillView() adds none once the end
        // of the list is reached.
        const qsizetype asked = app->server.requestsTo("GET", path).size();
        picker.fillView();
        // A request that must not be sent gives nothing to wait for, so the event loop runs for a
        // short while in which a wrong one could still go out.
        QTest::qWait(50);
        QCOMPARE(app->server.requestsTo("GET", path).size(), asked);
        // loadMore() asks again although isEndOfList() was true, which is how rows behind an empty
        // page are still found: 10, 0 and 5 make 15.
        picker.loadMore();
        QTRY_COMPARE(picker.runningActions(), 0);
        QCOMPARE(app->server.requests().last().query.queryItemValue("page"), QStringLiteral("2"));
        QCOMPARE(picker.rows().size(), 15);
        QCOMPARE(picker.pageIndex(), 2);
    }

    void aRefusedSupplierPageKeepsTheRows() {
        app->server.on("GET", "/api/client/page/customer/get-all-with-paging",
                       test::FakeReply::json(200, suppliersPage(1, 3)));
        BottomSheetListSearchController picker(sheetServices());
        picker.setFeedback(&app->feedback);
        picker.onInit();
        QTRY_COMPARE(picker.runningActions(), 0);
        // Takes the place of the first reply, so the refresh is refused while three rows are
        // already shown. They must stay, as the old rows are worth more than an empty list.
        app->server.on("GET", "/api/client/page/customer/get-all-with-paging",
                       test::FakeReply::json(200, test::refused("Lỗi", {test::message("X", "Hết phiên")})));
        picker.refresh();
        QTRY_COMPARE(picker.runningActions(), 0);
        QCOMPARE(picker.rows().size(), 3);
        // When the refusal brings a list of messages, the text in that list is shown and not the
        // general "Lỗi".
        QCOMPARE(app->feedback.callsOf("snackBar").last().text, QStringLiteral("Hết phiên"));
    }
};

// The copy test uses the clipboard, which needs a QGuiApplication, so the main without a GUI used
// for the record tests wouldn't do here.
QTEST_MAIN(TestWarehouseSheets)
#include "tst_warehouse_sheets.moc"
