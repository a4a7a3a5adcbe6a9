// The permission table and the gate in front of guarded actions.

#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "support/manual_link_state.h"
#include "support/map_translator.h"
#include "support/recording_feedback.h"
#include "support/test_env.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

// Checks which permission codes are granted after start, login and logout, and how a guarded
// action is run or refused. For the gate, a hand-set link state feeds the connection monitor,
// BasicFunction asks the monitor and then looks at the access flag, and the recording feedback
// keeps what the user would be shown. The other tests cover the double back press on a hand-moved
// clock, the number check and the names of saved files. Each test builds its own objects, with
// those that others point to declared first so that they are destroyed last.
class TestPermission : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void tableStartsWithEveryCodeRefused();
    void loginGrantsItsCodesOnly();
    void logoutRefusesEverything();
    void gate_data();
    void gate();
    void offlineCreateOrderButtonClosesTheDialog();
    void gateFromQml();
    void backPressTwiceToLeave();
    void isNumeric_data();
    void isNumeric();
    void savedFileStaysInTheDocumentsFolder_data();
    void savedFileStaysInTheDocumentsFolder();
};

void TestPermission::tableStartsWithEveryCodeRefused() {
    kmt::Permission permission;
    const QStringList codes = permission.codes();
    QCOMPARE(codes.size(), 121);
    // The set drops duplicates, so an equal size proves that each code occurs once.
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 121);
    QCOMPARE(codes.first(), QStringLiteral("0101"));
    QCOMPARE(codes.last(), QStringLiteral("3002"));
    // The table's own order: 1404 before 1403, the group 17 without action digits.
    QVERIFY(codes.indexOf("1404") < codes.indexOf("1403"));
    // A missing code would have index -1, and with "0101" first in the table neither absence could
    // satisfy this equation, so it also proves that both codes are there.
    QCOMPARE(codes.indexOf("17"), codes.indexOf("1605") + 1);
    for (const QString& code : codes)
        QVERIFY2(!permission.isGranted(code), qPrintable(code));
    // A code the table does not hold counts as granted, even before any login and after logout.
    QVERIFY(permission.isGranted("9998"));
    // isGranted alone can't tell an unknown code from a granted one; contains can.
    QVERIFY(!permission.contains("9998"));
    permission.revokeAll();
    QVERIFY(permission.isGranted("9998"));
}

// A login replaces the grants of the one before instead of adding to them. A code unknown to the
// table is added to it.
void TestPermission::loginGrantsItsCodesOnly() {
    kmt::Permission permission;
    permission.grantFromLogin({"0701", "0702"});
    permission.grantFromLogin({"0102", "9999"});
    QVERIFY(permission.isGranted("0102"));
    QVERIFY(permission.isGranted("9999"));
    QVERIFY(permission.contains("9999"));
    // Granted by the first login and absent from the second, so it is refused again.
    QVERIFY(!permission.isGranted("0701"));
    int granted = 0;
    for (const QString& code : permission.codes())
        granted += permission.isGranted(code) ? 1 : 0;
    // Just "0102" and "9999". A leftover "0702" from the first login would make it 3.
    QCOMPARE(granted, 2);
    // The 121 codes of the start plus "9999".
    QCOMPARE(permission.codes().size(), 122);
}

void TestPermission::logoutRefusesEverything() {
    kmt::Permission permission;
    QSignalSpy changed(&permission, &kmt::Permission::changed);
    permission.grantFromLogin(kmt::Permission::knownCodes());
    QVERIFY(permission.isGranted("3001"));
    permission.revokeAll();
    for (const QString& code : permission.codes())
        QVERIFY(!permission.isGranted(code));
    // One signal for the login and one for the logout, however many codes each of them changes.
    QCOMPARE(changed.size(), 2);
}

void TestPermission::gate_data() {
    QTest::addColumn<bool>("offline");
    // An empty optional means that the action asks for no permission, which is different from
    // false, a permission refused.
    QTest::addColumn<std::optional<bool>>("isAccess");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QString>("shown"); // the feedback call, if any
    // The connection is checked before the access flag: even a granted action is stopped, and the
    // message is about the connection.
    QTest::newRow("offline refuses a granted action")
        << true << std::optional<bool>(true) << false << "noInternet";
    QTest::newRow("offline refuses an unguarded action")
        << true << std::optional<bool>() << false << "noInternet";
    QTest::newRow("granted") << false << std::optional<bool>(true) << true << "";
    QTest::newRow("no code") << false << std::optional<bool>() << true << "";
    QTest::newRow("refused") << false << std::optional<bool>(false) << false << "errorMessage";
}

void TestPermission::gate() {
    QFETCH(bool, offline);
    QFETCH(std::optional<bool>, isAccess);
    QFETCH(bool, runs);
    QFETCH(QString, shown);

    // The monitor decides for real: a loopback server that listens, and a link or none.
    QTcpServer server;
    // Must listen before the monitor is built, since the monitor is given this server's port.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    kmt::test::ManualLinkState link(!offline);
    kmt::test::RecordingFeedback feedback;
    kmt::ConfigTY monitor(&link, &feedback, nullptr, {"127.0.0.1", server.serverPort(), 1000, 60000, 3000});
    monitor.checkConnect(link.hasLink());
    // The check may finish later, so the gate is tried only after the monitor has reached the
    // expected state.
    QTRY_COMPARE(monitor.isOffline(), offline);

    kmt::BasicFunction gate(&monitor, &feedback, nullptr);
    int ran = 0;
    // The return value says whether the action ran. The counter confirms it and would also catch
    // an action that ran twice.
    QCOMPARE(gate.basicComponentFunction([&] { ++ran; }, isAccess), runs);
    QCOMPARE(ran, runs ? 1 : 0);
    // An action that runs shows nothing to the user.
    if (shown.isEmpty()) {
        QVERIFY(feedback.calls().isEmpty());
        return;
    }
    QCOMPARE(feedback.calls().size(), 1);
    QCOMPARE(feedback.calls().first().kind, shown);
    if (shown == u"errorMessage")
        // The error popup looks the key up: "Bạn không có quyền truy cập chức năng này".
        QCOMPARE(feedback.calls().first().text, QStringLiteral("label_accessDenied"));
}

// Follows the message shown by an offline refusal up to its button, which has to close the dialog
// again.
void TestPermission::offlineCreateOrderButtonClosesTheDialog() {
    kmt::test::ManualLinkState link(false);
    kmt::test::RecordingFeedback feedback;
    kmt::ConfigTY monitor(&link, &feedback, nullptr, {});
    monitor.checkConnect(false);
    kmt::BasicFunction gate(&monitor, &feedback, nullptr);
    // Access is true, so the refusal can only come from the missing connection.
    gate.basicComponentFunction([] {}, true);
    QCOMPARE(feedback.openDialogCount(), 1);
    // Calls the action recorded with the message, in place of a press on the button.
    feedback.calls().first().action();
    QCOMPARE(feedback.dismissCount(), 1);
    QCOMPARE(feedback.openDialogCount(), 0);
}

void TestPermission::gateFromQml() {
    kmt::test::ManualLinkState link(true);
    kmt::test::RecordingFeedback feedback;
    // Without a monitor the gate doesn't count as offline, so the access argument alone decides.
    kmt::BasicFunction gate(nullptr, &feedback, nullptr);
    QJSEngine js;
    js.globalObject().setProperty("gate", js.newQObject(&gate));
    // An object without a parent that is handed to the engine would otherwise belong to it and be
    // deleted by it, but this gate lives on the stack.
    QJSEngine::setObjectOwnership(&gate, QJSEngine::CppOwnership);
    // The same three cases as in C++: the argument left out, true and false. Each function that
    // runs adds its word, so the joined text shows which ran and in what order.
    const QJSValue result = js.evaluate(R"(
        var ran = [];
        gate.basicComponentFunction(function() { ran.push("plain"); });
        gate.basicComponentFunction(function() { ran.push("granted"); }, true);
        gate.basicComponentFunction(function() { ran.push("refused"); }, false);
        ran.join(",");
    )");
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QCOMPARE(result.toString(), QStringLiteral("plain,granted"));
    QCOMPARE(feedback.callsOf("errorMessage").size(), 1);
}

// The first press shows a hint and stays; a second one soon enough leaves. The clock is moved by
// hand, so nothing really waits.
void TestPermission::backPressTwiceToLeave() {
    // Holds the text for the hint's key and has to live as long as presses are made.
    kmt::test::MapTranslator texts({{"label_exitApp", "Chạm lần nữa để thoát"}});
    kmt::ManualClock clock;
    kmt::test::RecordingFeedback feedback;
    kmt::Permission permission;
    QVERIFY(!permission.onWillPop(clock, &feedback));
    QCOMPARE(feedback.callsOf("toast").size(), 1);
    QCOMPARE(feedback.callsOf("toast").first().text, QStringLiteral("Chạm lần nữa để thoát"));
    clock.advance(1500);
    QVERIFY(permission.onWillPop(clock, &feedback));

    // The time of the last press belongs to the object, so a new one starts without any.
    kmt::Permission slow;
    QVERIFY(!slow.onWillPop(clock, &feedback));
    // One past the limit: the press counts as a new first press and restarts the waiting time. The
    // next comes exactly 2000 later and leaves, so the limit itself still counts. Measured from
    // the very first press it would be 4001 and too late.
    clock.advance(2001);
    QVERIFY(!slow.onWillPop(clock, &feedback));
    clock.advance(2000);
    QVERIFY(slow.onWillPop(clock, &feedback));
}

void TestPermission::isNumeric_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("integer") << "42" << true;
    QTest::newRow("decimal") << "-3.25" << true;
    QTest::newRow("exponent") << "1.5e3" << true;
    QTest::newRow("empty") << "" << false;
    // The whole text has to be a number; a numeric beginning is not enough.
    QTest::newRow("digits then letter") << "12a" << false;
}

void TestPermission::isNumeric() {
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QCOMPARE(kmt::Permission::isNumeric(text), numeric);
}

void TestPermission::savedFileStaysInTheDocumentsFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "hoa_don_12.pdf"
                           << "hoa_don_12.pdf";
    QTest::newRow("vietnamese") << "Hóa đơn 12.pdf"
                                << "Hóa đơn 12.pdf";
    // Only the last part of a path is kept, so leading folders can't move the file elsewhere.
    QTest::newRow("climbing out") << "../../.bashrc"
                                  << ".bashrc";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "passwd";
    // Backslashes separate folders too, whichever system the test runs on.
    QTest::newRow("windows separators") << "..\\x\\bill.pdf"
                                        << "bill.pdf";
    // Forbidden characters are dropped, not replaced: "a:b*c?.pdf" becomes "abc.pdf".
    QTest::newRow("forbidden characters") << "a:b*c?.pdf"
                                          << "abc.pdf";
    // A name of which nothing remains becomes "file", so there is always something to save under.
    QTest::newRow("nothing left") << ".."
                                  << "file";
}

void TestPermission::savedFileStaysInTheDocumentsFolder() {
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = kmt::Permission::saveFile(name, "%PDF-1.4");
    QCOMPARE(path, QDir(folder).filePath(fileName));
    // getPath has to clean the name in the same way as saveFile, or a saved file could not be
    // found again by the name it was given.
    QCOMPARE(kmt::Permission::getPath(name), path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("%PDF-1.4"));
    // The file is still open here; remove closes it first.
    file.remove();
}

QTEST_GUILESS_MAIN(TestPermission)
#include "tst_permission.moc"
