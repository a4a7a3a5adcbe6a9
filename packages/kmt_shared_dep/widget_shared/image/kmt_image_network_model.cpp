// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "kmt_image_network_model.h"

#include "moc_kmt_image_network_model.cpp"
