#pragma once

#include "kmt_core/route/navigator.h"

namespace tallyra {

// The route table of the whole program: the shell's routes, then each feature's, in a fixed order.
QList<kmt::Route> appRoutes();

inline constexpr auto routeSplash = "/splash_app";
inline constexpr auto routePageBuilder = "/page_builder";

} // namespace tallyra
