// The order page in both layouts with a populated controller: the grid's tiles, the cart button's
// count, the panel's lines, marks and VAT rows, and the back controls.

#include "kmt_core/token/models/display_config_model.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_shared_dep/model/vat_model.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "support/await.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;

namespace {

const QUrl kPhonePage(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/ui/CreateOrderPage.qml"));
const QUrl kTabletPage(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/ui/CreateOrderPageW.qml"));

OrderProductMB pageLine(qint64 unit, const QString& name, double price) {
    OrderProductMB l;
    l.productProductUnitId = unit;
    l.productId = unit;
    l.productName = name;
    l.unit = QStringLiteral("Ly");
    l.salePrice = price;
    l.vatRate = 8;
    return l;
}

DisplayConfigModel entry(const QString& code, bool active) {
    DisplayConfigModel e;
    e.code = code;
    e.displayName = code;
    e.active = active;
    return e;
}

QString textOf(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

} // namespace

class TestCreateOrderPage : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    CreateOrderCtrlImp* controller(bool tablet) {
        CreateOrderServices s;
        s.features = page->services(tablet);
        s.connectivity = &page->connectivity;
        s.clock = &page->clock;
        auto* ctrl = page->adopt(new CreateOrderCtrlImp(s));
        ctrl->setFeedback(&page->feedback);
        ctrl->initControllers();
        ctrl->calc.feedback = &page->feedback;
        return ctrl;
    }

    bool showPage(CreateOrderCtrlImp* ctrl, bool tablet) {
        return page->show(tablet ? kTabletPage : kPhonePage, ctrl, tablet) != nullptr;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        page = std::make_unique<test::PageFixture>();
        page->appInfor.lastCompany.displayConfig = QStringLiteral("[]");
        page->appInfor.listDisplayConfig = {entry("DM/BH", true), entry("KG/BH", true)};
        page->appInfor.convertListDisplayConfigToMap();
    }
    void cleanup() { page.reset(); }

    void gridTapsFillTheCart_data() { test::layouts(); }
    void gridTapsFillTheCart() {
        QFETCH(bool, tablet);
        auto* ctrl = controller(tablet);
        OrderProductMB tracked = pageLine(102, "Bánh", 15000);
        tracked.inventoryTracking = true;
        tracked.inventoryCount = 0;
        OrderProductMB untracked = pageLine(103, "Nước", 10000);
        untracked.inventoryTracking = true;
        untracked.inventoryCount = -1;
        ctrl->calc.listProduct = {pageLine(101, "Cà phê", 29000), tracked, untracked};
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        // The add tile first, then the products.
        KMT_WAIT_FOR_ITEM(*page, "productTile3");
        QVERIFY(page->find("tileStock2")->isVisible());  // stock 0 shows
        QVERIFY(!page->find("tileStock3")->isVisible()); // stock -1 does not
        KMT_CLICK(*page, "productTile1");
        KMT_CLICK(*page, "productTile1");
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        QCOMPARE(ctrl->calc.listProductOrder.first().quantity, 2.0);
        QCOMPARE(ctrl->countProductSelected(), 1);
        // The tile's box follows every tap, not only the first.
        QTRY_COMPARE(textOf(page->find("tileQuantity1Field")), QStringLiteral("2"));
        if (!tablet) {
            QCOMPARE(textOf(page->find("orderCartCount")), QStringLiteral("1"));
            KMT_CLICK(*page, "orderCartButton");
            QVERIFY(!ctrl->isSelectProduct());
        }
        KMT_WAIT_FOR_ITEM(*page, "orderLine0");
        QCOMPARE(textOf(page->find("lineAmount0")),
                 CurrencyUtils::formatCurrencyForeign(58000.0) + qtTrId("order_vnd"));
        KMT_CLICK(*page, "orderLineRemove0");
        QVERIFY(ctrl->calc.listProductOrder.isEmpty());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void cartBadgeCapsAt99_data() {
        test::layoutColumns();
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        test::layoutRow(false, "99") << 99 << "99";
        test::layoutRow(false, "100") << 100 << "99+";
    }
    void cartBadgeCapsAt99() {
        QFETCH(bool, tablet);
        QFETCH(int, count);
        auto* ctrl = controller(tablet);
        ctrl->setCartFigures(count, 1000);
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderCartCount");
        QTEST(textOf(page->find("orderCartCount")), "badge");
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void displayEntriesGateTheStripAndDelivery_data() {
        test::layoutColumns();
        QTest::addColumn<bool>("active");
        test::layoutRow(false, "active") << true;
        test::layoutRow(false, "inactive") << false;
        test::layoutRow(true, "active") << true;
        test::layoutRow(true, "inactive") << false;
    }
    void displayEntriesGateTheStripAndDelivery() {
        QFETCH(bool, tablet);
        QFETCH(bool, active);
        page->appInfor.listDisplayConfig = {entry("DM/BH", active), entry("KG/BH", active)};
        page->appInfor.convertListDisplayConfigToMap();
        auto* ctrl = controller(tablet);
        ProductGroups all;
        all.name = QStringLiteral("Tất cả");
        ctrl->listCategory = {all};
        ctrl->publishCategories();
        QVERIFY(showPage(ctrl, tablet));
        QQuickItem* strip = page->find("categoryStrip");
        QVERIFY(strip);
        QCOMPARE(strip->isVisible(), active);
        if (!tablet)
            ctrl->setIsSelectProduct(false);
        KMT_WAIT_FOR_ITEM(*page, "orderPanel");
        QVERIFY(page->find("orderDeliveryType"));
        QCOMPARE(page->find("orderDeliveryType")->isVisible(), active);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void vatTagAndKitchenChip_data() {
        test::layoutColumns();
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("tag");
        test::layoutRow(false, "rate 7")
            << 7 << qtTrId("order_vatTitle") + " 7" + qtTrId("order_percentSpace");
        test::layoutRow(true, "rate 5") << 5 << AppCollection::findVATRate(5)->detail;
    }
    void vatTagAndKitchenChip() {
        QFETCH(bool, tablet);
        QFETCH(int, rate);
        auto* ctrl = controller(tablet);
        ctrl->setCompanyFlags(2, false, false, true);
        OrderProductMB l = pageLine(101, "Cà phê", 29000);
        l.vatRate = rate;
        l.isSelected = true;
        l.processedQuantity = 1;
        l.totalAmountMax = 29000;
        ctrl->calc.listProductOrder = {l};
        ctrl->setIsSelectProduct(false);
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "vatTag");
        QTEST(textOf(page->find("vatTag")), "tag");
        QVERIFY(page->find("kitchenChip0")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void promotionMarkFollowsTheCustomer_data() { test::layouts(); }
    void promotionMarkFollowsTheCustomer() {
        QFETCH(bool, tablet);
        page->appInfor.lastCompany.voucherApply = 1;
        auto* ctrl = controller(tablet);
        OrderProductMB p = pageLine(101, "Cà phê", 29000);
        Conditions c;
        c.customerId = 602;
        p.listCondition = QList<Conditions>{c};
        ctrl->calc.listProduct = {p};
        ctrl->customerDefault.id = 601;
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "productTile1");
        QVERIFY(page->find("tilePromotion1"));
        QVERIFY(!page->find("tilePromotion1")->isVisible());
        ctrl->customer.id = 602;
        ctrl->publishCustomer();
        ctrl->publish();
        QTRY_VERIFY(page->find("tilePromotion1")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void offlineOpensAnOrderAtTheTableWithoutOnlineLoads_data() { test::layouts(); }
    void offlineOpensAnOrderAtTheTableWithoutOnlineLoads() {
        QFETCH(bool, tablet);
        page->link.set(false);
        test::await(page->connectivity.checkConnect(false));
        QVERIFY(page->connectivity.isOffline());
        ArgumentModel argument;
        TableToOrderModel table;
        table.areaUnitId = 5;
        argument.table = table;
        CreateOrderServices s;
        s.features = page->services(tablet);
        s.connectivity = &page->connectivity;
        s.clock = &page->clock;
        auto* ctrl = page->start(new CreateOrderCtrlImp(s, argument));
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderDeliveryType");
        QVERIFY(page->server.requests().isEmpty());
        // Offline the table of the argument is kept: a new order at that table, on the order step.
        QCOMPARE(ctrl->deliveryType(), 1);
        QVERIFY(!ctrl->isSelectProduct());
        QCOMPARE(ctrl->table.areaUnitId, std::optional<qint64>(5));
        // Offline the grid has no add tile.
        QCOMPARE(ctrl->gridModel()->rows().size(), 0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void kitchenDetailShowsTheLinesAmount_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("shown");
        QTest::newRow("amount") << 58000.0 << true;
        QTest::newRow("no amount") << 0.0 << false;
    }
    void kitchenDetailShowsTheLinesAmount() {
        QFETCH(double, amount);
        QFETCH(bool, shown);
        page->window().resize(test::phoneSize());
        page->window().show();
        QObject* info = page->loadText(
            "import QtQuick\nimport Kmt.Feat.Bill\nKitchenProductInfo { width: 360 }",
            {{"productName", "Cà phê"}, {"unit", "Ly"}, {"amount", amount}, {"processedQuantity", 1.0}});
        QVERIFY(info);
        auto* root = qobject_cast<QQuickItem*>(info);
        QVERIFY(root);
        QQuickItem* row = test::QmlHarness::findItem(root, QStringLiteral("kitchenInfoAmount"));
        QVERIFY(row);
        QCOMPARE(row->isVisible(), shown);
        QCOMPARE(textOf(test::QmlHarness::findItem(root, QStringLiteral("kitchenInfoAmountValue"))),
                 CurrencyUtils::formatCurrencyForeign(amount) + qtTrId("bills_vnd"));
        QCOMPARE(textOf(test::QmlHarness::findItem(root, QStringLiteral("kitchenInfoName"))),
                 QStringLiteral("Cà phê (Ly)"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void backControlAsksWithChosenProducts_data() { test::layouts(); }
    void backControlAsksWithChosenProducts() {
        QFETCH(bool, tablet);
        auto* ctrl = controller(tablet);
        OrderProductMB p = pageLine(101, "Cà phê", 29000);
        p.isSelected = true;
        ctrl->calc.listProduct = {p};
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        if (tablet) {
            KMT_CLICK(*page, "orderTopButton");
        } else {
            KMT_CLICK(*page, "appBarBack");
        }
        QCOMPARE(page->feedback.callsOf("confirm").size(), 1);
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

QTEST_MAIN(TestCreateOrderPage)
#include "tst_create_order_page.moc"
