// A 10,000-row list call through the request service to a server on loopback, with the HTTP log
// recording it and without a log: the ratio is what recording costs a call. The log keeps the
// raw exchange (bodies cut at 64 KB) and parses or masks nothing until a record is shown.
//
//   build/bench/bench_http_log      ends with "ratio BM_CallLogOn / BM_CallLogOff = N"

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_repository/base_request.h"

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;

QByteArray makeBody() {
    QJsonArray data;
    for (int i = 0; i < kRows; ++i)
        data.append(
            QJsonObject{{"id", 9000000000LL + i},
                        {"code", QStringLiteral("SP%1").arg(i, 6, 10, QLatin1Char('0'))},
                        {"name", QStringLiteral("Cà phê sữa đá %1").arg(i)},
                        {"unit", QStringLiteral("Ly")},
                        {"salePrice", 25000 + i % 7 * 1000},
                        {"purchasePrice", 12000.5},
                        {"vatRate", 8},
                        {"inventoryTracking", i % 2 == 0},
                        {"groups", QJsonArray{QJsonObject{{"id", 9}, {"name", QStringLiteral("Đồ uống")}}}}});
    return QJsonDocument(QJsonObject{{"status", true}, {"count", kRows}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// Answers every request on a kept-alive connection with the same JSON body.
class LoopbackServer {
public:
    explicit LoopbackServer(QByteArray body) : m_body(std::move(body)) {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    void serve(QTcpSocket* socket) {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            for (;;) {
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                qsizetype length = 0;
                for (const QByteArray& line : buffer->left(end).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                if (buffer->size() < end + 4 + length)
                    return;
                buffer->remove(0, end + 4 + length);
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                              QByteArray::number(m_body.size()) + "\r\n\r\n");
                socket->write(m_body);
            }
        });
    }

    QTcpServer m_server;
    QByteArray m_body;
};

// The server on a thread of its own, as a real server is another process: on the client's thread
// its work would be counted in the call and the two would take turns instead of overlapping.
class ServerThread {
public:
    ServerThread() {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        const QByteArray body = makeBody();
        QMetaObject::invokeMethod(
            &m_context, [this, &body] { m_server = new LoopbackServer(body); }, Qt::BlockingQueuedConnection);
    }
    ~ServerThread() {
        QMetaObject::invokeMethod(
            &m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    QString baseUrl() const { return m_server->baseUrl(); }

private:
    QThread m_thread;
    QObject m_context;
    LoopbackServer* m_server = nullptr;
};

ServerThread* g_server = nullptr;

ServerThread& server() {
    return *g_server;
}

void call(benchmark::State& state, kmt::httplog::LogPoolManager* pool) {
    kmt::EnvSwitcher env(kmt::ServerAddresses{server().baseUrl(), {}, {}});
    kmt::BaseRequest request(&env, pool);
    request.setTokenProvider([] { return QStringLiteral("bench-token"); });
    const auto once = [&request] {
        return QCoro::waitFor(
            request.sendRequest(QStringLiteral("/api/products"), kmt::RequestMethod::GET, nullptr));
    };
    once(); // connection made before the clock starts
    for (auto _ : state) {
        const QJsonObject answer = once();
        if (answer.value(QLatin1StringView("count")).toInt() != kRows)
            state.SkipWithError("wrong answer");
        benchmark::DoNotOptimize(answer);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_CallLogOff(benchmark::State& state) {
    call(state, nullptr);
}
BENCHMARK(BM_CallLogOff)->Unit(benchmark::kMillisecond);

void BM_CallLogOn(benchmark::State& state) {
    kmt::httplog::LogPoolManager pool;
    call(state, &pool);
    if (pool.keys().isEmpty())
        state.SkipWithError("nothing recorded");
}
BENCHMARK(BM_CallLogOn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ServerThread serverThread;
    g_server = &serverThread;
    return kmt::bench::runWithRatios(argc, argv, {{"BM_CallLogOn", "BM_CallLogOff"}});
}
