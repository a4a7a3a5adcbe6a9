// The desktop notifier against a private D-Bus session holding a stand-in of the desktop's
// notification service: what the service is asked to show.

#include "support/await.h"
#include "support/test_env.h"
#include "tallyra_app/service/notification.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

namespace {

// One recorded Notify call. Notify fills it by position from a braced list, so the fields must
// stay in the order of that method's parameters.
struct Received {
    QString appName;
    uint replacesId = 0;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int timeout = 0;
};

// The desktop's notification service as the freedesktop.org interface describes it.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Grows by one with each call and outlives a single test, since every test works on the same
    // m_service; each clears it before its notifier shows anything.
    QList<Received> received;

public Q_SLOTS:
    // QtDBus picks the slot by its name and argument types, so changing a parameter's type here
    // would turn matching calls into error replies. The return value travels back as the reply.
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout) {
        received.append({appName, replacesId, icon, summary, body, actions, hints, timeout});
        // The size after the append serves as the id: 1 for the first call after a clear, 2 for
        // the second, and so never 0.
        return uint(received.size());
    }
};

} // namespace

// One private bus serves all the tests. The service object stays registered on it throughout,
// while the service's name is claimed by the two tests that need it and given up at their end, so
// that the last test finds a desktop without one.
class TestDesktopNotifier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void showsTheReasonAsATitle();
    void showsNothingBeforeItIsReady();
    void aDesktopWithoutTheServiceOnlyLogs();

private:
    // QtDBus keeps connections by name: asking again for "service" gives back the connection
    // opened in initTestCase, with the object already registered on it.
    QDBusConnection bus(const QString& name) const { return QDBusConnection::connectToBus(m_address, name); }
    QProcess m_daemon;
    QString m_address;
    FakeNotificationService m_service;
};

void TestDesktopNotifier::initTestCase() {
    KMT_TEST_INIT();
    // A session bus of this test's own, so nothing on the machine's session answers.
    m_daemon.setStandardErrorFile(QProcess::nullDevice());
    // Without --nofork the daemon could leave the process that QProcess watches, and
    // cleanupTestCase could not end it. The address goes to standard output, from where it is read
    // below.
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                   QStringLiteral("--print-address=1")});
    QVERIFY(m_daemon.waitForStarted());
    // Waits for a whole line, not just some bytes, as half an address would connect to nothing.
    QTRY_VERIFY(m_daemon.canReadLine());
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());

    QDBusConnection serviceBus = bus(QStringLiteral("service"));
    QVERIFY2(serviceBus.isConnected(), qPrintable(serviceBus.lastError().message()));
    // Only the object is registered here, not the name, so calls addressed to the service's name
    // do not reach it yet.
    QVERIFY(serviceBus.registerObject(QString::fromLatin1(tallyra::DesktopNotifier::path), &m_service,
                                      QDBusConnection::ExportAllSlots));
}

void TestDesktopNotifier::cleanupTestCase() {
    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("bare"));
    m_daemon.terminate();
    // Waits for the end, because a QProcess destroyed with its child still running kills it and
    // prints a warning.
    m_daemon.waitForFinished();
}

void TestDesktopNotifier::showsTheReasonAsATitle() {
    QDBusConnection serviceBus = bus(QStringLiteral("service"));
    QVERIFY(serviceBus.registerService(QString::fromLatin1(tallyra::DesktopNotifier::service)));
    m_service.received.clear();

    tallyra::DesktopNotifier notifier(bus(QStringLiteral("client")));
    kmt::test::await(notifier.initLocal());
    QVERIFY(notifier.isReady());
    notifier.show(QStringLiteral("Bàn 5: Trà đào đã xong"), QString());
    notifier.show(QStringLiteral("Đơn mới"), QString());

    // Both calls leave over one connection and D-Bus keeps their order, so the checks below may
    // rely on positions 0 and 1.
    QTRY_COMPARE(m_service.received.size(), 2);
    const Received& first = m_service.received.first();
    QCOMPARE(first.appName, QStringLiteral("Tallyra"));
    // A new notification every time, never replacing an earlier one.
    QCOMPARE(first.replacesId, 0u);
    QCOMPARE(first.summary, QStringLiteral("Bàn 5: Trà đào đã xong"));
    QCOMPARE(first.body, QString());
    QVERIFY(first.actions.isEmpty());
    // In the notification interface -1 leaves the time on screen to the desktop.
    QCOMPARE(first.timeout, -1);
    QCOMPARE(m_service.received.at(1).summary, QStringLiteral("Đơn mới"));
    QVERIFY(serviceBus.unregisterService(QString::fromLatin1(tallyra::DesktopNotifier::service)));
}

void TestDesktopNotifier::showsNothingBeforeItIsReady() {
    QDBusConnection serviceBus = bus(QStringLiteral("service"));
    QVERIFY(serviceBus.registerService(QString::fromLatin1(tallyra::DesktopNotifier::service)));
    m_service.received.clear();

    tallyra::DesktopNotifier notifier(bus(QStringLiteral("client")));
    notifier.show(QStringLiteral("sớm"), QString());
    kmt::test::await(notifier.initLocal());
    notifier.show(QStringLiteral("sau"), QString());
    // The count alone would also pass if the early message had been kept and sent first; the
    // summary below tells the two apart.
    QTRY_COMPARE(m_service.received.size(), 1);
    QCOMPARE(m_service.received.first().summary, QStringLiteral("sau"));
    QVERIFY(serviceBus.unregisterService(QString::fromLatin1(tallyra::DesktopNotifier::service)));
}

void TestDesktopNotifier::aDesktopWithoutTheServiceOnlyLogs() {
    QDBusConnection client = bus(QStringLiteral("bare"));
    // Holds only because the tests before this one gave the name up again.
    QVERIFY(!client.interface()->isServiceRegistered(QString::fromLatin1(tallyra::DesktopNotifier::service)));
    m_service.received.clear();

    tallyra::DesktopNotifier notifier(client);
    kmt::test::await(notifier.initLocal());
    notifier.show(QStringLiteral("R"), QString());
    // The refusal comes back as an error reply; it is logged and nothing else happens.
    QTest::qWait(300);
    // The object is still registered on the bus, but a call to a name without an owner is not
    // delivered to it.
    QVERIFY(m_service.received.isEmpty());
}

QTEST_GUILESS_MAIN(TestDesktopNotifier)
#include "tst_desktop_notifier.moc"
