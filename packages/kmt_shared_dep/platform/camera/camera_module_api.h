#pragma once

class QImage;
class QObject;
class QString;

namespace kmt {

// The camera through Qt Multimedia, in a module of its own (modules/camera/): Qt Multimedia
// brings a dozen sound and video libraries that the start would load for a page only phones
// open. Loaded by QtCameraFrameSource the first time it is asked for a camera.
struct CameraModuleApi {
    using FrameCallback = void (*)(QObject* receiver, const QImage& frame);
    using FailureCallback = void (*)(QObject* receiver, const QString& reason);

    // The system lists a camera.
    bool (*hasVideoInput)();
    // Starts the default camera: its frames go to `frame` as images and an error to `failed`
    // (after which nothing more comes), both on `receiver`'s thread, for as long as `receiver`
    // lives and the returned feed is not stopped. Without a camera: `failed` with "no camera" at
    // once and nullptr.
    QObject* (*start)(QObject* receiver, FrameCallback frame, FailureCallback failed);
    // Stops the camera of a feed start returned and lets it go (later: this may run inside one
    // of the feed's own callbacks).
    void (*stop)(QObject* feed);
};

inline constexpr const char* cameraModuleName = "kmt_camera_module";

} // namespace kmt
