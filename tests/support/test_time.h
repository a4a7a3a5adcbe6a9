#pragma once

// How long a test waits. A loaded machine or the sanitized tree (scripts/test --sanitize, about
// three times slower) runs the program slower than the fixed waits of a test were written for, so
// every wait of a test goes through the time factor: the QTRY macros (redefined below, in every
// file that includes this header after <QTest>), the window driver's waits, the fixtures' waits
// and the waits a test writes itself (`widenedMs`).

#include <QTest>

namespace kmt::test {

// KMT_TEST_TIME_FACTOR from the environment when it holds a whole number of at least 1, else the
// build's (the CMake variable of the same name, which widens CTest's limits too).
int timeFactor();

// `ms` times the time factor: the wait a test allows itself for something it expects within `ms`.
int widenedMs(int ms);

} // namespace kmt::test

// Qt's QTRY_* macros all wait through QTRY_IMPL; here its time-out is widened by the time factor.
// A QTRY that runs out waits twice as long again before it fails, to say how long it would have
// needed: that goes through the widened time-out too.
// clang-format off
#undef QTRY_IMPL
#define QTRY_IMPL(expr, timeout) \
    const int qt_test_timeoutValue = ::kmt::test::widenedMs(timeout); \
    const int qt_test_step = qt_test_timeoutValue < 350 ? qt_test_timeoutValue / 7 + 1 : 50; \
    { QTRY_LOOP_IMPL(expr, qt_test_timeoutValue, qt_test_step) } \
    QTRY_TIMEOUT_DEBUG_IMPL(expr, qt_test_timeoutValue, qt_test_step)
// clang-format on
