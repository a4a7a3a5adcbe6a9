// Start-up: the program comes up against the sample server and shows its first page.

#include "e2e_app.h"

#include "tallyra_app/routes/app_routes.h"

class TestE2eStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsOnTheFirstPage() {
        kmt::test::E2eApp app;
        QVERIFY(app.start());
        KMT_WAIT_FOR_ITEM(app.ui, "placeholderPage");
        QCOMPARE(app.program->navigator.currentRoute(), QString(kmt::route_names::splash));
        QCOMPARE(app.program->navigator.depth(), 1);
        QVERIFY(app.ui.find("placeholderTitle")->isVisible());
        // The program talks to the sample server it was given.
        QVERIFY(app.program->env.baseUrl().endsWith(QString::number(app.server.serverPorts().value(0))));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eStartup)
#include "tst_e2e_startup.moc"
