// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/architecture.md, "Build time").
#include "kmt_image_network_model.h"

#include "moc_kmt_image_network_model.cpp"
