// The main page against the sample server: after a login the home page asks for a device name,
// the name is registered and kept, the tabs switch, and the next login finds the device known.

#include "e2e_app.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/startup_steps.h"
#include "support/await.h"

#include <QDir>
#include <QQuickWindow>

namespace {

// The one-company user with the sample password.
const QString kUser = QStringLiteral("0900000002");

} // namespace

class TestE2eMainPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registerTheDeviceFromTheHomePage() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "loginUserName");
        QTest::qWait(400);
        KMT_TYPE_TEXT(app.ui, "loginUserName", kUser);
        KMT_TYPE_TEXT(app.ui, "loginPassword", app.server.samplePassword());
        KMT_CLICK(app.ui, "loginButton");

        // No device name on this installation: the sheet opens over the main page.
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::deviceName),
                                  10000);
        KMT_WAIT_FOR_ITEM(app.ui, "homePage");
        KMT_WAIT_FOR_ITEM(app.ui, "deviceNameSheet");
        QVERIFY(app.ui.find("deviceNameHelp")->isVisible());
        QTest::qWait(400);
        KMT_TYPE_TEXT(app.ui, "deviceNameInput_input_field", QStringLiteral("Quầy 2"));
        KMT_CLICK(app.ui, "deviceNameSubmitButton");
        // A free name: confirm, then the server numbers it after the company's one device.
        KMT_WAIT_FOR_ITEM(app.ui, "confirmDialog");
        KMT_CLICK(app.ui, "confirmButton");
        KMT_WAIT_FOR_ITEM(app.ui, "notificationDialog");
        QCOMPARE(program.appInfor.lastCompany.deviceCode.value_or(QString()), QStringLiteral("002"));
        QCOMPARE(program.appBox.get(QString::fromLatin1(kmt::app_info::keyDeviceName)).toString(),
                 QStringLiteral("Quầy 2"));
        KMT_CLICK(app.ui, "closeButton");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::pageBuilder),
                                  5000);

        // Home and Settings; the settings page is not in this build yet or is, either way the tab
        // switches and Home comes back.
        KMT_WAIT_FOR_ITEM(app.ui, "tab_setting");
        QTest::qWait(400);
        KMT_SCREENSHOT(app.ui, QStringLiteral("e2e_home"));
        KMT_CLICK(app.ui, "tab_setting");
        QTRY_VERIFY(!app.ui.find("homePage") || !app.ui.find("homePage")->isVisible());
        KMT_CLICK(app.ui, "tab_home");
        QTRY_VERIFY(app.ui.find("homePage")->isVisible());

        // The next login finds the name known: no sheet, the code read again.
        program.appInfor.lastCompany.deviceCode.reset();
        auto* silent = program.registry.find<kmt::SilentReLogin>();
        QVERIFY(silent);
        kmt::test::await(silent->funcQuickLoginPos());
        QTRY_COMPARE_WITH_TIMEOUT(program.appInfor.lastCompany.deviceCode.value_or(QString()),
                                  QStringLiteral("002"), 10000);
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::pageBuilder));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eMainPage)
#include "tst_e2e_main_page.moc"
