#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/navigator.h"
#include "kmt_shared_dep/platform/barcode_scanner.h"
#include "kmt_shared_dep/platform/camera/camera_frame_source.h"

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt {

class BarcodeFrameReader;
class PlatformSettings;

// What the scanner's view closes with when its camera failed.
struct CameraScanFailure {
    QString reason;
};

// The camera barcode scanner: asks for the camera permission, then shows the camera's pictures
// full screen ("/camera_scanner") until a code is read (the answer), the cancel button or the
// back key is used (cancelledCode), or the camera fails. A refused permission, a system without a
// camera and a failing camera throw BarcodeScanError.
class CameraBarcodeScanner final : public BarcodeScanner {
    Q_OBJECT
public:
    // The permission asked for before the camera starts.
    static inline const QString cameraPermission = QStringLiteral("camera");

    // `settings` may be null: nothing is asked.
    CameraBarcodeScanner(Navigator* navigator, PlatformSettings* settings, CameraFrameSource* source,
                         QObject* parent = nullptr);

    CameraFrameSource* source() const { return m_source; }
    QCoro::Task<QString> scanBarcode(QString lineColor, QString cancelText) override;

private:
    QPointer<Navigator> m_navigator;
    PlatformSettings* m_settings;
    QPointer<CameraFrameSource> m_source;
};

// The scanner's view: starts the camera when the view opens and stops it when it goes; each
// picture is shown and offered to the reader; the first code read closes the view with it.
class CameraScannerCtrl : public BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(QColor lineColor READ lineColor CONSTANT)
    Q_PROPERTY(QString cancelText READ cancelText CONSTANT)
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY frameChanged)
public:
    // The scan line's colour when the one given is no colour.
    static inline const QString defaultLineColor = QStringLiteral("#ff6666");

    CameraScannerCtrl(CameraFrameSource* source, Navigator* navigator, const QString& lineColor,
                      QString cancelText, QObject* parent = nullptr);
    ~CameraScannerCtrl() override;

    void onInit() override;
    void onClose() override;

    QColor lineColor() const { return m_lineColor; }
    QString cancelText() const { return m_cancelText; }
    bool hasFrame() const { return !m_frame.isNull(); }
    // The latest picture of the camera.
    QImage frame() const { return m_frame; }

    // The cancel button: closes the view with cancelledCode.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void frameChanged();

private:
    void onFrame(const QImage& frame);
    // Closes the view with `result` once; the camera stops at once.
    void finish(const QVariant& result);

    QPointer<CameraFrameSource> m_source;
    QPointer<Navigator> m_navigator;
    BarcodeFrameReader* m_reader;
    QColor m_lineColor;
    QString m_cancelText;
    QImage m_frame;
    bool m_finished = false;
};

} // namespace kmt

Q_DECLARE_METATYPE(kmt::CameraScanFailure)
