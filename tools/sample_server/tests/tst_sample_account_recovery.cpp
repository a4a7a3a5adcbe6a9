// The sample server's password recovery and sign-up: the fixture's code, the signatures it checks
// and what a change or a new account does to the shop.

#include "sample_server/sample_server.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

namespace {

// Hashes the UTF-8 bytes and gives the digest as lower-case hex, so a text is signed the same way
// whatever letters it holds.
QString md5(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The signing constant comes from a build definition, which must expand to a string literal for
// QStringLiteral to take it.
const QString key = QStringLiteral(TALLYRA_ACCOUNT_SIGNING_KEY);

// The four parts are joined with no separator, so their order and the plain decimal form of the
// period are part of the signature.
QString passwordHash(const QString& user, const QString& password, qint64 period) {
    return md5(user + password + QString::number(period) + key);
}

// Integer division numbers the periods since the epoch: with a length P, times 0 to P-1 are period
// 0 and time P starts period 1.
qint64 currentPeriod() {
    return QDateTime::currentMSecsSinceEpoch() / qint64(TALLYRA_OTP_HASH_PERIOD_MS);
}

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so a password changed
// or an account made by one row is gone for the next.
class TestSampleAccountRecovery : public QObject {
    Q_OBJECT

    std::unique_ptr<sample::SampleServer> m_server;
    QNetworkAccessManager m_nam;
    QString m_base;

    // The server lives in this thread, so the wait must run the event loop for it to answer at
    // all. After 5 seconds without an answer the result is status 0 with an empty object. The
    // reply stays readable after deleteLater, which acts once control is back in the event loop.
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
    // A missing "status" reads as false, so a timeout or a body that is not JSON counts as a
    // refusal here.
    bool status(const QString& path, const QJsonObject& body) {
        return post(path, body).second.value("status").toBool();
    }
    // Judged by the token and not by "status", because a login with several companies is answered
    // with a token and status false.
    bool logsIn(const QString& user, const QString& password) {
        return !post(QStringLiteral("/api/client/common/authenticate"),
                     {{"username", user}, {"password", password}})
                    .second.value("data")
                    .toObject()
                    .value("id_token")
                    .toString()
                    .isEmpty();
    }
    // Read from the running server's memory, so the tests follow the fixture when its code
    // changes.
    QString code() const {
        return m_server->fixture(QStringLiteral("accounts.json")).value(u"otp").toString();
    }

    // The signature covers the same user and password as the body, so a caller can spoil the
    // period or the code separately and know which one was refused.
    QJsonObject change(const QString& password, qint64 period, const QString& otp) {
        return {{"username", "0900000002"},
                {"newPassword", password},
                {"confirmPassword", password},
                {"otp", otp},
                {"hash", passwordHash(QStringLiteral("0900000002"), password, period)}};
    }
    static QJsonObject account(const QString& phone, const QString& hash) {
        return {{"companyName", "Quán Mới"},
                {"companyTaxCode", "0109999999"},
                {"fullName", "Chủ Mới"},
                {"username", phone},
                {"email", ""},
                {"phoneNumber", phone},
                {"hashCode", hash}};
    }

private Q_SLOTS:
    // The system picks a free port on every start, so the base address has to be rebuilt with the
    // server.
    void init() {
        m_server = std::make_unique<sample::SampleServer>();
        const quint16 port = m_server->start();
        QVERIFY(port != 0);
        m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    }
    void cleanup() { m_server.reset(); }

    void codeIsSentOnlyToKnownAccounts() {
        QVERIFY(status(QStringLiteral("/api/client/common/forgot-password"), {{"username", "0900000002"}}));
        const auto [http, body] =
            post(QStringLiteral("/api/client/common/forgot-password"), {{"username", "nobody"}});
        QCOMPARE(http, 400);
        // The default of true makes a missing "status" fail the check instead of passing as a
        // refusal.
        QCOMPARE(body.value("status").toBool(true), false);
        QVERIFY(!body.value("reason").toString().isEmpty());
    }

    void onlyTheFixtureCodeIsAccepted() {
        QVERIFY(status(QStringLiteral("/api/p/client/page/otp/check-otp"),
                       {{"username", "0900000002"}, {"otp", code()}}));
        QVERIFY(!status(QStringLiteral("/api/p/client/page/otp/check-otp"),
                        {{"username", "0900000002"}, {"otp", "000000"}}));
        QVERIFY(!status(QStringLiteral("/api/client/common/register/otp/check"),
                        {{"username", "0911222333"}, {"otp", "000000"}}));
    }

    void passwordChangeNeedsCodeAndSignature_data() {
        QTest::addColumn<qint64>("periodShift");
        QTest::addColumn<bool>("rightCode");
        QTest::addColumn<bool>("changed");
        // With the current period N, signatures for N and N-1 are taken and one for N-2 is
        // refused, although its code is right.
        QTest::newRow("signed now") << qint64(0) << true << true;
        QTest::newRow("signed in the period before") << qint64(-1) << true << true;
        QTest::newRow("signed two periods ago") << qint64(-2) << true << false;
        // The signature is good in this row, so the refusal can come from the code alone.
        QTest::newRow("wrong code") << qint64(0) << false << false;
    }
    void passwordChangeNeedsCodeAndSignature() {
        QFETCH(qint64, periodShift);
        QFETCH(bool, rightCode);
        QFETCH(bool, changed);
        const QJsonObject body = change(QStringLiteral("fresh-789"), currentPeriod() + periodShift,
                                        rightCode ? code() : QStringLiteral("000000"));
        QCOMPARE(status(QStringLiteral("/api/p/client/user/change-password-otp"), body), changed);
        // The old password must stop working exactly when the new one starts, and a refused change
        // must leave the old one in force.
        QCOMPARE(logsIn(QStringLiteral("0900000002"), QStringLiteral("fresh-789")), changed);
        QCOMPARE(logsIn(QStringLiteral("0900000002"), QStringLiteral("sample-123")), !changed);
    }

    void signUpCreatesAnAccountThatLogsIn() {
        const QString phone = QStringLiteral("0911222333");
        QVERIFY(status(QStringLiteral("/api/client/common/register/otp/send"),
                       {{"companyTaxCode", "0109999999"}, {"email", ""}, {"phoneNumber", phone}}));
        // A record not signed with the shared constant is refused and creates nothing.
        QVERIFY(
            !status(QStringLiteral("/api/client/common/register"), account(phone, md5(QStringLiteral("x")))));
        QVERIFY(!logsIn(phone, QStringLiteral("sample-123")));
        QVERIFY(status(QStringLiteral("/api/client/common/register"),
                       account(phone, md5(QStringLiteral("0109999999") + phone + key))));
        // The sign-up record carries no password: the new account logs in with the one the server
        // gives it.
        QVERIFY(logsIn(phone, QStringLiteral("sample-123")));
        // The phone is now taken.
        QVERIFY(!status(QStringLiteral("/api/client/common/register/otp/send"),
                        {{"companyTaxCode", ""}, {"email", ""}, {"phoneNumber", phone}}));
        // The same correctly signed record as before, so it is refused for the taken phone and not
        // for its signature.
        QVERIFY(!status(QStringLiteral("/api/client/common/register"),
                        account(phone, md5(QStringLiteral("0109999999") + phone + key))));
    }
};

QTEST_GUILESS_MAIN(TestSampleAccountRecovery)
#include "tst_sample_account_recovery.moc"
