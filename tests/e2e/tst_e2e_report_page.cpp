// The report page against the sample server on a tablet: the report tile opens it, "Tháng này"
// chosen in the finance card reloads it over this month, the detail button opens the profit of
// each product, and the table sorts by its revenue header. On a phone the bill tab's "Tạo đơn
// hàng" opens the order page.

#include "e2e_app.h"
#include "e2e_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_report/controller/report_page_controllers.h"
#include "support/await.h"

#include <QQuickItem>

namespace {

// The owner of the sample shop (companies 2001 to 2003, every right).
const QString kReportUser = QStringLiteral("0900000001");

} // namespace

class TestE2eReportPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openChooseAPresetAndSortTheProfits() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "loginUserName");
        QTest::qWait(400);
        KMT_TYPE_TEXT(app.ui, "loginUserName", kReportUser);
        KMT_TYPE_TEXT(app.ui, "loginPassword", app.server.samplePassword());
        KMT_CLICK(app.ui, "loginButton");
        // Three companies: the first, whose catalogue the sample bills sell, is chosen.
        KMT_WAIT_FOR_ITEM(app.ui, "selectCompanyContinue");
        QVERIFY(kmt::test::atRest(app.ui.find(QStringLiteral("selectCompanyContinue"))));
        KMT_CLICK(app.ui, "selectCompanyContinue");
        QTRY_COMPARE_WITH_TIMEOUT(program.appBox.comId(), std::optional<qint64>(2001), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "homePage");
        // No device name on this installation: its sheet opens over the main page and is closed.
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::deviceName),
                                  10000);
        KMT_WAIT_FOR_ITEM(app.ui, "deviceNameSheet");
        program.navigator.back();
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::pageBuilder),
                                  10000);

        QString tile;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(tile = kmt::test::homeTileTitled(app, QStringLiteral("Báo cáo"))).isEmpty(), 10000);
        // The tiles scroll inside their card: the report tile is brought into view first.
        const int tileIndex = tile.section(u'_', 1).toInt();
        QVERIFY(QMetaObject::invokeMethod(app.ui.find(QStringLiteral("homeTiles")), "positionViewAtIndex",
                                          Q_ARG(int, tileIndex), Q_ARG(int, 2 /* GridView.Contain */)));
        QTRY_VERIFY(app.ui.find(tile) && app.ui.find(tile)->isVisible());
        QVERIFY(kmt::test::atRest(app.ui.find(tile)));
        KMT_CLICK(app.ui, tile);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::report), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "reportSplineChart");
        auto* report = qobject_cast<kmt::report::ReportPageController*>(
            program.registry.find<kmt::report::ReportPageController>());
        QVERIFY(report);
        QTRY_VERIFY_WITH_TIMEOUT(report->hotSales()->hasData(), 10000);

        // "Tháng này" in the finance card's presets: the whole page follows this month.
        QVERIFY(kmt::test::atRest(app.ui.find(QStringLiteral("financeTitleChoice"))));
        KMT_CLICK(app.ui, "financeTitleChoice");
        KMT_WAIT_FOR_ITEM(app.ui, "dropdownItem2");
        KMT_CLICK(app.ui, "dropdownItem2");
        const QDate today = QDate::currentDate();
        const QString firstDay = QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd/MM/yyyy"));
        QTRY_COMPARE(report->line()->fromText(), firstDay);
        QCOMPARE(report->line()->chosenPreset(), 2);
        QTRY_COMPARE(app.ui.find(QStringLiteral("financeDatesFromValue"))->property("text").toString(),
                     firstDay);
        QTRY_VERIFY_WITH_TIMEOUT(
            !report->inventory()->isLoading() && report->inventory()->items()->count() > 0, 10000);
        KMT_SCREENSHOT(app.ui, QStringLiteral("e2e_report_finance"));

        // The profit of each product over the same month, sorted by revenue, smallest first.
        // The preset list fades out over the page: the tap waits until it is gone and the button
        // has settled.
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "dropdownItem2");
        QVERIFY(kmt::test::atRest(app.ui.find(QStringLiteral("reportDetailButton"))));
        KMT_CLICK(app.ui, "reportDetailButton");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::reportProfit),
                                  10000);
        KMT_WAIT_FOR_ITEM(app.ui, "profitTableRow_1");
        auto* profit = qobject_cast<kmt::report::ProductProfitStatsController*>(
            program.registry.find<kmt::report::ProductProfitStatsController>());
        QVERIFY(profit);
        QCOMPARE(profit->stats()->fromDate, QDate(today.year(), today.month(), 1));
        QVERIFY(kmt::test::atRest(app.ui.find(QStringLiteral("profitTableHead_3"))));
        KMT_CLICK(app.ui, "profitTableHead_3");
        QTRY_COMPARE(profit->sortType(), kmt::report::SortProfitType::revenueAsc);
        const auto& rows = profit->windowShownRows();
        QVERIFY(rows.size() > 1);
        for (qsizetype i = 1; i < rows.size(); ++i)
            QVERIFY(rows.at(i - 1).revenue.value <= rows.at(i).revenue.value);
        QCOMPARE(app.ui.find(QStringLiteral("profitTableRow_0Cell_1"))->property("text").toString(),
                 rows.first().name);
        KMT_SCREENSHOT(app.ui, QStringLiteral("e2e_report_profit"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The bill chart in full mode starts a new order, as the home block's button does.
    void theBillTabCreatesAnOrderOnAPhone() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(400, 860);
        QTRY_VERIFY(!program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyDeviceName),
                                            QStringLiteral("Quầy thu ngân 1")));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.lastCompany.id = 2001;
        QList<kmt::DisplayConfigModel> entries;
        for (const char* code : {"HOME", "BILL_ORDER", "INVOICE", "REPORT"}) {
            kmt::DisplayConfigModel entry;
            entry.code = QString::fromLatin1(code);
            entry.displayName = entry.code;
            entry.active = true;
            entries.append(entry);
        }
        program.appInfor.listDisplayConfig = entries;
        program.appInfor.convertListDisplayConfigToMap();
        program.navigator.offAllNamed(kmt::route_names::pageBuilder);
        KMT_WAIT_FOR_ITEM(app.ui, "homeChartWidget");

        program.navigator.open(kmt::route_names::report);
        KMT_WAIT_FOR_ITEM(app.ui, "reportTab_1");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("reportTab_1")));
        KMT_CLICK(app.ui, "reportTab_1");
        KMT_WAIT_FOR_ITEM(app.ui, "billCreateFullButton");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("billCreateFullButton")));
        KMT_CLICK(app.ui, "billCreateFullButton");
        // A shop without its invoice settings is asked first; "Tạo đơn hàng" goes on anyway.
        QTRY_VERIFY_WITH_TIMEOUT(program.navigator.currentRoute() == QString(kmt::route_names::createOrder) ||
                                     app.ui.find(QStringLiteral("confirmDialog")),
                                 10000);
        if (program.navigator.currentRoute() != QString(kmt::route_names::createOrder)) {
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
            KMT_CLICK(app.ui, "confirmButton");
        }
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eReportPage)
#include "tst_e2e_report_page.moc"
