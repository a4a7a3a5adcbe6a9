// The home page: its tiles over the display configuration and the permissions, the device check
// against the server, the order creation's configuration check, and the page in both layouts.

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_shared_dep/config/app_config.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"
#include "tallyra_app/home/home_ctrl.h"
#include "tallyra_app/page/page_builder_controller.h"

#include <QColor>
#include <QDir>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <cmath>
#include <memory>
#include <utility>

using namespace tallyra;

namespace {

// Without a name the entry is titled by its own code, which is why a tile built from
// homeEntry("NV/US", false) is expected to read "NV/US".
kmt::DisplayConfigModel homeEntry(const QString& code, bool active, const QString& name = {}) {
    kmt::DisplayConfigModel model;
    model.code = code;
    model.active = active;
    model.displayName = name.isEmpty() ? code : name;
    return model;
}

// Keys the entries by their code, the shape getListService takes. Of two entries with the same
// code the later one wins.
QVariantMap mapOf(const QList<kmt::DisplayConfigModel>& list) {
    QVariantMap map;
    for (const kmt::DisplayConfigModel& e : list)
        map.insert(e.code, QVariant::fromValue(e));
    return map;
}

QStringList titlesOf(const QList<HomeTile>& tiles) {
    QStringList titles;
    for (const HomeTile& tile : tiles)
        titles.append(tile.titleKey);
    return titles;
}

// The titles in the order of the tiles. The order counts: whole lists are compared against it, and
// tileTable_data renames by position, 1 for the customers and 9 for the staff.
const QStringList kAllTitles{"home_product",
                             "home_customer",
                             "home_table",
                             "home_labelTableBooking",
                             "receiptPayment_receiptPayment",
                             "home_report",
                             "wareHouse_warehouse",
                             "home_kitchen",
                             "home_processing_area",
                             "home_staff",
                             "home_tagManager",
                             "home_voucher"};

const QString kDevicePath = QStringLiteral("/api/client/common/get-device-code/by-name");

// One page for all the test routes, since the tests look at the route's name and not at what it
// shows.
QUrl placeholderPage() {
    return QUrl(QStringLiteral("qrc:/Tallyra/App/ui/PlaceholderPage.qml"));
}

} // namespace

// Each test, and each data row, runs against a new PageFixture holding the fake server, navigator,
// permissions and stored data. A test first sets up that state, then makes a controller over it,
// acts on the controller or on the page shown, and reads the outcome from the navigator, the
// recorded feedback and the server's request log.
class TestHome : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::PageFixture> app;

    // The pointers lead into the current fixture, so they hold from init() to cleanup() and must
    // not be kept across tests.
    HomeServices services() {
        HomeServices s;
        s.appInfor = &app->appInfor;
        s.appBox = &app->appBox;
        s.permission = &app->permission;
        s.gate = &app->gate;
        s.navigator = &app->navigator;
        s.registry = &app->registry;
        s.appConfig = &app->config;
        return s;
    }

    HomePageCtrlImp* makeController() { return app->start(new HomePageCtrlImp(services(), &app->request)); }

    // Fills the company held in memory only; the device name in the box is set apart, by
    // storeDeviceName.
    void setCompany(bool withPrefix = true) {
        app->appInfor.lastCompany.id = 2001;
        app->appInfor.lastCompany.name = QStringLiteral("Cà phê Phố Cổ");
        app->appInfor.lastCompany.taxCode = QStringLiteral("0101234567");
        app->appInfor.lastCompany.invoicePattern = QStringLiteral("1C24TAA");
        app->appInfor.lastCompany.deviceName = QStringLiteral("Quầy 1");
        // The missing prefix is two blanks rather than an empty string, so the configuration check
        // has to look past white space to count it as not set.
        if (withPrefix)
            app->appInfor.lastCompany.taxAuthCodePrefix = QStringLiteral("M1-24-ABCDE");
        else
            app->appInfor.lastCompany.taxAuthCodePrefix = QStringLiteral("  ");
    }

    // The device check goes by this stored name and not by the company's deviceName: with nothing
    // stored the sheet opens, although setCompany has filled in "Quầy 1".
    void storeDeviceName(const QString& name) {
        kmt::test::await(app->appBox.put(QString::fromLatin1(kmt::app_info::keyDeviceName), name));
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Runs before every data row too, so no permission, stored name or request count carries over
    // from one row to the next.
    void init() {
        app = std::make_unique<kmt::test::PageFixture>();
        QList<kmt::Route> routes;
        // The routes that the tests expect to reach. A test that opens another page needs its name
        // added here.
        for (const char* name : {"/deviceName", "/createorder", "/storeConfig", "/tag_setting", "/customer",
                                 "/table", "/invoices", "/staff", "/product_management"})
            routes.append({QString::fromLatin1(name), placeholderPage()});
        app->navigator.addRoutes(routes);
    }

    void cleanup() { app.reset(); }

    // Each row pairs a display configuration with the full list of titles it must give. A code
    // that is absent from the configuration leaves its tile in place; only an entry marked
    // inactive can take one away.
    void tileTable_data() {
        QTest::addColumn<QList<kmt::DisplayConfigModel>>("config");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("empty map: all twelve") << QList<kmt::DisplayConfigModel>{} << kAllTitles;
        QStringList renamed = kAllTitles;
        renamed[1] = QStringLiteral("Khách");
        QTest::newRow("a display name titles the tile")
            << QList{homeEntry("CUSTOMER", true, "Khách")} << renamed;
        QStringList withoutKitchen = kAllTitles;
        withoutKitchen.removeAll(QStringLiteral("home_kitchen"));
        withoutKitchen.removeAll(QStringLiteral("home_report"));
        // BILL has no tile of its own, so being active it adds nothing: twelve less the kitchen
        // and the report leaves ten.
        QTest::newRow("inactive entries hide their tiles")
            << QList{homeEntry("KITCHEN", false), homeEntry("REPORT", false), homeEntry("BILL", true)}
            << withoutKitchen;
        QStringList staffByRole = kAllTitles;
        staffByRole[9] = QStringLiteral("NV/US");
        // Two codes stand behind the staff tile, and it goes only when both are off. With the
        // roles still on it stays at position 9, but takes its title from the inactive staff
        // entry, here the code "NV/US".
        QTest::newRow("staff off, roles on: staff stays")
            << QList{homeEntry("NV/US", false), homeEntry("VT/US", true)} << staffByRole;
        QStringList noStaff = kAllTitles;
        noStaff.removeAll(QStringLiteral("home_staff"));
        QTest::newRow("staff and roles off: no staff")
            << QList{homeEntry("NV/US", false), homeEntry("VT/US", false)} << noStaff;
        // QLB switched off takes away home_table alone. The booking tile next to it stays, leaving
        // eleven.
        QTest::newRow("the booking tile has no code: always") << QList{homeEntry("QLB", false)}
                                                              << QStringList{"home_product",
                                                                             "home_customer",
                                                                             "home_labelTableBooking",
                                                                             "receiptPayment_receiptPayment",
                                                                             "home_report",
                                                                             "wareHouse_warehouse",
                                                                             "home_kitchen",
                                                                             "home_processing_area",
                                                                             "home_staff",
                                                                             "home_tagManager",
                                                                             "home_voucher"};
    }

    // Compares the lists whole, so a tile in the wrong place fails as well as one missing or too
    // many.
    void tileTable() {
        QFETCH(QList<kmt::DisplayConfigModel>, config);
        QFETCH(QStringList, titles);
        QCOMPARE(titlesOf(getListService(mapOf(config))), titles);
    }

    // Goes through three states of one controller: no configuration, a filled one, and an emptied
    // one. The tiles and the buttons treat a missing entry differently, so both are checked in
    // each state.
    void tilesFollowTheDisplayConfiguration() {
        auto controller = makeController();
        QCOMPARE(controller->listService().size(), 12);
        // Without entries all twelve tiles show, yet the two buttons and the charts stay hidden:
        // those need an active entry of their own.
        QVERIFY(!controller->showCreateOrder());
        QVERIFY(!controller->showInvoice());
        QVERIFY(!controller->showCharts());
        app->appInfor.listDisplayConfig = {homeEntry("KITCHEN", false),
                                           homeEntry("BILL_ORDER", true, "Tạo đơn"),
                                           homeEntry("INVOICE", true, "Hóa đơn"), homeEntry("HOME", true)};
        // The list alone is not enough; the map made from it here is what the controller follows.
        // The inactive kitchen brings twelve tiles down to eleven.
        app->appInfor.convertListDisplayConfigToMap();
        QCOMPARE(controller->listService().size(), 11);
        QVERIFY(controller->showCreateOrder());
        QCOMPARE(controller->createOrderLabel(), QStringLiteral("Tạo đơn"));
        QCOMPARE(controller->invoiceLabel(), QStringLiteral("Hóa đơn"));
        QVERIFY(controller->showCharts());
        // An empty map keeps the tiles.
        app->appInfor.listDisplayConfig = {};
        // The emptied map does not bring the twelfth tile back, as the controller keeps the eleven
        // it had. The create-order button has no such memory and goes at once.
        app->appInfor.convertListDisplayConfigToMap();
        QCOMPARE(controller->listService().size(), 11);
        QVERIFY(!controller->showCreateOrder());
    }

    // An empty "opens" stands for a refusal. The card tile accepts either of two codes, so each is
    // granted alone to show that one is enough, and 0302, which opens the customers, does not open
    // it.
    void tileTapsPassTheGate_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QString>("opens");
        QTest::newRow("card by 1101 alone") << "home_tagManager" << QStringList{"1101"} << "/tag_setting";
        QTest::newRow("card by 1002 alone") << "home_tagManager" << QStringList{"1002"} << "/tag_setting";
        QTest::newRow("card refused") << "home_tagManager" << QStringList{"0302"} << QString();
        QTest::newRow("customers") << "home_customer" << QStringList{"0302"} << "/customer";
        QTest::newRow("staff refused") << "home_staff" << QStringList{} << QString();
    }

    void tileTapsPassTheGate() {
        QFETCH(QString, title);
        QFETCH(QStringList, granted);
        QFETCH(QString, opens);
        app->permission.grantFromLogin(granted);
        auto controller = makeController();
        // Looks the position up by title, since tapTile takes an index and a row should not depend
        // on where its tile stands.
        const int index = titlesOf(controller->tiles()).indexOf(title);
        QVERIFY(index >= 0);
        controller->tapTile(index);
        // A refused tap leaves the navigator without a page, whose current route then equals the
        // empty string of the row.
        QCOMPARE(app->navigator.currentRoute(), opens);
        const auto refused = app->feedback.callsOf(QStringLiteral("errorMessage"));
        // A refusal must be told exactly once, and a tap that opens a page must bring no error
        // message with it.
        QCOMPARE(refused.size(), opens.isEmpty() ? 1 : 0);
    }

    // The refused row grants the neighbouring 0801, so the entry has to ask for 0802 itself and
    // not for just any invoice code.
    void theInvoiceEntryPassesTheGateWith0802_data() {
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QString>("opens");
        QTest::newRow("granted") << QStringList{"0802"} << QString(kmt::route_names::invoices);
        QTest::newRow("refused") << QStringList{"0801"} << QString();
    }

    void theInvoiceEntryPassesTheGateWith0802() {
        QFETCH(QStringList, granted);
        QFETCH(QString, opens);
        app->permission.grantFromLogin(granted);
        auto controller = makeController();
        controller->openInvoices();
        QCOMPARE(app->navigator.currentRoute(), opens);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), opens.isEmpty() ? 1 : 0);
    }

    void offlineEveryTileShowsTheNoConnectionDialog() {
        // With every code granted, a missing permission cannot be what stops the tap; only the
        // connection is left.
        app->permission.grantFromLogin(app->permission.codes());
        app->link.set(false);
        // Switching the link off is not noticed by itself here: the check has to run, and finish,
        // before the tap.
        kmt::test::await(app->connectivity.checkConnect(false));
        auto controller = makeController();
        controller->tapTile(0);
        QCOMPARE(app->navigator.depth(), 0);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("noInternet")).size(), 1);
    }

    // Four outcomes of the check. An accepted reply that carries only a reason means that the
    // server does not know the name, and opens the sheet like a missing name does. A refused
    // request changes nothing: no sheet and no code.
    void deviceCheck_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("opensSheet");
        QTest::addColumn<QString>("code");
        QTest::newRow("no stored name: the sheet, no request") << QString() << QJsonObject{} << true << "";
        QTest::newRow("a name the server no longer knows")
            << "Quầy 1" << kmt::test::acceptedWithReason("Không tìm thấy") << true << "";
        // The server's "5" is kept as "005", filled up with zeros to three digits.
        QTest::newRow("known: its code kept, padded")
            << "Quầy 1"
            << kmt::test::accepted(
                   QJsonObject{{"taxCode", "0101234567"}, {"name", "Quầy 1"}, {"deviceCode", "5"}})
            << false << "005";
        QTest::newRow("refused: nothing changes") << "Quầy 1" << kmt::test::refused("Lỗi") << false << "";
    }

    void deviceCheck() {
        QFETCH(QString, stored);
        QFETCH(QJsonObject, reply);
        QFETCH(bool, opensSheet);
        QFETCH(QString, code);
        setCompany();
        if (!stored.isEmpty())
            storeDeviceName(stored);
        // The HTTP status follows the envelope's own status: 200 for true, 400 for false or
        // missing. The first row's empty reply would therefore be a 400, but no request ever asks
        // for it.
        app->server.on("GET", kDevicePath,
                       kmt::test::FakeReply::json(reply.value(u"status").toBool() ? 200 : 400, reply));
        auto controller = makeController();
        controller->onReady();
        if (!stored.isEmpty()) {
            QTRY_COMPARE(app->server.requestsTo("GET", kDevicePath).size(), 1);
            const auto sent = app->server.requestsTo("GET", kDevicePath).first().query;
            QCOMPARE(sent.queryItemValue(QStringLiteral("taxCode")), QStringLiteral("0101234567"));
            // The name holds a blank and Vietnamese letters, which travel percent-encoded, so it
            // is decoded in full before the comparison.
            QCOMPARE(sent.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), stored);
        }
        if (opensSheet)
            QTRY_COMPARE(app->navigator.currentRoute(), QString(kmt::route_names::deviceName));
        // The code has to arrive in both places: in the company held in memory and in the one
        // stored in the box.
        if (!code.isEmpty()) {
            QTRY_COMPARE(app->appInfor.lastCompany.deviceCode.value_or(QString()), code);
            QCOMPARE(app->appBox.lastCompany()->deviceCode.value_or(QString()), code);
        } else {
            // Nothing will happen that could be waited for, so a short fixed wait gives a wrong
            // code time to turn up.
            QTest::qWait(50);
            QVERIFY(!app->appInfor.lastCompany.deviceCode);
        }
        if (!opensSheet)
            QCOMPARE(app->navigator.depth(), 0);
        if (stored.isEmpty())
            QCOMPARE(app->server.requestsTo("GET", kDevicePath).size(), 0);
        // The user is told nothing of a refusal.
        QCOMPARE(app->feedback.calls().size(), 0);
        // Once per creation.
        controller->onReady();
        // Gives a second request time to arrive before counting; the count must still be 1, or 0
        // where no name was stored.
        QTest::qWait(50);
        QCOMPARE(app->server.requestsTo("GET", kDevicePath).size(), stored.isEmpty() ? 0 : 1);
    }

    // Each row takes away one condition and keeps the other: the offline row has a company, and
    // the row without a company is online. Either one alone has to stop the check.
    void noDeviceCheckOfflineOrWithoutACompany_data() {
        QTest::addColumn<bool>("offline");
        QTest::newRow("offline") << true;
        QTest::newRow("no company") << false;
    }

    void noDeviceCheckOfflineOrWithoutACompany() {
        QFETCH(bool, offline);
        if (offline)
            setCompany();
        app->config.setIsOffline(offline);
        auto controller = makeController();
        controller->onReady();
        QTest::qWait(50);
        // No name is stored in either row, which would open the sheet if the check ran; an
        // untouched navigator shows that it did not.
        QCOMPARE(app->navigator.depth(), 0);
        // Counts requests to any path, not only to the device check's.
        QCOMPARE(app->server.requests().size(), 0);
    }

    // "confirm" is the answer given to the dialog. It has no effect in the configured row, where
    // no dialog comes up.
    void createOrderChecksTheInvoiceConfiguration_data() {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("opens");
        QTest::newRow("configured: straight to the order page") << true << false << "/createorder";
        QTest::newRow("no prefix, create anyway") << false << true << "/createorder";
        QTest::newRow("no prefix, configure") << false << false << "/storeConfig";
    }

    void createOrderChecksTheInvoiceConfiguration() {
        QFETCH(bool, configured);
        QFETCH(bool, confirm);
        QFETCH(QString, opens);
        // Without configuration the prefix is set to blanks, which isConfigSuccess has to report
        // as false.
        setCompany(configured);
        app->permission.grantFromLogin({QStringLiteral("0701")});
        auto controller = makeController();
        QCOMPARE(controller->isConfigSuccess(), configured);
        controller->createOrder();
        if (!configured) {
            const auto asked = app->feedback.callsOf(QStringLiteral("confirm"));
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.first().text, QStringLiteral("home_configNotSelectPattern"));
            // The order page must wait for the answer: while the dialog is open no page has been
            // pushed.
            QCOMPARE(app->navigator.depth(), 0);
            // Both answers lead somewhere: confirming goes on to the order, while cancelling opens
            // the store configuration instead of just closing the dialog.
            if (confirm)
                asked.first().action();
            else
                asked.first().cancel();
        }
        QTRY_COMPARE(app->navigator.currentRoute(), opens);
    }

    // Follows the way back from the order page: leaving it has to run the report callback once and
    // fetch the unread count anew, which the fake server gives as 4.
    void closingTheOrderPageRefreshesChartsAndCount() {
        setCompany();
        app->server.on("GET", "/api/client/page/notification/count-unread",
                       kmt::test::FakeReply::json(200, kmt::test::accepted(4)));
        PageBuilderServices mainServices;
        mainServices.appInfor = &app->appInfor;
        mainServices.registry = &app->registry;
        PageBuilderController main(mainServices, &app->request);
        // Puts the main page's controller into the same registry that the home controller is given
        // through its services, where it can be found by the time the order page closes.
        app->registry.put(&main);
        app->permission.grantFromLogin({QStringLiteral("0701")});
        auto controller = makeController();
        int reports = 0;
        controller->setOnReportCallback([&reports] { ++reports; });
        controller->createOrder();
        // The page has to be open before back() is called, or there would be nothing to close.
        QTRY_COMPARE(app->navigator.currentRoute(), QStringLiteral("/createorder"));
        app->navigator.back();
        // Waits for the server's answer first; by then the callback must have run once, and not a
        // second time.
        QTRY_COMPARE(app->appInfor.countNoti(), 4);
        QCOMPARE(reports, 1);
    }

    void homePage_data() { kmt::test::layouts(); }

    // Shows the real page in the phone and the tablet layout and goes through it from top to
    // bottom. The steps build on each other: each dialog or page opened is closed again before the
    // next click.
    void homePage() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        app->navigator.setTabletLayout(tablet);
        setCompany();
        storeDeviceName(QStringLiteral("Quầy 1"));
        // A stored name together with a refused check keeps the device name sheet away, which
        // would otherwise open over the page under test.
        app->server.on("GET", kDevicePath, kmt::test::FakeReply::json(400, kmt::test::refused("x")));
        // 0302 is what the customer tile asks for, so the tap on tile 1 further down can open its
        // page.
        app->permission.grantFromLogin({QStringLiteral("0302")});
        app->appInfor.listDisplayConfig = {homeEntry("CUSTOMER", true, "Khách"),
                                           homeEntry("BILL_ORDER", true, "Tạo đơn"),
                                           homeEntry("KITCHEN", false)};
        app->appInfor.convertListDisplayConfigToMap();
        auto controller = makeController();

        QVERIFY(app->show(QUrl(tablet ? QStringLiteral("qrc:/Tallyra/App/home/HomePageW.qml")
                                      : QStringLiteral("qrc:/Tallyra/App/home/HomePage.qml")),
                          controller, size));
        QVERIFY(QTest::qWaitForWindowExposed(&app->window()));

        // The page shows the company's name in capitals, accents included: "Cà phê Phố Cổ" becomes
        // "CÀ PHÊ PHỐ CỔ".
        QCOMPARE(app->find("homeCompanyName")->property("text").toString(), QStringLiteral("CÀ PHÊ PHỐ CỔ"));
        QCOMPARE(app->find("homeTileTitle_1")->property("text").toString(), QStringLiteral("Khách"));
        QCOMPARE(app->find("homeTileTitle_0")->property("text").toString(), QStringLiteral("home_product"));
        // Eleven tiles: the kitchen is off; processing areas (now at 7) are new.
        QCOMPARE(controller->listService().size(), 11);
        QVERIFY(app->find("homeCreateOrder")->isVisible());
        // Neither INVOICE nor HOME is in the configuration above, so the invoice button and the
        // charts stay hidden.
        QVERIFY(!app->find("homeInvoice")->isVisible());
        QVERIFY(!app->find("homeCharts")->isVisible());
        // Cells at most 160 (tablet) or 130 (phone) wide, width to height 1.2; the tile's square is
        // the main button's side.
        QQuickItem* grid = app->find("homeTiles");
        const qreal cell = grid->property("cellWidth").toReal();
        QVERIFY2(cell > 0 && cell <= (tablet ? 160 : 130), qPrintable(QString::number(cell)));
        QCOMPARE(grid->property("cellHeight").toReal(), cell / 1.2);
        // Phones scroll the tiles across in rows that fill the card: the second tile stands under
        // the first, and no row's height is left empty below the last.
        if (!tablet) {
            QCOMPARE(app->find("homeTile_1")->x(), app->find("homeTile_0")->x());
            QVERIFY(app->find("homeTile_1")->y() > app->find("homeTile_0")->y());
            const qreal rows = grid->height() / grid->property("cellHeight").toReal();
            // Tests for a whole number of rows while allowing for rounding: 2.9999999 counts as 3,
            // whereas 2.5 leaves a rest of 0.5 and fails.
            QVERIFY2(rows >= 2 && rows - std::floor(rows + 1e-6) < 1e-6, qPrintable(QString::number(rows)));
        }
        const qreal side = app->find("homeTileSquare_0")->width();
        // 70 or 50 is the size in the design; the configuration's height ratio scales it to the
        // window.
        QCOMPARE(side, (tablet ? 70 : 50) * app->config.ratioHeight());
        // Desktops show no title on a long press, whatever the layout.
        QCOMPARE(app->find("homeTile_0")->property("tipText").toString(), QString());
        QCOMPARE(app->find("homeSupport")->property("color").value<QColor>(), QColor(0x19, 0x76, 0xD2));
        // The logout asks first.
        KMT_CLICK(*app, "homeLogout");
        QCOMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("confirm")).first().text,
                 QStringLiteral("profile_logoutTitle"));
        // An open dialog would stand in the way of the clicks that follow.
        app->feedback.dismissDialog();
        // The device check ran once the page was on screen.
        QTRY_COMPARE(app->server.requestsTo("GET", kDevicePath).size(), 1);

        KMT_CLICK(*app, "homeTileTap_1");
        QCOMPARE(app->navigator.currentRoute(), QStringLiteral("/customer"));
        app->navigator.back();
        // A second tap within 2 seconds is dropped.
        KMT_CLICK(*app, "homeTileTap_1");
        // The fixture's clock has not been moved since the first tap, so the second one falls
        // within the guard's window. A depth of 0 means that the page closed by back() was not
        // opened again.
        QCOMPARE(app->navigator.depth(), 0);

        // The support dial floats where the page's end is in sight.
        QQuickItem* scroll = app->find("homeScroll");
        // Scrolls to the very end. The lower bound of 0 covers a page shorter than its view, where
        // the difference would be negative.
        scroll->setProperty("contentY",
                            qMax<qreal>(0, scroll->property("contentHeight").toReal() - scroll->height()));
        QTRY_VERIFY(app->find("homeSupport")->isVisible());
        KMT_CLICK(*app, "homeSupport");
        QVERIFY(app->find("homeSupportHotline"));
        QCOMPARE(app->find("homeSupportHotlineIcon")->property("name").toString(), QStringLiteral("phone"));

        // Pictures are taken only when the environment names a directory for them, so an ordinary
        // run skips this step.
        if (qEnvironmentVariableIsSet("KMT_SCREENSHOT_DIR")) {
            KMT_CLICK(*app, "homeSupport");
            KMT_SCREENSHOT(*app, tablet ? QStringLiteral("home_tablet") : QStringLiteral("home_phone"));
        }
        KMT_VERIFY_QML_CLEAN(*app);
    }

    // The store names the create-order and invoice buttons; a long name stays inside its button,
    // on two lines, whole.
    void actionButtonsKeepLongNamesInside_data() { kmt::test::layouts(); }
    // Gives both buttons names of several words and checks in each layout that the text is shown
    // complete and within its button.
    void actionButtonsKeepLongNamesInside() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        app->navigator.setTabletLayout(tablet);
        setCompany();
        storeDeviceName(QStringLiteral("Quầy 1"));
        app->server.on("GET", kDevicePath, kmt::test::FakeReply::json(400, kmt::test::refused("x")));
        const QString order = QStringLiteral("Tạo đơn hàng mang về cho khách");
        const QString invoice = QStringLiteral("Hóa đơn điện tử Bilvanto của cửa hàng");
        app->appInfor.listDisplayConfig = {homeEntry("BILL_ORDER", true, order),
                                           homeEntry("INVOICE", true, invoice)};
        app->appInfor.convertListDisplayConfigToMap();
        auto controller = makeController();
        QVERIFY(app->show(QUrl(tablet ? QStringLiteral("qrc:/Tallyra/App/home/HomePageW.qml")
                                      : QStringLiteral("qrc:/Tallyra/App/home/HomePage.qml")),
                          controller, size));
        // Finds the button's label among its descendants by type and length, as the label has no
        // name to look for. Gives null if there is none, which the loop below checks before using
        // it.
        const auto labelIn = [](QQuickItem* button) -> QQuickItem* {
            for (QQuickItem* item : button->findChildren<QQuickItem*>())
                // The icon is a text of one glyph.
                if (item->inherits("QQuickText") && item->property("text").toString().size() > 1)
                    return item;
            return nullptr;
        };
        for (const auto& [name, text] :
             {std::pair{"homeCreateOrder", order}, std::pair{"homeInvoice", invoice}}) {
            QQuickItem* button = app->find(name);
            QVERIFY(button && button->isVisible());
            QQuickItem* label = labelIn(button);
            QVERIFY(label);
            QCOMPARE(label->property("text").toString(), text);
            // An empty result from notWhole is the pass; comparing with an empty string makes a
            // failure print what it returned.
            QCOMPARE(kmt::test::notWhole(label, button), QString());
        }
        KMT_VERIFY_QML_CLEAN(*app);
    }

    // The support dial stands at the lower right wherever the page rests, open or closed: at the
    // top, mid-page and at the end.
    void supportDialStandsAtTheLowerRightThroughout_data() { kmt::test::layouts(); }
    void supportDialStandsAtTheLowerRightThroughout() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        app->navigator.setTabletLayout(tablet);
        setCompany();
        storeDeviceName(QStringLiteral("Quầy 1"));
        app->server.on("GET", kDevicePath,
                       kmt::test::FakeReply::json(400, {{"status", false}, {"reason", "x"}}));
        auto controller = makeController();
        // A short window, so that the page scrolls.
        size.setHeight(300);
        QVERIFY(app->show(QUrl(tablet ? QStringLiteral("qrc:/Tallyra/App/home/HomePageW.qml")
                                      : QStringLiteral("qrc:/Tallyra/App/home/HomePage.qml")),
                          controller, size));
        QQuickItem* scroll = app->find("homeScroll");
        QVERIFY(scroll);
        // The farthest that contentY can go: the content's height less the part in view. The check
        // below asks for more than 60, so that top, middle and end are clearly different
        // positions.
        const qreal most = scroll->property("contentHeight").toReal() - scroll->height();
        QVERIFY2(most > 60, qPrintable(QStringLiteral("the page must scroll in this window: %1").arg(most)));
        QQuickItem* dial = app->find("homeSupportDial");
        QVERIFY(dial);
        // 16 in from the lower right corner of the page it floats over.
        const auto atLowerRight = [&] {
            // Measures the gaps on the right and below against the dial's own parent. In a parent
            // 400 wide, a dial 56 wide at x 328 leaves 400 - 328 - 56 = 16, the wanted gap; less
            // than one pixel of difference is allowed. The opacity must be exactly 1, so a dial
            // still fading in or out fails.
            const QQuickItem* over = dial->parentItem();
            return dial->isVisible() && dial->opacity() == 1.0 &&
                   qAbs(over->width() - dial->x() - dial->width() - 16) < 1 &&
                   qAbs(over->height() - dial->y() - dial->height() - 16) < 1;
        };
        for (const qreal y : {0.0, most / 2, most}) {
            scroll->setProperty("contentY", y);
            // Leaves time for any move or fade set off by scrolling, so that the resting position
            // is measured.
            QTest::qWait(200);
            QVERIFY2(atLowerRight(), qPrintable(QString::number(y)));
            QVERIFY(app->find("homeSupport")->isVisible());
        }
        KMT_CLICK(*app, "homeSupport");
        QVERIFY(app->find("homeSupportHotline"));
        // Scrolls again with the dial open, as its entries must not change where it stands.
        scroll->setProperty("contentY", most / 2);
        QTest::qWait(200);
        QVERIFY(atLowerRight());
        // Closed by a tap of its own, past the tap guard's window: within it, the tap would be the
        // second click of a double click.
        app->clock.advance(kmt::TapGuard::windowMs + 1);
        KMT_CLICK(*app, "homeSupport");
        KMT_WAIT_FOR_ITEM_GONE(*app, "homeSupportHotline");
        QVERIFY(atLowerRight());
        KMT_VERIFY_QML_CLEAN(*app);
    }
};

// Unlike a test without windows, this one shows QML pages and clicks on them, so it needs the main
// function that sets up a GUI application.
QTEST_MAIN(TestHome)
#include "tst_home.moc"
