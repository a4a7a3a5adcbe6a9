// The kitchen and its processing areas, as ratios:
// - a page of 1,000 dishes decoded and filed into the preparation column, beside a bare parse of
//   the same bytes (target: at most 2 times);
// - a page of 20 appended to a column that holds 49 pages, beside the same page appended to an
//   empty column (target: at most 1.5 times: filing does not grow with what is shown);
// - an area of 5,000 products: the GUI thread's share (filling the form and its shown list) beside
//   the worker's decode of the reply (target: at most 0.2), and the local search of the form
//   beside a bare `contains` over the same folded names (target: at most 2 times).
//
//   build/bench/bench_kitchen

#include "kmt_core/base_repository/bytes_list.h"
#include "kmt_core/models/base_response.h"
#include "kmt_feat_kitchen/kitchen/processing/controller/processing_ctrl.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/processing_area_detail_ctrl.h"

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

using kmt::kitchen::ProcessingModel;
using kmt::processing_area::ProductAreaModel;

QJsonObject dish(int i) {
    return {{"processingRequestId", 100000 + i},
            {"productProductUnitId", 7000 + i % 50},
            {"productName", QStringLiteral("Phở bò tái số %1").arg(i)},
            {"createTime", "2024-01-15 08:05:00"},
            {"creatorName", "Nguyễn Lan"},
            {"processingQuantity", 2.0},
            {"processedQuantity", 0.0},
            {"canceledQuantity", 0.0},
            {"billId", 90000 + i / 4},
            {"billCode", "HD00001"},
            {"id", 6000 + i},
            {"areaUnitId", 300 + i % 8},
            {"areaUnitName", QStringLiteral("Bàn %1").arg(i % 8 + 1)},
            {"unitName", "Bát"},
            {"toppings", QJsonArray{QJsonObject{{"productName", "Trân châu"}, {"quantity", 1.0}}}}};
}

QByteArray queuePage(int count) {
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(dish(i));
    return QJsonDocument(
               QJsonObject{{"status", true}, {"message", QJsonArray{}}, {"data", rows}, {"count", count}})
        .toJson(QJsonDocument::Compact);
}

QJsonObject areaReply(int products) {
    QJsonArray rows;
    const char* names[] = {"Đồ uống có ga", "Bánh mì bơ tỏi", "Cà phê sữa đá", "Trà đào cam sả",
                           "Phở bò tái"};
    for (int i = 0; i < products; ++i)
        rows.append(QJsonObject{{"id", 10000 + i},
                                {"comId", 2001},
                                {"processingAreaId", 1},
                                {"productProductUnitId", 20000 + i},
                                {"code2", QStringLiteral("SP%1").arg(i)},
                                {"name", QStringLiteral("%1 %2").arg(QString::fromUtf8(names[i % 5])).arg(i)},
                                {"unit", "Ly"}});
    return {
        {"status", true},
        {"message", QJsonArray{}},
        {"data", QJsonObject{{"processingArea",
                              QJsonObject{{"id", 1}, {"name", "Bếp nóng"}, {"setting", 1}, {"active", 1}}},
                             {"processingAreaProductItemResponses", rows}}}};
}

void BM_BareParse(benchmark::State& state) {
    const QByteArray bytes = queuePage(int(state.range(0)));
    for (auto _ : state) {
        QJsonObject parsed = kmt::json::parseObject(bytes);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_BareParse)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The page read as its repository reads it (straight from the bytes), or through QJsonDocument's
// map as before.
template <bool fromBytes>
void pageFiled(benchmark::State& state) {
    const QByteArray bytes = queuePage(int(state.range(0)));
    kmt::FeatureServices services;
    services.tablet = true;
    kmt::kitchen::ProcessingCtrlImp kitchen(services);
    for (auto _ : state) {
        auto reply = fromBytes
                         ? kmt::listFromBytes<ProcessingModel>(bytes)
                         : kmt::BaseResponseBoList<ProcessingModel>::fromJson(kmt::json::parseObject(bytes));
        kitchen.preparation()->rows()->clear();
        kitchen.updateListProcessing(kitchen.preparation(), std::move(reply.data), 1);
        benchmark::DoNotOptimize(kitchen.preparation()->rows()->count());
    }
}

void BM_PageFiled(benchmark::State& state) {
    pageFiled<true>(state);
}
BENCHMARK(BM_PageFiled)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PageFiledThroughMap(benchmark::State& state) {
    pageFiled<false>(state);
}
BENCHMARK(BM_PageFiledThroughMap)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A page of 20 filed on top of `range - 1` pages already shown.
void BM_PageAppended(benchmark::State& state) {
    const QList<ProcessingModel> page =
        kmt::BaseResponseBoList<ProcessingModel>::fromJson(kmt::json::parseObject(queuePage(20))).data;
    kmt::FeatureServices services;
    services.tablet = true;
    kmt::kitchen::ProcessingCtrlImp kitchen(services);
    auto* rows = kitchen.preparation()->rows();
    for (int p = 1; p < state.range(0); ++p)
        kitchen.updateListProcessing(kitchen.preparation(), page, 1);
    for (auto _ : state) {
        kitchen.updateListProcessing(kitchen.preparation(), page, 1);
        state.PauseTiming();
        rows->remove(rows->count() - 20, 20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageAppended)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_AreaDecode(benchmark::State& state) {
    const QJsonObject reply = areaReply(int(state.range(0)));
    for (auto _ : state) {
        auto decoded = kmt::processing_area::ProcessingAreaDetailRepository::decodeDetail(reply);
        benchmark::DoNotOptimize(decoded.data);
    }
}
BENCHMARK(BM_AreaDecode)->Arg(5000)->Unit(benchmark::kMicrosecond);

// What the GUI thread does with a decoded area: the form's lists and the shown rows.
void BM_AreaGuiShare(benchmark::State& state) {
    const auto decoded =
        kmt::processing_area::ProcessingAreaDetailRepository::decodeDetail(areaReply(int(state.range(0))));
    kmt::processing_area::ProcessingAreaDetailCtrlImp form{kmt::processing_area::ProcessingAreaServices{}};
    for (auto _ : state) {
        form.updateListProductOfArea({});
        form.mapDataToUI(std::nullopt, decoded.data->processingAreaProductItemResponses);
        benchmark::DoNotOptimize(form.shown()->count());
    }
}
BENCHMARK(BM_AreaGuiShare)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_BareContains(benchmark::State& state) {
    const auto decoded =
        kmt::processing_area::ProcessingAreaDetailRepository::decodeDetail(areaReply(int(state.range(0))));
    const QList<ProductAreaModel>& products = decoded.data->processingAreaProductItemResponses;
    const QString text = QStringLiteral("do uong");
    for (auto _ : state) {
        QList<ProductAreaModel> found;
        for (const ProductAreaModel& product : products)
            if (product.searchName.contains(text))
                found.append(product);
        benchmark::DoNotOptimize(found.size());
    }
}
BENCHMARK(BM_BareContains)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_LocalSearch(benchmark::State& state) {
    const auto decoded =
        kmt::processing_area::ProcessingAreaDetailRepository::decodeDetail(areaReply(int(state.range(0))));
    kmt::processing_area::ProcessingAreaDetailCtrlImp form{kmt::processing_area::ProcessingAreaServices{}};
    form.updateListProductOfArea(decoded.data->processingAreaProductItemResponses);
    form.setSearchText(QStringLiteral("Do UONG"));
    for (auto _ : state) {
        form.filterListProduct();
        benchmark::DoNotOptimize(form.shown()->count());
    }
}
BENCHMARK(BM_LocalSearch)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return kmt::bench::runWithRatios(argc, argv,
                                     {{"BM_PageFiled/1000", "BM_BareParse/1000", 2},
                                      {"BM_PageFiledThroughMap/1000", "BM_BareParse/1000", 2},
                                      {"BM_PageAppended/50", "BM_PageAppended/1", 1.5},
                                      {"BM_AreaGuiShare/5000", "BM_AreaDecode/5000", 0.2},
                                      {"BM_LocalSearch/5000", "BM_BareContains/5000", 2}});
}
