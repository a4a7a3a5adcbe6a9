// A bill cancelled from its own detail page on a phone, with the kitchen flow on, and the way back
// taken while the server's answer is on its way (the arrow, the back key, Esc): the page waits,
// the cancel notice still comes and prints each area's ticket on the loopback printer, and only
// then does the way back leave. Leaving at once closed the page's controller, which cancelled the
// cancel's request after the server had taken it: the kitchen never heard of it, and nothing was
// said.

#include "e2e_back_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"

#include <QQuickItem>

using kmt::bill::OrderDetailCtrl;
using kmt::bill::OrderViewCtrl;
namespace RoutePageOrderView = kmt::bill::RoutePageOrderView;

namespace {

// The sample shop's processing bill of today with a drink and a dish, in two processing areas.
constexpr qint64 kDetailBill = 8007;

kmt::DisplayConfigModel detailKeysEntry(const QString& code, int position) {
    kmt::DisplayConfigModel e;
    e.code = code;
    e.position = position;
    e.active = true;
    return e;
}

// The way back: 0 the bar's arrow, else the key.
void takeTheWayBack(kmt::test::E2eApp& app, int key) {
    if (key)
        QTest::keyClick(app.program->window(), Qt::Key(key));
    else
        KMT_CLICK(app.ui, "appBarBack");
}

} // namespace

class TestE2eBillDetailKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A column "key" (0 for the bar's arrow) and a row for each way back.
    void aCancelOnItsWayKeepsThePageAndPrints_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("arrow") << 0;
        QTest::newRow("back key") << int(Qt::Key_Back);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void aCancelOnItsWayKeepsThePageAndPrints() {
        QFETCH(int, key);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        // The server takes the cancel at once and answers it a while later.
        sample::SampleServer::Settings settings;
        settings.answerDelayMs = [](const QString& method, const QString& path) {
            return method == QLatin1String("PUT") && path.endsWith(QLatin1String("/bill/cancel-by-id")) ? 1500
                                                                                                        : 0;
        };
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Phone));
        program.appInfor.lastCompany.displayConfig = QStringLiteral("[...]");
        program.appInfor.listDisplayConfig = {
            detailKeysEntry(QStringLiteral("DC/DH"), 3), detailKeysEntry(QStringLiteral("HT/DH"), 4),
            detailKeysEntry(QStringLiteral("DH/DH"), 5), detailKeysEntry(QStringLiteral("KITCHEN"), 6)};
        program.appInfor.convertListDisplayConfigToMap();
        auto* printSetting = program.registry.find<kmt::print::PrintSetting>();
        QVERIFY(printSetting);
        printSetting->setNetworkPort(printer.port());

        program.navigator.open(kmt::route_names::orderView);
        KMT_WAIT_FOR_ITEM(app.ui, "orderPage");
        auto* list = program.registry.find<OrderViewCtrl>();
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        const QString rowName = QStringLiteral("billRow_%1").arg(kDetailBill);
        KMT_WAIT_FOR_ITEM(app.ui, rowName);
        KMT_TRY_AT_REST(app.ui.find(rowName));
        KMT_CLICK(app.ui, rowName);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(RoutePageOrderView::orderDetail),
                                  10000);
        KMT_WAIT_FOR_ITEM(app.ui, "orderDetailPage");
        QQuickItem* page = program.navigator.currentPage();
        auto* detail = program.registry.find<OrderDetailCtrl>();
        QVERIFY(detail);
        QTRY_COMPARE_WITH_TIMEOUT(detail->status(), 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(detail->runningActions(), 0, 10000);
        KMT_TRY_AT_REST(page);

        // Cancelled from the menu, the question confirmed; the server has not answered yet.
        KMT_CLICK(app.ui, "multiMoreButton");
        KMT_WAIT_FOR_ITEM(app.ui, "menu_bills_cancelBill");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("menu_bills_cancelBill")));
        KMT_CLICK(app.ui, "menu_bills_cancelBill");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::sampleBillStatus(app.server, kDetailBill), 2, 10000);
        QTRY_COMPARE(program.showPopup.openDialogCount(), 0);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "confirmDialog");
        QVERIFY(detail->runningActions() > 0);

        takeTheWayBack(app, key);
        QTest::qWait(300);
        QCOMPARE(program.navigator.currentRoute(), QString(RoutePageOrderView::orderDetail));
        QCOMPARE(program.navigator.currentPage(), page);

        // The answer comes: the notice opens over the page and prints each area's ticket.
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(RoutePageOrderView::previewPage),
                                  10000);
        auto* preview = program.registry.find<kmt::print::PreviewCtrl>();
        QVERIFY(preview);
        KMT_WAIT_FOR_ITEM(app.ui, "previewArea0");
        QTRY_COMPARE(preview->runningActions(), 0);
        const int areas = int(preview->listPrintInfo.size());
        QCOMPARE(areas, 2);
        for (int area = 0; area < areas; ++area) {
            const QString areaName = QStringLiteral("previewArea%1").arg(area);
            KMT_WAIT_FOR_ITEM(app.ui, areaName);
            KMT_TRY_AT_REST(app.ui.find(areaName));
            KMT_CLICK(app.ui, areaName);
            QTRY_VERIFY(app.ui.find("previewPrint") && app.ui.find("previewPrint")->isVisible());
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("previewPrint")));
            KMT_CLICK(app.ui, "previewPrint");
            KMT_WAIT_FOR_ITEM(app.ui, "printerRow0");
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("printerRow0")));
            KMT_CLICK(app.ui, "printerRow0");
            QVERIFY(printer.waitForJobs(area + 1, 10000));
        }
        for (const kmt::test::PrintedJob& job : printer.jobs())
            QVERIFY2(job.error.isEmpty(), qPrintable(job.error));

        // The notice closed, the action ends on the page it came from, the bill shown cancelled.
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(RoutePageOrderView::orderDetail),
                                  10000);
        QTRY_COMPARE_WITH_TIMEOUT(detail->runningActions(), 0, 10000);
        QCOMPARE(detail->status(), 2);
        // Its message says how it went.
        QTRY_VERIFY(app.ui.find(QStringLiteral("snackBar")) &&
                    app.ui.find(QStringLiteral("snackBar"))->isVisible());
        QCOMPARE(printer.jobs().size(), areas);

        // Now the way back leaves.
        KMT_TRY_AT_REST(page);
        takeTheWayBack(app, key);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::orderView),
                                  10000);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eBillDetailKeys)
#include "tst_e2e_bill_detail_keys.moc"
