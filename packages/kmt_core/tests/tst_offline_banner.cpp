/*
 * Checks the offline banner at three levels: the rule that turns two flags into a look, the QML
 * item that draws it, and a search page that includes it. The flag tests use the state object
 * alone. The drawing test takes the state out of a loaded banner, changes its flags and reads
 * visibility, text and colour back from the items. The page test sets no flags and lets a
 * connectivity monitor in the registry make the banner appear.
 */
#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/base_ui/offline_banner_state.h"
#include "kmt_core/config_ty/config_ty.h"
#include "support/manual_link_state.h"
#include "support/qml_harness.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using Look = kmt::OfflineBannerState::Look;

namespace {

// Search and refresh finish without doing anything, so what the page shows can't come from loaded
// data. The co_return is what makes each empty body a coroutine; without it the function would end
// without returning its Action.
class ListController : public kmt::BaseSearchAppbarController {
public:
    kmt::Action<> functionSearch() override { co_return; }
    kmt::Action<> onRefresh() override { co_return; }
};

} // namespace

// The offline banner: hidden whenever the program is online, whatever "show online" holds; while
// offline a red line, green while "show online" is up.
class TestOfflineBanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Covers all four combinations of the two flags.
    void look_data() {
        QTest::addColumn<bool>("isOffline");
        QTest::addColumn<bool>("showOnline");
        QTest::addColumn<Look>("look");
        QTest::newRow("online") << false << false << Look::Hidden;
        QTest::newRow("online, show online up") << false << true << Look::Hidden;
        QTest::newRow("offline") << true << false << Look::Offline;
        QTest::newRow("offline, show online up") << true << true << Look::BackOnline;
    }
    void look() {
        QFETCH(bool, isOffline);
        QFETCH(bool, showOnline);
        QFETCH(Look, look);
        QCOMPARE(kmt::OfflineBannerState::lookFor(isOffline, showOnline), look);
        // The same reached through the flags, in either order.
        kmt::OfflineBannerState state;
        // Two fresh states receive the flags in opposite orders, which shows that the look depends
        // on their present values and not on which was set last.
        state.setIsOffline(isOffline);
        state.setShowOnline(showOnline);
        QCOMPARE(state.look(), look);
        kmt::OfflineBannerState reversed;
        reversed.setShowOnline(showOnline);
        reversed.setIsOffline(isOffline);
        QCOMPARE(reversed.look(), look);
        // Visibility follows the offline flag alone; showOnline only chooses between the two
        // looks.
        QCOMPARE(state.shown(), isOffline);
    }

    // The connection coming back hides the banner at once: no green line while online.
    void backOnlineHidesAtOnce() {
        kmt::OfflineBannerState state;
        state.setIsOffline(true);
        QCOMPARE(state.look(), Look::Offline);
        state.setIsOffline(false);
        state.setShowOnline(true);
        QCOMPARE(state.look(), Look::Hidden);
        QVERIFY(!state.shown());
    }

    // Declared among the slots so that QTest finds and runs it; the body follows the class.
    void searchPageShowsTheBannerByDefault();

    void bannerDrawsTheState() {
        kmt::test::QmlHarness harness;
        harness.window().show();
        // Waits until the window is really on screen, since the simulated clicks below are
        // delivered through it.
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        auto* banner = qobject_cast<QQuickItem*>(harness.loadText(R"(
            import QtQuick
            import Kmt.Core
            OfflineBanner { width: 360 })"));
        QVERIFY(banner);
        // The cast gives null if the property holds another type, so the check after it guards the
        // calls that follow.
        auto* state = banner->property("state").value<kmt::OfflineBannerState*>();
        QVERIFY(state);
        QVERIFY(!banner->isVisible());

        state->setIsOffline(true);
        QVERIFY(banner->isVisible());
        QCOMPARE(harness.find("offlineBannerText")->property("text").toString(),
                 QStringLiteral("connectInternet_messageUseNoInternet"));
        QCOMPARE(harness.find("offlineBannerLine")->property("color").value<QColor>(),
                 QColor(0xFD, 0xEC, 0xEC));
        QVERIFY(!harness.find("offlineBannerHints")->isVisible());
        // The hints start folded; one click opens them and a second closes them again.
        KMT_CLICK(harness, "offlineBannerToggle");
        QVERIFY(harness.find("offlineBannerHints")->isVisible());
        KMT_CLICK(harness, "offlineBannerToggle");
        QVERIFY(!harness.find("offlineBannerHints")->isVisible());

        // The program is still offline here, so the banner stays up and changes only its text and
        // line colour.
        state->setShowOnline(true);
        QVERIFY(banner->isVisible());
        QCOMPARE(harness.find("offlineBannerText")->property("text").toString(),
                 QStringLiteral("error_messageOnline"));
        QCOMPARE(harness.find("offlineBannerLine")->property("color").value<QColor>(),
                 QColor(0xE6, 0xF6, 0xE6));
        // showOnline is left up, yet the banner must go: being online outweighs it.
        state->setIsOffline(false);
        QVERIFY(!banner->isVisible());
        KMT_VERIFY_QML_CLEAN(harness);
    }
};

// A searchable list page shows the shared banner without bringing one, following the program's
// connectivity monitor.
void TestOfflineBanner::searchPageShowsTheBannerByDefault() {
    kmt::test::ManualLinkState link(false);
    kmt::ConfigTY monitor(&link, nullptr, nullptr, {QStringLiteral("127.0.0.1"), 9, 1000, 60000, 200});
    monitor.connectTallyra();
    // Confirmed before the page is loaded, so a hidden banner later can't be blamed on a monitor
    // that was online.
    QVERIFY(monitor.isOffline());
    kmt::test::QmlHarness harness;
    // Registered before the page is loaded, because the page is handed only its controller and
    // gets no monitor from the test directly.
    harness.registry().put(&monitor);
    harness.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
    ListController controller;
    // The text names no banner, so the one found below must come from the base widget itself.
    QObject* page = harness.loadText(R"(
        import QtQuick
        import Kmt.Core
        BaseSearchAppBarWidget { })",
                                     {{"controller", QVariant::fromValue<QObject*>(&controller)}});
    QVERIFY(page);
    QQuickItem* banner = harness.find("offlineBanner");
    QVERIFY(banner && banner->isVisible());
    QCOMPARE(harness.find("offlineBannerText")->property("text").toString(),
             QStringLiteral("connectInternet_messageUseNoInternet"));
    KMT_VERIFY_QML_CLEAN(harness);
}

QTEST_MAIN(TestOfflineBanner)
#include "tst_offline_banner.moc"
