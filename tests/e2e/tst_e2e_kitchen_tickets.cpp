// The kitchen flow at a table against the sample server, in both layouts, every ticket printed by
// processing area on the loopback printer. A free table's new order of Cà phê sữa đá and Bạc xỉu
// goes to the kitchen with "Thông báo"; the table's bill opened again shows the kitchen has both,
// so removing Bạc xỉu asks the cancel dialog, and its cancel notice names Bạc xỉu alone; the bill
// opened once more takes Cà phê đen đá, whose kitchen ticket names that dish alone. A dish added to
// a sent bill before the bill is put on another table reaches the kitchen once, from the new table.
// A "Thông báo" whose answer was lost, pressed again, leaves one bill and one kitchen ticket, for a
// new order and for an edit of the table's bill.
// A dish added to Bàn 5's open bill, whose only line the kitchen does not count, reaches the
// kitchen, at its table or moved to another; its ticket's preview closed unprinted is said. A
// take-away paid at once prints its kitchen ticket before its receipt. A table bill's tracked kilo
// of coffee beans, with half a kilo left in stock, goes through the barcode sheet untouched. A
// take-away whose save's fate could not be learnt before the cashier left still reaches the
// kitchen from the next order page, once the server answers again.

#include "e2e_app.h"
#include "e2e_order_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_area/features/table/controller/table_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/pickers/create_order_with_barcode_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/unanswered_save.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_print_config/feat/printer/socket_printer_transport.h"
#include "support/await.h"
#include "support/printer_fixture.h"
#include "support/test_time.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QQuickItem>
#include <QQuickWindow>

using kmt::area::TableCtrl;
using kmt::bill::CreateOrderCtrl;

namespace {

constexpr qint64 kTicketSuaDa = 4101;
constexpr qint64 kTicketBacXiu = 4102;
constexpr qint64 kTicketDenDa = 4103;
// Hướng dương, made in the kitchen and counted in stock.
constexpr qint64 kTicketSnack = 4121;
// Cà phê hạt rang xay: 180,000 a kilo, tracked, half a kilo in stock.
constexpr qint64 kTicketBeans = 4110;
const QString kTicketTable = QStringLiteral("Bàn 3");
// Its open bill's only line, Phở bò tái, has no processing area.
const QString kTicketPhoTable = QStringLiteral("Bàn 5");
const QString kTicketNotPrinted = QStringLiteral("Đã lưu đơn hàng, phiếu báo bếp chưa được in");
// The heart of the over-stock message.
const QString kOverStock = QStringLiteral("xuất quá số lượng tồn");

kmt::DisplayConfigModel kitchenTicketEntry(const QString& code, int position) {
    kmt::DisplayConfigModel e;
    e.code = code;
    e.position = position;
    e.active = true;
    return e;
}

// The program started, signed in as the owner of company 2001, every right, the kitchen flow on,
// printing to `port`.
bool kitchenTicketsSignIn(kmt::test::E2eApp& app, bool tablet, quint16 port) {
    tallyra::AppComposition& program = *app.program;
    return kmt::test::stepHeld([&] {
        QVERIFY(kmt::test::signInAsShopOwner(app, tablet));
        program.appInfor.lastCompany.displayConfig = QStringLiteral("[...]");
        program.appInfor.listDisplayConfig = {kitchenTicketEntry(QStringLiteral("KITCHEN"), 6),
                                              kitchenTicketEntry(QStringLiteral("TP/BH"), 16)};
        program.appInfor.convertListDisplayConfigToMap();
        auto* printSetting = program.registry.find<kmt::print::PrintSetting>();
        QVERIFY2(printSetting, "kitchen sign-in: no print setting");
        printSetting->setNetworkPort(port);
    });
}

// The delivery entry on: the order page shows its table line.
void showTheTableLine(tallyra::AppComposition& program) {
    program.appInfor.listDisplayConfig.append(kitchenTicketEntry(QStringLiteral("KG/BH"), 1));
    program.appInfor.convertListDisplayConfigToMap();
}

// The floor loaded, on the tables page.
TableCtrl* kitchenTicketsFloor(kmt::test::E2eApp& app) {
    tallyra::AppComposition& program = *app.program;
    if (!app.ui.waitForItem(QStringLiteral("tablePage"), 10000))
        return nullptr;
    auto* floor = program.registry.find<TableCtrl>();
    QDeadlineTimer loaded(10000);
    while (floor && !loaded.hasExpired() && (floor->areaList.isEmpty() || floor->runningActions() != 0))
        QTest::qWait(50);
    return floor && !floor->areaList.isEmpty() ? floor : nullptr;
}

// Taps the table named `name` on the floor; its order page once loaded.
CreateOrderCtrl* openTable(kmt::test::E2eApp& app, const QString& name) {
    tallyra::AppComposition& program = *app.program;
    TableCtrl* floor = kitchenTicketsFloor(app);
    if (!floor)
        return nullptr;
    QString cell;
    for (int a = 0; a < floor->areaList.size() && cell.isEmpty(); ++a)
        for (int t = 0; t < floor->areaList.at(a).units.size(); ++t)
            if (floor->areaList.at(a).units.at(t).name == name)
                cell = QStringLiteral("tableCell_%1_%2").arg(a).arg(t);
    if (cell.isEmpty() || !app.ui.waitForItem(cell, 10000))
        return nullptr;
    QTest::qWait(300);
    if (!app.ui.click(app.ui.find(cell)))
        return nullptr;
    QDeadlineTimer opened(10000);
    CreateOrderCtrl* order = nullptr;
    bool billChosen = false;
    while (!opened.hasExpired() && !order) {
        if (program.navigator.currentRoute() == QLatin1String(kmt::route_names::createOrder))
            order = program.registry.find<CreateOrderCtrl>();
        // A table with a bill asks which one: its only bill.
        QQuickItem* bill = app.ui.find(QStringLiteral("tableBill_1"));
        if (!order && !billChosen && bill && bill->isVisible() && kmt::test::atRest(bill))
            billChosen = app.ui.click(bill);
        QTest::qWait(50);
    }
    while (order && !opened.hasExpired() &&
           (order->runningActions() != 0 || order->gridModel()->rowCount() < 4))
        QTest::qWait(50);
    return order;
}

// Prints every ticket shown, each area on the loopback printer, until `done(printed)`. The dishes
// printed (name and quantity), by print type.
template <class Done>
QMap<int, QStringList> printTicketsUntil(kmt::test::E2eApp& app, kmt::test::PrinterFixture& printer,
                                         Done done) {
    tallyra::AppComposition& program = *app.program;
    QMap<int, QStringList> printed;
    QDeadlineTimer deadline(40000);
    while (!deadline.hasExpired() && !done(printed)) {
        QTest::qWait(50);
        if (program.navigator.currentRoute() != QLatin1String(kmt::bill::RoutePageOrder::printPreview))
            continue;
        auto* preview = program.registry.find<kmt::print::PreviewCtrl>();
        if (!preview || preview->runningActions() != 0 || !preview->isShowListArea())
            continue;
        int area = -1;
        for (int i = 0; i < preview->listPrintInfo.size() && area < 0; ++i)
            if (!preview->listPrintInfo.at(i).isPrinted)
                area = i;
        const QString areaName = QStringLiteral("previewArea%1").arg(area);
        if (area < 0 || !app.ui.waitForItem(areaName, 5000))
            continue;
        QTest::qWait(400);
        app.ui.click(app.ui.find(areaName));
        QDeadlineTimer shown(5000);
        while (!shown.hasExpired() && !kmt::test::itemShown(app, QStringLiteral("previewPrint")))
            QTest::qWait(50);
        for (const auto& line : preview->orderModel.lines())
            printed[preview->typePrint].append(line.productName + u' ' + QString::number(line.quantity));
        const qsizetype jobs = printer.jobs().size();
        QTest::qWait(300);
        app.ui.click(app.ui.find(QStringLiteral("previewPrint")));
        // Each print asks for a printer: the till's printer on loopback.
        if (!app.ui.waitForItem(QStringLiteral("printerRow0"), 5000))
            break;
        QTest::qWait(400);
        app.ui.click(app.ui.find(QStringLiteral("printerRow0")));
        printer.waitForJobs(int(jobs) + 1, 10000);
    }
    for (QStringList& dishes : printed)
        dishes.sort();
    return printed;
}

// Presses the order bar's main button ("Thông báo") once it is at rest; whether it was pressed.
bool pressNotify(kmt::test::E2eApp& app) {
    QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
    QQuickItem* notify =
        bar ? kmt::test::WindowDriver::findIn(bar, QStringLiteral("multiMainButton")) : nullptr;
    return notify && kmt::test::comesToRest([notify] { return notify; }, 5000) && app.ui.click(notify);
}

// Presses the order bar's main button ("Thông báo") and prints every ticket of the save until the
// order page has closed.
QMap<int, QStringList> notifyAndPrint(kmt::test::E2eApp& app, kmt::test::PrinterFixture& printer) {
    tallyra::AppComposition& program = *app.program;
    if (!pressNotify(app))
        return {};
    return printTicketsUntil(app, printer,
                             [&](const auto&) { return !program.registry.find<CreateOrderCtrl>(); });
}

// Whether the snack bar shows `text` within `ms`.
bool snackSays(kmt::test::E2eApp& app, const QString& text, int ms) {
    QDeadlineTimer said(kmt::test::widenedMs(ms));
    while (!said.hasExpired()) {
        QQuickItem* shown = app.ui.find(QStringLiteral("snackBarText"));
        if (shown && shown->isVisible() && shown->property("text").toString() == text)
            return true;
        QTest::qWait(50);
    }
    return false;
}

// Whether a snack bar holding `part` shows within `ms`.
bool snackHolds(kmt::test::E2eApp& app, const QString& part, int ms) {
    QDeadlineTimer said(ms);
    while (!said.hasExpired()) {
        QQuickItem* shown = app.ui.find(QStringLiteral("snackBarText"));
        if (shown && shown->isVisible() && shown->property("text").toString().contains(part))
            return true;
        QTest::qWait(50);
    }
    return false;
}

// The bill the sample shop holds under `id`, or an empty object.
QJsonObject storedBill(kmt::test::E2eApp& app, qint64 id) {
    for (const QJsonValue& v : app.server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray())
        if (v.toObject().value(u"id").toInteger() == id)
            return v.toObject();
    return {};
}

// The stored line of product unit `unit` in `bill`, or an empty object.
QJsonObject storedLine(const QJsonObject& bill, qint64 unit) {
    for (const QJsonValue& v : bill.value(u"products").toArray())
        if (v.toObject().value(u"productProductUnitId").toInteger() == unit)
            return v.toObject();
    return {};
}

// The first free table of the floor other than `besides`, by name; its id in `id`.
QString freeTableOf(TableCtrl& floor, const QString& besides, qint64& id) {
    for (const auto& area : floor.areaList)
        for (const auto& unit : area.units)
            if (!unit.isUsed() && unit.name && *unit.name != besides) {
                id = unit.id.value_or(0);
                return *unit.name;
            }
    return {};
}

// "Thông báo" up to the ticket's preview, its list of areas loaded and the first at rest.
kmt::print::PreviewCtrl* notifyToTicketPreview(kmt::test::E2eApp& app) {
    tallyra::AppComposition& program = *app.program;
    kmt::print::PreviewCtrl* shown = nullptr;
    kmt::test::stepHeld([&] {
        QVERIFY2(pressNotify(app), "ticket preview: \"Thông báo\" could not be pressed");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::bill::RoutePageOrder::printPreview), 10000);
        auto* preview = program.registry.find<kmt::print::PreviewCtrl>();
        QVERIFY2(preview, "ticket preview: no preview");
        QTRY_VERIFY_WITH_TIMEOUT(preview->runningActions() == 0 && preview->isShowListArea(), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "previewArea0");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("previewArea0")));
        shown = preview;
    });
    return shown;
}

// On the preview's list of areas, area `area`'s ticket, up to its print button at rest.
bool openTicketArea(kmt::test::E2eApp& app, int area) {
    return kmt::test::stepHeld([&] {
        const QString name = QStringLiteral("previewArea%1").arg(area);
        KMT_WAIT_FOR_ITEM(app.ui, name);
        KMT_TRY_AT_REST(app.ui.find(name));
        KMT_CLICK(app.ui, name);
        KMT_WAIT_FOR_ITEM(app.ui, "previewPrint");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("previewPrint")));
    });
}

// The shown ticket's print button, then printer `row` of the picker.
bool printShownTicketOn(kmt::test::E2eApp& app, int row) {
    return kmt::test::stepHeld([&] {
        KMT_WAIT_FOR_ITEM(app.ui, "previewPrint");
        QTRY_VERIFY(app.ui.find("previewPrint")->isVisible());
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("previewPrint")));
        KMT_CLICK(app.ui, "previewPrint");
        const QString printerRow = QStringLiteral("printerRow%1").arg(row);
        KMT_WAIT_FOR_ITEM(app.ui, printerRow);
        KMT_TRY_AT_REST(app.ui.find(printerRow));
        KMT_CLICK(app.ui, printerRow);
    });
}

// The order's table line tapped, the bill back on the floor with the floor waiting for a table:
// the first free table other than `from` opened with it. Its id in `tableId`.
CreateOrderCtrl* moveToAFreeTable(kmt::test::E2eApp& app, const QString& from, qint64& tableId) {
    tallyra::AppComposition& program = *app.program;
    CreateOrderCtrl* moved = nullptr;
    kmt::test::stepHeld([&] {
        KMT_WAIT_FOR_ITEM(app.ui, "orderTableTap");
        KMT_TRY_AT_REST(app.ui.find("orderTableTap"));
        KMT_CLICK(app.ui, "orderTableTap");
        QTRY_VERIFY_WITH_TIMEOUT(!program.registry.find<CreateOrderCtrl>(), 10000);
        TableCtrl* floor = kitchenTicketsFloor(app);
        QVERIFY2(floor, "move: the floor did not load");
        QTRY_VERIFY(floor->pendingOrder.keyFromTablePage);
        const QString freeTable = freeTableOf(*floor, from, tableId);
        QVERIFY2(!freeTable.isEmpty(), "move: no free table");
        moved = openTable(app, freeTable);
        QVERIFY2(moved, qPrintable(QStringLiteral("move: %1 did not open").arg(freeTable)));
    });
    return moved;
}

// A kilo of Cà phê hạt rang xay (194,400) sent to the kitchen from the table while the shop still
// sells over its stock; then the shop stops, and the table's bill opened again holds the kilo, with
// half a kilo left in stock. The bill's id in `billId`.
CreateOrderCtrl* reopenASavedKilo(kmt::test::E2eApp& app, kmt::test::PrinterFixture& printer, bool tablet,
                                  std::optional<qint64>& billId) {
    tallyra::AppComposition& program = *app.program;
    CreateOrderCtrl* reopened = nullptr;
    kmt::test::stepHeld([&] {
        program.appInfor.lastCompany.overStock = 1;
        program.appInfor.lastCompany.invoiceType = 2;
        program.navigator.open(kmt::route_names::table);
        CreateOrderCtrl* order = openTable(app, kTicketTable);
        QVERIFY2(order, "saved kilo: the table did not open");
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketBeans, tablet));
        QCOMPARE(order->calc.orderModel.totalAmount, 194400.0);
        const QMap<int, QStringList> printed = notifyAndPrint(app, printer);
        QCOMPARE(printed.value(2), QStringList{QStringLiteral("Cà phê hạt rang xay 1")});

        program.appInfor.lastCompany.overStock = 0;
        order = openTable(app, kTicketTable);
        QVERIFY2(order, "saved kilo: the table's bill did not open again");
        QVERIFY(order->isUpdate());
        QTRY_COMPARE(order->calc.listProductOrder.size(), 1);
        billId = order->calc.orderModel.id;
        QVERIFY(billId);
        QCOMPARE(order->calc.listProductOrder.first().inventoryCount, 0.5);
        reopened = order;
    });
    return reopened;
}

// Whether every job the printer took came through without an error (each one said).
bool printedWithoutError(const kmt::test::PrinterFixture& printer) {
    return kmt::test::stepHeld([&] {
        for (const kmt::test::PrintedJob& job : printer.jobs())
            QVERIFY2(job.error.isEmpty(), qPrintable(job.error));
    });
}

} // namespace

class TestE2eKitchenTickets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theKitchenGetsTheDishesAddedAndCancelled_data() { kmt::test::e2eLayouts(); }
    void theKitchenGetsTheDishesAddedAndCancelled() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));

        // A free table's new order goes to the kitchen whole.
        program.navigator.open(kmt::route_names::table);
        CreateOrderCtrl* order = openTable(app, kTicketTable);
        QVERIFY(order);
        QVERIFY(order->isKitchen());
        QVERIFY(!order->isUpdate());
        QVERIFY(kmt::test::addOrderLines(app, *order, {kTicketSuaDa, kTicketBacXiu}, tablet));
        QMap<int, QStringList> printed = notifyAndPrint(app, printer);
        QCOMPARE(printed.value(2),
                 (QStringList{QStringLiteral("Bạc xỉu 1"), QStringLiteral("Cà phê sữa đá 1")}));
        QCOMPARE(printed.keys(), QList<int>{2});

        // The table's bill again: the kitchen has both dishes, so removing one asks how many go.
        order = openTable(app, kTicketTable);
        QVERIFY(order);
        QVERIFY(order->isUpdate());
        QTRY_COMPARE(order->calc.listProductOrder.size(), 2);
        QVERIFY(kmt::test::openCart(app, *order, tablet));
        const int bacXiu = kmt::test::orderCartRow(*order, kTicketBacXiu);
        QVERIFY(bacXiu >= 0);
        QCOMPARE(order->cartModel()->at(bacXiu).notifiedQuantity, 1.0);
        const QString remove = QStringLiteral("orderLineRemove%1").arg(bacXiu);
        KMT_WAIT_FOR_ITEM(app.ui, remove);
        QVERIFY(kmt::test::atRest(app.ui.find(remove)));
        KMT_CLICK(app.ui, remove);
        KMT_WAIT_FOR_ITEM(app.ui, "cancelKitchen");
        KMT_WAIT_FOR_ITEM(app.ui, "cancelKitchenSubmit");
        QTest::qWait(400);
        // The cancel notice names the dish removed, and nothing else. The cancellation saves at
        // once; the page then holds the bill as saved, or closes when a kitchen ticket went too.
        QPointer<CreateOrderCtrl> cancelling(order);
        KMT_CLICK(app.ui, "cancelKitchenSubmit");
        printed = printTicketsUntil(app, printer, [&](const QMap<int, QStringList>& sofar) {
            return !cancelling ||
                   (sofar.contains(3) && cancelling->runningActions() == 0 &&
                    program.navigator.currentRoute() == QLatin1String(kmt::route_names::createOrder));
        });
        QCOMPARE(printed.value(3), QStringList{QStringLiteral("Bạc xỉu 1")});
        QVERIFY(printed.value(2).isEmpty());

        // Cà phê đen đá added: its kitchen ticket names that dish alone.
        if (!cancelling) {
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::table),
                                      10000);
            order = openTable(app, kTicketTable);
            QVERIFY(order);
        }
        QTRY_COMPARE_WITH_TIMEOUT(order->calc.listProductOrder.size(), 1, 10000);
        QCOMPARE(order->calc.listProductOrder.first().productProductUnitId, kTicketSuaDa);
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketDenDa, tablet));
        printed = notifyAndPrint(app, printer);
        QCOMPARE(printed.value(2), QStringList{QStringLiteral("Cà phê đen đá 1")});
        QCOMPARE(printed.keys(), QList<int>{2});
        QVERIFY(printedWithoutError(printer));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A dish added to the table's bill, then the bill put on another table with the table line:
    // "Thông báo" there sends the kitchen the added dish once, and not what it already has.
    void aDishAddedBeforeAMoveReachesTheKitchenOnce_data() { kmt::test::e2eLayouts(); }
    void aDishAddedBeforeAMoveReachesTheKitchenOnce() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));
        showTheTableLine(program);

        // Cà phê sữa đá sent to the kitchen from a free table.
        program.navigator.open(kmt::route_names::table);
        CreateOrderCtrl* order = openTable(app, kTicketTable);
        QVERIFY(order);
        QVERIFY(!order->isUpdate());
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketSuaDa, tablet));
        QMap<int, QStringList> printed = notifyAndPrint(app, printer);
        QCOMPARE(printed.value(2), QStringList{QStringLiteral("Cà phê sữa đá 1")});

        // The bill again: Bạc xỉu added, not yet sent, then the table line back to the floor.
        order = openTable(app, kTicketTable);
        QVERIFY(order);
        QVERIFY(order->isUpdate());
        QTRY_COMPARE(order->calc.listProductOrder.size(), 1);
        const std::optional<qint64> billId = order->calc.orderModel.id;
        QVERIFY(billId);
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketBacXiu, tablet));

        // The bill put on a free table with its table line: there its "Thông báo" names Bạc xỉu
        // alone, once.
        qint64 freeTableId = 0;
        order = moveToAFreeTable(app, kTicketTable, freeTableId);
        QVERIFY(order);
        QVERIFY(order->isUpdate());
        QCOMPARE(order->calc.orderModel.id, billId);
        QCOMPARE(order->calc.listProductOrder.size(), 2);
        printed = notifyAndPrint(app, printer);
        QCOMPARE(printed.value(2), QStringList{QStringLiteral("Bạc xỉu 1")});
        QCOMPARE(printed.keys(), QList<int>{2});
        TableCtrl* floor = kitchenTicketsFloor(app);
        QVERIFY(floor);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const auto& area : floor->areaList)
                    for (const auto& unit : area.units)
                        if (unit.id == freeTableId)
                            return unit.usingBills.size() == 1 && unit.usingBills.first().id == billId;
                return false;
            }(),
            10000);
        QVERIFY(printedWithoutError(printer));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Bàn 5's open bill holds only Phở bò tái, a line the kitchen does not count (no processing
    // area, as bills made elsewhere have). Cà phê đen đá added, at the table or after the table
    // line put the bill on another table: "Thông báo" sends it, its kitchen ticket names it alone,
    // and the shop records it as told.
    void aDishAddedToABillTheKitchenDoesNotCountIsSent_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("moved");
        for (const bool tablet : {false, true})
            for (const bool moved : {false, true})
                QTest::addRow("%s, %s", tablet ? "tablet" : "phone",
                              moved ? "moved to another table" : "at its table")
                    << tablet << moved;
    }
    void aDishAddedToABillTheKitchenDoesNotCountIsSent() {
        QFETCH(bool, tablet);
        QFETCH(bool, moved);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));
        showTheTableLine(program);

        program.navigator.open(kmt::route_names::table);
        CreateOrderCtrl* order = openTable(app, kTicketPhoTable);
        QVERIFY(order);
        QVERIFY(order->isUpdate());
        QTRY_COMPARE(order->calc.listProductOrder.size(), 1);
        QVERIFY(!order->calc.listProductOrder.first().processingArea);
        const std::optional<qint64> billId = order->calc.orderModel.id;
        QVERIFY(billId);
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketDenDa, tablet));
        if (moved) {
            qint64 freeTableId = 0;
            order = moveToAFreeTable(app, kTicketPhoTable, freeTableId);
            QVERIFY(order);
            QVERIFY(order->isUpdate());
            QCOMPARE(order->calc.orderModel.id, billId);
            QCOMPARE(order->calc.listProductOrder.size(), 2);
        }
        const QMap<int, QStringList> printed = notifyAndPrint(app, printer);
        QCOMPARE(printed.value(2), QStringList{QStringLiteral("Cà phê đen đá 1")});
        QCOMPARE(printed.keys(), QList<int>{2});
        QVERIFY(snackSays(app, qtTrId("bills_notifyKitchenSuccess"), 5000));
        const QJsonObject bill = storedBill(app, *billId);
        QCOMPARE(storedLine(bill, kTicketDenDa).value(u"notifiedQuantity").toDouble(), 1.0);
        QCOMPARE(bill.value(u"products").toArray().size(), 2);
        QVERIFY(printedWithoutError(printer));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The kitchen ticket's preview of Bàn 5's bill closed with Esc before anything was printed:
    // the page goes back to the floor saying that the order is saved and its ticket was not
    // printed, not that the kitchen was told; the bill stands as saved.
    void aKitchenTicketClosedUnprintedIsSaid_data() { kmt::test::e2eLayouts(); }
    void aKitchenTicketClosedUnprintedIsSaid() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));
        program.navigator.open(kmt::route_names::table);
        CreateOrderCtrl* order = openTable(app, kTicketPhoTable);
        QVERIFY(order);
        QVERIFY(order->isUpdate());
        const std::optional<qint64> billId = order->calc.orderModel.id;
        QVERIFY(billId);
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketDenDa, tablet));
        QVERIFY(notifyToTicketPreview(app));
        QTest::keyClick(program.window(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!program.registry.find<CreateOrderCtrl>(), 10000);
        QVERIFY(snackSays(app, kTicketNotPrinted, 5000));
        QVERIFY(kitchenTicketsFloor(app));
        QVERIFY(printer.jobs().isEmpty());
        // The save stands: the shop holds the dish, counted as told.
        QCOMPARE(storedLine(storedBill(app, *billId), kTicketDenDa).value(u"notifiedQuantity").toDouble(),
                 1.0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A take-away of Cà phê đen đá paid at once in the kitchen flow: the kitchen's ticket prints,
    // then the receipt, and the page is ready for the next order.
    void aTakeAwayPaidAtOnceSendsItsKitchenTicket_data() { kmt::test::e2eLayouts(); }
    void aTakeAwayPaidAtOnceSendsItsKitchenTicket() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));
        const qint64 lastBefore =
            app.server.fixture(QStringLiteral("bills.json")).value(u"lastBillId").toInteger();
        CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(app);
        QVERIFY(order);
        QVERIFY(order->isKitchen());
        QCOMPARE(order->deliveryType(), 2);
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketDenDa, tablet));
        QVERIFY(kmt::test::payFromOrderMenu(app));
        // The kitchen's ticket first, area by area, up to the receipt's preview.
        const QMap<int, QStringList> printed = printTicketsUntil(app, printer, [&](const auto&) {
            auto* preview = program.registry.find<kmt::print::PreviewCtrl>();
            return program.navigator.currentRoute() ==
                       QLatin1String(kmt::bill::RoutePageOrder::printPreview) &&
                   preview && preview->typePrint == 1;
        });
        QCOMPARE(printed.value(2), QStringList{QStringLiteral("Cà phê đen đá 1")});
        QCOMPARE(printed.keys(), QList<int>{2});
        const qsizetype ticketJobs = printer.jobs().size();
        QCOMPARE(ticketJobs, qsizetype(1));
        // The receipt's print button names no printer, as the ticket's did: the same button, which
        // takes one tap in two seconds.
        QTest::qWait(2100);
        QVERIFY(printShownTicketOn(app, 0));
        QVERIFY(printer.waitForJobs(2, 10000));
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        QTRY_COMPARE_WITH_TIMEOUT(order->cartLineCount(), 0, 10000);
        QVERIFY(snackSays(app, qtTrId("order_createOrderSuccess"), 5000));
        // The shop holds the paid bill, its dish told to the kitchen.
        const qint64 lastAfter =
            app.server.fixture(QStringLiteral("bills.json")).value(u"lastBillId").toInteger();
        QCOMPARE(lastAfter, lastBefore + 1);
        const QJsonObject bill = storedBill(app, lastAfter);
        QCOMPARE(bill.value(u"status").toInt(), 1);
        QCOMPARE(storedLine(bill, kTicketDenDa).value(u"notifiedQuantity").toDouble(), 1.0);
        QVERIFY(printedWithoutError(printer));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A shop that does not sell over its stock: a table bill holds a kilo of Cà phê hạt rang xay,
    // saved while half a kilo is left. The barcode sheet's "Tiếp tục" with nothing changed leaves
    // the kilo and its 194,400, without a word; a kilo more on the sheet meets the stock, half a
    // kilo of it comes in, and "Thông báo" saves one and a half kilos.
    void theBarcodeSheetLeavesTheBillsOwnKilo_data() { kmt::test::e2eLayouts(); }
    void theBarcodeSheetLeavesTheBillsOwnKilo() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));
        // The kilo goes in while the shop still sells over its stock, which it then stops.
        std::optional<qint64> billId;
        CreateOrderCtrl* order = reopenASavedKilo(app, printer, tablet, billId);
        QVERIFY(order);
        const auto openSheet = [&] {
            return kmt::test::stepHeld([&] {
                // On phones the barcode button stands over the product grid.
                QVERIFY(kmt::test::backToProducts(app, *order, tablet));
                const QString button = QString::fromLatin1(tablet ? "orderBarcodeW" : "orderBarcode");
                KMT_WAIT_FOR_ITEM(app.ui, button);
                KMT_TRY_AT_REST(app.ui.find(button));
                KMT_CLICK(app.ui, button);
                KMT_WAIT_FOR_ITEM(app.ui, "barcodeSheetBox");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("barcodeSheetBox")));
                KMT_WAIT_FOR_ITEM(app.ui, "barcodeLine0");
            });
        };
        const auto continueSheet = [&] {
            return kmt::test::stepHeld([&] {
                KMT_WAIT_FOR_ITEM(app.ui, "barcodeContinue");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("barcodeContinue")));
                KMT_CLICK(app.ui, "barcodeContinue");
                KMT_WAIT_FOR_ITEM_GONE(app.ui, "barcodeSheetBox");
                QTRY_COMPARE(order->runningActions(), 0);
            });
        };
        QVERIFY(openSheet());
        QVERIFY(continueSheet());
        QTest::qWait(300);
        QCOMPARE(order->calc.listProductOrder.size(), 1);
        QCOMPARE(order->calc.listProductOrder.first().quantity, 1.0);
        QCOMPARE(order->calc.orderModel.totalAmount, 194400.0);
        QVERIFY(!snackHolds(app, kOverStock, 1000));

        // A kilo more on the sheet: half a kilo is left, so one and a half kilos come back.
        QTest::qWait(2100); // past the barcode button's tap guard
        QVERIFY(openSheet());
        KMT_CLICK(app.ui, "barcodeQuantity0Plus");
        auto* sheet = program.registry.find<kmt::bill::CreateOrderWithBarcodeController>();
        QVERIFY(sheet);
        QTRY_COMPARE(sheet->scannedLines.first().quantity, 2.0);
        QVERIFY(continueSheet());
        QTRY_COMPARE(order->calc.listProductOrder.first().quantity, 1.5);
        QCOMPARE(order->calc.orderModel.totalAmount, 291600.0);
        const QMap<int, QStringList> printed = notifyAndPrint(app, printer);
        QCOMPARE(printed.value(2), QStringList{QStringLiteral("Cà phê hạt rang xay 0.5")});
        const QJsonObject bill = storedBill(app, *billId);
        QCOMPARE(storedLine(bill, kTicketBeans).value(u"quantity").toDouble(), 1.5);
        QCOMPARE(bill.value(u"totalAmount").toDouble(), 291600.0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The same saved kilo with half a kilo left: the cart line's "+" asks for two kilos, of which
    // the bill already holds one, so the line meets the stock with the half kilo more it may take
    // (one and a half), never less than the kilo it had; "Thông báo" saves one and a half kilos and
    // tells the kitchen of the half kilo added.
    void theCartsPlusOnASavedKiloCountsTheBillsOwn_data() { kmt::test::e2eLayouts(); }
    void theCartsPlusOnASavedKiloCountsTheBillsOwn() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));
        std::optional<qint64> billId;
        CreateOrderCtrl* order = reopenASavedKilo(app, printer, tablet, billId);
        QVERIFY(order);
        QCOMPARE(order->calc.listProductOrder.first().quantity, 1.0);
        KMT_WAIT_FOR_ITEM(app.ui, "lineQuantity0Plus");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("lineQuantity0Plus")));
        KMT_CLICK(app.ui, "lineQuantity0Plus");
        QTRY_COMPARE(order->runningActions(), 0);
        QTRY_COMPARE(order->calc.listProductOrder.first().quantity, 1.5);
        QCOMPARE(order->calc.orderModel.totalAmount, 291600.0);
        QTRY_COMPARE(app.ui.find(QStringLiteral("lineQuantity0Field_field"))->property("text").toString(),
                     QStringLiteral("1.5"));
        const QMap<int, QStringList> printed = notifyAndPrint(app, printer);
        QCOMPARE(printed.value(2), QStringList{QStringLiteral("Cà phê hạt rang xay 0.5")});
        const QJsonObject bill = storedBill(app, *billId);
        QCOMPARE(storedLine(bill, kTicketBeans).value(u"quantity").toDouble(), 1.5);
        QCOMPARE(bill.value(u"totalAmount").toDouble(), 291600.0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The kitchen ticket of a new order goes to a printer that stops reading, and the cashier
    // closes its preview a second into the send, as the order page leaves for the floor: when the
    // send gives up, the failure shows on whatever page is then in front, until it is closed.
    void aTicketThatFailsAfterItsPreviewClosedIsSaid_data() { kmt::test::e2eLayouts(); }
    void aTicketThatFailsAfterItsPreviewClosedIsSaid() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        printer.setMode(kmt::test::PrinterFixture::Mode::stopReading, 1,
                        kmt::test::PrinterFixture::Window::small);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));
        auto* transport = qobject_cast<kmt::print::SocketPrinterTransport*>(
            program.registry.find<kmt::print::PrinterTransport>());
        QVERIFY(transport);
        transport->setWriteDeadlineMs(3000);

        program.navigator.open(kmt::route_names::table);
        CreateOrderCtrl* order = openTable(app, kTicketTable);
        QVERIFY(order);
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketBacXiu, tablet));
        kmt::print::PreviewCtrl* preview = notifyToTicketPreview(app);
        QVERIFY(preview);
        QVERIFY(openTicketArea(app, 0));
        QVERIFY(printShownTicketOn(app, 0));
        QTRY_VERIFY_WITH_TIMEOUT(preview->isBusy(QString::fromLatin1(kmt::print::PreviewCtrlImp::printKey)),
                                 5000);
        QTest::qWait(1000);
        // Esc on the preview's sheet.
        QTest::keyClick(program.window(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(
            program.navigator.currentRoute() != QLatin1String(kmt::bill::RoutePageOrder::printPreview), 5000);
        const QString failed =
            QStringLiteral("Máy in không nhận hết phiếu. Vui lòng kiểm tra máy in rồi in lại");
        // Said in a dialog that stays until the cashier closes it, not in a bar gone in two seconds.
        const auto dialogSays = [&] {
            QQuickItem* dialog = app.ui.find(QStringLiteral("notificationDialog"));
            QQuickItem* message =
                dialog ? kmt::test::WindowDriver::findIn(dialog, QStringLiteral("dialogMessage")) : nullptr;
            return dialog && dialog->isVisible() && message && message->property("text").toString() == failed;
        };
        QDeadlineTimer said(kmt::test::widenedMs(15000));
        bool shown = false;
        while (!said.hasExpired() && !shown) {
            shown = dialogSays();
            QTest::qWait(50);
        }
        QVERIFY2(shown, "the failed kitchen ticket was not said");
        QTest::qWait(kmt::test::widenedMs(3000));
        QVERIFY(dialogSays());
        KMT_CLICK(app.ui, "closeButton");
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "Thông báo" on a new order, an area's ticket, and in the picker the shop's printer that has
    // no address, while the print button still names the printer of an earlier ticket: nothing
    // prints, the preview says why once the picker is gone, and the button no longer names a
    // printer.
    void aPrinterWithoutAnAddressIsSaid_data() { kmt::test::e2eLayouts(); }
    void aPrinterWithoutAnAddressIsSaid() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));
        auto* printSetting = program.registry.find<kmt::print::PrintSetting>();
        // The kitchen's tickets keep a printer of their own.
        printSetting->serveTicketsOf(2);
        printSetting->setCurrentPrinterName(QStringLiteral("Máy in bếp"));

        program.navigator.open(kmt::route_names::table);
        CreateOrderCtrl* order = openTable(app, kTicketTable);
        QVERIFY(order);
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketBacXiu, tablet));
        QVERIFY(notifyToTicketPreview(app));
        QVERIFY(openTicketArea(app, 0));
        QCOMPARE(app.ui.find("previewPrint")->property("title").toString(), QStringLiteral("Máy in bếp"));
        KMT_CLICK(app.ui, "previewPrint");
        KMT_WAIT_FOR_ITEM(app.ui, "printerRow3");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("printerRow3")));
        QCOMPARE(kmt::test::WindowDriver::findIn(app.ui.find("printerRow3"), "printerRowName")
                     ->property("text")
                     .toString(),
                 QStringLiteral("Máy in chưa có địa chỉ"));
        KMT_CLICK(app.ui, "printerRow3");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "printerRow3");
        const QString invalid = QStringLiteral("Địa chỉ IP của máy in không hợp lệ");
        QDeadlineTimer said(kmt::test::widenedMs(5000));
        bool shown = false;
        while (!said.hasExpired() && !shown) {
            QQuickItem* text = app.ui.find(QStringLiteral("snackBarText"));
            shown = text && text->isVisible() && text->property("text").toString() == invalid;
            QTest::qWait(50);
        }
        QVERIFY2(shown, "the printer without an address was not said");
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::bill::RoutePageOrder::printPreview));
        QTRY_COMPARE(app.ui.find("previewPrint")->property("title").toString(),
                     QStringLiteral("configPrint_printBill"));
        QTest::qWait(500);
        QCOMPARE(printer.jobs().size(), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "Thông báo" on a free table's new order, the server's answer lost after it made the bill
    // (the connection closed before a byte of it, or a gateway's error page): the page keeps the
    // order. "Thông báo" again finds the bill on the server instead of sending it a second time:
    // the shop holds one bill, the create went out once, and the kitchen gets one ticket.
    void aNotifyWhoseAnswerWasLostReachesTheKitchenOnce_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("gateway");
        QTest::newRow("phone, connection closed") << false << false;
        QTest::newRow("tablet, connection closed") << true << false;
        QTest::newRow("phone, 502") << false << true;
        QTest::newRow("tablet, 502") << true << true;
    }
    void aNotifyWhoseAnswerWasLostReachesTheKitchenOnce() {
        QFETCH(bool, tablet);
        QFETCH(bool, gateway);
        using AnswerLoss = sample::SampleServer::Settings::AnswerLoss;
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(
            QStringLiteral("/bill/create"), creates, gateway ? AnswerLoss::BadGateway : AnswerLoss::Dropped);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));
        const auto stored = [&app] { return kmt::test::storedBillCount(app); };
        program.navigator.open(kmt::route_names::table);
        CreateOrderCtrl* order = openTable(app, kTicketTable);
        QVERIFY(order);
        const qsizetype before = stored();
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketSuaDa, tablet));
        QVERIFY(pressNotify(app));
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QCOMPARE(stored(), before + 1);
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        QCOMPARE(order->calc.listProductOrder.size(), 1);
        // The failure is said in the error popup; the cashier closes it.
        QString said;
        QVERIFY(kmt::test::closeErrorDialog(app, &said));
        QVERIFY(!said.isEmpty());
        QTest::qWait(500);

        const QMap<int, QStringList> printed = notifyAndPrint(app, printer);
        QCOMPARE(printed.value(2), QStringList{QStringLiteral("Cà phê sữa đá 1")});
        QCOMPARE(printed.keys(), QList<int>{2});
        QCOMPARE(*creates, 1);
        QCOMPARE(stored(), before + 1);
        const QJsonObject kitchen =
            app.server.fixture(QStringLiteral("bills.json")).value(u"kitchenTickets").toObject();
        QCOMPARE(kitchen.size(), 1);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The same on a take-away order for the walk-in customer, no table: "Thông báo" again finds the
    // bill the lost create made, and the shop holds one bill.
    void aTakeAwayNotifyWhoseAnswerWasLostReachesTheKitchenOnce_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<qint64>("unit");
        QTest::addColumn<QString>("dish");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, a drink", layout) << tablet << kTicketDenDa << QStringLiteral("Cà phê đen đá");
            QTest::addRow("%s, a snack kept in stock", layout)
                << tablet << kTicketSnack << QStringLiteral("Hướng dương");
        }
    }
    void aTakeAwayNotifyWhoseAnswerWasLostReachesTheKitchenOnce() {
        QFETCH(bool, tablet);
        QFETCH(qint64, unit);
        QFETCH(QString, dish);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/bill/create"), creates);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));
        const auto stored = [&app] { return kmt::test::storedBillCount(app); };
        const qsizetype before = stored();
        CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(app);
        QVERIFY(order);
        QVERIFY(order->isKitchen());
        QCOMPARE(order->deliveryType(), 2);
        // The tile may lie below the grid's fold.
        for (int i = 0; i < order->gridModel()->rowCount(); ++i)
            if (order->gridModel()->at(i).productProductUnitId == unit)
                QMetaObject::invokeMethod(app.ui.find("productGrid"), "positionViewAtIndex", Q_ARG(int, i),
                                          Q_ARG(int, 4 /* GridView.Contain */));
        QTest::qWait(300);
        QVERIFY(kmt::test::addOrderLine(app, *order, unit, tablet));
        QVERIFY(pressNotify(app));
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QCOMPARE(stored(), before + 1);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        QCOMPARE(order->calc.listProductOrder.size(), 1);
        QTest::qWait(500);

        // A take-away stays on the order page, emptied for the next order, once its ticket is out.
        QVERIFY(pressNotify(app));
        const QMap<int, QStringList> printed = printTicketsUntil(app, printer, [&](const auto& done) {
            return done.contains(2) &&
                   program.navigator.currentRoute() == QLatin1String(kmt::route_names::createOrder) &&
                   order->calc.listProductOrder.isEmpty();
        });
        QCOMPARE(printed.value(2), QStringList{dish + QStringLiteral(" 1")});
        QCOMPARE(printed.keys(), QList<int>{2});
        QCOMPARE(*creates, 1);
        QCOMPARE(stored(), before + 1);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "Thông báo" on a take-away of Cà phê sữa đá, the create's answer lost, and the bill list out
    // of reach as well: the back key asks the server, which cannot say, so the cashier is asked
    // whether she leaves all the same, and she does. Once the server answers again the next order
    // page asks about that save before anything else: a bill the server made prints its kitchen
    // ticket there, once, and a create that never reached it prints nothing and is said to be
    // missing. Either way it is forgotten: the page after prints nothing.
    void aSaveLeftUnknownIsSettledByTheNextOrderPage_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("taken");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, the bill made", layout) << tablet << true;
            QTest::addRow("%s, the create never arrived", layout) << tablet << false;
        }
    }
    void aSaveLeftUnknownIsSettledByTheNextOrderPage() {
        QFETCH(bool, tablet);
        QFETCH(bool, taken);
        using AnswerLoss = sample::SampleServer::Settings::AnswerLoss;
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        auto creates = std::make_shared<int>(0);
        auto listDown = std::make_shared<bool>(false);
        sample::SampleServer::Settings settings;
        settings.answerLoss = [creates, listDown, taken](const QString& method, const QString& path) {
            if (method == QLatin1String("POST") && path.endsWith(QLatin1String("/bill/create"))) {
                if (++*creates != 1)
                    return AnswerLoss::None;
                // The connection goes with the answer: the bill list does not answer either.
                *listDown = true;
                return taken ? AnswerLoss::Dropped : AnswerLoss::NotTaken;
            }
            if (*listDown && path.endsWith(QLatin1String("/bill/get-with-paging")))
                return AnswerLoss::BadGateway;
            return AnswerLoss::None;
        };
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));
        const qsizetype before = kmt::test::storedBillCount(app);
        CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(app);
        QVERIFY(order);
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketSuaDa, tablet));
        QVERIFY(pressNotify(app));
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QCOMPARE(kmt::test::storedBillCount(app), before + (taken ? 1 : 0));
        QTest::qWait(500);

        // The page's own back control: the app bar's arrow on phones, the top button on tablets.
        const QString back = tablet ? QStringLiteral("orderTopButton") : QStringLiteral("appBarBack");
        KMT_TRY_AT_REST(app.ui.find(back));
        KMT_CLICK(app.ui, back);
        KMT_WAIT_FOR_ITEM(app.ui, "confirmDialog");
        // The question says the order may be on the server.
        QQuickItem* asked =
            kmt::test::WindowDriver::findIn(app.ui.find(QStringLiteral("confirmDialog")), "dialogMessage");
        QVERIFY(asked);
        QCOMPARE(asked->property("text").toString(), qtTrId("order_leaveSaveStateUnknown"));
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        QTRY_VERIFY_WITH_TIMEOUT(!program.registry.find<CreateOrderCtrl>(), 10000);
        QCOMPARE(printer.jobs().size(), 0);

        *listDown = false;
        QTest::qWait(300);
        program.navigator.open(kmt::route_names::createOrder);
        QMap<int, QStringList> printed;
        if (taken) {
            QVERIFY(snackSays(app, qtTrId("order_earlierSaveFoundOnServer"), 10000));
            printed = printTicketsUntil(app, printer, [&](const auto& done) {
                auto* page = program.registry.find<CreateOrderCtrl>();
                return done.contains(2) && page && page->runningActions() == 0 &&
                       program.navigator.currentRoute() == QLatin1String(kmt::route_names::createOrder);
            });
            QCOMPARE(printed.value(2), QStringList{QStringLiteral("Cà phê sữa đá 1")});
            QCOMPARE(printed.keys(), QList<int>{2});
            QCOMPARE(printer.jobs().size(), 1);
            QVERIFY(printedWithoutError(printer));
        } else {
            QVERIFY(snackSays(app, qtTrId("order_earlierSaveNotOnServer"), 10000));
        }
        order = program.registry.find<CreateOrderCtrl>();
        QVERIFY(order);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        QCOMPARE(*creates, 1);
        QCOMPARE(kmt::test::storedBillCount(app), before + (taken ? 1 : 0));
        QCOMPARE(program.registry.find<kmt::bill::UnansweredBillSaves>()->size(), 0);

        // The page after asks about nothing and prints nothing.
        KMT_TRY_AT_REST(app.ui.find(back));
        KMT_CLICK(app.ui, back);
        QTRY_VERIFY_WITH_TIMEOUT(!program.registry.find<CreateOrderCtrl>(), 10000);
        order = kmt::test::openTakeAwayOrder(app);
        QVERIFY(order);
        QTest::qWait(1000);
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        QCOMPARE(printer.jobs().size(), taken ? 1 : 0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The table's saved bill opened again, a dish added and sent with "Thông báo", the update's
    // answer lost after the server saved it: "Thông báo" again reads the bill back instead of
    // sending the update a second time, and the kitchen gets the added dish once.
    void anEditWhoseAnswerWasLostReachesTheKitchenOnce_data() { kmt::test::e2eLayouts(); }
    void anEditWhoseAnswerWasLostReachesTheKitchenOnce() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        auto updates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/bill/update"), updates);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));

        // A new order on the table, sent to the kitchen as usual.
        program.navigator.open(kmt::route_names::table);
        CreateOrderCtrl* order = openTable(app, kTicketTable);
        QVERIFY(order);
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketSuaDa, tablet));
        QMap<int, QStringList> printed = notifyAndPrint(app, printer);
        QCOMPARE(printed.value(2), QStringList{QStringLiteral("Cà phê sữa đá 1")});

        // Its bill again, a dish added, the update's answer lost.
        order = openTable(app, kTicketTable);
        QVERIFY(order);
        QVERIFY(order->isUpdate());
        QTRY_COMPARE(order->calc.listProductOrder.size(), 1);
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketDenDa, tablet));
        QVERIFY(pressNotify(app));
        QTRY_COMPARE_WITH_TIMEOUT(*updates, 1, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        QTest::qWait(500);

        printed = notifyAndPrint(app, printer);
        QCOMPARE(printed.value(2), QStringList{QStringLiteral("Cà phê đen đá 1")});
        QCOMPARE(printed.keys(), QList<int>{2});
        QCOMPARE(*updates, 1);
        const QJsonArray bills = app.server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray();
        int onTable = 0;
        for (const QJsonValue& bill : bills)
            onTable += bill.toObject().value(u"areaUnitName").toString() == kTicketTable &&
                       bill.toObject().value(u"status").toInt() == 0;
        QCOMPARE(onTable, 1);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "Thông báo" on a take-away of Cà phê sữa đá, the create's answer lost after the server made
    // the bill: the line's "+" tapped then changes nothing and says the order may be on the server,
    // so "Thông báo" again finds the bill as it was sent, its ticket names the one dish, and the
    // page empties with no quantity on it the server never took.
    void aLineTappedAfterALostAnswerWaitsForItsSave_data() { kmt::test::e2eLayouts(); }
    void aLineTappedAfterALostAnswerWaitsForItsSave() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/bill/create"), creates);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));
        const qsizetype before = kmt::test::storedBillCount(app);
        CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(app);
        QVERIFY(order);
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketSuaDa, tablet));
        const double sent = order->calc.orderModel.totalAmount;
        QVERIFY(pressNotify(app));
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QCOMPARE(kmt::test::storedBillCount(app), before + 1);

        const int line = kmt::test::orderCartRow(*order, kTicketSuaDa);
        const QString plus = QStringLiteral("lineQuantity%1Plus").arg(line);
        KMT_WAIT_FOR_ITEM(app.ui, plus);
        KMT_TRY_AT_REST(app.ui.find(plus));
        KMT_CLICK(app.ui, plus);
        QCOMPARE(order->calc.listProductOrder.size(), 1);
        QCOMPARE(order->calc.listProductOrder.first().quantity, 1.0);
        QCOMPARE(order->calc.orderModel.totalAmount, sent);
        QVERIFY(snackSays(app, qtTrId("order_saveUnansweredFirst"), 5000));
        // The main button takes one tap in two seconds.
        QTest::qWait(2100);

        QVERIFY(pressNotify(app));
        const QMap<int, QStringList> printed = printTicketsUntil(app, printer, [&](const auto& done) {
            return done.contains(2) &&
                   program.navigator.currentRoute() == QLatin1String(kmt::route_names::createOrder) &&
                   order->calc.listProductOrder.isEmpty();
        });
        QCOMPARE(printed.value(2), QStringList{QStringLiteral("Cà phê sữa đá 1")});
        QCOMPARE(*creates, 1);
        QCOMPARE(kmt::test::storedBillCount(app), before + 1);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A take-away of Cà phê sữa đá sent with "Thông báo", or paid at once, while the create's
    // answer is held back: Bạc xỉu's tile and the line's "+" tapped meanwhile (on phones by way of
    // the products and back) land on the page's overlay. The server bills the order as it was
    // sent, the kitchen's ticket names it, and the page empties with nothing on it left unbilled.
    void tapsWhileASaveIsOnItsWayChangeNothing_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("pay");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, Thông báo", layout) << tablet << false;
            QTest::addRow("%s, paid at once", layout) << tablet << true;
        }
    }
    void tapsWhileASaveIsOnItsWayChangeNothing() {
        QFETCH(bool, tablet);
        QFETCH(bool, pay);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerDelayMs = [creates](const QString& method, const QString& path) {
            if (method != QLatin1String("POST") || !path.endsWith(QLatin1String("/bill/create")))
                return 0;
            ++*creates;
            return 5000;
        };
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kitchenTicketsSignIn(app, tablet, printer.port()));
        const qint64 lastBefore =
            app.server.fixture(QStringLiteral("bills.json")).value(u"lastBillId").toInteger();
        CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(app);
        QVERIFY(order);
        QVERIFY(order->isKitchen());
        QVERIFY(kmt::test::addOrderLine(app, *order, kTicketSuaDa, tablet));
        const double sent = order->calc.orderModel.totalAmount;
        QVERIFY(sent > 0);
        const int line = kmt::test::orderCartRow(*order, kTicketSuaDa);
        int bacXiu = -1;
        for (int row = 0; row < order->gridModel()->rowCount() && bacXiu < 0; ++row)
            if (order->gridModel()->at(row).productProductUnitId == kTicketBacXiu)
                bacXiu = row;
        QVERIFY(bacXiu > 0);

        if (pay)
            QVERIFY(kmt::test::payFromOrderMenu(app));
        else
            QVERIFY(pressNotify(app));
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        // Misses are expected: an item under the overlay, or one a blocked tap never brought.
        if (!tablet)
            app.ui.click(app.ui.find(QStringLiteral("orderAddProduct")));
        QTest::qWait(100);
        app.ui.click(app.ui.find(QStringLiteral("productTile%1").arg(bacXiu)));
        QTest::qWait(100);
        if (!tablet)
            app.ui.click(app.ui.find(QStringLiteral("orderCartButton")));
        QTest::qWait(100);
        app.ui.click(app.ui.find(QStringLiteral("lineQuantity%1Plus").arg(line)));
        QTest::qWait(300);
        // The answer is still on its way: no preview has opened yet.
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        QCOMPARE(order->calc.listProductOrder.size(), 1);
        QCOMPARE(order->calc.listProductOrder.first().quantity, 1.0);
        QCOMPARE(order->calc.orderModel.totalAmount, sent);

        const auto emptied = [&] {
            return program.navigator.currentRoute() == QLatin1String(kmt::route_names::createOrder) &&
                   order->runningActions() == 0 && order->calc.listProductOrder.isEmpty();
        };
        QMap<int, QStringList> printed;
        if (pay) {
            printed = printTicketsUntil(app, printer, [&](const auto&) {
                auto* preview = program.registry.find<kmt::print::PreviewCtrl>();
                return program.navigator.currentRoute() ==
                           QLatin1String(kmt::bill::RoutePageOrder::printPreview) &&
                       preview && preview->typePrint == 1;
            });
            // The same print button as the ticket's: one tap in two seconds.
            QTest::qWait(2100);
            QVERIFY(printShownTicketOn(app, 0));
            QTRY_VERIFY_WITH_TIMEOUT(emptied(), 10000);
        } else {
            printed = printTicketsUntil(app, printer,
                                        [&](const auto& done) { return done.contains(2) && emptied(); });
        }
        QCOMPARE(printed.value(2), QStringList{QStringLiteral("Cà phê sữa đá 1")});
        QCOMPARE(*creates, 1);
        const qint64 lastAfter =
            app.server.fixture(QStringLiteral("bills.json")).value(u"lastBillId").toInteger();
        QCOMPARE(lastAfter, lastBefore + 1);
        const QJsonObject bill = storedBill(app, lastAfter);
        QCOMPARE(bill.value(u"totalAmount").toDouble(), sent);
        QCOMPARE(storedLine(bill, kTicketSuaDa).value(u"quantity").toDouble(), 1.0);
        QVERIFY(storedLine(bill, kTicketBacXiu).isEmpty());
        QVERIFY(printedWithoutError(printer));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eKitchenTickets)
#include "tst_e2e_kitchen_tickets.moc"
