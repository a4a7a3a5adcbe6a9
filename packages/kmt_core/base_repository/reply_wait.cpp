// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "reply_wait.h"

#include "moc_reply_wait.cpp"
