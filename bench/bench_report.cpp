// The report answers of 50,000 product lines: the product and stock answers decoded and sorted
// (the worker's whole share: decode, then each order kept as positions into the one decoded list)
// against a bare parse of the same bytes (goal: at most twice the parse), and the work left to the
// GUI thread (taking the prepared answers in) against the worker's share (goal: at most a fifth
// of it).
//
//   build/bench/bench_report
//   ends with "ratio BM_DecodeAndSortVsParse/iterations:1 = N" (goal: N <= 2; the answers read
//   from their bytes as the repository reads them, timed in alternating rounds with the parse;
//   the separate benchmarks' ratio beside it without a goal, and the same through QJsonDocument's
//   map) and "ratio BM_GuiApply / BM_DecodeAndSort = N" (goal: N <= 0.2)
//
//
// The rounds run on memory the allocator holds (its limits fixed in main, so no round gives its
// memory back to the system for the next to touch afresh); left to glibc's sliding limits, that
// depended on which benchmark ran before: the decode measured 0.13 s a round after itself and
// 0.5-0.7 s right after the parse, against a parse that always ran on held memory. The "Cold"
// pair starts each round with the freed memory given back, as a report opened a while after the
// last one finds it: both then pay for touching their memory afresh (mostly the system's time,
// and noisy under load); "ratio BM_DecodeAndSortVsParseCold/iterations:1" has the same goal.

#include "kmt_feat_report/controller/chart_controllers.h"
#include "kmt_feat_report/repository/report_answer.h"

#include "kmt_core/utils/json.h"

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <limits>

namespace {

using namespace kmt::report;

constexpr int kLines = 50000;

QString amount(qint64 v) {
    return QLocale(QLocale::English).toString(v);
}

QByteArray productBody() {
    QJsonArray details;
    for (int i = 0; i < kLines; ++i)
        details.append(QJsonObject{
            {"productCode", QStringLiteral("SP%1").arg(i, 5, 10, QLatin1Char('0'))},
            {"productName", QStringLiteral("Sản phẩm số %1").arg(i)},
            {"unitName", "Ly"},
            {"quantity", amount((i * 37) % 900 + 1)},
            {"revenue", amount(((i * 7919) % 10000 + 1) * 1000)},
            {"discountAmount", amount((i * 13) % 50 * 1000)},
            {"sumProfit", i % 11 == 0 ? QStringLiteral("(12,000)") : amount((i * 31) % 5000 * 100)},
            {"inPrice", amount((i % 90 + 10) * 1000)}});
    const QJsonObject data{{"comId", 2001},           {"fromDate", "2024-06-01"},  {"toDate", "2024-06-30"},
                           {"sumQuantity", "1,000"},  {"sumRevenue", "9,000,000"}, {"sumDiscount", "0"},
                           {"sumProfit", "(12,000)"}, {"details", details}};
    return QJsonDocument(QJsonObject{{"status", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

QByteArray stockBody() {
    QJsonArray details;
    for (int i = 0; i < kLines; ++i) {
        QJsonObject line{{"productCode", QStringLiteral("SP%1").arg(i, 5, 10, QLatin1Char('0'))},
                         {"productName", QStringLiteral("Sản phẩm null %1").arg(i)},
                         {"unitName", "Ly"}};
        for (const char* key : {"openingQuantity", "iwQuantity", "owQuantity", "closingQuantity"})
            line.insert(QLatin1String(key), amount((i * 17 + int(qstrlen(key))) % 400 - 50));
        for (const char* key : {"openingAmount", "iwAmount", "owAmount", "closingAmount"})
            line.insert(QLatin1String(key), amount(((i * 7919 + int(qstrlen(key))) % 10000) * 100));
        details.append(line);
    }
    const QJsonObject data{
        {"comId", 2001}, {"fromDate", "2024-06-01"}, {"toDate", "2024-06-30"}, {"details", details}};
    return QJsonDocument(QJsonObject{{"status", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

template <typename T>
kmt::BaseResponsePos<T> decodeReport(const QByteArray& bytes) {
    return readReportAnswer<T>(bytes);
}

template <typename T>
kmt::BaseResponsePos<T> decodeReportThroughMap(const QByteArray& bytes) {
    return kmt::BaseResponsePos<T>::fromJson(kmt::json::parseObject(bytes),
                                             [](const QJsonObject& o) { return T::fromJson(o); });
}

// Gives the memory freed so far back to the system, off the clock, in the cold rounds.
template <bool cold>
void startRound(benchmark::State& state) {
    if constexpr (cold) {
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
    }
}

template <bool cold>
void parseBare(benchmark::State& state) {
    const QByteArray products = productBody();
    const QByteArray stock = stockBody();
    for (auto _ : state) {
        startRound<cold>(state);
        benchmark::DoNotOptimize(kmt::json::parseObject(products));
        benchmark::DoNotOptimize(kmt::json::parseObject(stock));
    }
}

void BM_ParseBare(benchmark::State& state) {
    parseBare<false>(state);
}
BENCHMARK(BM_ParseBare)->Unit(benchmark::kMillisecond);

void BM_ParseBareCold(benchmark::State& state) {
    parseBare<true>(state);
}
BENCHMARK(BM_ParseBareCold)->Unit(benchmark::kMillisecond);

// What the worker does with the two answers: decode each and prepare it (the sorts).
template <bool fromBytes>
void decodeAndSortOnce(const QByteArray& products, const QByteArray& stock) {
    auto p = ProductChartController::prepare(
        *(fromBytes ? decodeReport<RevenueByProductResponse>(products)
                    : decodeReportThroughMap<RevenueByProductResponse>(products))
             .data);
    auto s = StockChartController::prepare(
        *(fromBytes ? decodeReport<StockResponse>(stock) : decodeReportThroughMap<StockResponse>(stock))
             .data);
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(s);
}

template <bool fromBytes, bool cold = false>
void decodeAndSort(benchmark::State& state) {
    const QByteArray products = productBody();
    const QByteArray stock = stockBody();
    for (auto _ : state) {
        startRound<cold>(state);
        decodeAndSortOnce<fromBytes>(products, stock);
    }
}

// The worker's share against the bare parse, in alternating rounds (CPU time), as the goals read
// them: timed as separate benchmarks the two sides met different loads of the shared machine, and
// three runs of one build read 1.00, 3.90 and 0.90.
template <bool cold>
void decodeVsParse(benchmark::State& state) {
    const QByteArray products = productBody();
    const QByteArray stock = stockBody();
    const auto reset = [] {
        if constexpr (cold)
            malloc_trim(0);
    };
    for (auto _ : state) {
        const auto t =
            kmt::bench::timeInterleaved([&] { decodeAndSortOnce<true>(products, stock); },
                                        [&] {
                                            benchmark::DoNotOptimize(kmt::json::parseObject(products));
                                            benchmark::DoNotOptimize(kmt::json::parseObject(stock));
                                        },
                                        reset, 0.05, 6, 40);
        state.counters["decode_ms"] = 1000 * t.measuredSeconds / t.rounds;
        state.counters["parse_ms"] = 1000 * t.baselineSeconds / t.rounds;
        kmt::bench::reportPair(state, t);
    }
}

void BM_DecodeAndSortVsParse(benchmark::State& state) {
    decodeVsParse<false>(state);
}
BENCHMARK(BM_DecodeAndSortVsParse)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DecodeAndSortVsParseCold(benchmark::State& state) {
    decodeVsParse<true>(state);
}
BENCHMARK(BM_DecodeAndSortVsParseCold)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DecodeAndSort(benchmark::State& state) {
    decodeAndSort<true>(state);
}
BENCHMARK(BM_DecodeAndSort)->Unit(benchmark::kMillisecond);

void BM_DecodeAndSortCold(benchmark::State& state) {
    decodeAndSort<true, true>(state);
}
BENCHMARK(BM_DecodeAndSortCold)->Unit(benchmark::kMillisecond);

void BM_DecodeAndSortThroughMap(benchmark::State& state) {
    decodeAndSort<false>(state);
}
BENCHMARK(BM_DecodeAndSortThroughMap)->Unit(benchmark::kMillisecond);

// What the GUI thread does with them: the prepared answers moved out of the worker's result and
// taken in by the chart controllers (store, signal).
void BM_GuiApply(benchmark::State& state) {
    const auto products =
        ProductChartController::prepare(*decodeReport<RevenueByProductResponse>(productBody()).data);
    const auto stock = StockChartController::prepare(*decodeReport<StockResponse>(stockBody()).data);
    ProductChartController productChart{ReportServices{}};
    StockChartController stockChart{ReportServices{}};
    for (auto _ : state) {
        state.PauseTiming();
        auto p = products;
        auto s = stock;
        state.ResumeTiming();
        productChart.apply(std::move(p));
        stockChart.apply(std::move(s));
    }
}
BENCHMARK(BM_GuiApply)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Fixed limits: freed memory stays with the allocator between rounds (see the note above).
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    return kmt::bench::runWithRatios(
        argc, argv,
        {{"BM_DecodeAndSort", "BM_ParseBare"},
         {"BM_DecodeAndSortCold", "BM_ParseBareCold"},
         {"BM_DecodeAndSortThroughMap", "BM_ParseBare", 2},
         {"BM_GuiApply", "BM_DecodeAndSort", 0.2}},
        {{"BM_DecodeAndSortVsParse/iterations:1", 2}, {"BM_DecodeAndSortVsParseCold/iterations:1", 2}});
}
