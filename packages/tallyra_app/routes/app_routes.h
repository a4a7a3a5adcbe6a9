#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"

namespace tallyra {

// The shell's own routes. The feature packages append theirs after them, in the order the build
// gives the packages (their KMT_PACKAGE functions, see tallyra_app/main/app_composition.h).
QList<kmt::Route> appRoutes();

} // namespace tallyra
