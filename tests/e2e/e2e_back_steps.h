#pragma once

// The keys where they must not lose anything: on a page alone on the stack, on the order page (its
// question, offline, during a save) and over a sheet, a dialog or an editor. The walk over every
// route is e2e_route_walk.h.

#include "e2e_order_steps.h"
#include "e2e_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/order_offline_ctrls.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_edit.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/controller/create_import_warehouse_ctrl.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_ctrl.h"
#include "kmt_feat_rs_inoutward/routes/route_page_rs_inoutward.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"
#include "support/printer_fixture.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace kmt::test {

// ---- Keys that must not lose anything -------------------------------------------------------------

// The `_data` table of the two keys: a column "key" and a row each.
inline void backKeys() {
    QTest::addColumn<int>("key");
    QTest::newRow("back key") << int(Qt::Key_Back);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

// The table of keyOnTheLoneLogin: each key on the login page alone, at a start without a login
// and after a logout.
inline void lonePageKeys() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("afterLogout");
    QTest::newRow("back key, at a start without a login") << int(Qt::Key_Back) << false;
    QTest::newRow("Esc, at a start without a login") << int(Qt::Key_Escape) << false;
    QTest::newRow("back key, after a logout") << int(Qt::Key_Back) << true;
    QTest::newRow("Esc, after a logout") << int(Qt::Key_Escape) << true;
}

// Signs in to the sample shop in `layout` and shows the main page with the display entries
// `entries` on, for a known device (no device-name sheet over the home page); whether it came.
inline bool openMainPage(E2eApp& app, E2eLayout layout, std::initializer_list<const char*> entries) {
    tallyra::AppComposition& program = *app.program;
    return stepHeld([&] {
        QVERIFY2(app.start(), "main page: the program did not start");
        QVERIFY(signInToSampleShop(app, layout));
        showDisplayEntries(program, entries);
        await(program.appBox.put(QString::fromLatin1(app_info::keyDeviceName),
                                 QStringLiteral("Quầy thu ngân 1")));
        program.navigator.offAllNamed(route_names::pageBuilder);
        KMT_WAIT_FOR_ITEM(app.ui, "homePage");
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("homePage")), 10000);
    });
}

// The toast shown now, or null.
inline QObject* shownToast(E2eApp& app) {
    QQuickItem* item = app.ui.find(QStringLiteral("toast"));
    return item && item->isVisible() ? item->parent() : nullptr;
}

// The login page alone on the stack, at a start without a stored login or after a logout from the
// main page's settings, then `key` on it: the page stays in the window; the back key says "press
// again to leave" as the main page does, Esc says nothing.
inline void keyOnTheLoneLogin(E2eApp& app, E2eLayout layout, int key, bool afterLogout) {
    tallyra::AppComposition& program = *app.program;
    if (afterLogout) {
        QVERIFY(openMainPage(app, layout, {"HOME"}));
        KMT_WAIT_FOR_ITEM(app.ui, "tab_setting");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tab_setting")));
        KMT_CLICK(app.ui, "tab_setting");
        KMT_WAIT_FOR_ITEM(app.ui, "settingLogout");
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("settingLogout")), 10000);
        KMT_CLICK(app.ui, "settingLogout");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
    } else {
        QVERIFY(app.start());
        program.window()->resize(e2eWindowSize(layout));
        QTRY_COMPARE(program.navigator.tabletLayout(), layout == E2eLayout::Tablet);
    }
    QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(route_names::login), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(program.showPopup.openDialogCount(), 0, 10000);
    QCOMPARE(program.navigator.depth(), 1);
    QQuickItem* login = program.navigator.currentPage();
    QVERIFY(login);
    KMT_TRY_AT_REST_WITH_TIMEOUT(login, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!shownToast(app), 10000);

    QTest::keyClick(program.window(), Qt::Key(key));
    if (key == Qt::Key_Back) {
        QTRY_VERIFY(shownToast(app));
        QCOMPARE(shownToast(app)->property("text").toString(), qtTrId("label_exitApp"));
    } else {
        QTest::qWait(500);
        QVERIFY(!shownToast(app));
    }
    // The page is still there and shown: the window is not left empty.
    QCOMPARE(program.navigator.currentRoute(), QString(route_names::login));
    QCOMPARE(program.navigator.depth(), 1);
    QCOMPARE(program.navigator.currentPage(), login);
    QQuickItem* host = app.ui.find(QStringLiteral("navigatorHost"));
    QVERIFY(host);
    QCOMPARE(host->property("currentItem").value<QQuickItem*>(), login);
    QVERIFY(login->isVisible());
    KMT_VERIFY_QML_CLEAN(app);
}

// The order page opened from the main page with two products chosen on its grid; on phones it
// stays on the products.
inline bill::CreateOrderCtrlImp* openOrderWithTwoLines(E2eApp& app) {
    tallyra::AppComposition& program = *app.program;
    program.navigator.open(route_names::createOrder);
    if (!app.ui.waitForItem(QStringLiteral("productGrid"))) {
        qWarning() << "order page:" << app.ui.failure();
        return nullptr;
    }
    auto* order = dynamic_cast<bill::CreateOrderCtrlImp*>(program.registry.find<bill::CreateOrderCtrl>());
    if (!order || !QTest::qWaitFor([&] { return order->runningActions() == 0; }, kmt::test::widenedMs(10000)))
        return nullptr;
    tapTilesUntil(app, *order, [&] { return order->calc.listProductOrder.size() == 2; });
    if (QTest::currentTestFailed() || order->calc.listProductOrder.size() != 2)
        return nullptr;
    return order;
}

// `key` on the order page with a cart: the page's question comes, as from its own back control;
// "no" keeps the page and its cart. Asked again, "yes" leaves to the main page.
inline void keyOnAnOrderWithACart(E2eApp& app, E2eLayout layout, int key) {
    tallyra::AppComposition& program = *app.program;
    QVERIFY(openMainPage(app, layout, {"HOME", "BILL"}));
    bill::CreateOrderCtrlImp* order = openOrderWithTwoLines(app);
    QVERIFY(order);
    QVERIFY(order->isSelectProduct());

    QTest::keyClick(program.window(), Qt::Key(key));
    KMT_WAIT_FOR_ITEM(app.ui, "confirmDialog");
    QCOMPARE(program.navigator.currentRoute(), QString(route_names::createOrder));
    KMT_TRY_AT_REST(app.ui.find(QStringLiteral("cancelButton")));
    KMT_CLICK(app.ui, "cancelButton");
    QTRY_COMPARE(program.showPopup.openDialogCount(), 0);
    QTest::qWait(300);
    QCOMPARE(program.navigator.currentRoute(), QString(route_names::createOrder));
    QCOMPARE(program.registry.find<bill::CreateOrderCtrl>(), static_cast<bill::CreateOrderCtrl*>(order));
    QCOMPARE(order->calc.listProductOrder.size(), 2);

    QTest::keyClick(program.window(), Qt::Key(key));
    KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
    KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
    KMT_CLICK(app.ui, "confirmButton");
    QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(route_names::pageBuilder), 10000);
    QCOMPARE(program.navigator.depth(), 1);
    KMT_VERIFY_QML_CLEAN(app);
}

// Offline, the no-connection dialog's "Tạo đơn hàng" puts the order page in the main page's place,
// alone on the stack; `key` there, with nothing chosen, brings the main page back.
inline void keyOnTheOfflineOrder(E2eApp& app, E2eLayout layout, int key) {
    tallyra::AppComposition& program = *app.program;
    QVERIFY(openMainPage(app, layout, {"HOME", "BILL"}));
    KMT_WAIT_FOR_ITEM(app.ui, "tab_bill");
    // The server stops: it takes no new connection and drops the ones it holds.
    for (QTcpServer* listener : app.server.servers())
        listener->close();
    for (QTcpSocket* socket : app.server.findChildren<QTcpSocket*>())
        socket->abort();
    program.connectivity.checkNowAfterFailure();
    QTRY_VERIFY_WITH_TIMEOUT(program.connectivity.isOffline(), 8000);
    for (int i = 0; i < 5 && program.showPopup.openDialogCount() > 0; ++i)
        program.showPopup.dismissDialog();
    QTRY_COMPARE(program.showPopup.openDialogCount(), 0);
    QTest::qWait(300);
    KMT_CLICK(app.ui, "tab_bill");
    KMT_WAIT_FOR_ITEM(app.ui, "noInternetDialog");
    QTest::qWait(300);
    KMT_CLICK(app.ui, "createOrderButton");
    QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(route_names::createOrder), 10000);
    QCOMPARE(program.navigator.depth(), 1);
    KMT_WAIT_FOR_ITEM(app.ui, "productGrid");
    auto* order = program.registry.find<bill::CreateOrderCtrl>();
    QVERIFY(order && order->isOffline());
    QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
    QTRY_COMPARE(program.showPopup.openDialogCount(), 0);
    KMT_TRY_AT_REST(program.navigator.currentPage());

    QTest::keyClick(program.window(), Qt::Key(key));
    QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(route_names::pageBuilder), 10000);
    QCOMPARE(program.navigator.depth(), 1);
    KMT_WAIT_FOR_ITEM(app.ui, "homePage");
    QTRY_VERIFY(app.ui.find(QStringLiteral("homePage"))->isVisible());
    KMT_VERIFY_QML_CLEAN(app);
}

// `key` just after the order page's save button: the save owns the order, so the page stays, the
// bill is saved and its print comes up and reaches the printer.
inline void keyDuringASave(E2eApp& app, E2eLayout layout, int key) {
    tallyra::AppComposition& program = *app.program;
    PrinterFixture printer;
    QVERIFY(printer.start());
    QVERIFY(openMainPage(app, layout, {"HOME", "BILL"}));
    auto* printSetting = program.registry.find<print::PrintSetting>();
    QVERIFY(printSetting);
    printSetting->setNetworkPort(printer.port());
    bill::CreateOrderCtrlImp* order = openOrderWithTwoLines(app);
    QVERIFY(order);
    if (layout == E2eLayout::Phone) {
        KMT_CLICK(app.ui, "orderCartButton");
        QTRY_VERIFY(!order->isSelectProduct());
    }
    QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
    QVERIFY(bar);
    KMT_TRY_AT_REST(bar);
    QQuickItem* save = WindowDriver::findIn(bar, QStringLiteral("multiSecondButton"));
    QVERIFY(save);
    QCOMPARE(order->actionButtons().value(QStringLiteral("secondaryAction")).toString(),
             QStringLiteral("save"));
    QVERIFY(app.ui.click(save));
    // The save waits for the server, which has not been heard yet.
    QVERIFY(order->isSaving());
    QTest::keyClick(program.window(), Qt::Key(key));
    QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(bill::RoutePageOrder::printPreview),
                              10000);
    KMT_WAIT_FOR_ITEM(app.ui, "previewPrint");
    QTRY_VERIFY(app.ui.find(QStringLiteral("previewPrint"))->isVisible());
    KMT_TRY_AT_REST(app.ui.find(QStringLiteral("previewPrint")));
    KMT_CLICK(app.ui, "previewPrint");
    KMT_WAIT_FOR_ITEM(app.ui, "printerRow0");
    KMT_TRY_AT_REST(app.ui.find(QStringLiteral("printerRow0")));
    KMT_CLICK(app.ui, "printerRow0");
    QVERIFY(printer.waitForJobs(1, 10000));
    QVERIFY2(printer.jobs().constFirst().error.isEmpty(), qPrintable(printer.jobs().constFirst().error));
    // The page is ready for the next order.
    QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(route_names::createOrder), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(order->cartLineCount(), 0, 10000);
    KMT_VERIFY_QML_CLEAN(app);
}

// The `_data` table of a key pressed just after the tap that saves: a column "key" and
// "offline", a row each.
inline void keysJustAfterTheTap() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("offline");
    QTest::newRow("back key, online") << int(Qt::Key_Back) << false;
    QTest::newRow("Esc, online") << int(Qt::Key_Escape) << false;
    QTest::newRow("back key, offline") << int(Qt::Key_Back) << true;
    QTest::newRow("Esc, offline") << int(Qt::Key_Escape) << true;
}

// Taps `button`, then presses `key` a tenth of a second later, while the save the tap started
// runs or the print preview it opens comes up.
inline void tapThenKey(E2eApp& app, QQuickItem* button, int key) {
    QVERIFY(button);
    QVERIFY(app.ui.click(button));
    QTest::qWait(100);
    QTest::keyClick(app.program->window(), Qt::Key(key));
}

// On the print preview that a save opened: it stays in sight, then prints on the loopback
// printer (its first area first, for a kitchen ticket printed by area); the page is then ready
// for the next order, unless `more` previews follow.
inline void printThePreviewShown(E2eApp& app, bill::CreateOrderCtrlImp& order, PrinterFixture& printer,
                                 int jobs, bool byArea, bool more = false) {
    tallyra::AppComposition& program = *app.program;
    QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(bill::RoutePageOrder::printPreview),
                              10000);
    const QString first = byArea ? QStringLiteral("previewArea0") : QStringLiteral("previewPrint");
    KMT_WAIT_FOR_ITEM(app.ui, first);
    KMT_TRY_AT_REST(app.ui.find(first));
    // The key pressed before the sheet showed has not closed it.
    QTest::qWait(300);
    QCOMPARE(program.navigator.currentRoute(), QString(bill::RoutePageOrder::printPreview));
    QVERIFY(app.ui.find(first) && app.ui.find(first)->isVisible());
    if (byArea)
        KMT_CLICK(app.ui, "previewArea0");
    KMT_WAIT_FOR_ITEM(app.ui, "previewPrint");
    QTRY_VERIFY(app.ui.find(QStringLiteral("previewPrint"))->isVisible());
    KMT_TRY_AT_REST(app.ui.find(QStringLiteral("previewPrint")));
    KMT_CLICK(app.ui, "previewPrint");
    KMT_WAIT_FOR_ITEM(app.ui, "printerRow0");
    KMT_TRY_AT_REST(app.ui.find(QStringLiteral("printerRow0")));
    KMT_CLICK(app.ui, "printerRow0");
    QVERIFY(printer.waitForJobs(jobs, 10000));
    QVERIFY2(printer.jobs().constLast().error.isEmpty(), qPrintable(printer.jobs().constLast().error));
    if (more)
        return;
    QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(route_names::createOrder), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(order.cartLineCount(), 0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(order.runningActions(), 0, 10000);
}

// `key` a tenth of a second after "Thông báo" (the kitchen flow's save), then after the payment
// sheet's "Đồng ý": the key was pressed before the print preview the save opens was shown, so it
// closes nothing; the kitchen tickets and the receipt come up and print. Offline the page is the
// one the no-connection dialog opens, over the catalogue an online opening kept.
inline void keyJustAfterTheTap(E2eApp& app, E2eLayout layout, int key, bool offline) {
    tallyra::AppComposition& program = *app.program;
    // Bạc xỉu is made at "Quầy pha chế", an area that prints.
    constexpr qint64 drink = 4102;
    PrinterFixture printer;
    QVERIFY(printer.start());
    QVERIFY(app.start());
    QVERIFY(signInToSampleShop(app, layout));
    await(
        program.appBox.put(QString::fromLatin1(app_info::keyDeviceName), QStringLiteral("Quầy thu ngân 1")));
    program.appInfor.lastCompany.displayConfig = QStringLiteral("[...]");
    program.appInfor.listDisplayConfig.clear();
    showDisplayEntries(program, {"HOME", "BILL", "KITCHEN"});
    auto* printSetting = program.registry.find<print::PrintSetting>();
    QVERIFY(printSetting);
    printSetting->setNetworkPort(printer.port());
    program.navigator.offAllNamed(route_names::pageBuilder);
    KMT_WAIT_FOR_ITEM(app.ui, "tab_bill");
    QTRY_VERIFY_WITH_TIMEOUT(!printSetting->offlineCopy().printers(2001).isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!printSetting->offlineCopy().areas(2001).isEmpty(), 10000);

    program.navigator.open(route_names::createOrder);
    KMT_WAIT_FOR_ITEM(app.ui, "productGrid");
    auto* order = dynamic_cast<bill::CreateOrderCtrlImp*>(program.registry.find<bill::CreateOrderCtrl>());
    QVERIFY(order);
    QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
    if (offline) {
        // The opening kept the catalogue; then the server stops and the order page comes back
        // through the no-connection dialog.
        QVERIFY(order->createOrderOffCtrl && order->createOrderOffCtrl->dataCtrl);
        QTRY_COMPARE_WITH_TIMEOUT(order->createOrderOffCtrl->dataCtrl->runningActions(), 0, 10000);
        program.navigator.back();
        QTRY_COMPARE(program.navigator.currentRoute(), QString(route_names::pageBuilder));
        for (QTcpServer* listener : app.server.servers())
            listener->close();
        for (QTcpSocket* socket : app.server.findChildren<QTcpSocket*>())
            socket->abort();
        program.connectivity.checkNowAfterFailure();
        QTRY_VERIFY_WITH_TIMEOUT(program.connectivity.isOffline(), 8000);
        for (int i = 0; i < 5 && program.showPopup.openDialogCount() > 0; ++i)
            program.showPopup.dismissDialog();
        QTRY_COMPARE(program.showPopup.openDialogCount(), 0);
        QTest::qWait(300);
        KMT_CLICK(app.ui, "tab_bill");
        KMT_WAIT_FOR_ITEM(app.ui, "noInternetDialog");
        QTest::qWait(300);
        KMT_CLICK(app.ui, "createOrderButton");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(route_names::createOrder), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "productGrid");
        order = dynamic_cast<bill::CreateOrderCtrlImp*>(program.registry.find<bill::CreateOrderCtrl>());
        QVERIFY(order && order->isOffline());
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
    }
    QVERIFY(order->isKitchen());
    QTRY_VERIFY_WITH_TIMEOUT(order->gridModel()->rowCount() > 2, 10000);

    // "Thông báo": the kitchen ticket of the drink's area.
    const auto orderTheDrink = [&] {
        int row = -1;
        for (int i = 0; i < order->gridModel()->rowCount() && row < 0; ++i)
            if (order->gridModel()->at(i).productProductUnitId == drink)
                row = i;
        QVERIFY(row > 0);
        KMT_WAIT_FOR_ITEM(app.ui, "productGrid");
        QMetaObject::invokeMethod(app.ui.find("productGrid"), "positionViewAtIndex", Q_ARG(int, row),
                                  Q_ARG(int, 4 /* GridView.Contain */));
        const QString tile = QStringLiteral("productTile") + QString::number(row);
        KMT_WAIT_FOR_ITEM(app.ui, tile);
        KMT_TRY_AT_REST(app.ui.find(tile));
        KMT_CLICK(app.ui, tile);
        QTRY_VERIFY(orderCartRow(*order, drink) >= 0);
        if (layout == E2eLayout::Phone) {
            KMT_CLICK(app.ui, "orderCartButton");
            QTRY_VERIFY(!order->isSelectProduct());
        }
    };
    orderTheDrink();
    if (QTest::currentTestFailed())
        return;
    QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
    QVERIFY(bar);
    KMT_TRY_AT_REST(bar);
    QCOMPARE(order->actionButtons().value(QStringLiteral("mainLabel")).toString(),
             QStringLiteral("label_notification"));
    tapThenKey(app, WindowDriver::findIn(bar, QStringLiteral("multiMainButton")), key);
    if (QTest::currentTestFailed())
        return;
    printThePreviewShown(app, *order, printer, 1, true);
    if (QTest::currentTestFailed())
        return;

    // "Đồng ý" on the payment sheet: online the drink's kitchen ticket, then the receipt.
    QTRY_VERIFY(order->isSelectProduct() || layout == E2eLayout::Tablet);
    orderTheDrink();
    if (QTest::currentTestFailed())
        return;
    KMT_WAIT_FOR_ITEM(app.ui, "orderMoreButton");
    KMT_TRY_AT_REST(app.ui.find(QStringLiteral("orderMoreButton")));
    KMT_CLICK(app.ui, "orderMoreButton");
    KMT_WAIT_FOR_ITEM(app.ui, "orderMenu_order_payOrder");
    KMT_TRY_AT_REST(app.ui.find(QStringLiteral("orderMenu_order_payOrder")));
    KMT_CLICK(app.ui, "orderMenu_order_payOrder");
    KMT_WAIT_FOR_ITEM(app.ui, "payConfirm");
    KMT_TRY_AT_REST(app.ui.find(QStringLiteral("payConfirm")));
    tapThenKey(app, app.ui.find(QStringLiteral("payConfirm")), key);
    if (QTest::currentTestFailed())
        return;
    // Online the server counts the paid drink as told to the kitchen: its ticket comes first.
    const int receiptJob = offline ? 2 : 3;
    if (!offline) {
        printThePreviewShown(app, *order, printer, 2, true, true);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(program.navigator.currentRoute() ==
                                         QLatin1String(bill::RoutePageOrder::printPreview) &&
                                     program.registry.isRegistered<print::PreviewCtrl>() &&
                                     program.registry.find<print::PreviewCtrl>()->typePrint == 1,
                                 10000);
    }
    printThePreviewShown(app, *order, printer, receiptJob, false);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(printer.jobs().size(), receiptJob);
    KMT_VERIFY_QML_CLEAN(app);
}

// The `_data` table of what a key may meet over a page: a column "over" ("sheet", "dialog",
// "editor") and "key", a row each.
inline void overAPage() {
    QTest::addColumn<QString>("over");
    QTest::addColumn<int>("key");
    for (const char* over : {"sheet", "dialog", "editor"})
        for (const auto& [name, key] :
             {std::pair{"back key", int(Qt::Key_Back)}, {"Esc", int(Qt::Key_Escape)}})
            QTest::addRow("%s, %s", over, name) << QString::fromLatin1(over) << key;
}

// `key` over a page closes what is over it, and only that: the goods receipt's add-stock sheet
// over the receipt, the order page's question over the order, the line editor over the order.
inline void keyOverAPage(E2eApp& app, E2eLayout layout, const QString& over, int key) {
    tallyra::AppComposition& program = *app.program;
    QVERIFY(openMainPage(app, layout, {"HOME", "BILL", "RS_INOUT_WARD", "NK", "XK"}));
    if (over == QLatin1String("sheet")) {
        program.navigator.open(route_names::warehouse);
        const QString listPage =
            QString::fromLatin1(layout == E2eLayout::Tablet ? "warehouseDesktopPage" : "warehousePage");
        KMT_WAIT_FOR_ITEM(app.ui, listPage);
        KMT_TRY_AT_REST(app.ui.find(listPage));
        auto* list = program.registry.find<rs_inoutward::WarehouseCtrl>();
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->loadedCount() > 0 && list->runningActions() == 0, 10000);
        KMT_CLICK(app.ui, "warehouseAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "selectProductImportWarehousePage");
        auto* form = program.registry.find<rs_inoutward::CreateImportWarehouseCtrl>();
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(form->rows().size() > 0 && form->runningActions() == 0, 10000);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("selectProductImportWarehousePage")));
        int untracked = -1;
        for (int i = 0; i < form->rows().size() && untracked < 0; ++i)
            if (!form->rows().at(i).inventoryTracking && form->rows().at(i).isPrimary)
                untracked = i;
        QVERIFY(untracked >= 0);
        const QString tile = QStringLiteral("importWarehouseProduct_%1").arg(untracked);
        KMT_WAIT_FOR_ITEM(app.ui, tile);
        KMT_CLICK(app.ui, tile);
        QTRY_COMPARE(form->sheet(), QStringLiteral("addInventory"));
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseSheet");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("importWarehouseSheet")));
        // The sheet itself, the popup its item belongs to.
        const QPointer<QObject> sheet = app.ui.find(QStringLiteral("importWarehouseSheet"))->parent();
        QVERIFY(sheet && sheet->property("opened").toBool());
        const QString route = program.navigator.currentRoute();
        const int depth = program.navigator.depth();

        QTest::keyClick(program.window(), Qt::Key(key));
        QTRY_VERIFY(form->sheet().isEmpty());
        QVERIFY(sheet);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QTest::qWait(300);
        QCOMPARE(program.navigator.currentRoute(), route);
        QCOMPARE(program.navigator.depth(), depth);
        QCOMPARE(program.registry.find<rs_inoutward::CreateImportWarehouseCtrl>(), form);
        KMT_VERIFY_QML_CLEAN(app);
        return;
    }

    bill::CreateOrderCtrlImp* order = openOrderWithTwoLines(app);
    QVERIFY(order);
    if (over == QLatin1String("dialog")) {
        // The page's question, asked by its own back control.
        order->checkBackButton();
        KMT_WAIT_FOR_ITEM(app.ui, "confirmDialog");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
        QTest::keyClick(program.window(), Qt::Key(key));
        QTRY_COMPARE(program.showPopup.openDialogCount(), 0);
    } else {
        if (layout == E2eLayout::Phone) {
            KMT_CLICK(app.ui, "orderCartButton");
            QTRY_VERIFY(!order->isSelectProduct());
        }
        KMT_WAIT_FOR_ITEM(app.ui, "orderLineCard0");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("orderLineCard0")));
        const double quantity = order->cartModel()->at(0).quantity;
        KMT_CLICK(app.ui, "orderLineCard0");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(bill::RoutePageOrderEdit::productDetail), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "quickCreateProductOrderPage");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("quickCreateProductOrderPage")));
        QTest::keyClick(program.window(), Qt::Key(key));
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(route_names::createOrder), 10000);
        QCOMPARE(order->cartModel()->at(0).quantity, quantity);
    }
    QTest::qWait(300);
    QCOMPARE(program.navigator.currentRoute(), QString(route_names::createOrder));
    QCOMPARE(program.navigator.depth(), 2);
    QCOMPARE(program.registry.find<bill::CreateOrderCtrl>(), static_cast<bill::CreateOrderCtrl*>(order));
    QCOMPARE(order->calc.listProductOrder.size(), 2);
    KMT_VERIFY_QML_CLEAN(app);
}

} // namespace kmt::test
