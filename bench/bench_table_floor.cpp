// Showing the floor against parsing its reply bare: 30 areas of 10 tables, a third of them busy
// with two open bills each, decoded into the area records, counted and put into the page's list
// model, beside a bare parse of the same bytes (target: at most 2 times); and the same for a
// tenth of the floor, 3 areas (300 tables at most 12 times 30: the work grows with the tables,
// not faster).
//
//   build/bench/bench_table_floor
//   ends with "ratio BM_FloorShown/30 / BM_BareParse/30 = N" (the floor read from its bytes; the
//   same through QJsonDocument's map as before beside it) and
//   "ratio BM_FloorShown/30 / BM_FloorShown/3 = M"

#include "kmt_core/base_repository/bytes_list.h"
#include "kmt_core/models/base_response.h"
#include "kmt_core/utils/clock.h"
#include "kmt_feat_area/features/table/controller/table_ctrl.h"

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

using kmt::area::AreaResponse;

QByteArray floorBody(int areas) {
    QJsonArray out;
    for (int a = 0; a < areas; ++a) {
        QJsonArray units;
        for (int t = 0; t < 10; ++t) {
            const int id = a * 10 + t;
            QJsonObject table{{"id", 1000 + id},
                              {"comId", 2001},
                              {"areaId", a + 1},
                              {"name", QStringLiteral("Bàn %1").arg(id + 1)},
                              {"createTime", "2024-01-01T08:00:00"},
                              {"updateTime", "2024-01-01T08:00:00"}};
            if (id % 3 == 0) {
                QJsonArray bills;
                for (int b = 0; b < 2; ++b)
                    bills.append(QJsonObject{{"id", 50000 + id * 2 + b},
                                             {"comId", 2001},
                                             {"areaUnitId", 1000 + id},
                                             {"status", 0},
                                             {"totalAmount", 45000.0 + b},
                                             {"createTime", "2024-01-15T08:30:00"},
                                             {"updateTime", "2024-01-15T08:30:00"}});
                table.insert("usingBills", bills);
            }
            units.append(table);
        }
        out.append(QJsonObject{{"id", a + 1},
                               {"comId", 2001},
                               {"name", QStringLiteral("Khu %1").arg(a + 1)},
                               {"createTime", "2024-01-01T08:00:00"},
                               {"updateTime", "2024-01-01T08:00:00"},
                               {"units", units}});
    }
    return QJsonDocument(QJsonObject{{"status", true}, {"message", QJsonArray{}}, {"data", out}})
        .toJson(QJsonDocument::Compact);
}

void BM_BareParse(benchmark::State& state) {
    const QByteArray bytes = floorBody(int(state.range(0)));
    for (auto _ : state) {
        QJsonObject parsed = kmt::json::parseObject(bytes);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_BareParse)->Arg(30)->Unit(benchmark::kMicrosecond);

// The floor read as its repository reads it (straight from the bytes), or through QJsonDocument's
// map as before.
template <bool fromBytes>
void floorShown(benchmark::State& state) {
    const QByteArray bytes = floorBody(int(state.range(0)));
    kmt::ManualClock clock(QDateTime(QDate(2024, 1, 15), QTime(9, 0)));
    kmt::area::AreaServices services;
    services.clock = &clock;
    kmt::area::TableCtrlImp floor(services);
    for (auto _ : state) {
        auto reply = fromBytes
                         ? kmt::listFromBytes<AreaResponse>(bytes)
                         : kmt::BaseResponseBoList<AreaResponse>::fromJson(kmt::json::parseObject(bytes));
        floor.showFloor(std::move(reply.data));
        benchmark::DoNotOptimize(floor.totalUsedTables());
    }
    state.counters["tables"] = double(floor.totalUsedTables() + floor.totalEmptyTables());
}

void BM_FloorShown(benchmark::State& state) {
    floorShown<true>(state);
}
BENCHMARK(BM_FloorShown)->Arg(3)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_FloorShownThroughMap(benchmark::State& state) {
    floorShown<false>(state);
}
BENCHMARK(BM_FloorShownThroughMap)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return kmt::bench::runWithRatios(argc, argv,
                                     {{"BM_FloorShown/30", "BM_BareParse/30", 2},
                                      {"BM_FloorShownThroughMap/30", "BM_BareParse/30", 2},
                                      {"BM_FloorShown/30", "BM_FloorShown/3", 12}});
}
