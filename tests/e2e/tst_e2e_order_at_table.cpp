// Orders served at a table, against the sample server, in both layouts.
// - A new order from the home road takes a product, "Ăn tại bàn", a free table picked on the tables
//   page and a buyer typed in the buyer sheet, and is saved; the floor then shows that table busy
//   with the bill.
// - A free table of the floor starts an order: three Cà phê sữa đá with the gift of the buy-3-get-1
//   programme under their line, for a named customer and with a buyer, saved; the page goes back to the
//   floor, whose table then opens the bill again with its gift and buyer. The bill is completed from the
//   order page's menu ("Hoàn thành"), which pays it and closes the page without printing; its payment receipt
//   is then printed from the bill's detail on the loopback printer.
// - A busy table's open bill, opened from its table, is moved with the table line to a free table
//   and sent with "Thông báo": the shop still holds one bill, now on the new table, and the kitchen
//   gets nothing again.
// - A free table handed a booking starts an order, saved; the booking's change to served loses its
//   answer: the save is said done, with no failure shown, and the booking stands served.

#include "e2e_app.h"
#include "e2e_lost_answer_steps.h"
#include "e2e_order_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_area/features/table/controller/table_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/pick_product_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/voucher_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_feat_bill/routes/route_page_order_voucher.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "support/await.h"
#include "support/printer_fixture.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

using kmt::OrderProductMB;
using kmt::area::TableCtrl;
using kmt::bill::CreateOrderCtrl;

namespace {

constexpr qint64 kTableSuaDa = 4101;
constexpr qint64 kTableDenDa = 4103;
constexpr qint64 kTableBuyThreeGetOne = 1105;
constexpr qint64 kCustomer = 602;
const QString kCustomerName = QStringLiteral("Trần Thị Bình");
const QString kBuyer = QStringLiteral("Công ty Hoa Sen");

kmt::DisplayConfigModel atTableEntry(const QString& code, const QString& name) {
    kmt::DisplayConfigModel e;
    e.code = code;
    e.displayName = name;
    e.active = true;
    return e;
}

// The bill the shop stores under `id`, or an empty object.
QJsonObject atTableStoredBill(sample::SampleServer& server, qint64 id) {
    for (const QJsonValue& v : server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray())
        if (v.toObject().value(u"id").toInteger() == id)
            return v.toObject();
    return {};
}

qsizetype atTableStoredCount(sample::SampleServer& server) {
    return server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray().size();
}

struct FreeTable {
    int area = -1;
    int cell = -1;
    qint64 id = 0;
    QString name;
};

// The first free table of the floor: its block, its cell and its id.
FreeTable atTableFirstFree(const TableCtrl& floor) {
    for (int a = 0; a < floor.areaList.size(); ++a) {
        const auto& units = floor.areaList.at(a).units;
        for (int t = 0; t < units.size(); ++t)
            if (!units.at(t).isUsed())
                return {a, t, units.at(t).id.value_or(0), units.at(t).name.value_or(QString())};
    }
    return {};
}

// The block and cell of the table `id` on the floor.
FreeTable atTableCellOf(const TableCtrl& floor, qint64 id) {
    for (int a = 0; a < floor.areaList.size(); ++a) {
        const auto& units = floor.areaList.at(a).units;
        for (int t = 0; t < units.size(); ++t)
            if (units.at(t).id == id)
                return {a, t, id, units.at(t).name.value_or(QString())};
    }
    return {};
}

// The table `id` on the floor, with its bills.
const kmt::area::TableResponse* atTableUnit(const TableCtrl& floor, qint64 id) {
    for (const auto& area : floor.areaList)
        for (const auto& unit : area.units)
            if (unit.id == id)
                return &unit;
    return nullptr;
}

// Signed in as the owner of company 2001 with every right and its store settings; the company
// records buyers, and its order page offers the delivery types and the promotion section. Prints go
// to the printer on `printerPort`. Whether it came.
bool atTableSignIn(kmt::test::E2eApp& app, bool tablet, quint16 printerPort) {
    tallyra::AppComposition& program = *app.program;
    return kmt::test::stepHeld([&] {
        QVERIFY(kmt::test::signInAsShopOwner(app, tablet));
        kmt::test::takeStoreSettings(app);
        program.appInfor.lastCompany.isBuyer = 1;
        program.appInfor.lastCompany.displayConfig = QStringLiteral("[...]");
        program.appInfor.listDisplayConfig = {
            atTableEntry(QStringLiteral("KG/BH"), QStringLiteral("Giao nhận")),
            atTableEntry(QStringLiteral("TP/BH"), QStringLiteral("Thành tiền")),
            atTableEntry(QStringLiteral("KM/BH"), QStringLiteral("Khuyến mại"))};
        program.appInfor.convertListDisplayConfigToMap();
        auto* printSetting = program.registry.find<kmt::print::PrintSetting>();
        QVERIFY(printSetting);
        printSetting->setNetworkPort(printerPort);
    });
}

// The floor loaded: its controller.
TableCtrl* atTableFloor(kmt::test::E2eApp& app) {
    tallyra::AppComposition& program = *app.program;
    if (!app.ui.waitForItem(QStringLiteral("tablePage"), 10000))
        return nullptr;
    auto* floor = program.registry.find<TableCtrl>();
    if (!floor)
        return nullptr;
    QDeadlineTimer loaded(kmt::test::widenedMs(10000));
    while (!loaded.hasExpired() && (floor->areaList.size() < 2 || floor->runningActions() != 0))
        QTest::qWait(50);
    return floor->areaList.size() < 2 ? nullptr : floor;
}

// Types `name` into the buyer sheet from the panel's buyer line; whether it came.
bool atTableTypeBuyer(kmt::test::E2eApp& app, CreateOrderCtrl& order) {
    return kmt::test::stepHeld([&] {
        KMT_WAIT_FOR_ITEM(app.ui, "orderBuyerLine");
        QVERIFY(kmt::test::atRest(app.ui.find("orderBuyerLine")));
        KMT_CLICK(app.ui, "orderBuyerLine");
        KMT_WAIT_FOR_ITEM(app.ui, "orderBuyerConfirm");
        QTest::qWait(300);
        KMT_TYPE_TEXT(app.ui, "orderBuyerInput_input_field", kBuyer);
        KMT_CLICK(app.ui, "orderBuyerConfirm");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "orderBuyerConfirm");
        QCOMPARE(order.calc.orderModel.buyerName, kBuyer);
    });
}

// Saves the order without payment from the bar's secondary button; the provisional bill's preview
// is closed as a printer would. True once the page is done with the save: reset for the next order,
// or closed when `closes`.
bool atTableSave(kmt::test::E2eApp& app, CreateOrderCtrl* order, bool closes) {
    tallyra::AppComposition& program = *app.program;
    // A snack bar (a promotion's notice) lies over the bar until it slides away.
    QDeadlineTimer quiet(kmt::test::widenedMs(8000));
    while (!quiet.hasExpired() && kmt::test::itemShown(app, QStringLiteral("snackBar")))
        QTest::qWait(50);
    QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
    QQuickItem* save =
        bar ? kmt::test::WindowDriver::findIn(bar, QStringLiteral("multiSecondButton")) : nullptr;
    if (!save || !kmt::test::atRest(save) || !app.ui.click(save))
        return false;
    QPointer<CreateOrderCtrl> page(order);
    const auto done = [&] {
        if (closes)
            return !program.registry.find<CreateOrderCtrl>() &&
                   program.navigator.currentRoute() == QLatin1String(kmt::route_names::table);
        return page && page->cartLineCount() == 0 && page->runningActions() == 0;
    };
    QDeadlineTimer saved(kmt::test::widenedMs(15000));
    while (!saved.hasExpired() && !done()) {
        if (program.navigator.currentRoute() == QLatin1String(kmt::bill::RoutePageOrder::printPreview))
            program.navigator.back();
        QTest::qWait(50);
    }
    return done();
}

} // namespace

class TestE2eOrderAtTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newOrderTakesAPickedTableAndTheFloorShowsItsBill_data() { kmt::test::e2eLayouts(); }
    void newOrderTakesAPickedTableAndTheFloorShowsItsBill() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(atTableSignIn(app, tablet, printer.port()));

        // A new order: one product into the cart.
        CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(
            app, QString::fromLatin1(tablet ? "createOrderPageW" : "createOrderPage"));
        QVERIFY(order);
        QVERIFY(
            kmt::test::tapTilesUntil(app, *order, [&] { return !order->calc.listProductOrder.isEmpty(); }));
        QTRY_COMPARE(order->calc.listProductOrder.size(), 1);
        if (!tablet) {
            KMT_CLICK(app.ui, "orderCartButton");
            QTRY_VERIFY(!order->isSelectProduct());
        }

        // Served at a table: the table line picks one on the tables page, which does not take the
        // order along.
        KMT_WAIT_FOR_ITEM(app.ui, "orderDelivery1");
        KMT_CLICK(app.ui, "orderDelivery1");
        QTRY_COMPARE(order->deliveryType(), 1);
        KMT_WAIT_FOR_ITEM(app.ui, "orderTableTap");
        QCOMPARE(app.ui.find("orderTableName")->property("text").toString(), qtTrId("order_noTableSelected"));
        KMT_CLICK(app.ui, "orderTableTap");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::table), 10000);
        TableCtrl* floor = atTableFloor(app);
        QVERIFY(floor);
        const FreeTable free = atTableFirstFree(*floor);
        QVERIFY(free.id != 0);
        const QString cell = QStringLiteral("tableCell_%1_%2").arg(free.area).arg(free.cell);
        KMT_WAIT_FOR_ITEM(app.ui, cell);
        QVERIFY(kmt::test::atRest(app.ui.find("tablePage")));
        KMT_CLICK(app.ui, cell);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        QTRY_COMPARE(order->table.areaUnitId, std::optional<qint64>(free.id));
        QTRY_VERIFY(app.ui.find("orderTableName")->property("text").toString().startsWith(free.name));
        QCOMPARE(order->calc.listProductOrder.size(), 1);
        QVERIFY(!order->isUpdate());

        QVERIFY(atTableTypeBuyer(app, *order));

        // Saved without payment: the shop holds an open bill at that table, with the buyer, and the
        // page is ready for the next order.
        const qsizetype storedBefore = atTableStoredCount(app.server);
        const double total = order->calc.orderModel.totalAmount;
        QVERIFY(atTableSave(app, order, false));
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        const QJsonArray stored = app.server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray();
        QCOMPARE(stored.size(), storedBefore + 1);
        const qint64 billId = stored.last().toObject().value(u"id").toInteger();
        const QJsonObject bill = atTableStoredBill(app.server, billId);
        QCOMPARE(bill.value(u"status").toInt(), 0);
        QCOMPARE(bill.value(u"deliveryType").toInt(), 1);
        QCOMPARE(bill.value(u"areaUnitId").toInteger(), free.id);
        QCOMPARE(bill.value(u"buyerName").toString(), kBuyer);
        QCOMPARE(bill.value(u"totalAmount").toDouble(), total);

        // The floor shows the table busy with that bill.
        program.navigator.back();
        QTRY_VERIFY_WITH_TIMEOUT(!program.registry.find<CreateOrderCtrl>(), 10000);
        program.navigator.open(kmt::route_names::table);
        floor = atTableFloor(app);
        QVERIFY(floor);
        QTRY_VERIFY_WITH_TIMEOUT(atTableUnit(*floor, free.id) && atTableUnit(*floor, free.id)->isUsed(),
                                 10000);
        QCOMPARE(atTableUnit(*floor, free.id)->usingBills.size(), 1);
        QCOMPARE(atTableUnit(*floor, free.id)->usingBills.first().id, std::optional<qint64>(billId));
        KMT_WAIT_FOR_ITEM(app.ui, cell + QStringLiteral("_bills"));
        KMT_WAIT_FOR_ITEM(app.ui, cell + QStringLiteral("_total"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A double click on a cart line's remove icon, 150 ms apart as a finger gives it, removes that
    // line alone: the next line that moves under the pointer stays in the cart.
    void aDoubleClickOnACartLinesRemoveIconRemovesOneLine_data() { kmt::test::e2eLayouts(); }
    void aDoubleClickOnACartLinesRemoveIconRemovesOneLine() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        QVERIFY(atTableSignIn(app, tablet, printer.port()));
        CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(
            app, QString::fromLatin1(tablet ? "createOrderPageW" : "createOrderPage"));
        QVERIFY(order);
        QVERIFY(
            kmt::test::tapTilesUntil(app, *order, [&] { return order->calc.listProductOrder.size() == 3; }));
        if (!tablet) {
            KMT_CLICK(app.ui, "orderCartButton");
            QTRY_VERIFY(!order->isSelectProduct());
        }
        KMT_WAIT_FOR_ITEM(app.ui, "orderLine2");
        KMT_TRY_AT_REST(app.ui.find("orderLineRemove0"));
        const qint64 second = order->cartModel()->at(1).productProductUnitId;
        KMT_DOUBLE_CLICK(app.ui, "orderLineRemove0");
        QTest::qWait(300);
        QCOMPARE(order->calc.listProductOrder.size(), 2);
        QCOMPARE(order->cartModel()->at(0).productProductUnitId, second);
        KMT_VERIFY_QML_CLEAN(app);
    }

    void tableOrderWithAGiftAndABuyerIsPaidAndItsReceiptPrinted_data() { kmt::test::e2eLayouts(); }
    void tableOrderWithAGiftAndABuyerIsPaidAndItsReceiptPrinted() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(atTableSignIn(app, tablet, printer.port()));

        // A free table starts a new order on itself.
        program.navigator.open(kmt::route_names::table);
        TableCtrl* floor = atTableFloor(app);
        QVERIFY(floor);
        const FreeTable free = atTableFirstFree(*floor);
        QVERIFY(free.id != 0);
        const QString cell = QStringLiteral("tableCell_%1_%2").arg(free.area).arg(free.cell);
        KMT_WAIT_FOR_ITEM(app.ui, cell);
        QVERIFY(kmt::test::atRest(app.ui.find("tablePage")));
        KMT_CLICK(app.ui, cell);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        KMT_WAIT_FOR_ITEM(app.ui, tablet ? "createOrderPageW" : "createOrderPage");
        auto* order = program.registry.find<CreateOrderCtrl>();
        QVERIFY(order);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QVERIFY(!order->isUpdate());
        QCOMPARE(order->deliveryType(), 1);
        QCOMPARE(order->table.areaUnitId, std::optional<qint64>(free.id));
        QTRY_VERIFY(app.ui.find("orderTableName")->property("text").toString().startsWith(free.name));

        // An order opened on a bare table fetches no promotions for the walk-in customer: the
        // customer chosen for it brings hers, among them the buy-3-get-1 programme.
        KMT_WAIT_FOR_ITEM(app.ui, "orderSelectCustomer");
        QVERIFY(kmt::test::atRest(app.ui.find("orderSelectCustomer")));
        KMT_CLICK(app.ui, "orderSelectCustomer");
        KMT_WAIT_FOR_ITEM(app.ui, "selectCustomerPage");
        QString customerRow;
        QDeadlineTimer listed(kmt::test::widenedMs(10000));
        while (!listed.hasExpired() && customerRow.isEmpty()) {
            for (int i = 0; i < 20 && customerRow.isEmpty(); ++i)
                if (QQuickItem* name = app.ui.find(QStringLiteral("selectCustomerName%1").arg(i));
                    name && name->property("text").toString() == kCustomerName)
                    customerRow = QStringLiteral("selectCustomerRow%1").arg(i);
            QTest::qWait(50);
        }
        QVERIFY(!customerRow.isEmpty());
        QVERIFY(kmt::test::atRest(app.ui.find(customerRow)));
        KMT_CLICK(app.ui, customerRow);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "selectCustomerPage");
        QTRY_COMPARE(order->calc.orderModel.customerId, kCustomer);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);

        // Phones show the order first: its empty list leads to the products.
        if (!tablet) {
            KMT_WAIT_FOR_ITEM(app.ui, "orderEmpty");
            KMT_CLICK(app.ui, "orderEmpty");
            QTRY_VERIFY(order->isSelectProduct());
        }
        QTRY_VERIFY_WITH_TIMEOUT(order->gridModel()->rowCount() > 3, 10000);
        int cartRow = -1;
        QVERIFY(kmt::test::orderLineOf(app, *order, kTableSuaDa, 3, tablet, cartRow));

        // The line's gift: the buy-3-get-1 programme gives one Cà phê đen đá.
        kmt::bill::VoucherCtrlImp* vouchers = nullptr;
        QVERIFY(kmt::test::openLineGift(app, cartRow, vouchers));
        kmt::bill::PickProductController* picker = nullptr;
        QVERIFY(kmt::test::pickGiftsOf(app, *vouchers, kTableBuyThreeGetOne, picker));
        QCOMPARE(picker->listCandidates().size(), 1);
        QCOMPARE(picker->listCandidates().first().productProductUnitId, kTableDenDa);
        KMT_WAIT_FOR_ITEM(app.ui, "giftCandidate0");
        QVERIFY(kmt::test::atRest(app.ui.find("giftCandidate0")));
        KMT_CLICK(app.ui, "giftCandidate0");
        QTRY_COMPARE(picker->listCandidates().first().quantity, 1.0);
        KMT_CLICK(app.ui, "giftSave");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "pickProductPromotionPage");
        QTRY_COMPARE(vouchers->listProductPromotion.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!kmt::test::itemShown(app, "snackBar"), 5000);
        KMT_CLICK(app.ui, "voucherApply");
        // A promotion that applied by itself gives way only after the cashier agrees.
        QDeadlineTimer applied(kmt::test::widenedMs(5000));
        while (!applied.hasExpired() &&
               program.navigator.currentRoute() != QLatin1String(kmt::route_names::createOrder)) {
            if (kmt::test::itemShown(app, "confirmButton") && kmt::test::atRest(app.ui.find("confirmButton")))
                KMT_CLICK(app.ui, "confirmButton");
            QTest::qWait(50);
        }
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        QTRY_COMPARE(
            order->cartModel()->at(kmt::test::orderCartRow(*order, kTableSuaDa)).voucherProducts.size(), 1);
        QCOMPARE(order->cartModel()
                     ->at(kmt::test::orderCartRow(*order, kTableSuaDa))
                     .voucherProducts.first()
                     .productProductUnitId,
                 kTableDenDa);

        QVERIFY(atTableTypeBuyer(app, *order));

        // Saved: the page goes back to the floor, where the table is busy with the open bill.
        const qsizetype storedBefore = atTableStoredCount(app.server);
        const double total = order->calc.orderModel.totalAmount;
        QVERIFY(total > 0);
        const bool savedAndClosed = atTableSave(app, order, true);
        QVERIFY2(savedAndClosed, qPrintable(program.navigator.currentRoute() + QStringLiteral(" bills ") +
                                            QString::number(atTableStoredCount(app.server) - storedBefore) +
                                            QStringLiteral(" snack ") +
                                            (app.ui.find("snackBarText")
                                                 ? app.ui.find("snackBarText")->property("text").toString()
                                                 : QString())));
        const QJsonArray stored = app.server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray();
        QCOMPARE(stored.size(), storedBefore + 1);
        const qint64 billId = stored.last().toObject().value(u"id").toInteger();
        QJsonObject bill = atTableStoredBill(app.server, billId);
        QCOMPARE(bill.value(u"status").toInt(), 0);
        QCOMPARE(bill.value(u"areaUnitId").toInteger(), free.id);
        QCOMPARE(bill.value(u"buyerName").toString(), kBuyer);
        QCOMPARE(bill.value(u"customerId").toInteger(), kCustomer);
        QJsonArray given;
        for (const QJsonValue& v : bill.value(u"products").toArray())
            if (v.toObject().value(u"productProductUnitId").toInteger() == kTableSuaDa)
                given = v.toObject().value(u"voucherProducts").toArray();
        QVERIFY2(given.size() == 1, QJsonDocument(bill).toJson().constData());
        QCOMPARE(given.first().toObject().value(u"productProductUnitId").toInteger(), kTableDenDa);
        floor = program.registry.find<TableCtrl>();
        QVERIFY(floor);
        QTRY_VERIFY_WITH_TIMEOUT(atTableUnit(*floor, free.id) && atTableUnit(*floor, free.id)->isUsed(),
                                 10000);
        QTRY_COMPARE(floor->runningActions(), 0);

        // The table's bill opens again in the order page, with its gift and its buyer.
        KMT_WAIT_FOR_ITEM(app.ui, cell);
        QVERIFY(kmt::test::atRest(app.ui.find("tablePage")));
        KMT_CLICK(app.ui, cell);
        KMT_WAIT_FOR_ITEM(app.ui, "tableBill_1");
        QVERIFY(kmt::test::atRest(app.ui.find("tableBill_1")));
        KMT_CLICK(app.ui, "tableBill_1");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        order = program.registry.find<CreateOrderCtrl>();
        QVERIFY(order);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QTRY_VERIFY(order->isUpdate());
        QCOMPARE(order->calc.orderModel.id, std::optional<qint64>(billId));
        QCOMPARE(order->calc.orderModel.buyerName, kBuyer);
        QTRY_VERIFY(kmt::test::orderCartRow(*order, kTableSuaDa) >= 0);
        const OrderProductMB line = order->cartModel()->at(kmt::test::orderCartRow(*order, kTableSuaDa));
        QCOMPARE(line.quantity, 3.0);
        QCOMPARE(line.voucherProducts.size(), 1);
        QCOMPARE(line.voucherProducts.first().productProductUnitId, kTableDenDa);
        QCOMPARE(order->calc.orderModel.totalAmount, total);

        // Completed from the more menu: the payment sheet takes the total, the page closes on the
        // floor and the shop holds the bill paid.
        KMT_WAIT_FOR_ITEM(app.ui, "orderMoreButton");
        QVERIFY(kmt::test::atRest(app.ui.find("orderMoreButton")));
        KMT_CLICK(app.ui, "orderMoreButton");
        KMT_WAIT_FOR_ITEM(app.ui, "orderMenu_order_doneOrder");
        QVERIFY(kmt::test::itemShown(app, "orderMenu_order_cancelOrder"));
        QVERIFY(kmt::test::atRest(app.ui.find("orderMenu_order_doneOrder")));
        KMT_CLICK(app.ui, "orderMenu_order_doneOrder");
        KMT_WAIT_FOR_ITEM(app.ui, "payConfirm");
        KMT_TRY_AT_REST(app.ui.find("payConfirm"));
        KMT_CLICK(app.ui, "payConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(atTableStoredBill(app.server, billId).value(u"status").toInt(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!program.registry.find<CreateOrderCtrl>(), 10000);
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::table));
        // Completing prints nothing by itself.
        QCOMPARE(printer.jobs().size(), 0);
        bill = atTableStoredBill(app.server, billId);
        QCOMPARE(bill.value(u"areaUnitId").toInteger(), free.id);
        QCOMPARE(bill.value(u"buyerName").toString(), kBuyer);
        QCOMPARE(bill.value(u"payment").toObject().value(u"amount").toDouble(), total);
        // The floor frees the table.
        QTRY_VERIFY_WITH_TIMEOUT(atTableUnit(*floor, free.id) && !atTableUnit(*floor, free.id)->isUsed(),
                                 10000);

        // The receipt: the paid bill's detail reprints it on the loopback printer.
        program.navigator.back();
        QTRY_VERIFY_WITH_TIMEOUT(!program.registry.find<TableCtrl>(), 10000);
        QVERIFY(kmt::test::openBillList(app, tablet));
        const QString rowName = QStringLiteral("billRow_%1").arg(billId);
        KMT_WAIT_FOR_ITEM(app.ui, rowName);
        QVERIFY(kmt::test::atRest(app.ui.find(rowName)));
        // The newest bill comes last of today's; on phones the tab bar may lie over it until the
        // list is scrolled.
        kmt::test::scrollToMiddle(app, rowName);
        // Its own page on phones, the pane beside the list on tablets.
        auto* detail = kmt::test::openBillDetail(app, tablet, billId);
        QVERIFY(detail);
        QTRY_COMPARE_WITH_TIMEOUT(detail->billView().value(QStringLiteral("id")).toLongLong(), billId, 10000);
        QTRY_COMPARE(detail->status(), 1);
        QTest::qWait(300);
        KMT_CLICK(app.ui, "multiMoreButton");
        KMT_WAIT_FOR_ITEM(app.ui, "menu_bills_rePrint");
        QTest::qWait(400);
        KMT_CLICK(app.ui, "menu_bills_rePrint");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::bill::RoutePageOrderView::previewPage), 10000);
        auto* preview = program.registry.find<kmt::print::PreviewCtrl>();
        QVERIFY(preview);
        QCOMPARE(preview->typePrint, 1);
        KMT_WAIT_FOR_ITEM(app.ui, "previewPrint");
        QTest::qWait(400);
        KMT_CLICK(app.ui, "previewPrint");
        KMT_WAIT_FOR_ITEM(app.ui, "printerRow0");
        QTest::qWait(400);
        KMT_CLICK(app.ui, "printerRow0");
        QVERIFY(printer.waitForJobs(1, 10000));
        const kmt::test::PrintedJob receipt = printer.jobs().first();
        QVERIFY2(receipt.error.isEmpty(), qPrintable(receipt.error));
        QVERIFY(!receipt.image.isNull());
        QVERIFY(receipt.cut);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Bàn 1's open bill completed from its order page's more menu, the answer lost after the
    // server completed it, then completed again: the bill is read first, so the payment sheet does
    // not open a second time, nothing is sent twice, and the page closes on the floor saying the
    // earlier send went through.
    void aCompletionWhoseAnswerWasLostIsPaidOnce_data() { kmt::test::e2eLayouts(); }
    void aCompletionWhoseAnswerWasLostIsPaidOnce() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        using AnswerLoss = sample::SampleServer::Settings::AnswerLoss;
        auto dones = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = [dones](const QString& method, const QString& path) {
            if (method != QLatin1String("PUT") || !path.endsWith(QLatin1String("/bill/done-by-id")))
                return AnswerLoss::None;
            return ++*dones == 1 ? AnswerLoss::Dropped : AnswerLoss::None;
        };
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(atTableSignIn(app, tablet, printer.port()));
        constexpr qint64 kBusyTable = 101;
        program.navigator.open(kmt::route_names::table);
        TableCtrl* floor = atTableFloor(app);
        QVERIFY(floor);
        const kmt::area::TableResponse* busy = atTableUnit(*floor, kBusyTable);
        QVERIFY(busy);
        QCOMPARE(busy->usingBills.size(), 1);
        const qint64 billId = busy->usingBills.first().id.value_or(0);
        const FreeTable at = atTableCellOf(*floor, kBusyTable);
        const QString cell = QStringLiteral("tableCell_%1_%2").arg(at.area).arg(at.cell);
        KMT_WAIT_FOR_ITEM(app.ui, cell);
        QVERIFY(kmt::test::atRest(app.ui.find("tablePage")));
        KMT_CLICK(app.ui, cell);
        KMT_WAIT_FOR_ITEM(app.ui, "tableBill_1");
        QVERIFY(kmt::test::atRest(app.ui.find("tableBill_1")));
        KMT_CLICK(app.ui, "tableBill_1");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        auto* order = program.registry.find<CreateOrderCtrl>();
        QVERIFY(order);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QTRY_VERIFY(order->isUpdate());
        const double total = order->calc.orderModel.totalAmount;
        QVERIFY(total > 0);
        const auto doneFromTheMenu = [&] {
            return kmt::test::stepHeld([&] {
                KMT_WAIT_FOR_ITEM(app.ui, "orderMoreButton");
                KMT_TRY_AT_REST(app.ui.find("orderMoreButton"));
                KMT_CLICK(app.ui, "orderMoreButton");
                KMT_WAIT_FOR_ITEM(app.ui, "orderMenu_order_doneOrder");
                KMT_TRY_AT_REST(app.ui.find("orderMenu_order_doneOrder"));
                KMT_CLICK(app.ui, "orderMenu_order_doneOrder");
            });
        };
        QVERIFY(doneFromTheMenu());
        KMT_WAIT_FOR_ITEM(app.ui, "payConfirm");
        KMT_TRY_AT_REST(app.ui.find("payConfirm"));
        KMT_CLICK(app.ui, "payConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(*dones, 1, 10000);
        // The failure is said in the error popup; the cashier closes it. The page stays.
        KMT_WAIT_FOR_ITEM(app.ui, "dialogMessage");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("closeButton")));
        KMT_CLICK(app.ui, "closeButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "dialogMessage");
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QCOMPARE(atTableStoredBill(app.server, billId).value(u"status").toInt(), 1);
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        // The menu's entries are guarded against a second tap within two seconds.
        QTest::qWait(2100);

        QVERIFY(doneFromTheMenu());
        bool sheetAgain = false;
        QDeadlineTimer deadline(kmt::test::widenedMs(10000));
        while (!deadline.hasExpired() && program.registry.find<CreateOrderCtrl>()) {
            sheetAgain = sheetAgain || program.navigator.currentRoute() ==
                                           QLatin1String(kmt::bill::RoutePageOrder::paymentSheet);
            QTest::qWait(50);
        }
        QVERIFY(!program.registry.find<CreateOrderCtrl>());
        QVERIFY(!sheetAgain);
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::table));
        QCOMPARE(*dones, 1);
        QCOMPARE(
            atTableStoredBill(app.server, billId).value(u"payment").toObject().value(u"amount").toDouble(),
            total);
        QTRY_COMPARE_WITH_TIMEOUT(
            app.ui.find(QStringLiteral("snackBarText"))
                ? app.ui.find(QStringLiteral("snackBarText"))->property("text").toString()
                : QString(),
            kmt::tr(QStringLiteral("bills_doneFoundOnServer")), 10000);
        KMT_VERIFY_QML_CLEAN(app);
    }

    void anOpenBillMovedToAnotherTableStaysOneBill_data() { kmt::test::e2eLayouts(); }
    void anOpenBillMovedToAnotherTableStaysOneBill() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(atTableSignIn(app, tablet, printer.port()));
        // The kitchen flow on: the order page's main button is "Thông báo".
        program.appInfor.listDisplayConfig.append(
            atTableEntry(QStringLiteral("KITCHEN"), QStringLiteral("Bếp")));
        program.appInfor.convertListDisplayConfigToMap();

        // Bàn 1's open bill, opened from its table in edit mode.
        constexpr qint64 kBusyTable = 101;
        program.navigator.open(kmt::route_names::table);
        TableCtrl* floor = atTableFloor(app);
        QVERIFY(floor);
        const kmt::area::TableResponse* busy = atTableUnit(*floor, kBusyTable);
        QVERIFY(busy);
        QCOMPARE(busy->usingBills.size(), 1);
        const qint64 billId = busy->usingBills.first().id.value_or(0);
        QVERIFY(billId != 0);
        const qsizetype storedBefore = atTableStoredCount(app.server);
        const FreeTable from = atTableCellOf(*floor, kBusyTable);
        const QString fromCell = QStringLiteral("tableCell_%1_%2").arg(from.area).arg(from.cell);
        KMT_WAIT_FOR_ITEM(app.ui, fromCell);
        QVERIFY(kmt::test::atRest(app.ui.find("tablePage")));
        KMT_CLICK(app.ui, fromCell);
        KMT_WAIT_FOR_ITEM(app.ui, "tableBill_1");
        QVERIFY(kmt::test::atRest(app.ui.find("tableBill_1")));
        KMT_CLICK(app.ui, "tableBill_1");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        auto* order = program.registry.find<CreateOrderCtrl>();
        QVERIFY(order);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QTRY_VERIFY(order->isUpdate());
        QCOMPARE(order->calc.orderModel.id, std::optional<qint64>(billId));
        const double total = order->calc.orderModel.totalAmount;
        QVERIFY(total > 0);

        // The table line hands the bill back to the floor, which puts it on the next table tapped.
        KMT_WAIT_FOR_ITEM(app.ui, "orderTableTap");
        KMT_TRY_AT_REST(app.ui.find("orderTableTap"));
        KMT_CLICK(app.ui, "orderTableTap");
        QTRY_VERIFY_WITH_TIMEOUT(!program.registry.find<CreateOrderCtrl>(), 10000);
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::table));
        QTRY_VERIFY(floor->pendingOrder.keyFromTablePage);
        QTRY_COMPARE_WITH_TIMEOUT(floor->runningActions(), 0, 10000);
        const FreeTable to = atTableFirstFree(*floor);
        QVERIFY(to.id != 0);
        const QString toCell = QStringLiteral("tableCell_%1_%2").arg(to.area).arg(to.cell);
        KMT_WAIT_FOR_ITEM(app.ui, toCell);
        KMT_TRY_AT_REST(app.ui.find("tablePage"));
        KMT_CLICK(app.ui, toCell);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        order = program.registry.find<CreateOrderCtrl>();
        QVERIFY(order);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QCOMPARE(order->table.areaUnitId, std::optional<qint64>(to.id));
        QCOMPARE(order->calc.orderModel.id, std::optional<qint64>(billId));
        QVERIFY(order->isUpdate());
        // The move is the change to save: the button takes it.
        QTRY_VERIFY(order->isChangeOrder());

        // "Thông báo": the bill is saved where it now stands; nothing goes to the kitchen again.
        QDeadlineTimer quiet(kmt::test::widenedMs(8000));
        while (!quiet.hasExpired() && kmt::test::itemShown(app, QStringLiteral("snackBar")))
            QTest::qWait(50);
        auto* page = dynamic_cast<kmt::bill::CreateOrderCtrlImp*>(order);
        QVERIFY(page);
        QCOMPARE(page->actionButtons().value(QStringLiteral("mainLabel")).toString(),
                 QStringLiteral("label_notification"));
        QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
        QVERIFY(bar);
        KMT_TRY_AT_REST(bar);
        QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(bar, QStringLiteral("multiMainButton"))));
        int previews = 0;
        QDeadlineTimer saved(kmt::test::widenedMs(15000));
        while (!saved.hasExpired() &&
               (program.registry.find<CreateOrderCtrl>() ||
                program.navigator.currentRoute() != QLatin1String(kmt::route_names::table))) {
            if (program.navigator.currentRoute() == QLatin1String(kmt::bill::RoutePageOrder::printPreview)) {
                ++previews;
                program.navigator.back();
            }
            QTest::qWait(50);
        }
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::table));
        QCOMPARE(previews, 0);
        QCOMPARE(atTableStoredCount(app.server), storedBefore);
        const QJsonObject bill = atTableStoredBill(app.server, billId);
        QCOMPARE(bill.value(u"status").toInt(), 0);
        QCOMPARE(bill.value(u"areaUnitId").toInteger(), to.id);
        QCOMPARE(bill.value(u"totalAmount").toDouble(), total);

        // The floor: the bill on its new table, the old table free.
        QTRY_VERIFY_WITH_TIMEOUT(atTableUnit(*floor, to.id) && atTableUnit(*floor, to.id)->isUsed(), 10000);
        QCOMPARE(atTableUnit(*floor, to.id)->usingBills.size(), 1);
        QCOMPARE(atTableUnit(*floor, to.id)->usingBills.first().id, std::optional<qint64>(billId));
        QVERIFY(atTableUnit(*floor, kBusyTable) && !atTableUnit(*floor, kBusyTable)->isUsed());
        QVERIFY(!floor->pendingOrder.keyFromTablePage);
        KMT_VERIFY_QML_CLEAN(app);
    }
    // Booking 1 (its guests arrived) handed to a free table, whose order is saved; the server
    // marks the booking served but its answer is lost. The bill is saved once and the page says so,
    // not the connection-failed popup; the change goes once more and the booking stands served.
    void aBookingsServedChangeWhoseAnswerWasLostIsNoFailedSave_data() { kmt::test::e2eLayouts(); }
    void aBookingsServedChangeWhoseAnswerWasLostIsNoFailedSave() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        auto changes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("PUT"),
                                                           QStringLiteral("/reservation/update"), changes);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(atTableSignIn(app, tablet, printer.port()));
        const auto bookingStatus = [&app] {
            for (const QJsonValue& v :
                 app.server.fixture(QStringLiteral("reservations.json")).value(u"reservations").toArray())
                if (v.toObject().value(u"id").toInteger() == 1)
                    return v.toObject().value(u"status").toInt(-1);
            return -1;
        };

        // The booking handed over, as its "choose a table" does.
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyReservationId), 1));
        program.navigator.open(kmt::route_names::table);
        TableCtrl* floor = atTableFloor(app);
        QVERIFY(floor);
        const FreeTable free = atTableFirstFree(*floor);
        QVERIFY(free.id != 0);
        const QString cell = QStringLiteral("tableCell_%1_%2").arg(free.area).arg(free.cell);
        KMT_WAIT_FOR_ITEM(app.ui, cell);
        QVERIFY(kmt::test::atRest(app.ui.find("tablePage")));
        KMT_CLICK(app.ui, cell);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        KMT_WAIT_FOR_ITEM(app.ui, tablet ? "createOrderPageW" : "createOrderPage");
        auto* order = program.registry.find<CreateOrderCtrl>();
        QVERIFY(order);
        QTRY_COMPARE(order->table.reservationId, std::optional<qint64>(1));
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        // Phones show the order first: its empty list leads to the products.
        if (!tablet) {
            KMT_WAIT_FOR_ITEM(app.ui, "orderEmpty");
            KMT_CLICK(app.ui, "orderEmpty");
            QTRY_VERIFY(order->isSelectProduct());
        }
        QVERIFY(
            kmt::test::tapTilesUntil(app, *order, [&] { return !order->calc.listProductOrder.isEmpty(); }));
        if (!tablet) {
            KMT_CLICK(app.ui, "orderCartButton");
            QTRY_VERIFY(!order->isSelectProduct());
        }
        QCOMPARE(bookingStatus(), 1);
        const qsizetype storedBefore = atTableStoredCount(app.server);

        QVERIFY(atTableSave(app, order, true));
        QCOMPARE(atTableStoredCount(app.server), storedBefore + 1);
        QTRY_VERIFY_WITH_TIMEOUT(*changes >= 1, 10000);
        const auto floorAtRest = [&program] {
            const TableCtrl* shown = program.registry.find<TableCtrl>();
            return shown && shown->runningActions() == 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(floorAtRest(), 10000);
        QTest::qWait(1000);
        QVERIFY(!kmt::test::itemShown(app, QStringLiteral("dialogMessage")));
        QCOMPARE(*changes, 2);
        QCOMPARE(bookingStatus(), 2);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eOrderAtTable)
#include "tst_e2e_order_at_table.moc"
