/*
 * Checks how the app configuration derives device class, design size, scale ratios and offline
 * state, and how the bottom sheet sizes follow from it. Most tests attach a real QWindow, resize
 * it and read the answers again, which separates values that follow the window at once from those
 * kept until initDesignApp. The offline test drives a connectivity monitor over a hand-set link
 * instead.
 */
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/values/share_dimens.h"

#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "support/manual_link_state.h"
#include "support/recording_feedback.h"
#include "support/test_env.h"

#include <QQmlEngine>

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

class TestAppConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // The rows pin the limit on the shorter side: 600 is still no tablet, 601 is one, and 601 x
    // 1024 shows that turning the window makes no difference.
    void tabletRule_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("tablet");
        QTest::newRow("1024 x 600") << QSize(1024, 600) << false;
        QTest::newRow("1024 x 601") << QSize(1024, 601) << true;
        QTest::newRow("portrait 601 x 1024") << QSize(601, 1024) << true;
        QTest::newRow("phone 375 x 812") << QSize(375, 812) << false;
    }
    void tabletRule() {
        QFETCH(QSize, size);
        QFETCH(bool, tablet);
        QWindow window;
        window.resize(size);
        kmt::AppConfig config;
        config.setWindow(&window);
        QCOMPARE(config.isTabletDevice(), tablet);
        QCOMPARE(config.isWinDevice(), tablet); // the tests run on a desktop system
    }

    // The size is read at each question, with no second setWindow or initDesignApp: the shorter
    // side falls from 800 to 400 and the answer flips.
    void resizeChangesTheAnswer() {
        QWindow window;
        window.resize(1280, 800);
        kmt::AppConfig config;
        config.setWindow(&window);
        QVERIFY(config.isTabletDevice());
        window.resize(400, 800);
        QVERIFY(!config.isTabletDevice());
    }

    // The second argument matters only when the first is true; with false both calls give 375 x
    // 812.
    void designSizes() {
        QCOMPARE(kmt::AppConfig::designSizeFor(true, true), QSizeF(1920, 1080));
        QCOMPARE(kmt::AppConfig::designSizeFor(true, false), QSizeF(744, 1133));
        QCOMPARE(kmt::AppConfig::designSizeFor(false, false), QSizeF(375, 812));
        QCOMPARE(kmt::AppConfig::designSizeFor(false, true), QSizeF(375, 812));
    }

    void ratios() {
        QWindow window;
        window.resize(960, 720);
        kmt::AppConfig config;
        config.setWindow(&window);
        // The spy is connected before the first ratio is read, so a signal sent from inside that
        // read would raise the count checked at the end.
        QSignalSpy changed(&config, &kmt::AppConfig::ratioChanged);
        // The window is measured against the 1920 x 1080 design: 960 / 1920 is 0.5 and 720 / 1080
        // about 0.667.
        QCOMPARE(config.ratioWidth(), 0.5);
        QCOMPARE(config.ratioHeight(), 720.0 / 1080.0);
        window.resize(1920, 1080);
        QCOMPARE(config.ratioWidth(), 0.5); // kept until the next initDesignApp
        config.initDesignApp();
        QCOMPARE(config.ratioWidth(), 1.0);
        // Only initDesignApp announces new ratios; the first read computes them quietly (a signal
        // from inside a read would loop the QML bindings that read them).
        QCOMPARE(changed.count(), 1);
    }

    void startValues() {
        kmt::AppConfig config;
        QVERIFY(!config.isOffline());
        QVERIFY(config.showOnline());
        QSignalSpy offline(&config, &kmt::AppConfig::isOfflineChanged);
        config.setIsOffline(true);
        // Setting the same value again must not signal, hence one change for two calls.
        config.setIsOffline(true);
        QCOMPARE(offline.count(), 1);
    }

    void offlineMirrorsTheConnectivityMonitor() {
        QQmlEngine engine;
        kmt::Registry registry;
        kmt::Navigator navigator(&engine, &registry);
        kmt::test::ManualLinkState link(false);
        kmt::test::RecordingFeedback feedback;
        kmt::ConnectivitySettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = 9; // nothing is probed without a link
        kmt::ConfigTY monitor(&link, &feedback, &navigator, settings);
        kmt::AppConfig config;
        config.followConnectivity(&monitor);
        // Following alone changes nothing: the monitor reports offline only once connectTallyra
        // has run on the missing link, and the configuration must then agree with it.
        QVERIFY(!config.isOffline());
        monitor.connectTallyra();
        QVERIFY(monitor.isOffline());
        QCOMPARE(config.isOffline(), true);
        QCOMPARE(config.showOnline(), monitor.showOnline());
    }

    void bottomSheets() {
        QWindow window;
        window.resize(375, 812);
        kmt::AppConfig config;
        config.setWindow(&window);
        // On the phone size the height is 812 / 1.1, about 738.2, and the flag takes 20 off,
        // leaving about 718.2; the width has no limit.
        QCOMPARE(kmt::ShareDimens::bottomSheetHeight(config), 812 / 1.1);
        QCOMPARE(kmt::ShareDimens::bottomSheetHeight(config, true), 812 / 1.1 - 20);
        QVERIFY(qIsInf(kmt::ShareDimens::bottomSheetMaxWidth(config)));
        window.resize(1200, 800);
        // On the tablet size the divisor is 1.2, giving about 666.7, and the flag takes nothing
        // off.
        QCOMPARE(kmt::ShareDimens::bottomSheetHeight(config, true), 800 / 1.2);
        QCOMPARE(kmt::ShareDimens::bottomSheetMaxWidth(config), 600.0);
        // A width passed in replaces the 600 given without one.
        QCOMPARE(kmt::ShareDimens::bottomSheetMaxWidth(config, 500), 500.0);
        QCOMPARE(kmt::ShareDimens::widthDesign(config), 1920.0);
    }
};

// QWindow needs a GUI application object, which this macro creates before the tests run.
QTEST_MAIN(TestAppConfig)
#include "tst_app_config.moc"
