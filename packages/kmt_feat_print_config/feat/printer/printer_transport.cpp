// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/architecture.md, "Build time").
#include "printer_transport.h"

#include "moc_printer_transport.cpp"
