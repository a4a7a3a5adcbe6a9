#pragma once

// The status a process preloaded with bench_first_frame_exit ends with once it has shown the
// awaited page and stayed idle; any other status means it ended, or failed, before that.
//
// Its report (KMT_FIRST_FRAME_REPORT), one line: the CPU seconds (user + system, all threads) and
// the peak resident kilobytes at the frame that showed the page, the CLOCK_MONOTONIC nanoseconds
// of that frame, then the resident kilobytes after the idle time.
namespace kmt::bench {
inline constexpr int kFirstFrameExitStatus = 86;
} // namespace kmt::bench
