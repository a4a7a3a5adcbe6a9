// The report answers of 5,000 product lines: the product and stock answers decoded with their
// sorts against a bare parse of the same bytes (the decode should cost at most three times the
// parse), and the work left to the GUI thread (taking the decoded answer over and applying it to
// the chart controllers) against the worker's decode (at most a fifth of it).
//
//   build/bench/bench_report
//   ends with "ratio BM_DecodeAndSort / BM_ParseBare = N" (target: N <= 3)
//   and "ratio BM_GuiApply / BM_WorkerDecode = N" (target: N <= 0.2)

#include "kmt_feat_report/controller/chart_controllers.h"

#include "kmt_core/utils/json.h"

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

using namespace kmt::report;

constexpr int kLines = 5000;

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
    return kmt::BaseResponsePos<T>::fromJson(kmt::json::parseObject(bytes),
                                             [](const QJsonObject& o) { return T::fromJson(o); });
}

void BM_ParseBare(benchmark::State& state) {
    const QByteArray products = productBody();
    const QByteArray stock = stockBody();
    for (auto _ : state) {
        benchmark::DoNotOptimize(kmt::json::parseObject(products));
        benchmark::DoNotOptimize(kmt::json::parseObject(stock));
    }
}
BENCHMARK(BM_ParseBare)->Unit(benchmark::kMillisecond);

void BM_DecodeAndSort(benchmark::State& state) {
    const QByteArray products = productBody();
    const QByteArray stock = stockBody();
    for (auto _ : state) {
        auto p = decodeReport<RevenueByProductResponse>(products);
        auto s = decodeReport<StockResponse>(stock);
        QList<RevenueByProductDetailResponse> lines = p.data->details, r, q, pr, d;
        sorting::sortProducts(lines, r, q, pr, d);
        auto lists = sorting::stockLists(s.data->details);
        benchmark::DoNotOptimize(lists);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_DecodeAndSort)->Unit(benchmark::kMillisecond);

void BM_WorkerDecode(benchmark::State& state) {
    const QByteArray products = productBody();
    const QByteArray stock = stockBody();
    for (auto _ : state) {
        auto p = decodeReport<RevenueByProductResponse>(products);
        auto s = decodeReport<StockResponse>(stock);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_WorkerDecode)->Unit(benchmark::kMillisecond);

// What the GUI thread does with the decoded answers: the hand-off (the envelope moved out of the
// worker's result) and the controllers' apply (store, sort, signal).
void BM_GuiApply(benchmark::State& state) {
    const auto products = decodeReport<RevenueByProductResponse>(productBody());
    const auto stock = decodeReport<StockResponse>(stockBody());
    ProductChartController productChart{ReportServices{}};
    StockChartController stockChart{ReportServices{}};
    for (auto _ : state) {
        state.PauseTiming();
        auto p = products;
        auto s = stock;
        state.ResumeTiming();
        auto handedP = std::move(p);
        auto handedS = std::move(s);
        productChart.handleResponse(*handedP.data);
        stockChart.handleResponse(*handedS.data);
    }
}
BENCHMARK(BM_GuiApply)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return kmt::bench::runWithRatios(
        argc, argv, {{"BM_DecodeAndSort", "BM_ParseBare"}, {"BM_GuiApply", "BM_WorkerDecode"}});
}
