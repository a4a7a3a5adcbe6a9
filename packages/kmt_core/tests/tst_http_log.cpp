// The HTTP log: the pool of the newest exchanges and what the request service records in it.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "http_log_kmt/utils/mask.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/request_error.h"
#include "support/await.h"
#include "support/fake_server.h"
#include "support/test_env.h"

#include <QTest>

using kmt::httplog::LogPoolManager;
using kmt::httplog::ReqOptions;
using kmt::httplog::ResOptions;
using kmt::test::FakeReply;

namespace {

ReqOptions request(qint64 id) {
    ReqOptions r;
    r.id = id;
    r.method = QStringLiteral("GET");
    r.requestTime = QDateTime::currentDateTime();
    return r;
}

} // namespace

class TestHttpLog : public QObject {
    Q_OBJECT

    QCoro::Task<> sendIgnoringErrors(kmt::BaseRequest* request, QString path, kmt::RequestMethod method,
                                     kmt::SendArgs args) {
        try {
            co_await request->sendRequest(path, method, nullptr, std::move(args));
        } catch (const kmt::RequestError&) {
        }
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void newestFirstAndCapacity() {
        LogPoolManager pool;
        for (int id = 1; id <= 51; ++id)
            pool.onRequest(request(id));
        QCOMPARE(pool.keys().size(), 50);
        QCOMPARE(pool.logMap().size(), 50);
        QCOMPARE(pool.keys().first(), QStringLiteral("51"));
        QCOMPARE(pool.keys().last(), QStringLiteral("2"));
        QVERIFY(!pool.find(QStringLiteral("1")));
    }

    void lateAnswerOfAnEvictedRequestIsDropped() {
        LogPoolManager pool;
        for (int id = 1; id <= 51; ++id)
            pool.onRequest(request(id));
        ResOptions late;
        late.id = 1;
        late.statusCode = 200;
        late.responseTime = QDateTime::currentDateTime();
        pool.onResponse(late);
        pool.onError({1, QStringLiteral("late")});
        QVERIFY(!pool.find(QStringLiteral("1")));
        QCOMPARE(pool.logMap().size(), 50);
    }

    void answerAttachesWithDuration() {
        LogPoolManager pool;
        ReqOptions req = request(7);
        req.requestTime = QDateTime::fromMSecsSinceEpoch(1000);
        pool.onRequest(req);
        ResOptions res;
        res.id = 7;
        res.responseTime = QDateTime::fromMSecsSinceEpoch(1250);
        pool.onResponse(res);
        QCOMPARE(pool.find(QStringLiteral("7"))->resOptions->duration, 250);
    }

    void clearDropsLaterAnswers() {
        LogPoolManager pool;
        pool.onRequest(request(3));
        pool.clear();
        ResOptions res;
        res.id = 3;
        pool.onResponse(res);
        QVERIFY(pool.keys().isEmpty());
        QVERIFY(pool.logMap().isEmpty());
    }

    void secretNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("secret");
        for (const char* n : {"password", "newPassword", "pass", "token", "id_token", "otp", "otpCode",
                              "hash", "secretKey", "Authorization"})
            QTest::newRow(n) << QString::fromLatin1(n) << true;
        for (const char* n : {"username", "companyId", "name", "phone"})
            QTest::newRow(n) << QString::fromLatin1(n) << false;
    }

    void secretNames() {
        QFETCH(QString, name);
        QFETCH(bool, secret);
        QCOMPARE(kmt::httplog::isSecretName(name), secret);
    }

    void storedCopiesHaveSecretsMasked() {
        kmt::test::FakeServer server;
        server.on("POST", "/api/client/common/authenticate",
                  FakeReply::json(200, {{"status", true},
                                        {"data", QJsonObject{{"id_token", "tok-123"}, {"fullName", "An"}}}}));
        LogPoolManager pool;
        kmt::EnvSwitcher env(kmt::ServerAddresses{server.baseUrl(), {}, {}});
        kmt::BaseRequest baseRequest(&env, &pool);
        baseRequest.setTokenProvider([] { return QStringLiteral("bearer-secret"); });
        kmt::SendArgs args;
        args.jsonMap = kmt::RequestMap{{"username", "0900"}, {"password", "p@ss-secret"}, {"otp", "123456"}};
        kmt::test::await(sendIgnoringErrors(&baseRequest, QStringLiteral("/api/client/common/authenticate"),
                                            kmt::RequestMethod::POST, args));

        QCOMPARE(pool.keys().size(), 1);
        const kmt::httplog::NetOptions* exchange = pool.find(pool.keys().first());
        QVERIFY(exchange);
        const QJsonObject body = exchange->reqOptions.data.toObject();
        QCOMPARE(body.value("username").toString(), QStringLiteral("0900"));
        QCOMPARE(body.value("password").toString(), QString::fromLatin1(kmt::httplog::kMask));
        QCOMPARE(body.value("otp").toString(), QString::fromLatin1(kmt::httplog::kMask));
        QCOMPARE(exchange->reqOptions.headers.value("Authorization"),
                 QString::fromLatin1(kmt::httplog::kMask));
        QCOMPARE(exchange->reqOptions.headers.value("x-platform"), QStringLiteral("linux"));
        QVERIFY(exchange->resOptions);
        QCOMPARE(exchange->resOptions->statusCode, 200);
        const QJsonObject data = exchange->resOptions->data.toObject().value("data").toObject();
        QCOMPARE(data.value("id_token").toString(), QString::fromLatin1(kmt::httplog::kMask));
        QCOMPARE(data.value("fullName").toString(), QStringLiteral("An"));
    }

    void queryParametersAreMaskedToo() {
        kmt::test::FakeServer server;
        server.on("POST", "/api/p", FakeReply::json(200, {{"status", true}}));
        LogPoolManager pool;
        kmt::EnvSwitcher env(kmt::ServerAddresses{server.baseUrl(), {}, {}});
        kmt::BaseRequest baseRequest(&env, &pool);
        kmt::SendArgs args;
        args.isQueryParametersPost = true;
        args.jsonMap = kmt::RequestMap{{"phone", "0900"}, {"newPassword", "n3w"}};
        kmt::test::await(
            sendIgnoringErrors(&baseRequest, QStringLiteral("/api/p"), kmt::RequestMethod::POST, args));
        const kmt::httplog::NetOptions* exchange = pool.find(pool.keys().first());
        QCOMPARE(exchange->reqOptions.params.value("phone"), QStringLiteral("0900"));
        QCOMPARE(exchange->reqOptions.params.value("newPassword"), QString::fromLatin1(kmt::httplog::kMask));
        QVERIFY(!exchange->reqOptions.url.contains(QLatin1String("n3w")));
    }

    void failureWithAnswerRecordsBoth() {
        kmt::test::FakeServer server;
        server.on("GET", "/api/e", FakeReply::raw(500, "<html/>"));
        LogPoolManager pool;
        kmt::EnvSwitcher env(kmt::ServerAddresses{server.baseUrl(), {}, {}});
        kmt::BaseRequest baseRequest(&env, &pool);
        kmt::test::await(
            sendIgnoringErrors(&baseRequest, QStringLiteral("/api/e"), kmt::RequestMethod::GET, {}));
        const kmt::httplog::NetOptions* exchange = pool.find(pool.keys().first());
        QVERIFY(exchange->errOptions);
        QVERIFY(exchange->resOptions);
        QCOMPARE(exchange->resOptions->statusCode, 500);
    }
};

QTEST_GUILESS_MAIN(TestHttpLog)
#include "tst_http_log.moc"
