#pragma once

#include <QImage>
#include <QList>

#include <memory>
#include <optional>

namespace kmt {

class CameraBarcodeScanner;
class CameraFrameSource;
class Navigator;
class PlatformSettings;
class Registry;

// What decides whether a run scans barcodes with a camera.
struct CameraSystem {
    bool desktop = true;
    bool hasCamera = false;
    // TALLYRA_CAMERA_FRAMES: pictures that stand in for a camera.
    std::optional<QList<QImage>> scriptedFrames;

    // This run's: the camera list is asked for off desktops only, where it would not be used.
    static CameraSystem current();
};

enum class CameraScannerKind { None, Camera, Scripted };

// Scripted pictures win everywhere (a desktop tries the camera path with them); otherwise a
// camera off desktops. Desktops scan with a hand-held reader typing into the code fields.
CameraScannerKind cameraScannerKind(const CameraSystem& system);

// The run's camera scanner with its picture source: registered as kmt::BarcodeScanner (and as
// CameraBarcodeScanner, for its view's route) when cameraScannerKind says so; nothing is
// registered otherwise, and the pages keep their code fields.
class CameraScannerService {
public:
    CameraScannerService();
    ~CameraScannerService();

    void install(Registry& registry, Navigator* navigator, PlatformSettings* settings,
                 const CameraSystem& system);
    CameraScannerKind kind() const { return m_kind; }
    CameraBarcodeScanner* scanner() const { return m_scanner.get(); }

private:
    CameraScannerKind m_kind = CameraScannerKind::None;
    std::unique_ptr<CameraFrameSource> m_source;
    std::unique_ptr<CameraBarcodeScanner> m_scanner;
};

} // namespace kmt
