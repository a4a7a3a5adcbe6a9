// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "qml_services.h"

#include "moc_qml_services.cpp"
