// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "order_view_page_ctrl.h"

#include "moc_order_view_page_ctrl.cpp"
