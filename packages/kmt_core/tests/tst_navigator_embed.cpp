// A route's page shown inside another page (the main page's tabs): its controller is made,
// registered and started like a pushed page's, and goes with the page that holds it.

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The tab's controller as its callers name it, and the class that does the work.
class TabCtrl : public kmt::BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;
    // Lets a test tell a controller started once from one left unstarted or started twice.
    int inits = 0;
    // Hands on to the base class after counting, so its own start-up still runs.
    void onInit() override {
        ++inits;
        BaseController::onInit();
    }
};

// Adds no behaviour; it exists to be a different type from TabCtrl, so that lookup by the created
// class and lookup by the registerAs type can be checked apart.
class TabCtrlImp : public TabCtrl {
    Q_OBJECT
public:
    using TabCtrl::TabCtrl;
};

} // namespace

// Destruction is tested in two stages: closing and leaving the registry happen at once, while
// deleting the page and controller may wait for the event loop. Plain QVERIFY checks the first
// stage and QTRY_VERIFY, which keeps running the loop, the second.
class TestNavigatorEmbed : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Both addresses are filled in by initTestCase and point into m_dir, which keeps the files on
    // disk as long as the test object lives.
    QUrl m_holderPage;
    QUrl m_tabPage;

    // Returns an empty URL when the file can't be opened. The QFile is closed, and its data
    // flushed, as the function returns, so the page is complete before an engine loads it.
    QUrl writePage(const QString& file, const QByteArray& qml) {
        QFile out(m_dir.filePath(file));
        if (!out.open(QIODevice::WriteOnly))
            return {};
        out.write(qml);
        return QUrl::fromLocalFile(out.fileName());
    }

    // The factory stores what it creates through the given pointer, so the caller's variable must
    // still exist when the route is built. Being a QPointer it doesn't own the controller; it
    // turns null on deletion, which is what the tests watch.
    kmt::Route tabRoute(QPointer<TabCtrl>* made) {
        return {QStringLiteral("/tab"),
                m_tabPage,
                {},
                [made](kmt::Registry&, const QVariantMap&) -> kmt::BaseController* {
                    auto* controller = new TabCtrlImp();
                    *made = controller;
                    // Handed back as a plain BaseController, so the TabCtrl type is known to the
                    // route only through the registerAs entry that follows.
                    return controller;
                },
                kmt::registerAs<TabCtrl>()};
    }

private Q_SLOTS:
    // QTest runs this once before the other slots, which rely on both pages being written.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(m_dir.isValid());
        // A stacked page with a slot for a tab, and the tab's page, bound to its controller.
        m_holderPage = writePage(QStringLiteral("Holder.qml"), R"(
import QtQuick
import Kmt.Core
Item {
    required property BaseController controller
    objectName: "holderPage"
    width: 300; height: 500
    Item { objectName: "tabSlot"; width: parent.width; height: parent.height - 50 }
}
)");
        // The loading binding reads the controller for as long as the page lives, so the order in
        // which the two are taken down matters.
        m_tabPage = writePage(QStringLiteral("Tab.qml"), R"(
import QtQuick
import Kmt.Core
Item {
    required property BaseController controller
    objectName: "tabPage"
    property bool loading: controller.isLoading
}
)");
    }

    void embeddedPageLivesLikeAPushedOne() {
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        QPointer<TabCtrl> made;
        navigator.addRoutes({tabRoute(&made)});
        auto* slot =
            qobject_cast<QQuickItem*>(harness.loadText("import QtQuick\nItem { width: 200; height: 300 }"));
        QVERIFY(slot);

        QPointer<QQuickItem> page = navigator.embed(QStringLiteral("/tab"), slot);
        QVERIFY(page);
        QVERIFY(made);
        QCOMPARE(page->objectName(), QStringLiteral("tabPage"));
        QCOMPARE(page->parentItem(), slot);
        QCOMPARE(page->size(), QSizeF(200, 300));
        // Resized after embedding to show that the page follows its slot; a size copied once would
        // stay at 300.
        slot->setHeight(250);
        QCOMPARE(page->height(), 250.0);
        QCOMPARE(made->inits, 1);
        QCOMPARE(navigator.embeddedController(page), made.data());
        // Found as a pushed page's controller is: its class, the route's tag, the registerAs type.
        QCOMPARE(registry.find<TabCtrlImp>(), made.data());
        QCOMPARE(registry.find<TabCtrlImp>(QStringLiteral("/tab")), made.data());
        QCOMPARE(registry.find<TabCtrl>(), made.data());
        QCOMPARE(registry.find<TabCtrl>(QStringLiteral("/tab")), made.data());
        // Not a page of the stack.
        QCOMPARE(navigator.depth(), 0);

        // The token stands for work still running when the tab goes: closing the controller has to
        // cancel it.
        auto token = std::make_shared<kmt::CancelToken>();
        made->addCancelToken(token);
        navigator.release(page);
        // The controller can still be asked here because release closes it first and leaves the
        // deletion to the event loop.
        QVERIFY(made->isClosed());
        QVERIFY(token->isCancelled());
        // All ways of finding the controller must fail straight away, even though the object
        // itself may still exist.
        QVERIFY(!registry.find<TabCtrl>());
        QVERIFY(!registry.find<TabCtrlImp>());
        QVERIFY(!registry.find<TabCtrlImp>(QStringLiteral("/tab")));
        QCOMPARE(navigator.embeddedCount(), 0);
        QTRY_VERIFY(!page && !made);
        KMT_VERIFY_QML_CLEAN(harness);
    }

    void theOwnerGoingTakesThePageAlong() {
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        QPointer<TabCtrl> made;
        navigator.addRoutes({tabRoute(&made)});
        // Created without a parent so that the test alone decides when it goes.
        auto* slot = new QQuickItem();
        QPointer<QQuickItem> page = navigator.embed(QStringLiteral("/tab"), slot);
        QVERIFY(page && made);
        // Nobody calls release here: the slot's destruction by itself must close the controller
        // and unregister it before delete returns.
        delete slot;
        QVERIFY(made->isClosed());
        QVERIFY(!registry.find<TabCtrl>());
        QCOMPARE(navigator.embeddedCount(), 0);
        QTRY_VERIFY(!page && !made);
        KMT_VERIFY_QML_CLEAN(harness);
    }

    void removingTheHoldingPageReleasesAtOnce() {
        // Logout replaces every page: the tabs' controllers leave the registry with the main page,
        // before the next page is built, so a new main page registers its own.
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        QPointer<TabCtrl> made;
        // The next route reuses the tab's page file but has no factory, so it can't register a
        // TabCtrl. One found later could only be left over from the embedded tab.
        navigator.addRoutes({{QStringLiteral("/holder"), m_holderPage},
                             tabRoute(&made),
                             {QStringLiteral("/next"), m_tabPage}});
        auto* host = qobject_cast<QQuickItem*>(
            harness.load(QUrl(QStringLiteral("qrc:/Kmt/Core/ui/NavigatorHost.qml"))));
        QVERIFY(host);
        navigator.attach(host);
        navigator.open(QStringLiteral("/holder"));
        QQuickItem* holder = navigator.currentPage();
        QVERIFY(holder);
        QQuickItem* slot = kmt::test::QmlHarness::findItem(holder, QStringLiteral("tabSlot"));
        QVERIFY(slot);
        QPointer<QQuickItem> page = navigator.embed(QStringLiteral("/tab"), slot);
        QVERIFY(page && made);
        // The holder is 300 by 500 and its slot leaves out 50 of the height, hence 450.
        QCOMPARE(page->size(), QSizeF(300, 450));

        // Starts as true, so the test also fails if the signal never arrives with the next route
        // current.
        bool registeredWhenNextBuilt = true;
        // Takes its reading inside the signal, during the route change. Asking only after
        // offAllNamed had returned would not show whether the tab was already gone at that moment.
        connect(&navigator, &kmt::Navigator::depthChanged, this, [&] {
            if (navigator.currentRoute() == QStringLiteral("/next"))
                registeredWhenNextBuilt = registry.isRegistered<TabCtrl>();
        });
        navigator.offAllNamed(QStringLiteral("/next"));
        QVERIFY(!registeredWhenNextBuilt);
        QVERIFY(made->isClosed());
        QCOMPARE(navigator.embeddedCount(), 0);
        QTRY_VERIFY(!page && !made);
        KMT_VERIFY_QML_CLEAN(harness);
    }

    void closeAllDeletesReleasedPagesAtOnce() {
        // A closing program deletes its services right after: a released tab still waiting for
        // the event loop would bind to them while they go.
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        QPointer<TabCtrl> made;
        navigator.addRoutes({{QStringLiteral("/holder"), m_holderPage},
                             tabRoute(&made),
                             {QStringLiteral("/next"), m_tabPage}});
        auto* host = qobject_cast<QQuickItem*>(
            harness.load(QUrl(QStringLiteral("qrc:/Kmt/Core/ui/NavigatorHost.qml"))));
        QVERIFY(host);
        navigator.attach(host);
        navigator.open(QStringLiteral("/holder"));
        QQuickItem* slot =
            kmt::test::QmlHarness::findItem(navigator.currentPage(), QStringLiteral("tabSlot"));
        QVERIFY(slot);
        QPointer<QQuickItem> tab = navigator.embed(QStringLiteral("/tab"), slot);
        QVERIFY(tab);
        navigator.offAllNamed(QStringLiteral("/next"));
        QVERIFY(tab); // released, its deletion waiting for the event loop
        QPointer<QQuickItem> next = navigator.currentPage();
        QVERIFY(next);
        navigator.closeAll();
        // Plain checks without running the event loop: closeAll itself has to delete both the
        // waiting tab and the current page before it returns.
        QVERIFY(!tab);
        QVERIFY(!next);
        QCOMPARE(navigator.depth(), 0);
    }

    void unknownRouteBuildsNothing() {
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        kmt::Navigator navigator(&harness.engine(), &registry);
        QQuickItem slot;
        // QTest fails the test if an announced message doesn't come, so this both silences the
        // warning and requires it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no route named")));
        QVERIFY(!navigator.embed(QStringLiteral("/missing"), &slot));
        QCOMPARE(navigator.embeddedCount(), 0);
        QVERIFY(!registry.isRegistered<kmt::BaseController>());
    }

    void theNavigatorGoingDeletesEmbeddedPages() {
        kmt::test::QmlHarness harness;
        kmt::Registry registry;
        QPointer<TabCtrl> made;
        QPointer<QQuickItem> page;
        // Declared outside the inner block so that it outlives the navigator. The page's deletion
        // can then be put down to the navigator's destructor and not to the slot going.
        QQuickItem slot;
        {
            kmt::Navigator navigator(&harness.engine(), &registry);
            navigator.addRoutes({tabRoute(&made)});
            page = navigator.embed(QStringLiteral("/tab"), &slot);
            QVERIFY(page && made);
        }
        // No event loop runs between the end of the block and these checks, so the destructor must
        // delete the page and controller itself instead of scheduling it.
        QVERIFY(!page);
        QVERIFY(!made);
        QVERIFY(!registry.isRegistered<TabCtrl>());
    }
};

// Qt Quick items and windows need a GUI application, which this main sets up.
QTEST_MAIN(TestNavigatorEmbed)
#include "tst_navigator_embed.moc"
