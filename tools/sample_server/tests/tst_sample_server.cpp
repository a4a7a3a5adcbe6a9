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

    void authenticateChoosesTheGivenCompany() {
        const auto [status, body] =
            post(QStringLiteral("/api/client/common/authenticate"), {{"username", m_server.sampleUserName()},
                                                                     {"password", m_server.samplePassword()},
                                                                     {"companyId", 2002}});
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
};

QTEST_GUILESS_MAIN(TestSampleServer)
#include "tst_sample_server.moc"
