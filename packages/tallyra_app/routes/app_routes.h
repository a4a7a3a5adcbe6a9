#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"

namespace tallyra {

// The shell's own routes, in the table's order. The feature packages' lists follow them, each in
// its place (routes/route_table.h).
QList<kmt::Route> appRoutes();

} // namespace tallyra
