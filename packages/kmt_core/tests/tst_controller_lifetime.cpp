// No action outlives its controller: whatever an action awaits, once its page is closed nothing
// after the await runs, and the controller is deleted only when no action of it is suspended.
// Run under scripts/test --sanitize, a resume on a freed controller is a test failure.

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/token/data/secure_storage.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/fake_server.h"
#include "support/qml_harness.h"
#include "support/recording_feedback.h"
#include "support/test_env.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QTest>
#include <QUuid>

using namespace std::chrono_literals;

namespace {

const QUrl basePage(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"));

// Something that fires a signal when the test says so.
class Source : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void fired();
};

// What the waiting action needs from outside.
struct Peers {
    kmt::Navigator* navigator = nullptr;
    kmt::BaseRequest* request = nullptr;
    kmt::SecureStorage* storage = nullptr;
    Source* source = nullptr;
};

// Counts outside the controller, so the test reads them after the controller is gone.
struct Trace {
    int started = 0;
    int after = 0;
};

class Waiter : public kmt::BaseController {
public:
    Waiter(Peers peers, Trace* trace) : BaseController(peers.request), m_peers(peers), m_trace(trace) {}

    kmt::Action<> wait(QString kind) {
        ++m_trace->started;
        if (kind == u"timer") {
            co_await QCoro::sleepFor(150ms);
        } else if (kind == u"signal") {
            co_await qCoro(m_peers.source, &Source::fired);
        } else if (kind == u"key store") {
            co_await m_peers.storage->readData(QStringLiteral("lifetime"));
        } else if (kind == u"awaited page") {
            co_await m_peers.navigator->toNamed(QStringLiteral("/other"));
        } else if (kind == u"request") {
            co_await m_repository.baseSendRequest(QStringLiteral("/slow"), kmt::RequestMethod::GET);
        } else if (kind == u"nested action") {
            co_await nested();
        }
        // Touches the controller: on a freed one, the sanitizer reports it.
        m_reached = true;
        ++m_trace->after;
    }

private:
    kmt::Action<> nested() {
        co_await QCoro::sleepFor(150ms);
        m_reached = true;
        ++m_trace->after;
    }

    Peers m_peers;
    Trace* m_trace;
    kmt::BaseRepository m_repository{baseRequest(), this};
    bool m_reached = false;
};

// Actions that call actions: values and failures travel up the chain.
class Chain : public kmt::BaseController {
public:
    using BaseController::BaseController;
    int value = 0;
    int after = 0;

    kmt::Action<int> compute() {
        co_await QCoro::sleepFor(1ms);
        co_return 42;
    }
    kmt::Action<> refuse() {
        co_await QCoro::sleepFor(1ms);
        throw kmt::RequestError(kmt::RequestError::Kind::HttpStatus, QStringLiteral("404"), 404);
    }
    kmt::Action<> run() {
        value = co_await compute();
        co_await refuse();
        ++after;
    }
};

kmt::Action<int> standalone() {
    co_await QCoro::sleepFor(1ms);
    co_return 7;
}

} // namespace

class TestControllerLifetime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void closedPageEndsItsActionAtTheNextResume_data();
    void closedPageEndsItsActionAtTheNextResume();
    void deletedControllerIsNotTouched();
    void closedControllerStartsNothing();
    void awaiterResumesAfterOffAllNamedIsOver();
    void awaiterResumesWhenDeletesAreFlushedEarly();
    void nestedActionsPassValuesAndFailures();
    void actionOutsideAControllerRunsAsATask();
};

void TestControllerLifetime::closedPageEndsItsActionAtTheNextResume_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"timer", "signal", "key store", "awaited page", "request", "nested action"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestControllerLifetime::closedPageEndsItsActionAtTheNextResume() {
    QFETCH(QString, kind);

    kmt::test::FakeServer server;
    server.on("GET", "/slow", kmt::test::FakeReply::json(200, kmt::test::accepted(), 300));
    kmt::EnvSwitcher env;
    env.setBaseUrl(server.baseUrl());
    kmt::httplog::LogPoolManager log;
    kmt::BaseRequest request(&env, &log);
    kmt::SecureStorage storage(QStringLiteral("tallyra-test-") + QUuid::createUuid().toString(QUuid::Id128));
    Source source;
    kmt::test::QmlHarness harness;
    kmt::Registry registry;
    kmt::Navigator navigator(&harness.engine(), &registry);
    kmt::test::RecordingFeedback feedback;
    registry.put<kmt::Feedback>(&feedback);

    Trace trace;
    QPointer<Waiter> waiter;
    const Peers peers{&navigator, &request, &storage, &source};
    navigator.addRoutes({{QStringLiteral("/waiter"),
                          basePage,
                          {},
                          [&](kmt::Registry&, const QVariantMap&) {
                              waiter = new Waiter(peers, &trace);
                              return waiter.data();
                          }},
                         {QStringLiteral("/other"), basePage},
                         {QStringLiteral("/home"), basePage}});

    navigator.open(QStringLiteral("/waiter"));
    QVERIFY(waiter);
    waiter->launch(waiter->wait(kind));
    QCOMPARE(trace.started, 1);
    if (kind == u"request")
        QVERIFY(server.waitForRequests(1));
    QCOMPARE(waiter->runningActions(), 1);

    // Every page goes, the awaited one too.
    navigator.offAllNamed(QStringLiteral("/home"));
    QCOMPARE(navigator.depth(), 1);

    // Let whatever was awaited come to its end.
    if (kind == u"signal") {
        QVERIFY(waiter); // kept while its action waits
        Q_EMIT source.fired();
    } else if (kind == u"key store") {
        // Served in order: once a later read is back, the action's read is back too.
        kmt::test::await(storage.readData(QStringLiteral("lifetime")));
    } else {
        QTest::qWait(400);
    }
    QTRY_VERIFY(!waiter);
    QCOMPARE(trace.after, 0);
    QVERIFY(feedback.calls().isEmpty());
    KMT_VERIFY_QML_CLEAN(harness);
}

void TestControllerLifetime::deletedControllerIsNotTouched() {
    // A controller its owner deletes outright, without the navigator: the action still ends at its
    // next resume without reading the freed controller.
    Trace trace;
    Source source;
    auto* waiter = new Waiter({nullptr, nullptr, nullptr, &source}, &trace);
    waiter->launch(waiter->wait(QStringLiteral("signal")));
    // What the action shares with its controller outlives both.
    const std::shared_ptr<kmt::ActionScope> scope = kmt::detail::scopeOf(*waiter);
    QCOMPARE(scope->running, 1);
    delete waiter;
    Q_EMIT source.fired();
    // The signal resumes the action from the event loop.
    QTRY_COMPARE(scope->running, 0);
    QCOMPARE(trace.started, 1);
    QCOMPARE(trace.after, 0);
}

void TestControllerLifetime::closedControllerStartsNothing() {
    Trace trace;
    Source source;
    Waiter waiter({nullptr, nullptr, nullptr, &source}, &trace);
    waiter.onClose();
    waiter.launch(waiter.wait(QStringLiteral("signal")));
    QVERIFY(!waiter.launchExclusive(QStringLiteral("save"), waiter.wait(QStringLiteral("signal"))));
    QCOMPARE(trace.started, 0);
    QCOMPARE(waiter.runningActions(), 0);
}

void TestControllerLifetime::awaiterResumesAfterOffAllNamedIsOver() {
    // The awaiting code of a page closed by offAllNamed runs once the whole replacement is done:
    // it sees the new stack, never a half-emptied one.
    kmt::test::QmlHarness harness;
    kmt::Registry registry;
    kmt::Navigator navigator(&harness.engine(), &registry);
    navigator.addRoutes({{QStringLiteral("/a"), basePage}, {QStringLiteral("/b"), basePage}});
    navigator.open(QStringLiteral("/a"));

    int depthSeen = -1;
    QString routeSeen;
    auto awaitB = [](kmt::Navigator* nav, int* depth, QString* route) -> QCoro::Task<> {
        co_await nav->toNamed(QStringLiteral("/b"));
        *depth = nav->depth();
        *route = nav->currentRoute();
    };
    auto task = awaitB(&navigator, &depthSeen, &routeSeen);
    QCOMPARE(navigator.depth(), 2);
    navigator.offAllNamed(QStringLiteral("/a"));
    QCOMPARE(depthSeen, -1); // not from inside offAllNamed
    QTRY_COMPARE(depthSeen, 1);
    QCOMPARE(routeSeen, QStringLiteral("/a"));
    KMT_VERIFY_QML_CLEAN(harness);
}

void TestControllerLifetime::awaiterResumesWhenDeletesAreFlushedEarly() {
    // QTest::qWait, and any nested loop like it, sends deferred deletes between two passes of
    // posted events: the page's result must still reach its awaiter.
    kmt::test::QmlHarness harness;
    kmt::Registry registry;
    kmt::Navigator navigator(&harness.engine(), &registry);
    navigator.addRoutes({{QStringLiteral("/a"), basePage}});
    QVariant result;
    bool done = false;
    navigator.toNamed(QStringLiteral("/a")).then([&](const QVariant& r) {
        result = r;
        done = true;
    });
    navigator.back(QStringLiteral("picked"));
    for (int pass = 0; pass < 4 && !done; ++pass) {
        // One pass of posted events; what they post waits for the next pass.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(done);
    QCOMPARE(result.toString(), QStringLiteral("picked"));
}

void TestControllerLifetime::nestedActionsPassValuesAndFailures() {
    kmt::test::RecordingFeedback feedback;
    Chain chain;
    chain.setFeedback(&feedback);
    chain.launch(chain.run());
    QTRY_COMPARE(chain.runningActions(), 0);
    QCOMPARE(chain.value, 42);
    QCOMPARE(chain.after, 0);
    // The inner failure reached the controller's runner and was shown.
    QCOMPARE(feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
}

void TestControllerLifetime::actionOutsideAControllerRunsAsATask() {
    QCOMPARE(kmt::test::await([]() -> QCoro::Task<int> { co_return co_await standalone(); }()), 7);
}

QTEST_MAIN(TestControllerLifetime)
#include "tst_controller_lifetime.moc"
