// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "sample_counter.h"

#include "moc_sample_counter.cpp"
