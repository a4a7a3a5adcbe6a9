#include "sample_server/sample_server.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

class TestSampleServer : public QObject {
    Q_OBJECT

    sample::SampleServer m_server;
    QNetworkAccessManager m_nam;
    QString m_base;

    QPair<int, QJsonObject> post(const QString& path, const QJsonObject& body) {
        QNetworkRequest request(QUrl(m_base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* reply = m_nam.post(request, QJsonDocument(body).toJson());
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(5000);
        reply->deleteLater();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

    QPair<int, QJsonObject> send(const QByteArray& verb, const QString& path, const QByteArray& token,
                                 const QJsonObject& body = {}) {
        QNetworkRequest request(QUrl(m_base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("Authorization", "Bearer " + token);
        QNetworkReply* reply = m_nam.sendCustomRequest(request, verb, QJsonDocument(body).toJson());
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(5000);
        reply->deleteLater();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

    QByteArray login() {
        const auto [status, body] =
            post(QStringLiteral("/api/client/common/authenticate"),
                 {{"username", m_server.sampleUserName()}, {"password", m_server.samplePassword()}});
        return body.value("data").toObject().value("id_token").toString().toLatin1();
    }

private Q_SLOTS:
    void initTestCase() {
        const quint16 port = m_server.start();
        QVERIFY(port != 0);
        m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

    void authenticateGivesTokenAndTwoCompanies() {
        const auto [status, body] =
            post(QStringLiteral("/api/client/common/authenticate"), {{"username", m_server.sampleUserName()},
                                                                     {"password", m_server.samplePassword()},
                                                                     {"companyId", QJsonValue::Null}});
        QCOMPARE(status, 200);
        QCOMPARE(body.value("status").toBool(), true);
        const QJsonObject data = body.value("data").toObject();
        QVERIFY(!data.value("id_token").toString().isEmpty());
        QCOMPARE(data.value("companies").toArray().size(), 2);
        QVERIFY(!data.contains("password"));
    }

    void authenticateChoosesTheGivenCompany_data() {
        QTest::addColumn<QJsonValue>("companyId");
        QTest::newRow("number") << QJsonValue(2002);
        QTest::newRow("text") << QJsonValue("2002");
    }

    void authenticateChoosesTheGivenCompany() {
        QFETCH(QJsonValue, companyId);
        const auto [status, body] =
            post(QStringLiteral("/api/client/common/authenticate"), {{"username", m_server.sampleUserName()},
                                                                     {"password", m_server.samplePassword()},
                                                                     {"companyId", companyId}});
        QCOMPARE(status, 200);
        QCOMPARE(body.value("data").toObject().value("companyId").toInteger(), 2002);
    }

    void wrongPasswordIsRefused() {
        const auto [status, body] = post(QStringLiteral("/api/client/common/authenticate"),
                                         {{"username", m_server.sampleUserName()}, {"password", "wrong"}});
        QCOMPARE(status, 500);
        QCOMPARE(body.value("status").toBool(true), false);
        QCOMPARE(body.value("message").toString(), QStringLiteral("BAD_CREDENTIALS"));
    }

    void unknownPathGivesJsonFailureEnvelope() {
        const auto [status, body] = post(QStringLiteral("/api/client/nowhere"), {});
        QCOMPARE(status, 404);
        QCOMPARE(body.value("status").toBool(true), false);
        QVERIFY(!body.value("reason").toString().isEmpty());
    }

    void configCallsNeedAnIssuedToken_data() {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::newRow("company configs")
            << QByteArray("GET") << QStringLiteral("/api/client/page/config/get-company-configs/2001");
        QTest::newRow("owner info") << QByteArray("GET")
                                    << QStringLiteral("/api/client/common/get-owner-info/2001");
        QTest::newRow("update") << QByteArray("PUT")
                                << QStringLiteral("/api/client/page/config/update-invoice-config");
    }

    void configCallsNeedAnIssuedToken() {
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        const auto [status, body] = send(verb, path, "not-a-token", {{"comId", 2001}});
        QCOMPARE(status, 401);
        QCOMPARE(body.value("status").toBool(true), false);
        QVERIFY(!body.value("reason").toString().isEmpty());
    }

    void companyConfigsOfEachCompany() {
        const QByteArray token = login();
        const auto [status, body] =
            send("GET", QStringLiteral("/api/client/page/config/get-company-configs/2002"), token);
        QCOMPARE(status, 200);
        QCOMPARE(body.value("status").toBool(), true);
        const QJsonObject data = body.value("data").toObject();
        QCOMPARE(data.value("comId").toInteger(), 2002);
        QCOMPARE(data.value("invoicePattern").toString(), QStringLiteral("2C25TBC"));
        // The display configuration is a JSON list carried as text.
        const QJsonDocument display =
            QJsonDocument::fromJson(data.value("displayConfig").toString().toUtf8());
        QVERIFY(display.isArray());
        QVERIFY(!display.array().isEmpty());
    }

    void ownerInfoWithPatterns() {
        const QByteArray token = login();
        const auto [status, body] =
            send("GET", QStringLiteral("/api/client/common/get-owner-info/2001"), token);
        QCOMPARE(status, 200);
        const QJsonObject data = body.value("data").toObject();
        QCOMPARE(data.value("comId").toInteger(), 2001);
        QVERIFY(!data.value("taxRegisterCode").toString().isEmpty());
        QCOMPARE(data.value("patterns").toArray().size(), 2);
    }

    void unknownCompanyIsRefused() {
        const QByteArray token = login();
        const auto [status, body] =
            send("GET", QStringLiteral("/api/client/common/get-owner-info/999"), token);
        QCOMPARE(body.value("status").toBool(true), false);
        QVERIFY(status >= 400);
    }

    void updatedConfigIsReadBack() {
        const QByteArray token = login();
        auto [status, body] =
            send("GET", QStringLiteral("/api/client/page/config/get-company-configs/2001"), token);
        QJsonObject config = body.value("data").toObject();
        config.insert("overStock", 0);
        config.insert("invoicePattern", "1C26TPC");
        config.insert("unknownKey", 5);
        const auto [putStatus, putBody] =
            send("PUT", QStringLiteral("/api/client/page/config/update-invoice-config"), token, config);
        QCOMPARE(putStatus, 200);
        QCOMPARE(putBody.value("status").toBool(), true);

        std::tie(status, body) =
            send("GET", QStringLiteral("/api/client/page/config/get-company-configs/2001"), token);
        const QJsonObject after = body.value("data").toObject();
        QCOMPARE(after.value("overStock").toInt(-1), 0);
        QCOMPARE(after.value("invoicePattern").toString(), QStringLiteral("1C26TPC"));
        QVERIFY(!after.contains("unknownKey"));
    }
};

QTEST_GUILESS_MAIN(TestSampleServer)
#include "tst_sample_server.moc"
