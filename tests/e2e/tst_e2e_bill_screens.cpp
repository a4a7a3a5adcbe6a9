// The bill tab against the sample server, in both layouts: the list of the company's bills,
// filtered to today through the filter sheet and its presets, a processing bill opened (its own
// page on phones, the pane beside the list on tablets), its date shown as every bill's, and
// cancelled from the detail's menu; the server keeps the bill as cancelled and the list shows it
// so. A bill whose promotion has ended, completed from the list: the snack bar names the voucher
// in one sentence and the bill stays processing.

#include "e2e_app.h"
#include "e2e_back_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"
#include "kmt_feat_print_config/feat/printer/esc_pos_raster.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_print_config/feat/printer/socket_printer_transport.h"
#include "support/await.h"
#include "support/printer_fixture.h"
#include "support/test_time.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

using kmt::bill::OrderDetailCtrl;
using kmt::bill::OrderViewCtrl;
using kmt::test::E2eApp;

namespace {

// The sample shop's last processing bill of today.
constexpr qint64 kOpenBill = 8009;
// The sample shop's processing bill whose promotion (HETHAN) has ended.
constexpr qint64 kEndedPromotionBill = 8005;

// Whether the list holds a bill of another day than today.
bool holdsOtherDays(const OrderViewCtrl& list) {
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (const auto& row : list.rows()->rows())
        if (row.billDay() != today)
            return true;
    return false;
}

// A paid bill of the sample shop, reprinted as its receipt.
constexpr qint64 kPaidBill = 8008;
// The sample shop's completed bill HD008006 that still owes 50,000 ₫.
constexpr qint64 kOwingBill = 8006;

// "In lại" from the bill detail's menu, then (after `beforePrint`, given the preview) the
// preview's print button: the preview once it prints or asks.
kmt::print::PreviewCtrl* reprint(kmt::test::E2eApp& app,
                                 const std::function<void(kmt::print::PreviewCtrl&)>& beforePrint = {}) {
    tallyra::AppComposition& program = *app.program;
    QTest::qWait(300);
    if (!app.ui.click(QStringLiteral("multiMoreButton")) ||
        !app.ui.waitForItem(QStringLiteral("menu_bills_rePrint")))
        return nullptr;
    QTest::qWait(400);
    if (!app.ui.click(QStringLiteral("menu_bills_rePrint")))
        return nullptr;
    QDeadlineTimer opened(kmt::test::widenedMs(10000));
    while (!opened.hasExpired() &&
           program.navigator.currentRoute() != QLatin1String(kmt::bill::RoutePageOrderView::previewPage))
        QTest::qWait(50);
    auto* preview = program.registry.find<kmt::print::PreviewCtrl>();
    if (!preview || !app.ui.waitForItem(QStringLiteral("previewPrint")))
        return nullptr;
    if (beforePrint)
        beforePrint(*preview);
    QTest::qWait(400);
    return app.ui.click(QStringLiteral("previewPrint")) ? preview : nullptr;
}

// Whether a dialog or bar named `name` shows `text` in its text item `textItem` within the wait.
bool shows(kmt::test::E2eApp& app, const QString& name, const QString& textItem, const QString& text,
           int waitMs) {
    QDeadlineTimer deadline(kmt::test::widenedMs(waitMs));
    do {
        QQuickItem* item = app.ui.find(name);
        QQuickItem* shown = item ? kmt::test::WindowDriver::findIn(item, textItem) : nullptr;
        if (item && item->isVisible() && shown && shown->property("text").toString() == text)
            return true;
        QTest::qWait(50);
    } while (!deadline.hasExpired());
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
        QVERIFY(kmt::test::signInAsShopOwner(app, tablet));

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
        OrderDetailCtrl* detail = kmt::test::openBillDetail(app, tablet, kOpenBill);
        QVERIFY(detail);
        QTRY_COMPARE_WITH_TIMEOUT(detail->billView().value(QStringLiteral("id")).toLongLong(), kOpenBill,
                                  10000);
        QCOMPARE(detail->status(), 0);
        KMT_WAIT_FOR_ITEM(app.ui, "detailLine_0");
        // The server writes the date in ISO form; the detail shows it as the bills made here.
        const QString shownDate = app.ui.find("detailDate")->property("text").toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"))
                     .match(shownDate)
                     .hasMatch(),
                 qPrintable(shownDate));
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

    // A paid bill's receipt reprinted from the bill list to a printer that never confirms it: one
    // that never reads (the cashier closes the preview while the ticket is on its way, and the
    // failure comes long after), or one that reads the whole receipt (it knows its length) and
    // resets at once, before its acknowledgement. The outcome is said until it is seen, and "In lại" of the
    // same bill, from a new preview, asks before it prints again.
    void aReprintAfterAnUnconfirmedPrintAsksFirst_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("resets");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, never reads", layout) << tablet << false;
            QTest::addRow("%s, reads it all and resets", layout) << tablet << true;
        }
    }
    void aReprintAfterAnUnconfirmedPrintAsksFirst() {
        QFETCH(bool, tablet);
        QFETCH(bool, resets);
        kmt::test::PrinterFixture printer;
        QVERIFY(printer.start());
        if (!resets)
            printer.setMode(kmt::test::PrinterFixture::Mode::stopReading, 1,
                            kmt::test::PrinterFixture::Window::small);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::signInAsShopOwner(app, tablet));
        auto* printSetting = program.registry.find<kmt::print::PrintSetting>();
        QVERIFY(printSetting);
        printSetting->setNetworkPort(printer.port());
        auto* transport = qobject_cast<kmt::print::SocketPrinterTransport*>(
            program.registry.find<kmt::print::PrinterTransport>());
        QVERIFY(transport);
        transport->setWriteDeadlineMs(3000);

        QVERIFY(kmt::test::openBillList(app, tablet));
        const QString rowName = QStringLiteral("billRow_%1").arg(kPaidBill);
        KMT_WAIT_FOR_ITEM(app.ui, rowName);
        kmt::test::scrollToMiddle(app, rowName);
        OrderDetailCtrl* detail = kmt::test::openBillDetail(app, tablet, kPaidBill);
        QVERIFY(detail);
        QTRY_COMPARE_WITH_TIMEOUT(detail->billView().value(QStringLiteral("id")).toLongLong(), kPaidBill,
                                  10000);
        QTRY_COMPARE(detail->status(), 1);

        // The printer that resets reads exactly the receipt's bytes, as the preview sends them.
        kmt::print::PreviewCtrl* preview = reprint(app, [&](kmt::print::PreviewCtrl& shown) {
            auto* imp = qobject_cast<kmt::print::PreviewCtrlImp*>(&shown);
            if (!resets || !imp)
                return;
            QTRY_VERIFY(imp->ticketHeight() > 0);
            const qint64 size =
                kmt::print::escpos::ticketBytes(imp->screenShot(), kmt::print::PrinterConnectionKind::network,
                                                imp->ticketHeight())
                    .size();
            printer.setMode(kmt::test::PrinterFixture::Mode::resetAfter, size,
                            kmt::test::PrinterFixture::Window::holdsTheJob);
            printer.setAcknowledgesBeforeReset(false);
        });
        QVERIFY(preview);
        QCOMPARE(preview->typePrint, 1);
        KMT_WAIT_FOR_ITEM(app.ui, "printerRow0");
        QTest::qWait(400);
        KMT_CLICK(app.ui, "printerRow0");
        if (resets) {
            // Taken whole and reset: not a failure, but no confirmation either; the preview stays.
            QVERIFY2(shows(app, QStringLiteral("snackBar"), QStringLiteral("snackBarText"),
                           QStringLiteral("Đã gửi phiếu tới máy in nhưng máy in không xác nhận. Vui lòng "
                                          "kiểm tra máy in"),
                           10000),
                     "the unconfirmed receipt was not said");
            QCOMPARE(program.navigator.currentRoute(), QString(kmt::bill::RoutePageOrderView::previewPage));
            QVERIFY(printer.waitForJobs(1, 5000));
            QVERIFY2(printer.jobs().first().error.isEmpty(), qPrintable(printer.jobs().first().error));
            QVERIFY(printer.jobs().first().cut);
            // The cashier closes the preview (as its sheet's close does).
            program.navigator.back();
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(
                preview->isBusy(QString::fromLatin1(kmt::print::PreviewCtrlImp::printKey)), 5000);
            QTest::qWait(500);
            // The cashier leaves the preview while the receipt is on its way.
            QTest::keyClick(program.window(), Qt::Key_Escape);
        }
        QTRY_VERIFY_WITH_TIMEOUT(program.navigator.currentRoute() !=
                                     QLatin1String(kmt::bill::RoutePageOrderView::previewPage),
                                 5000);
        if (!resets) {
            // The failure comes once the send gives up, and stays until the cashier closes it.
            const QString failed =
                QStringLiteral("Máy in không nhận hết phiếu. Vui lòng kiểm tra máy in rồi in lại");
            QVERIFY2(shows(app, QStringLiteral("notificationDialog"), QStringLiteral("dialogMessage"), failed,
                           15000),
                     "the failed receipt was not said");
            QTest::qWait(kmt::test::widenedMs(3000));
            QVERIFY(
                shows(app, QStringLiteral("notificationDialog"), QStringLiteral("dialogMessage"), failed, 0));
            KMT_CLICK(app.ui, "closeButton");
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "notificationDialog");
        }
        KMT_WAIT_FOR_ITEM(app.ui, "orderDetailPage");
        QTRY_COMPARE_WITH_TIMEOUT(detail->runningActions(), 0, 10000);

        // The same bill's receipt again, from a new preview: the question comes before any printer.
        const qsizetype jobs = printer.jobs().size();
        preview = reprint(app);
        QVERIFY(preview);
        KMT_WAIT_FOR_ITEM(app.ui, "confirmDialog");
        QCOMPARE(
            kmt::test::WindowDriver::findIn(app.ui.find("confirmDialog"), "dialogMessage")
                ->property("text")
                .toString(),
            QStringLiteral("Lần in trước máy in chưa xác nhận, phiếu có thể đã được in. In lại có thể ra "
                           "hai phiếu. Bạn vẫn muốn in lại?"));
        QVERIFY(!app.ui.find("printerRow0") || !app.ui.find("printerRow0")->isVisible());
        QTest::qWait(300);
        KMT_CLICK(app.ui, "cancelButton");
        QTest::qWait(500);
        QCOMPARE(printer.jobs().size(), jobs);
        KMT_VERIFY_QML_CLEAN(app);
    }

    void anEndedPromotionIsNamedWhenTheBillIsCompleted_data() { kmt::test::e2eLayouts(); }
    // Bill HD008005 carries the promotion HETHAN, which has ended: "Hoàn thành" on its row, the
    // payment taken, then the server's check refuses the voucher.
    void anEndedPromotionIsNamedWhenTheBillIsCompleted() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        QVERIFY(kmt::test::openMainPage(
            app, tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone, {"HOME", "BILL"}));
        QVERIFY(kmt::test::openBillList(app, tablet));
        const QString rowName = kmt::test::billRowAtRest(app, kEndedPromotionBill);
        QVERIFY(!rowName.isEmpty());
        QQuickItem* complete = kmt::test::WindowDriver::findIn(
            app.ui.find(rowName), QStringLiteral("billRowButton_bills_complete"));
        QVERIFY(complete);
        QVERIFY(app.ui.click(complete));
        QVERIFY(kmt::test::paymentSheetAtRest(app));
        KMT_CLICK(app.ui, "payConfirm");

        const auto snackText = [&app] {
            QQuickItem* text = app.ui.find(QStringLiteral("snackBarText"));
            return text && text->isVisible() ? text->property("text").toString() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), QStringLiteral("Mã khuyến mãi HETHAN đã hết hạn"), 10000);
        QTest::qWait(300);
        QCOMPARE(kmt::test::sampleBillStatus(app.server, kEndedPromotionBill), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A debt paid off from the bill's detail on a phone ("Thanh toán" in its "..." sheet): the
    // sheet's button is off while the pay-off and its read-back run; once the bill is read back,
    // the sheet opens with the paid bill's rows, "In lại" first where "Thanh toán" stood, and
    // stays there a while later, and a tap on it opens the reprint, not the cancel's question.
    void theMenuAfterAPayOffHoldsReprintInPlace() {
        E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::openMainPage(app, kmt::test::E2eLayout::Phone, {"HOME", "BILL"}));
        QVERIFY(kmt::test::openBillList(app, false));
        OrderDetailCtrl* detail = kmt::test::openBillDetail(app, false, kOwingBill);
        QVERIFY(detail);
        QCOMPARE(detail->menuRows(), (QStringList{"bills_pay", "bills_rePrint", "bills_cancelBill"}));
        KMT_TRY_AT_REST(program.navigator.currentPage());

        KMT_CLICK(app.ui, "multiMoreButton");
        KMT_WAIT_FOR_ITEM(app.ui, "menu_bills_pay");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("menu_bills_pay")));
        const QPointF firstRowAt = app.ui.find(QStringLiteral("menu_bills_pay"))->mapToScene(QPointF(0, 0));
        KMT_CLICK(app.ui, "menu_bills_pay");
        QVERIFY(kmt::test::paymentSheetAtRest(app));
        KMT_CLICK(app.ui, "payConfirm");
        QTRY_VERIFY_WITH_TIMEOUT(!app.ui.find(QStringLiteral("multiMoreButton"))->isEnabled(), 5000);

        // The bill as the server now holds it: paid off, no "Thanh toán" left.
        QTRY_COMPARE_WITH_TIMEOUT(detail->menuRows(), (QStringList{"bills_rePrint", "bills_cancelBill"}),
                                  10000);
        QTRY_COMPARE_WITH_TIMEOUT(detail->runningActions(), 0, 10000);
        QCOMPARE(detail->orderDetail().payment->debt, 0.0);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("multiMoreButton")));
        QVERIFY(app.ui.find(QStringLiteral("multiMoreButton"))->isEnabled());
        KMT_CLICK(app.ui, "multiMoreButton");
        KMT_WAIT_FOR_ITEM(app.ui, "menu_bills_rePrint");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("menu_bills_rePrint")));
        const QQuickItem* payRow = app.ui.find(QStringLiteral("menu_bills_pay"));
        QVERIFY(!payRow || !payRow->isVisible());
        QQuickItem* rePrint = app.ui.find(QStringLiteral("menu_bills_rePrint"));
        QCOMPARE(rePrint->mapToScene(QPointF(0, 0)), firstRowAt);
        QVERIFY(rePrint->isEnabled());
        QVERIFY(app.ui.find(QStringLiteral("menu_bills_cancelBill"))->isEnabled());
        // The list's refresh and the snack bar of the pay-off have come and gone.
        QTest::qWait(kmt::test::widenedMs(1500));
        QCOMPARE(rePrint->mapToScene(QPointF(0, 0)), firstRowAt);
        KMT_CLICK(app.ui, "menu_bills_rePrint");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::bill::RoutePageOrderView::previewPage), 10000);
        QVERIFY(!app.ui.find(QStringLiteral("confirmDialog")) ||
                !app.ui.find(QStringLiteral("confirmDialog"))->isVisible());
        QCOMPARE(kmt::test::sampleBillStatus(app.server, kOwingBill), 1);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eBillScreens)
#include "tst_e2e_bill_screens.moc"
