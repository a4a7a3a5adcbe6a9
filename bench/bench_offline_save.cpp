// A durable offline order save (the order, 20 lines and the payment, with its number and the
// company's counter, in one transaction) beside one bare SQLite transaction writing the same
// bytes into tables of the same shape with the same settings (WAL, synchronous=FULL). The ratio is
// what the offline store adds on top of the fsync: encoding, id draws, the number look-up.
//
//   build/bench/bench_offline_save      ends with "ratio BM_OfflineSaveVsRaw = N" (goal <= 1.5)

#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/utils/clock.h"
#include "kmt_feat_bill/order/data/repository/create_order_offline_repository.h"
#include "kmt_feat_bill/order/data/repository/order_utils_db_repository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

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

void BM_OfflineSaveVsRaw(benchmark::State& state) {
    const kmt::ManualClock clock;
    QList<OrderBytes> bytes;
    for (int i = 0; i < kOrders; ++i)
        bytes.append(encoded(1000 + i, i + 1, clock.now()));
    double box = 0, raw = 0;
    // Which of the two runs first alternates, so that neither always meets the other's write-back.
    bool boxFirst = false;
    for (auto _ : state) {
        QTemporaryDir dir;
        const auto runRaw = [&] {
            RawSqlite baseline(dir.path());
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < kOrders; ++i)
                baseline.save(1000 + i, bytes[i]);
            raw += t.nsecsElapsed() / 1e9;
        };
        const auto runBox = [&] {
            kmt::BoxStore store;
            store.init(dir.path() + QStringLiteral("/store"));
            OfflineBoxStore boxes(&store, nullptr, &clock);
            QCoro::waitFor(boxes.initOfflineBoxes());
            CreateOrderOfflineRepository repository(&boxes);
            const QList<OrderProductOffline> orderLines = lines();
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < kOrders; ++i) {
                const auto answer = QCoro::waitFor(repository.saveOrder(order(), orderLines, payment()));
                if (!answer.isSuccess())
                    state.SkipWithError(qPrintable(answer.message));
            }
            box += t.nsecsElapsed() / 1e9;
        };
        if (boxFirst) {
            runBox();
            runRaw();
        } else {
            runRaw();
            runBox();
        }
        boxFirst = !boxFirst;
    }
    state.counters["box_orders_per_s"] = kOrders * state.iterations() / box;
    state.counters["raw_orders_per_s"] = kOrders * state.iterations() / raw;
    kmt::bench::counterRatio(state, box, raw);
}
BENCHMARK(BM_OfflineSaveVsRaw)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return kmt::bench::runWithRatios(argc, argv, {});
}
