// The home page's device sheet, in both layouts: a registration whose answer is lost after the
// sample server numbered the device, then "Đăng ký" again. The name is looked up first and found
// registered by that send: it is stored as the answer would have stored it, nothing is registered
// a second time and no take-over question is asked.

#include "e2e_lost_answer_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"

#include <QJsonArray>

using kmt::test::E2eApp;
using kmt::test::E2eLayout;

namespace {

// The one-company user with the sample password.
const QString kDeviceUser = QStringLiteral("0900000002");
const QString kLostDeviceName = QStringLiteral("Quầy 2");

// How many devices the sample shop holds under `name`.
int devicesRegisteredAs(E2eApp& app, const QString& name) {
    int count = 0;
    for (const QJsonValue& v : app.server.fixture(QStringLiteral("devices.json")).value(u"devices").toArray())
        if (v.toObject().value(u"name").toString() == name)
            ++count;
    return count;
}

} // namespace

class TestE2eDeviceLostAnswer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRegistrationWhoseAnswerWasLostIsStoredOnce_data() { kmt::test::e2eLayouts(); }
    void aRegistrationWhoseAnswerWasLostIsStoredOnce() {
        QFETCH(bool, tablet);
        auto registrations = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(
            QStringLiteral("POST"), QStringLiteral("/register-owner-device"), registrations);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(kmt::test::e2eWindowSize(tablet ? E2eLayout::Tablet : E2eLayout::Phone));
        QTRY_COMPARE(program.navigator.tabletLayout(), tablet);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "loginUserName");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("loginForm")));
        KMT_TYPE_TEXT(app.ui, "loginUserName", kDeviceUser);
        KMT_TYPE_TEXT(app.ui, "loginPassword", app.server.samplePassword());
        KMT_CLICK(app.ui, "loginButton");

        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::deviceName),
                                  10000);
        KMT_WAIT_FOR_ITEM(app.ui, "deviceNameSheet");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("deviceNameSubmitButton")));
        KMT_TYPE_TEXT(app.ui, "deviceNameInput_input_field", kLostDeviceName);
        KMT_CLICK(app.ui, "deviceNameSubmitButton");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmDialog");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        QTRY_COMPARE_WITH_TIMEOUT(*registrations, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(devicesRegisteredAs(app, kLostDeviceName), 1);
        QVERIFY(program.appInfor.lastCompany.deviceCode.value_or(QString()) != QStringLiteral("002"));

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("deviceNameSubmitButton")));
        KMT_CLICK(app.ui, "deviceNameSubmitButton");
        KMT_WAIT_FOR_ITEM(app.ui, "notificationDialog");
        QVERIFY(!app.ui.find(QStringLiteral("confirmDialog")));
        QCOMPARE(program.appInfor.lastCompany.deviceCode.value_or(QString()), QStringLiteral("002"));
        QCOMPARE(program.appBox.get(QString::fromLatin1(kmt::app_info::keyDeviceName)).toString(),
                 kLostDeviceName);
        QCOMPARE(*registrations, 1);
        QCOMPARE(devicesRegisteredAs(app, kLostDeviceName), 1);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("closeButton")));
        KMT_CLICK(app.ui, "closeButton");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::pageBuilder),
                                  5000);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eDeviceLostAnswer)
#include "tst_e2e_device_lost_answer.moc"
