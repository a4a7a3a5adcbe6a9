#pragma once

#include "kmt_core/utils/property.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace kmt {

class Feedback;
class LinkState;
class Navigator;

// Where and how often the server is probed. The host is the product's API server (not the base
// address the hidden switcher changes); tests point it at a loopback listener with short times.
struct ConnectivitySettings {
    QString host;
    quint16 port = 80;
    int probeTimeoutMs = 5000;
    int probeIntervalMs = 10000;
    int onlineBannerMs = 3000;

    // The production server's host, on port 80 unless the address names another.
    static ConnectivitySettings forServer(const QString& baseUrl);
};

// The connectivity monitor: whether the program can reach its server, from the device's link and
// a TCP probe of the server. Publishes `isOffline` and the short-lived `showOnline`, and shows or
// closes the offline-mode dialog when the state changes outside the splash, main and login pages.
class ConfigTY : public QObject {
    Q_OBJECT
    KMT_READONLY_PROPERTY(bool, isOffline, setIsOffline)
    KMT_READONLY_PROPERTY(bool, showOnline, setShowOnline)
public:
    ConfigTY(LinkState* link, Feedback* feedback, Navigator* navigator, ConnectivitySettings settings,
             QObject* parent = nullptr);

    const ConnectivitySettings& settings() const { return m_settings; }
    bool offlineDialogOpen() const { return m_offlineDialogOpen; }
    bool periodicProbeRunning() const { return m_periodicProbe.isActive(); }

    // Once per run: the first check, then the offline listener, then a check for every link change.
    QCoro::Task<> connectTallyra();
    // One check for the given link state (see the class comment).
    QCoro::Task<> checkConnect(bool hasLink);

    // A request has just failed for lack of a connection: check now rather than at the next
    // periodic probe, so the program shows the offline state at once. At most one such check runs
    // at a time; it follows the same rules as checkConnect.
    void checkNowAfterFailure();

    // Runs `action` only when the device has a link; otherwise `functionNoInternet` when given.
    // Looks at the link only, not at the server.
    QCoro::Task<> checkConnectivityFunction(std::function<QCoro::Task<>()> action,
                                            std::function<void()> functionNoInternet = {});
    // The same; without a link it shows the no-connection text as the error popup when asked to.
    QCoro::Task<> checkConnectivity(std::function<QCoro::Task<>()> action, bool isShowNoInternet = false);

private:
    QCoro::Task<bool> probeServer();
    QCoro::Task<> probeAndPublish();
    void publishProbe(bool reachable);
    void onOfflineChanged();

    QPointer<LinkState> m_link;
    Feedback* m_feedback;
    QPointer<Navigator> m_navigator;
    ConnectivitySettings m_settings;
    QTimer m_periodicProbe;
    QTimer m_onlineBanner;
    bool m_offlineDialogOpen = false;
    bool m_listening = false;
    bool m_failureCheckRunning = false;
};

} // namespace kmt
