#pragma once

#include "kmt_core/route/navigator.h"

#include <QLatin1String>

namespace kmt {

// The camera barcode scanner's full-screen view (kmt::CameraBarcodeScanner opens it), in the
// shell's table.
inline constexpr QLatin1String cameraScannerRouteName("/camera_scanner");

// The route of that view; its controller takes the camera of the registered CameraBarcodeScanner
// (none: the view fails at once).
Route cameraScannerRoute();

} // namespace kmt
