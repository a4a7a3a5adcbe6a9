// Showing the floor against parsing its reply bare: 30 areas of 10 tables, a third of them busy
// with two open bills each, decoded into the area records, counted and put into the page's list
// model, beside a bare parse of the same bytes (target: at most 2 times); and the same for a
// tenth of the floor, 3 areas (300 tables at most 12 times 30: the work grows with the tables,
// not faster).
//
// Each ratio is timed in alternating rounds inside one benchmark (kmt::bench::timeInterleaved,
// CPU time): timed as separate benchmarks, the sides met different loads of the shared machine
// and one run read 3.5 where the next two read 1.0.
//
//   build/bench/bench_table_floor
//   ends with "ratio BM_FloorVsParse/iterations:1 = N" (the floor read from its bytes; the same
//   through QJsonDocument's map as before beside it) and
//   "ratio BM_Floor30VsFloor3/iterations:1 = M"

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

// The floor's reply as the repository receives it.
const QByteArray& floorBytes(int areas) {
    static const QByteArray small = floorBody(3);
    static const QByteArray large = floorBody(30);
    return areas == 3 ? small : large;
}

// The floor page read as its repository reads it (straight from the bytes), or through
// QJsonDocument's map as before, `reps` times in a row: a tenth of the floor takes about 50 us,
// too short to time alone.
struct FloorShowing {
    FloorShowing(int areas, bool fromBytes, int reps)
        : bytes(floorBytes(areas)), fromBytes(fromBytes), reps(reps),
          clock(QDateTime(QDate(2024, 1, 15), QTime(9, 0))), floor([this] {
              kmt::area::AreaServices services;
              services.clock = &clock;
              return services;
          }()) {}
    void run() {
        for (int i = 0; i < reps; ++i) {
            auto reply = fromBytes
                             ? kmt::listFromBytes<AreaResponse>(bytes)
                             : kmt::BaseResponseBoList<AreaResponse>::fromJson(kmt::json::parseObject(bytes));
            floor.showFloor(std::move(reply.data));
            benchmark::DoNotOptimize(floor.totalUsedTables());
        }
    }
    int tables() const { return floor.totalUsedTables() + floor.totalEmptyTables(); }

    const QByteArray& bytes;
    bool fromBytes;
    int reps;
    kmt::ManualClock clock;
    kmt::area::TableCtrlImp floor;
};

// The bare parse of the same bytes, `reps` times in a row.
auto bareParse(const QByteArray& bytes, int reps) {
    return [&bytes, reps] {
        for (int i = 0; i < reps; ++i) {
            QJsonObject parsed = kmt::json::parseObject(bytes);
            benchmark::DoNotOptimize(parsed);
        }
    };
}

constexpr int kRepsPerRound = 10;

void reportFloorPair(benchmark::State& state, const kmt::bench::PairTiming& t, const char* measured,
                     const char* baseline, int reps, int tables) {
    state.counters[measured] = 1e6 * t.measuredSeconds / t.rounds / reps;
    state.counters[baseline] = 1e6 * t.baselineSeconds / t.rounds / reps;
    state.counters["tables"] = tables;
    kmt::bench::reportPair(state, t);
}

template <bool fromBytes>
void floorVsParse(benchmark::State& state) {
    FloorShowing shown(30, fromBytes, kRepsPerRound);
    const auto parse = bareParse(floorBytes(30), kRepsPerRound);
    for (auto _ : state) {
        const auto t = kmt::bench::timeInterleaved([&] { shown.run(); }, parse, 0.03, 10, 300);
        reportFloorPair(state, t, "floor_us", "parse_us", kRepsPerRound, shown.tables());
    }
}

void BM_FloorVsParse(benchmark::State& state) {
    floorVsParse<true>(state);
}
BENCHMARK(BM_FloorVsParse)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FloorThroughMapVsParse(benchmark::State& state) {
    floorVsParse<false>(state);
}
BENCHMARK(BM_FloorThroughMapVsParse)->Unit(benchmark::kMillisecond)->Iterations(1);

// 300 tables against 30, the same number of floors shown on each side.
void BM_Floor30VsFloor3(benchmark::State& state) {
    FloorShowing large(30, true, kRepsPerRound);
    FloorShowing small(3, true, kRepsPerRound);
    for (auto _ : state) {
        const auto t = kmt::bench::timeInterleaved([&] { large.run(); }, [&] { small.run(); }, 0.03, 10, 300);
        reportFloorPair(state, t, "floor30_us", "floor3_us", kRepsPerRound, large.tables());
    }
}
BENCHMARK(BM_Floor30VsFloor3)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return kmt::bench::runWithRatios(argc, argv, {},
                                     {{"BM_FloorVsParse/iterations:1", 2},
                                      {"BM_FloorThroughMapVsParse/iterations:1", 2},
                                      {"BM_Floor30VsFloor3/iterations:1", 12}});
}
