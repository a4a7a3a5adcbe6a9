// The server goes away in the middle of a run, in both layouts, while the bill tab is open: the
// first request that cannot reach it makes the program offline at once (not at the next periodic
// probe), and the tab turns to the orders waiting in the offline boxes. Tapping the tab again
// while offline meets the no-connection dialog, as every gated tab does; once the server is back
// the waiting order is synced from its row.

#include "e2e_app.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/data/repository/create_order_offline_repository.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_offline_ctrl.h"
#include "support/await.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace kmt::bill;

namespace {

constexpr qint64 kCompany = 2001;
// A device name the sample server knows for the company: the home page asks for none.
const QString kDeviceName = QStringLiteral("Quầy thu ngân 1");

// The server stops: it takes no new connection and drops the ones it holds.
void stopServer(sample::SampleServer& server) {
    for (QTcpServer* listener : server.servers())
        listener->close();
    for (QTcpSocket* socket : server.findChildren<QTcpSocket*>())
        socket->abort();
}

// One order taken offline earlier and waiting for its sync; its record id, or 0.
qint64 storeWaitingOrder(tallyra::AppComposition& program) {
    auto* boxes = program.registry.find<OfflineBoxStore>();
    if (!boxes)
        return 0;
    CreateOrderOfflineRepository saver(boxes);
    OrderModelOffline order;
    order.comId = kCompany;
    order.customerName = QStringLiteral("Khách lẻ");
    order.billDate = QStringLiteral("2026-12-15 10:15:00");
    order.totalAmount = 30000;
    OrderProductOffline line;
    line.productId = 401;
    line.productProductUnitId = 4101;
    line.productCode = QStringLiteral("P4101");
    line.productName = QStringLiteral("Cà phê sữa");
    line.quantity = 1;
    line.unitId = 11;
    line.unit = QStringLiteral("Ly");
    line.unitPrice = 30000;
    line.amount = 30000;
    line.totalPreTax = 30000;
    line.totalAmount = 30000;
    PaymentOffline payment;
    payment.paymentMethod = QStringLiteral("Tiền mặt");
    payment.amount = 30000;
    const auto saved = kmt::test::await(saver.saveOrder(order, {line}, payment));
    return saved.data ? saved.data->id.value_or(0) : 0;
}

void dismissDialogs(tallyra::AppComposition& program) {
    for (int i = 0; i < 5 && program.showPopup.openDialogCount() > 0; ++i)
        program.showPopup.dismissDialog();
}

} // namespace

class TestE2eOfflineBills : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void serverGoneMidRun_data() { kmt::test::e2eLayouts(); }

    void serverGoneMidRun() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(tablet ? QSize(1280, 860) : QSize(420, 860));
        QTRY_COMPARE(program.navigator.tabletLayout(), tablet);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);

        // Signed in as the owner of company 2001, with every right and the bill tab on.
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), kCompany));
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyDeviceName), kDeviceName));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.lastCompany.id = kCompany;
        kmt::DisplayConfigModel bill;
        bill.code = QStringLiteral("BILL");
        bill.displayName = QStringLiteral("Hóa đơn");
        bill.active = true;
        program.appInfor.listDisplayConfig = {bill};
        program.appInfor.convertListDisplayConfigToMap();
        const qint64 waitingId = storeWaitingOrder(program);
        QVERIFY(waitingId > 0);
        const QString row = QStringLiteral("billRow_%1").arg(waitingId);

        program.navigator.offAllNamed(kmt::route_names::pageBuilder);
        KMT_WAIT_FOR_ITEM(app.ui, "tab_bill");
        QTRY_VERIFY_WITH_TIMEOUT(!program.connectivity.isOffline(), 5000);
        // The dialog went without a tap (a user's tap on it would be a tap of its own): the tab's
        // next tap comes once the guard's window for its last one is over.
        QTest::qWait(int(kmt::TapGuard::windowMs));
        KMT_CLICK(app.ui, "tab_bill");
        KMT_WAIT_FOR_ITEM(app.ui, "orderPage");
        auto* list = program.registry.find<OrderViewCtrl>();
        QVERIFY(list);
        QVERIFY(list->orderViewOfflineCtrl());
        QTRY_COMPARE_WITH_TIMEOUT(list->orderViewOfflineCtrl()->quantityOffline(), 1, 5000);

        // The server goes away. The periodic probe has just run: it would notice only 10 s on.
        const quint16 port = app.server.servers().value(0) ? app.server.servers().value(0)->serverPort() : 0;
        QVERIFY(port != 0);
        stopServer(app.server);
        auto* periodic = program.connectivity.findChild<QTimer*>(QStringLiteral("periodicProbe"));
        QVERIFY(periodic);
        periodic->start();
        QElapsedTimer noticed;
        noticed.start();
        // A second tap reloads the list: that request finds no server.
        QTest::qWait(300);
        KMT_CLICK(app.ui, "tab_bill");
        // Within the failed request's own check (its probe gives up after 5 s), before the 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(program.connectivity.isOffline(), 8000);
        QVERIFY2(noticed.elapsed() < 8000, qPrintable(QString::number(noticed.elapsed())));
        dismissDialogs(program);

        // Offline, the tab lists the waiting order; it can be deleted, its sync waits for the server.
        KMT_WAIT_FOR_ITEM(app.ui, "orderViewOfflinePage");
        QCOMPARE(app.ui.find("offlinePageAppBar")->property("title").toString(),
                 QStringLiteral("bills_billOfflineTitle"));
        KMT_WAIT_FOR_ITEM(app.ui, row);
        QQuickItem* waiting = app.ui.find(row);
        QVERIFY(kmt::test::WindowDriver::findIn(waiting, QStringLiteral("billRowButton_bills_delete")));
        QVERIFY(!kmt::test::WindowDriver::findIn(waiting, QStringLiteral("billRowButton_bills_sync")));
        QCOMPARE(kmt::test::WindowDriver::findIn(waiting, QStringLiteral("billRowSync"))->property("visible"),
                 true);
        KMT_SCREENSHOT(app.ui,
                       QStringLiteral("e2e_offline_bills_") + QString::fromLatin1(QTest::currentDataTag()));

        // Away and back while offline: the tab is gated like Settings, the dialog offers an
        // offline order and the main page stays on Home.
        QTest::qWait(300);
        KMT_CLICK(app.ui, "tab_home");
        QTRY_VERIFY(app.ui.find("homePage") && app.ui.find("homePage")->isVisible());
        QTest::qWait(300);
        KMT_CLICK(app.ui, "tab_bill");
        KMT_WAIT_FOR_ITEM(app.ui, "noInternetDialog");
        QVERIFY(app.ui.find("homePage")->isVisible());
        dismissDialogs(program);

        // The server comes back: the next probe notices it, and the bill tab lists the waiting
        // order with its sync button above the server's bills.
        QVERIFY(app.server.start(port) == port);
        periodic->setInterval(300);
        periodic->start();
        QTRY_VERIFY_WITH_TIMEOUT(!program.connectivity.isOffline(), 5000);
        // The dialog went without a tap (a user's tap on it would be a tap of its own): the tab's
        // next tap comes once the guard's window for its last one is over.
        QTest::qWait(int(kmt::TapGuard::windowMs));
        KMT_CLICK(app.ui, "tab_bill");
        KMT_WAIT_FOR_ITEM(app.ui, "orderPage");
        KMT_WAIT_FOR_ITEM(app.ui, QStringLiteral("billRowButton_bills_sync"));
        QVERIFY(
            kmt::test::WindowDriver::findIn(app.ui.find(row), QStringLiteral("billRowButton_bills_sync")));
        // The banner above the list counts it and syncs it (the row itself stands in yesterday's
        // group, below today's bills).
        KMT_CLICK(app.ui, "billWaitingToggle");
        KMT_WAIT_FOR_ITEM(app.ui, "billWaitingSyncAll");
        QTest::qWait(300);
        KMT_CLICK(app.ui, "billWaitingSyncAll");
        // On phones each swap of the tab's page made the list's controller anew.
        list = program.registry.find<OrderViewCtrl>();
        QVERIFY(list && list->orderViewOfflineCtrl());
        QTRY_COMPARE_WITH_TIMEOUT(list->orderViewOfflineCtrl()->quantityOffline(), 0, 5000);
        dismissDialogs(program);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eOfflineBills)
#include "tst_e2e_offline_bills.moc"
