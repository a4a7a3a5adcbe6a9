#pragma once

#include "kmt_core/route/registry.h"
#include "kmt_shared_dep/platform/camera/camera_barcode_scanner.h"
#include "kmt_shared_dep/platform/camera/camera_frame_source.h"
#include "support/scripted_platform_settings.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace kmt::test {

// A camera-sized picture (640 x 480, in colour, on a beige table) with `text` drawn as `format`
// by zxing-cpp's writer in its middle; a blank one for BarcodeFormat::None. For the camera
// barcode scanner's scripted pictures.
inline QImage cameraFrame(ZXing::BarcodeFormat format, const QString& text = {}) {
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(QColor(235, 230, 220));
    if (format == ZXing::BarcodeFormat::None)
        return frame;
    const bool square = format == ZXing::BarcodeFormat::QRCode;
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(format).setMargin(10).encode(
        text.toStdString(), square ? 240 : 400, square ? 240 : 160);
    QPainter painter(&frame);
    const int left = (frame.width() - matrix.width()) / 2;
    const int top = (frame.height() - matrix.height()) / 2;
    painter.fillRect(left, top, matrix.width(), matrix.height(), Qt::white);
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            if (matrix.get(x, y))
                painter.fillRect(left + x, top + y, 1, 1, QColor(20, 20, 40));
    return frame;
}

inline QImage cameraEan13(const QString& code) {
    return cameraFrame(ZXing::BarcodeFormat::EAN13, code);
}

inline QImage cameraBlank() {
    return cameraFrame(ZXing::BarcodeFormat::None);
}

// The camera barcode scanner over scripted pictures (`source`), with the camera permission
// granted unless `settings` says otherwise, registered in `registry` as the program registers it.
// Goes after the pages that use it.
struct ScriptedCamera {
    ScriptedCameraFrameSource source;
    ScriptedPlatformSettings settings;
    CameraBarcodeScanner scanner;

    ScriptedCamera(Navigator* navigator, Registry& registry) : scanner(navigator, &settings, &source) {
        settings.fallback = PermissionStatus::Granted;
        registry.put(&scanner);
        registry.put<BarcodeScanner>(&scanner);
    }
};

} // namespace kmt::test
