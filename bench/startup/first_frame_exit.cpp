// Preloaded (LD_PRELOAD) into a program that bench_startup starts: watches for the first frame
// that shows the page the bench waits for, notes what the start cost up to that frame, stays idle
// for a while, notes the memory it then holds, and ends the process with nothing torn down. The
// program itself needs no switch for it.
//
// Set by the bench in the environment:
//   KMT_FIRST_FRAME_REPORT   the file the notes go to (see first_frame_exit.h)
//   KMT_FIRST_FRAME_PAGE     where the start ends: the first frame whose navigator page (the
//                            StackView named "navigatorHost") is of a QML type whose name begins
//                            with one of these comma-separated prefixes ("LoginPage"); unset, the
//                            window's first frame
//   KMT_FIRST_FRAME_IDLE_MS  how long to stay idle after that frame before the memory is read
//   KMT_FIRST_FRAME_LOGIN_USER, KMT_FIRST_FRAME_LOGIN_PASSWORD
//                            when set, the login page the start shows is filled with them and
//                            sent once, as a user would: the bench's first start makes the stored
//                            login that the later starts re-use
//
// Its hook runs inside the QCoreApplication constructor; from then on it watches the events sent to
// windows until a Qt Quick window is created or exposed. The page is looked for on the GUI thread
// before each frame (afterAnimating) until found; the frame after that is the one that shows it
// (frameSwapped, emitted on the render thread where there is one, hence the direct connection).

#include "first_frame_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const char* envText(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

long residentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void writeReport(const char* mode, const QByteArray& line) {
    const char* path = envText("KMT_FIRST_FRAME_REPORT");
    if (!*path)
        return;
    if (FILE* f = std::fopen(path, mode)) {
        std::fputs(line.constData(), f);
        std::fclose(f);
    }
}

// The navigator's current page (the StackView named "navigatorHost"), or null. The window's items
// are the QObject children of the window, not of its content item.
QQuickItem* currentPage(QQuickWindow* window) {
    QObject* host = window->findChild<QObject*>(QStringLiteral("navigatorHost"));
    return host ? host->property("currentItem").value<QQuickItem*>() : nullptr;
}

bool isOfType(const QQuickItem* page, const QList<QByteArray>& prefixes) {
    const QByteArray type(page->metaObject()->className());
    for (const QByteArray& prefix : prefixes)
        if (type.startsWith(prefix))
            return true;
    return false;
}

// Fills the login page's form with the bench's user and sends it. Later than the page's first
// frame: the page reads the (empty) stored credentials into its form as it opens.
void logInOnce(QQuickItem* page) {
    static bool sent = false;
    if (sent)
        return;
    sent = true;
    QTimer::singleShot(500, page, [page] {
        auto* controller = page->property("controller").value<QObject*>();
        if (!controller)
            return;
        controller->setProperty("userNameController",
                                QString::fromUtf8(envText("KMT_FIRST_FRAME_LOGIN_USER")));
        controller->setProperty("passwordController",
                                QString::fromUtf8(envText("KMT_FIRST_FRAME_LOGIN_PASSWORD")));
        QMetaObject::invokeMethod(controller, "funcLoginPos");
    });
}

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
        QCoreApplication::instance()->removeEventFilter(this);
        watch(window);
        return false;
    }

private:
    void watch(QQuickWindow* window) {
        QList<QByteArray> prefixes;
        for (const QByteArray& p : QByteArray(envText("KMT_FIRST_FRAME_PAGE")).split(','))
            if (!p.isEmpty())
                prefixes.append(p);
        auto* armed = new std::atomic<bool>(prefixes.isEmpty());
        const bool logIn = *envText("KMT_FIRST_FRAME_LOGIN_USER") != 0;
        if (!prefixes.isEmpty()) {
            auto* looking = new QMetaObject::Connection;
            *looking = QObject::connect(window, &QQuickWindow::afterAnimating, window,
                                        [window, prefixes, armed, looking, logIn] {
                                            QQuickItem* page = currentPage(window);
                                            if (!page)
                                                return;
                                            if (logIn && isOfType(page, {QByteArrayLiteral("LoginPage")}))
                                                logInOnce(page);
                                            if (!isOfType(page, prefixes))
                                                return;
                                            armed->store(true);
                                            QObject::disconnect(*looking);
                                            window->update();
                                        });
        }
        auto* done = new std::atomic<bool>(false);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [armed, done] {
                if (!armed->load() || done->exchange(true))
                    return;
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                writeReport("w",
                            QByteArray::number(seconds(usage.ru_utime) + seconds(usage.ru_stime), 'f', 6) +
                                ' ' + QByteArray::number(qint64(usage.ru_maxrss)) + ' ' +
                                QByteArray::number(monotonicNs()) + ' ');
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [] {
                        const int idleMs = QByteArray(envText("KMT_FIRST_FRAME_IDLE_MS")).toInt();
                        QTimer::singleShot(idleMs, [] {
                            writeReport("a", QByteArray::number(qint64(residentKb())) + '\n');
                            _exit(kmt::bench::kFirstFrameExitStatus);
                        });
                    },
                    Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }
};

void watchForTheFirstFrame() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameExit(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForTheFirstFrame)
