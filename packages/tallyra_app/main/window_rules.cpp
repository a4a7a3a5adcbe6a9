#include "tallyra_app/main/window_rules.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

namespace tallyra {

bool applyWindowRules(QQuickWindow* window, bool onWindows) {
    if (!onWindows || !window)
        return false;
    window->showFullScreen();
    // The view's size once full screen, plus the frame around it.
    const QSize size = window->size() + QSize(16, 38);
    // Ready to show: out of full screen, normal, sized, centred, at least that size; then shown
    // and focused.
    window->showNormal();
    window->resize(size);
    if (const QScreen* screen = window->screen())
        window->setPosition(screen->availableGeometry().center() -
                            QPoint(size.width() / 2, size.height() / 2));
    window->setMinimumSize(size);
    window->show();
    window->requestActivate();
    window->showFullScreen();
    return true;
}

} // namespace tallyra
