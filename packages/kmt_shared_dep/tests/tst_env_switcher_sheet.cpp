// The hidden environment switcher behind seven quick taps: it opens only when the taps fall within
// two seconds and the clipboard holds the switcher's access code exactly; a choice points the
// request service at that server and tells the caller, and a new run begins on production.

#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "support/map_translator.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTest>

namespace {

// A logo behind a seven-tap counter and the switcher sheet, as the login page has them; the
// caller's answer to a choice closes the sheet.
constexpr auto kFixture = R"(
import QtQuick
import Kmt.Core
import Kmt.SharedDep
Item {
    id: root
    property bool tablet: false
    property var chosen: []
    width: 400
    height: 860
    ClickCounterWidget {
        objectName: "logo"
        width: 120
        height: 120
        onCountReached: sheet.showEnvSwitcher()
        Rectangle { width: 120; height: 120; color: AppColors.primary }
    }
    EnvSwitcherSheet {
        id: sheet
        tablet: root.tablet
        onSelected: env => { root.chosen = root.chosen.concat([env]); sheet.close(); }
    }
}
)";

} // namespace

// Each row gets its own clock, guard, switcher and harness, so a server chosen in one row cannot
// carry over to the next. Two kinds of time are in play: taps are spaced on the manual clock,
// while QTest::qWait lets real time pass for the window.
class TestEnvSwitcherSheet : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::ManualClock> m_clock;
    // Built on a raw pointer to m_clock, so the clock has to outlive it.
    std::unique_ptr<kmt::ClockService> m_clockService;
    std::unique_ptr<kmt::TapGuard> m_guard;
    std::unique_ptr<kmt::EnvSwitcher> m_env;
    std::unique_ptr<kmt::test::QmlHarness> m_harness;
    // Set by load and not reset by cleanup, so it may be used only after load in the same test.
    QQuickItem* m_root = nullptr;

    // Shows the fixture in a window of phone or tablet size and waits until it is exposed, so that
    // clicks can reach it. The registry must be filled before this is called, which init does.
    void load(bool tablet = false) {
        m_harness->window().resize(tablet ? QSize(1280, 860) : QSize(400, 860));
        m_root = qobject_cast<QQuickItem*>(m_harness->loadText(kFixture, {{"tablet", tablet}}));
        QVERIFY(m_root);
        // The fixture has a fixed width of 400; without this the tablet run would fill only part
        // of its window.
        m_root->setSize(m_harness->window().size());
        m_harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_harness->window()));
    }

    // The clock moves between taps, not before the first, so the taps span (taps - 1) * gapMs:
    // seven at 300 ms take 1800 ms.
    void tap(int taps, qint64 gapMs) {
        QQuickItem* area = m_harness->findItem(m_harness->find("logo"), "clickCounterPlainArea");
        for (int i = 0; i < taps; ++i) {
            if (i > 0)
                m_clock->advance(gapMs);
            QVERIFY(m_harness->click(area));
        }
    }

    // A sheet that cannot be found counts as closed.
    bool sheetOpen() {
        QObject* sheet = m_harness->find("envSwitcherSheet");
        return sheet && sheet->property("visible").toBool();
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void init() {
        m_clock = std::make_unique<kmt::ManualClock>();
        m_clockService = std::make_unique<kmt::ClockService>(m_clock.get());
        m_guard = std::make_unique<kmt::TapGuard>(*m_clock);
        // The second and third addresses are staging and test, as the choices further down
        // confirm; swapping them would point a button at the wrong server.
        m_env = std::make_unique<kmt::EnvSwitcher>(kmt::ServerAddresses{
            "https://api.example", "https://dev.example:8084", "https://dev.example:8080"});
        m_harness = std::make_unique<kmt::test::QmlHarness>();
        m_harness->registry().put<kmt::Clock>(m_clockService.get());
        m_harness->registry().put(m_guard.get());
        m_harness->registry().put(m_env.get());
    }

    // Tears down in reverse order of creation: the harness goes first because its registry holds
    // plain pointers to the others, and the clock last because the guard and the clock service
    // were built on it.
    void cleanup() {
        m_harness.reset();
        m_env.reset();
        m_guard.reset();
        m_clockService.reset();
        m_clock.reset();
    }

    // The limit of two seconds covers the six gaps between seven taps: 6 * 333 = 1998 ms just
    // fits, 6 * 400 = 2400 ms does not. The remaining rows tap fast enough, so there only the
    // number of taps or the clipboard text can keep the sheet shut.
    void opensOnlyForSevenQuickTapsWithTheCode_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("opens");
        const QString code = QStringLiteral("QRV_OPEN_SRV");
        QTest::newRow("seven quick taps") << code << 7 << 300 << true;
        QTest::newRow("seventh at two seconds") << code << 7 << 333 << true;
        QTest::newRow("six taps") << code << 6 << 100 << false;
        QTest::newRow("seven slow taps") << code << 7 << 400 << false;
        QTest::newRow("empty clipboard") << QString() << 7 << 100 << false;
        QTest::newRow("lower case") << QStringLiteral("qrv_open_srv") << 7 << 100 << false;
        // The clipboard text is compared as it is, without trimming.
        QTest::newRow("trailing blank") << QStringLiteral("QRV_OPEN_SRV ") << 7 << 100 << false;
        QTest::newRow("the log's code") << QStringLiteral("QRV_OPEN_TAP") << 7 << 100 << false;
    }

    void opensOnlyForSevenQuickTapsWithTheCode() {
        QFETCH(QString, clipboard);
        QFETCH(int, taps);
        QFETCH(int, gapMs);
        QFETCH(bool, opens);
        // A null text stands for a clipboard with no content at all, which is not the same as one
        // holding an empty text.
        if (clipboard.isNull())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText(clipboard);
        load();
        tap(taps, gapMs);
        if (opens) {
            KMT_WAIT_FOR_ITEM(*m_harness, "envSwitcherCurrent");
            QVERIFY(sheetOpen());
        } else {
            // There is no event to wait for when nothing should happen, so a sheet opened by
            // mistake gets a moment to appear.
            QTest::qWait(100);
            QVERIFY(!sheetOpen());
        }
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    void choiceTakesEffectAndTheSheetShowsIt_data() {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("phone") << false;
        QTest::newRow("tablet") << true;
    }

    // Runs the whole path twice: taps open the sheet, a button makes a choice, the fixture's
    // handler records it and closes the sheet, and the next opening shows the environment chosen
    // before.
    void choiceTakesEffectAndTheSheetShowsIt() {
        QFETCH(bool, tablet);
        const kmt::test::MapTranslator texts(
            {{"env_current", "Môi trường: "}, {"env_switcherTitle", "Cấu hình môi trường"}});
        QGuiApplication::clipboard()->setText(QStringLiteral("QRV_OPEN_SRV"));
        load(tablet);
        tap(7, 100);
        KMT_WAIT_FOR_ITEM(*m_harness, "envSwitcherCurrent");
        QCOMPARE(m_harness->find("envSwitcherCurrent")->property("text").toString(),
                 QStringLiteral("Môi trường: Production"));
        QCOMPARE(m_harness->find("sheetTitle")->property("text").toString(),
                 QStringLiteral("Cấu hình môi trường"));
        // The row's name goes into the picture's name, so the phone and tablet runs do not
        // overwrite each other.
        KMT_SCREENSHOT(*m_harness, QStringLiteral("env_switcher_") + QTest::currentDataTag());
        // A tap outside does not close it.
        QTest::qWait(400);
        QTest::mouseClick(&m_harness->window(), Qt::LeftButton, {}, QPoint(200, 20));
        QTest::qWait(300);
        QVERIFY(sheetOpen());

        KMT_CLICK(*m_harness, "envSwitcherStagingButton");
        QCOMPARE(m_env->baseUrl(), QStringLiteral("https://dev.example:8084"));
        // Comparing the whole list also proves that one click reports the choice exactly once.
        QCOMPARE(m_root->property("chosen").toStringList(), QStringList{QStringLiteral("Staging")});
        // Retried, since the sheet need not be hidden the moment close() is called.
        QTRY_VERIFY(!sheetOpen());

        // Moves past the two-second window, so the first seven taps cannot count towards the
        // second opening.
        m_clock->advance(3000);
        tap(7, 100);
        KMT_WAIT_FOR_ITEM(*m_harness, "envSwitcherCurrent");
        // The item can be found before its text has caught up with the new environment, so the
        // comparison is retried.
        QTRY_COMPARE(m_harness->find("envSwitcherCurrent")->property("text").toString(),
                     QStringLiteral("Môi trường: Staging"));
        KMT_CLICK(*m_harness, "envSwitcherTestButton");
        QCOMPARE(m_env->currentEnv(), QStringLiteral("Test"));
        QCOMPARE(m_env->baseUrl(), QStringLiteral("https://dev.example:8080"));
        KMT_VERIFY_QML_CLEAN(*m_harness);

        // The next run begins with production.
        const kmt::EnvSwitcher nextRun(m_env->addresses());
        // m_env stands on Test at this point; a new switcher given just the same addresses must
        // not pick that up.
        QCOMPARE(nextRun.currentEnv(), QStringLiteral("Production"));
    }
};

// The clipboard and the window need a GUI application, so the variant without one will not do
// here.
QTEST_MAIN(TestEnvSwitcherSheet)
#include "tst_env_switcher_sheet.moc"
