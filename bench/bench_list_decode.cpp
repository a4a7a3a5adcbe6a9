// How much of reading a 10,000-row list page the GUI thread pays: decoding it there (parse and
// rows) against handing the bytes to a worker (kmt::decodeOnWorker's path) and taking the rows
// back. Both time the calling thread's CPU only, so the ratio is the share of the freeze that is
// left on the GUI thread with the worker path.
//
// The same for the order page's offline catalogue (10,000 products of the download, unpaged):
// read as sendList reads it on the GUI thread, against the download's own path
// (sendListOnWorker: kmt::decodeOnWorker awaited in the event loop). Goal: a share of at most 0.2.
//
//   build/bench/bench_list_decode
//   ends with "ratio BM_GuiThreadShareOnWorker/... / BM_DecodeOnGuiThread/... = N"
//   (0.00 to 0.01 here: the GUI thread keeps under a hundredth of the work) and
//   "ratio BM_CatalogueGuiShareOnWorker/... / BM_CatalogueOnGuiThread/... = M"

#include "kmt_core/base_repository/worker_decode.h"
#include "kmt_core/models/base_response.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_bill/order/data/product/product_offline.h"

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

constexpr int kRows = 10000;

struct Row {
    qint64 id = 0;
    QString name;
    QString code;
    double price = 0;
    bool active = false;
    QString description;

    static constexpr auto fields() {
        using M = Row;
        return std::tuple{kmt::field("id", &M::id),         kmt::field("name", &M::name),
                          kmt::field("code", &M::code),     kmt::field("price", &M::price),
                          kmt::field("active", &M::active), kmt::field("description", &M::description)};
    }
    static Row fromJson(const QJsonObject& o) { return kmt::json::readModel<Row>(o); }
};

QByteArray body() {
    QJsonArray data;
    for (int i = 0; i < kRows; ++i)
        data.append(QJsonObject{{"id", 100000 + i},
                                {"name", QStringLiteral("Sản phẩm %1").arg(i)},
                                {"code", QStringLiteral("SP%1").arg(i)},
                                {"price", 1000.5 * i},
                                {"active", i % 2 == 0},
                                {"description", QStringLiteral("Mô tả của sản phẩm số %1").arg(i)}});
    return QJsonDocument(QJsonObject{{"status", true}, {"data", data}, {"count", kRows}})
        .toJson(QJsonDocument::Compact);
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

kmt::BaseResponseBoList<Row> decode(const QByteArray& bytes) {
    return kmt::BaseResponseBoList<Row>::fromJson(kmt::json::parseObject(bytes), &Row::fromJson);
}

void BM_DecodeOnGuiThread(benchmark::State& state) {
    const QByteArray bytes = body();
    for (auto _ : state) {
        const double start = threadSeconds();
        kmt::BaseResponseBoList<Row> rows = decode(bytes);
        benchmark::DoNotOptimize(rows);
        state.SetIterationTime(threadSeconds() - start);
    }
}
BENCHMARK(BM_DecodeOnGuiThread)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_GuiThreadShareOnWorker(benchmark::State& state) {
    const QByteArray bytes = body();
    for (auto _ : state) {
        double spent = 0;
        double start = threadSeconds();
        QFuture<kmt::BaseResponseBoList<Row>> future = QtConcurrent::run([bytes] { return decode(bytes); });
        spent += threadSeconds() - start;
        // The GUI thread runs its event loop meanwhile; here it sleeps (a blocking wait could run
        // the task on this thread).
        while (!future.isFinished())
            QThread::usleep(200);
        start = threadSeconds();
        kmt::BaseResponseBoList<Row> rows = future.takeResult();
        benchmark::DoNotOptimize(rows);
        spent += threadSeconds() - start;
        state.SetIterationTime(spent);
    }
}
// A fixed count: the manual time per run is tiny next to its wall time, so the default rule (run
// until half a second of measured time) would run for minutes.
BENCHMARK(BM_GuiThreadShareOnWorker)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// ---- the offline catalogue ----------------------------------------------------------------------

using kmt::bill::ProductOffline;
using Catalogue = kmt::BaseResponseBoList<ProductOffline>;

QByteArray catalogueBody() {
    QJsonArray data;
    for (int i = 0; i < kRows; ++i)
        data.append(QJsonObject{
            {"productProductUnitId", 500000 + i},
            {"productId", 300000 + i},
            {"comId", 2001},
            {"productCode", QStringLiteral("SP%1").arg(i, 6, 10, QLatin1Char('0'))},
            {"code2", QStringLiteral("SP%1").arg(i)},
            {"productName", QStringLiteral("Trà sữa trân châu số %1").arg(i)},
            {"unit", QStringLiteral("Ly")},
            {"unitId", 7},
            {"purchasePrice", 15000},
            {"salePrice", 30000 + i % 50 * 1000},
            {"vatRate", 8},
            {"inventoryTracking", i % 3 == 0},
            {"inventoryCount", i % 120},
            {"description", QString()},
            {"createTime", "2024-01-15T08:30:00"},
            {"updateTime", "2024-03-02T17:45:12"},
            {"barcode", QStringLiteral("893%1").arg(i, 10, 10, QLatin1Char('0'))},
            {"barcode2", QString()},
            {"imageUrl", QString()},
            {"isPrimary", true},
            {"isTopping", false},
            {"active", true},
            {"feature", 1},
            {"groups",
             QJsonArray{QJsonObject{{"id", 40 + i % 12}, {"name", QStringLiteral("Nhóm %1").arg(i % 12)}}}},
            {"conversionUnits", QString()},
            {"groupToppings", QJsonArray{}},
            {"haveTopping", false},
            {"isDefault", true}});
    return QJsonDocument(QJsonObject{{"status", true}, {"data", data}, {"count", kRows}})
        .toJson(QJsonDocument::Compact);
}

void BM_CatalogueOnGuiThread(benchmark::State& state) {
    const QByteArray bytes = catalogueBody();
    for (auto _ : state) {
        const double start = threadSeconds();
        Catalogue rows = Catalogue::fromJson(kmt::json::parseObject(bytes));
        benchmark::DoNotOptimize(rows);
        state.SetIterationTime(threadSeconds() - start);
    }
    state.counters["rows"] = double(Catalogue::fromJson(kmt::json::parseObject(bytes)).data.size());
}
BENCHMARK(BM_CatalogueOnGuiThread)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_CatalogueGuiShareOnWorker(benchmark::State& state) {
    const QByteArray bytes = catalogueBody();
    for (auto _ : state) {
        const double start = threadSeconds();
        // The download's path: the GUI thread hands the bytes over and runs its event loop (here
        // idle) until the rows come back.
        Catalogue rows = QCoro::waitFor(
            kmt::decodeOnWorker(bytes, 200, [](const QJsonObject& o) { return Catalogue::fromJson(o); }));
        benchmark::DoNotOptimize(rows);
        state.SetIterationTime(threadSeconds() - start);
    }
}
BENCHMARK(BM_CatalogueGuiShareOnWorker)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return kmt::bench::runWithRatios(argc, argv,
                                     {{"BM_GuiThreadShareOnWorker/iterations:30/manual_time",
                                       "BM_DecodeOnGuiThread/iterations:30/manual_time"},
                                      {"BM_CatalogueGuiShareOnWorker/iterations:10/manual_time",
                                       "BM_CatalogueOnGuiThread/iterations:10/manual_time"}});
}
