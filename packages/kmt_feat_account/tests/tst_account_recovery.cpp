// Password recovery and sign-up against the fake server on loopback, the session's key store and a
// manual clock: the code page's clocks and resend limit, the signatures, what each page sends and
// where it leads.

#include "kmt_core/route/registry.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_account/component/hide_info.h"
#include "kmt_feat_account/controller/account_hash.h"
#include "kmt_feat_account/controller/forgot_pass_ctrl.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_account/controller/login_ctrl.h"
#include "kmt_feat_account/controller/otp_controller.h"
#include "kmt_feat_account/controller/register_ctrl.h"
#include "kmt_feat_account/controller/set_pass_controller.h"
#include "kmt_feat_account/routes/route_page_account.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/manual_link_state.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::account;

namespace {

// The expected hashes in this file were worked out with this key, so changing it means working all
// of them out again.
const QString signingKey = QStringLiteral("0123456789abcdef0123456789abcdef");
// Five minutes. The signature uses the number of whole periods since the epoch, so times within
// one period sign alike.
constexpr qint64 periodMs = 300000;
// 1700000000000 ms is in period 5666666, which ends at 1700000100000.
constexpr qint64 inPeriodMs = 1700000000000;
// The first millisecond of period 5666667: 5666667 x 300000. One millisecond less still belongs to
// the period before.
constexpr qint64 nextPeriodMs = 1700000100000;

// The paths come from the repository's own constants, so the fake server listens wherever the
// repository posts and a changed path needs no edit here.
const QString forgotPath = QString::fromLatin1(ForgotPassRepository::forgotPasswordPath);
const QString checkPath = QString::fromLatin1(ForgotPassRepository::checkOtpPath);
const QString changePath = QString::fromLatin1(ForgotPassRepository::changePasswordPath);
const QString registerOtpPath = QString::fromLatin1(ForgotPassRepository::registerOtpPath);
const QString checkRegisterPath = QString::fromLatin1(ForgotPassRepository::checkRegisterOtpPath);
const QString registerPath = QString::fromLatin1(ForgotPassRepository::registerPath);

// Builds the server's envelope. A refusal is marked twice, by HTTP 400 and by a false status in
// the body, and the tests expect its reason to reach the user all the same.
test::FakeReply answer(bool status, const QString& reason = {}) {
    return test::FakeReply::json(status ? 200 : 400,
                                 {{"status", status}, {"reason", reason}, {"message", QJsonArray{}}});
}

// A complete sign-up. userName stays empty on purpose: the code page is expected to take the phone
// number as the account. The tax code and phone number are also the input of the expected register
// hash.
OtpArgument signUpArgument() {
    OtpArgument argument;
    argument.name = QStringLiteral("Nguyễn Văn Mới");
    argument.storeName = QStringLiteral("Cửa hàng Mới");
    argument.companyTaxCode = QStringLiteral("0101234567");
    argument.email = QStringLiteral("moi@example.vn");
    argument.phoneNumber = QStringLiteral("0911222333");
    argument.isRegister = true;
    return argument;
}

// Recovery needs only the account; isRegister keeps its default, which is what sends the code page
// down the recovery paths. The default account is the one the password hashes were worked out for.
OtpArgument recoveryArgument(const QString& user = QStringLiteral("0900000002")) {
    OtpArgument argument;
    argument.userName = user;
    return argument;
}

} // namespace

// Each test gets a fresh fixture, Login and spies from init. Controllers are built by the tests
// themselves, mostly as locals, so they are gone before cleanup takes Login and the clock away.
class TestAccountRecovery : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // Login keeps a pointer to this, so it has to outlive Login.
    std::unique_ptr<Permission> permission;
    // Created as online. The tests that log in hand it to the login controller, directly or
    // through a registry.
    std::unique_ptr<test::ManualLinkState> link;
    std::unique_ptr<Login> login;
    // The three spies tell apart how a page is reached: opened for the login page, pushed when the
    // current page stays underneath, replaced when it gives way.
    std::unique_ptr<QSignalSpy> opened;
    std::unique_ptr<QSignalSpy> pushed;
    std::unique_ptr<QSignalSpy> replaced;

    // Makes a controller ready as its page would: the recording feedback goes in before onInit, so
    // anything said during start-up is caught too. The caller keeps ownership.
    template <typename Ctrl>
    Ctrl* page(Ctrl* ctrl) {
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        return ctrl;
    }
    // Returns a code page whose countdown is already running, since onInit starts it. Its time
    // starts at the manual clock's current value, so later advances count from here.
    std::unique_ptr<OtpControllerImp> otpPage(OtpArgument argument) {
        auto ctrl = std::make_unique<OtpControllerImp>(login.get(), &app->clock, std::move(argument));
        page(ctrl.get());
        return ctrl;
    }
    // Steps the manual clock and lets the page look at it, as its timer does each second.
    static void advance(test::AppFixture& fixture, OtpControllerImp& ctrl, qint64 ms) {
        // The clock has to move before the page looks at it; the other way round, the page would
        // show the time before the step.
        fixture.clock.advance(ms);
        ctrl.updateTimers();
    }
    // Returns at once if the key isn't busy, so call it after the action that sets the flag. By
    // default a timeout is recorded as a failure but leaves only this helper, and the calling test
    // runs on.
    static void waitIdle(BaseController& ctrl, const QString& key) {
        QTRY_VERIFY_WITH_TIMEOUT(!ctrl.isBusy(key), 10000);
    }
    // Calls in the order they were made, so first() is the earliest message even when a later
    // login adds its own.
    QList<test::RecordingFeedback::Call> snackBars() const { return app->feedback.callsOf("snackBar"); }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Builds from the bottom up: the fixture owns most of the services Login points to, and the
    // spies need a finished Login to connect to.
    void init() {
        app = std::make_unique<test::AppFixture>();
        permission = std::make_unique<Permission>();
        link = std::make_unique<test::ManualLinkState>(true);
        LoginServices services;
        services.request = &app->request;
        services.appBox = &app->appBox;
        services.appInfor = &app->appInfor;
        services.secureStorage = &app->secureStorage;
        services.permission = permission.get();
        services.clock = &app->clock;
        services.signingKey = signingKey;
        services.otpHashPeriodMs = periodMs;
        login = std::make_unique<Login>(services);
        opened = std::make_unique<QSignalSpy>(login.get(), &Login::pageOpened);
        pushed = std::make_unique<QSignalSpy>(login.get(), &Login::pagePushed);
        replaced = std::make_unique<QSignalSpy>(login.get(), &Login::pageReplaced);
        // Set before any controller exists, so countdowns start here and a password signed without
        // moving the clock falls in period 5666666.
        app->clock.setNow(QDateTime::fromMSecsSinceEpoch(inPeriodMs, Qt::UTC));
    }

    // Takes things down in the reverse order of init, so Login goes while the services it points
    // to are still alive.
    void cleanup() {
        replaced.reset();
        pushed.reset();
        opened.reset();
        login.reset();
        link.reset();
        permission.reset();
        app.reset();
    }

    // --- the shown account, the countdown and the signatures ---

    void hideInfor_data() {
        // From four characters up, the first one is shown, the next three become stars and the
        // rest is shown: 0912345678 keeps "0" and "345678" and hides "912". Shorter texts hide a
        // single character, so "abc" becomes "a*c".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ten-digit phone") << "0912345678"
                                         << "0***345678";
        QTest::newRow("e-mail") << "an.nguyen@example.vn"
                                << "a***guyen@example.vn";
        QTest::newRow("four characters") << "abcd"
                                         << "a***";
        QTest::newRow("five characters") << "abcde"
                                         << "a***e";
        QTest::newRow("three characters") << "abc"
                                          << "a*c";
        QTest::newRow("two characters") << "ab"
                                        << "a*";
        // With one character, showing the first would show everything, so it is the star that
        // remains.
        QTest::newRow("one character") << "a"
                                       << "*";
        QTest::newRow("empty") << ""
                               << "";
    }
    void hideInfor() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(hide_info::hideInfor(text), shown);
    }

    // Negative seconds are held at zero. The text has no hours, so 3661 seconds, 61 minutes and 1
    // second, leave 61 mod 60 = 1 minute: "01:01".
    void countdownText_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("start") << 60 << "01:00";
        QTest::newRow("one second gone") << 59 << "00:59";
        QTest::newRow("last") << 0 << "00:00";
        QTest::newRow("past the end") << -1 << "00:00";
        QTest::newRow("over an hour wraps the minutes") << 3661 << "01:01";
    }
    void countdownText() {
        QFETCH(int, seconds);
        QFETCH(QString, shown);
        QCOMPARE(hide_info::countdownFormatted(seconds), shown);
    }

    // The rows stand on both sides of one boundary. The first time is 200 seconds into its
    // 300-second period, the second is the period's last millisecond and gives the same hash, and
    // one millisecond later the hash differs.
    void passwordHashFollowsThePeriod_data() {
        QTest::addColumn<qint64>("atMs");
        QTest::addColumn<QString>("hash");
        // md5("0900000002" "newpass1" <period> <signing key>), worked out apart from the code.
        QTest::newRow("period start side") << inPeriodMs << "4b02ed2f0529e380a9b41c0be045c515";
        QTest::newRow("same period, later") << nextPeriodMs - 1 << "4b02ed2f0529e380a9b41c0be045c515";
        QTest::newRow("next period") << nextPeriodMs << "201cd99f12b76ab8893f9a3690277fee";
    }
    void passwordHashFollowsThePeriod() {
        QFETCH(qint64, atMs);
        QFETCH(QString, hash);
        QCOMPARE(passwordChangeHash(QStringLiteral("0900000002"), QStringLiteral("newpass1"), atMs, periodMs,
                                    signingKey),
                 hash);
    }

    // No time goes into this signature, unlike the password's, so the same sign-up signs alike
    // whenever it is sent.
    void registerHashDependsOnTaxCodePhoneAndKey() {
        // md5("0101234567" "0911222333" <signing key>).
        QCOMPARE(registerHashCode(QStringLiteral("0101234567"), QStringLiteral("0911222333"), signingKey),
                 QStringLiteral("826ff5897f240b71bdcc1fc3003b7967"));
        // The same tax code and phone number under another key must not give the same hash, which
        // shows that the key really takes part.
        QVERIFY(registerHashCode(QStringLiteral("0101234567"), QStringLiteral("0911222333"),
                                 QStringLiteral("ffffffffffffffffffffffffffffffff")) !=
                QStringLiteral("826ff5897f240b71bdcc1fc3003b7967"));
    }

    // --- forgotten password ---

    void forgotPasswordSendsTheAccountAndOpensTheCodePage_data() {
        // The kind of account decides the message. The second row's trailing blank shows where
        // trimming happens: the request keeps the blank, the code page's argument doesn't.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownKey");
        QTest::newRow("phone") << "0900000002"
                               << "account_otpWillSendtoPhone";
        QTest::newRow("e-mail with a blank") << "an@example.vn "
                                             << "account_otpWillSendtoEmail";
    }
    void forgotPasswordSendsTheAccountAndOpensTheCodePage() {
        QFETCH(QString, typed);
        QFETCH(QString, shownKey);
        app->server.on("POST", forgotPath, answer(true, QStringLiteral("Đã gửi")));
        ForgotPassCtrlImp ctrl(login.get());
        page(&ctrl);
        ctrl.setUserNameController(typed);
        ctrl.requestOtp();
        waitIdle(ctrl, QStringLiteral("otp"));
        const auto sent = app->server.requestsTo("POST", forgotPath);
        QCOMPARE(sent.size(), 1);
        // The account goes as typed, and nothing else.
        QCOMPARE(sent.first().jsonBody(), QJsonObject({{"username", typed}}));
        QCOMPARE(snackBars().size(), 1);
        // The page's own message is shown on success; the reason the server sent with it is not
        // used here, though a refusal does show it.
        QCOMPARE(snackBars().first().text, shownKey);
        QCOMPARE(snackBars().first().isSuccess, std::optional<bool>(true));
        // The code page takes the place of this one, so going back doesn't return to the account
        // form.
        QCOMPARE(replaced->size(), 1);
        QCOMPARE(replaced->first().at(0).toString(), QString(RoutePageAccount::otp));
        const OtpArgument argument = OtpArgument::fromArgs(replaced->first().at(1).toMap());
        // Trimmed here, so the code page's later requests carry the account without the blank.
        QCOMPARE(argument.userName, typed.trimmed());
        QVERIFY(!argument.isRegister);
        QVERIFY(!ctrl.isLoading());
    }

    // Two ways to stay on the page: a blank account is stopped before anything is sent and marks
    // the input, while a refusal by the server leaves the input unmarked and speaks through a
    // snack bar.
    void forgotPasswordRefusalOrBlankAccount() {
        app->server.on("POST", forgotPath, answer(false, QStringLiteral("Tài khoản không tồn tại")));
        ForgotPassCtrlImp ctrl(login.get());
        page(&ctrl);
        ctrl.setUserNameController(QStringLiteral("   "));
        ctrl.requestOtp();
        QVERIFY(!ctrl.userNameError().isEmpty());
        // The flag is checked without waiting: had a request been started, the page would be busy
        // by now.
        QVERIFY(!ctrl.isBusy(QStringLiteral("otp")));
        QVERIFY(app->server.requestsTo("POST", forgotPath).isEmpty());

        ctrl.setUserNameController(QStringLiteral("nobody"));
        ctrl.requestOtp();
        // The message left by the blank try must be gone as soon as the new try starts, not when
        // its answer comes.
        QVERIFY(ctrl.userNameError().isEmpty());
        waitIdle(ctrl, QStringLiteral("otp"));
        QCOMPARE(snackBars().size(), 1);
        QCOMPARE(snackBars().first().text, QStringLiteral("Tài khoản không tồn tại"));
        QCOMPARE(snackBars().first().isSuccess, std::optional<bool>(false));
        QCOMPARE(replaced->size(), 0);
    }

    // --- the code page's clocks ---

    void resendIsOfferedAt61Seconds() {
        // The countdown shows 60 down to 0, and the offer comes one second after it reaches zero.
        // At 60 and at 60.999 seconds the answer is still no; at 61 it is yes.
        auto ctrl = otpPage(recoveryArgument());
        QVERIFY(!ctrl->canResend());
        QCOMPARE(ctrl->countdownText(), QStringLiteral("01:00"));
        QVERIFY(ctrl->isTimerActive());
        advance(*app, *ctrl, 1000);
        QCOMPARE(ctrl->countdownText(), QStringLiteral("00:59"));
        QCOMPARE(ctrl->tick(), 1);
        advance(*app, *ctrl, 59000);
        QCOMPARE(ctrl->countdownText(), QStringLiteral("00:00"));
        QVERIFY(!ctrl->canResend());
        advance(*app, *ctrl, 999);
        QVERIFY(!ctrl->canResend());
        advance(*app, *ctrl, 1);
        QVERIFY(ctrl->canResend());
        QVERIFY(!ctrl->tooManyTimes());
        // Only four looks at the clock were taken, yet tick is 61: it holds whole seconds gone by,
        // not the number of wake-ups. A late or missed wake-up therefore loses no time.
        QCOMPARE(ctrl->tick(), 61);
        // The resend offer doesn't end the longer window, which goes on counting.
        QVERIFY(ctrl->isCounting());
    }

    // Walks through one whole window and the start of the next. Resends are counted when tapped,
    // before any answer, and each one starts the 61-second wait again.
    void fourResendsShowTheLimitUntilTheWindowEnds() {
        app->server.on("POST", forgotPath, answer(true, QStringLiteral("Đã gửi")));
        auto ctrl = otpPage(recoveryArgument());
        QSignalSpy limited(ctrl.get(), &OtpController::tooManyTimesChanged);
        for (int i = 1; i <= OtpController::resendLimit; ++i) {
            advance(*app, *ctrl, 61000);
            QVERIFY(ctrl->canResend());
            QVERIFY(!ctrl->tooManyTimes());
            ctrl->reSend();
            QCOMPARE(ctrl->resendCount(), i);
            QVERIFY(!ctrl->canResend());
            // Tapping again while the countdown runs asks for nothing.
            ctrl->reSend();
            QCOMPARE(ctrl->resendCount(), i);
        }
        // Only the requests have to be waited for. Tapping twice per round must still give one
        // request per round.
        QTRY_COMPARE(app->server.requestsTo("POST", forgotPath).size(), OtpController::resendLimit);
        QCOMPARE(app->server.requestsTo("POST", forgotPath).first().jsonBody(),
                 QJsonObject({{"username", "0900000002"}}));
        advance(*app, *ctrl, 61000);
        // Both flags are true together: the wait is over, but the limit takes precedence, as the
        // tap below shows.
        QVERIFY(ctrl->canResend());
        QVERIFY(ctrl->tooManyTimes());
        QVERIFY(limited.size() > 0);
        // The limit holds: a tap sends nothing.
        ctrl->reSend();
        QCOMPARE(ctrl->resendCount(), OtpController::resendLimit);
        QCOMPARE(app->server.requestsTo("POST", forgotPath).size(), OtpController::resendLimit);

        // 4 x 61 + 61 seconds have gone; the window runs out at 1800.
        advance(*app, *ctrl, (OtpController::windowTicks - 5 * 61 - 1) * 1000);
        QVERIFY(ctrl->isCounting());
        QVERIFY(ctrl->tooManyTimes());
        advance(*app, *ctrl, 1000);
        QCOMPARE(ctrl->tick(), OtpController::windowTicks);
        // At tick 1800 the window closes, the limit is lifted and the timer stops, since nothing
        // is left to count.
        QVERIFY(!ctrl->isCounting());
        QVERIFY(!ctrl->tooManyTimes());
        QVERIFY(!ctrl->isTimerActive());

        // The next resend restarts the window and raises the count to 5 (it is never reset while
        // the page lives); from then on resends are not limited.
        ctrl->reSend();
        QVERIFY(ctrl->isCounting());
        QCOMPARE(ctrl->tick(), 0);
        QCOMPARE(ctrl->resendCount(), OtpController::resendLimit + 1);
        QVERIFY(ctrl->isTimerActive());
        // Starts at 2 because the resend above was the first of this round; the counts run from 6
        // to 8.
        for (int i = 2; i <= OtpController::resendLimit; ++i) {
            advance(*app, *ctrl, 61000);
            QVERIFY(!ctrl->tooManyTimes());
            ctrl->reSend();
            QCOMPARE(ctrl->resendCount(), OtpController::resendLimit + i);
        }
        advance(*app, *ctrl, 61000);
        QVERIFY(ctrl->isCounting());
        QVERIFY(ctrl->canResend());
        QVERIFY(!ctrl->tooManyTimes());
        // Four resends in the first window, the one that reopened it and three more make eight
        // requests. The tap made under the limit adds none.
        QTRY_COMPARE(app->server.requestsTo("POST", forgotPath).size(), 2 * OtpController::resendLimit);
    }

    // Sign-up and recovery ask for the code on different paths, and the page must treat either
    // answer alike, so all four pairs are run.
    void resendClearsTheCodeAndShowsTheReason_data() {
        QTest::addColumn<bool>("isRegister");
        QTest::addColumn<bool>("status");
        QTest::newRow("recovery, sent") << false << true;
        QTest::newRow("recovery, refused") << false << false;
        QTest::newRow("sign-up, sent") << true << true;
        QTest::newRow("sign-up, refused") << true << false;
    }
    void resendClearsTheCodeAndShowsTheReason() {
        QFETCH(bool, isRegister);
        QFETCH(bool, status);
        const QString path = isRegister ? registerOtpPath : forgotPath;
        app->server.on("POST", path, answer(status, QStringLiteral("lý do")));
        auto ctrl = otpPage(isRegister ? signUpArgument() : recoveryArgument());
        // Three digits are too few to start a check, so the only request in this test is the
        // resend.
        ctrl->typePin(QStringLiteral("123"));
        advance(*app, *ctrl, 61000);
        ctrl->reSend();
        // Looked at before the answer can arrive: the old code is dropped when the resend starts,
        // whether or not a new one gets sent.
        QVERIFY(ctrl->pinController().isEmpty());
        // Only sign-up shows the loading flag while the code is asked for again.
        QCOMPARE(ctrl->isLoading(), isRegister);
        QTRY_COMPARE(snackBars().size(), 1);
        // Unlike the account form, a resend shows the server's reason on success as well as on
        // refusal.
        QCOMPARE(snackBars().first().text, QStringLiteral("lý do"));
        QCOMPARE(snackBars().first().isSuccess, std::optional<bool>(status));
        // Not waited for: by the time the message is out, the loading flag has to be down already.
        QVERIFY(!ctrl->isLoading());
        const auto sent = app->server.requestsTo("POST", path);
        QCOMPARE(sent.size(), 1);
        if (isRegister)
            QCOMPARE(sent.first().jsonBody(), QJsonObject({{"companyTaxCode", "0101234567"},
                                                           {"email", "moi@example.vn"},
                                                           {"phoneNumber", "0911222333"}}));
    }

    // The other clock tests call updateTimers themselves; here the page's own timer has to do it
    // until the page is closed, and nothing may wake it after that.
    void timersStopWhenThePageCloses() {
        // Built by hand because otpPage leaves the last two constructor arguments at their
        // defaults.
        auto ctrl =
            std::make_unique<OtpControllerImp>(login.get(), &app->clock, recoveryArgument(), nullptr, 5);
        page(ctrl.get());
        // The real timer drives the clocks: with the manual clock moved on, the next wake-up sees it.
        app->clock.advance(61000);
        QTRY_VERIFY(ctrl->canResend());
        QVERIFY(ctrl->isTimerActive());
        ctrl->onClose();
        QVERIFY(!ctrl->isTimerActive());
        app->clock.advance(OtpController::windowTicks * 1000);
        // Lets the event loop run, so a timer still alive would fire and notice that the window is
        // long over.
        QTest::qWait(30);
        // Still counting, because nobody has looked at the clock since the close. A timer left
        // running would have turned this to false.
        QVERIFY(ctrl->isCounting());
        // A late call after the close, made by hand, must not start the timer again.
        ctrl->updateTimers();
        QVERIFY(!ctrl->isTimerActive());
        // A closed page asks for no code.
        ctrl->reSend();
        QCOMPARE(ctrl->resendCount(), 0);
    }

    // --- checking the code ---

    void codeShorterThanSixDigitsSendsNothing() {
        app->server.on("POST", checkPath, answer(true));
        auto ctrl = otpPage(recoveryArgument());
        // typePin keeps digits only, so the letter and the blank fall out and five digits are
        // left, one short of a check.
        ctrl->typePin(QStringLiteral("12a34 5"));
        QCOMPARE(ctrl->pinController(), QStringLiteral("12345"));
        ctrl->verifyOtp();
        QVERIFY(!ctrl->pinError().isEmpty());
        QVERIFY(!ctrl->isBusy(QStringLiteral("verify")));
        // A request would leave only once the event loop runs, so the empty list below means
        // something only after this pause.
        QTest::qWait(50);
        QVERIFY(app->server.requestsTo("POST", checkPath).isEmpty());
        // Typing on clears the message; a seventh digit is dropped.
        ctrl->typePin(QStringLiteral("1234567"));
        QCOMPARE(ctrl->pinController(), QStringLiteral("123456"));
        QVERIFY(ctrl->pinError().isEmpty());
    }

    // Nobody presses a button here: the sixth digit alone starts the check, so verifyOtp isn't
    // called.
    void sixthDigitChecksTheCodeAndOpensTheNewPassword() {
        app->server.on("POST", checkPath, answer(true));
        auto ctrl = otpPage(recoveryArgument());
        ctrl->typePin(QStringLiteral("246810"));
        // Busy as soon as typePin returns, which is what makes the waitIdle below wait for this
        // check.
        QVERIFY(ctrl->isBusy(QStringLiteral("verify")));
        waitIdle(*ctrl, QStringLiteral("verify"));
        const auto sent = app->server.requestsTo("POST", checkPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().jsonBody(), QJsonObject({{"username", "0900000002"}, {"otp", "246810"}}));
        QCOMPARE(replaced->size(), 1);
        QCOMPARE(replaced->first().at(0).toString(), QString(RoutePageAccount::changePassword));
        const SetPassArg argument = SetPassArg::fromArgs(replaced->first().at(1).toMap());
        QCOMPARE(argument.userName, QStringLiteral("0900000002"));
        // The code goes along to the next page because the change of password has to send it a
        // second time.
        QCOMPARE(argument.otp, QStringLiteral("246810"));
    }

    // A wrong code costs the user only the typed digits. The wait for a new code neither restarts
    // nor ends, and no resend is counted.
    void refusedCodeClearsTheInputAndKeepsTheResendState() {
        app->server.on("POST", checkPath, answer(false, QStringLiteral("Mã OTP không đúng")));
        auto ctrl = otpPage(recoveryArgument());
        advance(*app, *ctrl, 30000);
        ctrl->typePin(QStringLiteral("111111"));
        waitIdle(*ctrl, QStringLiteral("verify"));
        QVERIFY(ctrl->pinController().isEmpty());
        QCOMPARE(snackBars().size(), 1);
        QCOMPARE(snackBars().first().text, QStringLiteral("Mã OTP không đúng"));
        QCOMPARE(snackBars().first().isSuccess, std::optional<bool>(false));
        QVERIFY(!ctrl->canResend());
        // 30 of the 60 seconds went by before the code was typed, and the manual clock stood still
        // during the request, so exactly 30 remain.
        QCOMPARE(ctrl->countdownText(), QStringLiteral("00:30"));
        QCOMPARE(ctrl->resendCount(), 0);
        QCOMPARE(replaced->size(), 0);
        QVERIFY(!ctrl->isLoading());
    }

    // --- sign-up on the code page ---

    void signUpCodeCreatesTheAccount() {
        app->server.on("POST", checkRegisterPath, answer(true));
        app->server.on("POST", registerPath, answer(true));
        auto ctrl = otpPage(signUpArgument());
        // The sign-up argument has no userName, so the phone number stands in for it, on the page
        // and in both requests.
        QCOMPARE(ctrl->userName(), QStringLiteral("0911222333"));
        QVERIFY(ctrl->isPhone());
        QCOMPARE(ctrl->maskedUserName(), QStringLiteral("0***222333"));
        ctrl->typePin(QStringLiteral("246810"));
        waitIdle(*ctrl, QStringLiteral("verify"));
        QCOMPARE(app->server.requestsTo("POST", checkRegisterPath).first().jsonBody(),
                 QJsonObject({{"username", "0911222333"}, {"otp", "246810"}}));
        const auto created = app->server.requestsTo("POST", registerPath);
        QCOMPARE(created.size(), 1);
        // The record's keys in the server's order.
        QCOMPARE(created.first().body,
                 QByteArray(R"({"companyName":"Cửa hàng Mới","companyTaxCode":"0101234567",)"
                            R"("fullName":"Nguyễn Văn Mới","username":"0911222333","email":"moi@example.vn",)"
                            R"("phoneNumber":"0911222333","hashCode":"826ff5897f240b71bdcc1fc3003b7967"})"));
        QCOMPARE(replaced->size(), 1);
        QCOMPARE(replaced->first().at(0).toString(), QString(RoutePageAccount::success));
        // A sign-up code must not be checked on the recovery path.
        QVERIFY(app->server.requestsTo("POST", checkPath).isEmpty());
    }

    void refusedCreationShowsTheReasonAndStays() {
        app->server.on("POST", checkRegisterPath, answer(true));
        // The first creation is refused and the second accepted, while the check's path answers
        // yes whenever it is asked.
        app->server.queue("POST", registerPath,
                          {answer(false, QStringLiteral("Số điện thoại đã được đăng ký")), answer(true)});
        auto ctrl = otpPage(signUpArgument());
        ctrl->typePin(QStringLiteral("246810"));
        waitIdle(*ctrl, QStringLiteral("verify"));
        QVERIFY(!ctrl->isLoading());
        QCOMPARE(snackBars().size(), 1);
        QCOMPARE(snackBars().first().text, QStringLiteral("Số điện thoại đã được đăng ký"));
        QCOMPARE(snackBars().first().isSuccess, std::optional<bool>(false));
        QCOMPARE(replaced->size(), 0);
        // The code may be sent again, and this time the account is created.
        ctrl->verifyOtp();
        waitIdle(*ctrl, QStringLiteral("verify"));
        QCOMPARE(app->server.requestsTo("POST", registerPath).size(), 2);
        QCOMPARE(replaced->size(), 1);
    }

    // --- the new password ---

    void newPasswordRules_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("newError");
        QTest::addColumn<QString>("confirmError");
        QTest::newRow("valid") << "newpass1"
                               << "newpass1"
                               << ""
                               << "";
        // Both texts are the same, yet the repeat gets the length message: its length is judged
        // before it is compared with the password.
        QTest::newRow("repeat of five") << "12345"
                                        << "12345"
                                        << "login_errorPassword"
                                        << "login_errorPassword";
        QTest::newRow("repeat differs") << "newpass1"
                                        << "newpass2"
                                        << ""
                                        << "account_reasonNotDuplicate";
        QTest::newRow("empty") << ""
                               << ""
                               << "login_errorPassword"
                               << "login_errorPassword";
        QTest::newRow("fifty") << QString(50, u'a') << QString(50, u'a') << ""
                               << "";
        QTest::newRow("fifty-one") << QString(51, u'a') << QString(51, u'a') << "login_errorPassword"
                                   << "login_errorPassword";
    }
    void newPasswordRules() {
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, newError);
        QFETCH(QString, confirmError);
        QCOMPARE(SetPassController::validateNewPassword(password), newError);
        // The repeat comes first and the password it must equal second. Both are strings, so
        // swapping them would still compile.
        QCOMPARE(SetPassController::validateConfirmPassword(confirm, password), confirmError);
        // These rules need neither a registry nor a real account, so it gets null and placeholder
        // values.
        SetPassControllerImp ctrl(login.get(), nullptr, &app->clock,
                                  {QStringLiteral("u"), QStringLiteral("1")});
        page(&ctrl);
        ctrl.setNewPasswordController(password);
        ctrl.setConfirmPasswordController(confirm);
        ctrl.setNewPassword();
        // Whether a save started can be read straight after the call, and it must start exactly
        // when neither input has an error.
        QCOMPARE(ctrl.isBusy(QStringLiteral("save")), newError.isEmpty() && confirmError.isEmpty());
        // The valid rows have a request under way; it has to end before ctrl, a local, is
        // destroyed.
        waitIdle(ctrl, QStringLiteral("save"));
    }

    // Typing removes blanks and tabs wherever they stand, also in the middle. No feedback or
    // onInit is needed, since nothing is sent or said.
    void blanksNeverReachThePasswords() {
        SetPassControllerImp ctrl(login.get(), nullptr, &app->clock, {});
        ctrl.typeNewPassword(QStringLiteral(" new pass1 "));
        ctrl.typeConfirmPassword(QStringLiteral("new\tpass1"));
        QCOMPARE(ctrl.newPasswordController(), QStringLiteral("newpass1"));
        QCOMPARE(ctrl.confirmPasswordController(), QStringLiteral("newpass1"));
    }

    // Follows a successful change to its end: the signed request, the message, the two stored
    // values and the login made with them.
    void newPasswordIsSignedStoredAndLogsIn() {
        app->server.on("POST", changePath, answer(true, QStringLiteral("Đổi mật khẩu thành công")));
        // The login that follows is refused: enough to see what it sends.
        app->server.on("POST", QStringLiteral("/api/client/common/authenticate"),
                       answer(false, QStringLiteral("từ chối")));
        // Holds a link state but no login page, so the new-password page has to log in through a
        // controller of its own.
        Registry registry;
        registry.put<LinkState>(link.get());
        SetPassControllerImp ctrl(login.get(), &registry, &app->clock,
                                  {QStringLiteral("0900000002"), QStringLiteral("246810")});
        page(&ctrl);
        ctrl.setNewPasswordController(QStringLiteral("newpass1"));
        ctrl.setConfirmPasswordController(QStringLiteral("newpass1"));
        ctrl.setNewPassword();
        waitIdle(ctrl, QStringLiteral("save"));
        const auto sent = app->server.requestsTo("POST", changePath);
        QCOMPARE(sent.size(), 1);
        // Compared as raw bytes to fix the key order too. The hash is the one for period 5666666,
        // where init set the clock.
        QCOMPARE(sent.first().body, QByteArray(R"({"username":"0900000002","newPassword":"newpass1",)"
                                               R"("confirmPassword":"newpass1","otp":"246810",)"
                                               R"("hash":"4b02ed2f0529e380a9b41c0be045c515"})"));
        QCOMPARE(snackBars().first().text, QStringLiteral("Đổi mật khẩu thành công"));
        QCOMPARE(snackBars().first().isSuccess, std::optional<bool>(true));
        // Read while the login that follows is set to be refused: the new account and password are
        // kept whatever becomes of that login.
        QCOMPARE(
            test::await(app->secureStorage.readData(QString::fromLatin1(SecureStorage::keyLoginUserName))),
            std::optional<QString>(QStringLiteral("0900000002")));
        QCOMPARE(
            test::await(app->secureStorage.readData(QString::fromLatin1(SecureStorage::keyLoginPassword))),
            std::optional<QString>(QStringLiteral("newpass1")));
        // Waited for separately, as the login may still be on its way when the save is no longer
        // busy.
        QTRY_COMPARE(app->server.requestsTo("POST", QStringLiteral("/api/client/common/authenticate")).size(),
                     1);
        const QJsonObject loginBody =
            app->server.requestsTo("POST", QStringLiteral("/api/client/common/authenticate"))
                .first()
                .jsonBody();
        QCOMPARE(loginBody.value("username").toString(), QStringLiteral("0900000002"));
        QCOMPARE(loginBody.value("password").toString(), QStringLiteral("newpass1"));
    }

    // The same change with a login page registered. Its controller then does the logging in, so
    // that page's state follows what happens.
    void newPasswordUsesTheLoginPageWhenThereIsOne() {
        app->server.on("POST", changePath, answer(true));
        app->server.on("POST", QStringLiteral("/api/client/common/authenticate"), answer(false));
        Registry registry;
        // Given Login and the link state directly, so this registry needs no LinkState entry.
        LoginCtrlImp loginPage(login.get(), link.get());
        loginPage.setFeedback(&app->feedback);
        registry.put<LoginCtrl>(&loginPage);
        SetPassControllerImp ctrl(login.get(), &registry, &app->clock,
                                  {QStringLiteral("0900000002"), QStringLiteral("246810")});
        page(&ctrl);
        ctrl.setNewPasswordController(QStringLiteral("newpass1"));
        ctrl.setConfirmPasswordController(QStringLiteral("newpass1"));
        ctrl.setNewPassword();
        QTRY_COMPARE(app->server.requestsTo("POST", QStringLiteral("/api/client/common/authenticate")).size(),
                     1);
        // The login now belongs to loginPage, a local, so it has to finish before the test
        // returns.
        waitIdle(loginPage, QStringLiteral("login"));
        // The login page's controller logged in; the new-password page made none of its own.
        QVERIFY(ctrl.findChildren<LoginCtrlImp*>().isEmpty());
    }

    // A new password whose answer was lost: the next "Cập nhật" logs in with it first. Let in is
    // taken (nothing sent again, stored and logged in), refused is not (sent again with the same
    // code), unanswered is not known (nothing sent, nothing stored).
    void aLostNewPasswordIsLearntByLoggingIn_data() {
        // login is the server's answer to the checking login, changes the number of change
        // requests after both presses, said the first snack bar, and stored whether the new
        // password ends up in secure storage.
        QTest::addColumn<test::FakeReply>("login");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("stored");
        QTest::newRow("let in") << answer(true) << 1 << QStringLiteral("account_passwordFoundOnServer")
                                << true;
        // Refused means the old password still holds, so the change is sent a second time, and
        // that one succeeds.
        QTest::newRow("refused") << answer(false, QStringLiteral("Sai mật khẩu")) << 2
                                 << QStringLiteral("Đổi mật khẩu thành công") << true;
        QTest::newRow("unanswered") << test::FakeReply::dropped() << 1
                                    << QStringLiteral("account_passwordStateUnknown") << false;
    }
    void aLostNewPasswordIsLearntByLoggingIn() {
        // This local hides the member of the same name, which is why the controller below is given
        // this->login.
        QFETCH(test::FakeReply, login);
        QFETCH(int, changes);
        QFETCH(QString, said);
        QFETCH(bool, stored);
        const QString authenticate = QStringLiteral("/api/client/common/authenticate");
        // The first change gets no answer and the second would succeed. In the rows expecting one
        // change, the second answer stays unused.
        app->server.queue(
            "POST", changePath,
            {test::FakeReply::dropped(), answer(true, QStringLiteral("Đổi mật khẩu thành công"))});
        // The check's login, then (once the change is known) the login that follows it, refused:
        // enough to see what it sends.
        app->server.queue("POST", authenticate, {login, answer(false, QStringLiteral("từ chối"))});
        Registry registry;
        registry.put<LinkState>(link.get());
        SetPassControllerImp ctrl(this->login.get(), &registry, &app->clock,
                                  {QStringLiteral("0900000002"), QStringLiteral("246810")});
        page(&ctrl);
        ctrl.setNewPasswordController(QStringLiteral("newpass1"));
        ctrl.setConfirmPasswordController(QStringLiteral("newpass1"));
        ctrl.setNewPassword();
        waitIdle(ctrl, QStringLiteral("save"));
        // A lost answer is reported as an error, not as a refusal, and no login is tried yet: the
        // check waits for the next press.
        QCOMPARE(app->feedback.callsOf("errorMessage").size(), 1);
        QCOMPARE(app->server.requestsTo("POST", authenticate).size(), 0);

        ctrl.setNewPassword();
        waitIdle(ctrl, QStringLiteral("save"));
        QTRY_VERIFY(!snackBars().isEmpty());
        QCOMPARE(snackBars().first().text, kmt::tr(said));
        // The message counts as success exactly when the password is stored, so one column serves
        // for both.
        QCOMPARE(snackBars().first().isSuccess, std::optional<bool>(stored));
        QCOMPARE(app->server.requestsTo("POST", changePath).size(), changes);
        // The check's login carries the password the lost change sent.
        const QList<test::RecordedRequest> logins = app->server.requestsTo("POST", authenticate);
        QVERIFY(!logins.isEmpty());
        const QJsonObject asked = logins.first().jsonBody();
        QCOMPARE(asked.value("username").toString(), QStringLiteral("0900000002"));
        QCOMPARE(asked.value("password").toString(), QStringLiteral("newpass1"));
        const std::optional<QString> password =
            test::await(app->secureStorage.readData(QString::fromLatin1(SecureStorage::keyLoginPassword)));
        // A key that was never written reads as an empty text, which counts as not stored.
        QCOMPARE(password.value_or(QString()) == QStringLiteral("newpass1"), stored);
        // The login that follows happens only once the change is known to have been made. With the
        // check's login it makes two; in the unanswered row it doesn't come.
        if (stored)
            QTRY_COMPARE(app->server.requestsTo("POST", authenticate).size(), 2);
    }

    void hashSignsExactlyThePasswordSent() {
        // A password that reaches the controller with blanks at its ends (however it got there) is
        // sent trimmed, and the signature covers that same text.
        app->server.on("POST", changePath, answer(false, QStringLiteral("Mã OTP hết hạn")));
        SetPassControllerImp ctrl(login.get(), nullptr, &app->clock,
                                  {QStringLiteral("0900000002"), QStringLiteral("246810")});
        page(&ctrl);
        // The setters keep the text as given; it is typeNewPassword that strips blanks. That is
        // how a trailing blank gets this far.
        ctrl.setNewPasswordController(QStringLiteral("newpass1 "));
        ctrl.setConfirmPasswordController(QStringLiteral("newpass1 "));
        ctrl.setNewPassword();
        waitIdle(ctrl, QStringLiteral("save"));
        const QJsonObject body = app->server.requestsTo("POST", changePath).first().jsonBody();
        QCOMPARE(body.value("newPassword").toString(), QStringLiteral("newpass1"));
        // The hash for "newpass1" without the blank. Signing the raw text while sending the
        // trimmed one would give another value.
        QCOMPARE(body.value("hash").toString(), QStringLiteral("4b02ed2f0529e380a9b41c0be045c515"));
        // Refused: the page keeps its inputs, and the next try sends the same code.
        QCOMPARE(snackBars().first().text, QStringLiteral("Mã OTP hết hạn"));
        QCOMPARE(ctrl.newPasswordController(), QStringLiteral("newpass1 "));
        // Moves into period 5666667. The second request must carry the new period's hash, so the
        // signature is worked out at each press and not kept from the first.
        app->clock.setNow(QDateTime::fromMSecsSinceEpoch(nextPeriodMs, Qt::UTC));
        ctrl.setNewPassword();
        waitIdle(ctrl, QStringLiteral("save"));
        const QJsonObject again = app->server.requestsTo("POST", changePath).at(1).jsonBody();
        QCOMPARE(again.value("otp").toString(), QStringLiteral("246810"));
        QCOMPARE(again.value("hash").toString(), QStringLiteral("201cd99f12b76ab8893f9a3690277fee"));
        // Both tries were refused, so the stored password must not have been replaced.
        QVERIFY(test::await(app->secureStorage.readData(QString::fromLatin1(SecureStorage::keyLoginPassword)))
                    .value_or(QString()) != QStringLiteral("newpass1"));
    }

    // --- the sign-up form ---

    void signUpRules_data() {
        QTest::addColumn<QString>("storeName");
        QTest::addColumn<QString>("taxCode");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("failing"); // the one input that shows a message, or ""
        QTest::addColumn<QString>("message");
        QTest::newRow("all given") << "Cửa hàng"
                                   << "0101234567"
                                   << "a@b.vn"
                                   << "0911"
                                   << ""
                                   << "";
        QTest::newRow("tax code and e-mail empty") << "Cửa hàng"
                                                   << ""
                                                   << ""
                                                   << "0911"
                                                   << ""
                                                   << "";
        QTest::newRow("store name empty") << ""
                                          << ""
                                          << ""
                                          << "0911"
                                          << "storeName"
                                          << "login_storeNamebills_errorEmpty";
        // Two blanks count as empty, so the store name is judged without the blanks around it.
        QTest::newRow("store name blank") << "  "
                                          << ""
                                          << ""
                                          << "0911"
                                          << "storeName"
                                          << "login_storeNamebills_errorEmpty";
        QTest::newRow("tax code of nine") << "Cửa hàng"
                                          << "010123456"
                                          << ""
                                          << "0911"
                                          << "taxCode"
                                          << "bills_errorTaxCodeCount";
        QTest::newRow("no e-mail address") << "Cửa hàng"
                                           << ""
                                           << "not-an-address"
                                           << "0911"
                                           << "email"
                                           << "bills_errorEmail";
        QTest::newRow("phone empty") << "Cửa hàng"
                                     << ""
                                     << ""
                                     << ""
                                     << "phone"
                                     << "login_phonebills_errorEmpty";
    }
    void signUpRules() {
        QFETCH(QString, storeName);
        QFETCH(QString, taxCode);
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(QString, failing);
        QFETCH(QString, message);
        app->server.on("POST", registerOtpPath, answer(true));
        RegisterCtrlImp ctrl(login.get());
        page(&ctrl);
        ctrl.setFullNameController(QStringLiteral("Nguyễn Văn Mới"));
        ctrl.setStoreNameController(storeName);
        ctrl.setTaxCodeController(taxCode);
        ctrl.setEmailController(email);
        ctrl.setPhoneController(phone);
        ctrl.requestOtp();
        // Read right after requestOtp, so the inputs are checked before it returns. The full name
        // is filled in for every row and should never show a message.
        const QMap<QString, QString> shown{{"storeName", ctrl.storeNameError()},
                                           {"taxCode", ctrl.taxCodeError()},
                                           {"email", ctrl.emailError()},
                                           {"phone", ctrl.phoneError()},
                                           {"fullName", ctrl.fullNameError()}};
        // Looks at all the inputs, not only the failing one, so a message landing on the wrong
        // input fails the test too.
        for (auto it = shown.begin(); it != shown.end(); ++it)
            QCOMPARE(it.value(), it.key() == failing ? message : QString());
        // Returns at once for the failing rows, which never become busy; the valid rows wait here
        // for their one request.
        waitIdle(ctrl, QStringLiteral("otp"));
        QCOMPARE(app->server.requestsTo("POST", registerOtpPath).size(), failing.isEmpty() ? 1 : 0);
    }

    void signUpAsksForTheCodeAndOpensTheCodePage() {
        app->server.on("POST", registerOtpPath, answer(true));
        RegisterCtrlImp ctrl(login.get());
        page(&ctrl);
        // Used both to fill the form and as the expected result, so a field lost between form and
        // code page shows up in the last comparison.
        const OtpArgument expected = signUpArgument();
        ctrl.setFullNameController(expected.name);
        ctrl.setStoreNameController(expected.storeName);
        ctrl.setTaxCodeController(expected.companyTaxCode);
        ctrl.setEmailController(expected.email);
        ctrl.setPhoneController(expected.phoneNumber);
        ctrl.requestOtp();
        waitIdle(ctrl, QStringLiteral("otp"));
        // The code request carries only these three fields. The name and the store name go along
        // in the page argument and are sent when the account is created.
        QCOMPARE(
            app->server.requestsTo("POST", registerOtpPath).first().body,
            QByteArray(
                R"({"companyTaxCode":"0101234567","email":"moi@example.vn","phoneNumber":"0911222333"})"));
        // Pushed, not replaced as in recovery: the form stays under the code page, so the user can
        // go back to it.
        QCOMPARE(pushed->size(), 1);
        QCOMPARE(pushed->first().at(0).toString(), QString(RoutePageAccount::otp));
        // Compares the whole argument, including isRegister, without which the code page would use
        // the recovery paths.
        QCOMPARE(OtpArgument::fromArgs(pushed->first().at(1).toMap()), expected);
    }

    // The tax code and e-mail are left out, which the rules allow, so the request is really sent
    // and the refusal is the server's.
    void signUpRefusalShowsTheReasonAndStays() {
        app->server.on("POST", registerOtpPath,
                       answer(false, QStringLiteral("Số điện thoại đã được đăng ký")));
        RegisterCtrlImp ctrl(login.get());
        page(&ctrl);
        ctrl.setFullNameController(QStringLiteral("A"));
        ctrl.setStoreNameController(QStringLiteral("B"));
        ctrl.setPhoneController(QStringLiteral("0900000001"));
        ctrl.requestOtp();
        waitIdle(ctrl, QStringLiteral("otp"));
        QCOMPARE(snackBars().size(), 1);
        QCOMPARE(snackBars().first().text, QStringLiteral("Số điện thoại đã được đăng ký"));
        QCOMPARE(snackBars().first().isSuccess, std::optional<bool>(false));
        QCOMPARE(pushed->size(), 0);
        // The form keeps what was typed, so the user can correct it and try again.
        QCOMPARE(ctrl.phoneController(), QStringLiteral("0900000001"));
    }

    // Opened rather than pushed or replaced, unlike the steps before it. The signal may come after
    // goToLogin returns, hence the wait.
    void successPageLeadsToTheLogin() {
        RegisterSuccessCtrl ctrl(login.get());
        ctrl.goToLogin();
        QTRY_COMPARE(opened->size(), 1);
        QCOMPARE(opened->first().at(0).toString(), QStringLiteral("/login"));
    }
};

// Lets a FakeReply be a column of test data, as in aLostNewPasswordIsLearntByLoggingIn. The macro
// specialises a Qt template, so it has to stand outside every namespace and class.
Q_DECLARE_METATYPE(kmt::test::FakeReply)

QTEST_GUILESS_MAIN(TestAccountRecovery)
#include "tst_account_recovery.moc"
