// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/architecture.md, "Build time").
#include "discount_vat_ctrl.h"

#include "moc_discount_vat_ctrl.cpp"
