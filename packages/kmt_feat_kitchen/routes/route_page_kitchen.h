#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"

#include <QList>
#include <QString>

namespace kmt::kitchen {

// The kitchen package's route: "/kitchen_processing", the kitchen screen (both columns side by
// side on tablets and desktops, one at a time on phones).
struct RoutePageKitchen {
    static inline const QString kitchenProcessing = kmt::route_names::kitchenProcessing;
    static QList<kmt::Route> route();
};

} // namespace kmt::kitchen
