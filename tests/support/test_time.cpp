/*
 * Scales test waits by a factor looked up at each call, so a change to the environment takes
 * effect at once.
 */
#include "support/test_time.h"

#include <QtGlobal>

#include <limits>

#ifndef KMT_TEST_TIME_FACTOR
#define KMT_TEST_TIME_FACTOR 1
#endif

namespace kmt::test {

int timeFactor() {
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("KMT_TEST_TIME_FACTOR", &ok);
    return ok && fromEnvironment >= 1 ? fromEnvironment : KMT_TEST_TIME_FACTOR;
}

int widenedMs(int ms) {
    // Multiplied in 64 bits, so a large product is capped at the greatest int instead of
    // overflowing.
    const qint64 widened = qint64(ms) * timeFactor();
    return int(qMin<qint64>(widened, std::numeric_limits<int>::max()));
}

} // namespace kmt::test
