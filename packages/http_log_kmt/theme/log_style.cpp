// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "log_style.h"

#include "moc_log_style.cpp"
