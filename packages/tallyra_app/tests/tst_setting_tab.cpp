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
#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_setting/feature/config/config_ctl.h"
#include "kmt_feat_setting/feature/config_account/config_account_ctrl.h"
#include "kmt_feat_setting/routes/route_page_setting.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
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

// The login's answer for an account of several companies and none named: refused, with the
// companies to choose from.
QJsonObject chooseCompany(const QJsonObject& data) {
    QJsonObject reply = test::refused(QStringLiteral("Vui lòng chọn cửa hàng"));
    reply.insert("data", data);
    return reply;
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

    std::unique_ptr<test::PageFixture> app;
    std::unique_ptr<bill::OfflineBoxStore> offline;
    std::unique_ptr<CountingBroker> broker;
    std::unique_ptr<account::Login> login;
    tallyra::SettingCtrlImp* ctrl = nullptr;
    // The hidden doors' own services: the navigator's pages use them until the fixture goes.
    std::unique_ptr<EnvSwitcher> doorEnv;
    std::unique_ptr<httplog::LogPoolManager> doorPool;
    std::unique_ptr<HttpLog> doorLog;

    // The services as the program's registry holds them; the controller finds them there.
    Registry& registry() { return app->registry; }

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

    void shoot(const QString& name) { KMT_SCREENSHOT(*app, name); }

    // The window with the navigator's host in the layout, on the login route; null when the host
    // does not load or the route does not open.
    QQuickItem* openNavigator(bool tablet, const QSize& size) {
        app->navigator.setTabletLayout(tablet);
        app->window().resize(size);
        app->window().show();
        if (!QTest::qWaitForWindowExposed(&app->window()))
            return nullptr;
        app->popup.attach(app->window().contentItem());
        auto* host = qobject_cast<QQuickItem*>(app->load(QUrl("qrc:/Kmt/Core/ui/NavigatorHost.qml")));
        if (!host)
            return nullptr;
        host->setSize(size);
        app->navigator.attach(host);
        app->navigator.offAllNamed(QString(route_names::login));
        return QTest::qWaitFor(
                   [this] { return app->navigator.currentRoute() == QString(route_names::login); },
                   kmt::test::widenedMs(5000))
                   ? host
                   : nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        tallyra::setApplicationIdentity(); // as the program starts
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }

    void init() {
        app = std::make_unique<test::PageFixture>();
        app->setToken(QStringLiteral("tok"));
        offline = std::make_unique<bill::OfflineBoxStore>(&app->store, &app->appBox, &app->clock);
        test::await(offline->initOfflineBoxes());
        broker = std::make_unique<CountingBroker>();
        account::LoginServices services;
        services.request = &app->request;
        services.appBox = &app->appBox;
        services.appInfor = &app->appInfor;
        services.secureStorage = &app->secureStorage;
        services.permission = &app->permission;
        services.clock = &app->clock;
        login = std::make_unique<account::Login>(services);

        Registry& r = registry();
        // The program's feedback: what the controller's services tell the user shows in the window.
        r.remove<Feedback>();
        r.put<Feedback>(&app->popup);
        r.put(login.get());
        r.put<OfflineDataCleanup>(offline.get());
        r.put<BrokerSubscription>(broker.get());
        app->navigator.addRoutes(
            {{QString(route_names::login), QUrl("qrc:/Tallyra/App/ui/UnavailablePage.qml")}});
        app->navigator.addRoutes(setting::RoutePageSetting::route());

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
        app->permission.grantFromLogin({"0102", "1801", "1901", "3001"});

        ctrl = app->adopt(new tallyra::SettingCtrlImp(&registry()));
        ctrl->setFeedback(&app->feedback);
    }

    void cleanup() {
        if (ctrl)
            ctrl->onClose();
        ctrl = nullptr;
        // The pages and the controller go before the services below, the fixture's last.
        app->closePages();
        login.reset();
        broker.reset();
        offline.reset();
        app.reset();
        doorLog.reset();
        doorPool.reset();
        doorEnv.reset();
    }

    void logoutDeletesTheLoginAndKeepsWhatWaits() {
        order(11, 2001, 1); // waits for sync
        order(12, 2001, 0); // synced
        order(13, 2002, 0); // another company's
        // The print templates and both printing keys outlive the logout.
        print::PrintSetting::Services printServices;
        printServices.store = &app->store;
        printServices.appBox = &app->appBox;
        print::PrintSetting printSetting(printServices);
        test::await(printSetting.initPrint());
        print::SettingPrintDBRepository(&printSetting).initSettingPrint(2001);
        test::await(
            app->appBox.put(QStringLiteral("portal_link"), QStringLiteral("https://tracuu.tallyra.vn")));
        test::await(app->appBox.put(QStringLiteral("key_only_print_date"), true));
        ctrl->onInit();
        ctrl->funcLogout();
        // Nothing happens before the user confirms.
        QCOMPARE(app->feedback.callsOf("confirm").size(), 1);
        QCOMPARE(app->feedback.callsOf("confirm").first().text, QStringLiteral("profile_logoutTitle"));
        QVERIFY(app->appBox.containsKey(QStringLiteral("key_token")));
        app->feedback.callsOf("confirm").first().action();
        QTRY_VERIFY_WITH_TIMEOUT(app->navigator.currentRoute() == QLatin1String("/login"), 10000);

        for (const QString& key : tallyra::ConfigAccount::logoutKeys())
            QVERIFY2(!app->appBox.containsKey(key), qPrintable(key));
        QCOMPARE(app->appBox.get(QStringLiteral("key_com_id")).toLongLong(), 2001);
        QCOMPARE(app->appBox.get(QStringLiteral("key_device_name")).toString(), QStringLiteral("Quầy 1"));
        QVERIFY(app->appBox.token().isEmpty());
        for (const char* key : {SecureStorage::keyLoginUserName, SecureStorage::keyLoginPassword,
                                SecureStorage::keyInvoicePassword})
            QVERIFY2(!test::await(app->secureStorage.readData(QString::fromLatin1(key))), key);
        QVERIFY(!app->permission.isGranted(QStringLiteral("0102")));
        QCOMPARE(orderIds(), (QStringList{"11", "13"}));
        QCOMPARE(broker->closed, 1);
        QCOMPARE(printSetting.templateBox().keys().size(), 58);
        QCOMPARE(app->appBox.get(QStringLiteral("portal_link")).toString(),
                 QStringLiteral("https://tracuu.tallyra.vn"));
        QCOMPARE(app->appBox.get(QStringLiteral("key_only_print_date")).toBool(), true);
    }

    // The old company's offline data goes before the login is asked, so a refused login finds it
    // gone already; orders still waiting to be sent stay as at every clean-up.
    void refusedChangeOfCompanyFindsTheOfflineDataCleared() {
        order(11, 2001, 1); // waits for sync
        order(12, 2001, 0); // synced
        app->server.on("POST", QStringLiteral("/api/client/common/authenticate"),
                       test::FakeReply::json(200, test::refused(QString())));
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
        QCOMPARE(orderIds(), QStringList{"11"});
        QCOMPARE(broker->closed, 0);
        // Its close button leads to the login page.
        app->feedback.callsOf("notification").first().action();
        QTRY_COMPARE(app->navigator.currentRoute(), QStringLiteral("/login"));
    }

    void acceptedChangeOfCompanyOffersTheCompanies() {
        order(12, 2001, 0);
        const QJsonArray companies{QJsonObject{{"id", 2001}, {"name", "Phố Cổ"}},
                                   QJsonObject{{"id", 2002}, {"name", "Bún chả"}}};
        app->server.on(
            "POST", QStringLiteral("/api/client/common/authenticate"),
            test::FakeReply::json(200, chooseCompany(QJsonObject{{"id_token", "t"},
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
        // The old company's synced orders went before the login was asked.
        QVERIFY(orderIds().isEmpty());
        QVERIFY(app->permission.isGranted(QStringLiteral("0702")));
    }

    // The tablet pane's e-invoice link, shown again, first reloads the store configuration's
    // invoice patterns (and with them the owner information), then refills from the last company:
    // an account linked elsewhere meanwhile shows.
    void linkPaneReloadsThePatternsBeforeItRefills() {
        const QString ownerPath = QStringLiteral("/api/client/common/get-owner-info/2001");
        const auto ownerInfo = [](const char* account) {
            return test::accepted(QJsonObject{{"comId", 2001},
                                              {"bilvantoInvoiceAccount", account},
                                              {"patterns", QJsonArray{QJsonObject{{"pattern", "1C25TT"}}}}});
        };
        app->server.on("GET", QStringLiteral("/api/client/page/config/get-company-configs/2001"),
                       test::FakeReply::json(200, test::accepted(QJsonObject{{"comId", 2001}})));
        app->server.on("GET", ownerPath, test::FakeReply::json(200, ownerInfo("phoco-admin")));
        const auto ownerCalls = [&] { return app->server.requestsTo("GET", ownerPath).size(); };
        app->navigator.setTabletLayout(true);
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

    // On tablets the e-invoice link's pane waits for the owner information before it shows again:
    // the wait shows in the pane, and a row tapped meanwhile wins it, so the link does not replace
    // that row's page when its information comes.
    void theLatestTapWinsThePaneWhileTheLinkWaits() {
        const QString ownerPath = QStringLiteral("/api/client/common/get-owner-info/2001");
        const QJsonObject owner{{"comId", 2001}, {"bilvantoInvoiceAccount", "phoco-admin"}};
        test::await(app->appInfor.updateDisplayConfig({entry("HD/CD", "Hóa đơn điện tử")}));
        app->server.on("GET", QStringLiteral("/api/client/page/config/get-company-configs/2001"),
                       test::FakeReply::json(200, test::accepted(QJsonObject{{"comId", 2001}})));
        app->server.on("GET", ownerPath, test::FakeReply::json(200, test::accepted(owner)));
        app->navigator.setTabletLayout(true);
        ctrl->onInit();
        QTRY_VERIFY(!ctrl->isLoading());
        QVERIFY(app->show(QUrl("qrc:/Tallyra/App/setting/ui/windows/SettingPageW.qml"),
                          static_cast<BaseController*>(ctrl), test::tabletSize()));
        KMT_WAIT_FOR_ITEM(*app, "configPageW");
        QTRY_COMPARE(registry().find<setting::ConfigCtl>()->runningActions(), 0);
        KMT_CLICK(*app, "settingEInvoice");
        KMT_WAIT_FOR_ITEM(*app, "configAccountUpdate");
        QVERIFY(!app->find("settingDetailWaiting")->isVisible());
        const auto ownerCalls = [&] { return app->server.requestsTo("GET", ownerPath).size(); };
        const qsizetype before = ownerCalls();

        app->server.on("GET", ownerPath, test::FakeReply::json(200, test::accepted(owner), 500));
        KMT_CLICK(*app, "settingChangePassword");
        QTRY_COMPARE(ctrl->detailIndex(), 2);
        app->clock.advance(3000);
        KMT_CLICK(*app, "settingEInvoice");
        QTRY_COMPARE(ownerCalls(), before + 1);
        QVERIFY(ctrl->detailWaiting());
        QTRY_VERIFY(app->find("settingDetailWaiting")->isVisible());
        KMT_CLICK(*app, "settingDisplayConfig");
        KMT_WAIT_FOR_ITEM(*app, "displayConfigPageW");
        QCOMPARE(ctrl->detailIndex(), 4);
        QVERIFY(!ctrl->detailWaiting());
        // The link's information comes after the later tap: the pane stays on that tap's page.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QTest::qWait(100);
        QCOMPARE(ctrl->detailIndex(), 4);
        QCOMPARE(ctrl->detailPage().toString().contains("DisplayConfig"), true);
        QVERIFY(app->find("displayConfigPageW")->isVisible());
        QVERIFY(!app->find("settingDetailWaiting")->isVisible());
        KMT_VERIFY_QML_CLEAN(*app);
    }

    void pageInBothLayouts_data() { test::layouts(); }
    void pageInBothLayouts() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        test::await(app->appInfor.updateDisplayConfig({entry("HD/CD", "Hóa đơn điện tử"),
                                                       entry("BH/CD", "Bán hàng", false),
                                                       entry("COMPANY", "Quản lý cửa hàng")}));
        app->server.on("GET", QStringLiteral("/api/client/page/config/get-company-configs/2001"),
                       test::FakeReply::json(200, test::accepted(QJsonObject{{"comId", 2001}})));
        // The owner information still carries the linked e-invoice account.
        app->server.on(
            "GET", QStringLiteral("/api/client/common/get-owner-info/2001"),
            test::FakeReply::json(200, test::accepted(QJsonObject{
                                           {"comId", 2001}, {"bilvantoInvoiceAccount", "phoco-admin"}})));
        app->navigator.setTabletLayout(tablet);
        ctrl->onInit();
        QTRY_VERIFY(!ctrl->isLoading());
        const kmt::Route* route = nullptr;
        const QList<kmt::Route> routes = {{QString(route_names::settingTab),
                                           QUrl("qrc:/Tallyra/App/setting/ui/mobile/SettingPageM.qml"),
                                           QUrl("qrc:/Tallyra/App/setting/ui/windows/SettingPageW.qml")}};
        route = &routes.first();
        QVERIFY(app->show(tablet ? route->tabletPage : route->phonePage, static_cast<BaseController*>(ctrl),
                          size));
        KMT_WAIT_FOR_ITEM(*app, "settingUserName");
        QCOMPARE(app->find("settingUserName")->property("text").toString(), QStringLiteral("0900000001"));
        // The table writes some letters decomposed.
        QCOMPARE(app->find("settingEInvoiceTitle")
                     ->property("text")
                     .toString()
                     .normalized(QString::NormalizationForm_C),
                 QStringLiteral("Đã kết nối Bilvanto"));
        QCOMPARE(app->find("settingCompanyTitle")->property("text").toString(),
                 QStringLiteral("Quản lý cửa hàng"));
        QVERIFY(app->find("settingStoreConfig")->isVisible());
        QCOMPARE(app->find("settingRate")->isVisible(), !tablet);
        QCOMPARE(app->find("settingLogout")->isVisible(), true);
        // The version row: the application's name, a blank and this build's version.
        QCOMPARE(app->find("settingVersion")->property("title").toString(),
                 QStringLiteral("Tallyra " TALLYRA_EXPECTED_VERSION));
        if (tablet) {
            // The pane opens on the store configuration; the display configuration replaces it.
            KMT_WAIT_FOR_ITEM(*app, "configPageW");
            QCOMPARE(ctrl->detailIndex(), 0);
            // Each pane's main button is a third of the screen wide, not of the pane.
            const qreal third = app->window().width() / 3.0;
            KMT_WAIT_FOR_ITEM(*app, "configSave");
            QCOMPARE(app->find("configSave")->width(), third);
            KMT_CLICK(*app, "settingDisplayConfig");
            KMT_WAIT_FOR_ITEM(*app, "displayConfigPageW");
            QCOMPARE(ctrl->detailIndex(), 4);
            QTRY_VERIFY(!app->find("configPageW") || !app->find("configPageW")->isVisible());
            // Shown once an entry is chosen; its width holds before.
            QTRY_VERIFY(app->find("displayConfigSave"));
            QCOMPARE(app->find("displayConfigSave")->width(), third);
            KMT_CLICK(*app, "settingEInvoice");
            KMT_WAIT_FOR_ITEM(*app, "configAccountUpdate");
            QCOMPARE(ctrl->detailIndex(), 1);
            QCOMPARE(app->find("configAccountUpdate")->width(), third);
        } else {
            QVERIFY(app->find("settingAppBar")->isVisible());
        }
        shoot(QStringLiteral("setting_tab_") + (tablet ? "tablet" : "phone"));
        KMT_VERIFY_QML_CLEAN(*app);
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
        app->navigator.setTabletLayout(tablet);
        const kmt::Route* found = app->navigator.route(route);
        QVERIFY(found);
        std::unique_ptr<BaseController> controller(app->navigator.makeController(*found, args));
        QVERIFY(controller);
        QCOMPARE(controller->property("embedded").toBool(), embedded);
        if (route == QLatin1String(route_names::changePassword))
            QCOMPARE(controller->property("changePasswordFromLogin").toBool(), forced);
    }

    // The e-invoice link has its ways out in both layouts. Opened as a route (the phone's Settings
    // row) it is a page of its own: the app bar's back and "Cài đặt sau" (once confirmed) leave it.
    // Only the tablet pane shows it embedded (no app bar, no "Cài đặt sau", it stays after a save),
    // and only in the tablet layout.
    void eInvoiceLinkHasItsWaysOut_data() { test::layouts(); }
    void eInvoiceLinkHasItsWaysOut() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        QQuickItem* host = openNavigator(tablet, size);
        QVERIFY(host);
        ctrl->onInit();

        // The pane's page: embedded on tablets only.
        ctrl->showDetail(1);
        auto* pane = qobject_cast<setting::ConfigAccountCtl*>(ctrl->detailController());
        QVERIFY(pane);
        QCOMPARE(pane->embedded(), tablet);

        const auto openAsRoute = [this, host] {
            ctrl->openRow(QStringLiteral("configAccount"));
            QTRY_COMPARE(app->navigator.currentRoute(), QString(route_names::configAccount));
            KMT_WAIT_FOR_ITEM(*app, "configAccountPage");
            QTRY_VERIFY(!host->property("busy").toBool());
        };
        // The app bar's back.
        openAsRoute();
        auto* page = qobject_cast<setting::ConfigAccountCtl*>(
            app->navigator.currentPage()->property("controller").value<QObject*>());
        QVERIFY(page);
        QVERIFY(!page->embedded());
        QTRY_VERIFY(app->find("configAccountAppBar")->isVisible());
        QVERIFY(app->find("configAccountLater")->isVisible());
        KMT_CLICK(*app, "appBarBack");
        QTRY_COMPARE(app->navigator.currentRoute(), QString(route_names::login));
        // "Cài đặt sau", confirmed.
        openAsRoute();
        QTRY_VERIFY(app->find("configAccountLater")->isVisible());
        KMT_CLICK(*app, "configAccountLater");
        KMT_WAIT_FOR_ITEM(*app, "confirmDialog");
        KMT_CLICK(*app, "confirmButton");
        QTRY_COMPARE(app->navigator.currentRoute(), QString(route_names::login));
        KMT_VERIFY_QML_CLEAN(*app);
    }

    // The hidden doors: a double tap on the version row opens the HTTP log, seven quick taps on the
    // about row the environment switcher, each only with its access code on the clipboard; a
    // server chosen here logs out.
    void hiddenDoors() {
        // A switcher apart from the request service's, so a choice here sends nothing elsewhere.
        doorEnv = std::make_unique<EnvSwitcher>(
            ServerAddresses{"https://api.example", "https://dev.example:8084", "https://dev.example:8080"});
        doorPool = std::make_unique<httplog::LogPoolManager>();
        doorLog = std::make_unique<HttpLog>(&app->navigator);
        EnvSwitcher& env = *doorEnv;
        HttpLog& httpLog = *doorLog;
        Registry& r = registry();
        r.remove<EnvSwitcher>();
        r.remove<httplog::LogPoolManager>();
        r.put(&env);
        r.put(doorPool.get());
        r.put(&httpLog);
        app->navigator.addRoutes(RoutePageCore::route());
        ctrl->onInit();
        QTRY_VERIFY(!ctrl->isLoading());
        QVERIFY(app->show(QUrl("qrc:/Tallyra/App/setting/ui/mobile/SettingPageM.qml"),
                          static_cast<BaseController*>(ctrl), false));
        QVERIFY(QTest::qWaitForWindowExposed(&app->window()));
        KMT_WAIT_FOR_ITEM(*app, "settingVersion");
        const auto centreOf = [this](const char* name) {
            QQuickItem* item = app->find(name);
            return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        };

        QGuiApplication::clipboard()->setText(QStringLiteral("QRV_OPEN_SRV"));
        QTest::mouseDClick(&app->window(), Qt::LeftButton, {}, centreOf("settingVersion"));
        QTest::qWait(100);
        QCOMPARE(app->navigator.depth(), 0);
        QGuiApplication::clipboard()->setText(QStringLiteral("QRV_OPEN_TAP"));
        QTest::mouseDClick(&app->window(), Qt::LeftButton, {}, centreOf("settingVersion"));
        QTRY_COMPARE(app->navigator.currentRoute(), QString(route_names::httpLog));
        QTRY_VERIFY(httpLog.debugButton()->isShown());
        httpLog.debugButton()->dismissDebugBtn();

        for (int i = 0; i < 7; ++i) {
            KMT_CLICK(*app, "settingAbout");
            app->clock.advance(100);
        }
        QTest::qWait(100);
        QVERIFY(!app->find("envSwitcherCurrent") || !app->find("envSwitcherCurrent")->isVisible());
        QGuiApplication::clipboard()->setText(QStringLiteral("QRV_OPEN_SRV"));
        app->clock.advance(3000);
        for (int i = 0; i < 7; ++i) {
            KMT_CLICK(*app, "settingAbout");
            app->clock.advance(100);
        }
        KMT_WAIT_FOR_ITEM(*app, "envSwitcherCurrent");
        KMT_CLICK(*app, "envSwitcherStagingButton");
        QCOMPARE(env.currentEnv(), QStringLiteral("Staging"));
        QTRY_COMPARE(app->navigator.currentRoute(), QString(route_names::login));
        QVERIFY(!app->appBox.containsKey(QStringLiteral("key_token")));
        KMT_VERIFY_QML_CLEAN(*app);
    }

    // The hotline row dials the support number where the system can; where it cannot (the
    // offscreen platform of the tests opens no link) its notice reads "Coming soon", as written.
    void hotlineWithoutADialerSaysComingSoon_data() { test::layouts(); }
    void hotlineWithoutADialerSaysComingSoon() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        app->navigator.setTabletLayout(tablet);
        ctrl->setFeedback(&app->popup);
        ctrl->onInit();
        QTRY_VERIFY(!ctrl->isLoading());
        QVERIFY(
            app->show(QUrl(tablet ? QStringLiteral("qrc:/Tallyra/App/setting/ui/windows/SettingPageW.qml")
                                  : QStringLiteral("qrc:/Tallyra/App/setting/ui/mobile/SettingPageM.qml")),
                      static_cast<BaseController*>(ctrl), size));
        app->popup.attach(app->window().contentItem());
        KMT_WAIT_FOR_ITEM(*app, "settingHotline");
        QVERIFY(
            app->find("settingHotline")->property("title").toString().startsWith(QLatin1String("Hotline: ")));

        KMT_CLICK(*app, "settingHotline");
        KMT_WAIT_FOR_ITEM(*app, "notificationDialog");
        QCOMPARE(app->find("dialogMessage")->property("text").toString(), QStringLiteral("Coming soon"));
        KMT_CLICK(*app, "closeButton");
        KMT_WAIT_FOR_ITEM_GONE(*app, "notificationDialog");
        // The platform's own note that it opens no telephone link is the case under test.
        QStringList problems = app->problems();
        problems.removeIf(
            [](const QString& p) { return p.contains(QLatin1String("QPlatformServices::openUrl()")); });
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // A company the server holds no configuration for: the fetch succeeds without data. The page
    // opened from its row keeps its values, says nothing, and "Lưu" sends them.
    void storeConfigurationOfACompanyWithoutOne_data() { test::layouts(); }
    void storeConfigurationOfACompanyWithoutOne() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        const QString savePath = QStringLiteral("/api/client/page/config/update-invoice-config");
        test::await(app->appInfor.updateDisplayConfig({entry("BH/CD", "Bán hàng")}));
        app->appInfor.lastCompany.overStock = 1;
        app->server.on("GET", QStringLiteral("/api/client/page/config/get-company-configs/2001"),
                       test::FakeReply::json(200, QJsonObject{{"status", true}}));
        app->server.on("GET", QStringLiteral("/api/client/common/get-owner-info/2001"),
                       test::FakeReply::json(200, test::accepted(QJsonObject{{"comId", 2001}})));
        app->server.on("PUT", savePath, test::FakeReply::json(200, test::accepted()));
        QQuickItem* host = openNavigator(tablet, size);
        QVERIFY(host);

        ctrl->openRow(QStringLiteral("storeConfig"));
        QTRY_COMPARE(app->navigator.currentRoute(), QString(route_names::storeConfig));
        KMT_WAIT_FOR_ITEM(*app, "configSave");
        auto* config = qobject_cast<setting::ConfigCtl*>(
            app->navigator.currentPage()->property("controller").value<QObject*>());
        QVERIFY(config);
        QTRY_VERIFY(config->runningActions() == 0);
        QTRY_VERIFY(!host->property("busy").toBool());
        QVERIFY(!app->popup.currentSnackBar());
        QVERIFY(config->isOverStock());

        KMT_CLICK(*app, "configSave");
        QTRY_COMPARE(app->server.requestsTo("PUT", savePath).size(), 1);
        QCOMPARE(app->server.requestsTo("PUT", savePath).first().jsonBody().value("typeDiscount").toInt(), 1);
        QTRY_VERIFY(app->popup.currentSnackBar());
        QCOMPARE(app->popup.currentSnackBar()->property("text").toString(),
                 QStringLiteral("Cấu hình thành công"));
        QTRY_COMPARE(app->navigator.currentRoute(), QString(route_names::login));
        KMT_VERIFY_QML_CLEAN(*app);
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
        app->permission.grantFromLogin({"0102"});
        ctrl->showDetail(0);
        QVERIFY(ctrl->detailPage().isEmpty());
        QVERIFY(!ctrl->detailController());
    }
};

QTEST_MAIN(TestSettingTab)
#include "tst_setting_tab.moc"
