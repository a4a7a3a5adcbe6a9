#pragma once

#include "kmt_core/route/navigator.h"

namespace kmt::setting {

// The settings package's routes.
struct RoutePageSetting {
    // The store configuration.
    static inline const QString storeConfig = QStringLiteral("/storeConfig");
    static QList<kmt::Route> route();
};

} // namespace kmt::setting
