// A till left alone draws nothing: once a page has come up and loaded, its window stays without a
// new frame for two seconds, on the home tab, the settings tab, the report page and the stock
// documents, in both layouts. Any animation left running (a looping icon, a spinner of a hidden
// page) would make the window draw every frame, a CPU core's worth while the shop waits.

#include "e2e_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_ctrl.h"

#include <QElapsedTimer>
#include <QQuickWindow>

#include <atomic>

namespace {

// The one-company user (company 2002) with the sample password.
const QString kIdleUser = QStringLiteral("0900000002");

// How long a page may take to settle (its slide-in, a snack bar fading out, a short
// attention pulse) before its two quiet seconds must have begun, times the time factor.
constexpr qint64 kSettleMs = 8000;
constexpr qint64 kQuietMs = 2000;

// Whether the window draws no frame for two seconds in a row within the settling time; when it
// never does, how many frames it drew in the last two seconds, on the log.
bool comesToRest(QQuickWindow* window, const char* where) {
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> lastFrame{0};
    std::atomic<int> frames{0};
    // Emitted on the render thread where there is one.
    const QMetaObject::Connection counting = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            lastFrame = clock.elapsed();
            ++frames;
        },
        Qt::DirectConnection);
    int framesAtWindow = 0;
    qint64 windowStart = 0;
    bool rested = false;
    while (clock.elapsed() < kmt::test::widenedMs(kSettleMs) + kQuietMs) {
        QTest::qWait(50);
        if (clock.elapsed() - lastFrame >= kQuietMs) {
            rested = true;
            break;
        }
        if (clock.elapsed() - windowStart >= kQuietMs) {
            windowStart = clock.elapsed();
            framesAtWindow = frames;
        }
    }
    QObject::disconnect(counting);
    if (!rested)
        qWarning() << where << "never rested: " << frames - framesAtWindow << "frames in the last"
                   << (clock.elapsed() - windowStart) << "ms; the focus on" << window->activeFocusItem();
    return rested;
}

} // namespace

class TestE2eIdle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesAtRestDrawNothing_data() { kmt::test::e2eLayouts(); }

    void pagesAtRestDrawNothing() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(
            kmt::test::e2eWindowSize(tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone));
        QTRY_COMPARE(program.navigator.tabletLayout(), tablet);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        // A known device: the home page opens no device-name sheet (its field's caret blinks).
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyDeviceName),
                                            QStringLiteral("Quầy thu ngân 1")));
        KMT_WAIT_FOR_ITEM(app.ui, "loginUserName");
        QTest::qWait(400);
        KMT_TYPE_TEXT(app.ui, "loginUserName", kIdleUser);
        KMT_TYPE_TEXT(app.ui, "loginPassword", app.server.samplePassword());
        KMT_CLICK(app.ui, "loginButton");
        KMT_WAIT_FOR_ITEM(app.ui, "homePage");
        KMT_WAIT_FOR_ITEM(app.ui, "homeChartWidget");
        QTRY_VERIFY_WITH_TIMEOUT(app.ui.find(QStringLiteral("billSimpleFigure")) != nullptr, 10000);
        QVERIFY(comesToRest(program.window(), "home"));

        KMT_CLICK(app.ui, "tab_setting");
        QTRY_VERIFY_WITH_TIMEOUT(app.ui.find(QString::fromLatin1(tablet ? "settingPageW" : "settingPageM")),
                                 10000);
        QVERIFY(comesToRest(program.window(), "settings"));

        program.navigator.open(kmt::route_names::report);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::report), 10000);
        // Its charts load meanwhile: their spinners turn until the answers are in.
        KMT_TRY_AT_REST_WITH_TIMEOUT(program.navigator.currentPage(), 10000);
        QVERIFY(comesToRest(program.window(), "report"));
        program.navigator.back();
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::pageBuilder),
                                  10000);

        // The stock documents, as the shop's display configuration lists them.
        kmt::test::showDisplayEntries(program, {"RS_INOUT_WARD", "NK", "XK"});
        program.navigator.open(kmt::route_names::warehouse);
        KMT_WAIT_FOR_ITEM(app.ui, tablet ? "warehouseDesktopPage" : "warehousePage");
        auto* stock = program.registry.find<kmt::rs_inoutward::WarehouseCtrl>();
        QVERIFY(stock);
        KMT_TRY_AT_REST_WITH_TIMEOUT(program.navigator.currentPage(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(stock->runningActions(), 0, 10000);
        QVERIFY(comesToRest(program.window(), "stock documents"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eIdle)
#include "tst_e2e_idle.moc"
