#include "kmt_core/wiring/screen_orientation.h"

#include "moc_screen_orientation.cpp"
