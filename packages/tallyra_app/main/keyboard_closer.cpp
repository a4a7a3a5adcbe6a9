#include "tallyra_app/main/keyboard_closer.h"

#include "kmt_core/utils/keyboard.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace tallyra {

namespace {

bool takesText(const QQuickItem* item) {
    return item && (item->flags() & QQuickItem::ItemAcceptsInputMethod);
}

} // namespace

KeyboardCloser::KeyboardCloser(QQuickWindow* window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
}

bool KeyboardCloser::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::TouchEnd) {
        const auto* pointer = static_cast<QSinglePointEvent*>(event);
        const QPointF at = pointer->scenePosition();
        // After the window has delivered the tap.
        QTimer::singleShot(0, this, [this, at] { afterTap(at); });
    }
    return false;
}

void KeyboardCloser::afterTap(QPointF scenePos) {
    if (!m_window)
        return;
    QQuickItem* focused = m_window->activeFocusItem();
    if (!takesText(focused))
        return;
    if (focused->contains(focused->mapFromScene(scenePos)))
        return;
    kmt::KeyBoard::hide();
}

} // namespace tallyra

#include "moc_keyboard_closer.cpp"
