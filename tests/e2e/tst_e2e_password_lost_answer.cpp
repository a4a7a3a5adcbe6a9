// A change of password from the settings tab whose answer is lost after the sample server took the
// new password, then "Đổi mật khẩu" again, in both layouts: the server is asked which password it
// lets in before anything is sent again, so the change is not sent a second time (it would be
// refused, the current password typed being no longer the server's), the key store takes the new
// password and the login is renewed with it.

#include "e2e_order_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "support/await.h"

#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>

using kmt::test::E2eApp;
using kmt::test::E2eLayout;

namespace {

const QString kLostPasswordNew = QStringLiteral("Moi@1234");
// A name the sample server knows for the owner's first company: no device sheet opens.
const QString kLostPasswordDevice = QStringLiteral("Quầy thu ngân 1");

// The password the sample shop holds for its owner.
QString passwordOnServer(E2eApp& app) {
    for (const QJsonValue& v : app.server.fixture(QStringLiteral("shop.json")).value(u"users").toArray())
        if (v.toObject().value(u"userName").toString() == app.server.sampleUserName())
            return v.toObject().value(u"password").toString();
    return {};
}

// The text of the snack bar shown now; empty when none shows.
QString passwordSnackText(E2eApp& app) {
    QQuickItem* bar = app.ui.find(QStringLiteral("snackBar"));
    QQuickItem* text = app.ui.find(QStringLiteral("snackBarText"));
    return bar && bar->isVisible() && text ? text->property("text").toString() : QString();
}

// Logged in through the login page as the owner, company 2001 chosen, the settings tab open.
bool logInAndOpenSettings(E2eApp& app, bool tablet) {
    tallyra::AppComposition& program = *app.program;
    return kmt::test::stepHeld([&] {
        program.window()->resize(kmt::test::e2eWindowSize(tablet ? E2eLayout::Tablet : E2eLayout::Phone));
        QTRY_COMPARE(program.navigator.tabletLayout(), tablet);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(
            program.appBox.put(QString::fromLatin1(kmt::app_info::keyDeviceName), kLostPasswordDevice));
        KMT_WAIT_FOR_ITEM(app.ui, "loginUserName");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("loginForm")));
        KMT_TYPE_TEXT(app.ui, "loginUserName", app.server.sampleUserName());
        KMT_TYPE_TEXT(app.ui, "loginPassword", app.server.samplePassword());
        KMT_CLICK(app.ui, "loginButton");
        KMT_WAIT_FOR_ITEM(app.ui, "selectCompanyDropdownField");
        QQuickItem* dropdown = app.ui.find(QStringLiteral("selectCompanyDropdownField"));
        KMT_TRY_AT_REST(dropdown);
        KMT_CLICK(app.ui, "selectCompanyDropdownField");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("dropdownItem0")));
        KMT_CLICK(app.ui, "dropdownItem0");
        auto* menu = dropdown->property("popup").value<QObject*>();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(!menu->property("visible").toBool(), 10000);
        KMT_CLICK(app.ui, "selectCompanyContinue");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::pageBuilder),
                                  10000);
        KMT_WAIT_FOR_ITEM(app.ui, "tab_setting");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tab_setting")));
        KMT_CLICK(app.ui, "tab_setting");
        KMT_WAIT_FOR_ITEM(app.ui, "settingChangePassword");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("settingChangePassword")));
    });
}

} // namespace

class TestE2ePasswordLostAnswer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aChangeWhoseAnswerWasLostLeavesTheNewPasswordStored_data() { kmt::test::e2eLayouts(); }
    void aChangeWhoseAnswerWasLostLeavesTheNewPasswordStored() {
        QFETCH(bool, tablet);
        auto changes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/user/change-password"), changes);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(logInAndOpenSettings(app, tablet));

        KMT_CLICK(app.ui, "settingChangePassword");
        KMT_WAIT_FOR_ITEM(app.ui, "changePasswordConfirmButton");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("changePasswordCurrentField")));
        KMT_TYPE_TEXT(app.ui, "changePasswordCurrentField", app.server.samplePassword());
        KMT_TYPE_TEXT(app.ui, "changePasswordNewField", kLostPasswordNew);
        KMT_TYPE_TEXT(app.ui, "changePasswordConfirmField", kLostPasswordNew);
        KMT_CLICK(app.ui, "changePasswordConfirmButton");
        QTRY_COMPARE_WITH_TIMEOUT(*changes, 1, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QCOMPARE(passwordOnServer(app), kLostPasswordNew);
        // The button is guarded against a second tap within two seconds.
        QTest::qWait(2100);

        QPointer<QQuickItem> form = app.ui.find(QStringLiteral("changePasswordConfirmButton"));
        KMT_TRY_AT_REST(form.data());
        KMT_CLICK(app.ui, "changePasswordConfirmButton");
        QTRY_COMPARE_WITH_TIMEOUT(passwordSnackText(app),
                                  kmt::tr(QStringLiteral("changePassword_foundOnServer")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(program.appInfor.storedPassword(), kLostPasswordNew, 10000);
        // The login renewed with the new password replaces the pages by the main page.
        QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::pageBuilder),
                                  10000);
        QCOMPARE(*changes, 1);
        QCOMPARE(passwordOnServer(app), kLostPasswordNew);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2ePasswordLostAnswer)
#include "tst_e2e_password_lost_answer.moc"
