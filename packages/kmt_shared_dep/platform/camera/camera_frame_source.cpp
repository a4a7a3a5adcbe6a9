/*
 * Supplies pictures and failures as signals from either of two sources. The system one leaves the
 * camera to a separately loaded module: a feed handle marks a started camera, and plain callbacks
 * turn the module's frames and errors back into signals. The scripted one replays a list of images
 * through single-shot timers, each carrying the number of the run it belongs to.
 */
#include "kmt_shared_dep/platform/camera/camera_frame_source.h"

#include "kmt_core/wiring/module_loader.h"
#include "kmt_shared_dep/platform/camera/camera_module_api.h"

#include <QTimer>

#include <algorithm>

namespace kmt {

// ---- QtCameraFrameSource ------------------------------------------------------------------------

QtCameraFrameSource::QtCameraFrameSource(QObject* parent) : CameraFrameSource(parent) {}

QtCameraFrameSource::~QtCameraFrameSource() {
    stop();
}

namespace {

const CameraModuleApi* cameraModule() {
    return moduleApi<CameraModuleApi>(cameraModuleName);
}

} // namespace

bool QtCameraFrameSource::systemHasCamera() {
    const CameraModuleApi* module = cameraModule();
    return module && module->hasVideoInput();
}

bool QtCameraFrameSource::available() const {
    return systemHasCamera();
}

void QtCameraFrameSource::start() {
    stop();
    const CameraModuleApi* module = cameraModule();
    if (!module) {
        Q_EMIT failed(QStringLiteral("no camera"));
        return;
    }
    // Captureless lambdas fit the module's plain function pointers, so the object travels as
    // `receiver` and is cast back. Without a camera the failure callback runs inside this call,
    // while m_feed is still null from the stop() above.
    m_feed = module->start(
        this,
        [](QObject* receiver, const QImage& frame) {
            Q_EMIT static_cast<QtCameraFrameSource*>(receiver)->frameArrived(frame);
        },
        [](QObject* receiver, const QString& reason) {
            auto* source = static_cast<QtCameraFrameSource*>(receiver);
            source->stop();
            Q_EMIT source->failed(reason);
        });
}

void QtCameraFrameSource::stop() {
    if (!m_feed)
        return;
    // The module lets the feed go later: stop() may run inside one of its own callbacks.
    cameraModule()->stop(m_feed);
    m_feed = nullptr;
}

// ---- ScriptedCameraFrameSource ------------------------------------------------------------------

ScriptedCameraFrameSource::ScriptedCameraFrameSource(QList<QImage> frames, QObject* parent)
    : CameraFrameSource(parent), m_frames(std::move(frames)) {}

void ScriptedCameraFrameSource::start() {
    // Starting and stopping both raise m_run, which outdates a pending timer: start makes run 1,
    // stop makes it 2, and the timer still carrying 1 returns early in handNext.
    const quint64 run = ++m_run;
    ++m_startCount;
    m_running = true;
    QTimer::singleShot(m_intervalMs, this, [this, run] { handNext(run, 0); });
}

void ScriptedCameraFrameSource::stop() {
    ++m_run;
    m_running = false;
}

void ScriptedCameraFrameSource::handNext(quint64 run, int index) {
    if (run != m_run)
        return;
    if (m_failing) {
        m_running = false;
        Q_EMIT failed(QStringLiteral("no camera"));
        return;
    }
    if (m_frames.isEmpty())
        return;
    const bool last = index >= m_frames.size() - 1;
    Q_EMIT frameArrived(m_frames.at(std::min<qsizetype>(index, m_frames.size() - 1)));
    // The last picture stays in front of the camera: it comes again at a camera's pace, so a
    // reader that dropped it while busy gets it again.
    const int wait = last ? std::max(m_intervalMs, repeatMs) : m_intervalMs;
    // A slot of frameArrived may have called stop(); this timer is set all the same, and its old
    // run number ends it. With three pictures the index goes 0, 1, 2, 2; the last one repeats
    // after 40 ms at an interval of 0, after 500 ms at 500.
    QTimer::singleShot(wait, this, [this, run, index, last] { handNext(run, last ? index : index + 1); });
}

std::optional<QList<QImage>> ScriptedCameraFrameSource::framesFromText(const QString& text) {
    const QStringList paths = text.split(u';', Qt::SkipEmptyParts);
    QList<QImage> frames;
    for (const QString& path : paths) {
        const QImage image(path.trimmed());
        if (image.isNull())
            qWarning("TALLYRA_CAMERA_FRAMES: %s is no picture", qPrintable(path.trimmed()));
        else
            frames.append(image);
    }
    // Names are counted here, not pictures: text that names only unreadable files gives an empty
    // list, not nullopt.
    if (paths.isEmpty())
        return std::nullopt;
    return frames;
}

std::optional<QList<QImage>> ScriptedCameraFrameSource::framesFromEnvironment() {
    return framesFromText(qEnvironmentVariable("TALLYRA_CAMERA_FRAMES"));
}

} // namespace kmt

#include "moc_camera_frame_source.cpp"
