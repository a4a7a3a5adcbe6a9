// A feature package is a folder: the sample package below tests/packages/ is found by the build,
// linked, its QML plugin imported, its service and routes registered, with no line about it
// anywhere else. The program is composed here in-process, as main() composes it.

#include "kmt_core/theme/app_colors.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/wiring/qml_message_trap.h"
#include "kmt_feat_sample/component/sample_counter.h"
#include "kmt_feat_sample/controller/sample_ctrl.h"
#include "support/qml_harness.h"
#include "tallyra_app/main/app_composition.h"
#include "tallyra_app/main/self_test.h"
#include "tallyra_app/routes/app_routes.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <memory>

namespace {

// A fixed moment for the manual clocks, so that a start time read back from a service can be
// compared exactly.
const QDateTime start(QDate(2024, 3, 1), QTime(8, 30));

} // namespace

// Each test composes a program of its own over its own ManualClock, so a count raised in one test
// is not seen by the next. The clock is declared before the composition and therefore destroyed
// after it.
class TestFeaturePackages : public QObject {
    Q_OBJECT

    static tallyra::RunOptions options(const kmt::Clock* clock) {
        // Only the clock differs from the default options. The pointer is borrowed: the caller
        // keeps the clock alive.
        tallyra::RunOptions o;
        o.clock = clock;
        return o;
    }

private Q_SLOTS:
    void packageRoutesFollowTheShellRoutes() {
        kmt::ManualClock clock(start);
        tallyra::AppComposition composition(options(&clock));
        const QList<kmt::Route>& routes = composition.navigator.routes();
        QVERIFY(!routes.isEmpty());
        QCOMPARE(routes.first().name, QString(kmt::route_names::pageBuilder));
        const kmt::Route* sample = composition.navigator.route(QStringLiteral("/sample"));
        QVERIFY(sample);
        QCOMPARE(sample->phonePage, QUrl(QStringLiteral("qrc:/Kmt/Feat/Sample/ui/SamplePageM.qml")));
        QCOMPARE(sample->tabletPage, QUrl(QStringLiteral("qrc:/Kmt/Feat/Sample/ui/SamplePageW.qml")));
        // After the shell's own routes, and after the packages of a lower order whatever their
        // names: kmt_feat_zeta (order 2) before kmt_feat_sample (order 5).
        const auto indexOf = [&routes](const QString& name) {
            // The index is a qsizetype and the fallback below is cast to the same type, because a
            // lambda without a declared return type needs both returns to agree.
            for (qsizetype i = 0; i < routes.size(); ++i)
                if (routes.at(i).name == name)
                    return i;
            return qsizetype(-1);
        };
        // A route that is not registered gives -1, which is greater than no index, so this line
        // also fails when /zeta is missing altogether.
        QVERIFY(indexOf(QStringLiteral("/zeta")) > indexOf(QString(kmt::route_names::splash)));
        QVERIFY(indexOf(QStringLiteral("/zeta")) < indexOf(QStringLiteral("/sample")));
    }

    void packageServiceIsMadeWithTheRegisteredClock() {
        kmt::ManualClock clock(start);
        tallyra::AppComposition composition(options(&clock));
        // The registry hands out the composition's own clock object, not the ManualClock passed in
        // the options; the start time checked below shows that the service still got the fixed
        // moment.
        QCOMPARE(composition.registry.find<kmt::Clock>(), &composition.clock);
        auto* counter = composition.registry.find<kmt::sample::SampleCounter>();
        QVERIFY(counter);
        QCOMPARE(counter->startedAt(), start);
    }

    void selfTestBuildsEveryRouteOfEveryPackage() {
        kmt::ManualClock clock(start);
        tallyra::AppComposition composition(options(&clock));
        // One string for each problem, joined in the failure message so that a single run shows
        // them all.
        const QStringList problems = composition.selfTest();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void pageOfThePackageRendersInBothLayouts_data() {
        QTest::addColumn<bool>("tablet");
        // The objectName expected on the root item, which tells the two page files apart.
        QTest::addColumn<QString>("pageName");
        QTest::newRow("phone") << false << QStringLiteral("samplePageM");
        QTest::newRow("tablet") << true << QStringLiteral("samplePageW");
    }

    void pageOfThePackageRendersInBothLayouts() {
        QFETCH(bool, tablet);
        QFETCH(QString, pageName);
        kmt::ManualClock clock(start);
        tallyra::AppComposition composition(options(&clock));
        // Set before the page is built and read at the very end, so messages from loading the page
        // count as well as those from using it.
        kmt::QmlMessageTrap trap;
        const kmt::Route* route = composition.navigator.route(QStringLiteral("/sample"));
        QVERIFY(route);
        // The route's factory returns a bare pointer, owned here. The page is declared later and
        // so destroyed first, while the controller it was built with still exists.
        std::unique_ptr<kmt::BaseController> controller(
            route->controller(composition.registry, {{QStringLiteral("title"), QStringLiteral("Xin chào")}}));
        QStringList errors;
        std::unique_ptr<QQuickItem> page(
            composition.navigator.buildPage(*route, tablet, controller.get(), &errors));
        QVERIFY2(page, qPrintable(errors.join(u'\n')));
        QCOMPARE(page->objectName(), pageName);
        // Only the tablet page holds an item of this name, so the one comparison checks that it is
        // present on the tablet and absent on the phone.
        QCOMPARE(kmt::test::QmlHarness::findItem(page.get(), QStringLiteral("sampleLayout")) != nullptr,
                 tablet);

        // The title in the theme's large title style: 20 px, near-black.
        QQuickItem* title = kmt::test::QmlHarness::findItem(page.get(), QStringLiteral("sampleTitle"));
        QVERIFY(title);
        // The text has travelled from the route arguments through the factory's setTitle to the
        // page.
        QCOMPARE(title->property("text").toString(), QStringLiteral("Xin chào"));
        // pixelSize() is -1 for a font sized in points, so this also checks that the size is given
        // in pixels.
        QCOMPARE(title->property("font").value<QFont>().pixelSize(), 20);
        QCOMPARE(title->property("color").value<QColor>().rgba(), kmt::AppColors::textPrimary().rgba());

        // The page's QML singleton is the service the package registered.
        auto* counter = composition.registry.find<kmt::sample::SampleCounter>();
        QQuickItem* count = kmt::test::QmlHarness::findItem(page.get(), QStringLiteral("sampleCount"));
        QVERIFY(count);
        QCOMPARE(count->property("text").toString(), QStringLiteral("0"));
        QCOMPARE(count->property("font").value<QFont>().pixelSize(), 14);
        QCOMPARE(count->property("color").value<QColor>().rgba(), kmt::AppColors::textSecondary().rgba());
        // countChanged updates the text within this call, so the next line can compare it without
        // waiting.
        counter->increment();
        QCOMPARE(count->property("text").toString(), QStringLiteral("1"));
        QQuickItem* button = kmt::test::QmlHarness::findItem(page.get(), QStringLiteral("sampleButton"));
        QVERIFY(button);
        // Calls the button's "activated" by name in place of a real click; invokeMethod returns
        // false if nothing takes a single bool. The count goes from 1, left by the direct
        // increment, to 2, so one activation counts once.
        QVERIFY(QMetaObject::invokeMethod(button, "activated", Q_ARG(bool, false)));
        QCOMPARE(counter->count(), 2);
        QVERIFY2(trap.isClean(), qPrintable(trap.messages().join(u'\n')));
    }

    void qmlSingletonsAreTheCompositionsServices() {
        kmt::ManualClock clock(start);
        tallyra::AppComposition composition(options(&clock));
        kmt::QmlMessageTrap trap;
        // The component has to use the composition's engine, because SampleCounter::create looks
        // its service up through the engine it is given.
        QQmlComponent component(&composition.engine);
        // Each property reads one singleton while the object is created, so a name that does not
        // resolve shows up here. The URL names the inline document in messages and is the base for
        // relative paths.
        component.setData(R"(
            import QtQuick
            import Kmt.Core
            import Kmt.SharedDep
            import Kmt.Feat.Sample
            QtObject {
                property var navigator: Navigator
                property var popup: ShowPopup
                property var config: AppConfig
                property var permission: Permission
                property var gate: BasicFunction
                property var connectivity: ConfigTY
                property var infor: AppInfor
                property var counter: SampleCounter
                property string today: DateUtils.convertDateVN("2024-03-01")
            })",
                          QUrl(QStringLiteral("qrc:/fixture/Services.qml")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // These compare addresses: QML must hold the very objects of the composition, not second
        // instances of the same types.
        QCOMPARE(object->property("navigator").value<QObject*>(), &composition.navigator);
        QCOMPARE(object->property("popup").value<QObject*>(), &composition.showPopup);
        QCOMPARE(object->property("config").value<QObject*>(), &composition.appConfig);
        QCOMPARE(object->property("permission").value<QObject*>(), &composition.permission);
        QCOMPARE(object->property("gate").value<QObject*>(), &composition.basicFunction);
        QCOMPARE(object->property("connectivity").value<QObject*>(), &composition.connectivity);
        QCOMPARE(object->property("infor").value<QObject*>(), &composition.appInfor);
        QCOMPARE(object->property("counter").value<QObject*>(),
                 composition.registry.find<kmt::sample::SampleCounter>());
        // "Now" in QML is the composition's clock.
        QCOMPARE(object->property("today").toString(), QStringLiteral("home_today"));
        // Released before the trap is read, so messages raised while the object goes away are
        // counted too.
        object.reset();
        QVERIFY2(trap.isClean(), qPrintable(trap.messages().join(u'\n')));
    }

    void packageServicesGoBeforeTheCoreOnes() {
        kmt::ManualClock clock(start);
        // Held by pointer so that the test can destroy it midway, while the clock and the list of
        // names are still alive.
        auto composition = std::make_unique<tallyra::AppComposition>(options(&clock));
        QStringList destroyed;
        // destroyed is emitted from the QObject destructor, so the order of the names is the order
        // of destruction. The lambdas hold the list by reference, and it is declared after the
        // composition, so the composition must be reset before the test returns.
        QObject::connect(composition->registry.find<kmt::sample::SampleCounter>(), &QObject::destroyed,
                         [&] { destroyed << QStringLiteral("package service"); });
        QObject::connect(&composition->navigator, &QObject::destroyed,
                         [&] { destroyed << QStringLiteral("navigator"); });
        QObject::connect(&composition->showPopup, &QObject::destroyed,
                         [&] { destroyed << QStringLiteral("popups"); });
        QObject::connect(&composition->baseRequest, &QObject::destroyed,
                         [&] { destroyed << QStringLiteral("requests"); });
        // No event loop runs before the comparison, so all four objects have to be deleted within
        // this call; one left to deleteLater would be missing from the list.
        composition.reset();
        // No page (the navigator's) outlives the popups it reports through.
        QCOMPARE(destroyed, (QStringList{QStringLiteral("package service"), QStringLiteral("navigator"),
                                         QStringLiteral("popups"), QStringLiteral("requests")}));
    }
};

// Creates the application object that the Quick items need, then runs the slots. The moc include
// after it is required because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestFeaturePackages)
#include "tst_feature_packages.moc"
