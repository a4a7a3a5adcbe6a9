// A processing bill cancelled from its row of the bill list, with the kitchen flow on, in both
// layouts: the server keeps the bill as cancelled, the cancel notice asks the server for the bill's
// tickets by processing area, and each area's ticket is printed on the loopback printer, one after
// the other, before the notice closes with "Huỷ đơn hàng thành công!".

#include "e2e_app.h"
#include "e2e_order_steps.h"
#include "e2e_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "support/await.h"
#include "support/printer_fixture.h"

#include <QJsonArray>
#include <QQuickWindow>

using kmt::bill::OrderViewCtrl;

namespace {

// The sample shop's processing bill of today with a drink and a dish.
constexpr qint64 kCancelledBill = 8007;

kmt::DisplayConfigModel cancelNoticeEntry(const QString& code, int position) {
    kmt::DisplayConfigModel e;
    e.code = code;
    e.position = position;
    e.active = true;
    return e;
}

} // namespace

class TestE2eBillCancelNotice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cancelFromTheListPrintsEveryArea_data() { kmt::test::e2eLayouts(); }
    void cancelFromTheListPrintsEveryArea() {
        QFETCH(bool, tablet);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        // Signed in as the owner of company 2001, with every right and the kitchen flow on.
        QVERIFY(kmt::test::signInAsShopOwner(app, tablet));
        program.appInfor.lastCompany.displayConfig = QStringLiteral("[...]");
        program.appInfor.listDisplayConfig = {
            cancelNoticeEntry(QStringLiteral("DC/DH"), 3), cancelNoticeEntry(QStringLiteral("HT/DH"), 4),
            cancelNoticeEntry(QStringLiteral("DH/DH"), 5), cancelNoticeEntry(QStringLiteral("KITCHEN"), 6)};
        program.appInfor.convertListDisplayConfigToMap();
        auto* printSetting = program.registry.find<kmt::print::PrintSetting>();
        QVERIFY(printSetting);
        printSetting->setNetworkPort(printer.port());

        OrderViewCtrl* list = kmt::test::openBillList(app, tablet);
        QVERIFY(list);
        QVERIFY(list->isKitchen());
        const QString rowName = QStringLiteral("billRow_%1").arg(kCancelledBill);
        KMT_WAIT_FOR_ITEM(app.ui, rowName);

        // The row's own cancel button, then the question.
        QTest::qWait(300);
        QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(app.ui.find(rowName),
                                                             QStringLiteral("billRowButton_bills_cancel"))));
        KMT_WAIT_FOR_ITEM(app.ui, "confirmDialog");
        QTest::qWait(300);
        KMT_CLICK(app.ui, "confirmButton");
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::sampleBillStatus(app.server, kCancelledBill), 2, 10000);

        // The notice lists the bill's areas as the server splits its lines.
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::bill::RoutePageOrderView::previewPage), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "previewArea0");
        auto* preview = program.registry.find<kmt::print::PreviewCtrl>();
        QVERIFY(preview);
        QTRY_COMPARE(preview->runningActions(), 0);
        const int areas = int(preview->listPrintInfo.size());
        QCOMPARE(areas, 2);

        QStringList printedDishes;
        for (int area = 0; area < areas; ++area) {
            const QString areaName = QStringLiteral("previewArea%1").arg(area);
            KMT_WAIT_FOR_ITEM(app.ui, areaName);
            QTest::qWait(400);
            KMT_CLICK(app.ui, areaName);
            QTRY_VERIFY(app.ui.find("previewPrint") && app.ui.find("previewPrint")->isVisible());
            for (const auto& line : preview->orderModel.lines())
                printedDishes.append(line.productName);
            QTest::qWait(300);
            KMT_CLICK(app.ui, "previewPrint");
            // Each print asks for a printer again: the till's printer on loopback.
            KMT_WAIT_FOR_ITEM(app.ui, "printerRow0");
            QTest::qWait(400);
            KMT_CLICK(app.ui, "printerRow0");
            QVERIFY(printer.waitForJobs(area + 1, 10000));
        }
        printedDishes.sort();
        QCOMPARE(printedDishes, (QStringList{QStringLiteral("Nước suối"), QStringLiteral("Phở bò tái")}));
        for (const kmt::test::PrintedJob& job : printer.jobs()) {
            QVERIFY2(job.error.isEmpty(), qPrintable(job.error));
            QVERIFY(!job.image.isNull());
            QVERIFY(job.cut);
        }

        // The last area printed closes the notice; the cancel is then confirmed to the cashier and
        // the list shows the bill cancelled.
        QTRY_VERIFY_WITH_TIMEOUT(
            program.navigator.currentRoute() != QString(kmt::bill::RoutePageOrderView::previewPage), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        QCOMPARE(printer.jobs().size(), areas);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const auto& row : list->rows()->rows())
                    if (row.id == kCancelledBill)
                        return row.status == 2;
                return false;
            }(),
            10000);
        KMT_SCREENSHOT(app.ui, tablet ? QStringLiteral("e2e_cancel_notice_tablet")
                                      : QStringLiteral("e2e_cancel_notice_phone"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eBillCancelNotice)
#include "tst_e2e_bill_cancel_notice.moc"
