// How much of reading a 10,000-row list page the GUI thread pays: decoding it there (parse and
// rows) against handing the bytes to a worker (kmt::decodeOnWorker's path) and taking the rows
// back. Both time the calling thread's CPU only, so the ratio is the share of the freeze that is
// left on the GUI thread with the worker path.
//
//   build/bench/bench_list_decode
//   ends with "ratio BM_GuiThreadShareOnWorker/... / BM_DecodeOnGuiThread/... = N"
//   (0.00 to 0.01 here: the GUI thread keeps under a hundredth of the work)

#include "kmt_core/models/base_response.h"
#include "kmt_core/utils/model_fields.h"

#include "ratio_reporter.h"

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

} // namespace

int main(int argc, char** argv) {
    return kmt::bench::runWithRatios(argc, argv,
                                     {{"BM_GuiThreadShareOnWorker/iterations:30/manual_time",
                                       "BM_DecodeOnGuiThread/iterations:30/manual_time"}});
}
