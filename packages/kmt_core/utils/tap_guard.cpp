#include "tap_guard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTouchEvent>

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
        if (event->type() == QEvent::MouseButtonPress)
            m_lastPress = mouse->timestamp();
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

} // namespace kmt

// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "moc_tap_guard.cpp"
