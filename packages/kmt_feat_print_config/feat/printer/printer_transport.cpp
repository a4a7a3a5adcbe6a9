// The class's moc code, compiled in its package's unit rather than a moc unit of its own
// (docs/build-time.md).
#include "printer_transport.h"

#include "moc_printer_transport.cpp"
