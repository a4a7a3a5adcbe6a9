// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "app_colors.h"

#include "moc_app_colors.cpp"
