// The order page's pickers in both layouts, opened through the navigator the way the page opens
// them: the customer picker, the group picker and the barcode sheet, with the results they close
// with.

#include "kmt_feat_bill/order/create_order/controller/order_picker_sheets.h"
#include "kmt_feat_bill/order/create_order/pickers/category_ctrl.h"
#include "kmt_feat_bill/order/create_order/pickers/create_order_with_barcode_ctrl.h"
#include "kmt_feat_bill/order/create_order/pickers/select_customer_ctrl.h"
#include "kmt_feat_bill/order/create_order/repository/online/order_api_url.h"
#include "kmt_feat_bill/routes/route_page_order_pickers.h"
#include "kmt_shared_dep/platform/barcode_scanner.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;
using kmt::test::FakeReply;

namespace {

// Puts the rows in the envelope test::accepted builds, so an empty array stands for a successful
// answer without rows and not for a refusal.
QJsonObject pagesList(const QJsonArray& rows) {
    return test::accepted(rows);
}

QJsonObject pagesCustomer(qint64 id, const QString& code, const QString& name, const QString& phone) {
    return {{"id", id}, {"comId", 2001}, {"code", code}, {"name", name}, {"phoneNumber", phone}, {"type", 1}};
}

// The unit id doubles as the product id and the amount is worked out from price and quantity:
// 29000 at quantity 2 gives 58000.
OrderProductMB pagesLine(qint64 unit, const QString& name, double price, double quantity) {
    OrderProductMB l;
    l.productProductUnitId = unit;
    l.productId = unit;
    l.productName = name;
    l.salePrice = price;
    l.quantity = quantity;
    l.amount = price * quantity;
    l.isSelected = true;
    return l;
}

// Cancels each scan it is asked for, so a camera row shows that the scanner was opened without a
// line being added to the sheet.
class PagesScanner : public BarcodeScanner {
public:
    int scans = 0;
    QCoro::Task<QString> scanBarcode(QString, QString) override {
        ++scans;
        co_return cancelledCode;
    }
};

// A missing item counts as not visible, so this can be polled while QML is still creating it. The
// direct isVisible() calls below need an item that already exists.
bool pageVisible(QQuickItem* item) {
    return item && item->isVisible();
}

} // namespace

class TestOrderPickerPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    // Points into what the fixture shows and is not owned here. openHost sets it for each test and
    // cleanup clears it.
    QQuickItem* host = nullptr;

    // Must succeed before a picker is opened, since the pickers go onto the navigator shown here.
    // It returns a bool because a QVERIFY inside would leave only this helper and let the test run
    // on.
    bool openHost(bool tablet) {
        host = page->showNavigator(tablet, RoutePageOrderPickers::route(nullptr));
        return host != nullptr;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() { page = std::make_unique<test::PageFixture>(); }
    void cleanup() {
        host = nullptr;
        page.reset();
    }

    // Names with the phone line only when there is one; a tap closes with that customer.
    void customerPicker_data() { test::layouts(); }
    void customerPicker() {
        QFETCH(bool, tablet);
        // Four customers are served but three rows are expected, because KH1 is left out. Row 0 is
        // therefore An, row 1 Bình, whose phone is only blanks, and row 2 Chi.
        page->server.on("GET", OrderApiUrl::getCustomers,
                        FakeReply::json(200, pagesList({pagesCustomer(1, "KH1", "Khách lẻ", ""),
                                                        pagesCustomer(2, "KH2", "An", "0901"),
                                                        pagesCustomer(3, "KH3", "Bình", "   "),
                                                        pagesCustomer(4, "KH4", "Chi", "")})));
        QVERIFY(openHost(tablet));
        NavigatorOrderPickerSheets pickers(&page->navigator);
        // The task is kept and not awaited yet: it finishes only when the picker closes, which
        // needs the tap further down. Awaiting it here would wait for a tap that never comes.
        auto chosen = pickers.openCustomerPicker();
        KMT_WAIT_FOR_ITEM(*page, "selectCustomerRow2");
        QTRY_VERIFY(pageVisible(page->find("selectCustomerRow2")));
        QVERIFY(!page->find("selectCustomerRow3"));
        QCOMPARE(page->find("selectCustomerName0")->property("text").toString(), QStringLiteral("An"));
        QVERIFY(pageVisible(page->find("selectCustomerPhone0")));
        // The phone item exists in each row and is merely hidden, for a phone of blanks (row 1) as
        // for an empty one (row 2).
        QVERIFY(!page->find("selectCustomerPhone1")->isVisible());
        QVERIFY(!page->find("selectCustomerPhone2")->isVisible());
        QVERIFY(pageVisible(page->find("selectCustomerAdd")));
        KMT_SCREENSHOT(*page, QStringLiteral("select_customer_%1").arg(QTest::currentDataTag()));
        KMT_CLICK(*page, "selectCustomerRow1");
        const std::optional<CustomerResponse> customer = test::await(std::move(chosen));
        QVERIFY(customer);
        QCOMPARE(customer->id, qint64(3));
        QCOMPARE(customer->name, QStringLiteral("Bình"));
        // Polled, because the page may leave the navigator a little after the result has arrived.
        QTRY_COMPARE(page->navigator.depth(), 0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // No customer, and none after a search: the list is empty and says nothing.
    void customerPickerEmptySaysNothing_data() { test::layouts(); }
    void customerPickerEmptySaysNothing() {
        QFETCH(bool, tablet);
        page->server.on("GET", OrderApiUrl::getCustomers, FakeReply::json(200, pagesList({})));
        QVERIFY(openHost(tablet));
        NavigatorOrderPickerSheets pickers(&page->navigator);
        auto chosen = pickers.openCustomerPicker();
        KMT_WAIT_FOR_ITEM(*page, "selectCustomerEmpty");
        QCOMPARE(page->find("selectCustomerEmpty")->property("text").toString(), QString());
        KMT_TYPE_TEXT(*page, "selectCustomerSearch", "xyz");
        // The opening load is the first request and the typed text brings the second. Waiting for
        // it makes the checks below speak about the state after a search.
        QTRY_COMPARE(page->server.requestsTo("GET", OrderApiUrl::getCustomers).size(), 2);
        QTRY_VERIFY(page->find("selectCustomerEmpty")->isVisible());
        QCOMPARE(page->find("selectCustomerEmpty")->property("text").toString(), QString());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Tiles of the groups, the one chosen on the order page marked; apply closes with the tapped
    // group, skip with nothing.
    void categoryPicker_data() {
        test::layoutColumns();
        QTest::addColumn<bool>("applied");
        test::layoutRow(false, "apply") << true;
        test::layoutRow(true, "apply") << true;
        test::layoutRow(false, "skip") << false;
        test::layoutRow(true, "skip") << false;
    }
    void categoryPicker() {
        QFETCH(bool, tablet);
        QFETCH(bool, applied);
        // Groups are shown by descending name, so Trà (id 2) is tile 0 and Bánh (id 1), the group
        // handed in as already chosen, is tile 1.
        page->server.on(
            "GET", OrderApiUrl::getProductGroups,
            FakeReply::json(200, pagesList({QJsonObject{{"id", 1}, {"comId", 2001}, {"name", "Bánh"}},
                                            QJsonObject{{"id", 2}, {"comId", 2001}, {"name", "Trà"}}})));
        QVERIFY(openHost(tablet));
        NavigatorOrderPickerSheets pickers(&page->navigator);
        auto choice = pickers.openCategoryPicker(qint64(1));
        KMT_WAIT_FOR_ITEM(*page, "categoryTile1");
        // Looked up only after a tile is there, since the open picker's controller is the one
        // wanted from the registry.
        auto* ctrl = page->registry.find<CategoryCtrl>();
        QVERIFY(ctrl);
        QCOMPARE(ctrl->groupIdSelectedValue(), QVariant(qint64(1)));
        KMT_CLICK(*page, "categoryTile0"); // "Trà" first: descending
        QCOMPARE(ctrl->groupIdSelectedValue(), QVariant(qint64(2)));
        KMT_SCREENSHOT(*page, QStringLiteral("category_%1").arg(QTest::currentDataTag()));
        // Group 2 is selected in both cases by now, so the skip rows prove that skipping drops
        // even a tapped group.
        KMT_CLICK(*page, applied ? "categoryApplyButton" : "categorySkipButton");
        const auto result = test::await(std::move(choice));
        QCOMPARE(result.has_value(), applied);
        if (applied)
            QCOMPARE(result->groupId, std::optional<qint64>(2));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // On a desktop the code field takes the reader's codes and no scan button shows; elsewhere
    // the camera opens at once and the scan button shows. The cart's lines are lines of the sheet.
    void barcodeSheet_data() {
        test::layoutColumns();
        QTest::addColumn<bool>("camera");
        test::layoutRow(false, "desktop reader") << false;
        test::layoutRow(true, "desktop reader") << false;
        test::layoutRow(false, "camera") << true;
        test::layoutRow(true, "camera") << true;
    }
    void barcodeSheet() {
        QFETCH(bool, tablet);
        QFETCH(bool, camera);
        PagesScanner scanner;
        // Registered before the sheet opens, because the sheet decides then whether it has a
        // camera. The reader rows register none.
        if (camera)
            page->registry.put<BarcodeScanner>(&scanner);
        page->server.on("GET", OrderApiUrl::findByBarcode + "/555",
                        FakeReply::json(200, test::accepted(QJsonObject{{"productProductUnitId", 7},
                                                                        {"productName", "Bánh"},
                                                                        {"salePrice", 15000}})));
        QVERIFY(openHost(tablet));
        NavigatorOrderPickerSheets pickers(&page->navigator);
        auto lines = pickers.openBarcode({pagesLine(5, "Cà phê", 29000, 2)});
        KMT_WAIT_FOR_ITEM(*page, "barcodeLine0");
        QTRY_VERIFY(pageVisible(page->find("barcodeContinue")));
        // The badge counts lines, not pieces: the one cart line of quantity 2 shows as 1.
        QCOMPARE(page->find("barcodeBadge")->property("text").toString(), QStringLiteral("1"));
        QCOMPARE(pageVisible(page->find("barcodeScan")), camera);
        QCOMPARE(pageVisible(page->find("barcodeField")), !camera);
        QCOMPARE(scanner.scans, camera ? 1 : 0);
        if (!camera) {
            KMT_TYPE_TEXT(*page, "barcodeField", "555");
            // The key goes to the window and reaches whichever item has focus, so it must directly
            // follow the typing into the code field.
            QTest::keyClick(&page->window(), Qt::Key_Return);
            KMT_WAIT_FOR_ITEM(*page, "barcodeLine1");
            QTRY_COMPARE(page->find("barcodeBadge")->property("text").toString(), QStringLiteral("2"));
            // The field is emptied after a code is taken, otherwise the reader's next code would
            // be added to the end of this one.
            QCOMPARE(page->find("barcodeField")->property("text").toString(), QString());
        }
        KMT_SCREENSHOT(*page, QStringLiteral("barcode_%1").arg(QTest::currentDataTag()));
        KMT_CLICK(*page, "barcodeContinue");
        const auto result = test::await(std::move(lines));
        QVERIFY(result);
        // The cancelled camera scan leaves only the cart's line. The reader adds product 7 behind
        // it, so the first line is still the cart's, with its quantity of 2.
        QCOMPARE(result->size(), camera ? 1 : 2);
        QCOMPARE(result->first().quantity, 2.0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void barcodeSheetEmpty_data() { test::layouts(); }
    void barcodeSheetEmpty() {
        QFETCH(bool, tablet);
        QVERIFY(openHost(tablet));
        NavigatorOrderPickerSheets pickers(&page->navigator);
        auto lines = pickers.openBarcode({});
        KMT_WAIT_FOR_ITEM(*page, "barcodeEmpty");
        QTRY_VERIFY(pageVisible(page->find("barcodeEmpty")));
        QVERIFY(!page->find("barcodeContinue")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
        // Without lines there is no continue button to press, so the sheet is left by going back.
        // That ends the task, and the await below can return.
        page->navigator.back();
        const auto result = test::await(std::move(lines));
        Q_UNUSED(result);
    }
};

// The tests need a GUI application for their window, which this main creates. The moc include has
// to follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestOrderPickerPages)
#include "tst_order_picker_pages.moc"
