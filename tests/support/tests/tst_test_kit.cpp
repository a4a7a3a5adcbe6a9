// The test kit itself: the fake server's routes, the safe wait, the app fixture and the window
// driver.

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/base_repository/request_error.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/fake_server.h"
#include "support/mosquitto_fixture.h"
#include "support/qml_harness.h"
#include "support/test_env.h"
#include "support/test_time.h"

#include <QCoroSignal>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using kmt::test::FakeReply;
using kmt::test::FakeServer;

namespace {

// Both child arguments are told apart in main(), which runs this same executable in another role.
constexpr auto kChildArg = "--failing-waits";
// The child starts a broker, says its plain port and process id, and dies by the signal it is given.
constexpr auto kBrokerChildArg = "--broker-then-die";

// Returns 3 when no broker came up and 4 when the signal did not end the process. Both are normal
// exits, so the parent, which expects a crash exit, tells them from a death by signal.
int brokerThenDie(int signal) {
    kmt::test::MosquittoFixture broker;
    if (!broker.isRunning()) {
        std::fprintf(stderr, "%s\n", qPrintable(broker.error()));
        return 3;
    }
    std::printf("%d %lld\n", int(broker.plainPort()), static_cast<long long>(broker.processId()));
    // Standard output is a pipe here and therefore buffered: without the flush the signal would
    // end the process with the line still unwritten, and the parent would read nothing.
    std::fflush(stdout);
    // As a sanitizer's abort or a run's time-out ends a test: no destructor runs.
    ::raise(signal);
    return 4;
}

// Whether something listens on the loopback port.
bool answers(quint16 port) {
    // A refused connection and one that takes longer than 200 ms both count as no answer. The
    // probe closes when it goes out of scope, so repeated polling leaves no connections open.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    return probe.waitForConnected(200);
}

// The timer lives in the coroutine's own frame and emits nothing, so the task stays suspended
// until whoever waits for it gives up.
QCoro::Task<> never() {
    QTimer idle; // never started
    co_await qCoro(&idle, &QTimer::timeout);
}

// Ends without suspending, so a failure to get 42 points at the await itself and not at a slow
// task.
QCoro::Task<int> fortyTwo() {
    co_return 42;
}

// Run in a child process: waits whose task fails must fail their test and let the run go on.
class FailingWaits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The 500 reply carries HTML instead of the JSON body other routes give. The await has to turn
    // the thrown error into a test failure and still hand back a value, which is checked to be an
    // empty object.
    void requestThatThrows() {
        kmt::test::AppFixture app;
        app.server.on("GET", "/down", FakeReply::raw(500, "<html>down</html>"));
        const QJsonObject answer =
            kmt::test::await(app.request.sendRequest("/down", kmt::RequestMethod::GET, nullptr));
        QVERIFY(answer.isEmpty());
    }
    // The 300 ms are widened inside the await. The parent looks for the widened number in the
    // output, which agrees because the child inherits the parent's environment.
    void taskThatNeverEnds() { kmt::test::await(never(), 300); }
    // Qt Test runs the slots in declaration order, so this one has to stay last: its pass shows
    // that the two failures before it left the run alive.
    void afterwards() { QCOMPARE(kmt::test::await(fortyTwo()), 42); }
};

// Status 0 means that no HTTP status arrived, as after a time-out, so a comparison with an
// expected code fails and shows it.
struct Reply {
    int status = 0;
    QJsonObject body;
};

// A plain client, so the server's behaviour is checked apart from the request service.
Reply get(FakeServer& server, const QString& pathAndQuery, const QByteArray& verb = "GET") {
    // The manager owns the reply and dies with this function, so the status and body are copied
    // into the result before the return destroys them.
    QNetworkAccessManager nam;
    QNetworkReply* reply =
        nam.sendCustomRequest(QNetworkRequest(QUrl(server.baseUrl() + pathAndQuery)), verb);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(kmt::test::widenedMs(5000));
    // Only schedules the deletion. No event loop runs between here and the return, so the reads
    // below still find the reply alive.
    reply->deleteLater();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            QJsonDocument::fromJson(reply->readAll()).object()};
}

// The name travels in "data", so a test that gives each route another name can tell from the body
// which route answered.
QJsonObject named(const QString& name) {
    return {{"status", true}, {"data", name}};
}

// One page with the places a driver has to reach: header, footer, content and a dialog. The click
// counters and the text alias sit on the page itself, so C++ reads the outcome of an event as a
// plain property. The disabled and hidden buttons are there to be refused, and the time factor
// test also shows the hidden one late.
const QByteArray driverPage = R"(
import QtQuick
import QtQuick.Controls

Page {
    id: page
    property int headerClicks: 0
    property int footerClicks: 0
    property alias typed: field.text
    header: ToolBar {
        Button { objectName: "headerButton"; text: "H"; onClicked: page.headerClicks++ }
    }
    footer: ToolBar {
        Button { objectName: "footerButton"; text: "F"; onClicked: page.footerClicks++ }
    }
    Column {
        TextField { id: field; objectName: "nameField"; width: 300 }
        Button { objectName: "openButton"; text: "Open"; onClicked: dialog.open() }
        Button { objectName: "disabledButton"; text: "No"; enabled: false }
        Button { objectName: "hiddenButton"; text: "Hidden"; visible: false }
    }
    Dialog {
        id: dialog
        objectName: "askDialog"
        anchors.centerIn: parent
        Button { objectName: "okButton"; text: "OK"; onClicked: dialog.close() }
    }
}
)";

// Two snack bars at once, as when one slides out while the next slides in: the one found first
// lies clear of the footer button, the other covers it until it goes.
const QByteArray twoSnackBarsPage = R"(
import QtQuick
import QtQuick.Controls

Page {
    id: page
    width: 400
    height: 300
    property int footerClicks: 0
    footer: ToolBar {
        Button { objectName: "footerButton"; text: "F"; onClicked: page.footerClicks++ }
    }
    Popup {
        objectName: "snackBar"
        visible: true
        modal: false
        closePolicy: Popup.NoAutoClose
        x: 0; y: 0; width: 200; height: 40
    }
    Popup {
        id: covering
        objectName: "snackBar"
        modal: false
        closePolicy: Popup.NoAutoClose
        x: 0; y: page.height - 80; width: page.width; height: 80
        Timer { interval: 500; running: covering.opened; onTriggered: covering.close() }
    }
    Timer { interval: 50; running: true; onTriggered: covering.open() }
}
)";

} // namespace

// Tests build their own servers, fixtures and harnesses, so none depends on what an earlier one
// left. Those that must see a failure or a death run it in a child process.
class TestTestKit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // A row pairs the path asked for with the "data" of the route that has to answer it. The
    // routes are scripted in the test function below, so a new row may need a new route there.
    void routeWithQueryAnswersOnlyMatchingRequests_data() {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("answeredBy");
        QTest::newRow("no query") << "/names"
                                  << "any";
        // No scripted keyword equals "ba", so the request falls back to the route without a query,
        // although it has parameters of its own.
        QTest::newRow("other keyword") << "/names?keyword=ba&page=0"
                                       << "any";
        QTest::newRow("keyword") << "/names?keyword=an"
                                 << "an";
        // Page 3 rules out the route that wants page 0. The route asking only for the keyword
        // still matches, since parameters it does not mention are ignored.
        QTest::newRow("keyword, other page") << "/names?keyword=an&page=3"
                                             << "an";
        // Three routes match: no parameters, one and two. The one with two wins, though the
        // request names them in the opposite order to the route.
        QTest::newRow("most parameters win") << "/names?page=0&keyword=an"
                                             << "an, first page";
        // The request is percent-encoded while the route is written in plain text, so the two
        // match only when compared decoded: %C3%A0 is "à" and %20 a space.
        QTest::newRow("encoded value") << "/names?keyword=c%C3%A0%20ph%C3%AA"
                                       << "cà phê";
    }

    void routeWithQueryAnswersOnlyMatchingRequests() {
        QFETCH(QString, asked);
        QFETCH(QString, answeredBy);
        FakeServer server;
        // The order of these routes matters to the test. Taking the first match would answer "any"
        // to every row, and taking the last would answer "an" where "an, first page" is due. Only
        // a choice by the number of matching parameters passes all the rows.
        server.on("GET", "/names", FakeReply::json(200, named("any")));
        server.on("GET", "/names?keyword=an&page=0", FakeReply::json(200, named("an, first page")));
        server.on("GET", "/names?keyword=an", FakeReply::json(200, named("an")));
        server.on("GET", "/names?keyword=cà phê", FakeReply::json(200, named("cà phê")));
        const Reply reply = get(server, asked);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body.value("data").toString(), answeredBy);
    }

    void routeWithQueryRefusesOtherRequests() {
        FakeServer server;
        // No route without a query is scripted here, so a keyword that does not match has nothing
        // to fall back on.
        server.on("GET", "/names?keyword=an", FakeReply::json(200, named("an")));
        const Reply reply = get(server, "/names?keyword=ba");
        QCOMPARE(reply.status, 404);
        // The default of true makes a body with no "status", or one that is not a boolean, fail
        // here as well.
        QCOMPARE(reply.body.value("status").toBool(true), false);
        // A refused request is recorded too, so a test can look up what the program asked for when
        // no route matched.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().query.queryItemValue("keyword"), QStringLiteral("ba"));
    }

    void scriptingAgainReplacesTheRoute() {
        FakeServer server;
        server.on("GET", "/x?a=1", FakeReply::json(200, named("old")));
        // Path and parameter are the same as above. Were the first route kept beside the new one,
        // both would match equally well and the old answer could still come back.
        server.on("GET", "/x?a=1", FakeReply::json(200, named("new")));
        QCOMPARE(get(server, "/x?a=1").body.value("data").toString(), QStringLiteral("new"));
    }

    void queueGivesItsRepliesInOrderThenRefuses() {
        FakeServer server;
        // Two replies for three requests: 500, then 200, then 404. The third shows that a queue
        // which has run out refuses and does not repeat its last reply.
        server.queue("POST", "/orders",
                     {FakeReply::json(500, {{"status", false}, {"reason", "busy"}}),
                      FakeReply::json(200, named("saved"))});
        const Reply first = get(server, "/orders", "POST");
        const Reply second = get(server, "/orders", "POST");
        const Reply third = get(server, "/orders", "POST");
        QCOMPARE(first.status, 500);
        QCOMPARE(first.body.value("reason").toString(), QStringLiteral("busy"));
        QCOMPARE(second.status, 200);
        QCOMPARE(second.body.value("data").toString(), QStringLiteral("saved"));
        QCOMPARE(third.status, 404);
        // Counts the refused third request along with the two that were answered.
        QCOMPARE(server.requestsTo("POST", "/orders").size(), 3);
    }

    void handlerAnswersFromTheRequest() {
        FakeServer server;
        // The route requires only lang=vi. The word is left out of the route, so it reaches the
        // handler as the request gave it, and "xin" from the query joined to "chao" from the
        // header gives "xinchao".
        server.on("GET", "/echo?lang=vi", [](const kmt::test::RecordedRequest& r) {
            return FakeReply::json(200, named(r.query.queryItemValue("word") + r.header("X-Tag")));
        });
        // Built by hand because get() has no way to set a header.
        QNetworkAccessManager nam;
        QNetworkRequest request(QUrl(server.baseUrl() + "/echo?word=xin&lang=vi"));
        request.setRawHeader("X-Tag", "chao");
        QNetworkReply* reply = nam.get(request);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(kmt::test::widenedMs(5000)));
        QCOMPARE(QJsonDocument::fromJson(reply->readAll()).object().value("data").toString(),
                 QStringLiteral("xinchao"));
        delete reply;
        // The handler's route still asks for its parameter.
        QCOMPARE(get(server, "/echo?word=xin&lang=en").status, 404);
    }

    void awaitGivesTheValue() {
        QCOMPARE(kmt::test::await(fortyTwo()), 42);
        kmt::test::AppFixture app;
        app.server.on("GET", "/ok", FakeReply::json(200, named("fine")));
        const QJsonObject answer =
            kmt::test::await(app.request.sendRequest("/ok", kmt::RequestMethod::GET, nullptr));
        QCOMPARE(answer.value("data").toString(), QStringLiteral("fine"));
        // A failed await marks the running test and does not stop it, so a right value alone would
        // not show that nothing was recorded on the way.
        QVERIFY(!QTest::currentTestFailed());
    }

    // The failing waits run in a child process, since they fail the test they are in.
    void failingWaitsFailTheirTestInsteadOfHanging() {
        // Starts this same executable with the argument that makes main() run FailingWaits, then
        // reads the child's test log. In the parent's own process the expected failures would
        // count against this test.
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildArg)});
        QVERIFY(child.waitForStarted());
        // Guards against the very fault under test: a wait that does not end would otherwise block
        // the parent as well.
        QVERIFY2(child.waitForFinished(60000), "the child hangs");
        const QString output = QString::fromUtf8(child.readAll());
        // Checked before the exit code, which has a meaning only after a normal exit.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // The number of failed tests is what qExec() returns and main() passes on. A different
        // number means that a wait failed to report, or that the slot after them failed too.
        QVERIFY2(child.exitCode() == 2, qPrintable(output)); // two tests failed
        // The dot does not match a line break here, so the status has to stand on the same line of
        // the log as the failure.
        QVERIFY2(
            output.contains(QRegularExpression(
                "FAIL!  : FailingWaits::requestThatThrows\\(\\) the task threw a request error.*status 500")),
            qPrintable(output));
        // The wait is widened by the run's time factor, as every wait is.
        QVERIFY2(output.contains(QRegularExpression(
                     QStringLiteral(
                         "FAIL!  : FailingWaits::taskThatNeverEnds\\(\\) the task did not end within %1 ms")
                         .arg(kmt::test::widenedMs(300)))),
                 qPrintable(output));
        // The failed waits did not stop the run.
        QVERIFY2(output.contains("PASS   : FailingWaits::afterwards()"), qPrintable(output));
    }

    void fixtureWiresTheAppLikeTheProgram() {
        kmt::test::AppFixture app;
        // Compares addresses: the registry has to hand out the fixture's own objects, or a test
        // would script and inspect one set while the code under test used another.
        QCOMPARE(app.registry.find<kmt::BaseRequest>(), &app.request);
        QCOMPARE(app.registry.find<kmt::AppBox>(), &app.appBox);
        QCOMPARE(app.registry.find<kmt::Feedback>(), &app.feedback);
        QVERIFY(app.appBox.isOpen());
        // The store has to lie below the fixture's own folder, so that two fixtures, or a fixture
        // and the user's data, do not meet on disk.
        QVERIFY(app.store.folder().startsWith(app.folder.path()));

        app.server.on("GET", "/me", FakeReply::json(200, named("me")));
        // Set before the request, since the header is checked on what the server received: the
        // token "t-1" has to arrive as "Bearer t-1".
        app.setToken("t-1");
        kmt::test::await(app.request.sendRequest("/me", kmt::RequestMethod::GET, nullptr));
        QCOMPARE(app.server.requests().last().header("Authorization"), QByteArray("Bearer t-1"));

        // What the program's controller tells the user is recorded.
        app.appController.showSnackBar("Đã lưu");
        QCOMPARE(app.feedback.callsOf("snackBar").size(), 1);
    }

    void fixtureCleansItsKeyStoreItems() {
        // Declared outside the block because the service name is needed after the fixture has
        // gone.
        QString service;
        {
            kmt::test::AppFixture app;
            service = app.secureStorage.service();
            app.setToken("t-2");
            // A second storage object on the same service reads the token back, which shows that
            // the item went out of the fixture's own object. Without this check the empty result
            // at the end would also pass if nothing had been stored.
            kmt::SecureStorage same(service);
            QCOMPARE(kmt::test::await(same.readData(kmt::SecureStorage::keyToken)), QStringLiteral("t-2"));
        }
        // The fixture's destructor has run by now. No value at all is expected, which differs from
        // an empty string.
        kmt::SecureStorage after(service);
        QCOMPARE(kmt::test::await(after.readData(kmt::SecureStorage::keyToken)), std::nullopt);
    }

    void twoFixturesShareNothing() {
        // Both are alive at once, so a shared folder, service name or port would show as a clash,
        // not be hidden by one fixture cleaning up before the other starts.
        kmt::test::AppFixture a;
        kmt::test::AppFixture b;
        a.setToken("only-a");
        QVERIFY(b.appBox.token().isEmpty());
        QVERIFY(a.secureStorage.service() != b.secureStorage.service());
        QVERIFY(a.store.folder() != b.store.folder());
        QVERIFY(a.server.port() != b.server.port());
    }

    void driverFindsClicksAndTypesEverywhere() {
        kmt::test::QmlHarness harness;
        harness.window().show();
        // Clicks are aimed by the geometry of a shown window, so the test waits until the window
        // system has exposed it.
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        QObject* page = harness.loadText(driverPage);
        QVERIFY(page);

        KMT_CLICK(harness, "headerButton");
        KMT_CLICK(harness, "footerButton");
        QCOMPARE(page->property("headerClicks").toInt(), 1);
        QCOMPARE(page->property("footerClicks").toInt(), 1);

        // The text takes each path of the driver's key choice: ASCII letters and digits, a space,
        // and letters such as "à" that have no key code there and travel as text only.
        KMT_TYPE_TEXT(harness, "nameField", QStringLiteral("Cà phê 12"));
        QCOMPARE(page->property("typed").toString(), QStringLiteral("Cà phê 12"));

        // Before its first opening a dialog may not be found at all, or may be found hidden.
        // Either is right; only a visible one is wrong.
        QVERIFY(!harness.find("askDialog") || !harness.find("askDialog")->isVisible());
        KMT_CLICK(harness, "openButton");
        KMT_WAIT_FOR_ITEM(harness, "askDialog");
        KMT_CLICK(harness, "okButton");
        KMT_WAIT_FOR_ITEM_GONE(harness, "askDialog");
        // The button is on the page but hidden, so the wait has to run out and not be satisfied by
        // the name alone. It is short because the whole of it is spent.
        QVERIFY(!harness.waitForItem("hiddenButton", 50));
        QVERIFY(harness.failure().contains("did not show"));
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // A tap waits for every snack bar over its button to go, as a user waits for it.
    void driverWaitsForEverySnackBarOverTheButton() {
        kmt::test::QmlHarness harness;
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        QObject* page = harness.loadText(twoSnackBarsPage);
        QVERIFY(page);
        // Tells a page that lacks its snack bars from a driver that does not wait: the lookup
        // below takes the last of a list that must not be empty.
        QTRY_VERIFY(page->findChild<QObject*>(QStringLiteral("snackBar")));
        // Children are listed in the order they are declared, so the last one is the bar that
        // covers the footer. Adding another popup of this name after it in the page would break
        // this choice.
        QObject* covering = page->findChildren<QObject*>(QStringLiteral("snackBar")).constLast();
        // The covering bar opens only after a 50 ms timer. A click sent earlier would meet no bar,
        // and the test would pass without any waiting.
        QTRY_VERIFY(covering->property("opened").toBool());
        // The bar closes itself 500 ms after it has opened, so the click succeeds only by holding
        // back until then. A tap sent at once would land on the bar and leave the counter at 0.
        KMT_CLICK(harness, "footerButton");
        QTRY_COMPARE(page->property("footerClicks").toInt(), 1);
    }

    // Another process takes the port chosen for the broker before mosquitto binds it: the broker
    // comes up on fresh ports all the same, and takes messages.
    void theBrokerStartsOnFreshPortsWhenOneIsTaken() {
        // Listening on port 0 lets the system pick a free one. The server stays open for the whole
        // test, so the broker cannot bind that port at any attempt.
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
        int asked = 0;
        // Stands in for the fixture's choice of ports: the first call gives the occupied port,
        // later ones a free port. The probe closes on return and so frees the port for the broker;
        // 0 says that none could be had.
        kmt::test::MosquittoFixture broker([&]() -> quint16 {
            if (asked++ == 0)
                return taken.serverPort();
            QTcpServer probe;
            return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : quint16(0);
        });
        QVERIFY2(broker.isRunning(), qPrintable(broker.error()));
        // One start lost to the taken port and one that worked. A count of 1 would mean that the
        // clash never took place.
        QCOMPARE(broker.startAttempts(), 2);
        QVERIFY(broker.wssPort() != taken.serverPort());
        QVERIFY(broker.plainPort() != taken.serverPort());
        // A broker that runs but takes no messages would pass the checks above, so a message is
        // sent, and another after the restart.
        QVERIFY(broker.publish(QStringLiteral("kit/check"), "up"));
        // Stopped and started again, it keeps its ports.
        const quint16 wss = broker.wssPort();
        QVERIFY(broker.stop());
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        QCOMPARE(broker.wssPort(), wss);
        QVERIFY(broker.publish(QStringLiteral("kit/check"), "again"));
    }

    // A test process that dies without its destructors (a sanitizer's abort, a signal) takes its
    // broker with it: left running, the broker would hold the test's output open, so CTest would
    // wait for that test until its time-out, and the broker would stay on after the run.
    void theBrokerEndsWithATestThatDies_data() {
        QTest::addColumn<int>("signal");
        // SIGTERM can be caught by a process and SIGKILL cannot, so with both rows the broker's
        // end may not rest on a handler in the test process.
        QTest::newRow("terminated") << int(SIGTERM);
        QTest::newRow("killed") << int(SIGKILL);
    }
    void theBrokerEndsWithATestThatDies() {
        QFETCH(int, signal);
        QProcess child;
        // The child's error output goes straight to this test's own, where the reason for a failed
        // start can be read. Standard output then holds nothing but the port and process id parsed
        // below.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kBrokerChildArg), QString::number(signal)});
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForFinished(kmt::test::widenedMs(60000)), "the child hangs");
        // A crash exit is what QProcess reports for death by a signal. Exit codes 3 and 4 of the
        // child end as normal exits and fail here.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // The line has the form "port pid", so trimming the line break and splitting at the space
        // gives exactly two parts.
        const QList<QByteArray> said = child.readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(said.size(), 2);
        const quint16 port = said.at(0).toUShort();
        const pid_t broker = static_cast<pid_t>(said.at(1).toLongLong());
        // Text that is not a number converts to 0, and kill() with process id 0 would signal this
        // test's own process group, so both are checked before the guard below is set up.
        QVERIFY(port > 0 && broker > 0);
        // A broker the child left behind is not left running after this test either.
        const auto leftOver = qScopeGuard([broker] {
            // The process id may belong to another program once the broker has ended, so the
            // signal is sent only when the command line still names mosquitto. For an ended
            // process the file does not open and nothing is done.
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(broker));
            if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains("mosquitto"))
                ::kill(broker, SIGKILL);
        });
        // The end is judged by the port and polled, because the broker may need a moment to go
        // after its parent has died.
        QTRY_VERIFY_WITH_TIMEOUT(!answers(port), 10000);
    }

    // A loaded machine or the sanitized tree gets KMT_TEST_TIME_FACTOR: the driver's waits and the
    // QTRY macros hold that many times longer, so what shows late still counts.
    void theTimeFactorWidensTheWaits() {
        // Kept apart from the value, since a variable that is set but empty reads the same as one
        // that is not set and would be restored wrongly.
        const bool wasSet = qEnvironmentVariableIsSet("KMT_TEST_TIME_FACTOR");
        const QByteArray was = qgetenv("KMT_TEST_TIME_FACTOR");
        // Runs on an early return from a failed check too, so later tests and the children they
        // start see the factor this run was given.
        const auto restore = qScopeGuard([&] {
            if (wasSet)
                qputenv("KMT_TEST_TIME_FACTOR", was);
            else
                qunsetenv("KMT_TEST_TIME_FACTOR");
        });
        kmt::test::QmlHarness harness;
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        QVERIFY(harness.loadText(driverPage));
        // The button is hidden, yet it is found: a search without a visible match gives back a
        // hidden one.
        QQuickItem* late = harness.find("hiddenButton");
        QVERIFY(late);
        // The 600 ms lie between the two waits compared here, 200 ms at factor 1 and 1600 ms at
        // factor 8. A change to any of these numbers has to keep that order. The item is the
        // timer's context, so nothing fires after the page has gone.
        const auto showLate = [late] {
            late->setVisible(false);
            QTimer::singleShot(600, late, [late] { late->setVisible(true); });
        };

        qputenv("KMT_TEST_TIME_FACTOR", "1");
        QCOMPARE(kmt::test::widenedMs(200), 200);
        showLate();
        // Has to fail, which shows that the passes below come from the factor and not from an item
        // that appears early.
        QVERIFY(!harness.waitForItem("hiddenButton", 200));
        QVERIFY2(harness.failure().contains("within 200 ms"), qPrintable(harness.failure()));

        qputenv("KMT_TEST_TIME_FACTOR", "8");
        // The new value counts without a restart, since the factor is looked up at each call: 200
        // times 8 is 1600.
        QCOMPARE(kmt::test::widenedMs(200), 1600);
        showLate();
        QVERIFY2(harness.waitForItem("hiddenButton", 200), qPrintable(harness.failure()));
        showLate();
        // Checks the redefined macro on its own path, apart from the driver's wait above.
        QTRY_VERIFY_WITH_TIMEOUT(late->isVisible(), 200);

        // Not a whole number of at least one: the build's factor.
        qputenv("KMT_TEST_TIME_FACTOR", "0");
        // The build's factor differs from build to build, so only its lower bound can be checked.
        QVERIFY(kmt::test::timeFactor() >= 1);
    }

    // A row gives the part of the driver's message that names the reason, so a refusal on the
    // wrong ground fails. The disabled button is visible, as visibility is checked first and would
    // otherwise give the reason.
    void driverRefusesWhatAUserCannotDo_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "nowhere"
                                 << "no item named \"nowhere\"";
        QTest::newRow("disabled") << "disabledButton"
                                  << "is disabled";
        QTest::newRow("hidden") << "hiddenButton"
                                << "is not visible";
    }

    void driverRefusesWhatAUserCannotDo() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        kmt::test::QmlHarness harness;
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        QVERIFY(harness.loadText(driverPage));
        QVERIFY(!harness.click(name));
        // The message is read from the driver after the refused click, which itself returns only
        // false.
        QVERIFY2(harness.failure().contains(reason), qPrintable(harness.failure()));
    }
};

int main(int argc, char* argv[]) {
    // A GUI application, since the harness shows real windows. It is made before the arguments are
    // looked at, so the child modes have it as well.
    QGuiApplication app(argc, argv);
    // Also needed here because the child modes do not run TestTestKit and so do not reach its
    // initTestCase().
    KMT_TEST_INIT();
    if (argc >= 3 && qstrcmp(argv[1], kBrokerChildArg) == 0)
        return brokerThenDie(std::atoi(argv[2]));
    if (argc >= 2 && qstrcmp(argv[1], kChildArg) == 0) {
        FailingWaits child;
        // Passes an argument count of 1, so that Qt Test does not see the child's own argument,
        // which it would refuse as an unknown option.
        return QTest::qExec(&child, 1, argv);
    }
    TestTestKit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_test_kit.moc"
