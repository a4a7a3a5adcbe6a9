// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "get_size_screen.h"

#include "moc_get_size_screen.cpp"
