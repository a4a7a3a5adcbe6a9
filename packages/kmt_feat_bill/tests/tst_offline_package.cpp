/*
 * Registers the bill package into a fresh fixture's registry through a PackageContext, then looks
 * at what the registration left there. One test follows the offline boxes from closed to open,
 * using only the opener that the registry returns. The other reads the context's routes in order
 * and checks how the list begins. The main runs both through QTest.
 */
#include "kmt_core/package/package_context.h"
#include "kmt_core/wiring/startup_steps.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/test_entry.h"
#include "support/test_env.h"

#include <QTest>

void kmt_register_package_kmt_feat_bill(::kmt::PackageContext& context);

// The start-up finds the offline boxes' opener through the registry, as the package registers it.
class TestOfflinePackage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startUpFindsTheOpener() {
        kmt::test::AppFixture app;
        kmt::PackageContext context(app.registry);
        kmt_register_package_kmt_feat_bill(context);
        auto* opener = app.registry.find<kmt::OfflineBoxesInit>();
        QVERIFY(opener);
        auto* boxes = app.registry.find<kmt::bill::OfflineBoxStore>();
        QVERIFY(boxes);
        // Registration alone must leave the boxes closed; without this check, the one after the
        // await would not prove that the opener opened them.
        QVERIFY(!boxes->isOpen());
        kmt::test::await(opener->initOfflineBoxes());
        QVERIFY(boxes->isOpen());
        QCOMPARE(boxes->store(), &app.store);
        QCOMPARE(boxes->appBox(), &app.appBox);
    }

    // The package's own routes come first, in their order; its sheets and pickers after them.
    void thePackagesRoutesComeFirstInTheirOrder() {
        kmt::test::AppFixture app;
        kmt::PackageContext context(app.registry);
        kmt_register_package_kmt_feat_bill(context);
        QStringList names;
        for (const kmt::Route& route : context.routes())
            names.append(route.name);
        QStringList first{"/createorder", "/orderView", "/orderDetail", "/orderViewOffline", "/pickTopping"};
        // The root route may or may not be there: with it the expected start is six names, without
        // it five.
        if (names.first() == QLatin1String("/"))
            first.prepend(QStringLiteral("/"));
        QCOMPARE(names.mid(0, first.size()), first);
        QVERIFY(names.size() > first.size());
    }
};

KMT_TEST_OWN_MAIN(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    KMT_TEST_INIT();
    TestOfflinePackage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_offline_package.moc"
