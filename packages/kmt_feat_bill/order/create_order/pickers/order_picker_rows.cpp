// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "order_picker_rows.h"

#include "moc_order_picker_rows.cpp"
