#pragma once

// The status a process preloaded with bench_first_frame_exit ends with at its first frame; any
// other status means it ended, or failed, before showing anything.
namespace kmt::bench {
inline constexpr int kFirstFrameExitStatus = 86;
} // namespace kmt::bench
