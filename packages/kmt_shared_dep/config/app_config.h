#pragma once

#include "kmt_core/utils/property.h"
#include "kmt_core/wiring/startup_steps.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace kmt {

class ConfigTY;

// The process-wide switches every page reads: whether the server is reachable, which layout the
// window calls for, and the screen's scale against its design size. One instance, made by the
// composition root and published to QML as the AppConfig singleton.
class AppConfig : public QObject, public DesignScale {
    Q_OBJECT
    // True while the server is unreachable; mirrors the connectivity monitor (followConnectivity).
    KMT_PROPERTY(bool, isOffline, setIsOffline)
    // The "back online" banner may show.
    KMT_PROPERTY(bool, showOnline, setShowOnline)
    Q_PROPERTY(double ratioWidth READ ratioWidth NOTIFY ratioChanged)
    Q_PROPERTY(double ratioHeight READ ratioHeight NOTIFY ratioChanged)

public:
    explicit AppConfig(QObject* parent = nullptr);

    // Mirrors the monitor's isOffline and showOnline from now on; the monitor is their one source.
    void followConnectivity(ConfigTY* connectivity);

    // The window whose logical size decides the layout; without one, the primary screen's.
    void setWindow(QWindow* window);
    QSizeF windowSize() const;

    // A tablet or desktop layout: the window's shortest side is over 600 logical pixels. Asked
    // afresh each time, so a resized desktop window changes its answer.
    Q_INVOKABLE bool isTabletDevice() const;
    // A tablet layout on a desktop operating system.
    Q_INVOKABLE bool isWinDevice() const;
    static bool isTabletSize(QSizeF size);
    Q_INVOKABLE static bool isDesktopPlatform();

    // On a handheld tablet, keeps the screen in landscape; on desktops it does nothing.
    Q_INVOKABLE void horizontalRotateScreen();

    // The size the screens are drawn for: 1920 x 1080 on a desktop, 744 x 1133 on a tablet,
    // 375 x 812 on a phone.
    QSizeF designSize() const;
    static QSizeF designSizeFor(bool tablet, bool desktop);

    // Takes the window's current size against the design size; made on first use otherwise.
    Q_INVOKABLE void initDesignApp() override;
    double ratioWidth();
    double ratioHeight();

Q_SIGNALS:
    void ratioChanged();

private:
    QPointer<QWindow> m_window;
    void computeRatio();
    bool m_ratioReady = false;
    double m_ratioWidth = 1;
    double m_ratioHeight = 1;
};

} // namespace kmt
