// The login procedure against the fake server on loopback, a real store in a temporary folder and
// the session's key store: what each reply stores, shows and where it leads.

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_core/wiring/screen_orientation.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_account/controller/login_ctrl.h"
#include "kmt_feat_account/controller/select_company_ctrl.h"
#include "kmt_feat_account/routes/route_page_account.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/manual_link_state.h"
#include "support/map_translator.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::account;

namespace {

// The login page, the company choice and the silent re-login all post to this path, so the tests
// tell the three apart by the body sent, not by the address.
const QString authPath = QStringLiteral("/api/client/common/authenticate");
// Given to Login as a service in init() and used again as the typed or stored password in
// defaultPasswordForcesTheChange. Both uses must share one text, since the forced change is
// expected for exactly this password.
const QString defaultPassword = QStringLiteral("Def@ult1");

// The id and the name are what the checks compare; phone, address and tax code are the same for
// each company and serve to give the reply a full shape.
QJsonObject company(qint64 id, const QString& name) {
    return {{"id", id}, {"name", name}, {"phone", "024"}, {"address", "Hà Nội"}, {"taxCode", "0101"}};
}

// The token is derived from companyId, so a test can see whose token was stored: 12 gives
// "tok-12", and the default 0 gives "tok-0". companyId is independent of the companies list, which
// lets a row name company 22 as the user's while the list starts with 21.
QJsonObject loginData(const QJsonArray& companies, qint64 companyId = 0) {
    return {{"id_token", "tok-" + QString::number(companyId)},
            {"userName", "0900000001"},
            {"fullName", "Nguyễn Văn An"},
            {"role", "ROLE_OWNER"},
            {"permissions", "p"},
            {"id", 1001},
            {"companyId", companyId},
            {"permissionList", QJsonArray{"0102"}},
            {"companies", companies}};
}

// The wrapper around a server reply. Passing QJsonValue::Undefined as data leaves the key out of
// the body altogether, which is how the rows build a reply "without data"; a null value would
// still be sent as a key.
QJsonObject envelope(bool status, const QJsonValue& data, const QJsonArray& message = {},
                     const QString& reason = {}) {
    QJsonObject body{{"status", status}, {"message", message}, {"reason", reason}};
    if (!data.isUndefined())
        body.insert("data", data);
    return body;
}

// A full store configuration whose display configuration shows the bill list.
QJsonObject configOf(qint64 id) {
    // The pattern follows the id, so company 1 gets "P1" and a check can tell whose configuration
    // is in force. displayConfig is a text that itself holds JSON, not a nested array, hence the
    // raw string.
    return {{"comId", id},
            {"invoicePattern", "P" + QString::number(id)},
            {"typeDiscount", 2},
            {"displayConfig", R"([{"code":"BILL","displayName":"Hóa đơn","position":1,"active":true}])"}};
}

// One entry of the "companies" argument given to the choice page. The lists are compared whole, so
// an entry carrying any further key, such as the phone, would fail the comparison.
QVariant choice(qint64 id, const QString& name) {
    return QVariantMap{{"id", id}, {"name", name}};
}

// The platform's screen orientation, recording each preference asked.
class RecordingScreenOrientation final : public QObject, public ScreenOrientation {
public:
    // The outer list has one entry for each call and the inner one holds that call's preference,
    // so a test can tell "never asked" from "asked with an empty list".
    QList<QList<ScreenOrientationKind>> asked;
    void setPreferredOrientations(const QList<ScreenOrientationKind>& orientations) override {
        asked.append(orientations);
    }
};

// Makes a list of exactly one message. An empty code still gives a list with an entry in it, which
// is a different case from passing no message. The text "m" is fixed, so a snack bar showing it
// would not match any expected text.
QJsonArray messageWithCode(const QString& code) {
    return {QJsonObject{{"code", code}, {"message", "m"}}};
}

} // namespace

// Each test gets a new application fixture, permission table, link state and Login from init(). It
// registers server replies, drives a controller (LoginCtrlImp or SelectCompanyCtrlImp) or Login
// itself, waits for the work to end, and then reads the stores, the recorded feedback and the two
// signal spies. Controllers hold plain pointers to the Login and the link state, so a test keeps
// them as locals that are gone before cleanup() runs.
class TestLogin : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // The table that a reply's permissionList is granted into. The tests look for "0102", the one
    // entry that loginData() sends.
    std::unique_ptr<Permission> permission;
    // Starts as connected; the offline tests switch it with set(false) before they start a login.
    std::unique_ptr<test::ManualLinkState> link;
    // Shared by the controllers of one test, so the pages they lead to are reported by this one
    // object's signals.
    std::unique_ptr<Login> login;
    // Records Login::pageOpened: argument 0 is the route, argument 1 the map of page arguments.
    // Its size also proves that a login led to one page and not to two.
    std::unique_ptr<QSignalSpy> opened;
    // Records Login::pagePushed with the same argument order. The company choice is expected here
    // and not in the other spy.
    std::unique_ptr<QSignalSpy> pushed;
    // The texts on the right are the codes that interactiveReply sends through messageWithCode().
    // The snack bar keys expected there, such as login_userNotFound, have no entry here and are
    // compared as bare keys. Unlike the pointers above, this is one object for the whole run and
    // is not rebuilt between rows.
    test::MapTranslator m_texts{{{"login_PASSWORD_INVALID", "PASSWORD_INVALID"},
                                 {"login_ACCOUNT_NOT_ACTIVE", "ACCOUNT_NOT_ACTIVE"},
                                 {"login_USER_NOT_FOUND", "USER_NOT_FOUND"},
                                 {"login_COMPANY_NOT_FOUND", "COMPANY_NOT_FOUND"}}};

    // Used where a value is expected; the absence of a key is checked with containsKey() instead.
    QVariant stored(const char* key) const { return app->appBox.get(QString::fromLatin1(key)); }
    // Key store reads are asynchronous, so this waits for the answer. An empty optional means that
    // nothing is stored under the key, which the checks for forgotten credentials rely on.
    std::optional<QString> secure(const char* key) {
        return test::await(app->secureStorage.readData(QString::fromLatin1(key)));
    }

    // The page comes back without onInit() having run, so it has not looked for stored
    // credentials; tests about those call onInit() themselves. Its messages go to the fixture's
    // recorder.
    std::unique_ptr<LoginCtrlImp> loginPage() {
        auto ctrl = std::make_unique<LoginCtrlImp>(login.get(), link.get());
        ctrl->setFeedback(&app->feedback);
        return ctrl;
    }

    // Polls while the event loop runs, for at most 10 seconds. On a timeout the macro marks the
    // test as failed but returns from this helper only, so the caller carries on with its next
    // line. The choice controller is busy under the same key "login", so the default serves both
    // pages.
    static void waitIdle(BaseController& ctrl, const QString& key = QStringLiteral("login")) {
        QTRY_VERIFY_WITH_TIMEOUT(!ctrl.isBusy(key), 10000);
    }

    // Registers the two replies that a settings refresh reads for one company: the page
    // configuration and the owner information. Each has its own delay, so a test can decide which
    // of the two arrives last.
    void answerConfigs(qint64 id, const QString& pattern, const QString& url, int delayConfigMs = 0,
                       int delayOwnerMs = 0) {
        app->server.on("GET", QStringLiteral("/api/client/page/config/get-company-configs/%1").arg(id),
                       test::FakeReply::json(200,
                                             envelope(true, QJsonObject{{"comId", id},
                                                                        {"invoicePattern", pattern},
                                                                        {"displayConfig", "[]"}}),
                                             delayConfigMs));
        app->server.on("GET", QStringLiteral("/api/client/common/get-owner-info/%1").arg(id),
                       test::FakeReply::json(200,
                                             envelope(true, QJsonObject{{"comId", id},
                                                                        {"roundScaleUnitPrice", 2},
                                                                        {"bilvantoInvoiceUrl", url}}),
                                             delayOwnerMs));
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Qt Test calls this before each data row as well as before each plain test, so no row sees
    // what an earlier one stored, sent or granted.
    void init() {
        app = std::make_unique<test::AppFixture>();
        permission = std::make_unique<Permission>();
        link = std::make_unique<test::ManualLinkState>(true);
        // The services are plain pointers into the fixture and the permission table. Those objects
        // must therefore exist before Login is built and outlive it.
        LoginServices services;
        services.request = &app->request;
        services.appBox = &app->appBox;
        services.appInfor = &app->appInfor;
        services.secureStorage = &app->secureStorage;
        services.permission = permission.get();
        services.clock = &app->clock;
        services.defaultPassword = defaultPassword;
        login = std::make_unique<Login>(services);
        // The spies can be attached only once Login exists, and they are in place before a test
        // starts any login, so their counts begin at zero.
        opened = std::make_unique<QSignalSpy>(login.get(), &Login::pageOpened);
        pushed = std::make_unique<QSignalSpy>(login.get(), &Login::pagePushed);
    }

    // Takes things down in the reverse direction of init(): the spies first, then Login, and only
    // after it the objects whose addresses it was given. Resetting the fixture earlier would leave
    // Login with dangling pointers.
    void cleanup() {
        opened.reset();
        pushed.reset();
        login.reset();
        link.reset();
        permission.reset();
        app.reset();
    }

    // The login page made by its route: on a tablet its start asks the platform to keep the screen
    // upright; on a phone it asks nothing.
    void theLoginPageHoldsATabletUpright_data() {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("tablet") << true;
        QTest::newRow("phone") << false;
    }
    // The page is built by the route's own factory instead of loginPage(), so the test also covers
    // what the factory takes out of the registry.
    void theLoginPageHoldsATabletUpright() {
        QFETCH(bool, tablet);
        RecordingScreenOrientation screen;
        Navigator navigator(nullptr, &app->registry);
        navigator.setTabletLayout(tablet);
        app->registry.put(&navigator);
        app->registry.put(login.get());
        // The interface is named explicitly because the pointer has the type of the test double.
        // Without it the entry would be deduced as ManualLinkState, and the same goes for the
        // screen orientation below.
        app->registry.put<LinkState>(link.get());
        app->registry.put<ScreenOrientation>(&screen);
        const QList<Route> routes = RoutePageAccount::route();
        const auto loginRoute = std::find_if(routes.cbegin(), routes.cend(),
                                             [](const Route& r) { return r.name == route_names::login; });
        QVERIFY(loginRoute != routes.cend());
        std::unique_ptr<BaseController> page(loginRoute->controller(app->registry, {}));
        QVERIFY(page);
        // Building the page must not ask for an orientation yet; the request belongs to onInit().
        QVERIFY(screen.asked.isEmpty());
        page->setFeedback(&app->feedback);
        page->onInit();
        if (tablet) {
            QCOMPARE(screen.asked.size(), 1);
            QVERIFY(screen.asked.first() == QList<ScreenOrientationKind>{ScreenOrientationKind::PortraitUp});
        } else {
            QVERIFY(screen.asked.isEmpty());
        }
        page->onClose();
    }

    void interactiveReply_data() {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<qint64>("storedCompany"); // 0: nothing stored
        QTest::addColumn<QVariantList>("choices"); // empty: no choice page
        // A reply with data keeps the credentials sent and its permissions, whatever follows.
        QTest::addColumn<bool>("credentialsKept");

        const QJsonArray one{company(11, "Một")};
        QTest::newRow("one company is stored")
            << 200 << envelope(true, loginData(one, 11)) << QString() << qint64(11) << QVariantList() << true;
        // The list's order decides and not the reply's companyId: 21 comes first and is stored,
        // although the reply names 22. The token and the user still come from the reply, so they
        // are "tok-22" and company 22.
        QTest::newRow("status true takes the first of several")
            << 200 << envelope(true, loginData({company(21, "A"), company(22, "B")}, 22)) << QString()
            << qint64(21) << QVariantList() << true;
        // Traced: id 1 takes place one as "A", id 2 takes place two, the second id 1 renames place
        // one to "C", and id 3 takes place three. That leaves (1, C), (2, B), (3, D).
        const QJsonArray many{company(1, "A"), company(2, "B"), company(1, "C"), company(3, "D")};
        QTest::newRow("several: choice in reply order, repeated id keeps place, later name wins")
            << 200 << envelope(false, loginData(many)) << QString() << qint64(0)
            << QVariantList{choice(1, "C"), choice(2, "B"), choice(3, "D")} << true;
        // The refusals arrive with HTTP status 500, yet the expected text depends on the code in
        // the body, so an error status must not keep the body from being read.
        QTest::newRow("USER_NOT_FOUND")
            << 500 << envelope(false, QJsonValue::Undefined, messageWithCode("USER_NOT_FOUND"))
            << QStringLiteral("login_userNotFound") << qint64(0) << QVariantList() << false;
        QTest::newRow("PASSWORD_INVALID")
            << 500 << envelope(false, QJsonValue::Undefined, messageWithCode("PASSWORD_INVALID"))
            << QStringLiteral("login_loginPasswordNotCorrect") << qint64(0) << QVariantList() << false;
        QTest::newRow("COMPANY_NOT_FOUND")
            << 500 << envelope(false, QJsonValue::Undefined, messageWithCode("COMPANY_NOT_FOUND"))
            << QStringLiteral("login_companyNotFound") << qint64(0) << QVariantList() << false;
        QTest::newRow("another code")
            << 500 << envelope(false, QJsonValue::Undefined, messageWithCode("X"))
            << QStringLiteral("login_userNotActive") << qint64(0) << QVariantList() << false;
        // A message is there, its code empty: mapped as any unknown code, not the reason.
        QTest::newRow("a message with an empty code")
            << 500
            << envelope(false, QJsonValue::Undefined, messageWithCode(""), QStringLiteral("Máy chủ bận"))
            << QStringLiteral("login_userNotActive") << qint64(0) << QVariantList() << false;
        QTest::newRow("no message: the reason")
            << 500 << envelope(false, QJsonValue::Undefined, {}, QStringLiteral("Máy chủ bận"))
            << QStringLiteral("Máy chủ bận") << qint64(0) << QVariantList() << false;
        // Accepted without a company: no message, the loading ends, no token, company or user.
        QTest::newRow("status true without any company")
            << 200 << envelope(true, loginData({})) << QString() << qint64(0) << QVariantList() << true;
        // Asked to choose among none: said so instead of an empty choice page.
        QTest::newRow("status false without any company")
            << 200 << envelope(false, loginData({})) << QStringLiteral("login_companyNotFound") << qint64(0)
            << QVariantList() << true;
    }

    // Runs one typed login per row and checks each place it may leave a trace: the request sent,
    // the snack bar, the stored session, the page opened or pushed, and the key store.
    void interactiveReply() {
        QFETCH(int, httpStatus);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, snack);
        QFETCH(qint64, storedCompany);
        QFETCH(QVariantList, choices);
        QFETCH(bool, credentialsKept);
        app->server.on("POST", authPath, test::FakeReply::json(httpStatus, reply));
        answerConfigs(storedCompany, QStringLiteral("1C25"), QStringLiteral("https://hd"));
        auto page = loginPage();
        page->setUserNameController(QStringLiteral("  0900000001 "));
        page->setPasswordController(QStringLiteral("secret-1"));
        page->funcLoginPos();
        // The checks below read the stores directly, without polling. They need the whole chain to
        // have ended, the settings refresh included, because the invoice pattern checked further
        // down comes from that refresh.
        waitIdle(*page);
        QVERIFY(!page->isLoading());

        // value(0) yields an empty request if none was sent, so a missing request shows up as a
        // failed comparison and not as an index out of range.
        const QJsonObject sent = app->server.requestsTo("POST", authPath).value(0).jsonBody();
        QCOMPARE(sent.value("username").toString(), QStringLiteral("0900000001")); // trimmed
        // This asks for a null that was really sent: a key missing from the body would read as
        // undefined, for which isNull() is false.
        QVERIFY(sent.value("companyId").isNull());

        const auto snacks = app->feedback.callsOf(QStringLiteral("snackBar"));
        if (snack.isEmpty()) {
            QVERIFY(snacks.isEmpty());
        } else {
            QCOMPARE(snacks.size(), 1);
            QCOMPARE(snacks.first().text, snack);
            QVERIFY(snacks.first().isSuccess == false);
        }

        if (storedCompany) {
            QCOMPARE(stored(app_info::keyComId).toLongLong(), storedCompany);
            QCOMPARE(app->appBox.lastCompany()->id.value_or(0), storedCompany);
            QCOMPARE(app->appBox.token(), reply.value("data").toObject().value("id_token").toString());
            // The user keeps the company named by the reply, which may differ from the company
            // stored as current: in the row with several companies it is 22 against 21.
            QCOMPARE(app->appBox.lastUser()->comId.value_or(0),
                     reply.value("data").toObject().value("companyId").toInteger());
            // Exact equality works because Login was given the fixture's clock, the same one that
            // is read here.
            QCOMPARE(stored(app_info::keyLoginFirstTimeSession).toDateTime(), app->clock.now());
            QCOMPARE(secure(SecureStorage::keyLoginPassword).value_or(QString()), QStringLiteral("secret-1"));
            // "1C25" was sent by the configuration reply, not by the login reply, so this proves
            // that the login also refreshed the settings.
            QCOMPARE(app->appInfor.lastCompany.invoicePattern.value_or(QString()), QStringLiteral("1C25"));
            QCOMPARE(opened->size(), 1);
            QCOMPARE(opened->first().first().toString(), QStringLiteral("/page_builder"));
            QVERIFY(permission->isGranted(QStringLiteral("0102")));
        } else {
            QVERIFY(!app->appBox.containsKey(QString::fromLatin1(app_info::keyComId)));
            QVERIFY(!app->appBox.containsKey(QString::fromLatin1(app_info::keyLastCompany)));
            QVERIFY(app->appBox.token().isEmpty());
            QCOMPARE(opened->size(), 0);
        }
        if (choices.isEmpty()) {
            QCOMPARE(pushed->size(), 0);
        } else {
            QCOMPARE(pushed->size(), 1);
            QCOMPARE(pushed->first().at(0).toString(), QString(selectCompanyRoute));
            const QVariantMap args = pushed->first().at(1).toMap();
            QCOMPARE(args.value("companies").toList(), choices);
            QCOMPARE(args.value("fromProfilePage").toBool(), false);
            // The choice logs in with what was sent, so it was stored.
            QCOMPARE(secure(SecureStorage::keyLoginUserName).value_or(QString()),
                     QStringLiteral("0900000001"));
        }
        // This does not split the rows as storedCompany does. For example, "status true without
        // any company" stores no token and opens no page, yet its credentials and permissions are
        // kept.
        if (credentialsKept) {
            QCOMPARE(secure(SecureStorage::keyLoginUserName).value_or(QString()),
                     QStringLiteral("0900000001"));
            QCOMPARE(secure(SecureStorage::keyLoginPassword).value_or(QString()), QStringLiteral("secret-1"));
            QVERIFY(permission->isGranted(QStringLiteral("0102")));
        } else {
            QVERIFY(!secure(SecureStorage::keyLoginPassword));
            QVERIFY(!app->appBox.containsKey(QString::fromLatin1(app_info::keyLastUser)));
        }
    }

    // The password rows sit on both sides of each limit: 6 and 50 characters pass, 5 and 51 fail.
    // The user name rows use a password of 8 characters, so just one error is expected at a time.
    void formRules_data() {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<int>("passwordLength");
        QTest::addColumn<QString>("userNameError");
        QTest::addColumn<QString>("passwordError");
        QTest::newRow("5 characters")
            << QStringLiteral("an") << 5 << QString() << QStringLiteral("login_errorPassword");
        QTest::newRow("6 characters") << QStringLiteral("an") << 6 << QString() << QString();
        QTest::newRow("50 characters") << QStringLiteral("an") << 50 << QString() << QString();
        QTest::newRow("51 characters")
            << QStringLiteral("an") << 51 << QString() << QStringLiteral("login_errorPassword");
        // Three spaces count as no name, so the rule looks at the trimmed text and not at its
        // length.
        QTest::newRow("blank user name")
            << QStringLiteral("   ") << 8 << QStringLiteral("login_errorUserName") << QString();
        QTest::newRow("empty user name")
            << QStringLiteral("") << 8 << QStringLiteral("login_errorUserName") << QString();
    }

    void formRules() {
        QFETCH(QString, userName);
        QFETCH(int, passwordLength);
        QFETCH(QString, userNameError);
        QFETCH(QString, passwordError);
        // A refusal is enough here: a valid form is recognised by its request having arrived, and
        // the login then ends without needing any settings replies.
        app->server.on("POST", authPath, test::FakeReply::json(500, envelope(false, QJsonValue::Undefined)));
        auto page = loginPage();
        page->setUserNameController(userName);
        page->setPasswordController(QString(passwordLength, QLatin1Char('x')));
        page->funcLoginPos();
        // Both errors are read straight after the call, with no wait, so the form has to be
        // checked before funcLoginPos() returns.
        QCOMPARE(page->userNameError(), userNameError);
        QCOMPARE(page->passwordError(), passwordError);
        const bool valid = userNameError.isEmpty() && passwordError.isEmpty();
        // For a valid form this first waits for the request to arrive. The count is compared once
        // more after the page is idle, so a second request would be noticed too; for an invalid
        // form it must still be zero.
        if (valid)
            QTRY_COMPARE(app->server.requestsTo("POST", authPath).size(), 1);
        waitIdle(*page);
        QCOMPARE(app->server.requestsTo("POST", authPath).size(), valid ? 1 : 0);
    }

    void defaultPasswordForcesTheChange_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("route");
        QTest::newRow("interactive, default")
            << QStringLiteral("interactive") << defaultPassword << QStringLiteral("/changePassword");
        QTest::newRow("interactive, other")
            << QStringLiteral("interactive") << QStringLiteral("other-pw") << QStringLiteral("/page_builder");
        QTest::newRow("choice, default")
            << QStringLiteral("choice") << defaultPassword << QStringLiteral("/changePassword");
        // The silent path is the exception: the same default password that forces a change on the
        // other two paths leads to the normal page here.
        QTest::newRow("silent, default")
            << QStringLiteral("silent") << defaultPassword << QStringLiteral("/page_builder");
    }

    void defaultPasswordForcesTheChange() {
        QFETCH(QString, path);
        QFETCH(QString, password);
        QFETCH(QString, route);
        app->server.on("POST", authPath,
                       test::FakeReply::json(200, envelope(true, loginData({company(5, "E")}, 5))));
        answerConfigs(5, QStringLiteral("P"), QStringLiteral("u"));
        // The choice and the silent re-login have no password field and work from these stored
        // credentials. The interactive path types the same values itself.
        test::await(app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginUserName), "u1"));
        test::await(
            app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginPassword), password));
        if (path == QLatin1String("interactive")) {
            auto page = loginPage();
            page->setUserNameController(QStringLiteral("u1"));
            page->setPasswordController(password);
            page->funcLoginPos();
            waitIdle(*page);
        } else if (path == QLatin1String("choice")) {
            SelectCompanyCtrlImp choice(login.get(), link.get());
            choice.setFeedback(&app->feedback);
            choice.setCompanies({QVariantMap{{"id", 5}, {"name", "E"}}});
            // onInit() preselects the first company, so the choice can be confirmed without
            // setting an index.
            choice.onInit();
            choice.funcSelectCompany();
            waitIdle(choice);
        } else {
            test::await(app->appBox.put(QString::fromLatin1(app_info::keyToken), QStringLiteral("old")));
            LoginCtrlImp silent(login.get(), link.get());
            // This call returns something that can be waited for, so there is no need to poll the
            // busy state, and the local controller is destroyed only after the work has ended.
            test::await(silent.funcQuickLoginPos());
        }
        QCOMPARE(opened->size(), 1);
        QCOMPARE(opened->first().first().toString(), route);
        // Going to the right page is not enough: the "forced" argument must be set as well, so
        // that the page can tell this visit from a voluntary one.
        if (route == QLatin1String("/changePassword"))
            QCOMPARE(opened->first().at(1).toMap().value("forced").toBool(), true);
    }

    // The reply lists both companies with status true, for which the login page would store the
    // first. Here the chosen one must win, so company 2, "B", is expected.
    void companyChoiceSendsTheChosenIdAndStoresIt() {
        app->server.on(
            "POST", authPath,
            test::FakeReply::json(200, envelope(true, loginData({company(1, "A"), company(2, "B")}, 2))));
        answerConfigs(2, QStringLiteral("P2"), QStringLiteral("u2"));
        test::await(app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginUserName), "u1"));
        test::await(
            app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginPassword), "pw-123"));
        SelectCompanyCtrlImp choice(login.get(), link.get());
        choice.setFeedback(&app->feedback);
        choice.setCompanies({QVariantMap{{"id", 1}, {"name", "A"}}, QVariantMap{{"id", 2}, {"name", "B"}}});
        choice.onInit();
        QCOMPARE(choice.selectedIndex(), 0); // the first preselected
        // Moves away from the preselected entry; otherwise a controller that ignored the selection
        // would pass.
        choice.setSelectedIndex(1);
        choice.funcSelectCompany();
        waitIdle(choice);
        const QJsonObject sent = app->server.requestsTo("POST", authPath).value(0).jsonBody();
        // The id travels as text: toString() on a JSON number gives an empty string, so a numeric
        // 2 would fail here.
        QCOMPARE(sent.value("companyId").toString(), QStringLiteral("2"));
        QCOMPARE(sent.value("password").toString(), QStringLiteral("pw-123"));
        QCOMPARE(stored(app_info::keyComId).toLongLong(), 2);
        QCOMPARE(app->appBox.lastCompany()->name.value_or(QString()), QStringLiteral("B"));
    }

    void companyChoiceRefusalOrForeignCompanyStoresNothing_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("snack");
        QTest::newRow("refused") << envelope(false, QJsonValue::Undefined, {}, QStringLiteral("Không được"))
                                 << QStringLiteral("Không được");
        // The status is true, but the reply lists only company 9 while company 1 was chosen, so it
        // has to be treated like a refusal.
        QTest::newRow("granted for another company")
            << envelope(true, loginData({company(9, "Z")}, 9)) << QStringLiteral("login_companyNotFound");
        // With no data there is no session to store, whatever the status says, and the reply's
        // reason is what the user gets to read.
        QTest::newRow("granted without data")
            << envelope(true, QJsonValue::Undefined, {}, QStringLiteral("Không có phiên"))
            << QStringLiteral("Không có phiên");
    }

    void companyChoiceRefusalOrForeignCompanyStoresNothing() {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, snack);
        app->server.on("POST", authPath, test::FakeReply::json(200, reply));
        SelectCompanyCtrlImp choice(login.get(), link.get());
        choice.setFeedback(&app->feedback);
        choice.setCompanies({QVariantMap{{"id", 1}, {"name", "A"}}});
        choice.onInit();
        // Taken before the login so that the same check afterwards means something: the permission
        // is absent at the start and must still be absent although the second row's reply carries
        // it.
        QVERIFY(!permission->isGranted(QStringLiteral("0102")));
        choice.funcSelectCompany();
        waitIdle(choice);
        // No login came of it: said in red, and the permission table is not the reply's.
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).value(0).text, snack);
        QVERIFY(app->feedback.callsOf(QStringLiteral("snackBar")).value(0).isSuccess == false);
        QVERIFY(!permission->isGranted(QStringLiteral("0102")));
        QVERIFY(!app->appBox.containsKey(QString::fromLatin1(app_info::keyComId)));
        QVERIFY(app->appBox.token().isEmpty());
        QCOMPARE(opened->size(), 0);
        QVERIFY(!choice.isLoading());
    }

    void silentReLoginSendsTheStoredCompany_data() {
        QTest::addColumn<QVariant>("storedComId");
        QTest::addColumn<QJsonValue>("sentComId");
        // The id is stored as a number and sent as text. Without a stored id an explicit null is
        // sent, as on the login page.
        QTest::newRow("stored 12") << QVariant(qint64(12)) << QJsonValue("12");
        QTest::newRow("none stored") << QVariant() << QJsonValue(QJsonValue::Null);
    }

    void silentReLoginSendsTheStoredCompany() {
        QFETCH(QVariant, storedComId);
        QFETCH(QJsonValue, sentComId);
        app->server.on("POST", authPath,
                       test::FakeReply::json(200, envelope(true, loginData({company(12, "L")}, 12))));
        answerConfigs(12, QStringLiteral("P12"), QStringLiteral("u12"));
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyToken), QStringLiteral("old")));
        // An invalid variant stands for "none stored": the key is then not written at all, instead
        // of being written with an empty value.
        if (storedComId.isValid())
            test::await(app->appBox.put(QString::fromLatin1(app_info::keyComId), storedComId));
        // This record is stored in both rows, so the row that expects null also shows that the id
        // sent is taken from keyComId and not from the last company. The name "Stored" differs
        // from the reply's "L", which would reveal an overwritten record.
        LastCompany last;
        last.id = 12;
        last.name = QStringLiteral("Stored");
        test::await(
            app->appBox.put(QString::fromLatin1(app_info::keyLastCompany), QVariant::fromValue(last)));
        LoginCtrlImp silent(login.get(), link.get());
        test::await(silent.funcQuickLoginPos());
        // A key missing from the body would compare as undefined and not equal null, so the second
        // row requires the key to be present.
        QCOMPARE(app->server.requestsTo("POST", authPath).value(0).jsonBody().value("companyId"), sentComId);
        QCOMPARE(app->appBox.token(), QStringLiteral("tok-12"));
        // Only the token, the permissions and the settings change; the stored company stays.
        QCOMPARE(app->appBox.lastCompany()->name.value_or(QString()), QStringLiteral("Stored"));
        QCOMPARE(app->appBox.lastCompany()->invoicePattern.value_or(QString()), QStringLiteral("P12"));
        QCOMPARE(opened->first().first().toString(), QStringLiteral("/page_builder"));
    }

    void silentReLoginFailureGoesToLogin_data() {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("token");
        // The reply is no login, but it carries data, and its token replaces the old one.
        // loginData() is called without a company id here, hence "tok-0". The other rows bring no
        // data and leave "old" in place.
        QTest::newRow("status false, token replaced")
            << 200 << envelope(false, loginData({company(1, "A")})) << QStringLiteral("tok-0");
        QTest::newRow("refused") << 500 << envelope(false, QJsonValue::Undefined, messageWithCode("X"))
                                 << QStringLiteral("old");
        QTest::newRow("status true without data")
            << 200 << envelope(true, QJsonValue::Undefined) << QStringLiteral("old");
        QTest::newRow("no answer") << 404 << QJsonObject() << QStringLiteral("old");
    }

    // Whatever goes wrong, the user must land on the login page exactly once; the rows differ only
    // in which token is left behind.
    void silentReLoginFailureGoesToLogin() {
        QFETCH(int, httpStatus);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, token);
        // The 404 row is answered with plain text that is not JSON, so the empty reply object in
        // its row is not used.
        if (httpStatus == 404)
            app->server.on("POST", authPath, test::FakeReply::raw(404, "nope"));
        else
            app->server.on("POST", authPath, test::FakeReply::json(httpStatus, reply));
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyToken), QStringLiteral("old")));
        LoginCtrlImp silent(login.get(), link.get());
        test::await(silent.funcQuickLoginPos());
        QCOMPARE(opened->size(), 1);
        QCOMPARE(opened->first().first().toString(), QStringLiteral("/login"));
        QCOMPARE(app->appBox.token(), token);
    }

    void silentReLoginOfflineUsesTheStoredLogin() {
        link->set(false);
        LastCompany last;
        last.id = 7;
        last.name = QStringLiteral("Offline");
        test::await(
            app->appBox.put(QString::fromLatin1(app_info::keyLastCompany), QVariant::fromValue(last)));
        LoginCtrlImp silent(login.get(), link.get());
        test::await(silent.funcQuickLoginPos());
        QCOMPARE(app->server.requestsTo("POST", authPath).size(), 0);
        // The test itself does not load the stored record into memory, so finding the name here
        // shows that the silent path did so without the server.
        QCOMPARE(app->appInfor.lastCompany.name.value_or(QString()), QStringLiteral("Offline"));
        QCOMPARE(opened->first().first().toString(), QStringLiteral("/page_builder"));
    }

    // The 300 ms delay lets one reply be handled well before the other. If each refresh wrote back
    // its own copy of the record taken at the start, the later one would wipe the fields of the
    // earlier, and one of the two rows would fail.
    void bothSettingsRefreshesLandInOneRecord_data() {
        QTest::addColumn<int>("configDelay");
        QTest::addColumn<int>("ownerDelay");
        QTest::newRow("configuration last") << 300 << 0;
        QTest::newRow("owner last") << 0 << 300;
    }

    void bothSettingsRefreshesLandInOneRecord() {
        QFETCH(int, configDelay);
        QFETCH(int, ownerDelay);
        answerConfigs(3, QStringLiteral("PAT"), QStringLiteral("https://inv"), configDelay, ownerDelay);
        LastCompany last;
        last.id = 3;
        test::await(
            app->appBox.put(QString::fromLatin1(app_info::keyLastCompany), QVariant::fromValue(last)));
        // getAppInfoConfigs() is given no company id, so the record for company 3 has to be stored
        // and loaded into memory before the refresh starts.
        app->appInfor.initData();
        test::await(login->getAppInfoConfigs());
        const LastCompany saved = *app->appBox.lastCompany();
        QCOMPARE(saved.invoicePattern.value_or(QString()), QStringLiteral("PAT"));
        QCOMPARE(saved.bilvantoInvoiceUrl.value_or(QString()), QStringLiteral("https://inv"));
        QCOMPARE(saved.roundScaleUnitPrice.value_or(0), 2);
    }

    // The refresh takes what the server says, absent values included: an empty settings reply
    // after a change of company leaves nothing of the company before in force, and an e-invoice
    // account unlinked on the server is unlinked here, its password gone from the key store.
    void settingsRefreshTakesWhatTheServerSays_data() {
        QTest::addColumn<qint64>("nextCompany");
        QTest::addColumn<QJsonValue>("nextConfig");
        QTest::addColumn<QJsonValue>("nextOwner");
        QTest::addColumn<QString>("pattern"); // a null text: none
        QTest::addColumn<bool>("billShown");
        QTest::addColumn<QString>("taxPrefix");
        QTest::addColumn<int>("unitPriceScale"); // -1: none
        const QJsonValue noData(QJsonValue::Undefined);
        // With noData both replies have status true and no "data" key. Company 2 must then end up
        // with no settings instead of inheriting those of company 1.
        QTest::newRow("empty settings reply after a change of company")
            << qint64(2) << noData << noData << QString() << false << QString() << -1;
        // The owner reply names a new tax code and leaves out the e-invoice fields and
        // roundScaleUnitPrice. The old scale 2 must not survive: the expected value is 6, whereas
        // the row above, with no owner data at all, expects none.
        QTest::newRow("unlinked account") << qint64(1) << QJsonValue(configOf(1))
                                          << QJsonValue(QJsonObject{{"comId", 1}, {"taxRegisterCode", "M2"}})
                                          << QStringLiteral("P1") << true << QStringLiteral("M2") << 6;
    }

    void settingsRefreshTakesWhatTheServerSays() {
        QFETCH(qint64, nextCompany);
        QFETCH(QJsonValue, nextConfig);
        QFETCH(QJsonValue, nextOwner);
        QFETCH(QString, pattern);
        QFETCH(bool, billShown);
        QFETCH(QString, taxPrefix);
        QFETCH(int, unitPriceScale);
        // Registers both settings replies for one company. In the second row it is called twice
        // for company 1, so the later replies must take the place of the earlier ones.
        const auto answer = [this](qint64 id, const QJsonValue& config, const QJsonValue& owner) {
            app->server.on("GET", QStringLiteral("/api/client/page/config/get-company-configs/%1").arg(id),
                           test::FakeReply::json(200, envelope(true, config)));
            app->server.on("GET", QStringLiteral("/api/client/common/get-owner-info/%1").arg(id),
                           test::FakeReply::json(200, envelope(true, owner)));
        };
        // One reply with both companies serves the two rounds: saveData() picks the company by its
        // id, first 1 and then, in the first row, 2.
        const LoginResponse reply = LoginResponse::fromJson(loginData({company(1, "A"), company(2, "B")}, 1));
        const QString passwordKey = QString::fromLatin1(SecureStorage::keyInvoicePassword);

        // The first company: configured, and linked to its e-invoice account.
        answer(1, configOf(1),
               QJsonObject{{"comId", 1},
                           {"taxRegisterCode", "M1"},
                           {"roundScaleUnitPrice", 2},
                           {"bilvantoInvoiceUrl", "https://hd.example.vn"},
                           {"bilvantoInvoiceAccount", "acc-1"},
                           {"bilvantoInvoicePass", "pass-1"}});
        QVERIFY(test::await(login->saveData(reply, 1)));
        test::await(login->loginSuccess(false));
        // Confirms that the first round really filled the record, the display configuration and
        // the key store. Without this, the later checks for absent values would also pass on a
        // record that was never filled.
        QCOMPARE(app->appInfor.lastCompany.invoicePattern, std::optional<QString>(QStringLiteral("P1")));
        QVERIFY(app->appInfor.displayConfig(QStringLiteral("BILL")));
        QCOMPARE(test::await(app->secureStorage.readData(passwordKey)), std::optional<QString>("pass-1"));

        answer(nextCompany, nextConfig, nextOwner);
        if (nextCompany != 1) {
            // A change of company: the new company's identity, then its settings.
            QVERIFY(test::await(login->saveData(reply, nextCompany)));
            test::await(login->loginSuccess(false));
        } else {
            // The silent re-login: the record stays, only the settings are refreshed.
            test::await(login->getAppInfoConfigs());
        }
        // The record in memory and the one on disk are checked alike, so a refresh that updated
        // only one of them would fail.
        for (const LastCompany& c : {app->appInfor.lastCompany, *app->appBox.lastCompany()}) {
            QCOMPARE(c.id, std::optional<qint64>(nextCompany));
            // A null text stands for "no value" and turns into an empty optional; an empty but
            // non-null text would be expected as a present value.
            QCOMPARE(c.invoicePattern, pattern.isNull() ? std::nullopt : std::optional(pattern));
            QCOMPARE(c.displayConfig.has_value(), billShown);
            QCOMPARE(c.taxAuthCodePrefix, taxPrefix.isNull() ? std::nullopt : std::optional(taxPrefix));
            QCOMPARE(c.roundScaleUnitPrice,
                     unitPriceScale < 0 ? std::nullopt : std::optional(unitPriceScale));
            QVERIFY(!c.bilvantoInvoiceUrl);
            QVERIFY(!c.bilvantoInvoiceAccount);
            QVERIFY(!c.bilvantoInvoicePass);
        }
        // The display settings looked up by code are held apart from the record's own
        // displayConfig, so they have to be emptied too and not just the field.
        QCOMPARE(bool(app->appInfor.displayConfig(QStringLiteral("BILL"))), billShown);
        QCOMPARE(app->appInfor.displayConfigMap().isEmpty(), !billShown);
        QVERIFY(!test::await(app->secureStorage.readData(passwordKey)));
    }

    void storedPasswordIsNeverShownAndEditingStartsOver() {
        test::await(app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginUserName), "u1"));
        test::await(
            app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginPassword), "stored-pw"));
        auto page = loginPage();
        page->onInit();
        // onInit() starts reading the key store and returns before the answer is there, so the
        // result is polled for.
        QTRY_VERIFY(page->hasStoredUser());
        QCOMPARE(page->storedUserName(), QStringLiteral("u1"));
        QVERIFY(page->passwordFromStore());
        // Imitates adding one character behind the stored password. The field becomes empty
        // instead of keeping "stored-pwx" or just "x", and from then on typed text is taken as it
        // comes, as the "n" below shows.
        page->typePassword(QStringLiteral("stored-pwx"));
        QVERIFY(!page->passwordFromStore());
        QCOMPARE(page->passwordController(), QString());
        page->typePassword(QStringLiteral("n"));
        QCOMPARE(page->passwordController(), QStringLiteral("n"));
    }

    void changeUserForgetsTheStoredCredentials() {
        test::await(app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginUserName), "u1"));
        test::await(
            app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginPassword), "pw-123"));
        // A session token is put in place to show that forgetting the user touches the credentials
        // and not the session.
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyToken), QStringLiteral("keep")));
        auto page = loginPage();
        page->onInit();
        QTRY_VERIFY(page->hasStoredUser());
        page->changeUser();
        const auto confirms = app->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(confirms.size(), 1);
        // The recorder keeps the question with its action and does not answer it, so the test runs
        // the action itself as the user's "yes".
        confirms.first().action();
        QTRY_VERIFY(!page->hasStoredUser());
        QCOMPARE(page->userNameController(), QString());
        QCOMPARE(page->passwordController(), QString());
        QVERIFY(!secure(SecureStorage::keyLoginUserName));
        QVERIFY(!secure(SecureStorage::keyLoginPassword));
        QCOMPARE(app->appBox.token(), QStringLiteral("keep"));
        // A second page reads the key store afresh, which shows that the credentials are gone from
        // there and not merely from the fields of the first page.
        auto next = loginPage();
        next->onInit();
        // That something does not appear cannot be polled for, so the read gets a fixed 50 ms to
        // finish before the check.
        QTest::qWait(50);
        QVERIFY(!next->hasStoredUser());
    }

    // The form is valid, so it is the missing connection that stops the login. The user is told
    // through errorMessage and not the snack bar, and the page must become idle again.
    void offlineInteractiveLoginSendsNothing() {
        link->set(false);
        auto page = loginPage();
        page->setUserNameController(QStringLiteral("u1"));
        page->setPasswordController(QStringLiteral("pw-123"));
        page->funcLoginPos();
        waitIdle(*page);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
        QCOMPARE(app->server.requestsTo("POST", authPath).size(), 0);
    }
};

// The tests need an event loop for the loopback server and the timers but no windows, so a core
// application is enough. The generated moc file is included after the class because a class with
// Q_OBJECT declared in a source file needs its meta-object code compiled in that same file.
QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
