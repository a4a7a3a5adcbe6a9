// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "chip_filter_model.h"

#include "moc_chip_filter_model.cpp"
