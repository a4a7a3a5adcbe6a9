#pragma once

namespace kmt {

// Names the system's zone in TZ once, at start, where TZ is unset. Without it the C library reads
// the zone file again on every local-time conversion, and every date read from the server is one:
// a floor of 300 tables spent most of its decoding there. A zone the user set is kept.
void pinLocalTimeZone();

} // namespace kmt
