// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/architecture.md, "Build time").
#include "order_detail_ctrl.h"

#include "moc_order_detail_ctrl.cpp"
