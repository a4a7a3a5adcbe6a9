// The dependency registry: one keyspace for classes and interfaces, registration under a chosen
// type, the first alive instance kept, and two pages of one route on the navigator's stack.

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "support/qml_harness.h"
#include "support/recording_feedback.h"
#include "support/test_env.h"

#include <QTest>

namespace {

// A page's controller as the callers name it, and the class that does the work.
class FooCtrl : public kmt::BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;
    virtual QString who() const = 0;
};

class FooCtrlImp : public FooCtrl {
    Q_OBJECT
public:
    explicit FooCtrlImp(QString name) : m_name(std::move(name)) {}
    QString who() const override { return m_name; }

private:
    QString m_name;
};

const QUrl registryBasePage(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"));

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void registeredUnderAChosenType() {
        kmt::Registry registry;
        FooCtrlImp imp(QStringLiteral("a"));
        FooCtrl* put = registry.put<FooCtrl>(&imp);
        QCOMPARE(put, &imp);
        QCOMPARE(registry.find<FooCtrl>(), &imp);
        QVERIFY(registry.isRegistered<FooCtrl>());
        // Only under the type it was put under.
        QVERIFY(!registry.find<FooCtrlImp>());
        QVERIFY(!registry.find<kmt::BaseController>());
    }

    void withoutATypeTheObjectsOwnClass() {
        kmt::Registry registry;
        FooCtrlImp imp(QStringLiteral("a"));
        kmt::BaseController* asBase = &imp;
        registry.put(asBase);
        QCOMPARE(registry.find<FooCtrlImp>(), &imp);
        QVERIFY(!registry.find<kmt::BaseController>());
    }

    void interfacesShareTheKeyspace() {
        kmt::Registry registry;
        kmt::test::RecordingFeedback feedback;
        registry.put<kmt::Feedback>(&feedback);
        QCOMPARE(registry.find<kmt::Feedback>(), static_cast<kmt::Feedback*>(&feedback));
        QVERIFY(!registry.find<kmt::test::RecordingFeedback>());
        registry.remove<kmt::Feedback>();
        QVERIFY(!registry.find<kmt::Feedback>());
    }

    void firstAliveInstanceIsKept() {
        kmt::Registry registry;
        FooCtrlImp first(QStringLiteral("first"));
        auto second = std::make_unique<FooCtrlImp>(QStringLiteral("second"));
        QCOMPARE(registry.put<FooCtrl>(&first), &first);
        // Registering the type again keeps and returns the first instance.
        QCOMPARE(registry.put<FooCtrl>(second.get()), &first);
        QCOMPARE(registry.find<FooCtrl>()->who(), QStringLiteral("first"));
        // Tags are keys of their own.
        QCOMPARE(registry.put<FooCtrl>(second.get(), QStringLiteral("t")), second.get());
        QCOMPARE(registry.find<FooCtrl>(QStringLiteral("t")), second.get());

        // Forgetting the newer leaves the first; forgetting the first leaves the newer.
        registry.removeObject(second.get());
        QCOMPARE(registry.find<FooCtrl>(), &first);
        QVERIFY(!registry.find<FooCtrl>(QStringLiteral("t")));
        registry.put<FooCtrl>(second.get());
        registry.removeObject(&first);
        QCOMPARE(registry.find<FooCtrl>(), second.get());
        // A destroyed object is no longer found.
        second.reset();
        QVERIFY(!registry.find<FooCtrl>());
        QVERIFY(!registry.isRegistered<FooCtrl>());
    }

    void destroyedFirstLetsTheNextBeFound() {
        kmt::Registry registry;
        auto first = std::make_unique<FooCtrlImp>(QStringLiteral("first"));
        FooCtrlImp second(QStringLiteral("second"));
        registry.put<FooCtrl>(first.get());
        registry.put<FooCtrl>(&second);
        first.reset();
        QCOMPARE(registry.find<FooCtrl>(), &second);
        // Registering again while `second` is alive keeps it.
        FooCtrlImp third(QStringLiteral("third"));
        QCOMPARE(registry.put<FooCtrl>(&third), &second);
    }

    // Two pages of one route on the stack, their controllers registered under the type the
    // callers name and the route's tag.
    void twoPagesOfOneRoute() {
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        QList<QPointer<FooCtrlImp>> made;
        navigator.addRoutes({{QStringLiteral("/foo"),
                              registryBasePage,
                              {},
                              [&made](kmt::Registry&, const QVariantMap& args) {
                                  made.append(new FooCtrlImp(args.value(QStringLiteral("name")).toString()));
                                  return made.last().data();
                              },
                              kmt::registerAs<FooCtrl>()}});

        navigator.open(QStringLiteral("/foo"), {{QStringLiteral("name"), QStringLiteral("older")}});
        navigator.open(QStringLiteral("/foo"), {{QStringLiteral("name"), QStringLiteral("newer")}});
        QCOMPARE(navigator.depth(), 2);
        QCOMPARE(made.size(), 2);
        // Each page has its own controller; the registry gives the first alive.
        QCOMPARE(navigator.currentPage()->property("controller").value<QObject*>(), made.at(1).data());
        QCOMPARE(registry.find<FooCtrl>()->who(), QStringLiteral("older"));
        QCOMPARE(registry.find<FooCtrl>(QStringLiteral("/foo"))->who(), QStringLiteral("older"));
        QCOMPARE(registry.find<FooCtrlImp>()->who(), QStringLiteral("older"));

        // Closing the newer page leaves the older findable.
        navigator.back();
        QTRY_VERIFY(!made.at(1));
        QCOMPARE(registry.find<FooCtrl>(), made.at(0).data());
        QCOMPARE(registry.find<FooCtrl>(QStringLiteral("/foo")), made.at(0).data());

        // A new page of the route while the older lives: the older is still the one found.
        navigator.open(QStringLiteral("/foo"), {{QStringLiteral("name"), QStringLiteral("third")}});
        QCOMPARE(registry.find<FooCtrl>()->who(), QStringLiteral("older"));
        // Closing the older page (under the newer one) hands the type to the one left.
        navigator.offAllNamed(QStringLiteral("/foo"), {{QStringLiteral("name"), QStringLiteral("last")}});
        QTRY_VERIFY(!made.at(0));
        QCOMPARE(registry.find<FooCtrl>()->who(), QStringLiteral("last"));
        KMT_VERIFY_QML_CLEAN(harness);
    }
};

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
