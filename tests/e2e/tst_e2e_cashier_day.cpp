// The sample shop's second login, its cashier ("0900000002", role "Thu ngân", one company), signed
// in through the login page in both layouts: the home page's order button opens the order page,
// the bills tab the bill list and the report tile the reports, and none of them answers "Bạn không
// có quyền truy cập chức năng này". The account once held the staff list and the products alone.

#include "e2e_app.h"
#include "e2e_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"
#include "support/await.h"

#include <QQuickItem>

namespace {

const QString kCashier = QStringLiteral("0900000002");

} // namespace

class TestE2eCashierDay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sellsSeesTheBillsAndTheReports_data() { kmt::test::e2eLayouts(); }
    void sellsSeesTheBillsAndTheReports() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(
            kmt::test::e2eWindowSize(tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone));
        QTRY_COMPARE(program.navigator.tabletLayout(), tablet);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        // A known device: the home page opens no device-name sheet.
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyDeviceName),
                                            QStringLiteral("Quầy thu ngân 1")));

        // Every refusal of a right from here on.
        QStringList refused;
        QObject watching;
        QObject::connect(&program.showPopup, &kmt::ShowPopup::openDialogCountChanged, &watching, [&] {
            for (QObject* dialog : program.showPopup.openDialogs()) {
                const QString message = dialog->property("message").toString();
                if (message == QLatin1String("label_accessDenied") ||
                    message == kmt::tr(QStringLiteral("label_accessDenied")))
                    refused.append(program.navigator.currentRoute());
            }
        });

        KMT_WAIT_FOR_ITEM(app.ui, "loginUserName");
        QTest::qWait(400);
        KMT_TYPE_TEXT(app.ui, "loginUserName", kCashier);
        KMT_TYPE_TEXT(app.ui, "loginPassword", app.server.samplePassword());
        KMT_CLICK(app.ui, "loginButton");
        QTRY_COMPARE_WITH_TIMEOUT(program.appBox.comId(), std::optional<qint64>(2002), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "homePage");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::pageBuilder),
                                  10000);

        // Selling: the order button opens the order page (through the store's configuration
        // question when the shop is not set up for invoices).
        KMT_WAIT_FOR_ITEM(app.ui, "homeCreateOrder");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("homeCreateOrder")));
        KMT_CLICK(app.ui, "homeCreateOrder");
        QTRY_VERIFY_WITH_TIMEOUT(program.navigator.currentRoute() ==
                                         QLatin1String(kmt::route_names::createOrder) ||
                                     app.ui.find(QStringLiteral("confirmDialog")) || !refused.isEmpty(),
                                 10000);
        QVERIFY2(refused.isEmpty(), "the order button was refused");
        if (program.navigator.currentRoute() != QLatin1String(kmt::route_names::createOrder)) {
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
            KMT_CLICK(app.ui, "confirmButton");
        }
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        KMT_WAIT_FOR_ITEM(app.ui, "productGrid");
        program.navigator.back();
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::pageBuilder),
                                  10000);
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("homePage")), 10000);

        // The bills: the tab shows the bill list.
        KMT_WAIT_FOR_ITEM(app.ui, "tab_bill");
        QTest::qWait(300);
        KMT_CLICK(app.ui, "tab_bill");
        KMT_WAIT_FOR_ITEM(app.ui, tablet ? "orderViewWindowsPage" : "orderPage");
        QTRY_VERIFY(
            app.ui.find(QString::fromLatin1(tablet ? "orderViewWindowsPage" : "orderPage"))->isVisible());
        QVERIFY2(refused.isEmpty(), "the bills tab was refused");

        // The reports: the tile opens them.
        KMT_CLICK(app.ui, "tab_home");
        QTRY_VERIFY(app.ui.find(QStringLiteral("homePage"))->isVisible());
        QString tile;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(tile = kmt::test::homeTileTitled(app, QStringLiteral("Báo cáo"))).isEmpty(), 10000);
        const int tileIndex = tile.section(u'_', 1).toInt();
        QVERIFY(QMetaObject::invokeMethod(app.ui.find(QStringLiteral("homeTiles")), "positionViewAtIndex",
                                          Q_ARG(int, tileIndex), Q_ARG(int, 2 /* GridView.Contain */)));
        QTRY_VERIFY(app.ui.find(tile) && app.ui.find(tile)->isVisible());
        KMT_TRY_AT_REST(app.ui.find(tile));
        KMT_CLICK(app.ui, tile);
        QTRY_VERIFY_WITH_TIMEOUT(
            program.navigator.currentRoute() == QLatin1String(kmt::route_names::report) || !refused.isEmpty(),
            10000);
        QVERIFY2(refused.isEmpty(), "the report tile was refused");
        KMT_WAIT_FOR_ITEM(app.ui, "reportPage");
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("reportPage")), 10000);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eCashierDay)
#include "tst_e2e_cashier_day.moc"
