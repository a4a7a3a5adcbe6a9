#include "tap_guard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTouchEvent>

#include <algorithm>

namespace kmt {

PressHold::PressHold(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool PressHold::heldBack(quint64 timestamp) {
    if (!m_holding || !m_lastPress)
        return false;
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // A stamp from before the holding press (another device's clock) is no double click's.
    if (timestamp >= *m_lastPress && timestamp - *m_lastPress < quint64(interval))
        return true;
    m_holding = false;
    return false;
}

bool PressHold::swallow(QEvent* event) {
    // Accepted, or the window system would make mouse presses of an unanswered touch.
    event->accept();
    return true;
}

void PressHold::took(QObject* window, const QPointF& point) {
    m_lastPressWindow = qobject_cast<QWindow*>(window);
    m_lastPressPoint = point;
    emit pressing(point);
}

bool PressHold::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A double click's event follows its press, and goes where the press went.
        const bool pressSwallowed = event->type() == QEvent::MouseButtonDblClick
                                        ? m_swallowedButtons.testFlag(mouse->button())
                                        : heldBack(mouse->timestamp());
        if (pressSwallowed) {
            m_swallowedButtons |= mouse->button();
            return swallow(event);
        }
        if (event->type() == QEvent::MouseButtonPress) {
            m_lastPress = mouse->timestamp();
            took(watched, mouse->scenePosition());
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release the window never had leaves nothing to wait for.
        m_swallowedButtons &= mouse->buttons();
        return m_swallowedButtons ? swallow(event) : false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_swallowedButtons.testFlag(mouse->button()))
            return false;
        m_swallowedButtons &= ~mouse->button();
        return swallow(event);
    }
    case QEvent::TouchBegin: {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (heldBack(touch->timestamp())) {
            m_swallowingTouch = true;
            return swallow(event);
        }
        m_swallowingTouch = false;
        m_lastPress = touch->timestamp();
        if (!touch->points().isEmpty())
            took(watched, touch->points().first().scenePosition());
        return false;
    }
    case QEvent::TouchUpdate:
        return m_swallowingTouch ? swallow(event) : false;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (!m_swallowingTouch)
            return false;
        m_swallowingTouch = false;
        return swallow(event);
    default:
        return false;
    }
}

namespace {

// The topmost item under `point` (scene coordinates) that takes presses, popups left out.
QQuickItem* controlAt(QQuickItem* item, const QPointF& point) {
    if (!item->isVisible() || !item->isEnabled() || item->inherits("QQuickOverlay"))
        return nullptr;
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (QQuickItem* found = controlAt(*it, point))
            return found;
    const bool takesPresses =
        item->acceptedMouseButtons().testFlag(Qt::LeftButton) || item->acceptTouchEvents();
    return takesPresses && item->contains(item->mapFromScene(point)) ? item : nullptr;
}

} // namespace

QRectF TapGuard::lastPressControl() const {
    auto* window = qobject_cast<QQuickWindow*>(m_pressHold.lastPressWindow());
    QQuickItem* control = window ? controlAt(window->contentItem(), m_pressHold.lastPressPoint()) : nullptr;
    return control ? control->mapRectToScene(QRectF(0, 0, control->width(), control->height())) : QRectF();
}

} // namespace kmt

// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "moc_tap_guard.cpp"
