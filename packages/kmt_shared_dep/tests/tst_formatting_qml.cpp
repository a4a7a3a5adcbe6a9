/*
 * Loads short QML documents through a test harness and compares what their properties hold with
 * expected values. The bindings call the formatting, checking, date and sizing singletons, so a
 * result is ready to read once `loadText` returns. Whatever a binding depends on, such as a clock
 * or a window size, therefore has to be in the harness's registry before the load. Each slot
 * builds its own harness, so nothing registered for one carries over to the next.
 */
#include "kmt_core/utils/clock.h"
#include "kmt_shared_dep/config/app_config.h"
#include "support/qml_harness.h"

#include <QSignalSpy>
#include <QTest>

// The pages format and check through the QML singletons.
class TestFormattingQml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void singletons() {
        kmt::test::QmlHarness harness;
        QObject* object = harness.loadText(R"(
            import QtQuick
            import Kmt.Core
            import Kmt.SharedDep
            Item {
                property string money: CurrencyUtils.formatCurrency(1234567.5)
                property string none: CurrencyUtils.formatCurrency(null)
                property string capped: CurrencyUtils.formatCurrency(150, 100)
                property string foreign: CurrencyUtils.formatCurrencyForeign(1234.5678, null, 2)
                property string foreignDefault: CurrencyUtils.formatCurrencyForeign(0.123456789)
                property string chart: CurrencyUtils.formatNumberBarChart(1500000)
                property real read: CurrencyUtils.formatNumberCurrency("2,345,678")
                property bool email: Validate.isEmail("Thu.Ngan@Tallyra.vn")
                property bool ip: Validate.isIpAddress("192.168.1.256")
                property string text: AppTranslation.text("no_such_key", {amount: 3})
                property int runs: 0
                function typeOffline() { Debouncer.onTextChange(() => runs++, false) }
                function hideKeyboard() { KeyBoard.hide(); return true }
            })");
        // QVERIFY leaves the slot when loading gave no object, so the property reads below never
        // go through a null pointer.
        QVERIFY(object);
        // Money is rounded to whole units: 1234567.5 becomes 1,234,568.
        QCOMPARE(object->property("money").toString(), QStringLiteral("1,234,568"));
        QCOMPARE(object->property("none").toString(), QStringLiteral("0"));
        QCOMPARE(object->property("capped").toString(), QStringLiteral("100"));
        // Foreign amounts are cut, not rounded: two decimals of 1234.5678 give .56 where rounding
        // would give .57. Without a count the cut comes after six decimals.
        QCOMPARE(object->property("foreign").toString(), QStringLiteral("1,234.56"));
        QCOMPARE(object->property("foreignDefault").toString(), QStringLiteral("0.123456"));
        QCOMPARE(object->property("chart").toString(), QStringLiteral("1.5Tr"));
        QCOMPARE(object->property("read").toDouble(), 2345678.0);
        QCOMPARE(object->property("email").toBool(), true);
        // The last part, 256, is one above what an IPv4 octet can hold.
        QCOMPARE(object->property("ip").toBool(), false);
        // A key with no text comes back as the key itself, and the arguments leave no trace.
        QCOMPARE(object->property("text").toString(), QStringLiteral("no_such_key"));
        // The counter is read without returning to the event loop, so a count of 2 shows that with
        // `false` both callbacks ran at once, neither delayed nor merged into one.
        QMetaObject::invokeMethod(object, "typeOffline");
        QMetaObject::invokeMethod(object, "typeOffline");
        QCOMPARE(object->property("runs").toInt(), 2);
        // An untyped QML function returns its result as a QVariant, so the return argument must
        // have that type. The `true` arrives only if `KeyBoard.hide()` did not throw.
        QVariant hidden;
        QVERIFY(QMetaObject::invokeMethod(object, "hideKeyboard", Q_RETURN_ARG(QVariant, hidden)));
        QCOMPARE(hidden.toBool(), true);
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // The date texts and padded numbers a page shows, with "now" from the program's clock.
    void datesAndNumbers() {
        kmt::test::QmlHarness harness;
        kmt::ManualClock clock(QDateTime(QDate(2024, 1, 15), QTime(9, 0)));
        kmt::ClockService clockService(&clock);
        // The explicit type files the service under `Clock`, not under its own class. It has to
        // happen before the load, because `convertDateVN` asks for today while the bindings are
        // evaluated.
        harness.registry().put<kmt::Clock>(&clockService);
        QObject* object = harness.loadText(R"(
            import QtQuick
            import Kmt.Core
            import Kmt.SharedDep
            QtObject {
                property string today: DateUtils.convertDateVN("2024-01-15")
                property string yesterday: DateUtils.convertDateVN("2024-01-14")
                property string weekAgo: DateUtils.convertDateVN("2024-01-08")
                property string shown: DateUtils.changeDateString("2024-01-15 13:45:10")
                property string time: DateUtils.changeDateString("2024-01-15 13:45:10", "HH:mm")
                property string toServer: DateUtils.convertPattern1ToPatternDefault("15/01/2024")
                property var noDate: DateUtils.formatDateTimeToStringBE(new Date(NaN))
                property bool walkIn: DateUtils.hideCusWithCode("KH1")
                property string billNo: Formatter.formatBillNo(42)
                property string billNone: Formatter.formatBillNo(null)
                property string device: Formatter.formatDeviceCode(7)
                property string deviceText: Formatter.formatDeviceCode("12")
                property string deviceBad: Formatter.formatDeviceCode("x1")
                property string padded: Formatter.formatNumber(5, 4)
            })");
        QVERIFY(object);
        // Against 15 January the same day and the day before give a word's key; 8 January, a week
        // back, is written out as day/month/year.
        QCOMPARE(object->property("today").toString(), QStringLiteral("home_today"));
        QCOMPARE(object->property("yesterday").toString(), QStringLiteral("home_yesterday"));
        QCOMPARE(object->property("weekAgo").toString(), QStringLiteral("08/01/2024"));
        QCOMPARE(object->property("shown").toString(), QStringLiteral("15/01/2024"));
        QCOMPARE(object->property("time").toString(), QStringLiteral("13:45"));
        QCOMPARE(object->property("toServer").toString(), QStringLiteral("2024-01-15"));
        // `isNull` accepts a JavaScript null as well as undefined, so either may stand for an
        // invalid date.
        QVERIFY(object->property("noDate").isNull());
        QCOMPARE(object->property("walkIn").toBool(), true);
        // Bill numbers are padded to nine places and null counts as 0.
        QCOMPARE(object->property("billNo").toString(), QStringLiteral("000000042"));
        QCOMPARE(object->property("billNone").toString(), QStringLiteral("000000000"));
        QCOMPARE(object->property("device").toString(), QStringLiteral("007"));
        // Device codes have three places. Numeric text is read as a number, and text that is no
        // number, such as "x1", falls back to 000.
        QCOMPARE(object->property("deviceText").toString(), QStringLiteral("012"));
        QCOMPARE(object->property("deviceBad").toString(), QStringLiteral("000"));
        QCOMPARE(object->property("padded").toString(), QStringLiteral("0005"));
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // Without the program's clock a page cannot tell today: the harness reports it.
    void dateUtilsNeedTheRegisteredClock() {
        kmt::test::QmlHarness harness;
        harness.loadText(R"(
            import QtQuick
            import Kmt.Core
            QtObject {
                property string today: DateUtils.convertDateVN("2024-01-15")
            })");
        // The loaded object is ignored on purpose: the slot asks only for a reported problem,
        // whether or not an object was made.
        QVERIFY(!harness.problems().isEmpty());
    }

    // Design sizes scale with the window against the design size (1920 x 1080 on a desktop).
    void designSizes() {
        kmt::test::QmlHarness harness;
        kmt::AppConfig config;
        // 1280 x 720 is two thirds of the design size on both axes, so 300 wide becomes 200 and
        // 540 high becomes 360.
        harness.window().resize(1280, 720);
        config.setWindow(&harness.window());
        harness.registry().put(&config);
        QObject* object = harness.loadText(R"(
            import QtQuick
            import Kmt.SharedDep
            QtObject {
                property real w: GetSizeDesignScreen.w(300)
                property real h: GetSizeDesignScreen.h(540)
                property bool tablet: AppConfig.isTabletDevice()
            })");
        QVERIFY(object);
        QCOMPARE(object->property("w").toDouble(), 200.0);
        QCOMPARE(object->property("h").toDouble(), 360.0);
        QCOMPARE(object->property("tablet").toBool(), true);
        KMT_VERIFY_QML_CLEAN(harness);
    }
};

// The harness has a window, so this test needs the GUI application that QTEST_MAIN sets up. The
// moc include below is needed because the class is declared in a .cpp file.
QTEST_MAIN(TestFormattingQml)
#include "tst_formatting_qml.moc"
