// The Settings tab: the logout (what it deletes and what it keeps), the change of company, and the
// page in both layouts with a populated controller. With KMT_SCREENSHOT_DIR set, each layout is
// written there as a PNG file.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_args.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/route/route_page_core.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_core/wiring/startup_steps.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/data/order/order_model_offline.h"
#include "kmt_feat_setting/feature/config/config_ctl.h"
#include "kmt_feat_setting/feature/config_account/config_account_ctrl.h"
#include "kmt_feat_setting/routes/route_page_setting.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/qml_harness.h"
#include "support/test_env.h"
#include "tallyra_app/main/app_identity.h"
#include "tallyra_app/setting/controller/setting_ctrl.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;

namespace {

// Counts the unsubscriptions asked for.
class CountingBroker : public QObject, public BrokerSubscription {
public:
    int closed = 0;
    QCoro::Task<> setupSocket() override { co_return; }
    QCoro::Task<> closeSocket() override {
        ++closed;
        co_return;
    }
};

QJsonObject envelope(bool status, const QJsonValue& data = QJsonValue::Null) {
    return {{"status", status}, {"reason", ""}, {"message", QJsonArray{}}, {"data", data}};
}

DisplayConfigModel entry(const char* code, const char* name, bool active = true) {
    DisplayConfigModel m;
    m.code = QLatin1String(code);
    m.displayName = QString::fromUtf8(name);
    m.active = active;
    m.isHiddenAble = true;
    m.isRenameAble = true;
    return m;
}

} // namespace

class TestSettingTab : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    std::unique_ptr<test::QmlHarness> harness;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<TapGuard> guard;
    std::unique_ptr<ShowPopup> popup;
    std::unique_ptr<AppConfig> config;
    std::unique_ptr<Permission> permission;
    std::unique_ptr<Navigator> navigator;
    std::unique_ptr<BasicFunction> gate;
    std::unique_ptr<bill::OfflineBoxStore> offline;
    std::unique_ptr<CountingBroker> broker;
    std::unique_ptr<account::Login> login;
    std::unique_ptr<tallyra::SettingCtrlImp> ctrl;

    // The services as the program's registry holds them; the controller finds them there.
    Registry& registry() { return harness->registry(); }

    void order(qint64 id, qint64 comId, int active) {
        bill::OrderModelOffline o;
        o.id = id;
        o.comId = comId;
        o.active = active;
        offline->orders().put(QString::number(id), QVariant::fromValue(o));
    }

    QStringList orderIds() const {
        QStringList ids = offline->orders().keys();
        ids.sort();
        return ids;
    }

    void shoot(const QString& name) { KMT_SCREENSHOT(*harness, name); }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        tallyra::setApplicationIdentity(); // as the program starts
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }

    void init() {
        app = std::make_unique<test::AppFixture>();
        app->setToken(QStringLiteral("tok"));
        harness = std::make_unique<test::QmlHarness>();
        clock = std::make_unique<ManualClock>();
        guard = std::make_unique<TapGuard>(*clock);
        popup = std::make_unique<ShowPopup>(&harness->engine(), guard.get());
        config = std::make_unique<AppConfig>();
        permission = std::make_unique<Permission>();
        navigator = std::make_unique<Navigator>(&harness->engine(), &harness->registry());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, navigator.get());
        offline = std::make_unique<bill::OfflineBoxStore>(&app->store, &app->appBox, &app->clock);
        test::await(offline->initOfflineBoxes());
        broker = std::make_unique<CountingBroker>();
        account::LoginServices services;
        services.request = &app->request;
        services.appBox = &app->appBox;
        services.appInfor = &app->appInfor;
        services.secureStorage = &app->secureStorage;
        services.permission = permission.get();
        services.clock = &app->clock;
        login = std::make_unique<account::Login>(services);

        Registry& r = registry();
        r.put(guard.get());
        r.put(popup.get());
        r.put<Feedback>(popup.get());
        r.put(config.get());
        r.put(permission.get());
        r.put(navigator.get());
        r.put(gate.get());
        r.put(&app->appInfor);
        r.put(&app->appBox);
        r.put(&app->secureStorage);
        r.put(&app->request);
        r.put(login.get());
        r.put<OfflineDataCleanup>(offline.get());
        r.put<BrokerSubscription>(broker.get());
        navigator->addRoutes(
            {{QString(route_names::login), QUrl("qrc:/Tallyra/App/ui/UnavailablePage.qml")}});
        navigator->addRoutes(setting::RoutePageSetting::route());

        app->appInfor.lastCompany.id = 2001;
        app->appInfor.lastCompany.bilvantoInvoiceAccount = QStringLiteral("phoco-admin");
        test::await(app->appBox.put(QStringLiteral("key_com_id"), 2001));
        test::await(app->appBox.put(QStringLiteral("key_device_name"), QStringLiteral("Quầy 1")));
        test::await(app->appBox.put(QStringLiteral("key_last_user"), QStringLiteral("u")));
        test::await(app->appBox.put(QStringLiteral("key_login_firsttime_sesion"), 1));
        test::await(app->appBox.put(QStringLiteral("key_buyer_default_id"), 5));
        test::await(app->appInfor.saveLastCompany());
        test::await(
            app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginUserName), "0900000001"));
        test::await(
            app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginPassword), "sample-123"));
        test::await(
            app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyInvoicePassword), "hd-456"));
        permission->grantFromLogin({"0102", "1801", "1901", "3001"});

        ctrl = std::make_unique<tallyra::SettingCtrlImp>(&registry());
        ctrl->setFeedback(&app->feedback);
    }

    void cleanup() {
        if (ctrl)
            ctrl->onClose();
        // The navigator's pages and the registry live in the harness: it goes last of the three.
        navigator.reset();
        gate.reset();
        harness.reset();
        ctrl.reset();
        login.reset();
        broker.reset();
        offline.reset();
        popup.reset();
        guard.reset();
        clock.reset();
        permission.reset();
        config.reset();
        app.reset();
    }

    void logoutDeletesTheLoginAndKeepsWhatWaits() {
        order(11, 2001, 1); // waits for sync
        order(12, 2001, 0); // synced
        order(13, 2002, 0); // another company's
        ctrl->onInit();
        ctrl->funcLogout();
        // Nothing happens before the user confirms.
        QCOMPARE(app->feedback.callsOf("confirm").size(), 1);
        QCOMPARE(app->feedback.callsOf("confirm").first().text, QStringLiteral("profile_logoutTitle"));
        QVERIFY(app->appBox.containsKey(QStringLiteral("key_token")));
        app->feedback.callsOf("confirm").first().action();
        QTRY_VERIFY_WITH_TIMEOUT(navigator->currentRoute() == QLatin1String("/login"), 10000);

        for (const QString& key : tallyra::ConfigAccount::logoutKeys())
            QVERIFY2(!app->appBox.containsKey(key), qPrintable(key));
        QCOMPARE(app->appBox.get(QStringLiteral("key_com_id")).toLongLong(), 2001);
        QCOMPARE(app->appBox.get(QStringLiteral("key_device_name")).toString(), QStringLiteral("Quầy 1"));
        QVERIFY(app->appBox.token().isEmpty());
        for (const char* key : {SecureStorage::keyLoginUserName, SecureStorage::keyLoginPassword,
                                SecureStorage::keyInvoicePassword})
            QVERIFY2(!test::await(app->secureStorage.readData(QString::fromLatin1(key))), key);
        QVERIFY(!permission->isGranted(QStringLiteral("0102")));
        QCOMPARE(orderIds(), (QStringList{"11", "13"}));
        QCOMPARE(broker->closed, 1);
    }

    void refusedChangeOfCompanyKeepsTheOfflineData() {
        order(12, 2001, 0);
        app->server.on("POST", QStringLiteral("/api/client/common/authenticate"),
                       test::FakeReply::json(200, envelope(false)));
        ctrl->onInit();
        ctrl->gotoSelectCompany();
        QTRY_COMPARE(app->feedback.callsOf("notification").size(), 1);
        QCOMPARE(app->feedback.callsOf("notification").first().text,
                 QStringLiteral("config_messageNotiLogin"));
        // The login was asked without a company, with the stored credentials.
        const QJsonObject sent =
            app->server.requestsTo("POST", QStringLiteral("/api/client/common/authenticate"))
                .first()
                .jsonBody();
        QCOMPARE(sent.value("username").toString(), QStringLiteral("0900000001"));
        QVERIFY(sent.value("companyId").isNull());
        QCOMPARE(orderIds(), QStringList{"12"});
        QCOMPARE(broker->closed, 0);
        // Its close button leads to the login page.
        app->feedback.callsOf("notification").first().action();
        QTRY_COMPARE(navigator->currentRoute(), QStringLiteral("/login"));
    }

    void acceptedChangeOfCompanyOffersTheCompanies() {
        order(12, 2001, 0);
        const QJsonArray companies{QJsonObject{{"id", 2001}, {"name", "Phố Cổ"}},
                                   QJsonObject{{"id", 2002}, {"name", "Bún chả"}}};
        app->server.on(
            "POST", QStringLiteral("/api/client/common/authenticate"),
            test::FakeReply::json(200, envelope(false, QJsonObject{{"id_token", "t"},
                                                                   {"permissionList", QJsonArray{"0702"}},
                                                                   {"companies", companies}})));
        QSignalSpy pushed(login.get(), &account::Login::pagePushed);
        ctrl->onInit();
        ctrl->gotoSelectCompany();
        QTRY_COMPARE(pushed.size(), 1);
        QCOMPARE(pushed.first().at(0).toString(), QStringLiteral("/select_company"));
        const QVariantMap args = pushed.first().at(1).toMap();
        QCOMPARE(args.value("fromProfilePage").toBool(), true);
        QCOMPARE(args.value("companies").toList().size(), 2);
        QCOMPARE(args.value("companies").toList().at(1).toMap().value("name").toString(),
                 QStringLiteral("Bún chả"));
        // Nothing is cleared before the new company's login.
        QCOMPARE(orderIds(), QStringList{"12"});
        QVERIFY(permission->isGranted(QStringLiteral("0702")));
    }

    // The tablet pane's e-invoice link, shown again, first reloads the store configuration's
    // invoice patterns (and with them the owner information), then refills from the last company:
    // an account linked elsewhere meanwhile shows.
    void linkPaneReloadsThePatternsBeforeItRefills() {
        const QString ownerPath = QStringLiteral("/api/client/common/get-owner-info/2001");
        const auto ownerInfo = [](const char* account) {
            return envelope(true, QJsonObject{{"comId", 2001},
                                              {"bilvantoInvoiceAccount", account},
                                              {"patterns", QJsonArray{QJsonObject{{"pattern", "1C25TT"}}}}});
        };
        app->server.on("GET", QStringLiteral("/api/client/page/config/get-company-configs/2001"),
                       test::FakeReply::json(200, envelope(true, QJsonObject{{"comId", 2001}})));
        app->server.on("GET", ownerPath, test::FakeReply::json(200, ownerInfo("phoco-admin")));
        const auto ownerCalls = [&] { return app->server.requestsTo("GET", ownerPath).size(); };
        navigator->setTabletLayout(true);
        ctrl->onInit();
        // The store configuration's pane: its controller loads the patterns once.
        ctrl->showDetail(3);
        QTRY_COMPARE(ownerCalls(), 1);
        auto* config = registry().find<setting::ConfigCtl>();
        QVERIFY(config);
        QTRY_COMPARE(config->runningActions(), 0);
        // A first showing of the link makes its controller, which reads the last company itself.
        ctrl->showDetail(1);
        QTRY_COMPARE(ctrl->detailIndex(), 1);
        auto* account = registry().find<setting::ConfigAccountCtl>();
        QVERIFY(account);
        QCOMPARE(account->accountController(), QStringLiteral("phoco-admin"));
        QCOMPARE(ownerCalls(), 1);

        app->server.on("GET", ownerPath, test::FakeReply::json(200, ownerInfo("quan-moi"), 200));
        ctrl->showDetail(2);
        ctrl->showDetail(1);
        // The pane waits for the patterns before it shows the link again.
        QCOMPARE(ctrl->detailIndex(), 2);
        QTRY_COMPARE(ownerCalls(), 2);
        QTRY_COMPARE(ctrl->detailIndex(), 1);
        QCOMPARE(account->accountController(), QStringLiteral("quan-moi"));
        QCOMPARE(ctrl->detailController(), static_cast<BaseController*>(account));
    }

    void pageInBothLayouts_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << false << QSize(400, 860);
        QTest::newRow("tablet") << true << QSize(1280, 860);
    }
    void pageInBothLayouts() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        test::await(app->appInfor.updateDisplayConfig({entry("HD/CD", "Hóa đơn điện tử"),
                                                       entry("BH/CD", "Bán hàng", false),
                                                       entry("COMPANY", "Quản lý cửa hàng")}));
        app->server.on("GET", QStringLiteral("/api/client/page/config/get-company-configs/2001"),
                       test::FakeReply::json(200, envelope(true, QJsonObject{{"comId", 2001}})));
        // The owner information still carries the linked e-invoice account.
        app->server.on("GET", QStringLiteral("/api/client/common/get-owner-info/2001"),
                       test::FakeReply::json(
                           200, envelope(true, QJsonObject{{"comId", 2001},
                                                           {"bilvantoInvoiceAccount", "phoco-admin"}})));
        navigator->setTabletLayout(tablet);
        ctrl->onInit();
        QTRY_VERIFY(!ctrl->isLoading());
        const kmt::Route* route = nullptr;
        const QList<kmt::Route> routes = {{QString(route_names::settingTab),
                                           QUrl("qrc:/Tallyra/App/setting/ui/mobile/SettingPageM.qml"),
                                           QUrl("qrc:/Tallyra/App/setting/ui/windows/SettingPageW.qml")}};
        route = &routes.first();
        harness->window().resize(size);
        harness->window().show();
        auto* view = qobject_cast<QQuickItem*>(harness->load(
            tablet ? route->tabletPage : route->phonePage,
            {{"controller", QVariant::fromValue<QObject*>(static_cast<BaseController*>(ctrl.get()))}}));
        QVERIFY(view);
        view->setSize(size);
        KMT_WAIT_FOR_ITEM(*harness, "settingUserName");
        QCOMPARE(harness->find("settingUserName")->property("text").toString(), QStringLiteral("0900000001"));
        // The table writes some letters decomposed.
        QCOMPARE(harness->find("settingEInvoiceTitle")
                     ->property("text")
                     .toString()
                     .normalized(QString::NormalizationForm_C),
                 QStringLiteral("Đã kết nối Bilvanto"));
        QCOMPARE(harness->find("settingCompanyTitle")->property("text").toString(),
                 QStringLiteral("Quản lý cửa hàng"));
        QVERIFY(harness->find("settingStoreConfig")->isVisible());
        QCOMPARE(harness->find("settingRate")->isVisible(), !tablet);
        QCOMPARE(harness->find("settingLogout")->isVisible(), true);
        // The version row: the application's name, a blank and this build's version.
        QCOMPARE(harness->find("settingVersion")->property("title").toString(),
                 QStringLiteral("Tallyra " TALLYRA_EXPECTED_VERSION));
        if (tablet) {
            // The pane opens on the store configuration; the display configuration replaces it.
            KMT_WAIT_FOR_ITEM(*harness, "configPageW");
            QCOMPARE(ctrl->detailIndex(), 0);
            KMT_CLICK(*harness, "settingDisplayConfig");
            KMT_WAIT_FOR_ITEM(*harness, "displayConfigPageW");
            QCOMPARE(ctrl->detailIndex(), 4);
            QTRY_VERIFY(!harness->find("configPageW") || !harness->find("configPageW")->isVisible());
        } else {
            QVERIFY(harness->find("settingAppBar")->isVisible());
        }
        shoot(QStringLiteral("setting_tab_") + (tablet ? "tablet" : "phone"));
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    // The settings pages read each flag from its own key: embedded only when the pane says so and
    // the layout is the tablet's, forced only when the login says so; another argument, or none,
    // is an ordinary page of its own.
    void settingPagesReadTheirFlags_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<bool>("forced");
        const QString account = route_names::configAccount;
        const QString store = route_names::storeConfig;
        const QString password = route_names::changePassword;
        const QVariantMap pane = SettingPageArgs{.embedded = true}.toArgs();
        QTest::newRow("link, phone") << account << QVariantMap() << false << false << false;
        QTest::newRow("link, tablet, as a route") << account << QVariantMap() << true << false << false;
        QTest::newRow("link, tablet pane") << account << pane << true << true << false;
        QTest::newRow("link, pane flag on a phone") << account << pane << false << false << false;
        QTest::newRow("link, another argument")
            << account << QVariantMap{{"other", 1}} << true << false << false;
        QTest::newRow("store, home prompt") << store << SettingPageArgs{}.toArgs() << true << false << false;
        QTest::newRow("store, tablet pane") << store << pane << true << true << false;
        QTest::newRow("password, after login")
            << password << ChangePasswordArgs{.forced = true}.toArgs() << true << false << true;
        QTest::newRow("password, tablet pane") << password << pane << true << true << false;
        QTest::newRow("password, phone row") << password << QVariantMap() << false << false << false;
    }
    void settingPagesReadTheirFlags() {
        QFETCH(QString, route);
        QFETCH(QVariantMap, args);
        QFETCH(bool, tablet);
        QFETCH(bool, embedded);
        QFETCH(bool, forced);
        navigator->setTabletLayout(tablet);
        const kmt::Route* found = navigator->route(route);
        QVERIFY(found);
        std::unique_ptr<BaseController> controller(navigator->makeController(*found, args));
        QVERIFY(controller);
        QCOMPARE(controller->property("embedded").toBool(), embedded);
        if (route == QLatin1String(route_names::changePassword))
            QCOMPARE(controller->property("changePasswordFromLogin").toBool(), forced);
    }

    // The e-invoice link has its ways out in both layouts. Opened as a route (the phone's Settings
    // row) it is a page of its own: the app bar's back and "Cài đặt sau" (once confirmed) leave it.
    // Only the tablet pane shows it embedded (no app bar, no "Cài đặt sau", it stays after a save),
    // and only in the tablet layout.
    void eInvoiceLinkHasItsWaysOut_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << false << QSize(400, 860);
        QTest::newRow("tablet") << true << QSize(1280, 860);
    }
    void eInvoiceLinkHasItsWaysOut() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        navigator->setTabletLayout(tablet);
        harness->window().resize(size);
        harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness->window()));
        popup->attach(harness->window().contentItem());
        auto* host = qobject_cast<QQuickItem*>(harness->load(QUrl("qrc:/Kmt/Core/ui/NavigatorHost.qml")));
        QVERIFY(host);
        host->setSize(size);
        navigator->attach(host);
        navigator->offAllNamed(QString(route_names::login));
        QTRY_COMPARE(navigator->currentRoute(), QString(route_names::login));
        ctrl->onInit();

        // The pane's page: embedded on tablets only.
        ctrl->showDetail(1);
        auto* pane = qobject_cast<setting::ConfigAccountCtl*>(ctrl->detailController());
        QVERIFY(pane);
        QCOMPARE(pane->embedded(), tablet);

        const auto openAsRoute = [this, host] {
            ctrl->openRow(QStringLiteral("configAccount"));
            QTRY_COMPARE(navigator->currentRoute(), QString(route_names::configAccount));
            KMT_WAIT_FOR_ITEM(*harness, "configAccountPage");
            QTRY_VERIFY(!host->property("busy").toBool());
        };
        // The app bar's back.
        openAsRoute();
        auto* page = qobject_cast<setting::ConfigAccountCtl*>(
            navigator->currentPage()->property("controller").value<QObject*>());
        QVERIFY(page);
        QVERIFY(!page->embedded());
        QTRY_VERIFY(harness->find("configAccountAppBar")->isVisible());
        QVERIFY(harness->find("configAccountLater")->isVisible());
        KMT_CLICK(*harness, "appBarBack");
        QTRY_COMPARE(navigator->currentRoute(), QString(route_names::login));
        // "Cài đặt sau", confirmed.
        openAsRoute();
        QTRY_VERIFY(harness->find("configAccountLater")->isVisible());
        KMT_CLICK(*harness, "configAccountLater");
        KMT_WAIT_FOR_ITEM(*harness, "confirmDialog");
        KMT_CLICK(*harness, "confirmButton");
        QTRY_COMPARE(navigator->currentRoute(), QString(route_names::login));
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    // The hidden doors: a double tap on the version row opens the HTTP log, seven quick taps on the
    // about row the environment switcher, each only with its access code on the clipboard; a
    // server chosen here logs out.
    void hiddenDoors() {
        EnvSwitcher env(
            ServerAddresses{"https://api.example", "https://dev.example:8084", "https://dev.example:8080"});
        httplog::LogPoolManager pool;
        HttpLog httpLog(navigator.get());
        ClockService clockService(clock.get());
        Registry& r = registry();
        r.put(&env);
        r.put(&pool);
        r.put(&httpLog);
        r.put<Clock>(&clockService);
        navigator->addRoutes(RoutePageCore::route());
        ctrl->onInit();
        QTRY_VERIFY(!ctrl->isLoading());
        harness->window().resize(400, 860);
        harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness->window()));
        auto* view = qobject_cast<QQuickItem*>(harness->load(
            QUrl("qrc:/Tallyra/App/setting/ui/mobile/SettingPageM.qml"),
            {{"controller", QVariant::fromValue<QObject*>(static_cast<BaseController*>(ctrl.get()))}}));
        QVERIFY(view);
        view->setSize(QSize(400, 860));
        KMT_WAIT_FOR_ITEM(*harness, "settingVersion");
        const auto centreOf = [this](const char* name) {
            QQuickItem* item = harness->find(name);
            return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        };

        QGuiApplication::clipboard()->setText(QStringLiteral("QRV_OPEN_SRV"));
        QTest::mouseDClick(&harness->window(), Qt::LeftButton, {}, centreOf("settingVersion"));
        QTest::qWait(100);
        QCOMPARE(navigator->depth(), 0);
        QGuiApplication::clipboard()->setText(QStringLiteral("QRV_OPEN_TAP"));
        QTest::mouseDClick(&harness->window(), Qt::LeftButton, {}, centreOf("settingVersion"));
        QTRY_COMPARE(navigator->currentRoute(), QString(route_names::httpLog));
        QTRY_VERIFY(httpLog.debugButton()->isShown());
        httpLog.debugButton()->dismissDebugBtn();

        for (int i = 0; i < 7; ++i) {
            KMT_CLICK(*harness, "settingAbout");
            clock->advance(100);
        }
        QTest::qWait(100);
        QVERIFY(!harness->find("envSwitcherCurrent") || !harness->find("envSwitcherCurrent")->isVisible());
        QGuiApplication::clipboard()->setText(QStringLiteral("QRV_OPEN_SRV"));
        clock->advance(3000);
        for (int i = 0; i < 7; ++i) {
            KMT_CLICK(*harness, "settingAbout");
            clock->advance(100);
        }
        KMT_WAIT_FOR_ITEM(*harness, "envSwitcherCurrent");
        KMT_CLICK(*harness, "envSwitcherStagingButton");
        QCOMPARE(env.currentEnv(), QStringLiteral("Staging"));
        QTRY_COMPARE(navigator->currentRoute(), QString(route_names::login));
        QVERIFY(!app->appBox.containsKey(QStringLiteral("key_token")));
        KMT_VERIFY_QML_CLEAN(*harness);
        ctrl->onClose();
        navigator.reset();
    }

    void storeConfigurationRowFollowsTheGroups() {
        test::await(app->appInfor.updateDisplayConfig(
            {entry("HD/CD", "a", false), entry("BH/CD", "b", false), entry("CI/CD", "c", false)}));
        ctrl->onInit();
        QVERIFY(!ctrl->enableConfigPage());
        QVERIFY(ctrl->companyName().isEmpty());
        test::await(app->appInfor.updateDisplayConfig({entry("CI/CD", "c")}));
        QVERIFY(ctrl->enableConfigPage());
        // Without the store configuration the pane opens on the display configuration, or on
        // nothing without its right.
        test::await(app->appInfor.updateDisplayConfig({entry("CI/CD", "c", false)}));
        QVERIFY(!ctrl->enableConfigPage());
        ctrl->showDetail(0);
        QVERIFY(ctrl->detailPage().toString().contains(QStringLiteral("DisplayConfigPageW")));
        QVERIFY(ctrl->detailController());
        permission->grantFromLogin({"0102"});
        ctrl->showDetail(0);
        QVERIFY(ctrl->detailPage().isEmpty());
        QVERIFY(!ctrl->detailController());
    }
};

QTEST_MAIN(TestSettingTab)
#include "tst_setting_tab.moc"
