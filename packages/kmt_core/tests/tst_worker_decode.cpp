// Large replies read off the GUI thread: a list of ten thousand rows comes back whole and equal to
// the GUI-thread reading, the decoder runs on a worker, and one malformed row (or a body that is no
// JSON) fails the whole read the same way as on the GUI thread.

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/base_repository/worker_decode.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

// The row type both readings decode into. `fields()` names each JSON key beside its member, and
// `operator==` lets whole lists be compared.
struct Product {
    qint64 id = 0;
    QString name;
    double price = 0;

    static constexpr auto fields() {
        using M = Product;
        return std::tuple{kmt::field("id", &M::id), kmt::field("name", &M::name),
                          kmt::field("price", &M::price)};
    }
    static Product fromJson(const QJsonObject& o) { return kmt::json::readModel<Product>(o); }
    QJsonObject toJson() const { return kmt::json::writeModel(*this); }
    bool operator==(const Product& o) const { return kmt::fields::equal(*this, o); }
};

// Both methods send the same GET to `/products` and differ only in the send call used, so any
// difference between their results comes from where the reply is read.
class ProductRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;
    QCoro::Task<kmt::BaseResponseBoList<Product>> onWorker() {
        return sendListOnWorker<Product>(QStringLiteral("/products"), kmt::RequestMethod::GET);
    }
    QCoro::Task<kmt::BaseResponseBoList<Product>> onGuiThread() {
        return sendList<Product>(QStringLiteral("/products"), kmt::RequestMethod::GET);
    }
};

// Builds an accepted page whose rows can be computed from their index: row 2 has id 100002 and
// price 2001. The default `badRow` of -1 matches no index, so every row is then well formed.
QJsonObject products(int count, int badRow = -1) {
    QJsonArray data;
    for (int i = 0; i < count; ++i) {
        QJsonObject row{
            {"id", 100000 + i}, {"name", QStringLiteral("Sản phẩm %1").arg(i)}, {"price", 1000.5 * i}};
        // Inserting an existing key replaces its value, so the row keeps all three keys and only
        // the type of `name` is wrong.
        if (i == badRow)
            row.insert("name", 42); // a number where a text belongs
        data.append(row);
    }
    return kmt::test::acceptedPage(data, count);
}

// The request error a task ended with, or none when it gave a value.
template <typename T>
QCoro::Task<std::optional<kmt::RequestError>> failureOf(QCoro::Task<T> task) {
    // The decoded value is dropped, since only the failure matters here. Any exception other than
    // a `RequestError` passes through to the awaiting test instead of being reported as none.
    try {
        co_await std::move(task);
    } catch (const kmt::RequestError& e) {
        co_return e;
    }
    co_return std::nullopt;
}

} // namespace

class TestWorkerDecode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Qt Test runs this before each test function and each data row, so a route registered for one
    // row is gone before the next.
    void init() { m_app = std::make_unique<kmt::test::AppFixture>(); }
    void cleanup() { m_app.reset(); }

    void largeListDecodesWhole();
    void decoderRunsOnAWorker();
    void badReplyFailsTheWholeRead_data();
    void badReplyFailsTheWholeRead();
    void failureEnvelopeIsTheEnvelope();

private:
    std::unique_ptr<kmt::test::AppFixture> m_app;
};

void TestWorkerDecode::largeListDecodesWhole() {
    m_app->server.on("GET", "/products", kmt::test::FakeReply::json(200, products(10000)));
    ProductRepository repository(&m_app->request, nullptr);
    const kmt::BaseResponseBoList<Product> worker = kmt::test::await(repository.onWorker());
    const kmt::BaseResponseBoList<Product> gui = kmt::test::await(repository.onGuiThread());
    QVERIFY(worker.status);
    QCOMPARE(worker.count, qint64(10000));
    QCOMPARE(worker.data.size(), 10000);
    QCOMPARE(worker.data.first().id, qint64(100000));
    QCOMPARE(worker.data.last().name, QStringLiteral("Sản phẩm 9999"));
    QCOMPARE(worker.data.last().price, 1000.5 * 9999);
    // Compares every row through `Product::operator==`, covering those the checks of the first and
    // last row skip.
    QVERIFY(worker.data == gui.data);
}

void TestWorkerDecode::decoderRunsOnAWorker() {
    const QByteArray body = QJsonDocument(products(3)).toJson(QJsonDocument::Compact);
    // The decoder writes this from another thread, hence the atomic. The lambda holds its own
    // reference, so the slot lives as long as either side needs it.
    auto decodedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    const auto rows = kmt::test::await(kmt::decodeOnWorker(body, 200, [decodedOn](const QJsonObject& o) {
        decodedOn->store(QThread::currentThread());
        return kmt::BaseResponseBoList<Product>::fromJson(o).data;
    }));
    QCOMPARE(rows.size(), 3);
    // Null would mean the decoder never ran, and null would also pass the comparison below.
    QVERIFY(decodedOn->load() != nullptr);
    QVERIFY(decodedOn->load() != QThread::currentThread());
}

void TestWorkerDecode::badReplyFailsTheWholeRead_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("one malformed row among ten thousand")
        << QJsonDocument(products(10000, 5000)).toJson(QJsonDocument::Compact);
    // Index 9999 is the last of ten thousand, so the fault shows only after all the other rows
    // have been read.
    QTest::newRow("the last row malformed")
        << QJsonDocument(products(10000, 9999)).toJson(QJsonDocument::Compact);
    QTest::newRow("not JSON") << QByteArray("<html>proxy</html>");
    QTest::newRow("a list, not a map") << QByteArray("[1, 2]");
    // A well-formed map with an empty list, so the count alone has to cause the failure.
    QTest::newRow("count a fraction") << QByteArray(R"({"status": true, "data": [], "count": 2.5})");
}

void TestWorkerDecode::badReplyFailsTheWholeRead() {
    QFETCH(QByteArray, body);
    // Status 200 and a JSON content type leave the body as the only reason to fail.
    m_app->server.on("GET", "/products", kmt::test::FakeReply::raw(200, body, "application/json"));
    ProductRepository repository(&m_app->request, nullptr);
    const std::optional<kmt::RequestError> worker = kmt::test::await(failureOf(repository.onWorker()));
    // Stops the test here when the read gave a value, as the lines below dereference the optional.
    QVERIFY(worker);
    QCOMPARE(worker->kind(), kmt::RequestError::Kind::Decode);
    QCOMPARE(worker->httpStatus(), 200);
    QCOMPARE(worker->body(), body);
    // The GUI-thread reading fails the same way.
    const std::optional<kmt::RequestError> gui = kmt::test::await(failureOf(repository.onGuiThread()));
    QVERIFY(gui);
    QCOMPARE(gui->kind(), worker->kind());
}

void TestWorkerDecode::failureEnvelopeIsTheEnvelope() {
    const QJsonObject refusal = kmt::test::refusedSaying("E2", "Không có quyền");
    // Despite the 403, the await must return the envelope as a value: a thrown `RequestError`
    // would fail this test.
    m_app->server.on("GET", "/products", kmt::test::FakeReply::json(403, refusal));
    ProductRepository repository(&m_app->request, nullptr);
    const kmt::BaseResponseBoList<Product> reply = kmt::test::await(repository.onWorker());
    QVERIFY(!reply.status);
    QCOMPARE(reply.message.size(), 1);
    QCOMPARE(reply.message.first().message, QStringLiteral("Không có quyền"));
    QVERIFY(reply.data.isEmpty());
}

QTEST_GUILESS_MAIN(TestWorkerDecode)
#include "tst_worker_decode.moc"
