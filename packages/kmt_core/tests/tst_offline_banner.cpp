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

class ListController : public kmt::BaseSearchAppbarController {
public:
    kmt::Action<> functionSearch() override { co_return; }
    kmt::Action<> onRefresh() override { co_return; }
};

} // namespace

// The offline banner: red while offline, green only for the moment after the connection returns,
// hidden otherwise (also at start, when the monitor's "show online" flag is already up).
class TestOfflineBanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void look_data() {
        QTest::addColumn<bool>("isOffline");
        QTest::addColumn<bool>("backOnline");
        QTest::addColumn<Look>("look");
        QTest::newRow("online") << false << false << Look::Hidden;
        QTest::newRow("offline") << true << false << Look::Offline;
        QTest::newRow("just back") << false << true << Look::BackOnline;
        QTest::newRow("offline wins") << true << true << Look::Offline;
    }
    void look() {
        QFETCH(bool, isOffline);
        QFETCH(bool, backOnline);
        QFETCH(Look, look);
        QCOMPARE(kmt::OfflineBannerState::lookFor(isOffline, backOnline), look);
    }

    // Each combination of the monitor's flags, reached the way the monitor reaches it.
    void followsTheFlags() {
        kmt::OfflineBannerState state;
        state.setShowOnline(true); // as at start-up
        QCOMPARE(state.look(), Look::Hidden);
        state.setShowOnline(false);
        state.setIsOffline(true);
        QCOMPARE(state.look(), Look::Offline);
        // A stray "show online" while still offline stays red.
        state.setShowOnline(true);
        QCOMPARE(state.look(), Look::Offline);
        state.setShowOnline(false);
        state.setIsOffline(false);
        state.setShowOnline(true);
        QCOMPARE(state.look(), Look::BackOnline);
        QVERIFY(state.shown());
        state.setShowOnline(false);
        QCOMPARE(state.look(), Look::Hidden);
        // Lost again during the green moment: red at once.
        state.setIsOffline(true);
        state.setIsOffline(false);
        QCOMPARE(state.look(), Look::BackOnline);
        state.setIsOffline(true);
        QCOMPARE(state.look(), Look::Offline);
    }

    // Without the monitor dropping its flag, the green line still ends after its time.
    void greenEndsOnItsOwn() {
        kmt::OfflineBannerState state;
        state.setBackOnlineMs(50);
        state.setShowOnline(true);
        state.setIsOffline(true);
        state.setIsOffline(false);
        QCOMPARE(state.look(), Look::BackOnline);
        QTRY_COMPARE(state.look(), Look::Hidden);
    }

    void searchPageShowsTheBannerByDefault();

    void bannerDrawsTheState() {
        kmt::test::QmlHarness harness;
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        auto* banner = qobject_cast<QQuickItem*>(harness.loadText(R"(
            import QtQuick
            import Kmt.Core
            OfflineBanner { width: 360 })"));
        QVERIFY(banner);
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
        KMT_CLICK(harness, "offlineBannerToggle");
        QVERIFY(harness.find("offlineBannerHints")->isVisible());
        KMT_CLICK(harness, "offlineBannerToggle");
        QVERIFY(!harness.find("offlineBannerHints")->isVisible());

        state->setIsOffline(false);
        QVERIFY(banner->isVisible());
        QCOMPARE(harness.find("offlineBannerText")->property("text").toString(),
                 QStringLiteral("error_messageOnline"));
        QCOMPARE(harness.find("offlineBannerLine")->property("color").value<QColor>(),
                 QColor(0xE6, 0xF6, 0xE6));
        state->setShowOnline(true);
        state->setShowOnline(false);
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
    QVERIFY(monitor.isOffline());
    kmt::test::QmlHarness harness;
    harness.registry().put(&monitor);
    harness.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
    ListController controller;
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
