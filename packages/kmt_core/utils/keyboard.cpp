#include "kmt_core/utils/keyboard.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QQuickItem>
#include <QQuickWindow>

namespace kmt {

void KeyBoard::hide() {
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        auto* window = qobject_cast<QQuickWindow*>(w);
        if (!window)
            continue;
        // Each cleared item hands the active focus up to its focus scope; up to the window's root,
        // so no text field holds it and keys still reach the window.
        QQuickItem* focused = window->activeFocusItem();
        while (focused && focused != window->contentItem()) {
            focused->setFocus(false);
            QQuickItem* next = window->activeFocusItem();
            if (next == focused)
                break;
            focused = next;
        }
    }
    if (QInputMethod* im = QGuiApplication::inputMethod())
        im->hide();
}

} // namespace kmt

#include "moc_keyboard.cpp"
