// The device's link as the platform reports it: the platform's backend is a plugin loaded on first
// use, so putting the program together costs nothing of it. Runs in a process of its own (one
// CTest entry per file), so no earlier test has loaded the plugin.

#include "kmt_core/config_ty/link_state.h"
#include "support/test_env.h"

#include <QFile>
#include <QNetworkInformation>
#include <QTest>

namespace {

// Whether a network-information plugin is mapped into this process: the backend's cost is loading
// it (and the system-bus calls it makes), whether or not the platform answers through it.
bool linkPluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/networkinformation/");
}

} // namespace

class TestLinkState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("needs /proc to see which plugins are loaded");
    }

    void theBackendLoadsOnFirstUseOnly() {
        kmt::NetworkLinkState link;
        QVERIFY(!linkPluginLoaded());
        // A listener is a use: the monitor connects before it asks.
        int changes = 0;
        connect(&link, &kmt::LinkState::linkChanged, this, [&changes] { ++changes; });
        QVERIFY(linkPluginLoaded());
        // Where the platform cannot tell (no backend answers here without the system's network
        // service), the link counts as up and the server probe decides.
        if (!QNetworkInformation::instance())
            QVERIFY(link.hasLink());
        QCOMPARE(changes, 0);
    }
};

QTEST_MAIN(TestLinkState)
#include "tst_link_state.moc"
