// The bill pages in both layouts with a controller filled from a server on loopback: the list
// grouped by day, the row buttons, the offline page, the side-by-side page with and without a
// chosen bill, and the bill detail's header, money block and action bar.
// With KMT_SCREENSHOT_DIR set, each page is written there as a PNG file.

#include "bill_test_support.h"
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/component/payment_controller.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/data/repository/create_order_offline_repository.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl_imp.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl_imp.h"
#include "kmt_feat_bill/order/orderview/filter/filter_bill_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::bill;

namespace {

QUrl billPage(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Bill/order/orderview/ui/") + QLatin1String(file));
}

// Without a bill date the row has neither "billDate" nor "createTime".
QJsonObject pageRow(qint64 id, int status, const QString& billDate, double debt = 0) {
    QJsonObject row{{"id", id},
                    {"code", QStringLiteral("HD%1").arg(id)},
                    {"totalAmount", 100000},
                    {"customerName", "Khách lẻ"},
                    {"status", status},
                    {"debt", debt}};
    if (!billDate.isEmpty()) {
        row.insert("billDate", billDate);
        row.insert("createTime", billDate);
    }
    return row;
}

test::FakeReply pageOk(const QJsonValue& data) {
    return test::FakeReply::json(200,
                                 data.isArray() ? test::acceptedPage(data.toArray()) : test::accepted(data));
}

QString billTextOf(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

const QString kPagesSyncPath = QStringLiteral("/api/client/page/offline-bill/sync");
const QString kPagesListPath = QStringLiteral("/api/client/page/bill/get-with-paging");

// The sync's answer taking the order numbered `code2`, after `delayMs`.
test::FakeReply syncTaken(const QString& code2, int delayMs = 0) {
    const QJsonObject taken{{"billInfo", QJsonObject{{"id", 9001}, {"code", code2}}}, {"status", true}};
    return test::FakeReply::json(200, test::accepted(QJsonArray{taken}), delayMs);
}

// Whether a blocking overlay shows anywhere under `root`.
bool overlayShown(QQuickItem* root) {
    if (!root || !root->isVisible())
        return false;
    if (root->objectName() == QLatin1String("loadingOverlay"))
        return true;
    const auto children = root->childItems();
    return std::any_of(children.cbegin(), children.cend(), [](QQuickItem* c) { return overlayShown(c); });
}

} // namespace

class TestBillPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    std::unique_ptr<OfflineBoxStore> boxes;

    OrderViewCtrlImp* startList(bool tablet) {
        auto* list = new OrderViewCtrlImp(page->services(tablet), boxes.get(), &page->config, &page->clock);
        page->registry.put<OrderViewCtrl>(list);
        return page->start(list);
    }
    void idle(BaseController* ctrl) { QTRY_VERIFY_WITH_TIMEOUT(ctrl->runningActions() == 0, 10000); }

    // An order taken offline, waiting for its sync.
    OrderModelOffline saveWaiting(double total = 35000) {
        const auto [order, line, payment] = test_data::oneLineCashOrder(
            2001, total, QStringLiteral("2025-03-02 10:15:00"), QStringLiteral("Cà phê"));
        CreateOrderOfflineRepository saver(boxes.get());
        const auto answer = test::await(saver.saveOrder(order, {line}, payment));
        if (!answer.data)
            qFatal("an order was not saved: %s", qPrintable(answer.message));
        return *answer.data;
    }

    // The bill tab as the program opens it: a route of the navigator, over its host.
    Route billTab() {
        const OfflineBoxStore* store = boxes.get();
        test::PageFixture* fixture = page.get();
        return {QStringLiteral("/bills"), billPage("OrderPage.qml"), billPage("OrderViewWindowsPage.qml"),
                [store, fixture](Registry&, const QVariantMap&) -> BaseController* {
                    return new OrderViewCtrlImp(fixture->services(fixture->navigator.tabletLayout()), store,
                                                &fixture->config, &fixture->clock);
                },
                registerAs<OrderViewCtrl>()};
    }

    // The payment sheet as the program opens it, through its route over a page, in a window of
    // `size`, come to rest; `opened` holds its answer.
    bool openPaySheet(QSize size, const PaymentSheetArgs& args,
                      std::optional<QCoro::Task<std::optional<PaymentMB>>>& opened) {
        const bool tablet = size.width() > 600;
        const Route under(QStringLiteral("/under"),
                          QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml")));
        page->services(tablet);
        QList<Route> routes = RoutePageOrder::route();
        routes.append(under);
        QQuickItem* host = page->showNavigator(tablet, routes);
        if (!host)
            return false;
        page->window().resize(size);
        host->setSize(size);
        page->navigator.offAllNamed(under.name);
        opened.emplace(openPaymentSheet(&page->navigator, args));
        return page->waitForItem(QStringLiteral("payConfirm")) &&
               QTest::qWaitFor([host] { return !host->property("busy").toBool(); },
                               kmt::test::widenedMs(5000)) &&
               test::comesToRest([this] { return page->find(QStringLiteral("payBottomSheetBox")); });
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        page = std::make_unique<test::PageFixture>();
        boxes = std::make_unique<OfflineBoxStore>(&page->store, &page->appBox, &page->clock);
        test::await(boxes->initOfflineBoxes());
        test::await(page->appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        page->server.on(
            "GET", "/api/client/page/bill/get-with-paging",
            pageOk(QJsonArray{pageRow(11, 0, "2025-03-03T18:30:00"), pageRow(12, 1, "2025-03-03T09:15:00"),
                              pageRow(13, 2, "2025-03-01T12:00:00", 50000)}));
        page->server.on("GET", "/api/client/page/notification/count-unread", pageOk(0));
        page->server.on(
            "GET", "/api/client/page/bill/by-id/11",
            pageOk(QJsonObject{
                {"id", 11},
                {"code", "HD11"},
                {"status", 0},
                {"customerName", "Khách lẻ"},
                {"totalAmount", 100000},
                {"amount", 100000},
                {"vatAmount", -2000},
                {"billDate", "2026-12-15T11:50:00"},
                {"products", QJsonArray{QJsonObject{
                                 {"productName", "Cà phê"}, {"quantity", 1}, {"displayAmount", 100000}}}}}));
    }
    void cleanup() {
        page.reset();
        boxes.reset();
    }

    void theListGroupsBillsByDay_data() { test::layouts(); }
    void theListGroupsBillsByDay() {
        QFETCH(bool, tablet);
        OrderViewCtrlImp* list = startList(tablet);
        idle(list);
        QVERIFY(page->show(billPage(tablet ? "OrderViewWindowsPage.qml" : "OrderPage.qml"), list, tablet));
        KMT_WAIT_FOR_ITEM(*page, "dayHeader_2025-03-01");
        QQuickItem* newest = page->find("dayHeader_2025-03-03");
        QQuickItem* older = page->find("dayHeader_2025-03-01");
        QVERIFY(newest && older);
        QVERIFY(newest->isVisible() && older->isVisible());
        QVERIFY(newest->mapToScene({0, 0}).y() < older->mapToScene({0, 0}).y());
        QCOMPARE(billTextOf(test::QmlHarness::findItem(newest, "dayHeaderDate")),
                 QStringLiteral("03/03/2025"));
        QCOMPARE(billTextOf(test::QmlHarness::findItem(newest, "dayHeaderCount")), QStringLiteral("(2)"));
        QCOMPARE(billTextOf(test::QmlHarness::findItem(older, "dayHeaderDate")),
                 QStringLiteral("01/03/2025"));
        QCOMPARE(billTextOf(test::QmlHarness::findItem(older, "dayHeaderCount")), QStringLiteral("(1)"));
        // A processing bill has its two buttons, a completed one none.
        QVERIFY(page->find("billRow_11"));
        QVERIFY(test::QmlHarness::findItem(page->find("billRow_11"), "billRowButton_bills_complete"));
        QVERIFY(!test::QmlHarness::findItem(page->find("billRow_12"), "billRowButton_bills_cancel"));
        // A cancelled bill in the list shows its payment by debt.
        QCOMPARE(billTextOf(test::QmlHarness::findItem(page->find("billRow_13"), "labelText")),
                 QStringLiteral("Thanh toán một phần"));
        if (tablet)
            QVERIFY(page->find("detailHint")->isVisible());
        // The list-page frame's blue bar holds the shared search field, the filter and the add
        // button. Desktops and tablets: a third of the window wide, on the list's right; "Xem thêm"
        // shows under the list. Phones: the bar spans the list.
        QQuickItem* bar = page->find("searchAppBarContent");
        QQuickItem* listPage = page->find("orderPage");
        QVERIFY(bar && listPage);
        QVERIFY(test::QmlHarness::findItem(bar, "billFilterButton"));
        QVERIFY(test::QmlHarness::findItem(bar, "addButton"));
        QQuickItem* field = test::QmlHarness::findItem(bar, "searchField");
        QVERIFY(field && field->isVisible());
        QCOMPARE(field->property("borderRadius").toReal(), 25.0);
        QCOMPARE(qRound(field->height()), 40);
        QCOMPARE(qRound(bar->mapToScene({bar->width(), 0}).x()),
                 qRound(listPage->mapToScene({listPage->width(), 0}).x()));
        if (tablet)
            QCOMPARE(qRound(bar->width()), qRound(page->window().width() / 3.0));
        else
            QCOMPARE(qRound(bar->width()), qRound(page->find("billList")->width()));
        // "See more" on a desktop system, whatever the layout.
        QVERIFY(page->find("billSeeMore")->isVisible());
        KMT_SCREENSHOT(*page, tablet ? "bill_list_tablet" : "bill_list_phone");

        // A search from the bar asks the server for the keyword once typing pauses; the add button
        // opens a new order.
        KMT_TYPE_TEXT(*page, "searchField", "HD1");
        QTRY_VERIFY(!page->server.requestsTo("GET", "/api/client/page/bill/get-with-paging").isEmpty() &&
                    page->server.requestsTo("GET", "/api/client/page/bill/get-with-paging")
                            .last()
                            .query.queryItemValue("keyword") == QStringLiteral("HD1"));
        QVERIFY(list->isSearchText());
        QTRY_VERIFY(page->find("clearButton") && page->find("clearButton")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theSideBySidePageShowsTheChosenBill() {
        OrderViewCtrlImp* list = startList(true);
        idle(list);
        QVERIFY(page->show(billPage("OrderViewWindowsPage.qml"), list, true));
        KMT_WAIT_FOR_ITEM(*page, "billRow_11");
        QVERIFY(page->find("detailHint")->isVisible());
        KMT_CLICK(*page, "billRow_11");
        KMT_WAIT_FOR_ITEM(*page, "detailLine_0");
        idle(list->detailCtrl());
        QCOMPARE(billTextOf(page->find("detailStatusName")), QStringLiteral("Đang xử lý"));
        // A negative VAT shows a minus before the absolute amount.
        QVERIFY(billTextOf(test::QmlHarness::findItem(page->find("detailVat"), "value")).startsWith("- 2"));
        KMT_SCREENSHOT(*page, "bill_side_by_side");
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theDetailPage_data() { test::layouts(); }
    void theDetailPage() {
        QFETCH(bool, tablet);
        OrderViewCtrlImp* list = startList(tablet);
        idle(list);
        auto* detail = page->start(new OrderDetailCtrlImp(page->services(tablet), boxes.get(), &page->config,
                                                          &page->clock, ArgumentToOrderDetail{11, false}));
        idle(detail);
        QVERIFY(page->show(billPage("OrderDetailPage.qml"), detail, tablet, {{"tablet", tablet}}));
        KMT_WAIT_FOR_ITEM(*page, "detailLine_0");
        QCOMPARE(billTextOf(page->find("detailStatusName")), QStringLiteral("Đang xử lý"));
        QCOMPARE(billTextOf(page->find("detailDate")), QStringLiteral("2026-12-15 11:50:00"));
        QCOMPARE(page->find("multiMainButton")->property("title").toString(),
                 QStringLiteral("bills_complete"));
        QVERIFY(page->find("multiMoreButton")->isVisible());
        KMT_SCREENSHOT(*page, tablet ? "bill_detail_tablet" : "bill_detail_phone");
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The "..." sheet open while its bill is read again and its rows change (the bill completed
    // and paid elsewhere, a pay-off's answer): the rows stay where the sheet opened with them, so
    // a tap meant for "In lại" does not land on the row that moved up under the finger ("Hủy",
    // whose refund sheet opened); a row whose action no longer applies is off.
    void theMenuRowsStayWhileTheBillChanges_data() { test::layouts(); }
    void theMenuRowsStayWhileTheBillChanges() {
        QFETCH(bool, tablet);
        OrderViewCtrlImp* list = startList(tablet);
        idle(list);
        auto* detail = page->start(new OrderDetailCtrlImp(page->services(tablet), boxes.get(), &page->config,
                                                          &page->clock, ArgumentToOrderDetail{11, false}));
        idle(detail);
        QVERIFY(page->show(billPage("OrderDetailPage.qml"), detail, tablet, {{"tablet", tablet}}));
        KMT_WAIT_FOR_ITEM(*page, "multiMoreButton");
        KMT_TRY_AT_REST(page->find("multiMoreButton"));
        KMT_CLICK(*page, "multiMoreButton");
        KMT_WAIT_FOR_ITEM(*page, "menu_bills_rePrint");
        KMT_TRY_AT_REST(page->find("menu_bills_rePrint"));
        const QPointF rePrintAt = page->find("menu_bills_rePrint")->mapToScene(QPointF(0, 0));

        page->server.on(
            "GET", "/api/client/page/bill/by-id/11",
            pageOk(QJsonObject{
                {"id", 11},
                {"code", "HD11"},
                {"status", 1},
                {"customerName", "Khách lẻ"},
                {"totalAmount", 100000},
                {"amount", 100000},
                {"billDate", "2026-12-15T11:50:00"},
                {"payment", QJsonObject{{"amount", 100000}, {"debt", 0}}},
                {"products", QJsonArray{QJsonObject{
                                 {"productName", "Cà phê"}, {"quantity", 1}, {"displayAmount", 100000}}}}}));
        detail->launch(detail->getData(ArgumentToOrderDetail{11, false}));
        idle(detail);
        QCOMPARE(detail->menuRows(), (QStringList{"bills_rePrint", "bills_cancelBill"}));
        QTest::qWait(200);
        QCOMPARE(page->find("menu_bills_rePrint")->mapToScene(QPointF(0, 0)), rePrintAt);
        QVERIFY(page->find("menu_bills_rePrint")->isEnabled());
        QQuickItem* edit = page->find("menu_bills_editBill");
        QVERIFY(edit && edit->isVisible());
        QVERIFY(!edit->isEnabled());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The money block and the lines of a completed bill: the VAT label names the bill's VAT choice,
    // the reduction its rate, the method its icon, the paper edge sits above the block; a bill of
    // a rate per line shows each line's VAT tag with "+ ", its reduction and the kitchen's progress.
    void theDetailMoneyBlock_data() { test::layouts(); }
    void theDetailMoneyBlock() {
        QFETCH(bool, tablet);
        const QJsonArray lines{QJsonObject{{"productName", "Trà đào"},
                                           {"quantity", 2},
                                           {"unitPrice", 50000},
                                           {"displayAmount", 100000},
                                           {"vatRate", 8},
                                           {"discountVatRate", 2},
                                           {"displayTotalDiscount", 1600},
                                           {"processedQuantity", 2},
                                           {"deliveredQuantity", 1}}};
        QJsonObject oneRate{{"id", 21},
                            {"code", "HD21"},
                            {"status", 1},
                            {"customerName", "Khách lẻ"},
                            {"typeInv", 1},
                            {"amount", 100000},
                            {"vatRate", 8},
                            {"vatAmount", 8000},
                            {"discountVatAmount", 1600},
                            {"discountVatRate", 2},
                            {"haveDiscountVat", true},
                            {"totalAmount", 106400},
                            {"payment", QJsonObject{{"paymentMethod", "Chuyển khoản"}, {"amount", 106400}}},
                            {"products", lines}};
        QJsonObject perLine = oneRate;
        perLine.insert("id", 22);
        perLine.insert("typeInv", 2);
        page->server.on("GET", "/api/client/page/bill/by-id/21", pageOk(oneRate));
        page->server.on("GET", "/api/client/page/bill/by-id/22", pageOk(perLine));
        OrderViewCtrlImp* list = startList(tablet);
        idle(list);

        auto* detail = page->start(new OrderDetailCtrlImp(page->services(tablet), boxes.get(), &page->config,
                                                          &page->clock, ArgumentToOrderDetail{21, false}));
        idle(detail);
        QVERIFY(page->show(billPage("OrderDetailPage.qml"), detail, tablet, {{"tablet", tablet}}));
        KMT_WAIT_FOR_ITEM(*page, "detailMoney");
        QCOMPARE(page->find("detailVat")->property("label").toString(),
                 QStringLiteral("Tổng tiền thuế (8%)"));
        QCOMPARE(page->find("detailDiscountVat")->property("label").toString(),
                 QStringLiteral("Giảm trừ thuế (2%)"));
        QVERIFY(billTextOf(test::QmlHarness::findItem(page->find("detailDiscountVat"), "value"))
                    .startsWith("- 1"));
        QVERIFY(page->find("detailPaperEdge")->isVisible());
        QVERIFY(page->find("detailPaperEdge")->mapToScene({0, 0}).y() <
                page->find("detailTotalBill")->mapToScene({0, 0}).y());
        QCOMPARE(page->find("detailPaymentMethodValue")->property("icon").toString(),
                 QStringLiteral("account_balance_wallet"));
        QVERIFY(!page->find("lineVat")->isVisible());
        // Something was delivered: the line shows it was served.
        QVERIFY(page->find("lineKitchen")->isVisible());
        QCOMPARE(page->find("lineKitchen")->property("status").toString(), QStringLiteral("order_served"));
        KMT_SCREENSHOT(*page, tablet ? "bill_detail_money_tablet" : "bill_detail_money_phone");
        // The chip opens the line's kitchen detail, as on the order page.
        KMT_CLICK(*page, "lineKitchen");
        KMT_WAIT_FOR_ITEM(*page, "kitchenInfoName");
        QCOMPARE(billTextOf(page->find("kitchenInfoName")), QStringLiteral("Trà đào"));
        QCOMPARE(billTextOf(page->find("sheetTitle")), QStringLiteral("Thông tin chi tiết sản phẩm"));
        QCOMPARE(billTextOf(page->find("kitchenInfoProcessedValue")), QStringLiteral("2"));
        QCOMPARE(billTextOf(page->find("kitchenInfoDeliveredValue")), QStringLiteral("1"));
        KMT_CLICK(*page, "sheetCloseButton");
        KMT_WAIT_FOR_ITEM_GONE(*page, "kitchenInfoName");

        detail->launch(detail->getData(ArgumentToOrderDetail{22, false}));
        idle(detail);
        QTRY_VERIFY(page->find("lineVat") && page->find("lineVat")->isVisible());
        QCOMPARE(billTextOf(page->find("vatTag")), QStringLiteral("Thuế suất 8%"));
        QCOMPARE(page->find("detailVat")->property("label").toString(), QStringLiteral("Tổng tiền thuế"));
        QCOMPARE(page->find("lineReduction")->property("label").toString(),
                 QStringLiteral("Giảm trừ thuế (2%)"));
        QVERIFY(
            billTextOf(test::QmlHarness::findItem(page->find("lineReduction"), "value")).startsWith("- 1"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A bill of 45,000 paid in part from the customer's card: the money block shows the card's
    // part on its own row, so that what was paid, by card, owed and given back adds up to the bill,
    // with its debt open and once paid off; a bill paid without the card has no such row.
    void theDetailMoneyBlockAddsUpWithACardPart_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<double>("cash");
        QTest::addColumn<double>("card");
        QTest::addColumn<double>("debt");
        QTest::addColumn<double>("refund");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, card and debt", layout) << tablet << 5000.0 << 20000.0 << 20000.0 << 0.0;
            QTest::addRow("%s, card, debt paid off", layout) << tablet << 25000.0 << 20000.0 << 0.0 << 0.0;
            QTest::addRow("%s, cash only", layout) << tablet << 50000.0 << 0.0 << 0.0 << 5000.0;
        }
    }
    void theDetailMoneyBlockAddsUpWithACardPart() {
        QFETCH(bool, tablet);
        QFETCH(double, cash);
        QFETCH(double, card);
        QFETCH(double, debt);
        QFETCH(double, refund);
        const QJsonObject bill{{"id", 31},
                               {"code", "HD31"},
                               {"status", 1},
                               {"customerName", "Chị Lan"},
                               {"amount", 45000},
                               {"totalPreTax", 45000},
                               {"totalAmount", 45000},
                               {"payment", QJsonObject{{"paymentMethod", "Tiền mặt"},
                                                       {"amount", cash},
                                                       {"cardAmount", card},
                                                       {"debt", debt},
                                                       {"refund", refund}}},
                               {"products", QJsonArray{QJsonObject{{"productName", "Trà đào"},
                                                                   {"quantity", 1},
                                                                   {"unitPrice", 45000},
                                                                   {"displayAmount", 45000}}}}};
        page->server.on("GET", "/api/client/page/bill/by-id/31", pageOk(bill));
        OrderViewCtrlImp* list = startList(tablet);
        idle(list);
        auto* detail = page->start(new OrderDetailCtrlImp(page->services(tablet), boxes.get(), &page->config,
                                                          &page->clock, ArgumentToOrderDetail{31, false}));
        idle(detail);
        QVERIFY(page->show(billPage("OrderDetailPage.qml"), detail, tablet, {{"tablet", tablet}}));
        KMT_WAIT_FOR_ITEM(*page, "detailMoney");
        // The figure a row shows, as the cashier reads it; 0 for a row not shown.
        const auto shown = [this](const char* row) {
            QQuickItem* item = page->find(QString::fromLatin1(row));
            if (!item || !item->isVisible())
                return 0.0;
            QString digits = billTextOf(test::QmlHarness::findItem(item, "value"));
            digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            return digits.toDouble();
        };
        QCOMPARE(shown("detailToPay"), 45000.0);
        QCOMPARE(shown("detailPaid"), cash);
        QCOMPARE(shown("detailPaidByCard"), card);
        QCOMPARE(page->find("detailPaidByCard")->isVisible(), card != 0);
        QCOMPARE(shown("detailDebt"), debt);
        QCOMPARE(shown("detailPaid") + shown("detailPaidByCard") + shown("detailDebt") -
                     shown("detailRefund"),
                 shown("detailToPay"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A waiting offline order's detail shows each line's amount (with its toppings'), not 0.
    void theOfflineDetailShowsTheLinesAmounts_data() { test::layouts(); }
    void theOfflineDetailShowsTheLinesAmounts() {
        QFETCH(bool, tablet);
        const OrderModelOffline waiting = saveWaiting(35000);
        OrderViewCtrlImp* list = startList(tablet);
        idle(list);
        auto* detail =
            page->start(new OrderDetailCtrlImp(page->services(tablet), boxes.get(), &page->config,
                                               &page->clock, ArgumentToOrderDetail{*waiting.id, true}));
        idle(detail);
        QVERIFY(page->show(billPage("OrderDetailPage.qml"), detail, tablet, {{"tablet", tablet}}));
        KMT_WAIT_FOR_ITEM(*page, "detailLine_0");
        QCOMPARE(detail->listProduct().size(), 1);
        QCOMPARE(detail->listProduct().first().displayAmount, 35000.0);
        QVERIFY2(billTextOf(test::QmlHarness::findItem(page->find("detailLine_0"), "value")).startsWith("35"),
                 qPrintable(billTextOf(test::QmlHarness::findItem(page->find("detailLine_0"), "value"))));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The bill detail's line cards, opened through the detail's route: toppings in their box
    // ("x" count and name, joined by " - "), the reduction without its rate on a line with
    // toppings, the gifts as the gift list under a dashed rule, the "KM" badge of a promotion
    // line, and a divider under each card.
    void theDetailLineCards_data() { test::layouts(); }
    void theDetailLineCards() {
        QFETCH(bool, tablet);
        const QJsonArray lines{
            QJsonObject{
                {"productName", "Trà sữa"},
                {"quantity", 1},
                {"unitPrice", 30000},
                {"displayAmount", 30000},
                {"discountVatRate", 2},
                {"displayTotalDiscount", 600},
                {"toppings",
                 QJsonArray{QJsonObject{{"productName", "Trân châu"}, {"quantity", 2}},
                            QJsonObject{{"productName", "Thạch"}, {"quantity", 3}, {"displayQuantity", 1}}}}},
            QJsonObject{
                {"productName", "Cà phê"},
                {"quantity", 3},
                {"unitPrice", 29000},
                {"displayAmount", 87000},
                {"voucherProducts",
                 QJsonArray{QJsonObject{
                     {"productName", "Bạc xỉu"}, {"quantity", 1}, {"amount", 25000}, {"totalPreTax", 0}}}}},
            QJsonObject{{"productName", "Chân gà"}, {"quantity", 1}, {"displayAmount", 0}, {"feature", 2}}};
        page->server.on("GET", "/api/client/page/bill/by-id/23",
                        pageOk(QJsonObject{{"id", 23},
                                           {"code", "HD23"},
                                           {"status", 0},
                                           {"customerName", "Khách lẻ"},
                                           {"totalAmount", 116400},
                                           {"products", lines}}));
        OrderViewCtrlImp* list = startList(tablet);
        idle(list);
        QVERIFY(page->showNavigator(tablet, RoutePageOrder::orderViewRoutes(boxes.get())));
        page->navigator.open(RoutePageOrderView::orderDetail, ArgumentToOrderDetail{23, false}.toArgs());
        KMT_WAIT_FOR_ITEM(*page, "detailLine_2");
        const auto in = [&](int line, const char* name) {
            return test::QmlHarness::findItem(page->find(QStringLiteral("detailLine_%1").arg(line)), name);
        };
        QCOMPARE(billTextOf(in(0, "lineToppings")), QStringLiteral("x2 Trân châu - x1 Thạch"));
        QVERIFY(in(0, "lineToppings")->isVisible());
        QCOMPARE(in(0, "lineReduction")->property("label").toString(), QStringLiteral("Giảm trừ thuế"));
        QVERIFY(!in(0, "lineGifts")->isVisible());
        QVERIFY(!in(1, "lineToppings")->isVisible());
        QVERIFY(in(1, "lineGiftDivider")->isVisible());
        QCOMPARE(billTextOf(page->find("detailGiftRow1_Name0")), QStringLiteral("x1 Bạc xỉu"));
        QVERIFY(!in(1, "linePromotionBadge")->isVisible());
        QVERIFY(in(2, "linePromotionBadge")->isVisible());
        for (int line = 0; line < 3; ++line) {
            QQuickItem* divider = page->find(QStringLiteral("detailLineDivider_%1").arg(line));
            QVERIFY(divider && divider->isVisible());
            QCOMPARE(divider->property("indent").toReal(), 12.0);
            QCOMPARE(divider->property("endIndent").toReal(), 12.0);
        }
        KMT_SCREENSHOT(*page, tablet ? "bill_detail_lines_tablet" : "bill_detail_lines_phone");
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The payment sheet of a bill: each method's name stays inside its box on phones, the narrow
    // ones included ("Chuyển khoản" ran over its border).
    void thePaymentMethodsFitTheirBoxes_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << test::phoneSize();
        QTest::newRow("narrow phone") << QSize(360, 760);
        QTest::newRow("tablet") << test::tabletSize();
    }
    void thePaymentMethodsFitTheirBoxes() {
        QFETCH(QSize, size);
        PaymentSheetArgs args;
        args.argument.totalAmount = 106400;
        std::optional<QCoro::Task<std::optional<PaymentMB>>> opened;
        QVERIFY(openPaySheet(size, args, opened));
        for (int i = 0; i < 3; ++i) {
            QQuickItem* box = page->find(QStringLiteral("payMethod%1").arg(i));
            QQuickItem* name = test::QmlHarness::findItem(box, "payMethodName");
            QVERIFY(box && name);
            const QRectF drawn = name->mapRectToItem(
                box, QRectF(0, 0, name->property("contentWidth").toReal(), name->height()));
            QVERIFY2(drawn.left() >= 0 && drawn.right() <= box->width(),
                     qPrintable(QStringLiteral("%1: %2..%3 in %4")
                                    .arg(billTextOf(name))
                                    .arg(drawn.left())
                                    .arg(drawn.right())
                                    .arg(box->width())));
        }
        KMT_SCREENSHOT(*page, QStringLiteral("bill_payment_methods_%1").arg(size.width()));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The one opener of the payment sheet, through the program's route: the argument and the
    // refund arrive as they were given, and the sheet opens in its refund form.
    void thePaymentSheetOpensThroughItsRoute() {
        PaymentSheetArgs args;
        args.argument.totalAmount = 50000;
        args.refundAmount = 20000;
        std::optional<QCoro::Task<std::optional<PaymentMB>>> opened;
        QVERIFY(openPaySheet(test::phoneSize(), args, opened));
        auto* sheet = page->registry.find<PaymentController>();
        QVERIFY(sheet);
        QVERIFY(sheet->isRefund());
        QCOMPARE(sheet->totalAmount, 50000.0);
        page->navigator.back();
        QTRY_VERIFY(opened->isReady());
        QVERIFY(!test::await(std::move(*opened)));
        QCOMPARE(page->navigator.depth(), 1);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Phones: completing a bill from its detail page, opened through the program's routes, closes
    // the page back to the list and still tells how it went.
    void completingFromThePhonesDetailSaysSo() {
        page->server.on("POST", "/api/client/page/voucher/check-valid", pageOk(QJsonArray{}));
        page->server.on("PUT", "/api/client/page/bill/done-by-id", pageOk(QJsonValue::Null));
        QList<Route> routes = RoutePageOrder::orderViewRoutes(boxes.get());
        routes.append(RoutePageOrder::route());
        QVERIFY(page->showNavigator(false, routes));
        page->navigator.open(route_names::orderView);
        KMT_WAIT_FOR_ITEM(*page, "orderPage");
        page->navigator.open(RoutePageOrderView::orderDetail, ArgumentToOrderDetail{11, false}.toArgs());
        KMT_WAIT_FOR_ITEM(*page, "detailLine_0");
        auto* detail = page->registry.find<OrderDetailCtrl>();
        QVERIFY(detail);
        idle(detail);
        // The detail page has slid in before its button is pressed.
        QTest::qWait(600);
        QVERIFY(page->click(test::WindowDriver::findIn(page->find("detailActions"), "multiMainButton")));
        KMT_WAIT_FOR_ITEM(*page, "payBottomSheet");
        QTest::qWait(400);
        KMT_CLICK(*page, "payConfirm");
        QTRY_COMPARE(page->navigator.currentRoute(), QString(route_names::orderView));
        QTRY_COMPARE(page->feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
        const auto shown = page->feedback.callsOf(QStringLiteral("snackBar")).first();
        QVERIFY(shown.isSuccess.value_or(false));
        QCOMPARE(shown.text, kmt::tr(QStringLiteral("label_success")));
        QCOMPARE(page->server.requestsTo("PUT", "/api/client/page/bill/done-by-id").size(), 1);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theOfflinePage_data() { test::layouts(); }
    void theOfflinePage() {
        QFETCH(bool, tablet);
        OrderViewCtrlImp* list = startList(tablet);
        idle(list);
        QVERIFY(page->show(billPage("OrderViewOfflinePage.qml"), list, tablet, {{"tablet", tablet}}));
        QVERIFY(page->find("offlineList"));
        QVERIFY(!page->find("offlineSyncAll")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // On tablets the offline orders are a pane of the bill tab: syncing the last waiting one
    // brings the list back into the pane and leaves the tab itself where it is.
    void syncingTheLastWaitingOrderKeepsTheTablet() {
        const OrderModelOffline waiting = saveWaiting();
        page->server.on("POST", kPagesSyncPath, syncTaken(waiting.code2));
        QVERIFY(page->showNavigator(true, {billTab()}));
        page->navigator.open(QStringLiteral("/bills"));
        KMT_WAIT_FOR_ITEM(*page, "orderViewWindowsPage");
        // The page's controller goes with the page: held weakly.
        QPointer<OrderViewCtrl> list = page->registry.find<OrderViewCtrl>();
        QVERIFY(list);
        idle(list);
        QPointer<OrderViewOfflineCtrl> offline = list->orderViewOfflineCtrl();
        QTRY_COMPARE(offline->quantityOffline(), 1);
        KMT_CLICK(*page, "billWaitingToggle");
        KMT_WAIT_FOR_ITEM(*page, "billWaitingDetail");
        KMT_CLICK(*page, "billWaitingDetail");
        KMT_WAIT_FOR_ITEM(*page, "orderViewOfflinePage");
        QVERIFY(list->isShowOfflinePane());
        const QString row = QStringLiteral("billRow_%1").arg(*waiting.id);
        KMT_WAIT_FOR_ITEM(*page, row);
        QVERIFY(page->click(
            test::QmlHarness::findItem(page->find(row), QStringLiteral("billRowButton_bills_sync"))));
        QTRY_VERIFY(page->server.requestsTo("POST", kPagesSyncPath).size() == 1);
        QTRY_VERIFY(!offline || !offline->isBusy(OrderViewOfflineCtrl::syncKey));
        // The tab is still the page shown, its list back in the pane.
        QTest::qWait(300);
        QCOMPARE(page->navigator.depth(), 1);
        QCOMPARE(page->navigator.currentRoute(), QStringLiteral("/bills"));
        QVERIFY(list && offline);
        QCOMPARE(offline->quantityOffline(), 0);
        QTRY_VERIFY(!list->isShowOfflinePane());
        KMT_WAIT_FOR_ITEM(*page, "orderPage");
        QVERIFY(page->find("orderViewWindowsPage")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Bills without a bill date come under a header that says the day is unknown, with their count.
    void billsWithoutADateHaveTheirOwnHeader_data() { test::layouts(); }
    void billsWithoutADateHaveTheirOwnHeader() {
        QFETCH(bool, tablet);
        page->server.on("GET", "/api/client/page/bill/get-with-paging",
                        pageOk(QJsonArray{pageRow(11, 0, "2025-03-03T18:30:00"), pageRow(12, 1, QString()),
                                          pageRow(13, 1, QString())}));
        OrderViewCtrlImp* list = startList(tablet);
        idle(list);
        QVERIFY(page->show(billPage(tablet ? "OrderViewWindowsPage.qml" : "OrderPage.qml"), list, tablet));
        KMT_WAIT_FOR_ITEM(*page, "dayHeader_");
        QQuickItem* undated = page->find("dayHeader_");
        QVERIFY(undated->isVisible());
        QCOMPARE(billTextOf(test::QmlHarness::findItem(undated, "dayHeaderDate")),
                 QStringLiteral("--/--/----"));
        QCOMPARE(billTextOf(test::QmlHarness::findItem(undated, "dayHeaderCount")), QStringLiteral("(2)"));
        QCOMPARE(billTextOf(test::QmlHarness::findItem(page->find("dayHeader_2025-03-03"), "dayHeaderDate")),
                 QStringLiteral("03/03/2025"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Online, a search that finds no bill leaves the list blank, as an empty list is: no text.
    void aSearchThatFindsNothingShowsNoText_data() { test::layouts(); }
    void aSearchThatFindsNothingShowsNoText() {
        QFETCH(bool, tablet);
        OrderViewCtrlImp* list = startList(tablet);
        idle(list);
        QVERIFY(page->show(billPage(tablet ? "OrderViewWindowsPage.qml" : "OrderPage.qml"), list, tablet));
        KMT_WAIT_FOR_ITEM(*page, "billRow_11");
        page->server.on("GET", "/api/client/page/bill/get-with-paging", pageOk(QJsonArray{}));
        list->search(QStringLiteral("HD99"));
        idle(list);
        QVERIFY(list->isSearchText());
        QTRY_VERIFY(!page->find("billRow_11"));
        QQuickItem* empty = page->find("billEmpty");
        QVERIFY(empty);
        QCOMPARE(billTextOf(empty), QString());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A cancelled bill that took no money reads "Không hoàn tiền" in the list, as in its detail,
    // not "Đã thanh toán"; one that took money, and a completed bill, read by their debt.
    void aCancelledBillThatTookNoMoneyIsNotReadAsPaid_data() { test::layouts(); }
    void aCancelledBillThatTookNoMoneyIsNotReadAsPaid() {
        QFETCH(bool, tablet);
        QJsonObject neverPaid = pageRow(21, 2, "2025-03-03T18:30:00");
        neverPaid.insert("amount", 0);
        QJsonObject paid = pageRow(22, 2, "2025-03-03T17:30:00");
        paid.insert("amount", 100000);
        QJsonObject completed = pageRow(23, 1, "2025-03-03T16:30:00");
        completed.insert("amount", 100000);
        page->server.on("GET", kPagesListPath, pageOk(QJsonArray{neverPaid, paid, completed}));
        OrderViewCtrlImp* list = startList(tablet);
        idle(list);
        QVERIFY(page->show(billPage(tablet ? "OrderViewWindowsPage.qml" : "OrderPage.qml"), list, tablet));
        KMT_WAIT_FOR_ITEM(*page, "billRow_23");
        const auto payment = [&](const char* row) {
            return test::QmlHarness::findItem(
                test::QmlHarness::findItem(page->find(QLatin1String(row)), "billRowPayment"), "labelText");
        };
        QCOMPARE(billTextOf(payment("billRow_21")), QStringLiteral("Không hoàn tiền"));
        QCOMPARE(payment("billRow_21")->property("color").value<QColor>(), AppColors::highlightText());
        QCOMPARE(billTextOf(payment("billRow_22")), QStringLiteral("Đã thanh toán"));
        QCOMPARE(billTextOf(payment("billRow_23")), QStringLiteral("Đã thanh toán"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A filter without dates shows "--/--/----" in both date boxes, for an empty text and for the
    // text "null" alike; a date shows as it is.
    void theFilterWithoutDatesShowsDashes_data() {
        test::layoutColumns();
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        for (const bool tablet : {false, true}) {
            test::layoutRow(tablet, "empty") << QString() << QStringLiteral("--/--/----");
            test::layoutRow(tablet, "null") << QStringLiteral("null") << QStringLiteral("--/--/----");
            test::layoutRow(tablet, "a date") << QStringLiteral("01/04/2025") << QStringLiteral("01/04/2025");
        }
    }
    void theFilterWithoutDatesShowsDashes() {
        QFETCH(bool, tablet);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QVERIFY(page->showNavigator(tablet, RoutePageOrder::orderViewRoutes(boxes.get())));
        page->navigator.open(RoutePageOrderView::orderFilter, BillFilterArgs{OrderRequest()}.toArgs());
        KMT_WAIT_FOR_ITEM(*page, "filterBillFromDate");
        QPointer<FilterBillCtrl> filter = page->registry.find<FilterBillCtrl>();
        QVERIFY(filter);
        QCOMPARE(filter->fromDateText(), QString());
        filter->setFromDateText(text);
        filter->setToDateText(text);
        for (const char* box : {"filterBillFromDate", "filterBillToDate"})
            QTRY_COMPARE(billTextOf(test::QmlHarness::findItem(page->find(QLatin1String(box)), "value")),
                         shown);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The presets are worked out when "Tùy chọn" is tapped: a filter sheet opened before midnight
    // and used after it offers the new day.
    void theFilterPresetsFollowTheDayTheyAreOpenedOn_data() { test::layouts(); }
    void theFilterPresetsFollowTheDayTheyAreOpenedOn() {
        QFETCH(bool, tablet);
        page->clock.setNow(QDateTime(QDate(2025, 3, 31), QTime(23, 59)));
        QVERIFY(page->showNavigator(tablet, RoutePageOrder::orderViewRoutes(boxes.get())));
        page->navigator.open(RoutePageOrderView::orderFilter, BillFilterArgs{OrderRequest()}.toArgs());
        KMT_WAIT_FOR_ITEM(*page, "filterBillOptional");
        QPointer<FilterBillCtrl> filter = page->registry.find<FilterBillCtrl>();
        QVERIFY(filter);
        page->clock.advance(2 * 60 * 1000);
        KMT_CLICK(*page, "filterBillOptional");
        KMT_WAIT_FOR_ITEM(*page, "preset_bills_today");
        KMT_CLICK(*page, "preset_bills_today");
        QTRY_COMPARE(filter->fromDateText(), QStringLiteral("01/04/2025"));
        QCOMPARE(filter->toDateText(), QStringLiteral("01/04/2025"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // On phones the banner's "Xem chi tiết" pushes the offline orders' page over the list, through
    // the program's routes: the page shows that list (no second list controller, so no second
    // load), and going back leaves the list open.
    void theOfflinePageOverTheListShowsThatList() {
        const OrderModelOffline waiting = saveWaiting();
        QVERIFY(page->showNavigator(false, RoutePageOrder::orderViewRoutes(boxes.get())));
        page->navigator.open(route_names::orderView);
        KMT_WAIT_FOR_ITEM(*page, "orderPage");
        QPointer<OrderViewCtrl> list = page->registry.find<OrderViewCtrl>();
        QVERIFY(list);
        idle(list);
        QTRY_COMPARE(list->orderViewOfflineCtrl()->quantityOffline(), 1);
        // The list may still be asking for a page to fill its view (late on a slow machine): count
        // once it has asked nothing for a while, so only what the offline page does is measured.
        qsizetype loads = -1;
        int quiet = 0;
        for (int round = 0; quiet < 6 && round < 200; ++round) {
            QTest::qWait(50);
            const qsizetype now = page->server.requestsTo("GET", kPagesListPath).size();
            quiet = now == loads && list->runningActions() == 0 ? quiet + 1 : 0;
            loads = now;
        }
        QCOMPARE(quiet, 6);

        KMT_CLICK(*page, "billWaitingToggle");
        KMT_WAIT_FOR_ITEM(*page, "billWaitingDetail");
        KMT_CLICK(*page, "billWaitingDetail");
        KMT_WAIT_FOR_ITEM(*page, "orderViewOfflinePage");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("billRow_%1").arg(*waiting.id));
        QCOMPARE(page->navigator.depth(), 2);
        QTest::qWait(200);
        QCOMPARE(page->server.requestsTo("GET", kPagesListPath).size(), loads);
        QVERIFY(list->isShowListOffline());

        page->navigator.back();
        QTRY_COMPARE(page->navigator.depth(), 1);
        QVERIFY(list && !list->isClosed());
        QTRY_VERIFY(!list->isShowListOffline());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A sync blocks the page it runs from until its answer: the list page's "Đồng bộ tất cả",
    // a row's "Đồng bộ" on the offline page, each in both layouts.
    void aSyncBlocksThePage_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("fromRow");
        QTest::newRow("phone, banner") << false << false;
        QTest::newRow("tablet, banner") << true << false;
        QTest::newRow("phone, row") << false << true;
        QTest::newRow("tablet, row") << true << true;
    }
    void aSyncBlocksThePage() {
        QFETCH(bool, tablet);
        QFETCH(bool, fromRow);
        const OrderModelOffline waiting = saveWaiting();
        saveWaiting(42000);
        page->server.on("POST", kPagesSyncPath, syncTaken(waiting.code2, 1500));
        OrderViewCtrlImp* list = startList(tablet);
        idle(list);
        QTRY_COMPARE(list->orderViewOfflineCtrl()->quantityOffline(), 2);
        const char* file = tablet    ? "OrderViewWindowsPage.qml"
                           : fromRow ? "OrderViewOfflinePage.qml"
                                     : "OrderPage.qml";
        if (fromRow)
            list->showOfflineOrders();
        QVERIFY(page->show(billPage(file), list, tablet, {{"tablet", tablet}}));
        QQuickItem* shown = page->find(tablet    ? "orderViewWindowsPage"
                                       : fromRow ? "orderViewOfflinePage"
                                                 : "orderPage");
        QVERIFY(shown);
        QVERIFY(!overlayShown(shown));
        if (fromRow) {
            const QString row = QStringLiteral("billRow_%1").arg(*waiting.id);
            KMT_WAIT_FOR_ITEM(*page, row);
            QVERIFY(page->click(
                test::QmlHarness::findItem(page->find(row), QStringLiteral("billRowButton_bills_sync"))));
        } else {
            KMT_CLICK(*page, "billWaitingToggle");
            KMT_WAIT_FOR_ITEM(*page, "billWaitingSyncAll");
            KMT_CLICK(*page, "billWaitingSyncAll");
        }
        QTRY_VERIFY(page->server.requestsTo("POST", kPagesSyncPath).size() == 1);
        QTRY_VERIFY(overlayShown(shown));
        KMT_SCREENSHOT(*page, QStringLiteral("bill_sync_overlay_%1").arg(QTest::currentDataTag()));
        QTRY_VERIFY_WITH_TIMEOUT(!overlayShown(shown), 10000);
        idle(list);
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

QTEST_MAIN(TestBillPages)
#include "tst_bill_pages.moc"
