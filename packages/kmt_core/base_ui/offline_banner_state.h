#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace kmt {

class ConfigTY;

// What the offline banner shows, from the connectivity monitor's two flags. The monitor's
// `showOnline` is also set at start-up, before any loss, and drops to false while offline; taken
// as they come, the flags would show a green "connected" line while offline or forever after
// start. So the banner is red while offline and green only while the connection has just come
// back: from the moment `isOffline` falls until `showOnline` falls or `backOnlineMs` passes,
// whichever is first. A banner built while online starts hidden.
class OfflineBannerState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool isOffline READ isOffline WRITE setIsOffline NOTIFY changed)
    Q_PROPERTY(bool showOnline READ showOnline WRITE setShowOnline NOTIFY changed)
    // Follow the program's connectivity monitor (when the engine's registry has one).
    Q_PROPERTY(bool followMonitor MEMBER m_followMonitor NOTIFY followMonitorChanged)
    Q_PROPERTY(int backOnlineMs READ backOnlineMs WRITE setBackOnlineMs NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool backOnline READ backOnline NOTIFY changed)

public:
    enum class Look { Hidden, Offline, BackOnline };
    Q_ENUM(Look)

    explicit OfflineBannerState(QObject* parent = nullptr);

    static Look lookFor(bool isOffline, bool backOnline) {
        return isOffline ? Look::Offline : backOnline ? Look::BackOnline : Look::Hidden;
    }

    bool isOffline() const { return m_isOffline; }
    void setIsOffline(bool offline);
    bool showOnline() const { return m_showOnline; }
    void setShowOnline(bool show);
    int backOnlineMs() const { return m_backTimer.interval(); }
    void setBackOnlineMs(int ms);

    bool shown() const { return look() != Look::Hidden; }
    bool backOnline() const { return look() == Look::BackOnline; }
    Look look() const { return lookFor(m_isOffline, m_backOnline); }

    // Takes the flags from `monitor` from now on.
    void follow(ConfigTY* monitor);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void changed();
    void followMonitorChanged();

private:
    void endBackOnline();

    bool m_isOffline = false;
    bool m_showOnline = false;
    bool m_backOnline = false;
    bool m_followMonitor = true;
    QTimer m_backTimer;
    QPointer<ConfigTY> m_monitor;
};

} // namespace kmt
