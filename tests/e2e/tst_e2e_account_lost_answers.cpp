// The account pages' sends whose answer is lost after the sample server acted, then the same tap
// again, in both layouts: a sign-up makes its account once and ends on the success page, a code
// that may have been sent is sent again only once the user confirms, and a new password the server
// took is learnt by logging in with it instead of being sent a second time.

#include "e2e_lost_answer_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_account/routes/route_page_account.h"

#include <QJsonArray>
#include <QSignalSpy>

using kmt::test::E2eApp;
using kmt::test::E2eLayout;

namespace {

const QString kNewOwnerPhone = QStringLiteral("0911222333");
// The one-company user of the sample shop.
const QString kRecoveringUser = QStringLiteral("0900000002");

QString lostAnswerCode(E2eApp& app) {
    return app.server.fixture(QStringLiteral("accounts.json")).value(u"otp").toString();
}

// How many of the sample shop's users log in as `userName`.
int accountsNamed(E2eApp& app, const QString& userName) {
    int count = 0;
    for (const QJsonValue& v : app.server.fixture(QStringLiteral("shop.json")).value(u"users").toArray())
        if (v.toObject().value(u"userName").toString() == userName)
            ++count;
    return count;
}

QString passwordHeldFor(E2eApp& app, const QString& userName) {
    for (const QJsonValue& v : app.server.fixture(QStringLiteral("shop.json")).value(u"users").toArray())
        if (v.toObject().value(u"userName").toString() == userName)
            return v.toObject().value(u"password").toString();
    return {};
}

// The login page reached in the layout asked for.
bool atTheLoginPage(E2eApp& app, bool tablet) {
    tallyra::AppComposition& program = *app.program;
    return kmt::test::stepHeld([&] {
        QVERIFY(app.start());
        program.window()->resize(kmt::test::e2eWindowSize(tablet ? E2eLayout::Tablet : E2eLayout::Phone));
        QTRY_COMPARE(program.navigator.tabletLayout(), tablet);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "loginForm");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("loginForm")));
    });
}

// The sign-up form filled for a new owner, from the login page.
bool fillTheSignUpForm(E2eApp& app) {
    return kmt::test::stepHeld([&] {
        KMT_CLICK(app.ui, "loginRegister");
        KMT_WAIT_FOR_ITEM(app.ui, "registerFullNameField");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("registerFullNameField")));
        KMT_TYPE_TEXT(app.ui, "registerFullNameField", "Chu Moi");
        KMT_TYPE_TEXT(app.ui, "registerStoreNameField", "Quan Moi");
        KMT_TYPE_TEXT(app.ui, "registerTaxCodeField", "0109999999");
        KMT_TYPE_TEXT(app.ui, "registerPhoneField", kNewOwnerPhone);
    });
}

// The forgotten-password page, its account typed, from the login page.
bool fillTheForgottenPasswordForm(E2eApp& app) {
    return kmt::test::stepHeld([&] {
        KMT_CLICK(app.ui, "loginForgotPassword");
        KMT_WAIT_FOR_ITEM(app.ui, "forgotPasswordUserField");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("forgotPasswordUserField")));
        KMT_TYPE_TEXT(app.ui, "forgotPasswordUserField", kRecoveringUser);
    });
}

bool atTheCodePage(E2eApp& app) {
    return kmt::test::stepHeld([&] {
        QTRY_COMPARE_WITH_TIMEOUT(app.program->navigator.currentRoute(),
                                  QString(kmt::account::RoutePageAccount::otp), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "otpPin");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("otpPin")));
    });
}

QString sendAgainQuestion(E2eApp& app) {
    QQuickItem* dialog = app.ui.find(QStringLiteral("confirmDialog"));
    QQuickItem* message = dialog ? kmt::test::WindowDriver::findIn(dialog, "dialogMessage") : nullptr;
    return message ? message->property("text").toString() : QString();
}

} // namespace

class TestE2eAccountLostAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The account is made by the lost creation; the next try, from the code page or from the
    // form, is refused by the server as registered and reads as made.
    void aSignUpWhoseCreationLostItsAnswerIsMadeOnce_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("fromTheForm");
        QTest::newRow("code page, phone") << false << false;
        QTest::newRow("code page, tablet") << true << false;
        QTest::newRow("sign-up page, phone") << false << true;
        QTest::newRow("sign-up page, tablet") << true << true;
    }
    void aSignUpWhoseCreationLostItsAnswerIsMadeOnce() {
        QFETCH(bool, tablet);
        QFETCH(bool, fromTheForm);
        auto creations = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("POST"),
                                                           QStringLiteral("/common/register"), creations);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(atTheLoginPage(app, tablet));
        QVERIFY(fillTheSignUpForm(app));
        KMT_CLICK(app.ui, "registerButton");
        QVERIFY(atTheCodePage(app));
        KMT_TYPE_TEXT(app.ui, "otpPin", lostAnswerCode(app));
        QTRY_COMPARE_WITH_TIMEOUT(*creations, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(accountsNamed(app, kNewOwnerPhone), 1);

        if (fromTheForm) {
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("appBarBack")));
            KMT_CLICK(app.ui, "appBarBack");
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                      QString(kmt::account::RoutePageAccount::registerAccount), 10000);
            KMT_WAIT_FOR_ITEM(app.ui, "registerButton");
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("registerButton")));
            KMT_CLICK(app.ui, "registerButton");
        } else {
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("otpVerify")));
            KMT_CLICK(app.ui, "otpVerify");
        }
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::account::RoutePageAccount::success), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "registerSuccessLogin");
        // The form stays below the success page, as after an answered creation.
        QCOMPARE(program.navigator.depth(), 3);
        QCOMPARE(accountsNamed(app, kNewOwnerPhone), 1);
        QCOMPARE(kmt::test::snackTextShown(app), QString());
        QVERIFY(!app.ui.find(QStringLiteral("dialogMessage")));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A code send whose answer was lost: the tap for the same account asks first; confirmed, the
    // code goes again and the code page opens; cancelled, nothing goes.
    void aCodeSendWhoseAnswerWasLostGoesAgainOnlyWhenConfirmed_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("signUp");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("forgotten password, phone") << false << false << true;
        QTest::newRow("forgotten password, tablet") << true << false << true;
        QTest::newRow("sign-up, phone") << false << true << true;
        QTest::newRow("sign-up, tablet") << true << true << true;
        QTest::newRow("forgotten password, cancelled") << false << false << false;
        QTest::newRow("sign-up, cancelled") << true << true << false;
    }
    void aCodeSendWhoseAnswerWasLostGoesAgainOnlyWhenConfirmed() {
        QFETCH(bool, tablet);
        QFETCH(bool, signUp);
        QFETCH(bool, confirmed);
        auto sends = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(
            QStringLiteral("POST"),
            signUp ? QStringLiteral("/register/otp/send") : QStringLiteral("/common/forgot-password"), sends);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(atTheLoginPage(app, tablet));
        QVERIFY(signUp ? fillTheSignUpForm(app) : fillTheForgottenPasswordForm(app));
        const char* send = signUp ? "registerButton" : "forgotPasswordContinue";
        const QString page = program.navigator.currentRoute();
        KMT_CLICK(app.ui, QString::fromLatin1(send));
        QTRY_COMPARE_WITH_TIMEOUT(*sends, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));

        KMT_TRY_AT_REST(app.ui.find(QString::fromLatin1(send)));
        KMT_CLICK(app.ui, QString::fromLatin1(send));
        KMT_WAIT_FOR_ITEM(app.ui, "confirmDialog");
        QCOMPARE(sendAgainQuestion(app), kmt::tr(QStringLiteral("account_otpSendAgain")));
        QCOMPARE(*sends, 1);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
        if (!confirmed) {
            KMT_CLICK(app.ui, "cancelButton");
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "confirmDialog");
            QTest::qWait(500);
            QCOMPARE(*sends, 1);
            QCOMPARE(program.navigator.currentRoute(), page);
            KMT_VERIFY_QML_CLEAN(app);
            return;
        }
        KMT_CLICK(app.ui, "confirmButton");
        QVERIFY(atTheCodePage(app));
        QCOMPARE(*sends, 2);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A new password whose answer was lost after the server took it: the next "Cập nhật" logs in
    // with it, sends nothing again, and the key store and the login take it.
    void aNewPasswordWhoseAnswerWasLostLogsInWithIt_data() { kmt::test::e2eLayouts(); }
    void aNewPasswordWhoseAnswerWasLostLogsInWithIt() {
        QFETCH(bool, tablet);
        auto changes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("POST"),
                                                           QStringLiteral("/change-password-otp"), changes);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        auto* login = program.registry.find<kmt::account::Login>();
        QVERIFY(login);
        QSignalSpy opened(login, &kmt::account::Login::pageOpened);
        QVERIFY(atTheLoginPage(app, tablet));
        QVERIFY(fillTheForgottenPasswordForm(app));
        KMT_CLICK(app.ui, "forgotPasswordContinue");
        QVERIFY(atTheCodePage(app));
        KMT_TYPE_TEXT(app.ui, "otpPin", lostAnswerCode(app));
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::account::RoutePageAccount::changePassword), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "setNewPasswordField");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("setNewPasswordField")));
        KMT_TYPE_TEXT(app.ui, "setNewPasswordField", "fresh-456");
        KMT_TYPE_TEXT(app.ui, "setConfirmPasswordField", "fresh-456");
        KMT_CLICK(app.ui, "setNewPasswordUpdate");
        QTRY_COMPARE_WITH_TIMEOUT(*changes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(passwordHeldFor(app, kRecoveringUser), QStringLiteral("fresh-456"));
        QCOMPARE(opened.size(), 0);

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("setNewPasswordUpdate")));
        KMT_CLICK(app.ui, "setNewPasswordUpdate");
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 10000);
        QCOMPARE(opened.first().first().toString(), QString(kmt::route_names::pageBuilder));
        QCOMPARE(*changes, 1);
        QTRY_COMPARE_WITH_TIMEOUT(program.appInfor.storedPassword(), QStringLiteral("fresh-456"), 10000);
        QVERIFY(!program.appBox.token().isEmpty());
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eAccountLostAnswers)
#include "tst_e2e_account_lost_answers.moc"
