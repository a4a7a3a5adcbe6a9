// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "notification_list_ctrl.h"

#include "moc_notification_list_ctrl.cpp"
