#pragma once

// Prints, after the usual table, each benchmark's time as a ratio to its baseline measured in the
// same run, so a result reads the same on any machine:
//
//   int main(int argc, char** argv) {
//       return kmt::bench::runWithRatios(argc, argv, {{"BM_Decode", "BM_ParseOnly"}});
//   }
//
// Names are the benchmarks' full names, arguments included ("BM_Call/10000"). With repetitions
// the mean of the repetitions is used; times are compared in seconds whatever unit each reports.
// A benchmark that times itself reports its own ratio as a counter named "ratio" (see
// counterRatio). The program refuses to run when built without optimisation: its ratios would
// say nothing about the program. Like the program, it names the local time zone once at start
// (kmt::pinLocalTimeZone), so dates read the way they read in the program.

#include "kmt_core/utils/local_time_zone.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kmt::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Colours only on a terminal, so that piped output has plain "ratio" lines.
    explicit RatioReporter(Pairs pairs)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular), m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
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
        for (const auto& [measured, baseline] : m_pairs) {
            const auto m = seconds(measured);
            const auto b = seconds(baseline);
            if (m > 0 && b > 0)
                std::printf("ratio %s / %s = %.2f\n", measured.c_str(), baseline.c_str(), m / b);
            else
                std::printf("ratio %s / %s = n/a (not run)\n", measured.c_str(), baseline.c_str());
        }
        for (const auto& [name, sum] : m_sums) {
            if (!sum.hasRatio)
                continue;
            const auto mean = m_counterMeans.find(name);
            std::printf("ratio %s = %.2f", name.c_str(),
                        mean != m_counterMeans.end() ? mean->second : sum.ratio / sum.runs);
            if (sum.hasSpread)
                std::printf(" (+/- %.1f %%)", sum.spread / sum.runs);
            std::printf("\n");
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

template <typename Measured, typename Baseline>
PairTiming timeInterleaved(Measured&& measured, Baseline&& baseline, double precision = 0.03,
                           int minRounds = 6, int maxRounds = 200) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](auto&& f) {
        const auto start = Clock::now();
        f();
        return std::chrono::duration<double>(Clock::now() - start).count();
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

inline int runWithRatios(int argc, char** argv, RatioReporter::Pairs pairs) {
    if (refuseUnoptimised())
        return 2;
    pinLocalTimeZone();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace kmt::bench
