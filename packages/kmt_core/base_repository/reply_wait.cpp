// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/architecture.md, "Build time").
#include "reply_wait.h"

#include "moc_reply_wait.cpp"
