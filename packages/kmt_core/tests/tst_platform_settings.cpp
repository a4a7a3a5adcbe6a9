// The system's run-time permissions seen as one status, and the request to open the system's
// settings of the application when one was refused.

#include "kmt_core/wiring/platform_settings.h"
#include "support/await.h"
#include "support/recording_feedback.h"
#include "support/scripted_platform_settings.h"
#include "support/test_env.h"

#include <QTest>

using Status = kmt::PermissionStatus;
using Answers = QHash<QString, kmt::PermissionStatus>;

// Checks how the answers to several permission requests become one status, and when the system's
// settings page is opened. combinedStatus is tested alone from a table, then through
// checkPermission on a scripted platform whose answers the test sets and whose calls it records.
// The desktop variant is checked for its fixed answers. The last test follows openAppSetting from
// the question put to the user to the opened settings, with the confirmation made by calling the
// recorded action.
class TestPlatformSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void combinedStatus_data() {
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<Status>("expected");
        // The order matters, because the first refusal met in this list becomes the result.
        const QStringList both{QStringLiteral("camera"), QStringLiteral("contacts")};
        QTest::newRow("all granted") << both
                                     << Answers{{"camera", Status::Granted}, {"contacts", Status::Granted}}
                                     << Status::Granted;
        QTest::newRow("restricted and limited count as granted")
            << both << Answers{{"camera", Status::Restricted}, {"contacts", Status::Limited}}
            << Status::Granted;
        QTest::newRow("one denied") << both
                                    << Answers{{"camera", Status::Granted}, {"contacts", Status::Denied}}
                                    << Status::Denied;
        // A grant does not end the search: "camera" passes, and the refusal of "contacts" still
        // decides.
        QTest::newRow("permanently denied after granted")
            << both << Answers{{"camera", Status::Granted}, {"contacts", Status::PermanentlyDenied}}
            << Status::PermanentlyDenied;
        // The first refusal in the list's order decides, whatever comes after it.
        QTest::newRow("denied before permanently denied")
            << both << Answers{{"camera", Status::Denied}, {"contacts", Status::PermanentlyDenied}}
            << Status::Denied;
        // The same two refusals as in the row before, swapped. The result changes with them, so
        // neither kind outranks the other.
        QTest::newRow("permanently denied before denied")
            << both << Answers{{"camera", Status::PermanentlyDenied}, {"contacts", Status::Denied}}
            << Status::PermanentlyDenied;
        // "contacts" has no entry in the answers and counts as denied.
        QTest::newRow("no answer is no permission")
            << both << Answers{{"camera", Status::Granted}} << Status::Denied;
        // With nothing to refuse, the result is granted.
        QTest::newRow("nothing asked") << QStringList() << Answers() << Status::Granted;
    }

    void combinedStatus() {
        QFETCH(QStringList, asked);
        // The alias keeps the comma of the hash type out of the macro, which would read it as the
        // start of another argument.
        QFETCH(Answers, answers);
        QFETCH(Status, expected);
        QCOMPARE(kmt::PlatformSettings::combinedStatus(asked, answers), expected);
    }

    void checkPermissionAsksForAllAtOnce() {
        kmt::test::ScriptedPlatformSettings settings;
        // Only "camera" is answered at first, so the missing "contacts" makes the first check come
        // out as denied.
        settings.answers.insert(QStringLiteral("camera"), Status::Granted);
        const QStringList asked{QStringLiteral("camera"), QStringLiteral("contacts")};
        QCOMPARE(kmt::test::await(settings.checkPermission(asked)), Status::Denied);
        // A single entry holding both names: the platform was asked once for the whole list, not
        // once for each permission.
        QCOMPARE(settings.asked, QList<QStringList>{asked});
        settings.answers.insert(QStringLiteral("contacts"), Status::Granted);
        // The second check must use the answer added since then; a remembered result would still
        // be denied.
        QCOMPARE(kmt::test::await(settings.checkPermission(asked)), Status::Granted);
    }

    void desktopGrantsEveryPermissionAndHasNoSettingsPage() {
        kmt::DesktopPlatformSettings settings;
        QCOMPARE(kmt::test::await(
                     settings.checkPermission({QStringLiteral("camera"), QStringLiteral("contacts")})),
                 Status::Granted);
        // False reports that no settings page was opened.
        QVERIFY(!settings.openAppSetting());
    }

    void openAppSettingAsksFirstAndOpensTheSettingsOnConfirm() {
        kmt::test::RecordingFeedback feedback;
        kmt::test::ScriptedPlatformSettings settings;
        kmt::openAppSetting(&feedback, nullptr, &settings);
        const QList<kmt::test::RecordingFeedback::Call> asked = feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 1);
        // The text is the key of the message, not its translation.
        QCOMPARE(asked.constFirst().text, QStringLiteral("label_permissionHelper"));
        // Nothing opens until the user confirms; cancelling opens nothing.
        QCOMPARE(settings.settingsOpened, 0);
        // No callback is attached to cancelling, so there is nothing that could open the settings
        // on that path.
        QVERIFY(!asked.constFirst().cancel);
        // Stands in for the user's confirmation.
        asked.constFirst().action();
        QCOMPARE(settings.settingsOpened, 1);
    }
};

// Needs no GUI: the tests use an event loop but no window.
QTEST_GUILESS_MAIN(TestPlatformSettings)
#include "tst_platform_settings.moc"
