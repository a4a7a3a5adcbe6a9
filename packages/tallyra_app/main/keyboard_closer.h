#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QQuickWindow;

namespace tallyra {

// Closes the on-screen keyboard when the user taps away from the focused input: once the tap has
// been delivered, focus still on an input that the tap missed means nothing took the tap for
// itself, and the input gives up the focus. A tap on another input moves the focus there. A tap
// on the on-screen keypad of the input is typing, not a tap away.
class KeyboardCloser : public QObject {
    Q_OBJECT
public:
    explicit KeyboardCloser(QQuickWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void afterTap(QPointF scenePos);
    QPointer<QQuickWindow> m_window;
};

} // namespace tallyra
