// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/architecture.md, "Build time").
#include "cancel_token.h"

#include "moc_cancel_token.cpp"
