// The order page's offline grid search over 50,000 stored products: the page's whole step (the
// box read, the products put in their order, the special lines left out, the grid and its list
// model made over them, and a screen of 40 tiles read as the view reads them: only those
// products are mapped to order lines) beside the bare box search of the same rows (the company's
// records read from the box and the ones holding the key kept, in the box's order: no sort, no
// mapping).
//
//   build/bench/bench_offline_grid   ends with "ratio BM_PageVsBoxSearch/<key>/iterations:1"
//                                    lines: the page's step over the bare search, timed in
//                                    alternating rounds (goal 2 or less), for a key matching
//                                    every product and one matching a tenth of them

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/base_repository/base_box_repository.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/clock.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/data/repository/offline_repository.h"

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace kmt;
using namespace kmt::bill;

constexpr qint64 kGridCompany = 2001;
constexpr int kGridProducts = 50000;
// The tiles a view shows at once (the grid's page on a desktop).
constexpr int kScreenTiles = 40;

// The keys: "" matches every product, "97" a part of the products (names and barcodes holding it).
const char* gridKey(int64_t which) {
    return which == 0 ? "" : "97";
}

struct GridStore {
    GridStore()
        : dir(QStringLiteral("/dev/shm/tallyra-bench-XXXXXX")), secure(QStringLiteral("tallyra-bench")),
          appBox(&store, &secure) {
        store.init(dir.path() + QStringLiteral("/store"));
        registerAdapters(store);
        QCoro::waitFor(appBox.open(QString::fromLatin1(app_info::BOX_APP)));
        QCoro::waitFor(appBox.put(QString::fromLatin1(app_info::keyComId), kGridCompany));
        QCoro::waitFor(boxes.initOfflineBoxes());
        QList<ProductOffline> products;
        products.reserve(kGridProducts);
        for (int i = 0; i < kGridProducts; ++i) {
            ProductOffline p;
            p.productProductUnitId = 100000 + i;
            p.productId = 100000 + i;
            p.comId = kGridCompany;
            p.productCode = QStringLiteral("SP%1").arg(i);
            p.productName = QStringLiteral("Sản phẩm số %1").arg(i);
            p.unit = QStringLiteral("Cái");
            p.salePrice = 10000 + i % 50 * 500;
            p.vatRate = 8;
            p.barcode = QStringLiteral("8930%1").arg(i, 9, 10, QLatin1Char('0'));
            p.feature = 1;
            products.append(p);
        }
        if (!OfflineRepository(&boxes).putProducts(products).isSuccess())
            qFatal("the products were not stored");
    }

    QTemporaryDir dir;
    BoxStore store;
    SecureStorage secure;
    AppBox appBox;
    ManualClock clock;
    OfflineBoxStore boxes{&store, &appBox, &clock};
};

// Made at first use, kept for the run, closed before the application object goes.
std::unique_ptr<GridStore>& gridSlot() {
    static std::unique_ptr<GridStore> store;
    return store;
}

GridStore& gridStore() {
    if (!gridSlot())
        gridSlot() = std::make_unique<GridStore>();
    return *gridSlot();
}

// The bare box search: the company's records read from the box and the ones holding the key kept.
qsizetype boxSearch(GridStore& s, const QString& key) {
    const BaseBoxRepository reader(&s.appBox);
    QList<ProductOffline> rows = reader.getBoxByComId<ProductOffline>(s.boxes.products());
    QList<ProductOffline> matching;
    for (ProductOffline& p : rows)
        if (key.isEmpty() || p.productName.toLower().contains(key) || p.barcode.toLower().contains(key))
            matching.append(std::move(p));
    benchmark::DoNotOptimize(matching);
    return matching.size();
}

// The page's whole step and the bare search in alternating rounds (CPU time): timed as separate
// benchmarks of one iteration each, the two sides met different loads of the shared machine and
// the ratio went from 1.9 to 2.5 between runs.
void BM_PageVsBoxSearch(benchmark::State& state) {
    GridStore& s = gridStore();
    // The page offline, as it is when it reads the grid from the box: its model mirrors the grid
    // (without it the page publishes as online, every row copied behind an add tile).
    ConfigTY connectivity(nullptr, nullptr, nullptr, ConnectivitySettings{});
    QCoro::waitFor(connectivity.checkConnect(false));
    CreateOrderServices services;
    services.features.appBox = &s.appBox;
    services.offlineBoxes = &s.boxes;
    services.connectivity = &connectivity;
    CreateOrderCtrlImp page(services);
    page.initControllers();
    GetDataCtrl* data = page.createOrderOffCtrl->dataCtrl;
    data->itemRequest.key = QString::fromLatin1(gridKey(state.range(0)));
    const QString key = data->itemRequest.key.toLower();
    qsizetype found = 0;
    for (auto _ : state) {
        const auto t = kmt::bench::timeInterleaved(
            [&] {
                page.clearGrid();
                data->getListProductFromBox();
                page.publish();
                GadgetListModel<OrderProductMB>* model = page.gridModel();
                for (int row = 0; row < std::min(kScreenTiles, model->count()); ++row)
                    benchmark::DoNotOptimize(model->at(row).productName);
            },
            [&] { found = boxSearch(s, key); }, 0.05, 6, 30);
        state.counters["page_ms"] = 1000 * t.measuredSeconds / t.rounds;
        state.counters["box_ms"] = 1000 * t.baselineSeconds / t.rounds;
        kmt::bench::reportPair(state, t);
    }
    state.counters["rows"] = double(found);
    state.counters["grid_rows"] = double(page.gridModel()->count());
    state.counters["mapped_rows"] = double(page.calc.listProduct.madeCount());
}
BENCHMARK(BM_PageVsBoxSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int result = kmt::bench::runWithRatios(
        argc, argv, {}, {{"BM_PageVsBoxSearch/0/iterations:1", 2}, {"BM_PageVsBoxSearch/1/iterations:1", 2}});
    gridSlot().reset();
    return result;
}
