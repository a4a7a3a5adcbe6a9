// A cash-book reply read and grouped by day against a bare parse of the same bytes: 3,000 entries
// over 31 days, parsed, read into the entries, then grouped with each day's count and totals
// (what the day headers show, worked out once so that no header walks the entries), against
// QJsonDocument::fromJson alone. Goal: at most twice the parse.
//
//   build/bench/bench_cash_book
//   ends with "ratio BM_ReadAndGroupVsParse/iterations:1 = N (goal <= 2: ...)", the two timed in
//   alternating rounds (the separate benchmarks' ratio beside it, without a goal)

#include "kmt_core/models/base_response.h"
#include "kmt_feat_receipt_payment/feat/controller/cash_book_days.h"
#include "kmt_feat_receipt_payment/feat/models/receipt_payment_models.h"

#include "ratio_reporter.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

using kmt::receipt_payment::ReceiptPaymentModel;

constexpr int kEntries = 3000;
constexpr int kDays = 31;

QByteArray cashBookBody() {
    QJsonArray entries;
    const QDate first(2024, 1, 1);
    for (int i = 0; i < kEntries; ++i)
        entries.append(QJsonObject{
            {"id", 10000 + i},
            {"type", i % 3 == 0 ? 1 : 0},
            {"typeDesc", i % 3 == 0 ? "Phiếu chi" : "Phiếu thu"},
            {"date",
             first.addDays(kDays - 1 - (i * kDays / kEntries)).toString(QStringLiteral("yyyy-MM-dd")) +
                 QStringLiteral(" %1:%2:00")
                     .arg(8 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(i % 60, 2, 10, QLatin1Char('0'))},
            {"no", QStringLiteral("PT%1").arg(i, 5, 10, QLatin1Char('0'))},
            {"amount", 1000.0 * (i % 500 + 1)},
            {"customerName", ""},
            {"customerId", 0},
            {"note", QStringLiteral("Ghi chú của phiếu số %1").arg(i)},
            {"businessTypeId", i % 10 + 1},
            {"businessTypeName", QStringLiteral("Loại %1").arg(i % 10 + 1)}});
    const QJsonObject data{
        {"comId", 2001},          {"fromDate", "2024-01-01 00:00"}, {"toDate", "2024-01-31 00:00"},
        {"receiptAmount", 1.0e9}, {"paymentAmount", 4.0e8},         {"receiptPaymentList", entries}};
    return QJsonDocument(QJsonObject{{"status", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

kmt::BaseResponsePos<ReceiptPaymentModel> readCashBook(const QByteArray& bytes) {
    return kmt::BaseResponsePos<ReceiptPaymentModel>::fromJson(
        kmt::json::parseObject(bytes), [](const QJsonObject& o) { return ReceiptPaymentModel::fromJson(o); });
}

void BM_ParseBare(benchmark::State& state) {
    const QByteArray bytes = cashBookBody();
    for (auto _ : state) {
        QJsonDocument parsed = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseBare)->Unit(benchmark::kMillisecond);

void BM_ReadAndGroupByDay(benchmark::State& state) {
    const QByteArray bytes = cashBookBody();
    qsizetype days = 0;
    for (auto _ : state) {
        auto reply = readCashBook(bytes);
        const auto grouped = kmt::receipt_payment::groupByDay(reply.data->receiptPaymentList);
        days = grouped.size();
        benchmark::DoNotOptimize(grouped);
    }
    state.counters["days"] = double(days);
}
BENCHMARK(BM_ReadAndGroupByDay)->Unit(benchmark::kMillisecond);

// The two in alternating rounds (CPU time), as the goal reads them: timed as separate benchmarks
// the sides met different loads of the shared machine, and four runs read from 1.04 to 1.95.
void BM_ReadAndGroupVsParse(benchmark::State& state) {
    const QByteArray bytes = cashBookBody();
    for (auto _ : state) {
        const auto t = kmt::bench::timeInterleaved(
            [&] {
                auto reply = readCashBook(bytes);
                benchmark::DoNotOptimize(kmt::receipt_payment::groupByDay(reply.data->receiptPaymentList));
            },
            [&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes)); }, 0.03, 10, 300);
        state.counters["read_ms"] = 1000 * t.measuredSeconds / t.rounds;
        state.counters["parse_ms"] = 1000 * t.baselineSeconds / t.rounds;
        kmt::bench::reportPair(state, t);
    }
}
BENCHMARK(BM_ReadAndGroupVsParse)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return kmt::bench::runWithRatios(argc, argv, {{"BM_ReadAndGroupByDay", "BM_ParseBare"}},
                                     {{"BM_ReadAndGroupVsParse/iterations:1", 2}});
}
