#pragma once

#include "kmt_core/wiring/qml_message_trap.h"
#include "sample_server/sample_server.h"
#include "support/test_entry.h"
#include "support/window_driver.h"
#include "tallyra_app/main/app_composition.h"

#include <QApplication>
#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kmt::test {

// One run of the program for an end-to-end flow: the sample server on loopback and the program's
// own composition pointed at it, with a key-store service name of its own (its login keys deleted
// afterwards) and its store in a temporary folder (both unless `options` names others), its main
// window offscreen and driven through `ui`. Every QML warning meanwhile is
// a problem; a flow ends with KMT_VERIFY_QML_CLEAN(app).
//
//     kmt::test::E2eApp app;
//     QVERIFY(app.start());
//     KMT_WAIT_FOR_ITEM(app.ui, "loginPage");
class E2eApp {
public:
    explicit E2eApp(sample::SampleServer::Settings serverSettings = {}, tallyra::RunOptions options = {});
    ~E2eApp();
    E2eApp(const E2eApp&) = delete;
    E2eApp& operator=(const E2eApp&) = delete;

    // Shows the main window and opens the first page, as the program does at start.
    bool start();

    QStringList problems() const { return m_trap.messages(); }

    sample::SampleServer server;
    // The store's folder when the options name none.
    QTemporaryDir storeDir;
    tallyra::RunOptions options;

private:
    kmt::QmlMessageTrap m_trap; // before the program, to catch all it says

public:
    std::unique_ptr<tallyra::AppComposition> program;
    WindowDriver ui;
};

// The process set-up main() does before it builds the program, in test mode.
void prepareE2eProcess(QApplication& app);

// The "status" the sample shop holds for bill `id` of its bill list, or -1 when it has no such bill.
int sampleBillStatus(const sample::SampleServer& server, qint64 id);

// The data of a flow run in both layouts: a column "tablet", a row "phone" and a row "tablet".
inline void e2eLayouts() {
    QTest::addColumn<bool>("tablet");
    QTest::newRow("phone") << false;
    QTest::newRow("tablet") << true;
}

} // namespace kmt::test

// main() of an end-to-end test: the program needs a QApplication.
#define KMT_E2E_MAIN(TestObject)                                                                             \
    KMT_TEST_OWN_MAIN(int argc, char* argv[]) {                                                              \
        QApplication app(argc, argv);                                                                        \
        kmt::test::prepareE2eProcess(app);                                                                   \
        TestObject test;                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

#ifndef KMT_VERIFY_QML_CLEAN
#define KMT_VERIFY_QML_CLEAN(harness)                                                                        \
    QVERIFY2((harness).problems().isEmpty(), qPrintable((harness).problems().join(QLatin1Char('\n'))))
#endif
