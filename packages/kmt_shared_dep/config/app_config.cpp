#include "kmt_shared_dep/config/app_config.h"

#include "kmt_core/config_ty/config_ty.h"

#include <QGuiApplication>
#include <QScreen>

namespace kmt {

AppConfig::AppConfig(QObject* parent) : QObject(parent) {
    setShowOnline(true);
}

void AppConfig::followConnectivity(ConfigTY* connectivity) {
    const auto mirror = [this, connectivity] {
        setIsOffline(connectivity->isOffline());
        setShowOnline(connectivity->showOnline());
    };
    connect(connectivity, &ConfigTY::isOfflineChanged, this, mirror);
    connect(connectivity, &ConfigTY::showOnlineChanged, this, mirror);
    mirror();
}

void AppConfig::setWindow(QWindow* window) {
    m_window = window;
}

QSizeF AppConfig::windowSize() const {
    if (m_window)
        return m_window->size();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableSize();
    return {};
}

bool AppConfig::isTabletSize(QSizeF size) {
    return std::min(size.width(), size.height()) > 600;
}

bool AppConfig::isTabletDevice() const {
    return isTabletSize(windowSize());
}

bool AppConfig::isDesktopPlatform() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return false;
#else
    return true;
#endif
}

bool AppConfig::isWinDevice() const {
    return isTabletDevice() && isDesktopPlatform();
}

void AppConfig::horizontalRotateScreen() {
    // Only handheld systems let an application lock the orientation, and the program is built for
    // desktops, where the window manager decides it.
}

QSizeF AppConfig::designSizeFor(bool tablet, bool desktop) {
    if (tablet && desktop)
        return {1920, 1080};
    if (tablet)
        return {744, 1133};
    return {375, 812};
}

QSizeF AppConfig::designSize() const {
    return designSizeFor(isTabletDevice(), isDesktopPlatform());
}

void AppConfig::computeRatio() {
    const QSizeF screen = windowSize();
    const QSizeF design = designSize();
    m_ratioWidth = screen.width() > 0 ? screen.width() / design.width() : 1;
    m_ratioHeight = screen.height() > 0 ? screen.height() / design.height() : 1;
    m_ratioReady = true;
}

void AppConfig::initDesignApp() {
    computeRatio();
    Q_EMIT ratioChanged();
}

// The first read computes the ratios without announcing them: a change signal sent from inside a
// QML binding's read would loop that binding.
double AppConfig::ratioWidth() {
    if (!m_ratioReady)
        computeRatio();
    return m_ratioWidth;
}

double AppConfig::ratioHeight() {
    if (!m_ratioReady)
        computeRatio();
    return m_ratioHeight;
}

} // namespace kmt

#include "moc_app_config.cpp"
