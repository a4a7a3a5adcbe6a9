/*
 * Checks, with real waits, that a new action replaces the waiting one and restarts the delay, and
 * that cancelling drops it. Two tests build their own debouncer; the other three use the shared
 * one, which lives on between tests, so an action left waiting there would reach the next test.
 * onTextChange delays the action when its flag is true and runs it at once when it is false.
 */
#include "kmt_core/utils/debouncer.h"

#include "support/test_env.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class TestDebouncer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Five changes 100 ms apart with a 300 ms pause: 400 ms in all, longer than the pause, so an
    // action runs early unless every change restarts the wait. Only the last change's action runs.
    void runsOnceAfterTheLastChange() {
        kmt::Debouncer debouncer(300ms);
        QStringList ran;
        for (int i = 1; i <= 5; ++i) {
            debouncer.run([&ran, i] { ran << QString::number(i); });
            QVERIFY(debouncer.isPending());
            if (i < 5)
                QTest::qWait(100);
            QVERIFY2(ran.isEmpty(), "an action ran before typing paused");
        }
        QTRY_COMPARE_WITH_TIMEOUT(ran, QStringList{QStringLiteral("5")}, 3000);
        QVERIFY(!debouncer.isPending());
        // Waits past the 300 ms pause once more, so a late second run would show.
        QTest::qWait(400);
        QCOMPARE(ran, QStringList{QStringLiteral("5")});
    }

    void cancelDropsTheAction() {
        kmt::Debouncer debouncer(20ms);
        int runs = 0;
        debouncer.run([&runs] { ++runs; });
        debouncer.cancel();
        QVERIFY(!debouncer.isPending());
        QTest::qWait(60);
        QCOMPARE(runs, 0);
    }

    void sharedWaitsOneSecond() {
        QCOMPARE(kmt::Debouncer::shared().delay(), 1000ms);
        QCOMPARE(&kmt::Debouncer::shared(), &kmt::Debouncer::shared());
    }

    void onTextChangeOnline() {
        int runs = 0;
        for (int i = 0; i < 5; ++i)
            kmt::Debouncer::onTextChange([&runs] { ++runs; }, true);
        QCOMPARE(runs, 0);
        QVERIFY(kmt::Debouncer::shared().isPending());
        // The waiting action holds a reference to the local counter, so it must be dropped before
        // this test returns.
        kmt::Debouncer::shared().cancel();
    }

    void onTextChangeOfflineRunsEveryTime() {
        int runs = 0;
        for (int i = 0; i < 5; ++i)
            kmt::Debouncer::onTextChange([&runs] { ++runs; }, false);
        QCOMPARE(runs, 5);
        QVERIFY(!kmt::Debouncer::shared().isPending());
    }
};

QTEST_GUILESS_MAIN(TestDebouncer)
#include "tst_debouncer.moc"
