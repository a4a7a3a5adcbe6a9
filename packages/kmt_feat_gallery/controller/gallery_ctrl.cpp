// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/architecture.md, "Build time").
#include "gallery_ctrl.h"

#include "moc_gallery_ctrl.cpp"
