#pragma once

// Prints, after the usual table, each benchmark's time as a ratio to its baseline measured in the
// same run, so a result reads the same on any machine:
//
//   int main(int argc, char** argv) {
//       return kmt::bench::runWithRatios(argc, argv, {{"BM_Decode", "BM_ParseOnly", 2}});
//   }
//
// Names are the benchmarks' full names, arguments included ("BM_Call/10000"). With repetitions
// the mean of the repetitions is used; times are compared in seconds whatever unit each reports,
// CPU time of the benchmark's thread (the manual time of a benchmark that times itself).
// A benchmark that times itself reports its own ratio as a counter named "ratio" (see
// counterRatio); its goal is given by the benchmark's full name. Each ratio is printed with its
// goal (the most it may be) and whether it meets it:
//
//   ratio BM_Decode / BM_ParseOnly = 1.42 (goal <= 2: met) The program refuses to run when built without
//   optimisation: its ratios would
// say nothing about the program. Like the program, it names the local time zone once at start
// (kmt::pinLocalTimeZone), so dates read the way they read in the program.

#include "kmt_core/utils/local_time_zone.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kmt::bench {

// A ratio of two benchmarks of the run: measured over baseline, at most `goal` (0: no goal).
struct RatioPair {
    std::string measured;
    std::string baseline;
    double goal = 0;
};

// The goals of the benchmarks that report their own ratio, by full name.
using CounterGoals = std::map<std::string, double>;

// " (goal <= G: met)", or nothing without a goal.
inline std::string goalText(double ratio, double goal) {
    if (goal <= 0)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, " (goal <= %g: %s)", goal, ratio <= goal ? "met" : "above");
    return text;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using Pairs = std::vector<RatioPair>;

    // Colours only on a terminal, so that piped output has plain "ratio" lines.
    explicit RatioReporter(Pairs pairs, CounterGoals counterGoals = {})
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular), m_pairs(std::move(pairs)),
          m_counterGoals(std::move(counterGoals)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            // CPU time, which the other loads of a shared machine disturb far less than the wall
            // clock; a benchmark that times itself (manual time) has measured what it means.
            const bool manual = name.size() >= 12 && name.compare(name.size() - 12, 12, "/manual_time") == 0;
            const double seconds = (manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                                   benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto ratio = run.counters.find("ratio");
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "mean") {
                    m_means[name] = seconds;
                    if (ratio != run.counters.end())
                        m_counterMeans[name] = ratio->second.value;
                }
                continue;
            }
            if (run.iterations <= 0 || run.error_occurred)
                continue;
            Sum& sum = m_sums[name];
            sum.seconds += seconds;
            ++sum.runs;
            if (ratio != run.counters.end()) {
                sum.ratio += ratio->second.value;
                sum.hasRatio = true;
            }
            if (const auto spread = run.counters.find("ratio_spread_pct"); spread != run.counters.end()) {
                sum.spread += spread->second.value;
                sum.hasSpread = true;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const RatioPair& pair : m_pairs) {
            const auto m = seconds(pair.measured);
            const auto b = seconds(pair.baseline);
            if (m > 0 && b > 0)
                std::printf("ratio %s / %s = %.2f%s\n", pair.measured.c_str(), pair.baseline.c_str(), m / b,
                            goalText(m / b, pair.goal).c_str());
            else
                std::printf("ratio %s / %s = n/a (not run)\n", pair.measured.c_str(), pair.baseline.c_str());
        }
        for (const auto& [name, sum] : m_sums) {
            if (!sum.hasRatio)
                continue;
            const auto mean = m_counterMeans.find(name);
            const double ratio = mean != m_counterMeans.end() ? mean->second : sum.ratio / sum.runs;
            std::printf("ratio %s = %.2f", name.c_str(), ratio);
            if (sum.hasSpread)
                std::printf(" (+/- %.1f %%)", sum.spread / sum.runs);
            const auto goal = m_counterGoals.find(name);
            std::printf("%s\n", goalText(ratio, goal == m_counterGoals.end() ? 0 : goal->second).c_str());
        }
        std::fflush(stdout);
    }

private:
    struct Sum {
        double seconds = 0;
        double ratio = 0;
        int runs = 0;
        bool hasRatio = false;
        double spread = 0;
        bool hasSpread = false;
    };

    double seconds(const std::string& name) const {
        if (const auto mean = m_means.find(name); mean != m_means.end())
            return mean->second;
        const auto sum = m_sums.find(name);
        return sum == m_sums.end() || sum->second.runs == 0 ? 0 : sum->second.seconds / sum->second.runs;
    }

    Pairs m_pairs;
    CounterGoals m_counterGoals;
    std::map<std::string, Sum> m_sums;
    std::map<std::string, double> m_means;
    std::map<std::string, double> m_counterMeans;
};

// Sets a benchmark's own ratio (its time over its baseline's, both measured inside it).
inline void counterRatio(benchmark::State& state, double measuredSeconds, double baselineSeconds) {
    state.counters["ratio"] = baselineSeconds > 0 ? measuredSeconds / baselineSeconds : 0;
}

// A ratio measured in rounds, each round timing the measured side and its baseline once, one after
// the other, the one that goes first alternating (so neither always meets the other's caches or
// write-back). Rounds go on until the mean of the rounds' ratios is known within `precision` (the
// half-width of its 95 % interval over the mean) or `maxRounds` have run.
struct PairTiming {
    double measuredSeconds = 0; // totals over the rounds
    double baselineSeconds = 0;
    double ratio = 0;  // mean of the rounds' ratios
    double spread = 0; // half-width of its 95 % interval, over the ratio
    int rounds = 0;
};

// Each side is timed in the CPU time of the calling thread, as the other ratios are: a machine
// shared with other loads stretches the wall clock of either side at random, the CPU time far less.
// `reset` runs before each side, untimed (a state the side changed put back).
template <typename Measured, typename Baseline, typename Reset>
PairTiming timeInterleaved(Measured&& measured, Baseline&& baseline, Reset&& reset, double precision,
                           int minRounds, int maxRounds) {
    const auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    const auto seconds = [&cpuNow, &reset](auto&& f) {
        reset();
        const double start = cpuNow();
        f();
        return cpuNow() - start;
    };
    PairTiming out;
    double sum = 0, sumSquares = 0;
    for (int round = 0; round < maxRounds; ++round) {
        double m = 0, b = 0;
        if (round % 2 == 0) {
            b = seconds(baseline);
            m = seconds(measured);
        } else {
            m = seconds(measured);
            b = seconds(baseline);
        }
        out.measuredSeconds += m;
        out.baselineSeconds += b;
        const double r = b > 0 ? m / b : 0;
        sum += r;
        sumSquares += r * r;
        out.rounds = round + 1;
        const int n = out.rounds;
        out.ratio = sum / n;
        if (n < 2)
            continue;
        const double variance = std::max(0.0, (sumSquares - sum * sum / n) / (n - 1));
        out.spread = out.ratio > 0 ? 1.96 * std::sqrt(variance / n) / out.ratio : 0;
        if (n >= minRounds && out.spread <= precision)
            break;
    }
    return out;
}

template <typename Measured, typename Baseline>
PairTiming timeInterleaved(Measured&& measured, Baseline&& baseline, double precision = 0.03,
                           int minRounds = 6, int maxRounds = 200) {
    return timeInterleaved(
        std::forward<Measured>(measured), std::forward<Baseline>(baseline), [] {}, precision, minRounds,
        maxRounds);
}

// Reports a PairTiming: "ratio" (printed at the end with its spread), the spread and the rounds.
inline void reportPair(benchmark::State& state, const PairTiming& t) {
    state.counters["ratio"] = t.ratio;
    state.counters["ratio_spread_pct"] = 100 * t.spread;
    state.counters["rounds"] = t.rounds;
}

inline bool refuseUnoptimised() {
#if defined(__OPTIMIZE__)
    return false;
#else
    std::fprintf(stderr, "This benchmark was built without optimisation; build it with the normal "
                         "RelWithDebInfo (or Release) build.\n");
    return true;
#endif
}

inline int runWithRatios(int argc, char** argv, RatioReporter::Pairs pairs, CounterGoals counterGoals = {}) {
    if (refuseUnoptimised())
        return 2;
    pinLocalTimeZone();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(pairs), std::move(counterGoals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace kmt::bench
