#pragma once

#include "kmt_core/route/navigator.h"

namespace kmt::setting {

// "/deviceName": the device-name sheet with its controller.
kmt::Route deviceNameRoute();

} // namespace kmt::setting
