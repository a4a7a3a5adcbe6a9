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
    const QSize size = window->size() + kWindowFrame;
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

QSize fittedWindowSize(QSize designed, QSize available) {
    if (available.isEmpty())
        return designed;
    return designed.boundedTo((available - kWindowFrame).expandedTo(QSize(1, 1)));
}

void fitToScreen(QQuickWindow* window, QRect available) {
    if (!window || available.isEmpty())
        return;
    const QSize size = fittedWindowSize(window->size(), available.size());
    window->resize(size);
    // Centred with its frame: a border of half the frame's width on each side, the title bar above
    // (the window's position is its view's).
    const QSize outer = size + kWindowFrame;
    const int border = kWindowFrame.width() / 2;
    const int titleBar = kWindowFrame.height() - border;
    const QPoint frameTopLeft = available.topLeft() + QPoint((available.width() - outer.width()) / 2,
                                                             (available.height() - outer.height()) / 2);
    window->setPosition(frameTopLeft + QPoint(border, titleBar));
}

} // namespace tallyra
