#include "kmt_shared_dep/widget_shared/input/shift_right_fixer.h"

#include <QKeyEvent>

namespace kmt {

void ShiftRightFixer::setTarget(QQuickItem* target) {
    if (m_target == target)
        return;
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    if (m_target)
        m_target->installEventFilter(this);
    Q_EMIT targetChanged();
}

bool ShiftRightFixer::isRightShift(const QKeyEvent& event) {
    if (event.key() != Qt::Key_Shift)
        return false;
        // The physical key as each system reports it: the scan code on Windows, the virtual key code
        // on macOS, the XKB key code (evdev + 8) on X11 and Wayland.
#if defined(Q_OS_WIN)
    return event.nativeScanCode() == 0x36;
#elif defined(Q_OS_MACOS)
    return event.nativeVirtualKey() == 0x3C;
#else
    return event.nativeScanCode() == 62;
#endif
}

bool ShiftRightFixer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (isRightShift(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kmt

#include "moc_shift_right_fixer.cpp"
