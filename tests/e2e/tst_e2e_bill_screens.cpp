// The bill tab against the sample server, in both layouts: the list of the company's bills,
// filtered to today through the filter sheet and its presets, a processing bill opened (its own
// page on phones, the pane beside the list on tablets) and cancelled from the detail's menu; the
// server keeps the bill as cancelled and the list shows it so.

#include "e2e_app.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "support/await.h"

#include <QJsonArray>
#include <QQuickWindow>

using kmt::bill::OrderDetailCtrl;
using kmt::bill::OrderViewCtrl;

namespace {

// The sample shop's last processing bill of today.
constexpr qint64 kOpenBill = 8009;

// Whether the list holds a bill of another day than today.
bool holdsOtherDays(const OrderViewCtrl& list) {
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (const auto& row : list.rows()->rows())
        if (row.billDay() != today)
            return true;
    return false;
}

QList<qint64> rowIdsOf(const OrderViewCtrl& list) {
    QList<qint64> ids;
    for (const auto& row : list.rows()->rows())
        ids.append(row.id);
    return ids;
}

} // namespace

class TestE2eBillScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterOpenAndCancelABill_data() { kmt::test::e2eLayouts(); }
    void filterOpenAndCancelABill() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        if (tablet)
            program.window()->resize(1280, 860);
        else
            program.window()->resize(420, 860);
        QTRY_COMPARE(program.navigator.tabletLayout(), tablet);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        // Signed in as the owner of company 2001, with every right.
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.lastCompany.id = 2001;

        program.navigator.open(kmt::route_names::orderView);
        KMT_WAIT_FOR_ITEM(app.ui, tablet ? "orderViewWindowsPage" : "orderPage");
        auto* list = program.registry.find<OrderViewCtrl>();
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(holdsOtherDays(*list), 10000);
        QTRY_COMPARE(list->runningActions(), 0);
        KMT_WAIT_FOR_ITEM(app.ui, QStringLiteral("billRow_%1").arg(kOpenBill));

        // The filter sheet starts empty; today's preset fills both dates, and applying it reloads
        // the list with today's bills only.
        QTest::qWait(300);
        KMT_CLICK(app.ui, "billFilterButton");
        KMT_WAIT_FOR_ITEM(app.ui, "filterBillOptional");
        QCOMPARE(app.ui.find("filterBillClear")->isVisible(), false);
        QTest::qWait(400);
        KMT_CLICK(app.ui, "filterBillOptional");
        KMT_WAIT_FOR_ITEM(app.ui, "preset_bills_today");
        QTest::qWait(400);
        KMT_CLICK(app.ui, "preset_bills_today");
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QTRY_COMPARE(kmt::test::WindowDriver::findIn(app.ui.find("filterBillFromDate"), "value")
                         ->property("text")
                         .toString(),
                     today);
        QTest::qWait(400);
        KMT_CLICK(app.ui, "filterBillApply");
        QTRY_VERIFY_WITH_TIMEOUT(list->isFilter(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!holdsOtherDays(*list) && list->runningActions() == 0, 10000);
        QVERIFY(rowIdsOf(*list).contains(kOpenBill));
        QCOMPARE(list->orderRequest().fromDate->date(), QDate::currentDate());
        QCOMPARE(*list->orderRequest().toDate, QDate::currentDate().startOfDay());
        KMT_WAIT_FOR_ITEM(app.ui, "billFilterMark");
        QVERIFY(app.ui.find("billFilterMark")->isVisible());

        // The processing bill opens: its own page on phones, the pane beside the list on tablets.
        QTest::qWait(300);
        KMT_CLICK(app.ui, QStringLiteral("billRow_%1").arg(kOpenBill));
        if (!tablet)
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                      QString(kmt::bill::RoutePageOrderView::orderDetail), 5000);
        KMT_WAIT_FOR_ITEM(app.ui, "orderDetailPage");
        auto* detail = program.registry.find<OrderDetailCtrl>();
        QVERIFY(detail);
        QTRY_COMPARE_WITH_TIMEOUT(detail->billView().value(QStringLiteral("id")).toLongLong(), kOpenBill,
                                  10000);
        QCOMPARE(detail->status(), 0);
        KMT_WAIT_FOR_ITEM(app.ui, "detailLine_0");
        QCOMPARE(app.ui.find("detailStatusName")->property("text").toString(), QStringLiteral("Đang xử lý"));
        QCOMPARE(app.ui.find("multiMainButton")->property("title").toString(),
                 QStringLiteral("bills_complete"));

        // Cancel from the menu; the question, then the server cancels it.
        QTest::qWait(300);
        KMT_CLICK(app.ui, "multiMoreButton");
        KMT_WAIT_FOR_ITEM(app.ui, "menu_bills_cancelBill");
        QTest::qWait(400);
        KMT_CLICK(app.ui, "menu_bills_cancelBill");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmDialog");
        QTest::qWait(300);
        KMT_CLICK(app.ui, "confirmButton");
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::sampleBillStatus(app.server, kOpenBill), 2, 10000);
        // The kitchen flow of company 2001 is on: the cancel notice opens the print entry over the
        // page; it is closed as a cashier would.
        QTRY_VERIFY_WITH_TIMEOUT(program.navigator.currentRoute() ==
                                         QString(kmt::bill::RoutePageOrderView::previewPage) ||
                                     detail->runningActions() == 0,
                                 10000);
        if (program.navigator.currentRoute() == QString(kmt::bill::RoutePageOrderView::previewPage))
            program.navigator.back();
        QTRY_COMPARE_WITH_TIMEOUT(detail->status(), 2, 10000);
        QTRY_COMPARE(app.ui.find("detailStatusName")->property("text").toString(), QStringLiteral("Hủy"));
        // A cancelled bill: a new order is all the bar offers, and no menu.
        QCOMPARE(app.ui.find("multiMainButton")->property("title").toString(),
                 QStringLiteral("bills_addNewBill"));
        QVERIFY(!app.ui.find("multiMoreButton") || !app.ui.find("multiMoreButton")->isVisible());

        // The list, reloaded under its filter, shows the bill cancelled.
        if (!tablet) {
            program.navigator.back();
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::orderView),
                                      5000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const auto& row : list->rows()->rows())
                    if (row.id == kOpenBill)
                        return row.status == 2;
                return false;
            }(),
            10000);
        QVERIFY(list->isFilter());
        QVERIFY(!holdsOtherDays(*list));
        KMT_SCREENSHOT(app.ui,
                       tablet ? QStringLiteral("e2e_bills_tablet") : QStringLiteral("e2e_bills_phone"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eBillScreens)
#include "tst_e2e_bill_screens.moc"
