#pragma once

#include "kmt_core/route/navigator.h"

namespace tallyra {

// Builds every route's page in each layout with a controller made from empty arguments, and
// reports each QML error or warning. Returns the problems found; none means the pages are sound.
QStringList selfTest(kmt::Navigator& navigator, kmt::Registry& registry);

// The self-test of --self-test: prints the problems and a summary, returns the exit code.
int runSelfTest(kmt::Navigator& navigator, kmt::Registry& registry);

} // namespace tallyra
