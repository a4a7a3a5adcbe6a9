// The camera through Qt Multimedia, loaded on first use (platform/camera/camera_module_api.h).

#include "kmt_shared_dep/platform/camera/camera_module_api.h"

#include <QCamera>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

bool hasVideoInput() {
    return !QMediaDevices::videoInputs().isEmpty();
}

// The camera, its session and the sink its frames arrive at: children of the feed, so letting
// the feed go lets them go.
QObject* start(QObject* receiver, kmt::CameraModuleApi::FrameCallback frame,
               kmt::CameraModuleApi::FailureCallback failed) {
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        failed(receiver, QStringLiteral("no camera"));
        return nullptr;
    }
    auto* feed = new QObject;
    auto* camera = new QCamera(device, feed);
    auto* session = new QMediaCaptureSession(feed);
    auto* sink = new QVideoSink(feed);
    session->setCamera(camera);
    session->setVideoSink(sink);
    QPointer<QObject> target(receiver);
    // The feed is the context: once it is stopped, nothing more reaches the receiver.
    QObject::connect(sink, &QVideoSink::videoFrameChanged, feed, [target, frame](const QVideoFrame& video) {
        if (!target || !video.isValid())
            return;
        const QImage image = video.toImage();
        if (!image.isNull())
            frame(target, image);
    });
    QObject::connect(camera, &QCamera::errorOccurred, feed,
                     [target, failed](QCamera::Error error, const QString& text) {
                         if (error == QCamera::NoError || !target)
                             return;
                         failed(target, text.isEmpty() ? QStringLiteral("camera error") : text);
                     });
    // Started from the event loop: an error of the start reaches the receiver once it holds the
    // feed, so its stop lets this camera go.
    QTimer::singleShot(0, camera, &QCamera::start);
    return feed;
}

void stop(QObject* feed) {
    if (!feed)
        return;
    for (QCamera* camera : feed->findChildren<QCamera*>())
        camera->stop();
    for (QObject* part : feed->children())
        part->disconnect(feed);
    feed->deleteLater();
}

} // namespace

extern "C" Q_DECL_EXPORT const void* kmt_camera_module_api() {
    static const kmt::CameraModuleApi api{&hasVideoInput, &start, &stop};
    return &api;
}
