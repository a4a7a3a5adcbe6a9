// The hidden doors: the environment switcher and the HTTP log open only when the clipboard holds
// their access code exactly; the chosen server serves the next request and a new run starts on
// production again.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/route/route_page_core.h"
#include "kmt_core/utils/access_code.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/fake_server.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using kmt::test::FakeReply;

// The clipboard belongs to the whole process and keeps its text from one test to the next, so a
// test that depends on it sets it first. Everything else, from the harness to the navigator and
// the log pool, is built anew as locals in each test or data row.
class TestDebugDoors : public QObject {
    Q_OBJECT

    static void setClipboard(const QString& text) {
        // Tests for null, not for empty: a null string clears the clipboard, while any other
        // string, even one of no length, is stored as text.
        if (text.isNull())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText(text);
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // The rows of the clipboard test below spell out the same two texts, so a change of either
    // code has to be made in both places.
    void codesAreTheBuildSettings() {
        QCOMPARE(kmt::access_code::envSwitcher(), QStringLiteral("QRV_OPEN_SRV"));
        QCOMPARE(kmt::access_code::httpLog(), QStringLiteral("QRV_OPEN_TAP"));
    }

    void clipboardMustHoldTheCodeExactly_data() {
        QTest::addColumn<QString>("clipboard");
        // Each door has its own expectation, so a row also proves that the code of one door leaves
        // the other one shut.
        QTest::addColumn<bool>("envOpens");
        QTest::addColumn<bool>("logOpens");
        QTest::newRow("switcher code") << QStringLiteral("QRV_OPEN_SRV") << true << false;
        QTest::newRow("log code") << QStringLiteral("QRV_OPEN_TAP") << false << true;
        QTest::newRow("empty clipboard") << QString() << false << false;
        QTest::newRow("empty text") << QStringLiteral("") << false << false;
        // From here on each row differs from a real code in one way only: case, a blank, a line
        // break, extra text around it or a missing last letter. A comparison that trims, ignores
        // case or searches inside the text would fail at least one of them.
        QTest::newRow("lower case") << QStringLiteral("qrv_open_srv") << false << false;
        QTest::newRow("mixed case") << QStringLiteral("QRV_Open_TAP") << false << false;
        QTest::newRow("leading blank") << QStringLiteral(" QRV_OPEN_SRV") << false << false;
        QTest::newRow("trailing blank") << QStringLiteral("QRV_OPEN_TAP ") << false << false;
        QTest::newRow("line break") << QStringLiteral("QRV_OPEN_SRV\n") << false << false;
        QTest::newRow("inside a text") << QStringLiteral("code QRV_OPEN_TAP") << false << false;
        QTest::newRow("shorter") << QStringLiteral("QRV_OPEN_SR") << false << false;
    }

    void clipboardMustHoldTheCodeExactly() {
        QFETCH(QString, clipboard);
        QFETCH(bool, envOpens);
        QFETCH(bool, logOpens);
        setClipboard(clipboard);

        kmt::EnvSwitcher env;
        QCOMPARE(env.isClipboardDataValid(), envOpens);

        kmt::test::QmlHarness harness;
        // The navigator, the pool and the opener are locals whose addresses go into the harness's
        // registry. They are declared after the harness and so are destroyed before it, in reverse
        // order: opener, pool, navigator.
        kmt::Navigator navigator(&harness.engine(), &harness.registry());
        kmt::httplog::LogPoolManager pool;
        kmt::httplog::ReqOptions recorded;
        // One recorded request, with no response, is enough to give the log a card to show.
        recorded.id = 1;
        recorded.method = QStringLiteral("GET");
        recorded.url = QUrl(QStringLiteral("http://127.0.0.1/api/ping"));
        recorded.requestTime = QDateTime::currentDateTime();
        pool.onRequest(recorded);
        kmt::HttpLog opener(&navigator);
        harness.registry().put(&navigator);
        harness.registry().put(&pool);
        harness.registry().put(&opener);
        navigator.addRoutes(kmt::RoutePageCore::route());
        harness.window().resize(400, 860);
        harness.window().show();
        // Clicks and animations need a window that is really on screen, so nothing is opened
        // before this point.
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        auto* host = qobject_cast<QQuickItem*>(
            harness.load(QUrl(QStringLiteral("qrc:/Kmt/Core/ui/NavigatorHost.qml"))));
        QVERIFY(host);
        host->setSize(QSizeF(400, 860));
        navigator.attach(host);

        // The return value says at once whether the door opened, but the page itself arrives
        // later, which is why the checks below wait for it.
        QCOMPARE(opener.showHttpLog(host), logOpens);
        if (logOpens) {
            KMT_WAIT_FOR_ITEM(harness, "httpLogPage");
            QCOMPARE(navigator.currentRoute(), QString(kmt::route_names::httpLog));
            QTRY_VERIFY(opener.debugButton()->isShown());
            // The floating button leads back to the list, with its hint.
            QTest::mouseClick(&harness.window(), Qt::LeftButton, {},
                              opener.debugButton()->button()->mapToScene(QPointF(33, 33)).toPoint());
            // The navigator started empty, so the log page is depth 1 and the page opened by the
            // button makes it 2.
            QTRY_COMPARE(navigator.depth(), 2);
            QTRY_COMPARE(harness.find("httpLogHint")->property("text").toString(), kmt::HttpLog::hint());
        } else {
            // There is no event to wait for when nothing should happen, so a wrongly opened page
            // gets 50 ms to turn up before the depth is checked.
            QTest::qWait(50);
            QCOMPARE(navigator.depth(), 0);
            QVERIFY(!opener.debugButton()->isShown());
        }
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // On an exchange's detail the back key and Esc go back to the list, as the detail's own arrow
    // does; on the list they leave the log.
    void backOnADetailGoesBackToTheList_data() {
        // The key travels through the table as an int and is turned back into a Qt::Key where it
        // is pressed.
        QTest::addColumn<int>("key");
        QTest::newRow("back key") << int(Qt::Key_Back);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void backOnADetailGoesBackToTheList() {
        QFETCH(int, key);
        // showHttpLog opens nothing without this code, and the test before leaves other text on
        // the clipboard.
        setClipboard(kmt::access_code::httpLog());
        kmt::EnvSwitcher env;
        kmt::test::QmlHarness harness;
        kmt::Navigator navigator(&harness.engine(), &harness.registry());
        kmt::httplog::LogPoolManager pool;
        kmt::httplog::ReqOptions recorded;
        recorded.id = 1;
        recorded.method = QStringLiteral("GET");
        recorded.url = QUrl(QStringLiteral("http://127.0.0.1/api/ping"));
        recorded.requestTime = QDateTime::currentDateTime();
        pool.onRequest(recorded);
        kmt::HttpLog opener(&navigator);
        harness.registry().put(&navigator);
        harness.registry().put(&pool);
        harness.registry().put(&opener);
        navigator.addRoutes(kmt::RoutePageCore::route());
        // Opened over a page, as from the settings page: leaving the log has somewhere to go.
        navigator.addRoutes(
            {{QStringLiteral("/under"), QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"))}});
        harness.window().resize(400, 860);
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        auto* host = qobject_cast<QQuickItem*>(
            harness.load(QUrl(QStringLiteral("qrc:/Kmt/Core/ui/NavigatorHost.qml"))));
        QVERIFY(host);
        host->setSize(QSizeF(400, 860));
        navigator.attach(host);
        navigator.open(QStringLiteral("/under"));
        // The page below has to be in place before the log opens, or the depths counted from here
        // on would be off by one.
        QTRY_COMPARE(navigator.currentRoute(), QStringLiteral("/under"));
        QVERIFY(opener.showHttpLog(host));
        KMT_WAIT_FOR_ITEM(harness, "httpLogItem_0");
        QTRY_COMPARE(navigator.depth(), 2);
        // The value is 2, the page below plus the log. It is the mark for both key presses:
        // unchanged after the first, one less after the second.
        const int depth = navigator.depth();
        QTRY_VERIFY(opener.debugButton()->isShown());
        // Out of the way of the cards.
        opener.debugButton()->dismissDebugBtn();
        QTRY_VERIFY(!opener.debugButton()->isShown());
        // The card may still be moving in with its page, so the click waits until it has settled.
        KMT_TRY_AT_REST(harness.find(QStringLiteral("httpLogItem_0")));
        KMT_CLICK(harness, "httpLogItem_0");
        KMT_WAIT_FOR_ITEM(harness, "httpLogRequestTab");
        // The log's own pages: the list, and the detail over it; -1 once the log is gone.
        const auto logDepth = [&harness] {
            // Looks the stack up anew on each call instead of keeping a pointer, because the item
            // goes away together with the log page.
            QQuickItem* stack = harness.find(QStringLiteral("httpLogStack"));
            return stack ? stack->property("depth").toInt() : -1;
        };
        // Two stacks are at work: the detail raises the log's own stack from 1 to 2, while the
        // navigator stays at 2.
        QTRY_COMPARE(logDepth(), 2);

        QTest::keyClick(&harness.window(), Qt::Key(key));
        // The first press takes only the inner stack from 2 to 1. The two checks after it prove
        // that the navigator did not move.
        QTRY_COMPARE(logDepth(), 1);
        QCOMPARE(navigator.currentRoute(), QString(kmt::route_names::httpLog));
        QCOMPARE(navigator.depth(), depth);

        // The same key now finds the list on top, so it is the navigator that goes back, from 2 to
        // 1.
        QTest::keyClick(&harness.window(), Qt::Key(key));
        QTRY_COMPARE(navigator.depth(), depth - 1);
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // The request service reads the base address for every request it sends: a change serves the
    // next request, a request under way keeps the address it went to, and a new run (a new
    // switcher) begins with production.
    void chosenServerServesTheNextRequest() {
        // The three servers answer the same path, each with its own name as data, so the text of
        // an answer tells which server gave it.
        kmt::test::FakeServer production;
        kmt::test::FakeServer staging;
        kmt::test::FakeServer test;
        production.on("GET", "/api/ping", FakeReply::json(200, kmt::test::accepted("production"), 500));
        staging.on("GET", "/api/ping", FakeReply::json(200, kmt::test::accepted("staging")));
        test.on("GET", "/api/ping", FakeReply::json(200, kmt::test::accepted("test")));
        // The addresses go by position: production, staging, test. Swapping two of them would
        // still compile.
        const kmt::ServerAddresses addresses{production.baseUrl(), staging.baseUrl(), test.baseUrl()};
        kmt::httplog::LogPoolManager pool;
        {
            kmt::EnvSwitcher env(addresses);
            kmt::BaseRequest request(&env, &pool);
            QCOMPARE(env.currentEnv(), QStringLiteral("Production"));
            // Sent to production, answered after the switch.
            QCoro::Task<QJsonObject> underWay =
                request.sendRequest(QStringLiteral("/api/ping"), kmt::RequestMethod::GET, nullptr, {});
            // The switch waits until production has received the request. Without this the request
            // might not have gone out yet, and the test would not show what happens to one under
            // way.
            QTRY_COMPARE(production.requests().size(), 1);
            env.selectEnv(QStringLiteral("Staging"));
            QCOMPARE(env.currentEnv(), QStringLiteral("Staging"));
            QCOMPARE(kmt::test::await(std::move(underWay)).value("data").toString(),
                     QStringLiteral("production"));
            QCOMPARE(kmt::test::await(request.sendRequest(QStringLiteral("/api/ping"),
                                                          kmt::RequestMethod::GET, nullptr, {}))
                         .value("data")
                         .toString(),
                     QStringLiteral("staging"));
            env.selectEnv(QStringLiteral("Test"));
            QCOMPARE(env.currentEnv(), QStringLiteral("Test"));
            QCOMPARE(kmt::test::await(request.sendRequest(QStringLiteral("/api/ping"),
                                                          kmt::RequestMethod::GET, nullptr, {}))
                         .value("data")
                         .toString(),
                     QStringLiteral("test"));
            // Three requests were sent, and each server saw exactly one: no switch sent a request
            // again or to two servers.
            QCOMPARE(production.requests().size(), 1);
            QCOMPARE(staging.requests().size(), 1);
            QCOMPARE(test.requests().size(), 1);
        }
        // The next run.
        kmt::EnvSwitcher restarted(addresses);
        // The first switcher ended with Test chosen and is gone by now. The new one gets the same
        // addresses, so only a choice kept somewhere outside the switcher could make this fail.
        QCOMPARE(restarted.currentEnv(), QStringLiteral("Production"));
        QCOMPARE(restarted.baseUrl(), production.baseUrl());
    }
};

// Not the guiless main used by the other tests here: the clipboard and the windows need a
// QGuiApplication.
QTEST_MAIN(TestDebugDoors)
#include "tst_debug_doors.moc"
