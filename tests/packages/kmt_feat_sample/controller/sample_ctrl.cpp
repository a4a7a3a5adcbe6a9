// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "sample_ctrl.h"

#include "moc_sample_ctrl.cpp"
