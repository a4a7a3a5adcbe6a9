// An order taken while the server is gone still prints, in both layouts, against the sample server
// and the loopback printer: the main page's start and the order page, online, keep the printers,
// the processing areas and the catalogue; the server then stops. An order saved offline prints its
// kitchen ticket (split by the processing areas as kept) and a paid one its receipt, each through
// the printer picker's kept printers, and no popup says the server cannot be reached.

#include "e2e_app.h"
#include "e2e_order_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "support/await.h"
#include "support/printer_fixture.h"

#include <QDeadlineTimer>
#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>

using kmt::bill::CreateOrderCtrl;

namespace {

constexpr qint64 kCompany = 2001;
const QString kDeviceName = QStringLiteral("Quầy thu ngân 1");

kmt::DisplayConfigModel offlinePrintEntry(const QString& code, const QString& name) {
    kmt::DisplayConfigModel e;
    e.code = code;
    e.displayName = name;
    e.active = true;
    return e;
}

// The server stops: it takes no new connection and drops the ones it holds.
void offlinePrintStopServer(sample::SampleServer& server) {
    for (QTcpServer* listener : server.servers())
        listener->close();
    for (QTcpSocket* socket : server.findChildren<QTcpSocket*>())
        socket->abort();
}

// Waits for the print preview and prints it (its first area, when it lists areas) on the first
// printer of the picker; true once the printer holds `jobs` jobs.
bool offlinePrintThrough(kmt::test::E2eApp& app, kmt::test::PrinterFixture& printer, int jobs) {
    if (!app.ui.waitForItem(QStringLiteral("previewTicket"), 15000))
        return false;
    QDeadlineTimer shown(10000);
    while (!shown.hasExpired() && !kmt::test::itemShown(app, QStringLiteral("previewPrint")) &&
           !kmt::test::itemShown(app, QStringLiteral("previewArea0")))
        QTest::qWait(50);
    if (kmt::test::itemShown(app, QStringLiteral("previewArea0"))) {
        QTest::qWait(300);
        if (!app.ui.click(app.ui.find(QStringLiteral("previewArea0"))))
            return false;
        QDeadlineTimer ticket(5000);
        while (!ticket.hasExpired() && !kmt::test::itemShown(app, QStringLiteral("previewPrint")))
            QTest::qWait(50);
    }
    QTest::qWait(300);
    if (!app.ui.click(app.ui.find(QStringLiteral("previewPrint"))))
        return false;
    if (!app.ui.waitForItem(QStringLiteral("printerRow0"), 10000))
        return false;
    QTest::qWait(500);
    if (!app.ui.click(app.ui.find(QStringLiteral("printerRow0"))))
        return false;
    return printer.waitForJobs(jobs, 15000);
}

} // namespace

class TestE2eOfflinePrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void offlineOrderPrintsItsTickets_data() { kmt::test::e2eLayouts(); }
    void offlineOrderPrintsItsTickets() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(tablet ? QSize(1280, 860) : QSize(420, 860));
        QTRY_COMPARE(program.navigator.tabletLayout(), tablet);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);

        // Signed in as the owner of company 2001, every right, the kitchen flow on.
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), kCompany));
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyDeviceName), kDeviceName));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.lastCompany.id = kCompany;
        program.appInfor.listDisplayConfig = {
            offlinePrintEntry(QStringLiteral("KITCHEN"), QStringLiteral("Bếp"))};
        program.appInfor.convertListDisplayConfigToMap();
        auto* printSetting = program.registry.find<kmt::print::PrintSetting>();
        QVERIFY(printSetting);
        printSetting->setNetworkPort(printer.port());

        // Online: the main page's start keeps the printers and the areas that print; the order
        // page downloads the catalogue into the offline boxes.
        program.navigator.offAllNamed(kmt::route_names::pageBuilder);
        const kmt::print::PrintOfflineCopy copy = printSetting->offlineCopy();
        QTRY_VERIFY_WITH_TIMEOUT(!copy.areas(kCompany).isEmpty() && !copy.printers(kCompany).isEmpty(),
                                 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!program.connectivity.isOffline(), 5000);
        program.navigator.open(kmt::route_names::createOrder);
        auto* order = program.registry.find<CreateOrderCtrl>();
        QVERIFY(order);
        auto* boxes = program.registry.find<kmt::bill::OfflineBoxStore>();
        QVERIFY(boxes);
        QTRY_VERIFY_WITH_TIMEOUT(!boxes->products().keys().isEmpty() && !boxes->customers().keys().isEmpty(),
                                 15000);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        program.navigator.back();
        QTRY_VERIFY_WITH_TIMEOUT(!program.registry.isRegistered<CreateOrderCtrl>(), 10000);

        // The server goes away.
        offlinePrintStopServer(app.server);
        kmt::test::await(program.connectivity.checkConnect(true));
        QTRY_VERIFY_WITH_TIMEOUT(program.connectivity.isOffline(), 10000);
        for (int i = 0; i < 5 && program.showPopup.openDialogCount() > 0; ++i)
            program.showPopup.dismissDialog();

        // An order saved offline: its kitchen ticket, split by the kept areas.
        program.navigator.open(kmt::route_names::createOrder);
        order = program.registry.find<CreateOrderCtrl>();
        QVERIFY(order);
        QTRY_VERIFY_WITH_TIMEOUT(order->gridModel()->rowCount() > 3, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        kmt::test::tapTilesUntil(app, *order, [&] { return !order->calc.listProductOrder.isEmpty(); });
        if (QTest::currentTestFailed())
            return;
        if (!tablet) {
            KMT_CLICK(app.ui, "orderCartButton");
            QTRY_VERIFY(!order->isSelectProduct());
        }
        QTest::qWait(300);
        QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
        QVERIFY(bar);
        QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(bar, QStringLiteral("multiSecondButton"))));
        QVERIFY(offlinePrintThrough(app, printer, 1));
        QTRY_VERIFY_WITH_TIMEOUT(order->cartLineCount() == 0 && order->runningActions() == 0, 15000);
        QCOMPARE(program.showPopup.openDialogCount(), 0);

        // A second order paid offline: its receipt.
        if (!tablet && !order->isSelectProduct()) {
            KMT_WAIT_FOR_ITEM(app.ui, "orderEmpty");
            KMT_CLICK(app.ui, "orderEmpty");
            QTRY_VERIFY(order->isSelectProduct());
        }
        QTRY_VERIFY_WITH_TIMEOUT(order->gridModel()->rowCount() > 3, 10000);
        kmt::test::tapTilesUntil(app, *order, [&] { return !order->calc.listProductOrder.isEmpty(); });
        if (QTest::currentTestFailed())
            return;
        if (!tablet) {
            KMT_CLICK(app.ui, "orderCartButton");
            QTRY_VERIFY(!order->isSelectProduct());
        }
        QTest::qWait(300);
        bar = app.ui.find(QStringLiteral("orderActionBar"));
        QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(bar, QStringLiteral("multiMainButton"))));
        KMT_WAIT_FOR_ITEM(app.ui, "payBottomSheet");
        QTest::qWait(500);
        KMT_CLICK(app.ui, "payConfirm");
        QVERIFY(offlinePrintThrough(app, printer, 2));
        QTRY_VERIFY_WITH_TIMEOUT(order->cartLineCount() == 0 && order->runningActions() == 0, 15000);

        for (const kmt::test::PrintedJob& job : printer.jobs()) {
            QVERIFY2(job.error.isEmpty(), qPrintable(job.error));
            QVERIFY(job.cut);
            QVERIFY(!job.image.isNull());
        }
        // Nothing said the server cannot be reached.
        QCOMPARE(program.showPopup.openDialogCount(), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eOfflinePrint)
#include "tst_e2e_offline_print.moc"
