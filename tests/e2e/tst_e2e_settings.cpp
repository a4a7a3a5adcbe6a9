// The settings tab against the sample server, tablet layout: a change of password (the login is
// renewed with the new one), a change of company and a logout. Each of them tears the settings
// pane down with the main page; none may leave a QML warning behind, also once the torn-down
// pages are gone.

#include "e2e_app.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "support/await.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>

namespace {

// A name the sample server knows for the owner's first two companies: no device sheet opens.
const QString kSettingsDeviceName = QStringLiteral("Quầy thu ngân 1");
const QString kNewPassword = QStringLiteral("Moi@1234");

// Lets the pages and controllers that were let go be deleted, so what their teardown says is
// heard before the check.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(100);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

class TestE2eSettings : public QObject {
    Q_OBJECT

    // Opens the settings tab of the main page; a main page replaced meanwhile is retried.
    static bool openSettings(kmt::test::E2eApp& app) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!QTest::qWaitFor(
                    [&] { return app.program->navigator.currentRoute() == kmt::route_names::pageBuilder; },
                    kmt::test::widenedMs(10000)))
                return false;
            if (!QTest::qWaitFor([&] { return app.ui.find("tab_setting") != nullptr; },
                                 kmt::test::widenedMs(10000)))
                return false;
            QPointer<QQuickItem> tab = app.ui.find("tab_setting");
            if (!kmt::test::atRest(tab) || !tab || !app.ui.click(tab))
                continue;
            if (QTest::qWaitFor([&] { return app.ui.find("settingChangePassword") != nullptr; },
                                kmt::test::widenedMs(10000)))
                return true;
        }
        return false;
    }

    // Waits until the settings page of the session before is gone (its main page replaced).
    static bool settingsTornDown(QPointer<QQuickItem> page) {
        return QTest::qWaitFor([&] { return page.isNull(); }, kmt::test::widenedMs(10000));
    }

    static bool chooseCompany(kmt::test::E2eApp& app, int index) {
        if (!QTest::qWaitFor([&] { return app.ui.find("selectCompanyDropdownField") != nullptr; },
                             kmt::test::widenedMs(10000)))
            return false;
        QQuickItem* dropdown = app.ui.find("selectCompanyDropdownField");
        kmt::test::atRest(dropdown);
        const QString row = QStringLiteral("dropdownItem") + QString::number(index);
        if (!app.ui.click("selectCompanyDropdownField") ||
            !QTest::qWaitFor([&] { return kmt::test::atRest(app.ui.find(row)); },
                             kmt::test::widenedMs(10000)) ||
            !app.ui.click(row))
            return false;
        auto* menu = dropdown->property("popup").value<QObject*>();
        if (!QTest::qWaitFor([&] { return !menu->property("visible").toBool(); },
                             kmt::test::widenedMs(10000)))
            return false;
        return app.ui.click("selectCompanyContinue");
    }

private Q_SLOTS:
    void changePasswordThenCompanyThenLogOut() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(
            program.appBox.put(QString::fromLatin1(kmt::app_info::keyDeviceName), kSettingsDeviceName));
        KMT_WAIT_FOR_ITEM(app.ui, "loginUserName");
        QVERIFY(kmt::test::atRest(app.ui.find("loginForm")));
        KMT_TYPE_TEXT(app.ui, "loginUserName", app.server.sampleUserName());
        KMT_TYPE_TEXT(app.ui, "loginPassword", app.server.samplePassword());
        KMT_CLICK(app.ui, "loginButton");
        QVERIFY(chooseCompany(app, 0));
        QVERIFY(openSettings(app));
        settle();
        KMT_VERIFY_QML_CLEAN(app);

        // A change of password: the pane's page, then a new login with the new password.
        QVERIFY(kmt::test::atRest(app.ui.find("settingChangePassword")));
        KMT_CLICK(app.ui, "settingChangePassword");
        KMT_WAIT_FOR_ITEM(app.ui, "changePasswordPageW");
        QVERIFY(kmt::test::atRest(app.ui.find("changePasswordPageW")));
        KMT_TYPE_TEXT(app.ui, "changePasswordCurrentField", app.server.samplePassword());
        KMT_TYPE_TEXT(app.ui, "changePasswordNewField", kNewPassword);
        KMT_TYPE_TEXT(app.ui, "changePasswordConfirmField", kNewPassword);
        QPointer<QQuickItem> settingsPage = app.ui.find("settingPageW");
        KMT_CLICK(app.ui, "changePasswordConfirmButton");
        QTRY_COMPARE_WITH_TIMEOUT(program.appInfor.storedPassword(), kNewPassword, 10000);
        QVERIFY(settingsTornDown(settingsPage));
        QVERIFY(openSettings(app));
        QCOMPARE(program.appBox.comId(), std::optional<qint64>(2001));
        settle();
        KMT_VERIFY_QML_CLEAN(app);

        // A change of company: the choice, then the main page of the other company.
        QVERIFY(kmt::test::atRest(app.ui.find("settingChangeCompany")));
        settingsPage = app.ui.find("settingPageW");
        KMT_CLICK(app.ui, "settingChangeCompany");
        QVERIFY(chooseCompany(app, 1));
        QTRY_COMPARE_WITH_TIMEOUT(program.appBox.comId(), std::optional<qint64>(2002), 10000);
        QVERIFY(settingsTornDown(settingsPage));
        QVERIFY(openSettings(app));
        settle();
        KMT_VERIFY_QML_CLEAN(app);

        // Logout, confirmed: the login page, every page of the session gone.
        QVERIFY(kmt::test::atRest(app.ui.find("settingLogout")));
        KMT_CLICK(app.ui, "settingLogout");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmDialog");
        settingsPage = app.ui.find("settingPageW");
        KMT_CLICK(app.ui, "confirmButton");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        QVERIFY(settingsTornDown(settingsPage));
        QCOMPARE(program.navigator.depth(), 1);
        QVERIFY(program.appBox.token().isEmpty());
        settle();
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eSettings)
#include "tst_e2e_settings.moc"
