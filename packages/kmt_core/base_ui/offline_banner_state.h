#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace kmt {

class ConfigTY;

// What the offline banner shows, from the connectivity monitor's two flags: nothing whenever the
// program is online, whatever `showOnline` holds (the monitor also raises it at start-up and on
// each return); while offline a red line, or the green "connected" line while `showOnline` is up.
class OfflineBannerState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool isOffline READ isOffline WRITE setIsOffline NOTIFY changed)
    Q_PROPERTY(bool showOnline READ showOnline WRITE setShowOnline NOTIFY changed)
    // Follow the program's connectivity monitor (when the engine's registry has one).
    Q_PROPERTY(bool followMonitor MEMBER m_followMonitor NOTIFY followMonitorChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool backOnline READ backOnline NOTIFY changed)

public:
    enum class Look { Hidden, Offline, BackOnline };
    Q_ENUM(Look)

    explicit OfflineBannerState(QObject* parent = nullptr);

    static Look lookFor(bool isOffline, bool showOnline) {
        return !isOffline ? Look::Hidden : showOnline ? Look::BackOnline : Look::Offline;
    }

    bool isOffline() const { return m_isOffline; }
    void setIsOffline(bool offline);
    bool showOnline() const { return m_showOnline; }
    void setShowOnline(bool show);

    bool shown() const { return look() != Look::Hidden; }
    bool backOnline() const { return look() == Look::BackOnline; }
    Look look() const { return lookFor(m_isOffline, m_showOnline); }

    // Takes the flags from `monitor` from now on.
    void follow(ConfigTY* monitor);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void changed();
    void followMonitorChanged();

private:
    bool m_isOffline = false;
    bool m_showOnline = false;
    bool m_followMonitor = true;
    QPointer<ConfigTY> m_monitor;
};

} // namespace kmt
