// The stand-alone start of a feature package: the development account comes from the
// environment, logs in with trimmed credentials, stores them, loads the company's settings and
// runs the package's action; wrong credentials and an account of several companies stop on the
// splash with their messages.

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_core/wiring/startup_steps.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/login_state_samples.h"
#include "support/map_translator.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QTest>

using kmt::test::FakeReply;

namespace {

// The 12 in the paths below is the companyId of loginData() and of the stored last company. They
// must change together, or the settings requests miss the scripted routes.
const QString authPath = QStringLiteral("/api/client/common/authenticate");
const QString configPath = QStringLiteral("/api/client/page/config/get-company-configs/12");
const QString ownerPath = QStringLiteral("/api/client/common/get-owner-info/12");

QJsonObject loginData() {
    return {{"id_token", "tok-dev"},    {"userName", "dev-user"},
            {"fullName", "Dev"},        {"id", 7},
            {"companyId", 12},          {"permissionList", QJsonArray{"0702"}},
            {"companies", QJsonArray{}}};
}

// The accounts package's part, as the stand-alone start sees it: stores the chosen company.
class RecordingSession : public QObject, public kmt::LoginSession {
public:
    explicit RecordingSession(kmt::AppBox* box) : m_box(box) {}
    QCoro::Task<bool> saveSession(kmt::LoginResponse reply, std::optional<qint64> companyId) override {
        saved.append(reply.idToken);
        // Keeps the company as it was passed in, because the box below gets company 12 whatever
        // was chosen.
        chosen = companyId;
        // Token and company go into the app's box, where the steps after the login can find them;
        // a session that only recorded its calls would leave them without a company.
        co_await m_box->put(QString::fromLatin1(kmt::app_info::keyToken), reply.idToken);
        co_await m_box->put(QString::fromLatin1(kmt::app_info::keyLastCompany),
                            QVariant::fromValue(kmt::test::fullLastCompany(12)));
        co_return true;
    }
    void grantPermissions(const QStringList& list) override { granted = list; }
    // The stand-alone start logs in with the environment's account, never through a re-login.
    QCoro::Task<kmt::ReLoginAnswer> reLogin(std::optional<qint64>, kmt::ReLoginOptions) override {
        ++reLogins;
        co_return kmt::ReLoginAnswer{};
    }

    int reLogins = 0;
    QStringList saved;
    std::optional<qint64> chosen;
    QStringList granted;

private:
    kmt::AppBox* m_box;
};

// The shared package's screen scale, as the stand-alone start sees it: records how many requests
// had gone out when it was taken.
class RecordingDesignScale : public QObject, public kmt::DesignScale {
public:
    explicit RecordingDesignScale(const kmt::test::FakeServer& server) : m_server(server) {}
    // Appends instead of overwriting, so the list shows both when the scale was taken and how
    // often: {0} means once, before any request.
    void initDesignApp() override { requestsBefore.append(m_server.requests().size()); }
    QList<qsizetype> requestsBefore;

private:
    const kmt::test::FakeServer& m_server;
};

QJsonObject configWithPattern(const char* pattern) {
    return kmt::test::accepted(QJsonObject{{"comId", 12}, {"invoicePattern", pattern}});
}

// The login's answer for an account of several companies and none named: refused, with the
// companies to choose from.
QJsonObject chooseCompany() {
    // A refusal that still carries the login data, token included. This lets the test prove that
    // the token of a refused login is not kept.
    QJsonObject reply = kmt::test::refused(QStringLiteral("Vui lòng chọn cửa hàng"));
    reply.insert("data", loginData());
    return reply;
}

} // namespace

// Drives the whole start through BoxStoreController against a scripted server. Each test gets a
// fresh fixture, scripts the answers, calls run() and then checks the requests, the stored values
// and whether the package's action ran.
class TestStandaloneStart : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::AppFixture> m_app;
    // Owned here; the registry is given only its address.
    std::unique_ptr<kmt::Permission> m_permission;
    // Counts runs of the package's action: 1 after a complete start, 0 when it stopped on the
    // splash.
    int m_ran = 0;

    // Runs the start with `model` and waits until it has ended.
    void run(std::optional<kmt::LoginModel> model) {
        // An empty `model` stands for a start without a development account. The action passed in
        // only counts, so a test can tell whether the start got that far.
        auto* controller = new kmt::BoxStoreController(
            &m_app->registry, [this] { ++m_ran; }, std::move(model), m_app->folder.path());
        controller->setFeedback(&m_app->feedback);
        controller->onInit();
        // onInit() only sets the start going; it is over when no launched action is left.
        QTRY_VERIFY_WITH_TIMEOUT(controller->runningActions() == 0, 15000);
        // Copied out before the delete, since the tests read them when the controller is gone.
        m_lastFailure = controller->failureText();
        m_loggedIn = controller->loggedIn();
        delete controller;
    }
    QString m_lastFailure;
    bool m_loggedIn = false;

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void init() {
        m_app = std::make_unique<kmt::test::AppFixture>();
        m_permission = std::make_unique<kmt::Permission>();
        m_app->registry.put(m_permission.get());
        // One test object serves all the tests, so the count would otherwise carry over from the
        // test before.
        m_ran = 0;
    }

    void cleanup() {
        // Goes before the fixture, whose registry was given its address in init().
        m_permission.reset();
        m_app.reset();
    }

    void accountComesFromTheEnvironment_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("companyId");
        // An empty company is allowed: the account is valid and the expected 0 stands for no
        // company.
        QTest::newRow("user and password") << "dev"
                                           << "pw"
                                           << "" << true << qint64(0);
        // Blanks around the number are accepted, so " 12 " gives company 12.
        QTest::newRow("with a company") << "dev"
                                        << "pw"
                                        << " 12 " << true << qint64(12);
        QTest::newRow("no user") << ""
                                 << "pw"
                                 << "" << false << qint64(0);
        // Three blanks count as no user at all.
        QTest::newRow("blank user") << "   "
                                    << "pw"
                                    << "" << false << qint64(0);
        QTest::newRow("no password") << "dev"
                                     << ""
                                     << "" << false << qint64(0);
        // A company that can't be read makes the whole account invalid; it is not just left out.
        QTest::newRow("company not a number") << "dev"
                                              << "pw"
                                              << "twelve" << false << qint64(0);
    }

    void accountComesFromTheEnvironment() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, company);
        QFETCH(bool, valid);
        QFETCH(qint64, companyId);
        qputenv("TALLYRA_DEV_USER", user.toUtf8());
        qputenv("TALLYRA_DEV_PASSWORD", password.toUtf8());
        qputenv("TALLYRA_DEV_COMPANY_ID", company.toUtf8());
        const std::optional<kmt::LoginModel> model = kmt::standaloneLoginFromEnvironment();
        // The variables belong to the whole process. They are removed before the first comparison,
        // because a failing QCOMPARE leaves the function at once and would hand them on to later
        // tests.
        qunsetenv("TALLYRA_DEV_USER");
        qunsetenv("TALLYRA_DEV_PASSWORD");
        qunsetenv("TALLYRA_DEV_COMPANY_ID");
        QCOMPARE(model.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(model->username, user);
        QCOMPARE(model->password, password);
        // No company and company 0 look alike here, so the data rows use 0 only for the first.
        QCOMPARE(model->companyId.value_or(0), companyId);
    }

    void withoutAnAccountTheSplashSaysWhatToSet() {
        const kmt::test::MapTranslator texts({{"standalone_noAccount", "Đặt TALLYRA_DEV_USER"}});
        run(std::nullopt);
        QCOMPARE(m_lastFailure, QStringLiteral("Đặt TALLYRA_DEV_USER"));
        // Without an account nothing may reach the server, not even a login attempt.
        QVERIFY(m_app->server.requests().isEmpty());
        QCOMPARE(m_ran, 0);
    }

    // Blanks around the account are dropped before it is sent and stored; the session, the
    // permissions and the company's settings follow, and a refused store configuration still lets
    // the action run.
    void logsInWithTheTrimmedAccountAndRunsTheAction() {
        RecordingSession session(&m_app->appBox);
        // Registered under the interface, the type by which the start can look it up without
        // knowing the accounts package.
        m_app->registry.put<kmt::LoginSession>(&session);
        m_app->server.on("POST", authPath, FakeReply::json(200, kmt::test::accepted(loginData())));
        // Refused in the envelope with HTTP status 200, so this is the server's own answer and not
        // a transport failure.
        m_app->server.on("GET", configPath, FakeReply::json(200, kmt::test::refused("NO_CONFIG")));
        m_app->server.on("GET", ownerPath, FakeReply::json(200, kmt::test::accepted(QJsonObject{})));
        kmt::LoginModel model;
        // Spaces and a tab around the name, and spaces around the password, show that both are
        // trimmed and not only the name.
        model.username = QStringLiteral("  dev-user \t");
        model.password = QStringLiteral(" pw-1 ");
        model.companyId = 12;
        run(model);

        const auto logins = m_app->server.requestsTo("POST", authPath);
        QCOMPARE(logins.size(), 1);
        const QJsonObject sent = QJsonDocument::fromJson(logins.first().body).object();
        QCOMPARE(sent.value("username").toString(), QStringLiteral("dev-user"));
        QCOMPARE(sent.value("password").toString(), QStringLiteral("pw-1"));
        // The company goes out as JSON text. Had it been sent as a number, toString() would give
        // an empty string and the comparison would fail.
        QCOMPARE(sent.value("companyId").toString(), QStringLiteral("12"));
        // Read back from the key store: the stored name must be the trimmed one, not the one
        // typed.
        QCOMPARE(kmt::test::await(m_app->secureStorage.readData(
                     QString::fromLatin1(kmt::SecureStorage::keyLoginUserName))),
                 std::optional<QString>(QStringLiteral("dev-user")));
        QCOMPARE(kmt::test::await(m_app->secureStorage.readData(
                     QString::fromLatin1(kmt::SecureStorage::keyLoginPassword))),
                 std::optional<QString>(QStringLiteral("pw-1")));
        // The whole list is compared, so a second saveSession() call would fail here as well.
        QCOMPARE(session.saved, QStringList{QStringLiteral("tok-dev")});
        QCOMPARE(session.chosen, std::optional<qint64>(12));
        QCOMPARE(session.granted, QStringList{QStringLiteral("0702")});
        QCOMPARE(m_app->appInfor.lastCompany.id, std::optional<qint64>(12));
        // The settings of the company: the short form and then the full one, each asked once more.
        QCOMPARE(m_app->server.requestsTo("GET", configPath).size(), 2);
        QCOMPARE(m_app->server.requestsTo("GET", ownerPath).size(), 2);
        QVERIFY(m_loggedIn);
        QCOMPARE(m_ran, 1);
        // The configuration was refused twice, yet the user must not be shown an error for it.
        QVERIFY(m_app->feedback.callsOf(QStringLiteral("errorMessage")).isEmpty());
    }

    // The screen scale is taken once the splash shows, before the login goes out; then the two
    // settings refreshes run at once: the owner information is asked while the store
    // configuration's answer is still on its way.
    void scaleFirstThenBothRefreshesAtOnce() {
        RecordingSession session(&m_app->appBox);
        m_app->registry.put<kmt::LoginSession>(&session);
        RecordingDesignScale design(m_app->server);
        m_app->registry.put<kmt::DesignScale>(&design);
        m_app->server.on("POST", authPath, FakeReply::json(200, kmt::test::accepted(loginData())));
        // The short form first, then the full one, answered late.
        m_app->server.queue("GET", configPath,
                            {FakeReply::json(200, configWithPattern("P-SHORT")),
                             FakeReply::json(200, configWithPattern("P-FULL"), 400)});
        QStringList patternWhenOwnerAsked;
        // The handler runs when the owner request arrives, so it catches the invoice pattern the
        // app holds at that very moment.
        m_app->server.on("GET", ownerPath, [&](const kmt::test::RecordedRequest&) {
            patternWhenOwnerAsked.append(m_app->appInfor.lastCompany.invoicePattern.value_or(QString()));
            return FakeReply::json(200, kmt::test::accepted(QJsonObject{{"comId", 12}}));
        });
        kmt::LoginModel model;
        model.username = QStringLiteral("dev-user");
        model.password = QStringLiteral("pw-1");
        model.companyId = 12;
        run(model);
        QCOMPARE(design.requestsBefore, QList<qsizetype>{0});
        // The second entry is the telling one. The full configuration is held back 400 ms, so an
        // owner request sent alongside it still finds P-SHORT; had it waited for that answer, it
        // would have found P-FULL.
        QCOMPARE(patternWhenOwnerAsked, (QStringList{QStringLiteral("P-SHORT"), QStringLiteral("P-SHORT")}));
        // The late answer is still applied before the start ends.
        QCOMPARE(m_app->appInfor.lastCompany.invoicePattern,
                 std::optional<QString>(QStringLiteral("P-FULL")));
        QCOMPARE(m_ran, 1);
    }

    // Without the accounts package the token and the permissions are still kept.
    void withoutTheAccountsPackageTheTokenIsKept() {
        m_app->server.on("POST", authPath, FakeReply::json(200, kmt::test::accepted(loginData())));
        // No company is named and no settings route is scripted; the action must run all the same.
        kmt::LoginModel model;
        model.username = QStringLiteral("dev-user");
        model.password = QStringLiteral("pw-1");
        run(model);
        // With no LoginSession registered, the start itself has to put the token in the box and
        // grant the permissions.
        QCOMPARE(m_app->appBox.token(), QStringLiteral("tok-dev"));
        QVERIFY(m_permission->isGranted(QStringLiteral("0702")));
        QCOMPARE(m_ran, 1);
    }

    void splashShowsWhyTheStartStopped_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(400, 860);
        QTest::newRow("tablet") << QSize(1280, 860);
    }

    void splashShowsWhyTheStartStopped() {
        QFETCH(QSize, size);
        const kmt::test::MapTranslator texts(
            {{"standalone_noAccount", "Chưa có tài khoản phát triển"}, {"label_appName", "Tallyra"}});
        kmt::BoxStoreController controller(
            &m_app->registry, [] {}, std::nullopt, m_app->folder.path());
        controller.setFeedback(&m_app->feedback);
        // Declared after the controller, so the page is destroyed first and never holds a
        // controller that is gone.
        kmt::test::QmlHarness harness;
        harness.window().resize(size);
        auto* page = qobject_cast<QQuickItem*>(
            harness.load(QUrl(QStringLiteral("qrc:/Kmt/Core/splash/StandaloneSplashPage.qml")),
                         {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(&controller)}}));
        QVERIFY(page);
        page->setSize(size);
        harness.window().show();
        // Checked before onInit(): the message belongs to a start that has stopped, not to one
        // that hasn't begun.
        QVERIFY(!harness.find("standaloneSplashFailure")->isVisible());
        // The logo on the splash picture, both drawn.
        QQuickItem* logo = harness.find("standaloneSplashLogo");
        QVERIFY(logo->isVisible());
        QTRY_COMPARE(logo->property("status").toInt(), 1); // Image.Ready
        // A loaded image can still be laid out with no size, so being ready is not enough.
        QVERIFY(logo->width() > 0 && logo->height() > 0);
        QTRY_COMPARE(harness.find("standaloneSplashPicture")->property("status").toInt(), 1);
        controller.onInit();
        QTRY_COMPARE(controller.runningActions(), 0);
        KMT_WAIT_FOR_ITEM(harness, "standaloneSplashFailure");
        QCOMPARE(harness.find("standaloneSplashFailure")->property("text").toString(),
                 QStringLiteral("Chưa có tài khoản phát triển"));
        KMT_SCREENSHOT(harness, QStringLiteral("standalone_splash_") + QTest::currentDataTag());
        KMT_VERIFY_QML_CLEAN(harness);
        controller.onClose();
    }

    void refusalsStopOnTheSplash_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stored");
        QTest::newRow("wrong credentials")
            << kmt::test::refused("PASSWORD_INVALID") << QStringLiteral("wrong") << false;
        // The credentials are right here and only the company is missing, so name and password are
        // stored. After wrong credentials they must not be.
        QTest::newRow("several companies") << chooseCompany() << QStringLiteral("company") << true;
    }

    void refusalsStopOnTheSplash() {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        QFETCH(bool, stored);
        const kmt::test::MapTranslator texts(
            {{"standalone_wrongAccount", "wrong"}, {"standalone_needCompanyId", "company"}});
        // Both refusals come with HTTP status 200, so the start has to tell them apart by the
        // envelope.
        m_app->server.on("POST", authPath, FakeReply::json(200, reply));
        kmt::LoginModel model;
        model.username = QStringLiteral("dev-user");
        model.password = QStringLiteral("pw-1");
        run(model);
        const auto errors = m_app->feedback.callsOf(QStringLiteral("errorMessage"));
        // Exactly one message: the failure must not be reported a second time on its way up.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().text, message);
        QCOMPARE(m_ran, 0);
        QVERIFY(!m_loggedIn);
        // For several companies the refused reply did contain "tok-dev", so an empty token shows
        // that it was left out on purpose.
        QVERIFY(m_app->appBox.token().isEmpty());
        const std::optional<QString> user = kmt::test::await(
            m_app->secureStorage.readData(QString::fromLatin1(kmt::SecureStorage::keyLoginUserName)));
        QCOMPARE(user.has_value(), stored);
    }
};

// The splash test opens a window, so this needs a GUI application, not the guiless main.
QTEST_MAIN(TestStandaloneStart)
#include "tst_standalone_start.moc"
