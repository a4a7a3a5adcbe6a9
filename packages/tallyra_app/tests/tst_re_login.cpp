// The one re-login, through each of its six callers: the login page, the silent re-login at start,
// the company choice, the settings page's change of company, the password change and the shell's
// stand-in. Each ends an accepted, a refused, an unanswered and a default-password login its own
// way, and all of them through Login::reLogin.

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_account/controller/login_ctrl.h"
#include "kmt_feat_account/controller/login_session.h"
#include "kmt_feat_account/controller/select_company_ctrl.h"
#include "kmt_feat_setting/feature/change_password/change_password_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/manual_link_state.h"
#include "support/test_env.h"
#include "tallyra_app/setting/controller/setting_ctrl.h"
#include "tallyra_app/splash/shell_re_login.h"

#include <QJsonArray>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kmt;

namespace {

const QString authPath = QStringLiteral("/api/client/common/authenticate");
// Handed to Login as its default password and, in the default-password rows, also stored as the
// user's own.
const QString defaultPassword = QStringLiteral("Def@ult1");
const QString password = QStringLiteral("matkhau9");
const QString refusal = QStringLiteral("Tài khoản đã bị khóa");

// Carried through the data table as an int and cast back for the switch that starts the caller.
enum Caller { LoginPage, SilentAtStart, CompanyChoice, SettingsChangeOfCompany, PasswordChange, Shell };
// The values index the outcomes and answers arrays of the data table, whose loop runs from
// Accepted to DefaultPassword. A new value needs its place in both arrays.
enum Answer { Accepted, Refused, NoAnswer, DefaultPassword };

// The body serves both the accepted and the default-password rows. Its token differs from the
// stored "tok-old", and its permission "0102" is the code looked up at the end of the test.
QJsonObject accepted() {
    const QJsonObject company{{"id", 7}, {"name", "Cà phê Phố Cổ"}};
    const QJsonObject data{{"id_token", "tok-new"},
                           {"userName", "0900000001"},
                           {"fullName", "An"},
                           {"role", "ROLE_OWNER"},
                           {"permissions", "p"},
                           {"id", 1001},
                           {"companyId", 7},
                           {"permissionList", QJsonArray{"0102"}},
                           {"companies", QJsonArray{company}}};
    return test::accepted(data);
}

QJsonObject refused() {
    return test::refused(refusal);
}

} // namespace

class TestReLogin : public QObject {
    Q_OBJECT

    QTemporaryDir pages;
    // Declared first because the objects below take pointers into it; cleanup releases it last for
    // the same reason.
    std::unique_ptr<test::AppFixture> app;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<Navigator> navigator;
    std::unique_ptr<Permission> permission;
    std::unique_ptr<test::ManualLinkState> link;
    std::unique_ptr<account::Login> login;
    std::unique_ptr<account::AccountLoginSession> session;

    // Where the caller ended: the page on top, else the last thing shown.
    QString outcome() const {
        // An open page wins over feedback: a caller that shows a message and then opens a page is
        // told by the page.
        if (!navigator->currentRoute().isEmpty())
            return navigator->currentRoute();
        // Nothing opened and nothing shown gives an empty text; last() must not be called on an
        // empty list.
        if (app->feedback.calls().isEmpty())
            return QString();
        const auto& last = app->feedback.calls().last();
        // A request's error popup is told by its kind; its text is the error table's.
        return last.kind == u"errorMessage" ? last.kind : QString(last.kind + u':' + last.text);
    }

private Q_SLOTS:
    // Writes one stub page that stands for each route, since the test compares route names and
    // never looks at page content. The file is closed when page goes out of scope, before a route
    // can load it.
    void initTestCase() {
        KMT_TEST_INIT();
        QFile page(pages.filePath(QStringLiteral("Page.qml")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("import QtQuick\nItem { property var controller }\n");
    }

    // Runs before each data row, so each starts with an empty request log, no open page and no
    // feedback. The count of exactly one login relies on that.
    void init() {
        app = std::make_unique<test::AppFixture>();
        engine = std::make_unique<QQmlEngine>();
        navigator = std::make_unique<Navigator>(engine.get(), &app->registry);
        const QUrl page = QUrl::fromLocalFile(pages.filePath(QStringLiteral("Page.qml")));
        // These are the four pages a row can expect as its outcome; each needs a route to be
        // opened by name.
        QList<Route> routes;
        for (const QString& name :
             {QString(route_names::pageBuilder), QString(route_names::login),
              QString(route_names::changePassword), QString(route_names::selectCompany)})
            routes.append(Route(name, page));
        navigator->addRoutes(routes);
        permission = std::make_unique<Permission>();
        link = std::make_unique<test::ManualLinkState>(true);
        account::LoginServices services;
        services.request = &app->request;
        services.appBox = &app->appBox;
        services.appInfor = &app->appInfor;
        services.secureStorage = &app->secureStorage;
        services.permission = permission.get();
        services.clock = &app->clock;
        services.navigator = navigator.get();
        // The server's answer does not mark a default password, so the comparison with this value
        // is what sets those rows apart.
        services.defaultPassword = defaultPassword;
        login = std::make_unique<account::Login>(services);
        session = std::make_unique<account::AccountLoginSession>(login.get());
        app->registry.put(login.get());
        app->registry.put(navigator.get());
        app->registry.put(&app->appInfor);
        app->registry.put(&app->request);
        // The type is named so that the session is registered under the interface; the deduced
        // type would be AccountLoginSession.
        app->registry.put<LoginSession>(session.get());
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyComId), 7));
        // The old token lets the test tell a kept session from a replaced one: an accepted login
        // brings "tok-new".
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyToken), QStringLiteral("tok-old")));
    }

    // The navigator goes before the engine it was built on, and the session before the login it
    // points to. The fixture goes last, as it owns the request, storage and clock the others were
    // given.
    void cleanup() {
        navigator.reset();
        engine.reset();
        session.reset();
        login.reset();
        link.reset();
        permission.reset();
        app.reset();
    }

    // Makes 24 rows, six callers by four answers, each with the text outcome() must return: a
    // route name, or the kind of feedback with its text.
    void sixCallersOneReLogin_data() {
        QTest::addColumn<int>("caller");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("expected");
        const QString main = route_names::pageBuilder;
        const QString loginPage = route_names::login;
        const QString forced = route_names::changePassword;
        const QString choice = route_names::selectCompany;
        // Built the way outcome() joins them: the kind, a colon, then the server's own refusal
        // text.
        const QString snack = QStringLiteral("snackBar:") + refusal;
        // No answer: the request's error popup.
        const QString popup = QStringLiteral("errorMessage");
        const struct {
            const char* name;
            Caller caller;
            QString outcomes[4]; // accepted, refused, no answer, default password
        } rows[] = {
            {"login page", LoginPage, {main, snack, popup, forced}},
            {"silent at start", SilentAtStart, {main, loginPage, loginPage, main}},
            {"company choice", CompanyChoice, {main, snack, popup, forced}},
            // The settings page offers the company choice, which decides on the password later.
            {"settings",
             SettingsChangeOfCompany,
             {choice, QStringLiteral("notification:config_messageNotiLogin"), popup, choice}},
            {"password change", PasswordChange, {main, snack, popup, main}},
            {"shell", Shell, {main, loginPage, loginPage, main}},
        };
        // In the order of the Answer values, since the same index picks the name and the outcome:
        // index 2 of the "shell" row gives "shell, no answer" and the login page.
        const char* answers[] = {"accepted", "refused", "no answer", "default password"};
        for (const auto& row : rows)
            for (int a = Accepted; a <= DefaultPassword; ++a)
                QTest::addRow("%s, %s", row.name, answers[a]) << int(row.caller) << a << row.outcomes[a];
    }

    void sixCallersOneReLogin() {
        QFETCH(int, caller);
        QFETCH(int, answer);
        QFETCH(QString, expected);
        // The stored password alone makes a default-password row; the server is scripted with the
        // same accepted body as for an ordinary login.
        const QString stored = answer == DefaultPassword ? defaultPassword : password;
        // Both credentials are stored before any caller starts, because only the login page is
        // given them directly; the others have to read them.
        test::await(app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginUserName),
                                                QStringLiteral("0900000001")));
        test::await(
            app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginPassword), stored));
        if (answer == Refused)
            app->server.on("POST", authPath, test::FakeReply::json(200, refused()));
        else if (answer == NoAnswer)
            app->server.on("POST", authPath, test::FakeReply{502, "", 0, "text/html"});
        else
            app->server.on("POST", authPath, test::FakeReply::json(200, accepted()));

        // Every code starts not granted; the login's list grants its own.
        permission->grantFromLogin({});
        // Both live outside the switch so that the caller survives until the checks below, and
        // they are destroyed before cleanup() releases the services they use. Each case sets just
        // one of them.
        std::unique_ptr<BaseController> ctrl;
        std::unique_ptr<tallyra::ShellReLogin> shell;
        switch (Caller(caller)) {
        case LoginPage: {
            auto* page = new account::LoginCtrlImp(login.get(), link.get());
            // The login page gets the same values typed in as are stored, so the check on the sent
            // body holds for it too.
            page->setUserNameController(QStringLiteral("0900000001"));
            page->setPasswordController(stored);
            ctrl.reset(page);
            // Feedback is set before the action starts; otherwise a snack bar or popup would not
            // reach the calls that outcome() reads.
            ctrl->setFeedback(&app->feedback);
            page->funcLoginPos();
            break;
        }
        case SilentAtStart: {
            auto* start = new account::LoginCtrlImp(login.get(), link.get());
            ctrl.reset(start);
            ctrl->setFeedback(&app->feedback);
            // This call returns a task that can be awaited, so the login has ended before the
            // switch is left.
            test::await(start->funcQuickLoginPos());
            break;
        }
        case CompanyChoice: {
            auto* choose = new account::SelectCompanyCtrlImp(login.get(), link.get());
            // A single company with the id already stored, 7, so no explicit choice is made before
            // selecting.
            choose->setCompanies({QVariantMap{{"id", 7}, {"name", "Cà phê Phố Cổ"}}});
            ctrl.reset(choose);
            ctrl->setFeedback(&app->feedback);
            choose->onInit();
            choose->funcSelectCompany();
            break;
        }
        case SettingsChangeOfCompany: {
            // Given only the registry, this controller depends on the objects that init() put
            // there.
            auto* settings = new tallyra::SettingCtrlImp(&app->registry);
            ctrl.reset(settings);
            ctrl->setFeedback(&app->feedback);
            settings->gotoSelectCompany();
            break;
        }
        case PasswordChange: {
            auto* change = new setting::ChangePasswordCtrImp(&app->request, login.get());
            ctrl.reset(change);
            ctrl->setFeedback(&app->feedback);
            // The task is handed to the controller to run, so its end is awaited through
            // runningActions() below, as for the other controllers.
            ctrl->launch(change->reLogin());
            break;
        }
        case Shell:
            shell = std::make_unique<tallyra::ShellReLogin>(tallyra::ShellReLogin::Services{
                link.get(), &app->appBox, &app->appInfor, &app->registry, navigator.get()});
            test::await(shell->funcQuickLoginPos());
            break;
        }
        // Some callers only start their login; reading the outcome before their actions end would
        // catch them halfway. The wait gives up after 10000 ms.
        if (ctrl)
            QTRY_COMPARE_WITH_TIMEOUT(ctrl->runningActions(), 0, 10000);
        QCOMPARE(outcome(), expected);
        // Exactly one login went out, with the credentials read the one way.
        const QList<test::RecordedRequest> sent = app->server.requestsTo("POST", authPath);
        // A second login, or none, fails here, before first() is called on the list.
        QCOMPARE(sent.size(), 1);
        // The body must carry this row's password: "Def@ult1" for the default-password rows,
        // "matkhau9" for the rest.
        QVERIFY(sent.first().body.contains(stored.toUtf8()));
        if (ctrl)
            QVERIFY(!ctrl->isLoading());
        // A login the server accepted grants its list (the password change keeps the session's).
        const bool granted = (answer == Accepted || answer == DefaultPassword) && caller != PasswordChange;
        // The code was cleared before the caller started, so after a password change it is still
        // not granted, even when the login was accepted.
        QCOMPARE(permission->isGranted(QStringLiteral("0102")), granted);
        // A refused or unanswered re-login stores no new session.
        if (answer == Refused || answer == NoAnswer)
            QCOMPARE(app->appBox.get(QString::fromLatin1(app_info::keyToken)).toString(),
                     QStringLiteral("tok-old"));
    }
};

// The pages are Qt Quick items, so this test needs a GUI application, not just a core one.
QTEST_MAIN(TestReLogin)
#include "tst_re_login.moc"
