// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "offline_sync_gate.h"

#include "moc_offline_sync_gate.cpp"
