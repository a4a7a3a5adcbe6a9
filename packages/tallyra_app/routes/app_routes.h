#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"

namespace tallyra {

// The route table of the whole program: the shell's routes, then each feature's, in a fixed order.
QList<kmt::Route> appRoutes();

} // namespace tallyra
