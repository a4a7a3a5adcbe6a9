// Writing and reading back LastCompany-sized records through the box store, beside raw SQLite
// inserts and selects of the same bytes with the same settings (WAL, synchronous=FULL, one
// transaction per record). The ratio is what the store adds on top of SQLite: encoding each
// record, the adapter lookup and the statement per call. The two sides run in alternating rounds
// until the ratio is known within +/- 3 % (or the round limit). Each pair runs on the disk of the
// temporary folder (memory:0), where a write is mostly the sync's cost, and on a memory file
// system (memory:1, /dev/shm), where the sync costs nothing and the store's own work is seen.
//
//   build/bench/bench_box_store      ends with one "ratio BM_...BoxVsRaw/memory:M = N (+/- S %)"
//                                    line per pair and medium (box over raw)

#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/token/models/last_company.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "bench_media.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRecords = 10000;

kmt::LastCompany record(qint64 i) {
    kmt::LastCompany c;
    c.id = i;
    c.ownerId = 1001;
    c.ownerName = QStringLiteral("Nguyễn Văn An");
    c.deviceCode = QStringLiteral("DEV-%1").arg(i);
    c.name = QStringLiteral("Cà phê Phố Cổ %1").arg(i);
    c.phone = QStringLiteral("0243000111");
    c.address = QStringLiteral("12 Hàng Bạc, Hoàn Kiếm, Hà Nội");
    c.taxCode = QStringLiteral("0101234567");
    c.taxAuthCodePrefix = QStringLiteral("M1-25-PCAN1");
    c.invoicePattern = QStringLiteral("1C25TPC");
    c.invoiceType = 1;
    c.discountType = 0;
    c.createTime = QDateTime(QDate(2025, 1, 2), QTime(8, 30), Qt::UTC);
    c.updateTime = QDateTime(QDate(2025, 3, 4), QTime(17, 5), Qt::UTC);
    c.deviceName = QStringLiteral("Quầy 1");
    c.invoiceMethod = 0;
    c.bilvantoInvoiceUrl = QStringLiteral("https://hoadon.example.vn/phoco");
    c.bilvantoInvoiceAccount = QStringLiteral("phoco-admin");
    c.overStock = 1;
    c.printWhenDishReady = true;
    c.printWhenError = false;
    c.printByArea = true;
    c.displayConfig =
        QStringLiteral(R"([{"code":"BILL","displayName":"Hóa đơn","position":1,"active":true}])");
    c.isParent = true;
    return c;
}

const QList<kmt::LastCompany>& records() {
    static const QList<kmt::LastCompany> all = [] {
        QList<kmt::LastCompany> out;
        for (int i = 0; i < kRecords; ++i)
            out.append(record(i));
        return out;
    }();
    return all;
}

// The raw baseline: the same table shape and settings as the box store, the record bytes
// encoded before the clock starts.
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
        q.exec(QStringLiteral(
            "CREATE TABLE t (key TEXT NOT NULL UNIQUE, type INTEGER NOT NULL, value BLOB NOT NULL)"));
    }
    ~RawSqlite() {
        QSqlDatabase::database(m_connection).close();
        QSqlDatabase::removeDatabase(m_connection);
    }

    // Records `first` to `first + count - 1`, each its own transaction.
    void write(const QList<QByteArray>& bytes, qsizetype first, qsizetype count) {
        QSqlDatabase db = QSqlDatabase::database(m_connection);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO t (key, type, value) VALUES (?, 51, ?)"));
        for (qsizetype i = first; i < first + count; ++i) {
            db.transaction();
            q.bindValue(0, QString::number(i));
            q.bindValue(1, bytes[i % bytes.size()]);
            q.exec();
            db.commit();
        }
    }

    qsizetype readAll() {
        QSqlQuery q(QSqlDatabase::database(m_connection));
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT key, type, value FROM t ORDER BY rowid"));
        qsizetype total = 0;
        while (q.next())
            total += q.value(2).toByteArray().size();
        return total;
    }

private:
    QString m_connection = QStringLiteral("bench-raw");
};

using kmt::bench::Disk;
using kmt::bench::folderOn;
using kmt::bench::Medium;
using kmt::bench::Memory;

// Per round of the write pair: this many records on each side, each its own transaction.
constexpr int kWritesPerRound = 1000;

void setCounters(benchmark::State& state, const kmt::bench::PairTiming& t, int recordsPerRound) {
    state.counters["box_rec_per_s"] = recordsPerRound * t.rounds / t.measuredSeconds;
    state.counters["raw_rec_per_s"] = recordsPerRound * t.rounds / t.baselineSeconds;
    kmt::bench::reportPair(state, t);
}

// Rounds of 1,000 writes on each side, the side that goes first alternating, into one raw table
// and one box that grow together.
void BM_WriteBoxVsRaw(benchmark::State& state) {
    QList<QByteArray> bytes;
    for (const kmt::LastCompany& c : records())
        bytes.append(c.toBoxRecord().toCborValue().toCbor());
    for (auto _ : state) {
        const std::unique_ptr<QTemporaryDir> dir = folderOn(Medium(state.range(0)));
        if (!dir || !dir->isValid()) {
            state.SkipWithError("no memory file system (/dev/shm)");
            return;
        }
        RawSqlite baseline(dir->path());
        kmt::BoxStore store;
        store.init(dir->path() + QStringLiteral("/store"));
        store.registerAdapter<kmt::LastCompany>();
        kmt::Box* b = store.openBox(QStringLiteral("companies"));
        qsizetype rawNext = 0, boxNext = 0;
        const auto raw = [&] {
            baseline.write(bytes, rawNext, kWritesPerRound);
            rawNext += kWritesPerRound;
        };
        const auto box = [&] {
            for (qsizetype i = boxNext; i < boxNext + kWritesPerRound; ++i)
                b->put(QString::number(i), QVariant::fromValue(records()[i % kRecords]));
            boxNext += kWritesPerRound;
        };
        setCounters(state, kmt::bench::timeInterleaved(box, raw, 0.03, 6, 30), kWritesPerRound);
    }
}
BENCHMARK(BM_WriteBoxVsRaw)
    ->ArgName("memory")
    ->Arg(Disk)
    ->Arg(Memory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ReadBoxVsRaw(benchmark::State& state) {
    const std::unique_ptr<QTemporaryDir> dir = folderOn(Medium(state.range(0)));
    if (!dir || !dir->isValid()) {
        state.SkipWithError("no memory file system (/dev/shm)");
        return;
    }
    QList<QByteArray> bytes;
    for (const kmt::LastCompany& c : records())
        bytes.append(c.toBoxRecord().toCborValue().toCbor());
    RawSqlite baseline(dir->path());
    baseline.write(bytes, 0, bytes.size());
    kmt::BoxStore store;
    store.init(dir->path() + QStringLiteral("/store"));
    store.registerAdapter<kmt::LastCompany>();
    kmt::Box* b = store.openBox(QStringLiteral("companies"));
    QList<QPair<QString, QVariant>> entries;
    for (qsizetype i = 0; i < records().size(); ++i)
        entries.append({QString::number(i), QVariant::fromValue(records()[i])});
    b->putAll(entries);

    bool complete = true;
    const auto raw = [&] { benchmark::DoNotOptimize(baseline.readAll()); };
    const auto box = [&] { complete = complete && b->valuesAs<kmt::LastCompany>().size() == kRecords; };
    for (auto _ : state) {
        setCounters(state, kmt::bench::timeInterleaved(box, raw, 0.03, 10, 200), kRecords);
        if (!complete)
            state.SkipWithError("records missing");
    }
}
BENCHMARK(BM_ReadBoxVsRaw)
    ->ArgName("memory")
    ->Arg(Disk)
    ->Arg(Memory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The writes take the offline save's goals: on the disk the sync is most of a write, on the
    // memory file system the store may cost as much again as SQLite. The read-back has no goal: the
    // raw side only fetches the bytes, the box decodes every record.
    return kmt::bench::runWithRatios(
        argc, argv, {},
        {{"BM_WriteBoxVsRaw/memory:0/iterations:1", 1.5}, {"BM_WriteBoxVsRaw/memory:1/iterations:1", 2}});
}
