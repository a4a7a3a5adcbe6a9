#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace kmt {

// Where the barcode scanner's pictures come from: started when its view opens, stopped when it
// closes. Each picture arrives through frameArrived; a camera that cannot run reports failed
// once and sends nothing more.
class CameraFrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The system has a camera to start.
    virtual bool available() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    void frameArrived(const QImage& frame);
    void failed(const QString& reason);
};

// The system's default camera through Qt Multimedia: the camera feeds a video sink whose frames
// go on as images. The camera is made at each start and let go at each stop, so the light of a
// phone's camera is on only while the scanner shows. Qt Multimedia is in the camera module
// (camera_module_api.h), loaded at the first question: without it there is no camera.
class QtCameraFrameSource final : public CameraFrameSource {
    Q_OBJECT
public:
    explicit QtCameraFrameSource(QObject* parent = nullptr);
    ~QtCameraFrameSource() override;

    bool available() const override;
    void start() override;
    void stop() override;

    // The system lists a camera; false when the camera module cannot be loaded.
    static bool systemHasCamera();

private:
    // The camera, its session and its sink, made by the module.
    QObject* m_feed = nullptr;
};

// A camera for machines without one: each start hands the scripted pictures, one event-loop turn
// (or setIntervalMs) apart, then the last one again and again at a camera's pace until it stops;
// a scripted failure reports failed instead.
// Tests script it directly; a desktop run reads its pictures from TALLYRA_CAMERA_FRAMES.
class ScriptedCameraFrameSource final : public CameraFrameSource {
    Q_OBJECT
public:
    // How often the last picture comes again, at the least.
    static constexpr int repeatMs = 40;

    explicit ScriptedCameraFrameSource(QList<QImage> frames = {}, QObject* parent = nullptr);

    void setFrames(QList<QImage> frames) { m_frames = std::move(frames); }
    // The next starts fail (no camera, or it is in use).
    void setFailing(bool failing) { m_failing = failing; }
    // Each picture waits this long after the previous one (0: the next event-loop turn).
    void setIntervalMs(int ms) { m_intervalMs = ms; }

    int startCount() const { return m_startCount; }
    bool isRunning() const { return m_running; }

    bool available() const override { return true; }
    void start() override;
    void stop() override;

    // "a.png;b.png": the pictures of those files, unreadable ones left out; none when the text
    // names no file.
    static std::optional<QList<QImage>> framesFromText(const QString& text);
    // The pictures named by TALLYRA_CAMERA_FRAMES; none when the variable is unset or empty.
    static std::optional<QList<QImage>> framesFromEnvironment();

private:
    void handNext(quint64 run, int index);

    QList<QImage> m_frames;
    bool m_failing = false;
    int m_intervalMs = 0;
    int m_startCount = 0;
    bool m_running = false;
    // A stopped or restarted run hands nothing more.
    quint64 m_run = 0;
};

} // namespace kmt
