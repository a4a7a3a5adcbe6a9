// Preloaded (LD_PRELOAD) into a program that bench_startup starts: ends the process the moment its
// first window has swapped its first frame, with nothing torn down, so the parent's wait4 sees the
// start alone (CPU time, peak memory) and the program itself needs no switch for it.
//
// Its hook runs inside the QCoreApplication constructor; from then on it watches the events sent to
// windows until a Qt Quick window is created or exposed, and ties the exit to that window's
// frameSwapped (emitted on the render thread where there is one, hence the direct connection).

#include "first_frame_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>

#include <unistd.h>

namespace {

class FirstFrameExit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Cheap for the many events of a start-up: the type first, the cast only for these two.
        if (event->type() != QEvent::PlatformSurface && event->type() != QEvent::Expose)
            return false;
        auto* window = qobject_cast<QQuickWindow*>(watched);
        if (!window)
            return false;
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [] { _exit(kmt::bench::kFirstFrameExitStatus); },
            Qt::DirectConnection);
        QCoreApplication::instance()->removeEventFilter(this);
        return false;
    }
};

void watchForTheFirstFrame() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameExit(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForTheFirstFrame)
