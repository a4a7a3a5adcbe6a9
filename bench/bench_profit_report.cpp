// The product profit answer of 50,000 products: decoded and prepared as the worker does it (the
// totals row and the six phone orders, kept as positions into the one decoded list) against a
// bare parse of the same bytes (goal: at most twice the parse); the GUI thread's share, taking the
// prepared answer in, against the worker's (goal: at most a fifth); and a phone header tap
// (switching to a prepared order) against a tablet header tap (a fresh sort of the positions):
// at most a fifth of it.
//
//   build/bench/bench_profit_report
//   ends with "ratio BM_ProfitDecodeWithOrders / BM_ProfitParseBare = N" (goal: N <= 2),
//   "ratio BM_ProfitGuiApply / BM_ProfitDecodeWithOrders = N" (goal: N <= 0.2)
//   and "ratio BM_PhoneHeaderTap / BM_TabletHeaderTap = N" (goal: N <= 0.2)

#include "kmt_feat_report/controller/report_page_controllers.h"
#include "kmt_feat_report/repository/report_answer.h"

#include "kmt_core/utils/json.h"

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

using namespace kmt::report;

constexpr int kProducts = 50000;

QByteArray profitBody() {
    QJsonArray detail;
    for (int i = 0; i < kProducts; ++i) {
        QJsonObject line{{"id", i + 1},
                         {"name", QStringLiteral("Sản phẩm số %1").arg((i * 7919) % kProducts)},
                         {"revenue", double(((i * 7919) % 10000 + 1) * 1000)},
                         {"profit", double((i * 31) % 5000 * 100 - 40000)}};
        // Every third quantity a real.
        line.insert(u"quantity",
                    i % 3 == 0 ? QJsonValue(0.5 + (i * 37) % 900) : QJsonValue((i * 37) % 900 + 1));
        if (i % 4 != 0)
            line.insert(u"unitName", QStringLiteral("Ly"));
        detail.append(line);
    }
    const QJsonObject data{{"comId", 2001},      {"fromDate", "2024-06-01"},     {"toDate", "2024-06-30"},
                           {"totalQuantity", 1}, {"totalRevenue", 9000000000.0}, {"totalProfit", 12000.5},
                           {"detail", detail}};
    return QJsonDocument(QJsonObject{{"status", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// As the repository reads it: straight from the bytes, each number with the kind it was written in.
kmt::BaseResponsePos<ReportProductProfitStats> decodeProfit(const QByteArray& bytes) {
    return readReportAnswer<ReportProductProfitStats>(bytes);
}

// As it was read before: through QJsonDocument's map, then the numbers' kinds from the text.
kmt::BaseResponsePos<ReportProductProfitStats> decodeProfitThroughMap(const QByteArray& bytes) {
    auto reply = kmt::BaseResponsePos<ReportProductProfitStats>::fromJson(
        kmt::json::parseObject(bytes),
        [](const QJsonObject& o) { return ReportProductProfitStats::fromJson(o); });
    if (reply.data)
        reply.data->applyNumberKinds(bytes);
    return reply;
}

void BM_ProfitParseBare(benchmark::State& state) {
    const QByteArray body = profitBody();
    for (auto _ : state)
        benchmark::DoNotOptimize(kmt::json::parseObject(body));
}
BENCHMARK(BM_ProfitParseBare)->Unit(benchmark::kMillisecond);

template <bool fromBytes>
void profitDecodeWithOrders(benchmark::State& state) {
    const QByteArray body = profitBody();
    for (auto _ : state) {
        auto prepared = ProductProfitStatsController::prepare(
            *(fromBytes ? decodeProfit(body) : decodeProfitThroughMap(body)).data, false,
            SortProfitType::none);
        benchmark::DoNotOptimize(prepared);
    }
}

void BM_ProfitDecodeWithOrders(benchmark::State& state) {
    profitDecodeWithOrders<true>(state);
}
BENCHMARK(BM_ProfitDecodeWithOrders)->Unit(benchmark::kMillisecond);

void BM_ProfitDecodeWithOrdersThroughMap(benchmark::State& state) {
    profitDecodeWithOrders<false>(state);
}
BENCHMARK(BM_ProfitDecodeWithOrdersThroughMap)->Unit(benchmark::kMillisecond);

ReportServices servicesOf(bool tablet) {
    ReportServices s;
    s.tablet = tablet;
    return s;
}

// The phone controller taking a prepared answer in.
void BM_ProfitGuiApply(benchmark::State& state) {
    const auto prepared =
        ProductProfitStatsController::prepare(*decodeProfit(profitBody()).data, false, SortProfitType::none);
    ProductProfitStatsController phone{servicesOf(false)};
    for (auto _ : state) {
        state.PauseTiming();
        auto handed = prepared;
        state.ResumeTiming();
        phone.apply(std::move(handed));
    }
}
BENCHMARK(BM_ProfitGuiApply)->Unit(benchmark::kMillisecond);

// Profit descending, then ascending: each tap a new prepared order.
void BM_PhoneHeaderTap(benchmark::State& state) {
    const auto reply = decodeProfit(profitBody());
    ProductProfitStatsController phone{servicesOf(false)};
    phone.handleResponse(*reply.data);
    for (auto _ : state)
        phone.tapHeader(3);
    benchmark::DoNotOptimize(phone.shownRows());
}
BENCHMARK(BM_PhoneHeaderTap)->Unit(benchmark::kMillisecond);

// Revenue ascending, then descending: each tap sorts the positions afresh.
void BM_TabletHeaderTap(benchmark::State& state) {
    const auto reply = decodeProfit(profitBody());
    ProductProfitStatsController tablet{servicesOf(true)};
    tablet.handleResponse(*reply.data);
    for (auto _ : state)
        tablet.tapColumn(3);
    benchmark::DoNotOptimize(tablet.windowShownRows());
}
BENCHMARK(BM_TabletHeaderTap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return kmt::bench::runWithRatios(argc, argv,
                                     {{"BM_ProfitDecodeWithOrders", "BM_ProfitParseBare", 2},
                                      {"BM_ProfitDecodeWithOrdersThroughMap", "BM_ProfitParseBare", 2},
                                      {"BM_ProfitGuiApply", "BM_ProfitDecodeWithOrders", 0.2},
                                      {"BM_PhoneHeaderTap", "BM_TabletHeaderTap", 0.2}});
}
