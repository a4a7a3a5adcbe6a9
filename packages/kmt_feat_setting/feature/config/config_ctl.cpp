// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "config_ctl.h"

#include "moc_config_ctl.cpp"
