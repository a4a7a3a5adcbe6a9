#pragma once

#include "kmt_core/route/navigator.h"

namespace kmt::setting {

// The settings package's routes.
struct RoutePageSetting {
    static QList<kmt::Route> route();
};

} // namespace kmt::setting
