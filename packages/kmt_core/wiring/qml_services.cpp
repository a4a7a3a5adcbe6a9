// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/architecture.md, "Build time").
#include "qml_services.h"

#include "moc_qml_services.cpp"
