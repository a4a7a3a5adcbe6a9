// How much of reading a 10,000-row page of the product list the GUI thread pays, through a
// repository's own calls against a server on loopback (answering on a thread of its own, so that
// only the client's work is counted): sendList, which parses and decodes the answer on the
// calling thread, against sendListOnWorker, the path every list page's repository takes (the body
// handed to a worker, parsed and decoded there, the rows taken back). The rows are the product
// list's own records (ProductListModel, 23 keys with groups, units, toppings and an area nested),
// and on both sides the GUI thread then appends them to the list's model, as the page does. Both
// time the calling thread's CPU only, so the ratio is the share of the freeze left on the GUI
// thread with the worker path; the exchange itself is in both.
//
// The same for the order page's offline catalogue (10,000 products of the download, unpaged).
// Goal for both: a share of at most 0.2.
//
//   build/bench/bench_list_decode
//   ends with "ratio BM_GuiThreadShareOnWorker/... / BM_DecodeOnGuiThread/... = N (goal <= 0.2: ...)"
//   and "ratio BM_CatalogueGuiShareOnWorker/... / BM_CatalogueOnGuiThread/... = M (goal ...)"

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/models/base_response.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_bill/order/data/product/product_offline.h"
#include "kmt_feat_product/models/product_models.h"
#include "support/fake_server.h"

#include "product_rows.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

constexpr int kRows = 10000;

using kmt::product::ProductListModel;

QByteArray body() {
    QJsonArray data;
    for (int i = 0; i < kRows; ++i)
        data.append(kmt::bench::productJson(i));
    return QJsonDocument(QJsonObject{{"status", true}, {"data", data}, {"count", kRows}})
        .toJson(QJsonDocument::Compact);
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

const QString kListPath = QStringLiteral("/api/list");
const QString kCataloguePath = QStringLiteral("/api/catalogue");

// The loopback server, made and answering on a thread of its own.
class ServerThread {
public:
    ServerThread() {
        m_thread.start();
        m_anchor.moveToThread(&m_thread);
        onServerThread([this] { m_server = std::make_unique<kmt::test::FakeServer>(); });
    }
    ~ServerThread() {
        onServerThread([this] { m_server.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    void answer(const QString& path, const QByteArray& body) {
        onServerThread(
            [&] { m_server->on("GET", path, kmt::test::FakeReply::raw(200, body, "application/json")); });
    }
    QString baseUrl() const { return m_server->baseUrl(); }

private:
    template <typename F>
    void onServerThread(F&& f) {
        QMetaObject::invokeMethod(&m_anchor, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_anchor;
    std::unique_ptr<kmt::test::FakeServer> m_server;
};

// A repository reading a list page both ways, wired as the program wires its request service.
template <typename T>
class ListRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;
    QCoro::Task<kmt::BaseResponseBoList<T>> onGuiThread(QString path) {
        return sendList<T>(std::move(path), kmt::RequestMethod::GET);
    }
    QCoro::Task<kmt::BaseResponseBoList<T>> onWorker(QString path) {
        return sendListOnWorker<T>(std::move(path), kmt::RequestMethod::GET);
    }
};

struct Client {
    explicit Client(const QString& baseUrl) : env(addressOf(baseUrl)), request(&env, &logPool) {}
    static kmt::ServerAddresses addressOf(const QString& baseUrl) {
        kmt::ServerAddresses addresses;
        addresses.production = baseUrl;
        return addresses;
    }
    kmt::EnvSwitcher env;
    kmt::httplog::LogPoolManager logPool;
    kmt::BaseRequest request;
};

// Made at first use, kept for the run, closed before the application object goes.
std::unique_ptr<ServerThread>& serverSlot() {
    static std::unique_ptr<ServerThread> server;
    return server;
}

ServerThread& server() {
    if (!serverSlot()) {
        serverSlot() = std::make_unique<ServerThread>();
        serverSlot()->answer(kListPath, body());
    }
    return *serverSlot();
}

// The calling thread's CPU for one page read by `read` (a coroutine awaited in the event loop,
// which sleeps while the server and the worker run) and handed to `take` on the same thread;
// `reset` runs before, untimed.
template <typename Read, typename Take, typename Reset>
double guiSecondsOf(Read&& read, Take&& take, Reset&& reset) {
    reset();
    const double start = threadSeconds();
    auto rows = QCoro::waitFor(read());
    const qsizetype taken = take(rows.data);
    const double spent = threadSeconds() - start;
    if (!rows.status || rows.data.size() != kRows || taken != kRows)
        qFatal("the page did not come whole");
    return spent;
}

template <typename T, bool OnWorker, typename Take, typename Reset = void (*)()>
void readPage(
    benchmark::State& state, const QString& path, Take&& take, Reset&& reset = [] {}) {
    Client client(server().baseUrl());
    ListRepository<T> repository(&client.request, nullptr);
    for (auto _ : state)
        state.SetIterationTime(
            guiSecondsOf([&] { return OnWorker ? repository.onWorker(path) : repository.onGuiThread(path); },
                         take, reset));
}

// The product list's page goes into the list's model, as the page's first page does (the model
// emptied beforehand, untimed).
template <bool OnWorker>
void readProductPage(benchmark::State& state) {
    kmt::GadgetListModel<ProductListModel> model;
    readPage<ProductListModel, OnWorker>(
        state, kListPath,
        [&model](const QList<ProductListModel>& rows) {
            model.append(rows);
            return model.rows().size();
        },
        [&model] { model.clear(); });
}

// The catalogue is stored, not shown: the GUI thread has the rows.
qsizetype catalogueRows(const QList<kmt::bill::ProductOffline>& rows) {
    return rows.size();
}

void BM_DecodeOnGuiThread(benchmark::State& state) {
    readProductPage<false>(state);
}
BENCHMARK(BM_DecodeOnGuiThread)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// A fixed count: the manual time per run is tiny next to its wall time, so the default rule (run
// until half a second of measured time) would run for minutes.
void BM_GuiThreadShareOnWorker(benchmark::State& state) {
    readProductPage<true>(state);
}
BENCHMARK(BM_GuiThreadShareOnWorker)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// ---- the offline catalogue ----------------------------------------------------------------------

using kmt::bill::ProductOffline;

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
    server().answer(kCataloguePath, catalogueBody());
    readPage<ProductOffline, false>(state, kCataloguePath, catalogueRows);
}
BENCHMARK(BM_CatalogueOnGuiThread)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_CatalogueGuiShareOnWorker(benchmark::State& state) {
    server().answer(kCataloguePath, catalogueBody());
    readPage<ProductOffline, true>(state, kCataloguePath, catalogueRows);
}
BENCHMARK(BM_CatalogueGuiShareOnWorker)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int result =
        kmt::bench::runWithRatios(argc, argv,
                                  {{"BM_GuiThreadShareOnWorker/iterations:30/manual_time",
                                    "BM_DecodeOnGuiThread/iterations:30/manual_time", 0.2},
                                   {"BM_CatalogueGuiShareOnWorker/iterations:10/manual_time",
                                    "BM_CatalogueOnGuiThread/iterations:10/manual_time", 0.2}});
    serverSlot().reset();
    return result;
}
