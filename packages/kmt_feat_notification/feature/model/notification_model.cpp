// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "notification_model.h"

#include "moc_notification_model.cpp"
