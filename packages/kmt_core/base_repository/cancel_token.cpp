// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "cancel_token.h"

#include "moc_cancel_token.cpp"
