// The login and company-choice pages in both layouts, with populated controllers: what they show
// and what their controls do.

#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_feat_account/controller/login_ctrl.h"
#include "kmt_feat_account/controller/select_company_ctrl.h"
#include "kmt_shared_dep/config/app_config.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::account;

namespace {

// A login controller that counts what the page asks of it.
class CountingLoginCtrl : public LoginCtrl {
public:
    int logins = 0;
    int changes = 0;
    void funcLoginPos() override {
        if (validateForm())
            ++logins;
    }
    void changeUser() override { ++changes; }
};

class CountingSelectCtrl : public SelectCompanyCtrl {
public:
    int continues = 0;
    void funcSelectCompany() override { ++continues; }
};

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Account/ui/") + QLatin1String(file));
}

} // namespace

class TestLoginPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::QmlHarness> harness;
    kmt::ManualClock clock;
    std::unique_ptr<kmt::ClockService> clockService;
    std::unique_ptr<kmt::AppConfig> config;
    // Outlive the pages bound to them: cleanup() drops the harness first.
    std::unique_ptr<CountingLoginCtrl> loginCtrl;
    std::unique_ptr<CountingSelectCtrl> selectCtrl;
    std::unique_ptr<kmt::EnvSwitcher> env;
    std::unique_ptr<kmt::TapGuard> tapGuard;

    void layouts() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QSize>("size");
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void init() {
        harness = std::make_unique<test::QmlHarness>();
        clockService = std::make_unique<kmt::ClockService>(&clock);
        config = std::make_unique<kmt::AppConfig>();
        harness->registry().put<kmt::Clock>(clockService.get());
        harness->registry().put(config.get());
        env = std::make_unique<kmt::EnvSwitcher>(kmt::ServerAddresses{
            "https://api.example", "https://dev.example:8084", "https://dev.example:8080"});
        tapGuard = std::make_unique<kmt::TapGuard>(clock);
        harness->registry().put(env.get());
        harness->registry().put(tapGuard.get());
    }
    void cleanup() {
        harness.reset();
        tapGuard.reset();
        env.reset();
        loginCtrl.reset();
        selectCtrl.reset();
        config.reset();
        clockService.reset();
    }

    void loginPageWithoutStoredUser_data() {
        layouts();
        QTest::newRow("phone") << "LoginPageM.qml"
                               << "loginPageM" << QSize(400, 800);
        QTest::newRow("tablet") << "LoginPageW.qml"
                                << "loginPageW" << QSize(1280, 900);
    }

    void loginPageWithoutStoredUser() {
        QFETCH(QString, file);
        QFETCH(QString, pageName);
        QFETCH(QSize, size);
        CountingLoginCtrl& ctrl = *(loginCtrl = std::make_unique<CountingLoginCtrl>());
        harness->window().resize(size);
        auto* view = qobject_cast<QQuickItem*>(harness->load(
            page(file.toLatin1().constData()), {{"controller", QVariant::fromValue<QObject*>(&ctrl)}}));
        QVERIFY(view);
        view->setSize(size);
        harness->window().show();
        QCOMPARE(view->objectName(), pageName);
        QVERIFY(harness->find("loginUserName")->isVisible());
        QVERIFY(!harness->find("loginStoredUser")->isVisible());
        QVERIFY(!harness->find("loginChangeUser")->isVisible());
        QCOMPARE(harness->find("loginSocialRow") != nullptr, pageName == QLatin1String("loginPageM"));
        QCOMPARE(harness->find("loginDownloadApp") != nullptr, pageName == QLatin1String("loginPageW"));

        // A short password shows its message and nothing is sent.
        KMT_TYPE_TEXT(*harness, "loginUserName", "an");
        KMT_TYPE_TEXT(*harness, "loginPassword", "12345");
        KMT_CLICK(*harness, "loginButton");
        QCOMPARE(ctrl.logins, 0);
        QVERIFY(harness->find("loginPasswordError")->isVisible());
        QCOMPARE(harness->find("loginPasswordError")->property("text").toString(),
                 QStringLiteral("login_errorPassword"));

        // Blanks never reach the password; a long enough one passes.
        KMT_TYPE_TEXT(*harness, "loginPassword", "6 7");
        QCOMPARE(ctrl.passwordController(), QStringLiteral("1234567"));
        KMT_CLICK(*harness, "loginButton");
        QCOMPARE(ctrl.logins, 1);
        QVERIFY(!harness->find("loginPasswordError")->isVisible());

        // The show-password switch shows what the user typed.
        KMT_CLICK(*harness, "loginShowPassword");
        QCOMPARE(harness->find("loginPassword")->property("echoMode").toInt(), 0); // Normal

        // While loading the button ignores taps.
        ctrl.setIsLoading(true);
        KMT_CLICK(*harness, "loginButton");
        QCOMPARE(ctrl.logins, 1);
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void loginPageWithStoredUser_data() {
        layouts();
        QTest::newRow("phone") << "LoginPageM.qml"
                               << "loginPageM" << QSize(400, 800);
        QTest::newRow("tablet") << "LoginPageW.qml"
                                << "loginPageW" << QSize(1280, 900);
    }

    void loginPageWithStoredUser() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        CountingLoginCtrl& ctrl = *(loginCtrl = std::make_unique<CountingLoginCtrl>());
        ctrl.setHasStoredUser(true);
        ctrl.setStoredUserName(QStringLiteral("0900000001"));
        ctrl.setUserNameController(QStringLiteral("0900000001"));
        ctrl.setPasswordController(QStringLiteral("stored-pw"));
        ctrl.setPasswordFromStore(true);
        harness->window().resize(size);
        auto* view = qobject_cast<QQuickItem*>(harness->load(
            page(file.toLatin1().constData()), {{"controller", QVariant::fromValue<QObject*>(&ctrl)}}));
        QVERIFY(view);
        view->setSize(size);
        harness->window().show();
        QVERIFY(!harness->find("loginUserName")->isVisible());
        QVERIFY(harness->find("loginStoredUser")->isVisible());
        QCOMPARE(harness->find("loginStoredUser")->property("text").toString(), QStringLiteral("0900000001"));
        QVERIFY(harness->find("loginChangeUser")->isVisible());
        // The stored password is hidden and the switch cannot reveal it.
        QQuickItem* password = harness->find("loginPassword");
        QCOMPARE(password->property("echoMode").toInt(), 2); // Password
        QVERIFY(!harness->find("loginShowPassword")->isEnabled());
        KMT_CLICK(*harness, "loginChangeUser");
        QCOMPARE(ctrl.changes, 1);
        KMT_CLICK(*harness, "loginButton");
        QCOMPARE(ctrl.logins, 1);
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void sevenQuickTapsOnTheLogoAskForTheSwitcher() {
        CountingLoginCtrl& ctrl = *(loginCtrl = std::make_unique<CountingLoginCtrl>());
        harness->window().resize(400, 800);
        auto* view = qobject_cast<QQuickItem*>(
            harness->load(page("LoginPageM.qml"), {{"controller", QVariant::fromValue<QObject*>(&ctrl)}}));
        QVERIFY(view);
        view->setSize(QSize(400, 800));
        harness->window().show();
        QSignalSpy asked(harness->find("loginForm"), SIGNAL(envSwitcherRequested()));
        for (int i = 0; i < 6; ++i) {
            KMT_CLICK(*harness, "clickCounterPlainArea");
            clock.advance(100);
        }
        QCOMPARE(asked.size(), 0);
        KMT_CLICK(*harness, "clickCounterPlainArea");
        QCOMPARE(asked.size(), 1);
        // Without the access code on the clipboard nothing shows; with it the switcher opens, and
        // a choice only closes it.
        QGuiApplication::clipboard()->clear();
        QVERIFY(!harness->find("envSwitcherCurrent") || !harness->find("envSwitcherCurrent")->isVisible());
        QGuiApplication::clipboard()->setText(QStringLiteral("QRV_OPEN_SRV"));
        clock.advance(3000);
        for (int i = 0; i < 7; ++i)
            KMT_CLICK(*harness, "clickCounterPlainArea");
        KMT_WAIT_FOR_ITEM(*harness, "envSwitcherCurrent");
        KMT_CLICK(*harness, "envSwitcherTestButton");
        QCOMPARE(env->currentEnv(), QStringLiteral("Test"));
        KMT_WAIT_FOR_ITEM_GONE(*harness, "envSwitcherCurrent");
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void companyChoice_data() {
        layouts();
        QTest::addColumn<bool>("fromProfile");
        QTest::newRow("phone after login") << "SelectCompanyPageM.qml"
                                           << "selectCompanyPageM" << QSize(400, 800) << false;
        QTest::newRow("tablet after login") << "SelectCompanyWPage.qml"
                                            << "selectCompanyWPage" << QSize(1280, 900) << false;
        QTest::newRow("phone from settings") << "SelectCompanyPageM.qml"
                                             << "selectCompanyPageM" << QSize(400, 800) << true;
        QTest::newRow("tablet from settings") << "SelectCompanyWPage.qml"
                                              << "selectCompanyWPage" << QSize(1280, 900) << true;
    }

    void companyChoice() {
        QFETCH(QString, file);
        QFETCH(QString, pageName);
        QFETCH(QSize, size);
        QFETCH(bool, fromProfile);
        CountingSelectCtrl& ctrl = *(selectCtrl = std::make_unique<CountingSelectCtrl>());
        ctrl.setCompanies({QVariantMap{{"id", 2001}, {"name", "Cà phê Phố Cổ"}},
                           QVariantMap{{"id", 2002}, {"name", "Quán Bún Chả"}},
                           QVariantMap{{"id", 2003}, {"name", "Tiệm Bánh Mì"}}});
        ctrl.setSelectedIndex(0);
        ctrl.setChangeCompanyFromProfilePage(fromProfile);
        harness->window().resize(size);
        auto* view = qobject_cast<QQuickItem*>(harness->load(
            page(file.toLatin1().constData()), {{"controller", QVariant::fromValue<QObject*>(&ctrl)}}));
        QVERIFY(view);
        view->setSize(size);
        harness->window().show();
        QCOMPARE(view->objectName(), pageName);
        QCOMPARE(harness->find("selectCompanyTitle")->property("text").toString(),
                 QStringLiteral("login_selectCompany"));
        QQuickItem* dropdown = harness->find("selectCompanyDropdown");
        QCOMPARE(dropdown->property("count").toInt(), 3);
        QCOMPARE(dropdown->property("currentText").toString(), QStringLiteral("Cà phê Phố Cổ"));
        QCOMPARE(harness->find("accountBackButton")->isVisible(), !fromProfile);

        ctrl.setSelectedIndex(1);
        QCOMPARE(dropdown->property("currentText").toString(), QStringLiteral("Quán Bún Chả"));
        KMT_CLICK(*harness, "selectCompanyContinue");
        QCOMPARE(ctrl.continues, 1);
        QCOMPARE(ctrl.selectedCompanyId(), std::optional<qint64>(2002));
        ctrl.setIsLoading(true);
        KMT_CLICK(*harness, "selectCompanyContinue");
        QCOMPARE(ctrl.continues, 1);
        KMT_VERIFY_QML_CLEAN(*harness);
    }
};

QTEST_MAIN(TestLoginPages)
#include "tst_login_pages.moc"
