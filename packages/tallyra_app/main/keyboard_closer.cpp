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

// Whether the point lies on an on-screen keypad shown for the focused input (an item that says
// it `keepsFieldFocus`): its keys type into that input, so a tap on them is no tap away.
bool onAKeypad(QQuickItem* item, QPointF scenePos) {
    if (!item || !item->isVisible())
        return false;
    if (item->property("keepsFieldFocus").toBool() && item->contains(item->mapFromScene(scenePos)))
        return true;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        if (onAKeypad(child, scenePos))
            return true;
    return false;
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
    if (onAKeypad(m_window->contentItem(), scenePos))
        return;
    kmt::KeyBoard::hide();
}

} // namespace tallyra

#include "moc_keyboard_closer.cpp"
