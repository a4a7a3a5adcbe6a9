// The double-tap guard, the hidden tap counter and the list view's row arithmetic.

#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/utils/widgets/fluxa_list_layout.h"
#include "kmt_core/utils/widgets/tap_counter.h"
#include "support/test_env.h"

#include <QSignalSpy>
#include <QTest>

using LayoutRow = kmt::FluxaListLayout::Row;
using Type = kmt::FluxaListLayout::ItemType;
// Registers the list with Qt's metatypes, since the "rows" column of listRows_data() and its
// QFETCH store it as generic test data.
Q_DECLARE_METATYPE(QList<LayoutRow>)

class TestTaps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void guardDropsASecondTapWithinTwoSeconds_data();
    void guardDropsASecondTapWithinTwoSeconds();
    void droppedTapDoesNotRenewTheWindow();
    void guardKeysByAction();
    void counter_data();
    void counter();
    void listRows_data();
    void listRows();
};

// The window includes its end: 2000 ms after the accepted tap is still too soon, and 2001 ms is
// the first time that runs.
void TestTaps::guardDropsASecondTapWithinTwoSeconds_data() {
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("runs");
    QTest::newRow("at once") << 0 << false;
    QTest::newRow("at 2.000 s") << 2000 << false;
    QTest::newRow("at 2.001 s") << 2001 << true;
}

void TestTaps::guardDropsASecondTapWithinTwoSeconds() {
    QFETCH(int, afterMs);
    QFETCH(bool, runs);
    kmt::ManualClock clock;
    kmt::TapGuard guard(clock);
    int ran = 0;
    QVERIFY(guard.baseOnTap("save", [&] { ++ran; }));
    clock.advance(afterMs);
    QCOMPARE(guard.baseOnTap("save", [&] { ++ran; }), runs);
    // The first tap is in the count as well, so a dropped second tap leaves 1. This checks that
    // the callback agrees with the returned value.
    QCOMPARE(ran, runs ? 2 : 1);
}

// If a dropped tap restarted the window, the last tap would come just 501 ms into it and be
// refused, and steady tapping could block an action for good.
void TestTaps::droppedTapDoesNotRenewTheWindow() {
    kmt::ManualClock clock;
    kmt::TapGuard guard(clock);
    QVERIFY(guard.tryTap("save"));
    clock.advance(1500);
    QVERIFY(!guard.tryTap("save"));
    // 2.001 s after the accepted tap, 0.501 s after the dropped one.
    clock.advance(501);
    QVERIFY(guard.tryTap("save"));
}

void TestTaps::guardKeysByAction() {
    kmt::ManualClock clock;
    kmt::TapGuard guard(clock);
    // The clock stands still through this test, so the key alone decides which taps pass.
    QVERIFY(guard.tryTap("save"));
    QVERIFY(guard.tryTap("print"));
    // The guard remembers only the last accepted action.
    QVERIFY(guard.tryTap("save"));
    QVERIFY(!guard.tryTap("save"));
    // A tap with no action still counts for the guard.
    QVERIFY(guard.baseOnTap("empty", {}));
    // Dropped because the tap before it was recorded as accepted, though it had no callback to
    // run.
    QVERIFY(!guard.baseOnTap("empty", {}));
}

// The gaps add up to the time since the first tap: 5 x 100 + 1499 = 1999 ms still fires, 5 x 100 +
// 1500 = 2000 ms does not. The end is thus outside this window, unlike the guard's.
void TestTaps::counter_data() {
    QTest::addColumn<QList<int>>("gapsMs"); // time before each tap
    QTest::addColumn<int>("fired");
    QTest::newRow("7 taps within 2 s") << QList<int>{0, 300, 300, 300, 300, 300, 300} << 1;
    QTest::newRow("7th tap at 1.999 s") << QList<int>{0, 100, 100, 100, 100, 100, 1499} << 1;
    QTest::newRow("7th tap at 2 s starts anew") << QList<int>{0, 100, 100, 100, 100, 100, 1500} << 0;
    // Firing starts the count again, so taps 7 and 14 each give one signal.
    QTest::newRow("14 quick taps") << QList<int>(14, 100) << 2;
    QTest::newRow("6 taps, pause, 1") << QList<int>{0, 100, 100, 100, 100, 100, 2500} << 0;
    // The pause discards the first six taps. The tap after it counts as 1, and the six that follow
    // bring the count to 7.
    QTest::newRow("6 taps, pause, 7 more")
        << QList<int>{0, 100, 100, 100, 100, 100, 2500, 100, 100, 100, 100, 100, 100} << 1;
}

void TestTaps::counter() {
    QFETCH(QList<int>, gapsMs);
    QFETCH(int, fired);
    kmt::ManualClock clock;
    kmt::TapCounter counter;
    counter.setClock(&clock);
    // The gap lists above are built on this default of seven taps.
    QCOMPARE(counter.count(), 7);
    QSignalSpy reached(&counter, &kmt::TapCounter::countReached);
    for (int gap : gapsMs) {
        clock.advance(gap);
        counter.tap();
    }
    QCOMPARE(reached.size(), fired);
}

// A divider stands between two items and carries the index of the item before it, so n items give
// 2n - 1 rows: 3 items make 5, and 6 with a header.
void TestTaps::listRows_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<bool>("divider");
    QTest::addColumn<QList<LayoutRow>>("rows");
    const LayoutRow h{Type::Header, 0};
    const LayoutRow f{Type::Footer, 0};
    auto item = [](int i) { return LayoutRow{Type::Data, i}; };
    auto sep = [](int i) { return LayoutRow{Type::DividerData, i}; };
    QTest::newRow("nothing") << 0 << false << false << false << QList<LayoutRow>{};
    QTest::newRow("0 items, header and footer") << 0 << true << true << false << QList<LayoutRow>{h, f};
    // With no items the divider must not change the count; 2n - 1 would give -1 here and swallow a
    // row.
    QTest::newRow("0 items, header, footer, divider") << 0 << true << true << true << QList<LayoutRow>{h, f};
    QTest::newRow("footer only") << 0 << false << true << false << QList<LayoutRow>{f};
    QTest::newRow("3 items") << 3 << false << false << false << QList<LayoutRow>{item(0), item(1), item(2)};
    QTest::newRow("3 items, divider")
        << 3 << false << false << true << QList<LayoutRow>{item(0), sep(0), item(1), sep(1), item(2)};
    QTest::newRow("3 items, divider, header")
        << 3 << true << false << true << QList<LayoutRow>{h, item(0), sep(0), item(1), sep(1), item(2)};
    QTest::newRow("1 item, divider, both ends")
        << 1 << true << true << true << QList<LayoutRow>{h, item(0), f};
    QTest::newRow("2 items, footer") << 2 << false << true << false << QList<LayoutRow>{item(0), item(1), f};
}

void TestTaps::listRows() {
    QFETCH(int, items);
    QFETCH(bool, header);
    QFETCH(bool, footer);
    QFETCH(bool, divider);
    QFETCH(QList<LayoutRow>, rows);
    kmt::FluxaListLayout layout;
    layout.setItemCount(items);
    layout.setHasHeader(header);
    layout.setHasFooter(footer);
    layout.setHasDivider(divider);
    // A wrong count ends the test here, before the loop asks for a row that one side lacks.
    QCOMPARE(layout.rowCount(), rows.size());
    for (int i = 0; i < rows.size(); ++i)
        QVERIFY2(layout.rowAt(i) == rows[i], qPrintable(QStringLiteral("row %1").arg(i)));
}

QTEST_GUILESS_MAIN(TestTaps)
#include "tst_taps.moc"
