// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "discount_vat_ctrl.h"

#include "moc_discount_vat_ctrl.cpp"
