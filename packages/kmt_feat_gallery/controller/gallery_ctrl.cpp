// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "gallery_ctrl.h"

#include "moc_gallery_ctrl.cpp"
