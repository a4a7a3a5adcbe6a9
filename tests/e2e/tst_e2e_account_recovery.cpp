// Password recovery and sign-up against the sample server, through the program's pages: a user
// who forgot the password gets the code, sets a new password and is logged in with it; a new shop
// owner signs up with the code sent to the phone and can then log in.

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_account/routes/route_page_account.h"

#include <QSignalSpy>

namespace {

QString sampleCode(kmt::test::E2eApp& app) {
    return app.server.fixture(QStringLiteral("accounts.json")).value(u"otp").toString();
}

} // namespace

class TestE2eAccountRecovery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void forgottenPasswordIsResetAndLogsIn() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        auto* login = program.registry.find<kmt::account::Login>();
        QVERIFY(login);
        QSignalSpy opened(login, &kmt::account::Login::pageOpened);
        QVERIFY(app.start());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "loginForgotPassword");
        QVERIFY(kmt::test::atRest(app.ui.find("loginForm")));
        KMT_CLICK(app.ui, "loginForgotPassword");

        KMT_WAIT_FOR_ITEM(app.ui, "forgotPasswordUserField");
        QVERIFY(kmt::test::atRest(app.ui.find("forgotPasswordUserField")));
        KMT_TYPE_TEXT(app.ui, "forgotPasswordUserField", "0900000002");
        KMT_CLICK(app.ui, "forgotPasswordContinue");

        // The code page replaces the account page; back would lead to the login page.
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::account::RoutePageAccount::otp), 10000);
        QCOMPARE(program.navigator.depth(), 2);
        KMT_WAIT_FOR_ITEM(app.ui, "otpPin");
        QVERIFY(kmt::test::atRest(app.ui.find("otpPin")));
        QCOMPARE(app.ui.find("otpSentTo")->property("text").toString().section(u'\n', 1),
                 QStringLiteral("0***000002"));
        KMT_TYPE_TEXT(app.ui, "otpPin", sampleCode(app));

        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::account::RoutePageAccount::changePassword), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "setNewPasswordField");
        QVERIFY(kmt::test::atRest(app.ui.find("setNewPasswordField")));
        KMT_TYPE_TEXT(app.ui, "setNewPasswordField", "fresh-456");
        KMT_TYPE_TEXT(app.ui, "setConfirmPasswordField", "fresh-456");
        KMT_CLICK(app.ui, "setNewPasswordUpdate");

        // The server took the signed change, and the login with the new password went through.
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 10000);
        QCOMPARE(opened.first().first().toString(), QString(kmt::route_names::pageBuilder));
        QCOMPARE(program.appBox.comId(), std::optional<qint64>(2002));
        QVERIFY(!program.appBox.token().isEmpty());
        KMT_VERIFY_QML_CLEAN(app);
    }

    void newOwnerSignsUpAndLogsIn() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "loginRegister");
        QVERIFY(kmt::test::atRest(app.ui.find("loginForm")));
        KMT_CLICK(app.ui, "loginRegister");

        KMT_WAIT_FOR_ITEM(app.ui, "registerFullNameField");
        QVERIFY(kmt::test::atRest(app.ui.find("registerFullNameField")));
        KMT_TYPE_TEXT(app.ui, "registerFullNameField", "Chu Moi");
        KMT_TYPE_TEXT(app.ui, "registerStoreNameField", "Quan Moi");
        KMT_TYPE_TEXT(app.ui, "registerTaxCodeField", "0109999999");
        KMT_TYPE_TEXT(app.ui, "registerPhoneField", "0911222333");
        KMT_CLICK(app.ui, "registerButton");

        // The code page opens over the form.
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::account::RoutePageAccount::otp), 10000);
        QCOMPARE(program.navigator.depth(), 3);
        KMT_WAIT_FOR_ITEM(app.ui, "otpPin");
        QVERIFY(kmt::test::atRest(app.ui.find("otpPin")));
        KMT_TYPE_TEXT(app.ui, "otpPin", sampleCode(app));

        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::account::RoutePageAccount::success), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "registerSuccessLogin");
        QVERIFY(kmt::test::atRest(app.ui.find("registerSuccessLogin")));
        KMT_CLICK(app.ui, "registerSuccessLogin");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        QCOMPARE(program.navigator.depth(), 1);

        // The new account logs in with the password the server sent, to its own store.
        KMT_WAIT_FOR_ITEM(app.ui, "loginUserName");
        QVERIFY(kmt::test::atRest(app.ui.find("loginForm")));
        KMT_TYPE_TEXT(app.ui, "loginUserName", "0911222333");
        KMT_TYPE_TEXT(app.ui, "loginPassword", app.server.samplePassword());
        KMT_CLICK(app.ui, "loginButton");
        // The main page opens; on this new installation its home page asks for the device's name.
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::deviceName),
                                  10000);
        QCOMPARE(program.navigator.depth(), 2);
        QCOMPARE(program.appInfor.lastCompany.name.value_or(QString()), QStringLiteral("Quan Moi"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eAccountRecovery)
#include "tst_e2e_account_recovery.moc"
