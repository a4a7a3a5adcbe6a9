// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "tap_guard.h"

#include "moc_tap_guard.cpp"
