// The stock documents' two hot steps against their baselines in the same run.
// 1. A reply of 5,000 rows over 60 days parsed, read and grouped with its day headers (count,
//    value, kind), beside a bare parse of the same bytes (QJsonDocument::fromJson alone): at most
//    twice the parse (ratio <= 2).
// 2. Merging a page of 40 catalogue products with 500 chosen lines (a chosen product shows as
//    chosen with its quantity and price), beside only making and appending the page's rows:
//    ratio <= 2.
//
//   build/bench/bench_warehouse
//   ends with the two "ratio ... = N" lines.

#include "kmt_core/base_repository/bytes_list.h"
#include "kmt_core/models/base_response.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/controller/create_import_warehouse_ctrl.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_days.h"
#include "kmt_feat_rs_inoutward/features/warehouse/model/warehouse_models.h"
#include "kmt_shared_dep/model/order_product_mb.h"

#include "ratio_reporter.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

using namespace kmt::rs_inoutward;

constexpr int kRows = 5000;
constexpr int kDays = 60;
constexpr int kChosen = 500;
constexpr int kPage = 40;

// Builds the reply once as compact JSON, so the reads and the bare parse compared with them work
// on bytes of the same content with no padding between tokens.
QByteArray listBody() {
    QJsonArray rows;
    const QDate first(2024, 1, 1);
    // Rows run from the newest day to the oldest. Integer division spreads them: rows 0 to 83 give
    // 0 and fall on day 59 (2024-02-29), row 84 gives 5040 / 5000 = 1 and falls on the day before,
    // and row 4999 gives 59 and lands on 2024-01-01. Each day gets 83 or 84 adjacent rows. One row
    // in four has type 2, so both types occur within a day.
    for (int i = 0; i < kRows; ++i)
        rows.append(QJsonObject{
            {"id", 10000 + i},
            {"type", i % 4 == 0 ? 2 : 1},
            {"date", first.addDays(kDays - 1 - (i * kDays / kRows)).toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral("T%1:%2:00")
                             .arg(7 + i % 13, 2, 10, QLatin1Char('0'))
                             .arg(i % 60, 2, 10, QLatin1Char('0'))},
            {"no", QStringLiteral("NK%1").arg(i, 5, 10, QLatin1Char('0'))},
            {"productTypes", 1 + i % 4},
            {"quantity", 1 + i % 9},
            {"totalAmount", 1000.0 * (i % 700 + 1) + 0.5},
            {"customerName", QStringLiteral("Nhà cung cấp %1").arg(i % 12)},
            {"supplierName", QStringLiteral("Nhà cung cấp %1").arg(i % 12)}});
    // The two ward amounts are fixed figures, not sums of the rows above.
    const QJsonObject data{
        {"comId", 2001}, {"inWardAmount", 1.0e9}, {"outWardAmount", 3.0e8}, {"inOutWardList", rows}};
    return QJsonDocument(QJsonObject{{"status", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// As the repository reads it: straight from the bytes.
kmt::BaseResponsePos<WarehouseModel> readList(const QByteArray& bytes) {
    return kmt::posFromBytes<WarehouseModel>(bytes);
}

// As it was read before: through QJsonDocument's map.
kmt::BaseResponsePos<WarehouseModel> readListThroughMap(const QByteArray& bytes) {
    // The whole body becomes a QJsonObject before the lambda decodes its data, so this route pays
    // for a full parse plus the decoding.
    return kmt::BaseResponsePos<WarehouseModel>::fromJson(
        kmt::json::parseObject(bytes), [](const QJsonObject& o) { return WarehouseModel::fromJson(o); });
}

// Baseline for both reading benchmarks. The body is built before the loop, so only the parse and
// the release of its result are timed.
void BM_ParseBare(benchmark::State& state) {
    const QByteArray bytes = listBody();
    for (auto _ : state) {
        QJsonDocument parsed = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseBare)->Unit(benchmark::kMillisecond);

// The flag is a template argument, so both routes share one loop and differ only in the reader.
// Both readers return the same type, which the conditional expression below needs.
template <bool fromBytes>
void readAndGroupDays(benchmark::State& state) {
    const QByteArray bytes = listBody();
    // Lives outside the loop so the last pass's group count can be reported as a counter; the body
    // spans 60 dates, the figure to compare it with.
    qsizetype days = 0;
    for (auto _ : state) {
        auto reply = fromBytes ? readList(bytes) : readListThroughMap(bytes);
        const QList<WarehouseDay> grouped = groupWarehouseDays(reply.data->inOutWardList);
        days = grouped.size();
        benchmark::DoNotOptimize(grouped);
    }
    state.counters["days"] = double(days);
}

void BM_ReadAndGroupDays(benchmark::State& state) {
    readAndGroupDays<true>(state);
}
BENCHMARK(BM_ReadAndGroupDays)->Unit(benchmark::kMillisecond);

void BM_ReadAndGroupDaysThroughMap(benchmark::State& state) {
    readAndGroupDays<false>(state);
}
BENCHMARK(BM_ReadAndGroupDaysThroughMap)->Unit(benchmark::kMillisecond);

QList<kmt::OrderProductMB> productPage() {
    QList<kmt::OrderProductMB> page;
    // Even rows take ids 1000, 1020 and so on up to 1380, all within the chosen lines' 1000 to
    // 1499, so 20 of the 40 match; odd rows start at 900001 and match none. With 500 chosen lines
    // this holds up to a page of 50, since row 50 would get id 1500.
    for (int i = 0; i < kPage; ++i) {
        kmt::OrderProductMB p;
        // Every other product of the page is among the chosen lines.
        p.productProductUnitId = i % 2 == 0 ? 1000 + i * 10 : 900000 + i;
        p.productId = p.productProductUnitId;
        p.productName = QStringLiteral("Sản phẩm số %1").arg(i);
        p.productCode = QStringLiteral("SP%1").arg(i);
        p.unit = QStringLiteral("Hộp");
        p.unitId = 3;
        p.purchasePrice = 25000;
        p.inventoryTracking = true;
        page.append(p);
    }
    return page;
}

std::unique_ptr<CreateImportWarehouseCtrlImp> chosenForm() {
    auto form = std::make_unique<CreateImportWarehouseCtrlImp>(RsInOutWardServices{});
    for (int i = 0; i < kChosen; ++i) {
        ProductWarehouseModel line;
        line.productProductUnitId = 1000 + i;
        line.productName = QStringLiteral("Dòng %1").arg(i);
        line.quantity = 1 + i % 5;
        line.unitPrice = 1000;
        line.amount = line.totalAmount = line.quantity * line.unitPrice;
        line.position = i;
        line.isChosen = true;
        form->listProductSelected.append(line);
    }
    return form;
}

// Makes the rows exactly as the merge benchmark does, so the difference between the two is the
// cost of fillDataProduct.
void BM_AppendPage(benchmark::State& state) {
    const QList<kmt::OrderProductMB> page = productPage();
    for (auto _ : state) {
        QList<ProductWarehouseModel> shown;
        for (const kmt::OrderProductMB& p : page)
            shown.append(ProductWarehouseModel::fromProduct(p));
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_AppendPage)->Unit(benchmark::kMicrosecond);

// The form with its 500 lines is built once, outside the timing, and serves all iterations. The
// page rows are made anew each time, so fillDataProduct never gets rows an earlier pass has worked
// on.
void BM_MergePageWithChosen(benchmark::State& state) {
    const QList<kmt::OrderProductMB> page = productPage();
    auto form = chosenForm();
    for (auto _ : state) {
        QList<ProductWarehouseModel> shown;
        for (const kmt::OrderProductMB& p : page)
            shown.append(ProductWarehouseModel::fromProduct(p));
        form->fillDataProduct(shown);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_MergePageWithChosen)->Unit(benchmark::kMicrosecond);

} // namespace

// Each entry gives the measured benchmark, its baseline and the ratio's limit. The names are plain
// strings, so renaming a benchmark function means changing them here too; the compiler will not
// notice a mismatch.
int main(int argc, char** argv) {
    return kmt::bench::runWithRatios(argc, argv,
                                     {{"BM_ReadAndGroupDays", "BM_ParseBare", 2},
                                      {"BM_ReadAndGroupDaysThroughMap", "BM_ParseBare", 2},
                                      {"BM_MergePageWithChosen", "BM_AppendPage", 2}});
}
