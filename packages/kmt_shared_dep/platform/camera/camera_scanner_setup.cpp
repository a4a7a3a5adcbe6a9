/*
 * Decides which picture source a run scans with and builds the scanner on it. The facts about the
 * run are gathered first, a pure function turns them into a kind, and install makes the source,
 * then the scanner that refers to it, and registers the scanner.
 */
#include "kmt_shared_dep/platform/camera/camera_scanner_setup.h"

#include "kmt_core/route/registry.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/platform/camera/camera_barcode_scanner.h"
#include "kmt_shared_dep/platform/camera/camera_frame_source.h"

namespace kmt {

CameraSystem CameraSystem::current() {
    CameraSystem system;
    system.desktop = AppConfig::isDesktopPlatform();
    system.hasCamera = !system.desktop && QtCameraFrameSource::systemHasCamera();
    system.scriptedFrames = ScriptedCameraFrameSource::framesFromEnvironment();
    return system;
}

CameraScannerKind cameraScannerKind(const CameraSystem& system) {
    // Only the presence of the list counts, so an empty one still chooses Scripted.
    if (system.scriptedFrames)
        return CameraScannerKind::Scripted;
    if (!system.desktop && system.hasCamera)
        return CameraScannerKind::Camera;
    return CameraScannerKind::None;
}

CameraScannerService::CameraScannerService() = default;

CameraScannerService::~CameraScannerService() {
    // The scanner refers to the source: it goes first.
    m_scanner.reset();
    m_source.reset();
}

void CameraScannerService::install(Registry& registry, Navigator* navigator, PlatformSettings* settings,
                                   const CameraSystem& system) {
    m_kind = cameraScannerKind(system);
    switch (m_kind) {
    case CameraScannerKind::None:
        return;
    case CameraScannerKind::Camera:
        m_source = std::make_unique<QtCameraFrameSource>();
        break;
    case CameraScannerKind::Scripted: {
        // The list can be dereferenced unchecked because cameraScannerKind gives Scripted only
        // when it is set.
        auto scripted = std::make_unique<ScriptedCameraFrameSource>(*system.scriptedFrames);
        // A picture every half second, as a hand held in front of a camera would give.
        scripted->setIntervalMs(500);
        m_source = std::move(scripted);
        break;
    }
    }
    m_scanner = std::make_unique<CameraBarcodeScanner>(navigator, settings, m_source.get());
    // One object under two types: a lookup by either finds the same scanner, which this service
    // goes on owning.
    registry.put(m_scanner.get());
    registry.put<BarcodeScanner>(m_scanner.get());
}

} // namespace kmt
