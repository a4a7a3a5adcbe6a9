// Writing and reading back 10,000 LastCompany-sized records through the box store, beside raw
// SQLite inserts and selects of the same bytes with the same settings (WAL, synchronous=FULL, one
// transaction per record). The ratio is what the store adds on top of SQLite: encoding each
// record, the adapter lookup and the statement per call.
//
//   build/bench/bench_box_store      ends with "ratio BM_WriteBoxVsRaw = N" (box time over raw time)

#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/token/models/last_company.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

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

    void write(const QList<QByteArray>& bytes) {
        QSqlDatabase db = QSqlDatabase::database(m_connection);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO t (key, type, value) VALUES (?, 51, ?)"));
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            db.transaction();
            q.bindValue(0, QString::number(i));
            q.bindValue(1, bytes[i]);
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

void setCounters(benchmark::State& state, double boxSeconds, double rawSeconds) {
    state.counters["box_rec_per_s"] = kRecords / boxSeconds;
    state.counters["raw_rec_per_s"] = kRecords / rawSeconds;
    state.counters["box_over_raw_time"] = boxSeconds / rawSeconds;
    kmt::bench::counterRatio(state, boxSeconds, rawSeconds);
}

void BM_WriteBoxVsRaw(benchmark::State& state) {
    QList<QByteArray> bytes;
    for (const kmt::LastCompany& c : records())
        bytes.append(c.toBoxRecord().toCborValue().toCbor());
    double box = 0, raw = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        QElapsedTimer t;
        {
            RawSqlite baseline(dir.path());
            t.start();
            baseline.write(bytes);
            raw += t.nsecsElapsed() / 1e9;
        }
        kmt::BoxStore store;
        store.init(dir.path() + QStringLiteral("/store"));
        store.registerAdapter<kmt::LastCompany>();
        kmt::Box* b = store.openBox(QStringLiteral("companies"));
        t.start();
        for (qsizetype i = 0; i < records().size(); ++i)
            b->put(QString::number(i), QVariant::fromValue(records()[i]));
        box += t.nsecsElapsed() / 1e9;
    }
    setCounters(state, box / state.iterations(), raw / state.iterations());
}
BENCHMARK(BM_WriteBoxVsRaw)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadBoxVsRaw(benchmark::State& state) {
    QTemporaryDir dir;
    QList<QByteArray> bytes;
    for (const kmt::LastCompany& c : records())
        bytes.append(c.toBoxRecord().toCborValue().toCbor());
    RawSqlite baseline(dir.path());
    baseline.write(bytes);
    kmt::BoxStore store;
    store.init(dir.path() + QStringLiteral("/store"));
    store.registerAdapter<kmt::LastCompany>();
    kmt::Box* b = store.openBox(QStringLiteral("companies"));
    QList<QPair<QString, QVariant>> entries;
    for (qsizetype i = 0; i < records().size(); ++i)
        entries.append({QString::number(i), QVariant::fromValue(records()[i])});
    b->putAll(entries);

    double box = 0, raw = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(baseline.readAll());
        raw += t.nsecsElapsed() / 1e9;
        t.start();
        const QList<kmt::LastCompany> read = b->valuesAs<kmt::LastCompany>();
        box += t.nsecsElapsed() / 1e9;
        if (read.size() != kRecords)
            state.SkipWithError("records missing");
    }
    setCounters(state, box / state.iterations(), raw / state.iterations());
}
BENCHMARK(BM_ReadBoxVsRaw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return kmt::bench::runWithRatios(argc, argv, {});
}
