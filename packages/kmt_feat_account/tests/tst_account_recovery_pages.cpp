// The recovery and sign-up pages in both layouts, with populated controllers: what they show and
// what their controls ask of the controller. With KMT_SCREENSHOT_DIR set, each page is written
// there as a PNG file, in Vietnamese.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_feat_account/controller/forgot_pass_ctrl.h"
#include "kmt_feat_account/controller/otp_controller.h"
#include "kmt_feat_account/controller/register_ctrl.h"
#include "kmt_feat_account/controller/set_pass_controller.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::account;

namespace {

// Stands in for the real controller: the override counts a request only when the inherited
// validateForm passes. A tap on a blank form therefore still raises the page's error message while
// the count stays put. The password and register doubles below work the same way.
class CountingForgotCtrl : public ForgotPassCtrl {
public:
    int requests = 0;
    void requestOtp() override {
        if (validateForm())
            ++requests;
    }
};

// Unlike the form doubles, these overrides skip validation and count each call. A count of zero
// therefore means that the page itself held the tap back.
class CountingOtpCtrl : public OtpController {
public:
    int verifies = 0;
    int resends = 0;
    void verifyOtp() override { ++verifies; }
    void reSend() override { ++resends; }
};

class CountingSetPassCtrl : public SetPassController {
public:
    int saves = 0;
    void setNewPassword() override {
        if (validateForm())
            ++saves;
    }
};

class CountingRegisterCtrl : public RegisterCtrl {
public:
    int requests = 0;
    void requestOtp() override {
        if (validateForm())
            ++requests;
    }
};

class CountingSuccessCtrl : public RegisterSuccessCtrl {
public:
    int logins = 0;
    void goToLogin() override { ++logins; }
};

// The layout suffix is already part of the file name, so "OtpPageM.qml" becomes
// qrc:/Kmt/Feat/Account/ui/OtpPageM.qml.
QUrl pageUrl(const QString& file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Account/ui/") + file);
}

} // namespace

class TestAccountRecoveryPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    // Set by make() and read by open(), so a test has to call make() first. Kept as the base type
    // because each test uses a different controller.
    BaseController* ctrl = nullptr;

    // Returns the concrete type so that the test can read its counters, while ctrl keeps the same
    // object for open().
    template <typename Ctrl>
    Ctrl& make() {
        auto* c = page->adopt(new Ctrl);
        ctrl = c;
        return *c;
    }

    QQuickItem* open(const QString& file, QSize size) { return page->show(pageUrl(file), ctrl, size); }

    void shoot(const QString& name) { KMT_SCREENSHOT(*page, name); }

    // The name must belong to an item that exists, since the result of find() is used unchecked.
    // An item without a text property gives an empty string.
    QString text(const char* name) {
        return page->find(QString::fromLatin1(name))->property("text").toString();
    }
    // False both for a hidden item and for one that isn't there, so a negated check also passes on
    // a misspelt name. isVisible() takes the parents into account: an item inside a hidden parent
    // counts as not shown.
    bool shown(const char* name) {
        QQuickItem* item = page->find(QString::fromLatin1(name));
        return item && item->isVisible();
    }

    // Adds the suffix after the shared layout columns, so each row streams its suffix last. Each
    // test runs once per row and builds both the file name and the expected object name from it:
    // "M" gives OtpPageM.qml and otpPageM.
    static void layouts() {
        test::layoutColumns();
        QTest::addColumn<QString>("suffix");
        test::layoutRow(false) << "M";
        test::layoutRow(true) << "W";
    }

private Q_SLOTS:
    // The expected texts in the tests go through qtTrId as well, so the comparisons don't depend
    // on whether the translation is installed here.
    void initTestCase() {
        KMT_TEST_INIT();
        if (!qEnvironmentVariableIsEmpty("KMT_SCREENSHOT_DIR"))
            QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }

    // Qt Test calls init and cleanup around each data row, so the M and W runs share neither a
    // page nor a controller with its counters.
    void init() { page = std::make_unique<test::PageFixture>(); }
    // The page goes first, then the pointer is cleared so that the next row can't open a page with
    // the previous row's controller.
    void cleanup() {
        page.reset();
        ctrl = nullptr;
    }

    void forgotPasswordPage_data() { layouts(); }
    void forgotPasswordPage() {
        QFETCH(QString, suffix);
        QFETCH(QSize, size);
        auto& c = make<CountingForgotCtrl>();
        QQuickItem* view = open("ForgotPassword" + suffix + ".qml", size);
        QVERIFY(view);
        QCOMPARE(view->objectName(), "forgotPassword" + suffix);
        QVERIFY(shown("appBarBack"));
        QVERIFY(text("forgotPasswordHelp").contains(qtTrId("account_inputUsername3")));
        QCOMPARE(text("forgotPasswordUserLabel"), qtTrId("account_account"));
        // A blank account shows its message and asks for nothing.
        KMT_CLICK(*page, "forgotPasswordContinue");
        QCOMPARE(c.requests, 0);
        QVERIFY(shown("forgotPasswordUserError"));
        KMT_TYPE_TEXT(*page, "forgotPasswordUserField", "0900000002");
        QCOMPARE(c.userNameController(), QStringLiteral("0900000002"));
        // The same tap now passes validateForm, so the count goes from 0 to 1 and the message from
        // the first attempt disappears.
        KMT_CLICK(*page, "forgotPasswordContinue");
        QCOMPARE(c.requests, 1);
        QVERIFY(!shown("forgotPasswordUserError"));
        shoot("forgot_password_" + suffix);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void otpPageCountingDown_data() { layouts(); }
    void otpPageCountingDown() {
        QFETCH(QString, suffix);
        QFETCH(QSize, size);
        auto& c = make<CountingOtpCtrl>();
        // The page masks this name by swapping its second to fourth characters for three stars:
        // 0912345678 loses 912 and reads 0***345678. The phone form also selects the phone icon
        // and the phone wording.
        c.setUserName(QStringLiteral("0912345678"));
        c.setCountdownText(QStringLiteral("00:42"));
        QQuickItem* view = open("OtpPage" + suffix + ".qml", size);
        QVERIFY(view);
        QCOMPARE(view->objectName(), "otpPage" + suffix);
        QVERIFY(shown("otpIconPhone"));
        // Uses find() instead of shown(): the e-mail icon must not exist at all, not merely be
        // hidden.
        QVERIFY(!page->find("otpIconEmail"));
        QCOMPARE(text("otpSentTo"),
                 qtTrId("account_otpSentToPhoneNumber") + QStringLiteral(": \n0***345678"));
        QCOMPARE(text("otpCountdown"),
                 qtTrId("account_otpResend") + QStringLiteral("00:42") + qtTrId("account_seconds"));
        QVERIFY(!shown("otpResend"));
        QVERIFY(!shown("otpTooManyTimes"));
        QVERIFY(shown("otpDoNotShare"));
        // The digits go to the controller; the boxes show them.
        KMT_TYPE_TEXT(*page, "otpPin", "12a45");
        QCOMPARE(c.pinController(), QStringLiteral("1245"));
        // Four digits are enough here, because the counting override doesn't check the code.
        KMT_CLICK(*page, "otpVerify");
        QCOMPARE(c.verifies, 1);
        QVERIFY(!shown("otpPinError"));
        // Set while the page is open, so this also checks that the page follows later changes of
        // the controller.
        c.setPinError(qtTrId("account_wrongOtp"));
        QCOMPARE(text("otpPinError"), qtTrId("account_wrongOtp"));
        shoot("otp_countdown_" + suffix);
        // A cleared code empties the input.
        c.setPinController(QString());
        QCOMPARE(page->find("otpPin")->property("text").toString(), QString());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void otpPageResendLine_data() { layouts(); }
    void otpPageResendLine() {
        QFETCH(QString, suffix);
        QFETCH(QSize, size);
        auto& c = make<CountingOtpCtrl>();
        // The address picks the e-mail icon and wording. The mask is the same as for a phone
        // number: the characters n@e give way to three stars, leaving a***xample.vn.
        c.setUserName(QStringLiteral("an@example.vn"));
        c.setCanResend(true);
        QVERIFY(open("OtpPage" + suffix + ".qml", size));
        QVERIFY(shown("otpIconEmail"));
        QCOMPARE(text("otpSentTo"), qtTrId("account_otpSentToEmail") + QStringLiteral(": \na***xample.vn"));
        QVERIFY(!shown("otpCountdown"));
        QVERIFY(shown("otpResend"));
        KMT_CLICK(*page, "otpResend");
        QCOMPARE(c.resends, 1);
        shoot("otp_resend_" + suffix);
        // Four resends within the window: the limit text takes the button's place.
        c.setResendCount(OtpController::resendLimit);
        QVERIFY(!shown("otpResend"));
        QVERIFY(shown("otpTooManyTimes"));
        QCOMPARE(text("otpTooManyTimes"), qtTrId("login_otpTooManyTimes"));
        shoot("otp_limit_" + suffix);
        // The resend count is still at the limit, yet the button returns. The limit text needs
        // both the count and the running window.
        c.setIsCounting(false);
        QVERIFY(shown("otpResend"));
        QVERIFY(!shown("otpTooManyTimes"));
        // While the check runs the button takes no taps.
        c.setIsLoading(true);
        KMT_CLICK(*page, "otpVerify");
        QCOMPARE(c.verifies, 0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void setNewPasswordPage_data() { layouts(); }
    void setNewPasswordPage() {
        QFETCH(QString, suffix);
        QFETCH(QSize, size);
        auto& c = make<CountingSetPassCtrl>();
        QQuickItem* view = open("SetNewPassWordPage" + suffix + ".qml", size);
        QVERIFY(view);
        QCOMPARE(view->objectName(), "setNewPassWordPage" + suffix);
        QCOMPARE(text("setNewPasswordTitle"), qtTrId("account_createNewPassWord"));
        QVERIFY(shown("setNewPasswordNote"));
        // The shared input names its inner parts after itself: _field for the text input, _icon
        // for the glyph and _eye for the toggle.
        QCOMPARE(page->find("setNewPasswordField_field")->property("echoMode").toInt(), 2); // Password
        QCOMPARE(page->find("setNewPasswordField_icon")->property("glyph").toString(), QStringLiteral("key"));
        QCOMPARE(page->find("setConfirmPasswordField_icon")->property("glyph").toString(),
                 QStringLiteral("key"));
        // The space is dropped on the way to the controller, so "new pass1" arrives as newpass1.
        KMT_TYPE_TEXT(*page, "setNewPasswordField", "new pass1");
        QCOMPARE(c.newPasswordController(), QStringLiteral("newpass1"));
        KMT_TYPE_TEXT(*page, "setConfirmPasswordField", "newpass2");
        // newpass1 and newpass2 differ, so validateForm fails: nothing is saved and the message
        // lands under the confirmation input.
        KMT_CLICK(*page, "setNewPasswordUpdate");
        QCOMPARE(c.saves, 0);
        QCOMPARE(text("setConfirmPasswordError"), qtTrId("account_reasonNotDuplicate"));
        shoot("set_new_password_" + suffix);
        // Set on the controller instead of typed, which replaces the whole earlier value. The next
        // tap validates again, saves and clears the message.
        c.setConfirmPasswordController(QStringLiteral("newpass1"));
        KMT_CLICK(*page, "setNewPasswordUpdate");
        QCOMPARE(c.saves, 1);
        QVERIFY(!shown("setConfirmPasswordError"));
        // The shared input's eye shows the text.
        KMT_CLICK(*page, "setNewPasswordField_eye");
        QCOMPARE(page->find("setNewPasswordField_field")->property("echoMode").toInt(), 0); // Normal
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void registerPage_data() { layouts(); }
    void registerPage() {
        QFETCH(QString, suffix);
        QFETCH(QSize, size);
        auto& c = make<CountingRegisterCtrl>();
        QQuickItem* view = open("RegisterPage" + suffix + ".qml", size);
        QVERIFY(view);
        QCOMPARE(view->objectName(), "registerPage" + suffix);
        QCOMPARE(text("registerTitle"), qtTrId("login_registerTitle"));
        QCOMPARE(text("registerStoreNameLabel"), qtTrId("login_storeName"));
        QCOMPARE(page->find("registerTaxCodeField_field")->property("placeholderText").toString(),
                 qtTrId("login_hintTaxCode"));
        // Each input with its icon: person, store, info, e-mail, phone.
        QStringList glyphs;
        // The order of the names must match the order of the expected glyphs below, as the two
        // lists are compared as a whole.
        for (const char* name :
             {"registerFullNameField_icon", "registerStoreNameField_icon", "registerTaxCodeField_icon",
              "registerEmailField_icon", "registerPhoneField_icon"})
            glyphs.append(page->find(QLatin1String(name))->property("glyph").toString());
        QCOMPARE(glyphs, (QStringList{"person", "store", "info", "email", "phone"}));
        // With everything blank only name, store and phone complain. The tax code and the e-mail
        // may stay empty.
        KMT_CLICK(*page, "registerButton");
        QCOMPARE(c.requests, 0);
        QVERIFY(shown("registerFullNameError"));
        QVERIFY(shown("registerStoreNameError"));
        QVERIFY(shown("registerPhoneError"));
        QVERIFY(!shown("registerTaxCodeError"));
        QVERIFY(!shown("registerEmailError"));
        shoot("register_errors_" + suffix);
        // A message goes as soon as its input is filled; the others stay until theirs are.
        KMT_TYPE_TEXT(*page, "registerFullNameField", "An");
        // Polls because the message may take a moment to go. The two checks after it then show
        // that filling one input leaves the other messages alone.
        QTRY_VERIFY(!shown("registerFullNameError"));
        QVERIFY(shown("registerStoreNameError"));
        QVERIFY(shown("registerPhoneError"));
        KMT_TYPE_TEXT(*page, "registerStoreNameField", "Quan An");
        QTRY_VERIFY(!shown("registerStoreNameError"));
        // The tax-code mask puts in its dash; the phone keeps digits.
        KMT_TYPE_TEXT(*page, "registerTaxCodeField", "0101234567001");
        // The dash goes in after the tenth digit: 13 typed digits become 14 characters.
        QCOMPARE(c.taxCodeController(), QStringLiteral("0101234567-001"));
        KMT_TYPE_TEXT(*page, "registerPhoneField", "09a11222333");
        QCOMPARE(c.phoneController(), QStringLiteral("0911222333"));
        QVERIFY(!shown("registerPhoneError"));
        // The e-mail is still blank, so the request going through also proves that it is optional.
        KMT_CLICK(*page, "registerButton");
        QCOMPARE(c.requests, 1);
        QVERIFY(!shown("registerStoreNameError"));
        shoot("register_" + suffix);
        // The form is still valid and the override would count another call, so a count that stays
        // at 1 shows that the page blocks the tap while loading.
        c.setIsLoading(true);
        KMT_CLICK(*page, "registerButton");
        QCOMPARE(c.requests, 1);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void registerSuccessPage_data() { layouts(); }
    void registerSuccessPage() {
        QFETCH(QString, suffix);
        QFETCH(QSize, size);
        auto& c = make<CountingSuccessCtrl>();
        QQuickItem* view = open("RegisterSuccessPage" + suffix + ".qml", size);
        QVERIFY(view);
        QCOMPARE(view->objectName(), "registerSuccessPage" + suffix);
        QCOMPARE(text("registerSuccessTitle"), qtTrId("login_registerSuccess"));
        QCOMPARE(text("registerSuccessNote"), qtTrId("login_otpWillSend"));
        QVERIFY(shown("appBarBack"));
        // The success picture is drawn (Image.Ready).
        QTRY_COMPARE(page->find("registerSuccessMark")->property("status").toInt(), 1);
        KMT_CLICK(*page, "registerSuccessLogin");
        QCOMPARE(c.logins, 1);
        shoot("register_success_" + suffix);
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

QTEST_MAIN(TestAccountRecoveryPages)
#include "tst_account_recovery_pages.moc"
