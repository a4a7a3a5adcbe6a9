#pragma once

#include "kmt_core/route/navigator.h"

namespace tallyra {

// The shell's own routes. The feature packages append theirs after them, in the order the build
// gives the packages (their KMT_PACKAGE functions, see tallyra_app/main/composition.h).
QList<kmt::Route> appRoutes();

inline constexpr auto routeSplash = "/splash_app";
inline constexpr auto routePageBuilder = "/page_builder";

} // namespace tallyra
