#include "kmt_shared_dep/platform/camera/camera_frame_source.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

namespace kmt {

// ---- QtCameraFrameSource ------------------------------------------------------------------------

QtCameraFrameSource::QtCameraFrameSource(QObject* parent) : CameraFrameSource(parent) {}

QtCameraFrameSource::~QtCameraFrameSource() {
    stop();
}

bool QtCameraFrameSource::available() const {
    return !QMediaDevices::videoInputs().isEmpty();
}

void QtCameraFrameSource::start() {
    stop();
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        Q_EMIT failed(QStringLiteral("no camera"));
        return;
    }
    m_camera = new QCamera(device, this);
    m_session = new QMediaCaptureSession(this);
    m_sink = new QVideoSink(this);
    m_session->setCamera(m_camera);
    m_session->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &QtCameraFrameSource::onFrame);
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString& text) {
        if (error == QCamera::NoError)
            return;
        stop();
        Q_EMIT failed(text.isEmpty() ? QStringLiteral("camera error") : text);
    });
    m_camera->start();
}

void QtCameraFrameSource::stop() {
    if (m_camera)
        m_camera->stop();
    // deleteLater: stop() may run inside one of their own signals.
    for (QObject* part :
         {static_cast<QObject*>(m_sink), static_cast<QObject*>(m_session), static_cast<QObject*>(m_camera)}) {
        if (part) {
            part->disconnect(this);
            part->deleteLater();
        }
    }
    m_sink = nullptr;
    m_session = nullptr;
    m_camera = nullptr;
}

void QtCameraFrameSource::onFrame(const QVideoFrame& frame) {
    if (!frame.isValid())
        return;
    const QImage image = frame.toImage();
    if (!image.isNull())
        Q_EMIT frameArrived(image);
}

// ---- ScriptedCameraFrameSource ------------------------------------------------------------------

ScriptedCameraFrameSource::ScriptedCameraFrameSource(QList<QImage> frames, QObject* parent)
    : CameraFrameSource(parent), m_frames(std::move(frames)) {}

void ScriptedCameraFrameSource::start() {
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
    if (paths.isEmpty())
        return std::nullopt;
    return frames;
}

std::optional<QList<QImage>> ScriptedCameraFrameSource::framesFromEnvironment() {
    return framesFromText(qEnvironmentVariable("TALLYRA_CAMERA_FRAMES"));
}

} // namespace kmt

#include "moc_camera_frame_source.cpp"
