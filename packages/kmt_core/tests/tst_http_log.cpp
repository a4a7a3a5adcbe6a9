// The HTTP log: the pool of the newest exchanges and what the request service records in it.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "http_log_kmt/utils/log_view.h"
#include "http_log_kmt/utils/mask.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/request_error.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/fake_server.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using kmt::httplog::LogPoolManager;
using kmt::httplog::ReqOptions;
using kmt::httplog::ResOptions;
using kmt::test::FakeReply;

namespace {

// The text under `key` of a shown object.
QString valueOf(const kmt::httplog::JsonNode& object, const char* key) {
    const kmt::httplog::JsonNode* value = object.find(QString::fromLatin1(key));
    return value ? value->scalar : QStringLiteral("(none)");
}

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
        for (const char* n : {"password",
                              "newPassword",
                              "pass",
                              "token",
                              "id_token",
                              "otp",
                              "otpCode",
                              "hash",
                              "secretKey",
                              "Authorization",
                              "jwt",
                              "JWT",
                              "pin",
                              "PIN",
                              "pinCode",
                              "newPin",
                              "pwd",
                              "userPwd",
                              "apiKey",
                              "api_key",
                              "X-Api-Key",
                              "accessKey",
                              "access_key",
                              "credential",
                              "credentials",
                              "session",
                              "sessionId",
                              "Cookie",
                              "Set-Cookie",
                              "verificationCode",
                              "verification_code",
                              "signature",
                              "X-Signature",
                              "privateKey",
                              "private_key"})
            QTest::newRow(n) << QString::fromLatin1(n) << true;
        for (const char* n :
             {"username", "companyId", "name", "phone", "shipping", "opinion", "mapping", "spinner",
              "optional", "keyword", "productCode", "code2", "statusCode", "countryCode",
              // A bill's, voucher's or barcode's own code is what the log is read for.
              "code", "Code"})
            QTest::newRow(n) << QString::fromLatin1(n) << false;
    }

    void secretNames() {
        QFETCH(QString, name);
        QFETCH(bool, secret);
        QCOMPARE(kmt::httplog::isSecretName(name), secret);
    }

    // The pool keeps the exchange as it went, bodies cut at the cap with their full size noted;
    // every view and "copy all" masks it.
    void storedCopyIsRawAndViewsAreMasked() {
        kmt::test::FakeServer server;
        server.on(
            "POST", "/api/client/common/authenticate",
            FakeReply::json(200, kmt::test::accepted(QJsonObject{
                                     {"id_token", "tok-123"}, {"fullName", "An"}, {"code", "NV0001"}})));
        LogPoolManager pool;
        kmt::EnvSwitcher env(kmt::ServerAddresses{server.baseUrl(), {}, {}});
        kmt::BaseRequest baseRequest(&env, &pool);
        baseRequest.setTokenProvider([] { return QStringLiteral("bearer-secret"); });
        kmt::SendArgs args;
        args.jsonMap = kmt::RequestMap{{"username", "0900"}, {"password", "p@ss-secret"}, {"otp", "123456"}};
        args.headersUrlOther = QList<QPair<QByteArray, QByteArray>>{{"Content-Type", "application/json"},
                                                                    {"Authorization", "Bearer bearer-secret"},
                                                                    {"Cookie", "SESSION=cookie-secret"},
                                                                    {"x-platform", "linux"}};
        kmt::test::await(sendIgnoringErrors(&baseRequest, QStringLiteral("/api/client/common/authenticate"),
                                            kmt::RequestMethod::POST, args));

        QCOMPARE(pool.keys().size(), 1);
        const kmt::httplog::NetOptions* exchange = pool.find(pool.keys().first());
        QVERIFY(exchange);
        // Recorded as sent.
        QVERIFY(exchange->reqOptions.data.bytes.contains("p@ss-secret"));
        QVERIFY(exchange->resOptions);
        QCOMPARE(exchange->resOptions->statusCode, 200);
        QVERIFY(exchange->resOptions->data.bytes.contains("tok-123"));

        // Shown masked.
        const kmt::httplog::BodyView request = kmt::httplog::bodyView(exchange->reqOptions.data);
        QCOMPARE(request.kind, kmt::httplog::BodyView::Kind::Json);
        QCOMPARE(valueOf(request.json, "username"), QStringLiteral("0900"));
        QCOMPARE(valueOf(request.json, "password"), QString::fromLatin1(kmt::httplog::kMask));
        QCOMPARE(valueOf(request.json, "otp"), QString::fromLatin1(kmt::httplog::kMask));
        const auto headers = kmt::httplog::shownHeaders(exchange->reqOptions.headers);
        QCOMPARE(valueOf(headers, "Authorization"), QString::fromLatin1(kmt::httplog::kMask));
        QCOMPARE(valueOf(headers, "Cookie"), QString::fromLatin1(kmt::httplog::kMask));
        QCOMPARE(valueOf(headers, "x-platform"), QStringLiteral("linux"));
        const kmt::httplog::JsonNode answer = kmt::httplog::bodyView(exchange->resOptions->data).json;
        QVERIFY(answer.find("data"));
        const kmt::httplog::JsonNode& data = *answer.find("data");
        QCOMPARE(valueOf(data, "id_token"), QString::fromLatin1(kmt::httplog::kMask));
        QCOMPARE(valueOf(data, "fullName"), QStringLiteral("An"));
        QCOMPARE(valueOf(data, "code"), QStringLiteral("NV0001"));

        const QString all = kmt::httplog::copyAllText(*exchange);
        for (const char* secret : {"p@ss-secret", "123456", "bearer-secret", "cookie-secret"})
            QVERIFY2(!all.contains(QLatin1String(secret)), secret);
        QVERIFY(all.startsWith(QStringLiteral("url:") + server.baseUrl()));
        QVERIFY(all.contains(QStringLiteral("\"username\": \"0900\"")));
        QVERIFY(all.contains(QStringLiteral("method:POST\n")));
    }

    void largeBodiesAreCutWithTheirSizeNoted() {
        kmt::test::FakeServer server;
        QJsonArray rows;
        for (int i = 0; i < 5000; ++i)
            rows.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Cà phê sữa đá %1").arg(i)}});
        const QJsonObject answer = kmt::test::acceptedPage(rows);
        const qsizetype answerSize = QJsonDocument(answer).toJson(QJsonDocument::Compact).size();
        QVERIFY(answerSize > kmt::httplog::RecordedBody::kBodyCap);
        server.on("POST", "/api/big", FakeReply::json(200, answer));
        LogPoolManager pool;
        kmt::EnvSwitcher env(kmt::ServerAddresses{server.baseUrl(), {}, {}});
        kmt::BaseRequest baseRequest(&env, &pool);
        kmt::SendArgs args;
        args.jsonMap = kmt::RequestMap{{"note", QString(100000, u'x')}, {"password", "p@ss-secret"}};
        kmt::test::await(
            sendIgnoringErrors(&baseRequest, QStringLiteral("/api/big"), kmt::RequestMethod::POST, args));

        const kmt::httplog::NetOptions* exchange = pool.find(pool.keys().first());
        QCOMPARE(exchange->reqOptions.data.bytes.size(), kmt::httplog::RecordedBody::kBodyCap);
        QVERIFY(exchange->reqOptions.data.size > 100000);
        QCOMPARE(exchange->resOptions->data.bytes.size(), kmt::httplog::RecordedBody::kBodyCap);
        QCOMPARE(exchange->resOptions->data.size, answerSize);
        // A cut body cannot be masked, so it shows as its size only.
        const kmt::httplog::BodyView view = kmt::httplog::bodyView(exchange->reqOptions.data);
        QCOMPARE(view.kind, kmt::httplog::BodyView::Kind::Size);
        QVERIFY(view.text().contains(QString::number(exchange->reqOptions.data.size)));
        QVERIFY(!kmt::httplog::copyAllText(*exchange).contains(QLatin1String("p@ss-secret")));
    }

    // What "copy body" gives of each kind of body: JSON in the body's own key order, form fields
    // (and a multipart body's fields, then its files), a text as a JSON string, no body as null;
    // only what cannot be read as text shows as its size.
    void bodiesAreShownMaskedInTheirOwnOrder_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        using Kind = kmt::httplog::BodyView::Kind;
        QTest::newRow("form") << QByteArray("username=an&password=p%40ss&pin=1234&api_key=k1")
                              << int(Kind::Form)
                              << "{\nusername:an\npassword:******\npin:******\napi_key:******\n}";
        QTest::newRow("plain text") << QByteArray("Gateway \"down\"\nretry") << int(Kind::Text)
                                    << "\"Gateway \\\"down\\\"\\nretry\"";
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << int(Kind::Size) << "(10 bytes)";
        QTest::newRow("multipart")
            << QByteArray("--b\r\nContent-Disposition: form-data; name=\"image\"; filename=\"cafe.png\"\r\n"
                          "Content-Type: application/octet-stream\r\n\r\n\x89PNG\r\n"
                          "--b\r\nContent-Disposition: form-data; name=\"password\"\r\n\r\nx\r\n"
                          "--b\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nCà phê\r\n--b--\r\n")
            << int(Kind::Form) << QStringLiteral("{\npassword:******\nname:Cà phê\nimage:cafe.png\n}");
        QTest::newRow("json list") << QByteArray(R"([{"pwd":"x","a":1}])") << int(Kind::Json)
                                   << "[\n  {\n    \"pwd\": \"******\",\n    \"a\": 1\n  }\n]";
        QTest::newRow("json object out of alphabetical order")
            << QByteArray(R"({"zeta":1,"alpha":{"y":[2.50,1.0,{}],"b":null,"token":"t"},"mid":[]})")
            << int(Kind::Json)
            << "{\n  \"zeta\": 1,\n  \"alpha\": {\n    \"y\": [\n      2.5,\n      1.0,\n      {}\n    ],\n"
               "    \"b\": null,\n    \"token\": \"******\"\n  },\n  \"mid\": []\n}";
        QTest::newRow("empty") << QByteArray() << int(Kind::None) << "null";
    }

    void bodiesAreShownMaskedInTheirOwnOrder() {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, shown);
        const kmt::httplog::BodyView view = kmt::httplog::bodyView(kmt::httplog::RecordedBody::of(body));
        QCOMPARE(int(view.kind), kind);
        QCOMPARE(view.text(), shown);
    }

    // A map or list reads in its text form: elements unquoted, entries "key: value".
    void textFormsOfListsAndMaps() {
        const auto node = kmt::httplog::JsonNode::parse(R"([1, "a b", {"z": true, "c": [null, 2.0]}])");
        QVERIFY(node);
        QCOMPARE(kmt::httplog::textForm(*node), QStringLiteral("[1, a b, {z: true, c: [null, 2.0]}]"));
        // What is not whole JSON is no JSON.
        for (const char* broken : {"{\"a\":1", "[1,]", "{\"a\" 1}", "01", "\"\x01\"", "[1] x", ""})
            QVERIFY2(!kmt::httplog::JsonNode::parse(broken), broken);
        // A hostile depth is refused, not recursed into.
        QVERIFY(!kmt::httplog::JsonNode::parse(QByteArray(100000, '[') + QByteArray(100000, ']')));
    }

    void shownAddressHasNoUserInfoAndMaskedQuery() {
        kmt::httplog::ReqOptions req;
        req.url = QUrl(
            QStringLiteral("https://admin:hunter2@example.vn:8443/api/p?phone=0900&newPassword=n3w&jwt=abc"));
        const QString shown = kmt::httplog::shownUrl(req);
        QVERIFY(!shown.contains(QLatin1String("admin")));
        QVERIFY(!shown.contains(QLatin1String("hunter2")));
        QVERIFY(!shown.contains(QLatin1String("n3w")));
        QVERIFY(!shown.contains(QLatin1String("abc")));
        QVERIFY(shown.startsWith(QStringLiteral("https://example.vn:8443/api/p?phone=0900")));
        const auto params = kmt::httplog::shownParams(req);
        QCOMPARE(params.keys, (QStringList{"phone", "newPassword", "jwt"}));
        QCOMPARE(valueOf(params, "phone"), QStringLiteral("0900"));
        QCOMPARE(valueOf(params, "newPassword"), QString::fromLatin1(kmt::httplog::kMask));
        QCOMPARE(valueOf(params, "jwt"), QString::fromLatin1(kmt::httplog::kMask));
    }

    // A failure's text shows the addresses in it as the address line does: no user-info, secret
    // query values masked.
    void failureTextAddressesAreMasked_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString secretUrl =
            QStringLiteral("https://admin:hunter2@example.vn:8443/api/p?phone=0900&token=abc&code=991");
        const QString masked =
            QStringLiteral("https://example.vn:8443/api/p?phone=0900&token=******&code=991");
        QTest::newRow("the request's address")
            << secretUrl << QStringLiteral("Error transferring %1 - server replied: Not Found").arg(secretUrl)
            << QStringLiteral("Error transferring %1 - server replied: Not Found").arg(masked);
        QTest::newRow("the request's address percent-encoded")
            << QStringLiteral("https://u:p@example.vn/a b?otp=1")
            << QStringLiteral("at https://u:p@example.vn/a%20b?otp=1.")
            << QStringLiteral("at https://example.vn/a b?otp=******.");
        QTest::newRow("the request's address decoded, with a blank")
            << QStringLiteral("https://u:p@example.vn/a b?otp=1")
            << QStringLiteral("at https://u:p@example.vn/a b?otp=1")
            << QStringLiteral("at https://example.vn/a b?otp=******");
        QTest::newRow("another address")
            << QStringLiteral("https://example.vn/x")
            << QStringLiteral(
                   "redirect to http://u:p@other.vn/cb?signature=s1&privateKey=k2&verificationCode=7 refused")
            << QStringLiteral(
                   "redirect to "
                   "http://other.vn/cb?signature=******&privateKey=******&verificationCode=****** refused");
        QTest::newRow("no address") << secretUrl << QStringLiteral("time-out") << QStringLiteral("time-out");
        QTest::newRow("no secret") << QStringLiteral("https://example.vn/api/p?page=0")
                                   << QStringLiteral("Error transferring https://example.vn/api/p?page=0")
                                   << QStringLiteral("Error transferring https://example.vn/api/p?page=0");
    }

    void failureTextAddressesAreMasked() {
        QFETCH(QString, url);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        kmt::httplog::NetOptions exchange;
        exchange.reqOptions.url = QUrl(url);
        QCOMPARE(kmt::httplog::shownError(exchange), QString());
        exchange.errOptions = kmt::httplog::ErrOptions{1, text};
        QCOMPARE(kmt::httplog::shownError(exchange), shown);
    }

    // Through a real failed request: the pool keeps the failure's text as it came, the view
    // shows it masked.
    void failedRequestShowsItsFailureMasked() {
        kmt::test::FakeServer server;
        server.on("GET", "/api/e", FakeReply::raw(500, "<html/>"));
        LogPoolManager pool;
        QUrl base = server.baseUrl();
        base.setUserInfo(QStringLiteral("admin:hunter2"));
        kmt::EnvSwitcher env(kmt::ServerAddresses{base.toString(), {}, {}});
        kmt::BaseRequest baseRequest(&env, &pool);
        kmt::SendArgs args;
        args.jsonMap = kmt::RequestMap{{"page", 0}, {"token", "abc123"}};
        kmt::test::await(
            sendIgnoringErrors(&baseRequest, QStringLiteral("/api/e"), kmt::RequestMethod::GET, args));
        const kmt::httplog::NetOptions* exchange = pool.find(pool.keys().first());
        QVERIFY(exchange->errOptions);
        QVERIFY2(exchange->errOptions->errorMsg.contains(QLatin1String("abc123")),
                 qPrintable(exchange->errOptions->errorMsg));
        const QString shown = kmt::httplog::shownError(*exchange);
        QVERIFY2(!shown.contains(QLatin1String("abc123")) && !shown.contains(QLatin1String("hunter2")) &&
                     shown.contains(QLatin1String("/api/e?")) &&
                     shown.contains(QString::fromLatin1(kmt::httplog::kMask)),
                 qPrintable(shown));
    }

    // A failure is recorded as its kind and its message.
    void failureIsRecordedWithItsKind_data() {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("recorded"); // the start of the recorded text
        QTest::newRow("time-out") << FakeReply::json(200, kmt::test::accepted(), 3000)
                                  << QStringLiteral("RequestError [receive time-out]: time-out");
        QTest::newRow("status") << FakeReply::raw(500, "<html/>")
                                << QStringLiteral("RequestError [bad response]: Error transferring");
        QTest::newRow("connection") << FakeReply::dropped()
                                    << QStringLiteral("RequestError [connection error]: ");
    }

    void failureIsRecordedWithItsKind() {
        QFETCH(FakeReply, reply);
        QFETCH(QString, recorded);
        kmt::test::FakeServer server;
        server.on("GET", "/api/e", reply);
        LogPoolManager pool;
        kmt::EnvSwitcher env(kmt::ServerAddresses{server.baseUrl(), {}, {}});
        kmt::BaseRequest baseRequest(&env, &pool);
        kmt::RequestOptions options;
        options.receiveTimeoutMs = 300;
        baseRequest.setDefaultOptions(options);
        kmt::test::await(
            sendIgnoringErrors(&baseRequest, QStringLiteral("/api/e"), kmt::RequestMethod::GET, {}));
        const kmt::httplog::NetOptions* exchange = pool.find(pool.keys().first());
        QVERIFY(exchange->errOptions);
        QVERIFY2(exchange->errOptions->errorMsg.startsWith(recorded),
                 qPrintable(exchange->errOptions->errorMsg));
    }

    void timeText() {
        QCOMPARE(kmt::httplog::getTimeStr(QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7, 12))),
                 QStringLiteral("2024.03.01-09:05:07:12"));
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
