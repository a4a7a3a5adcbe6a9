// A till that loses its server keeps printing, in both layouts. Online, the main page keeps the
// company's printers and its processing areas that print, and the order page keeps the catalogue;
// then the server stops. Through the no-connection dialog's "Tạo đơn" the order page opens offline:
// an order sent to the kitchen prints the ticket of its printing area, an order paid at once prints
// its receipt, each on the loopback printer picked among the printers kept, both orders wait on
// the device for their sync, and no save says that the server is gone.

#include "e2e_app.h"
#include "e2e_order_steps.h"
#include "e2e_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/order_offline_ctrls.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/data/repository/order_offline_repository.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"
#include "support/await.h"
#include "support/printer_fixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>

using kmt::bill::CreateOrderCtrl;

namespace {

constexpr qint64 kTillCompany = 2001;
// Bạc xỉu is made at "Quầy pha chế", an area that prints; Hướng dương in "Bếp", which has only
// the kitchen screen and gets no ticket.
constexpr qint64 kTillDrink = 4102;
constexpr qint64 kTillDish = 4121;

// The server stops: it takes no new connection and drops the ones it holds.
void stopTheTillsServer(sample::SampleServer& server) {
    for (QTcpServer* listener : server.servers())
        listener->close();
    for (QTcpSocket* socket : server.findChildren<QTcpSocket*>())
        socket->abort();
}

// Taps the grid's tile of product unit `unit`; the grid stays on the products.
void tapTillTileOf(kmt::test::E2eApp& app, CreateOrderCtrl& order, qint64 unit) {
    int row = -1;
    for (int i = 0; i < order.gridModel()->rowCount() && row < 0; ++i)
        if (order.gridModel()->at(i).productProductUnitId == unit)
            row = i;
    QVERIFY2(row >= 0, qPrintable(QStringLiteral("no tile of %1").arg(unit)));
    // The tile may lie below the grid's fold.
    KMT_WAIT_FOR_ITEM(app.ui, "productGrid");
    QMetaObject::invokeMethod(app.ui.find("productGrid"), "positionViewAtIndex", Q_ARG(int, row),
                              Q_ARG(int, 4 /* GridView.Contain */));
    const QString tile = QStringLiteral("productTile") + QString::number(row);
    KMT_WAIT_FOR_ITEM(app.ui, tile);
    KMT_TRY_AT_REST(app.ui.find(tile));
    KMT_CLICK(app.ui, tile);
    QTRY_VERIFY(kmt::test::orderCartRow(order, unit) >= 0);
}

// On the print preview: the printer picker's first row, the printer kept for the company.
void printOnTheTillsFirstPrinter(kmt::test::E2eApp& app, kmt::test::PrinterFixture& printer, int jobs) {
    KMT_WAIT_FOR_ITEM(app.ui, "previewPrint");
    QTRY_VERIFY(app.ui.find("previewPrint")->isVisible());
    KMT_TRY_AT_REST(app.ui.find("previewPrint"));
    KMT_CLICK(app.ui, "previewPrint");
    KMT_WAIT_FOR_ITEM(app.ui, "printerRow0");
    KMT_TRY_AT_REST(app.ui.find("printerRow0"));
    KMT_CLICK(app.ui, "printerRow0");
    QVERIFY(printer.waitForJobs(jobs, 10000));
}

} // namespace

class TestE2eOfflinePrints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ordersTakenOfflinePrintTheirTickets_data() { kmt::test::e2eLayouts(); }
    void ordersTakenOfflinePrintTheirTickets() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(
            app, tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone, kTillCompany));
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyDeviceName),
                                            QStringLiteral("Quầy thu ngân 1")));
        // The bill tab and the kitchen flow on.
        program.appInfor.lastCompany.displayConfig = QStringLiteral("[...]");
        program.appInfor.listDisplayConfig.clear();
        kmt::test::showDisplayEntries(program, {"HOME", "BILL", "KITCHEN"});
        auto* printSetting = program.registry.find<kmt::print::PrintSetting>();
        QVERIFY(printSetting);
        printSetting->setNetworkPort(printer.port());

        // Online: the main page's start keeps the printers and the printing areas, ...
        program.navigator.offAllNamed(kmt::route_names::pageBuilder);
        KMT_WAIT_FOR_ITEM(app.ui, "tab_bill");
        QTRY_VERIFY_WITH_TIMEOUT(!printSetting->offlineCopy().printers(kTillCompany).isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!printSetting->offlineCopy().areas(kTillCompany).isEmpty(), 10000);
        // ... and an opening of the order page keeps the catalogue.
        program.navigator.open(kmt::route_names::createOrder);
        KMT_WAIT_FOR_ITEM(app.ui, "productGrid");
        {
            auto* online = program.registry.find<CreateOrderCtrl>();
            QVERIFY(online && online->createOrderOffCtrl && online->createOrderOffCtrl->dataCtrl);
            QTRY_COMPARE_WITH_TIMEOUT(online->runningActions(), 0, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(online->createOrderOffCtrl->dataCtrl->runningActions(), 0, 10000);
        }
        program.navigator.back();
        QTRY_COMPARE(program.navigator.currentRoute(), QString(kmt::route_names::pageBuilder));

        // The server stops; the next failure shows the program offline.
        stopTheTillsServer(app.server);
        program.connectivity.checkNowAfterFailure();
        QTRY_VERIFY_WITH_TIMEOUT(program.connectivity.isOffline(), 8000);
        for (int i = 0; i < 5 && program.showPopup.openDialogCount() > 0; ++i)
            program.showPopup.dismissDialog();
        QTRY_COMPARE(program.showPopup.openDialogCount(), 0);

        // The gated bill tab offers an offline order.
        QTest::qWait(300);
        KMT_CLICK(app.ui, "tab_bill");
        KMT_WAIT_FOR_ITEM(app.ui, "noInternetDialog");
        QTest::qWait(300);
        KMT_CLICK(app.ui, "createOrderButton");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        KMT_WAIT_FOR_ITEM(app.ui, "productGrid");
        auto* order = program.registry.find<CreateOrderCtrl>();
        QVERIFY(order);
        QVERIFY(order->isOffline());
        QTRY_VERIFY_WITH_TIMEOUT(order->gridModel()->rowCount() > 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);

        // From here on no dialog opens: a save offline says only that it saved.
        QStringList dialogs;
        QObject watching;
        QObject::connect(&program.showPopup, &kmt::ShowPopup::openDialogCountChanged, &watching, [&] {
            for (QObject* dialog : program.showPopup.openDialogs())
                dialogs.append(dialog->objectName() + QLatin1Char(' ') +
                               dialog->property("message").toString());
        });

        // A drink and a dish, sent to the kitchen: the drink's area prints its ticket.
        tapTillTileOf(app, *order, kTillDrink);
        tapTillTileOf(app, *order, kTillDish);
        if (QTest::currentTestFailed())
            return;
        if (!tablet) {
            KMT_CLICK(app.ui, "orderCartButton");
            QTRY_VERIFY(!order->isSelectProduct());
        }
        QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
        QVERIFY(bar);
        KMT_TRY_AT_REST(bar);
        QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(bar, QStringLiteral("multiMainButton"))));
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::bill::RoutePageOrder::printPreview), 10000);
        auto* preview = program.registry.find<kmt::print::PreviewCtrl>();
        QVERIFY(preview);
        QTRY_COMPARE(preview->listPrintInfo.size(), 1);
        QCOMPARE(preview->listPrintInfo.first().processingAreaName, QStringLiteral("Quầy pha chế"));
        KMT_WAIT_FOR_ITEM(app.ui, "previewArea0");
        KMT_TRY_AT_REST(app.ui.find("previewArea0"));
        KMT_CLICK(app.ui, "previewArea0");
        QTRY_COMPARE(preview->orderModel.lines().size(), 1);
        QCOMPARE(preview->orderModel.lines().first().productProductUnitId, kTillDrink);
        printOnTheTillsFirstPrinter(app, printer, 1);
        if (QTest::currentTestFailed())
            return;
        // The only area printed closes the preview; the page is ready for the next order.
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        QTRY_COMPARE_WITH_TIMEOUT(order->cartLineCount(), 0, 10000);
        QTRY_COMPARE(order->runningActions(), 0);
        QTRY_VERIFY(order->isSelectProduct());

        // A drink paid at once in cash: its receipt.
        tapTillTileOf(app, *order, kTillDrink);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(kmt::test::openCart(app, *order, tablet));
        QVERIFY(kmt::test::payFromOrderMenu(app));
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::bill::RoutePageOrder::printPreview), 10000);
        QTRY_VERIFY(program.registry.isRegistered<kmt::print::PreviewCtrl>() &&
                    program.registry.find<kmt::print::PreviewCtrl>()->typePrint == 1);
        printOnTheTillsFirstPrinter(app, printer, 2);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        QTRY_COMPARE_WITH_TIMEOUT(order->cartLineCount(), 0, 10000);

        for (const kmt::test::PrintedJob& job : printer.jobs()) {
            QVERIFY2(job.error.isEmpty(), qPrintable(job.error));
            QVERIFY(!job.image.isNull());
            QVERIFY(job.cut);
        }
        QCOMPARE(printer.jobs().size(), 2);
        auto* boxes = program.registry.find<kmt::bill::OfflineBoxStore>();
        QVERIFY(boxes);
        QCOMPARE(kmt::bill::OrderOfflineRepository(boxes).countWaiting().dataOrThrow(), 2);
        QVERIFY2(dialogs.isEmpty(), qPrintable(dialogs.join(QLatin1Char('\n'))));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eOfflinePrints)
#include "tst_e2e_offline_prints.moc"
