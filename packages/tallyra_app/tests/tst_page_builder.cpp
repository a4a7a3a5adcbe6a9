// The main page: its tabs from the display configuration and the permissions, each tab's
// handler, the unread badge, the back key, and the tabs' pages shown inside it in both layouts.

#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_core/wiring/startup_steps.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_notification/feature/notification/notification_list_ctrl.h"
#include "kmt_feat_setting/feature/config/config_ctl.h"
#include "kmt_shared_dep/config/app_config.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/manual_link_state.h"
#include "support/page_fixture.h"
#include "support/test_env.h"
#include "tallyra_app/page/page_builder_controller.h"
#include "tallyra_app/routes/route_table.h"

#include <QCoroSignal>
#include <QJsonArray>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tallyra;

namespace {

// Builds the main page's controller on a fixture of fakes and checks how the display
// configuration, the granted permissions and the link state shape its tabs and what each tap does.
// Tabs are addressed by position, so the numbers passed to tapTab depend on the configuration a
// test has set. Counting and recording doubles are put into the fixture's registry, where the
// controller finds them, and their counters show what it called. The fixture is new for every test
// and data row. The final test loads the real QML page and clicks through it in both layouts.
kmt::DisplayConfigModel builderEntry(const QString& code, bool active, const QString& name = {}) {
    kmt::DisplayConfigModel model;
    model.code = code;
    model.active = active;
    // Without a name the code serves as the label too, which is why some rows of the tab table
    // expect the label BILL.
    model.displayName = name.isEmpty() ? code : name;
    return model;
}

// The list is filled first because the map is made from it. A controller that already exists
// follows the change from this call alone, so tests also use it to alter the tabs under an open
// page.
void setDisplayConfig(kmt::AppInfor& appInfor, const QList<kmt::DisplayConfigModel>& list) {
    appInfor.listDisplayConfig = list;
    appInfor.convertListDisplayConfigToMap();
}

// The list and settings controllers as the other packages register them, counting the main
// page's calls.
class CountingListCtrl : public kmt::notification::NotificationListCtrl {
public:
    int refreshes = 0;
    // The override replaces the real load, so a refresh is counted without sending a request for
    // the list.
    kmt::Action<> onRefresh() override {
        ++refreshes;
        co_return;
    }
    kmt::Action<> functionSearch() override { co_return; }
};

// The bill list as the main page sees it: the loads its tab asks for.
class CountingBillList : public kmt::bill::OrderViewCtrl {
public:
    using OrderViewCtrl::OrderViewCtrl;
    // Stays 0 as long as the main page leaves the loading to the list itself.
    int refreshes = 0;
    kmt::Action<> onRefresh() override {
        ++refreshes;
        co_return;
    }
    // From here on the overrides give fixed answers: no rows, not offline, orders that may be
    // updated and have no errors. The test that uses this class looks at the refresh count alone.
    kmt::GadgetListModel<kmt::bill::OrderResponse>* rows() const override { return nullptr; }
    kmt::bill::OrderViewOfflineCtrl* orderViewOfflineCtrl() const override { return nullptr; }
    bool isOffline() const override { return false; }
    void goBack() override {}
    void onChangePage(const QVariant&) override {}
    void showListOffline(bool) override {}
    void showFilterPage() override {}
    void addNewOrder() override {}
    void goToOrderDetail(qint64, bool, const QVariant&) override {}
    void handlingOrder(const QVariant&) override {}
    void cancelOrder(const QVariant&) override {}
    void getQuantity(const QVariant&) override {}
    kmt::Action<bool> checkUpdateOrder(qint64, bool) override { co_return true; }
    kmt::Action<QList<kmt::bill::VoucherErrorModel>> checkValidOrder(kmt::bill::OrderResponse) override {
        co_return QList<kmt::bill::VoucherErrorModel>{};
    }
    kmt::Action<> printOrder(qint64) override { co_return; }
    kmt::Action<> reloadList() override { co_return; }
};

// Replaces the loading of the store configuration with a counter. The last test also uses it as
// the controller of the settings page.
class CountingConfigCtl : public kmt::setting::ConfigCtl {
public:
    int loads = 0;
    void getConfig() override { ++loads; }
};

// The broker and the print templates, each noting when it ran and held until released.
class RecordingStartup : public QObject, public kmt::BrokerSubscription, public kmt::PrintConfigInit {
    Q_OBJECT
public:
    // Both start-up steps write to this one list, so its order is the order in which they ran.
    QStringList log;
    QCoro::Task<> setupSocket() override {
        log.append(QStringLiteral("broker"));
        // The coroutine stays suspended here until a test emits release(), so a caller that awaits
        // the broker cannot get to the print templates before that.
        co_await qCoro(this, &RecordingStartup::release);
        log.append(QStringLiteral("broker done"));
    }
    QCoro::Task<> closeSocket() override { co_return; }
    QCoro::Task<> initPrintConfig() override {
        log.append(QStringLiteral("print"));
        co_return;
    }
Q_SIGNALS:
    void release();
};

// Print templates whose load fails once the stored ones are in place (an unreadable reply).
class FailingPrintConfig : public QObject, public kmt::PrintConfigInit {
    Q_OBJECT
public:
    int loads = 0;
    // The co_return after the throw is never reached, but it makes this function a coroutine. The
    // exception is therefore kept in the task and comes out where the task is awaited, not at the
    // call.
    QCoro::Task<> initPrintConfig() override {
        ++loads;
        throw kmt::RequestError(kmt::RequestError::Kind::Decode, QStringLiteral("\"comId\" is missing"));
        co_return;
    }
};

// A pane that notes its start.
class StartCountingPane : public kmt::BaseController {
public:
    int starts = 0;
    // The base class still runs its own start, so the pane behaves as usual apart from the count.
    void onInit() override {
        ++starts;
        BaseController::onInit();
    }
};

QUrl testPage(const char* file) {
    return QUrl(QStringLiteral("qrc:/Tallyra/App/ui/") + QLatin1String(file));
}

} // namespace

// The services handed to a controller are plain pointers into the fixture, so a controller must be
// gone before cleanup() resets app. The tests keep theirs in a local variable or, for the shown
// page, give it to the fixture.
class TestPageBuilder : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::PageFixture> app;
    int quits = 0;

    PageBuilderServices services(kmt::Navigator* navigator = nullptr) {
        PageBuilderServices s;
        s.appInfor = &app->appInfor;
        s.permission = &app->permission;
        s.gate = &app->gate;
        // Null unless a test passes one; the tests that check only tabs, badges or start-up do
        // without a navigator.
        s.navigator = navigator;
        s.registry = &app->registry;
        s.clock = &app->clock;
        s.appConfig = &app->config;
        // Leaving the application only raises a counter, so the back key can be tested without
        // ending the test run.
        s.quit = [this] { ++quits; };
        return s;
    }

    std::unique_ptr<PageBuilderController> makeController(kmt::Navigator* navigator = nullptr) {
        auto controller = std::make_unique<PageBuilderController>(services(navigator), &app->request);
        // Messages, toasts and popups are recorded by the fixture's feedback, where the tests
        // count them.
        controller->setFeedback(&app->feedback);
        return controller;
    }

    // Changing the link is followed by a full connectivity check, awaited to its end, so the
    // offline state is settled before the caller taps anything.
    void goOffline() {
        app->link.set(false);
        kmt::test::await(app->connectivity.checkConnect(false));
        QVERIFY(app->connectivity.isOffline());
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // QtTest runs this before each test function and each data row, so grants, registrations and
    // recorded calls do not carry over from one row to the next.
    void init() {
        app = std::make_unique<kmt::test::PageFixture>();
        quits = 0;
    }

    void cleanup() { app.reset(); }

    // Home comes first and Settings last, with or without entries of their own. Bills needs an
    // active BILL entry. Notifications needs both an active KITCHEN entry and the permission 1301;
    // the kitchen gets no tab itself. Every row grants 0702, which guards the tap on Bills and not
    // the presence of the tab.
    void tabTable_data() {
        QTest::addColumn<QList<kmt::DisplayConfigModel>>("config");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("settingPosition");
        const QStringList all{QStringLiteral("1301"), QStringLiteral("0702")};
        QTest::newRow("empty map: home and settings")
            << QList<kmt::DisplayConfigModel>{} << all << QStringList{"home", "setting"}
            << QStringList{"label_home", "label_setting"} << 1;
        // The entries are given out of order on purpose: the tabs keep their own order, and the
        // names from the configuration replace the default labels.
        QTest::newRow("bills, kitchen and 1301: four tabs")
            << QList{builderEntry("BILL", true, "Hóa đơn"), builderEntry("KITCHEN", true),
                     builderEntry("HOME", true, "Nhà"), builderEntry("INVOICE_CONFIG", true, "Thiết lập")}
            << all << QStringList{"home", "bill", "notification", "setting"}
            << QStringList{"Nhà", "Hóa đơn", "label_notification", "Thiết lập"} << 3;
        QTest::newRow("no 1301: no notifications, settings at 2")
            << QList{builderEntry("BILL", true), builderEntry("KITCHEN", true)}
            << QStringList{QStringLiteral("0702")} << QStringList{"home", "bill", "setting"}
            << QStringList{"label_home", "BILL", "label_setting"} << 2;
        // An entry that is present but inactive counts as absent. Notifications moves from 2 to 1
        // and Settings from 3 to 2.
        QTest::newRow("bills off: notifications at 1")
            << QList{builderEntry("BILL", false), builderEntry("KITCHEN", true)} << all
            << QStringList{"home", "notification", "setting"}
            << QStringList{"label_home", "label_notification", "label_setting"} << 2;
        QTest::newRow("kitchen off") << QList{builderEntry("BILL", true), builderEntry("KITCHEN", false)}
                                     << all << QStringList{"home", "bill", "setting"}
                                     << QStringList{"label_home", "BILL", "label_setting"} << 2;
    }

    void tabTable() {
        QFETCH(QList<kmt::DisplayConfigModel>, config);
        QFETCH(QStringList, granted);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, labels);
        QFETCH(int, settingPosition);
        // Grants and configuration are in place before the controller is made, so this checks the
        // tabs it starts with. Changes made afterwards have tests of their own.
        app->permission.grantFromLogin(granted);
        setDisplayConfig(app->appInfor, config);
        auto controller = makeController();
        QCOMPARE(controller->shownKinds(), kinds);
        QStringList shownLabels;
        for (const QVariant& tab : controller->tabs())
            shownLabels.append(tab.toMap().value(QStringLiteral("label")).toString());
        QCOMPARE(shownLabels, labels);
        QCOMPARE(controller->settingPosition(), settingPosition);
        // The position is compared with the row's number and also with the place of "setting" in
        // the expected kinds, so a mistake in the table itself shows up as well.
        QCOMPARE(controller->settingPosition(), kinds.indexOf(QStringLiteral("setting")));
    }

    // Only a phone without a connection gets the separate offline list; a tablet keeps the
    // ordinary route in both states.
    void billsRouteFollowsLayoutAndLink_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("route");
        QTest::newRow("phone online") << false << false << QString(kmt::route_names::orderView);
        QTest::newRow("phone offline") << false << true << QString(kmt::route_names::orderViewOffline);
        QTest::newRow("tablet offline") << true << true << QString(kmt::route_names::orderView);
    }

    void billsRouteFollowsLayoutAndLink() {
        QFETCH(bool, tablet);
        QFETCH(bool, offline);
        QFETCH(QString, route);
        kmt::Navigator& navigator = app->navigator;
        navigator.setTabletLayout(tablet);
        setDisplayConfig(app->appInfor, {builderEntry("BILL", true)});
        auto controller = makeController(&navigator);
        QSignalSpy changed(controller.get(), &PageBuilderController::tabsChanged);
        app->config.setIsOffline(offline);
        // The tabs are announced again only when the offline flag really changes. Setting it to
        // false leaves it as it was, so those rows expect no signal.
        QCOMPARE(changed.size(), offline ? 1 : 0);
        QCOMPARE(controller->routeOf(QStringLiteral("bill")), route);
        // The route offered to QML in the tab's map must agree with routeOf, since the page would
        // otherwise load a different list from the one the controller means.
        QCOMPARE(controller->tabs().at(1).toMap().value(QStringLiteral("route")).toString(), route);
        // Home has no route of its own, so the answer is an empty string.
        QCOMPARE(controller->routeOf(QStringLiteral("home")), QString());
    }

    // With the kitchen on, the tabs are home, bill, notification, setting, and losing Bills moves
    // Settings from 3 to 2. With it off there is no Notifications tab, and Settings moves from 2
    // to 1.
    void aDisplayChangeKeepsTheUserOnSettings_data() {
        QTest::addColumn<bool>("withKitchen");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("from 3 to 2") << true << 3 << 2;
        QTest::newRow("from 2 to 1") << false << 2 << 1;
    }

    // The selection follows the kind of tab and not its number. If the old index were kept in the
    // first row, 3 would point past the three tabs that are left.
    void aDisplayChangeKeepsTheUserOnSettings() {
        QFETCH(bool, withKitchen);
        QFETCH(int, before);
        QFETCH(int, after);
        app->permission.grantFromLogin({QStringLiteral("1301"), QStringLiteral("0702")});
        setDisplayConfig(app->appInfor, {builderEntry("BILL", true), builderEntry("KITCHEN", withKitchen)});
        auto controller = makeController();
        controller->onInit();
        controller->tapTab(before);
        QCOMPARE(controller->currentIndex(), before);
        QCOMPARE(controller->currentKind(), QStringLiteral("setting"));

        // The Bills tab goes away: the Settings page stays on screen at its new position.
        setDisplayConfig(app->appInfor, {builderEntry("BILL", false), builderEntry("KITCHEN", withKitchen)});
        QCOMPARE(controller->currentIndex(), after);
        QCOMPARE(controller->currentKind(), QStringLiteral("setting"));

        // An empty map changes nothing.
        setDisplayConfig(app->appInfor, {});
        // The row that starts at 3 is the telling one: had the empty map been applied, only Home
        // and Settings would be left and the index would drop from 2 to 1.
        QCOMPARE(controller->currentIndex(), after);
    }

    // The limit lies between 99, shown as it is, and 100, shown as 99+. Zero and negative counts
    // give an empty text, so there is no badge to show.
    void badge_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("150") << 150 << QStringLiteral("99+");
        QTest::newRow("100") << 100 << QStringLiteral("99+");
        QTest::newRow("99") << 99 << QStringLiteral("99");
        QTest::newRow("1") << 1 << QStringLiteral("1");
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("negative") << -3 << QString();
    }

    void badge() {
        QFETCH(int, count);
        QFETCH(QString, shown);
        auto controller = makeController();
        // The count is set after the controller exists; the badge text has to follow it without
        // any tab being tapped.
        app->appInfor.setCountNoti(count);
        QCOMPARE(controller->badgeText(), shown);
    }

    // A reply without a number and a refused request both end as 0, so a stale count does not stay
    // on the badge.
    void unreadCountFromTheServer_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("count");
        QTest::newRow("a number") << kmt::test::accepted(150) << 150;
        QTest::newRow("no number") << kmt::test::accepted() << 0;
        QTest::newRow("refused") << kmt::test::refused("x") << 0;
    }

    void unreadCountFromTheServer() {
        QFETCH(QJsonObject, reply);
        QFETCH(int, count);
        app->server.on("GET", "/api/client/page/notification/count-unread",
                       kmt::test::FakeReply::json(200, reply));
        // Starting from 7 makes the expected 0 meaningful: it can only come from handling the
        // reply, not from a count that was never touched.
        app->appInfor.setCountNoti(7);
        app->permission.grantFromLogin({QStringLiteral("1301")});
        setDisplayConfig(app->appInfor, {builderEntry("KITCHEN", true)});
        auto controller = makeController();
        // The Notifications tab asks for the count; no gate.
        controller->tapTab(1);
        QCOMPARE(controller->currentKind(), QStringLiteral("notification"));
        // The request is awaited first and the count second, because the tap returns before the
        // reply has been handled.
        QTRY_COMPARE(app->server.requestsTo("GET", "/api/client/page/notification/count-unread").size(), 1);
        QTRY_COMPARE(app->appInfor.countNoti(), count);
        // The expected text comes from the controller's own badgeFor, so this checks that the new
        // count reaches the badge. The rules for the text are covered by badge().
        QCOMPARE(controller->badgeText(), PageBuilderController::badgeFor(count));
    }

    // With everything switched on the positions are 0 home, 1 bill, 2 notification and 3 setting.
    // A refused tap has to leave the current tab as it was; an accepted one switches and then does
    // the work of that tab.
    void tabHandlers() {
        app->server.on("GET", "/api/client/page/notification/count-unread",
                       kmt::test::FakeReply::json(200, kmt::test::accepted(3)));
        app->permission.grantFromLogin({QStringLiteral("1301")});
        setDisplayConfig(app->appInfor, {builderEntry("BILL", true), builderEntry("KITCHEN", true)});
        CountingListCtrl list;
        CountingConfigCtl config;
        // The doubles are registered under their base types, because the registry is asked by type
        // and the main page knows only those.
        app->registry.put<kmt::notification::NotificationListCtrl>(&list);
        app->registry.put<kmt::setting::ConfigCtl>(&config);
        auto controller = makeController();

        // Bills without "0702": refused, the page stays.
        controller->tapTab(1);
        QCOMPARE(controller->currentIndex(), 0);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
        // The error popup looks the key up: "Bạn không có quyền truy cập chức năng này".
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).first().text,
                 QStringLiteral("label_accessDenied"));
        app->permission.grantFromLogin({QStringLiteral("1301"), QStringLiteral("0702")});
        // The new grant counts for the controller that is already open. No bill list is registered
        // in this test, and the tab switches all the same.
        controller->tapTab(1);
        QCOMPARE(controller->currentKind(), QStringLiteral("bill"));

        // Notifications: the count and the list's refresh.
        controller->tapTab(2);
        QCOMPARE(controller->currentKind(), QStringLiteral("notification"));
        // The refresh may run after tapTab has returned, hence the retry; the settings load
        // further down is counted within the tap itself.
        QTRY_COMPARE(list.refreshes, 1);
        QTRY_COMPARE(app->appInfor.countNoti(), 3);

        // Settings: the store configuration is loaded again.
        controller->tapTab(3);
        QCOMPARE(controller->currentKind(), QStringLiteral("setting"));
        QCOMPARE(config.loads, 1);

        controller->tapTab(0);
        QCOMPARE(controller->currentKind(), QStringLiteral("home"));
        // A position past the tabs does nothing.
        controller->tapTab(4);
        // The valid positions are 0 to 3, so 4 is the first one past the end, and Home stays
        // selected.
        QCOMPARE(controller->currentIndex(), 0);
    }

    // The bills' first tap builds the list with the tab, and the list loads itself: the tap does
    // not load it a second time (its first page went twice). A later tap loads it again.
    void theBillsFirstTapLoadsTheListItBuildsOnce() {
        app->permission.grantFromLogin({QStringLiteral("0702")});
        setDisplayConfig(app->appInfor, {builderEntry("BILL", true)});
        auto controller = makeController();
        // The list exists but is not registered yet. It enters the registry while the first tap is
        // being handled, at the moment the index changes.
        CountingBillList list(&app->request);
        // As the tab's page does: the list comes with the tab.
        connect(controller.get(), &PageBuilderController::currentIndexChanged, &list,
                [&] { app->registry.put<kmt::bill::OrderViewCtrl>(&list); });
        // The controller has to tell a list that was there before the tap from one that the tap
        // brought in. Looking it up only after the index change would find the new list and load
        // it twice.
        controller->tapTab(1);
        QTRY_COMPARE(controller->currentKind(), QStringLiteral("bill"));
        // A refresh put off to the event loop gets its chance to run here; without this the count
        // of 0 could simply have been read too early.
        QCoreApplication::processEvents();
        QCOMPARE(list.refreshes, 0);
        // Bills is already the current tab, and its list is now registered beforehand, so this tap
        // does ask for a load.
        controller->tapTab(1);
        QTRY_COMPARE(list.refreshes, 1);
    }

    // Both permissions are granted, so any refusal here comes from the missing connection. Bills
    // and Settings pass through the gate, while Home and Notifications switch without it.
    void offlineOnlyHomeAndNotificationsSwitch() {
        app->server.on("GET", "/api/client/page/notification/count-unread",
                       kmt::test::FakeReply::json(200, kmt::test::accepted(0)));
        app->permission.grantFromLogin({QStringLiteral("1301"), QStringLiteral("0702")});
        setDisplayConfig(app->appInfor, {builderEntry("BILL", true), builderEntry("KITCHEN", true)});
        CountingConfigCtl config;
        app->registry.put<kmt::setting::ConfigCtl>(&config);
        auto controller = makeController();
        goOffline();
        // Going offline may itself leave calls in the feedback; clearing them lets the popup
        // counts below start from zero.
        app->feedback.clear();

        controller->tapTab(1);
        QCOMPARE(controller->currentIndex(), 0);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("noInternet")).size(), 1);
        // The first popup is closed before the next refused tap, so that the second refusal raises
        // its own.
        app->feedback.dismissDialog();
        controller->tapTab(3);
        QCOMPARE(controller->currentIndex(), 0);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("noInternet")).size(), 2);
        app->feedback.dismissDialog();

        controller->tapTab(2);
        QCOMPARE(controller->currentKind(), QStringLiteral("notification"));
        controller->tapTab(0);
        QCOMPARE(controller->currentKind(), QStringLiteral("home"));
        // The count is still 2 from the earlier refusals, so neither of the last two taps raised a
        // popup.
        QCOMPARE(app->feedback.callsOf(QStringLiteral("noInternet")).size(), 2);
    }

    // The first press shows a toast, and a second one soon after it leaves. At 1500 ms the second
    // press quits, giving one toast; at 3000 ms it counts as a first press again, giving two
    // toasts and no quit.
    void backKey_data() {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("quitsAfter");
        QTest::addColumn<int>("toasts");
        QTest::newRow("1.5 s apart: leaves") << 1500 << 1 << 1;
        QTest::newRow("3 s apart: stays") << 3000 << 0 << 2;
    }

    void backKey() {
        QFETCH(int, gapMs);
        QFETCH(int, quitsAfter);
        QFETCH(int, toasts);
        auto controller = makeController();
        QVERIFY(!controller->onWillPop());
        QCOMPARE(quits, 0);
        // The controller reads the fixture's clock, so the gap passes without any real waiting.
        app->clock.advance(gapMs);
        // The return value and the quit counter must agree: true goes with a quit, and false means
        // that the page stays open.
        QCOMPARE(controller->onWillPop(), quitsAfter == 1);
        QCOMPARE(quits, quitsAfter);
        const auto shown = app->feedback.callsOf(QStringLiteral("toast"));
        QCOMPARE(shown.size(), toasts);
        QCOMPARE(shown.first().text, QStringLiteral("label_exitApp"));
    }

    void initWaitsForTheBrokerBeforeThePrintTemplates() {
        RecordingStartup startup;
        // One object is registered under both interfaces, so its single log shows how the two
        // steps follow each other.
        app->registry.put<kmt::BrokerSubscription>(&startup);
        app->registry.put<kmt::PrintConfigInit>(&startup);
        auto controller = makeController();
        controller->onInit();
        // onInit has returned while the broker is still held, and the missing "print" entry shows
        // that the templates are waiting for it.
        QCOMPARE(startup.log, QStringList{QStringLiteral("broker")});
        Q_EMIT startup.release();
        QTRY_COMPARE(startup.log, (QStringList{"broker", "broker done", "print"}));

        // Without them the page starts all the same.
        app->registry.removeObject(&startup);
        // With both registrations removed, a second controller starts without either step, and the
        // log keeps its three entries.
        auto bare = makeController();
        bare->onInit();
        QCOMPARE(startup.log.size(), 3);
    }

    // A failed template load is shown by the main page, after its panes have started.
    void printTemplateFailureIsShownAfterTheStart() {
        FailingPrintConfig print;
        // No broker is registered, so the template load is the only start-up step that can fail
        // here.
        app->registry.put<kmt::PrintConfigInit>(&print);
        auto controller = makeController();
        controller->setFeedback(&app->feedback);
        auto* pane = controller->adoptPane(new StartCountingPane());
        controller->onInit();
        // The error thrown by the load is turned into a single message instead of escaping from
        // the start-up.
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
        QCOMPARE(print.loads, 1);
        // The failure neither keeps the pane from starting nor makes it start again.
        QCOMPARE(pane->starts, 1);
        // The registry belongs to the fixture and outlives this local object, so the entry is
        // taken out before the object goes.
        app->registry.removeObject(&print);
    }

    // The shared rows supply the tablet flag and the window size that the test fetches.
    void tabsPagesInsideTheMainPage_data() { kmt::test::layouts(); }

    void tabsPagesInsideTheMainPage() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        kmt::Navigator& navigator = app->navigator;
        navigator.setTabletLayout(tablet);
        // The settings tab is a page of its own route; the bill list is not in this build.
        QPointer<kmt::BaseController> settingCtrl;
        // The factory hands over a counting controller, and registerAs files it under ConfigCtl,
        // the type by which the rest of the code looks it up. The bills route is declared as
        // unavailable, so its tab has something to report instead of failing on an unknown route.
        navigator.addRoutes({{kmt::route_names::settingTab,
                              testPage("PlaceholderPage.qml"),
                              {},
                              [&settingCtrl](kmt::Registry&, const QVariantMap&) -> kmt::BaseController* {
                                  auto* controller = new CountingConfigCtl();
                                  settingCtrl = controller;
                                  return controller;
                              },
                              kmt::registerAs<kmt::setting::ConfigCtl>()},
                             unavailableRoute(kmt::route_names::orderView)});
        app->permission.grantFromLogin({QStringLiteral("0702")});
        setDisplayConfig(app->appInfor, {builderEntry("BILL", true, "Đơn"), builderEntry("KITCHEN", true)});
        app->appInfor.lastCompany.name = QStringLiteral("Cà phê Phố Cổ");
        // The count is set while there is no Notifications tab, so the badge has to pick up an
        // existing value when the tab appears later.
        app->appInfor.setCountNoti(150);

        // The fixture's: its page goes before it.
        auto* controller = app->adopt(makeController(&navigator).release());
        QVERIFY(app->show(testPage("PageBuilderPage.qml"), controller, size));

        // "1301" refused: Home, Bills, Settings; no badge without the Notifications tab.
        QVERIFY(app->find("tab_home"));
        QVERIFY(app->find("tab_bill"));
        QVERIFY(!app->find("tab_notification"));
        QCOMPARE(app->find("tab_bill_label")->property("text").toString(), QStringLiteral("Đơn"));
        // Home shows at once, with its own controller.
        KMT_WAIT_FOR_ITEM(*app, "homePage");
        QVERIFY(app->find("homePage")->isVisible());
        // Home shows the company's name in capitals, with the Vietnamese accents kept.
        QCOMPARE(app->find("homeCompanyName")->property("text").toString(), QStringLiteral("CÀ PHÊ PHỐ CỔ"));

        // Bills: this build has no bill list, so the tab says so.
        KMT_CLICK(*app, "tab_bill");
        QCOMPARE(controller->currentKind(), QStringLiteral("bill"));
        QVERIFY(app->find("tab_bill_unavailable")->isVisible());
        // The item is still found, only hidden: switching tabs does not destroy the Home page.
        QVERIFY(!app->find("homePage")->isVisible());

        // Settings: the route's page inside the main page, its controller registered.
        KMT_CLICK(*app, "tab_setting");
        QCOMPARE(controller->currentKind(), QStringLiteral("setting"));
        QVERIFY(settingCtrl);
        QCOMPARE(app->registry.find<kmt::setting::ConfigCtl>(), settingCtrl.data());
        QQuickItem* host = app->find("tab_setting_host");
        QVERIFY(host && host->isVisible());
        // The search starts from the tab's host, so a page placed anywhere else in the window
        // would not count. It must also fill the host completely.
        QQuickItem* embedded = kmt::test::QmlHarness::findItem(host, QStringLiteral("placeholderPage"));
        QVERIFY(embedded);
        QCOMPARE(embedded->size(), host->size());
        // Pages inside tabs are embedded and not pushed, so the back stack stays empty.
        QCOMPARE(navigator.depth(), 0);

        // "1301" granted: Notifications appears with the badge; its route is not in this build.
        app->permission.grantFromLogin({QStringLiteral("0702"), QStringLiteral("1301")});
        QVERIFY(app->find("tab_notification"));
        // A shop front, a clipboard, a bell and a gear.
        QStringList icons;
        for (const char* kind : {"home", "bill", "notification", "setting"}) {
            const QQuickItem* icon = app->find(QStringLiteral("tab_%1_icon").arg(QLatin1String(kind)));
            // A missing icon adds an empty string, so the comparison below fails and shows which
            // tab lacks it.
            icons.append(icon ? icon->property("name").toString() : QString());
        }
        QCOMPARE(icons, (QStringList{"storefront", "assignment", "notifications", "settings"}));
        QVERIFY(app->find("tabBadge")->isVisible());
        QCOMPARE(app->find("tabBadgeText")->property("text").toString(), QStringLiteral("99+"));
        // At 0 the badge is hidden as a whole, not merely left with an empty text.
        app->appInfor.setCountNoti(0);
        QVERIFY(!app->find("tabBadge")->isVisible());

        // Home and Settings were built; Bills and Notifications have no page in this build.
        QCOMPARE(navigator.embeddedCount(), 2);
        // Checked last, so that QML warnings from any of the steps above are included.
        KMT_VERIFY_QML_CLEAN(*app);
    }
};

QTEST_MAIN(TestPageBuilder)
#include "tst_page_builder.moc"
