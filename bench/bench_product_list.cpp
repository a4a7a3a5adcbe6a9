// The product list's costs against their baselines in the same run:
//  - reading a page of products as the list's worker does (read every row straight from the
//    answer's bytes into the record the list holds, drop the lines the layout never lists) against
//    a bare QJsonDocument parse of the same bytes, for a page of 20 rows and one of 50,000 (goal:
//    at most 1.2x), and the same page read through QJsonDocument's map as it was before (goal 2x);
//  - a search over 50,000 product names by their folded keys (lower-cased, without diacritics;
//    the keys made once, the keyword folded per search) against a plain case-insensitive
//    QString::contains over the same names (goal: at most 3x; the absolute time is printed beside).
//
// The page read against the bare parse is timed in alternating rounds inside one benchmark
// (BM_PageReadVsParse, kmt::bench::timeInterleaved, CPU time), whose ratio carries the goal: timed
// as two separate benchmarks, the sides met different loads of the shared machine and one run read
// 2.77 for 50,000 rows where the others read 0.7 and 0.9. The separate benchmarks stay for their
// absolute times, their ratio printed without a goal.
//
//   build/bench/bench_product_list
//   ends with the "ratio ... = N" lines: the separate pairs, then
//   "ratio BM_PageReadVsParse/<rows>/iterations:1 = N (+/- S %)" for 20 and 50,000 rows.

#include "kmt_core/utils/json.h"
#include "kmt_feat_product/repository/product_repository.h"
#include "kmt_shared_dep/utils/formatter/diacritics.h"

#include "ratio_reporter.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

const char* const kNames[] = {"Cà phê sữa đá", "Trà sữa trân châu", "Đồ uống có ga", "Ăn vặt bánh tráng",
                              "Bánh ngọt bơ",  "Món chính cơm gà",  "Nước ép cam",   "Sinh tố bơ"};

QByteArray productPage(int rows) {
    QJsonArray data;
    for (int i = 0; i < rows; ++i)
        data.append(QJsonObject{
            {"id", 1000 + i},
            {"comId", 2001},
            {"code", i == 0 ? QStringLiteral("KH1") : QStringLiteral("SP%1").arg(i)},
            {"code2", QStringLiteral("SP%1").arg(i)},
            {"name", QString::fromUtf8(kNames[i % 8]) + QStringLiteral(" %1").arg(i)},
            {"unitId", 11},
            {"unit", "Ly"},
            {"purchasePrice", 11600.0},
            {"salePrice", 29000.0 + i},
            {"vatRate", 8},
            {"discountVatRate", QJsonValue::Null},
            {"inventoryTracking", i % 3 == 0},
            {"inventoryCount", i % 3 == 0 ? QJsonValue(12.5) : QJsonValue(QJsonValue::Null)},
            {"groups", QJsonArray{QJsonObject{{"id", 301 + i % 6}, {"name", "Cà phê"}, {"description", ""}}}},
            {"description", ""},
            {"barcode", QStringLiteral("893001%1").arg(i, 7, 10, QLatin1Char('0'))},
            {"createTime", "2024-01-05T08:00:00.000000"},
            {"updateTime", "2024-01-05T08:00:00.000000"},
            {"conversionUnits",
             i % 10 == 0 ? QJsonArray{QJsonObject{{"id", i}, {"unitName", "Hộp"}, {"convertRate", "4"}}}
                         : QJsonArray{}},
            {"imageUrl", ""},
            {"isTopping", false},
            {"toppings", QJsonArray{}},
            {"processingArea", QJsonObject{{"id", 1}, {"name", "Quầy pha chế"}}},
            {"isDefault", i == 1},
        });
    return QJsonDocument(
               QJsonObject{{"status", true}, {"message", QJsonArray{}}, {"data", data}, {"count", rows}})
        .toJson(QJsonDocument::Compact);
}

void BM_BareParse(benchmark::State& state) {
    const QByteArray bytes = productPage(int(state.range(0)));
    for (auto _ : state) {
        QJsonObject parsed = kmt::json::parseObject(bytes);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_BareParse)->Arg(20)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_DecodeFilterConvert(benchmark::State& state) {
    const QByteArray bytes = productPage(int(state.range(0)));
    for (auto _ : state) {
        auto shown = kmt::product::shownProductPage(bytes, false);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_DecodeFilterConvert)->Arg(20)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The page read and the bare parse of the same bytes in alternating rounds; a round of 20 rows
// reads the page 500 times, so that each side is timed well above the clock's grain.
void BM_PageReadVsParse(benchmark::State& state) {
    const int rows = int(state.range(0));
    const QByteArray bytes = productPage(rows);
    const int reps = rows <= 20 ? 500 : 1;
    const auto read = [&bytes, reps] {
        for (int i = 0; i < reps; ++i) {
            auto shown = kmt::product::shownProductPage(bytes, false);
            benchmark::DoNotOptimize(shown);
        }
    };
    const auto parse = [&bytes, reps] {
        for (int i = 0; i < reps; ++i) {
            QJsonObject parsed = kmt::json::parseObject(bytes);
            benchmark::DoNotOptimize(parsed);
        }
    };
    for (auto _ : state) {
        const auto t = kmt::bench::timeInterleaved(read, parse, 0.03, 6, rows <= 20 ? 200 : 40);
        state.counters["read_us"] = 1e6 * t.measuredSeconds / t.rounds / reps;
        state.counters["parse_us"] = 1e6 * t.baselineSeconds / t.rounds / reps;
        kmt::bench::reportPair(state, t);
    }
}
BENCHMARK(BM_PageReadVsParse)->Arg(20)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same page read as before the reader from the bytes: QJsonDocument's map, then the rows.
void BM_DecodeThroughMap(benchmark::State& state) {
    const QByteArray bytes = productPage(int(state.range(0)));
    for (auto _ : state) {
        auto shown = kmt::product::shownProductPage(kmt::json::parseObject(bytes), false);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_DecodeThroughMap)->Arg(20)->Arg(50000)->Unit(benchmark::kMicrosecond);

QStringList names() {
    QStringList out;
    out.reserve(50000);
    for (int i = 0; i < 50000; ++i)
        out.append(QString::fromUtf8(kNames[i % 8]) + QStringLiteral(" %1").arg(i));
    return out;
}

void BM_PlainContains(benchmark::State& state) {
    const QStringList all = names();
    const QString keyword = QStringLiteral("trân");
    for (auto _ : state) {
        int hits = 0;
        for (const QString& name : all)
            hits += name.contains(keyword, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_PlainContains)->Unit(benchmark::kMicrosecond);

void BM_FoldedSearch(benchmark::State& state) {
    const QStringList all = names();
    QStringList keys;
    keys.reserve(all.size());
    for (const QString& name : all)
        keys.append(kmt::foldedKey(name));
    const QString typed = QStringLiteral("Trân");
    for (auto _ : state) {
        const QString keyword = kmt::foldedKey(typed);
        int hits = 0;
        for (const QString& key : keys)
            hits += key.contains(keyword);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_FoldedSearch)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return kmt::bench::runWithRatios(
        argc, argv,
        {{"BM_DecodeFilterConvert/20", "BM_BareParse/20", 0},
         {"BM_DecodeFilterConvert/50000", "BM_BareParse/50000", 0},
         {"BM_DecodeThroughMap/20", "BM_BareParse/20", 2},
         {"BM_DecodeThroughMap/50000", "BM_BareParse/50000", 2},
         {"BM_FoldedSearch", "BM_PlainContains", 3}},
        {{"BM_PageReadVsParse/20/iterations:1", 1.2}, {"BM_PageReadVsParse/50000/iterations:1", 1.2}});
}
