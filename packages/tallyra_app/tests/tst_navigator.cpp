// The navigator with real QML: pages pushed into the StackView host, results awaited.

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/basic_function.h"
#include "support/manual_link_state.h"
#include "support/qml_harness.h"
#include "support/recording_feedback.h"
#include "tallyra_app/main/self_test.h"
#include "tallyra_app/routes/app_routes.h"
#include "tallyra_app/splash/splash_controller.h"

#include <QCoroTask>
#include <QTest>

namespace {

// Drives a Navigator over small routes and checks its depth, its current route, the registry
// entries, the lifetime of pages and controllers, and the value an awaited toNamed yields. The
// helper's factory makes a new controller at each opening and can report it through a QPointer,
// which turns null once the controller is destroyed. awaitResult lets a test look at the state
// both before and after a result lands. The engine and the registry are declared before the
// navigator that points at them, so they outlive it. The closing tests run selfTest over the
// application's routes and over pages broken on purpose.
kmt::Route placeholder(const QString& name, QPointer<kmt::BaseController>* made = nullptr) {
    return {name,
            QUrl(QStringLiteral("qrc:/Tallyra/App/ui/PlaceholderPage.qml")),
            {},
            [made](kmt::Registry&, const QVariantMap&) {
                auto* controller = new kmt::BaseController();
                // The caller's QPointer is captured by address, so it has to be alive whenever the
                // route is opened. A route made without one leaves its controller untracked.
                if (made)
                    *made = controller;
                return controller;
            }};
}

} // namespace

class TestNavigator : public QObject {
    Q_OBJECT

    QCoro::Task<> awaitResult(kmt::Navigator* navigator, QString name, QVariant* result, bool* done) {
        *result = co_await navigator->toNamed(name);
        *done = true;
    }

private Q_SLOTS:
    void pageResultReachesTheAwaitingCaller() {
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        QPointer<kmt::BaseController> controller;
        navigator.addRoutes({placeholder(QStringLiteral("/placeholder"), &controller)});
        auto* host = qobject_cast<QQuickItem*>(
            harness.load(QUrl(QStringLiteral("qrc:/Kmt/Core/ui/NavigatorHost.qml"))));
        QVERIFY(host);
        navigator.attach(host);

        QVariant result;
        bool done = false;
        // A QCoro task runs at once up to its first suspension, so the page is already open on the
        // next line. The coroutine writes result and done through pointers to these locals, which
        // is why the test waits for done before it ends.
        auto task = awaitResult(&navigator, QStringLiteral("/placeholder"), &result, &done);
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(navigator.currentRoute(), QStringLiteral("/placeholder"));
        QVERIFY(navigator.currentPage());
        QCOMPARE(navigator.currentPage()->objectName(), QStringLiteral("placeholderPage"));
        QVERIFY(controller);
        // The controller is registered under the route's name as its tag, so several pages can
        // each have a BaseController in the registry.
        QCOMPARE(registry.find<kmt::BaseController>(QStringLiteral("/placeholder")), controller.data());
        QCOMPARE(host->property("currentItem").value<QQuickItem*>(), navigator.currentPage());
        // An open page holds the caller back; nothing is delivered until the page is closed.
        QVERIFY(!done);

        navigator.back(42);
        QTRY_VERIFY(done);
        QCOMPARE(result.toInt(), 42);
        QCOMPARE(navigator.depth(), 0);
        QVERIFY(!registry.find<kmt::BaseController>(QStringLiteral("/placeholder")));
        // The page and its controller go once the pop transition is over.
        QTRY_VERIFY(!controller);
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // No host is attached here: the navigator's own stack and the results work without a
    // StackView. The stack goes from /a, /b to a single new /b, which closes the page the caller
    // was waiting for.
    void closedWithoutResultGivesNull() {
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        navigator.addRoutes({placeholder(QStringLiteral("/a")), placeholder(QStringLiteral("/b"))});
        // The value starts out non-null, so the null found at the end must have been written by
        // the finished await.
        QVariant result = QStringLiteral("unset");
        bool done = false;
        auto task = awaitResult(&navigator, QStringLiteral("/a"), &result, &done);
        navigator.open(QStringLiteral("/b"));
        QCOMPARE(navigator.depth(), 2);
        navigator.offAllNamed(QStringLiteral("/b"));
        QTRY_VERIFY(done);
        QVERIFY(result.isNull());
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(navigator.currentRoute(), QStringLiteral("/b"));
        KMT_VERIFY_QML_CLEAN(harness);
    }

    void closingAPageClosesItsController() {
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        QPointer<kmt::BaseController> controller;
        navigator.addRoutes({placeholder(QStringLiteral("/a"), &controller)});
        navigator.open(QStringLiteral("/a"));
        QVERIFY(controller && !controller->isClosed());
        auto token = std::make_shared<kmt::CancelToken>();
        controller->addCancelToken(token);
        navigator.back();
        // There is no wait before this check: the controller's tokens are cancelled inside back()
        // itself, not later when the controller is destroyed.
        QVERIFY(token->isCancelled());
    }

    // The stack goes from /a, /b to /a, /c, so the depth stays 2 throughout, and one step back
    // from /c lands on /a. The caller that was waiting for /b gets a null result.
    void offNamedReplacesTheTopPage() {
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        QPointer<kmt::BaseController> a, b, c;
        navigator.addRoutes({placeholder(QStringLiteral("/a"), &a), placeholder(QStringLiteral("/b"), &b),
                             placeholder(QStringLiteral("/c"), &c)});
        auto* host = qobject_cast<QQuickItem*>(
            harness.load(QUrl(QStringLiteral("qrc:/Kmt/Core/ui/NavigatorHost.qml"))));
        QVERIFY(host);
        navigator.attach(host);
        navigator.open(QStringLiteral("/a"));
        QVariant result = QStringLiteral("unset");
        bool done = false;
        auto task = awaitResult(&navigator, QStringLiteral("/b"), &result, &done);
        QCOMPARE(navigator.depth(), 2);

        navigator.offNamed(QStringLiteral("/c"));
        QCOMPARE(navigator.depth(), 2);
        QCOMPARE(navigator.currentRoute(), QStringLiteral("/c"));
        // The replaced controller is closed at once, yet its object still exists, so the pointer
        // is not null here. It goes later, when the event loop runs. The page below must be left
        // alone.
        QVERIFY(b && b->isClosed());
        QVERIFY(a && !a->isClosed());
        QVERIFY(!registry.find<kmt::BaseController>(QStringLiteral("/b")));
        QCOMPARE(registry.find<kmt::BaseController>(QStringLiteral("/c")), c.data());
        QVERIFY(!done); // delivered from the event loop
        QTRY_VERIFY(done);
        QVERIFY(result.isNull());
        // The navigator's stack is already right at this point, while the StackView catches up
        // through the event loop, hence the retrying checks.
        QTRY_COMPARE(host->property("currentItem").value<QQuickItem*>(), navigator.currentPage());
        QTRY_COMPARE(host->property("depth").toInt(), 2);
        QTRY_VERIFY(!b);

        // Back from the replacing page goes to the page below the replaced one.
        navigator.back();
        QCOMPARE(navigator.currentRoute(), QStringLiteral("/a"));
        QTRY_VERIFY(!c);
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // The target has to be known before the top page is given up. Closing /a first would leave a
    // depth of 0 and the user without a page.
    void offNamedToAnUnknownRouteKeepsThePage() {
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        QPointer<kmt::BaseController> a;
        navigator.addRoutes({placeholder(QStringLiteral("/a"), &a)});
        navigator.open(QStringLiteral("/a"));
        navigator.offNamed(QStringLiteral("/nowhere"));
        QCOMPARE(navigator.depth(), 1);
        QVERIFY(a && !a->isClosed());
    }

    // Offline, the gate's create-order button puts the order page in the current page's place.
    void gateCreateOrderReplacesTheCurrentPage() {
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        QPointer<kmt::BaseController> list;
        navigator.addRoutes({placeholder(kmt::route_names::pageBuilder),
                             placeholder(QStringLiteral("/list"), &list),
                             placeholder(kmt::route_names::createOrder)});
        navigator.open(kmt::route_names::pageBuilder);
        navigator.open(QStringLiteral("/list"));

        // The link reports no connection from the start, and checkConnect then brings the monitor
        // to its offline state, which the gate goes by.
        kmt::test::ManualLinkState link(false);
        kmt::test::RecordingFeedback feedback;
        kmt::ConfigTY monitor(&link, &feedback, &navigator, {});
        monitor.checkConnect(false);
        QVERIFY(monitor.isOffline());
        kmt::BasicFunction gate(&monitor, &feedback, &navigator);
        // The gate refuses by returning false and raising a single noInternet popup, which carries
        // the action of its button.
        QVERIFY(!gate.basicComponentFunction([] {}, true));
        QCOMPARE(feedback.callsOf(QStringLiteral("noInternet")).size(), 1);
        // Calling the recorded action stands for a press on the popup's button.
        feedback.callsOf(QStringLiteral("noInternet")).first().action();

        // The stack was the main page and /list; with /list replaced by the order page it is still
        // 2 deep. A plain open would have made it 3.
        QCOMPARE(navigator.depth(), 2);
        QCOMPARE(navigator.currentRoute(), QString(kmt::route_names::createOrder));
        QTRY_VERIFY(!list);
        QCOMPARE(feedback.dismissCount(), 1);
    }

    // An unknown name must not leave its caller waiting. The await completes without a turn of the
    // event loop, and the null replaces the initial 1.
    void unknownRouteOpensNothing() {
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        QVariant result = 1;
        bool done = false;
        auto task = awaitResult(&navigator, QStringLiteral("/nowhere"), &result, &done);
        QVERIFY(done);
        QVERIFY(result.isNull());
        QCOMPARE(navigator.depth(), 0);
    }

    void selfTestPassesOnTheAppRoutes() {
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        navigator.addRoutes(tallyra::appRoutes());
        // With an empty route table the self test would have nothing to examine and would pass
        // without proving anything.
        QVERIFY(!navigator.routes().isEmpty());
        // The splash reads the start-up's state.
        tallyra::SplashController splash({}, QStringLiteral("unused"));
        // The splash goes into the harness's registry, which is a different object from the local
        // one handed to the navigator and selfTest.
        harness.registry().put(&splash);
        const QStringList problems = tallyra::selfTest(navigator, registry);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The rows fail at different stages: the first does not compile, the second compiles but its
    // width binding fails when it is evaluated, and the third creates an object that is not an
    // Item.
    void selfTestReportsABrokenPage_data() {
        QTest::addColumn<QByteArray>("qml");
        QTest::newRow("syntax error") << QByteArray("import QtQuick\nItem { width: }\n");
        QTest::newRow("runtime warning")
            << QByteArray("import QtQuick\nItem { required property var controller; "
                          "width: controller.nothing.deeper }\n");
        QTest::newRow("not an item") << QByteArray(
            "import QtQml\nQtObject { required property var controller }\n");
    }

    void selfTestReportsABrokenPage() {
        QFETCH(QByteArray, qml);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("Broken.qml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(qml);
        // Closing flushes the text to disk, so the engine reads the whole page when selfTest loads
        // it.
        file.close();
        QQmlEngine engine;
        kmt::Registry registry;
        kmt::Navigator navigator(&engine, &registry);
        // The route has no controller factory; the page's QML is the thing under test.
        navigator.addRoutes({{QStringLiteral("/broken"), QUrl::fromLocalFile(file.fileName()), {}, {}}});
        const QStringList problems = tallyra::selfTest(navigator, registry);
        // Each layout reports at least one problem, and a page may cause more than one in a
        // layout, so the count is a lower bound. The phone layout comes first in the list.
        QCOMPARE(problems.size() >= 2, true); // phone and tablet
        QVERIFY(problems.first().startsWith(QLatin1String("/broken (phone)")));
    }
};

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
