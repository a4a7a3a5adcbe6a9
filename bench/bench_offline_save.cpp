// A durable offline order save (the order, 20 lines and the payment, with its number and the
// company's counter, in one transaction) beside one bare SQLite transaction writing the same
// bytes into tables of the same shape with the same settings (WAL, synchronous=FULL). The ratio is
// what the offline store adds: encoding, id draws, the number look-up, the order-id index. On the
// disk it is mostly the sync's cost (goal <= 1.5); on a memory file system (/dev/shm) the sync
// costs nothing and the store's own work is seen (goal <= 2).
//
// Then how the store scales, on the disk and on the memory file system alike: re-saving and
// reading an order with 5,000 orders stored beside 50 (goal <= 1.5 each), and a re-save beside a
// new save (goal <= 1.5).
//
//   build/bench/bench_offline_save      ends with one "ratio BM_.../memory:M = N (+/- S %)" line
//                                       per pair and medium (memory:0 the disk, 1 /dev/shm)

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/clock.h"
#include "kmt_feat_bill/order/data/repository/create_order_offline_repository.h"
#include "kmt_feat_bill/order/data/repository/order_utils_db_repository.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "bench_media.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {

using namespace kmt::bill;

constexpr int kOrders = 40;
constexpr int kLines = 20;

OrderModelOffline order() {
    OrderModelOffline o;
    o.comId = 2001;
    o.customerId = 702;
    o.customerName = QStringLiteral("Trần Thị Bình");
    o.billDate = QStringLiteral("2025-05-02 10:15:00");
    o.quantity = 30;
    o.amount = 750000;
    o.totalPreTax = 750000;
    o.totalAmount = 750000;
    o.status = 1;
    o.areaName = QStringLiteral("Tầng 1");
    o.areaUnitName = QStringLiteral("Bàn 3");
    o.description = QStringLiteral("Ít đá");
    return o;
}

QList<OrderProductOffline> lines() {
    QList<OrderProductOffline> out;
    for (int i = 0; i < kLines; ++i) {
        OrderProductOffline l;
        l.productId = 400 + i;
        l.productProductUnitId = 5000 + i;
        l.productCode = QStringLiteral("SP%1").arg(i, 3, 10, QLatin1Char('0'));
        l.productName = QStringLiteral("Cà phê sữa đá số %1").arg(i);
        l.unit = QStringLiteral("Cốc");
        l.unitId = 11;
        l.quantity = 1.5;
        l.unitPrice = 25000;
        l.amount = 37500;
        l.totalPreTax = 37500;
        l.totalAmount = 37500;
        l.vatRate = -4;
        l.feature = 1;
        l.position = i;
        l.imageUrl = QStringLiteral("https://img.example.vn/p/%1.png").arg(i);
        out.append(l);
    }
    return out;
}

PaymentOffline payment() {
    PaymentOffline p;
    p.paymentMethod = QStringLiteral("Tiền mặt");
    p.amount = 800000;
    p.refund = 50000;
    return p;
}

// The bytes of one stored order, as the store writes them.
struct OrderBytes {
    QByteArray order;
    QList<QByteArray> lines;
    QByteArray payment;
    QByteArray counter;
};

OrderBytes encoded(qint64 id, qint64 number, const QDateTime& now) {
    OrderBytes out;
    OrderModelOffline o = order();
    o.id = id;
    o.code2 = OrderUtilsDbRepository::orderCode(number);
    o.createTime = o.updateTime = now;
    out.order = o.toBoxRecord().toCborValue().toCbor();
    for (OrderProductOffline l : lines()) {
        l.id = id * 100 + l.position + 1;
        l.billId = id;
        l.createTime = l.updateTime = now;
        out.lines.append(l.toBoxRecord().toCborValue().toCbor());
    }
    PaymentOffline p = payment();
    p.id = id;
    p.billId = id;
    p.createTime = p.updateTime = now;
    out.payment = p.toBoxRecord().toCborValue().toCbor();
    OrderUtilsDb c;
    c.id = 1;
    c.comId = 2001;
    c.latestCode2 = number;
    out.counter = c.toBoxRecord().toCborValue().toCbor();
    return out;
}

// The baseline: four tables of the box store's shape; each order is one transaction of upserts.
class RawSqlite {
public:
    explicit RawSqlite(const QString& folder) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(folder + QStringLiteral("/raw.sqlite"));
        if (!db.open())
            qFatal("raw sqlite: %s", qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        q.exec(QStringLiteral("PRAGMA secure_delete=ON"));
        for (const char* t : {"o", "l", "p", "c"})
            q.exec(QStringLiteral("CREATE TABLE %1 (key TEXT NOT NULL UNIQUE, type INTEGER NOT NULL, "
                                  "value BLOB NOT NULL)")
                       .arg(QLatin1String(t)));
    }
    ~RawSqlite() {
        QSqlDatabase::database(m_connection).close();
        QSqlDatabase::removeDatabase(m_connection);
    }

    // One statement per table, prepared once per transaction as a hand-written save would.
    void save(qint64 id, const OrderBytes& b) {
        QSqlDatabase db = QSqlDatabase::database(m_connection);
        db.transaction();
        put(db, QStringLiteral("o"), {{QString::number(id), b.order}}, 55);
        QList<QPair<QString, QByteArray>> lines;
        for (qsizetype i = 0; i < b.lines.size(); ++i)
            lines.append({QString::number(id * 100 + i + 1), b.lines[i]});
        put(db, QStringLiteral("l"), lines, 56);
        put(db, QStringLiteral("p"), {{QString::number(id), b.payment}}, 60);
        put(db, QStringLiteral("c"), {{QStringLiteral("1"), b.counter}}, 57);
        if (!db.commit())
            qFatal("raw commit: %s", qPrintable(db.lastError().text()));
    }

private:
    static void put(QSqlDatabase& db, const QString& table, const QList<QPair<QString, QByteArray>>& rows,
                    int type) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO %1 (key, type, value) VALUES (?, ?, ?) ON CONFLICT(key) DO "
                                 "UPDATE SET type = excluded.type, value = excluded.value")
                      .arg(table));
        for (const auto& [key, value] : rows) {
            q.bindValue(0, key);
            q.bindValue(1, type);
            q.bindValue(2, value);
            if (!q.exec())
                qFatal("raw write: %s", qPrintable(q.lastError().text()));
        }
    }

    QString m_connection = QStringLiteral("bench-raw");
};

using kmt::bench::Disk;
using kmt::bench::folderOn;
using kmt::bench::Medium;
using kmt::bench::Memory;

// Rounds of 10 orders on each side, the side that goes first alternating, into a store and raw
// tables that grow together.
void BM_OfflineSaveVsRaw(benchmark::State& state) {
    constexpr int kOrdersPerRound = 10;
    const std::unique_ptr<QTemporaryDir> dir = folderOn(Medium(state.range(0)));
    if (!dir || !dir->isValid()) {
        state.SkipWithError("no memory file system (/dev/shm)");
        return;
    }
    const kmt::ManualClock clock;
    QList<OrderBytes> bytes;
    for (int i = 0; i < kOrders; ++i)
        bytes.append(encoded(1000 + i, i + 1, clock.now()));
    for (auto _ : state) {
        RawSqlite baseline(dir->path());
        kmt::BoxStore store;
        store.init(dir->path() + QStringLiteral("/store"));
        OfflineBoxStore boxes(&store, nullptr, &clock);
        QCoro::waitFor(boxes.initOfflineBoxes());
        CreateOrderOfflineRepository repository(&boxes);
        const QList<OrderProductOffline> orderLines = lines();
        qint64 rawNext = 0;
        const auto raw = [&] {
            for (int i = 0; i < kOrdersPerRound; ++i, ++rawNext)
                baseline.save(1000 + rawNext, bytes[rawNext % kOrders]);
        };
        const auto box = [&] {
            for (int i = 0; i < kOrdersPerRound; ++i) {
                const auto answer = QCoro::waitFor(repository.saveOrder(order(), orderLines, payment()));
                if (!answer.isSuccess())
                    state.SkipWithError(qPrintable(answer.message));
            }
        };
        const kmt::bench::PairTiming t = kmt::bench::timeInterleaved(box, raw, 0.03, 6, 60);
        state.counters["box_orders_per_s"] = kOrdersPerRound * t.rounds / t.measuredSeconds;
        state.counters["raw_orders_per_s"] = kOrdersPerRound * t.rounds / t.baselineSeconds;
        kmt::bench::reportPair(state, t);
    }
}
BENCHMARK(BM_OfflineSaveVsRaw)
    ->ArgName("memory")
    ->Arg(Disk)
    ->Arg(Memory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A store on `medium` holding `count` orders of 20 lines with their payments, the company chosen,
// as a shop has it after a while offline.
struct FilledStore {
    static constexpr qint64 kComId = 2001;

    FilledStore(Medium medium, int count)
        : dir(folderOn(medium)), secure(QStringLiteral("tallyra-bench")), appBox(&store, &secure) {
        store.init(dir->path() + QStringLiteral("/store"));
        kmt::registerAdapters(store);
        QCoro::waitFor(appBox.open(QString::fromLatin1(kmt::app_info::BOX_APP)));
        QCoro::waitFor(appBox.put(QString::fromLatin1(kmt::app_info::keyComId), kComId));
        QCoro::waitFor(boxes.initOfflineBoxes());
        // Filled in one transaction: the fill is not what is measured.
        store.writeTogether([&] {
            for (int i = 0; i < count; ++i)
                ids.append(*newSave().id);
        });
    }

    OrderModelOffline newSave() {
        const auto answer = QCoro::waitFor(repository.saveOrder(order(), orderLines, payment()));
        if (!answer.isSuccess() || !answer.data)
            qFatal("save: %s", qPrintable(answer.message));
        return *answer.data;
    }
    // Saves a stored order again with new lines and payment, as the order page does.
    void resave(qint64 id) {
        OrderModelOffline o = order();
        o.id = id;
        const auto answer = QCoro::waitFor(repository.saveOrder(o, orderLines, payment()));
        if (!answer.isSuccess())
            qFatal("re-save: %s", qPrintable(answer.message));
    }
    void read(qint64 id) const {
        const auto answer = repository.getOrder(id);
        if (!answer.data || answer.data->lines.size() != kLines)
            qFatal("read: order %lld not found whole", static_cast<long long>(id));
    }

    std::unique_ptr<QTemporaryDir> dir;
    kmt::BoxStore store;
    kmt::SecureStorage secure;
    kmt::AppBox appBox;
    kmt::ManualClock clock;
    OfflineBoxStore boxes{&store, &appBox, &clock};
    CreateOrderOfflineRepository repository{&boxes};
    const QList<OrderProductOffline> orderLines = lines();
    QList<qint64> ids;
};

// Made at first use, kept for the run, closed before the application object goes.
std::map<std::pair<int, int>, std::unique_ptr<FilledStore>>& filledStores() {
    static std::map<std::pair<int, int>, std::unique_ptr<FilledStore>> stores;
    return stores;
}

FilledStore& filledStore(Medium medium, int count) {
    auto& slot = filledStores()[{medium, count}];
    if (!slot)
        slot = std::make_unique<FilledStore>(medium, count);
    return *slot;
}

constexpr int kFew = 50;
constexpr int kMany = 5000;
constexpr int kPerRound = 20;

// The medium of a scaling pair, when it is there.
std::optional<Medium> mediumOf(benchmark::State& state) {
    const Medium medium = Medium(state.range(0));
    if (medium == Disk || QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        return medium;
    state.SkipWithError("no memory file system (/dev/shm)");
    return std::nullopt;
}

// On the disk every save waits for its sync: fewer rounds, or a run lasts minutes.
int maxRoundsOn(Medium medium) {
    return medium == Disk ? 60 : 300;
}

// Re-saving an order with 5,000 orders stored beside re-saving one with 50 (goal <= 1.5).
void BM_ResaveManyVsFew(benchmark::State& state) {
    const std::optional<Medium> medium = mediumOf(state);
    if (!medium)
        return;
    FilledStore& many = filledStore(*medium, kMany);
    FilledStore& few = filledStore(*medium, kFew);
    int next = 0;
    const auto resaveIn = [&next](FilledStore& s) {
        return [&s, &next] {
            for (int i = 0; i < kPerRound; ++i)
                s.resave(s.ids[(next + i * 37) % s.ids.size()]);
        };
    };
    for (auto _ : state) {
        const auto t =
            kmt::bench::timeInterleaved(resaveIn(many), resaveIn(few), 0.03, 10, maxRoundsOn(*medium));
        state.counters["many_ms"] = 1000 * t.measuredSeconds / (t.rounds * kPerRound);
        state.counters["few_ms"] = 1000 * t.baselineSeconds / (t.rounds * kPerRound);
        kmt::bench::reportPair(state, t);
        ++next;
    }
}
BENCHMARK(BM_ResaveManyVsFew)
    ->ArgName("memory")
    ->Arg(Disk)
    ->Arg(Memory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Reading one order (with its lines and payment) with 5,000 orders stored beside 50 (goal <= 1.5).
void BM_ReadManyVsFew(benchmark::State& state) {
    const std::optional<Medium> medium = mediumOf(state);
    if (!medium)
        return;
    FilledStore& many = filledStore(*medium, kMany);
    FilledStore& few = filledStore(*medium, kFew);
    const auto readIn = [](FilledStore& s) {
        return [&s] {
            for (int i = 0; i < kPerRound; ++i)
                s.read(s.ids[(i * 37) % s.ids.size()]);
        };
    };
    for (auto _ : state) {
        const auto t = kmt::bench::timeInterleaved(readIn(many), readIn(few), 0.03, 10, maxRoundsOn(*medium));
        state.counters["many_ms"] = 1000 * t.measuredSeconds / (t.rounds * kPerRound);
        state.counters["few_ms"] = 1000 * t.baselineSeconds / (t.rounds * kPerRound);
        kmt::bench::reportPair(state, t);
    }
}
BENCHMARK(BM_ReadManyVsFew)
    ->ArgName("memory")
    ->Arg(Disk)
    ->Arg(Memory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Re-saving a stored order beside saving a new one, both with 5,000 orders stored (goal <= 1.5).
void BM_ResaveVsNewSave(benchmark::State& state) {
    const std::optional<Medium> medium = mediumOf(state);
    if (!medium)
        return;
    FilledStore& many = filledStore(*medium, kMany);
    const auto resave = [&many] {
        for (int i = 0; i < kPerRound; ++i)
            many.resave(many.ids[(i * 53) % many.ids.size()]);
    };
    const auto newSave = [&many] {
        for (int i = 0; i < kPerRound; ++i)
            many.newSave();
    };
    for (auto _ : state) {
        const auto t = kmt::bench::timeInterleaved(resave, newSave, 0.03, 10, maxRoundsOn(*medium));
        state.counters["resave_ms"] = 1000 * t.measuredSeconds / (t.rounds * kPerRound);
        state.counters["new_ms"] = 1000 * t.baselineSeconds / (t.rounds * kPerRound);
        kmt::bench::reportPair(state, t);
    }
}
BENCHMARK(BM_ResaveVsNewSave)
    ->ArgName("memory")
    ->Arg(Disk)
    ->Arg(Memory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int result = kmt::bench::runWithRatios(argc, argv, {},
                                                 {{"BM_OfflineSaveVsRaw/memory:0/iterations:1", 1.5},
                                                  {"BM_OfflineSaveVsRaw/memory:1/iterations:1", 2},
                                                  {"BM_ResaveManyVsFew/memory:0/iterations:1", 1.5},
                                                  {"BM_ResaveManyVsFew/memory:1/iterations:1", 1.5},
                                                  {"BM_ReadManyVsFew/memory:0/iterations:1", 1.5},
                                                  {"BM_ReadManyVsFew/memory:1/iterations:1", 1.5},
                                                  {"BM_ResaveVsNewSave/memory:0/iterations:1", 1.5},
                                                  {"BM_ResaveVsNewSave/memory:1/iterations:1", 1.5}});
    filledStores().clear();
    return result;
}
