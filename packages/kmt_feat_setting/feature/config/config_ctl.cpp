// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/architecture.md, "Build time").
#include "config_ctl.h"

#include "moc_config_ctl.cpp"
