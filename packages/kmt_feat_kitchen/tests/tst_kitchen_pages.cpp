// The kitchen screens in both layouts: the phone's column bar and shown column, the desktop's
// columns by position, the tabs, the cards with their texts, the table header and the buttons
// that send a status change.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_kitchen/kitchen/component/kitchen_component.h"
#include "kmt_feat_kitchen/kitchen/processing/controller/processing_ctrl.h"
#include "kmt_feat_kitchen/routes/route_page_kitchen.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::kitchen;

namespace {

// Builds one queue row as the server sends it, with a T inside the time. The bill id follows from
// the id: row 1 gets bill 9001. An empty table name makes the row a take-away order.
QJsonObject kitchenLine(qint64 id, const QString& name, double waiting, double prepared,
                        const QString& table) {
    return {{"productName", name},
            {"createTime", "2024-01-15T08:05:00"},
            {"creatorName", "Lan"},
            {"processingQuantity", waiting},
            {"processedQuantity", prepared},
            {"billId", 9000 + id},
            {"id", id},
            {"areaUnitName", table},
            {"unitName", "Bát"}};
}

QJsonObject kitchenPage(const QJsonArray& rows) {
    return test::acceptedPage(rows);
}

// The code picks the column. With active set to false the entry stays in the configuration but its
// column must not show.
DisplayConfigModel kitchenEntry(const QString& code, const QString& name, int position, bool active = true) {
    DisplayConfigModel entry;
    entry.code = code;
    entry.displayName = name;
    entry.position = position;
    entry.active = active;
    return entry;
}

// A missing item gives a text that names it, so a comparison fails with a readable message and no
// null pointer is followed.
QString itemText(test::WindowDriver& driver, const QString& name) {
    QQuickItem* item = driver.find(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

// False covers both a hidden item and one that does not exist, so a negated check also passes when
// the item was never created. Wait for the page before relying on it.
bool itemShown(test::WindowDriver& driver, const QString& name) {
    QQuickItem* item = driver.find(name);
    return item && item->isVisible();
}

// The tests load these two pages directly, so the addresses have to match the ones the route
// builds.
const QUrl phonePage(
    QStringLiteral("qrc:/Kmt/Feat/Kitchen/kitchen/processing_manage/ui/mobile/ProcessingManagePageM.qml"));
const QUrl desktopPage(
    QStringLiteral("qrc:/Kmt/Feat/Kitchen/kitchen/processing_manage/ui/window/ProcessingManagePageW.qml"));

} // namespace

// Each test runs against its own fixture. The order is: adjust the configuration or the server's
// replies, call showKitchen, then click and compare. Changes meant for the first load have to come
// before showKitchen.
class TestKitchenPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // The map is built from the list, so the conversion must follow the assignment; otherwise
    // lookups by code would still see the former columns.
    void setKitchenColumns(const QList<DisplayConfigModel>& entries) {
        page->appInfor.listDisplayConfig = entries;
        page->appInfor.convertListDisplayConfigToMap();
    }

    // Starts the controller, shows the page of the chosen layout and returns once the first loads
    // are over, so tests begin with filled columns.
    ProcessingCtrlImp* showKitchen(bool tablet) {
        auto* ctrl = page->start(new ProcessingCtrlImp(page->services(tablet)));
        // QVERIFY and QTRY_COMPARE leave the enclosing function with a bare return, which does not
        // compile in a function that returns a pointer. Inside the lambda they do; a failure there
        // ends only the lambda, and the caller still gets the controller.
        [&] {
            QVERIFY(page->show(tablet ? desktopPage : phonePage, ctrl, tablet));
            QTRY_COMPARE(ctrl->runningActions(), 0);
        }();
        return ctrl;
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        // A new fixture per test keeps recorded requests and replaced replies of one test out of
        // the next.
        page = std::make_unique<test::PageFixture>();
        // With every known right granted, no button is held back by permissions; the queue tests
        // cover withheld rights.
        page->permission.grantFromLogin(Permission::knownCodes());
        // Entry 2 gathers the rarer texts in one card: no table, no unit, a topping and a
        // cancellation.
        QJsonObject topped = kitchenLine(2, "Trà sữa", 1, 0, "");
        topped.insert("toppings", QJsonArray{QJsonObject{{"productName", "Trân châu"}, {"quantity", 1}}});
        topped.insert("unitName", "");
        // A name with markup characters: they stay text.
        topped.insert("deletes", QJsonArray{QJsonObject{{"creatorName", "Hà <Bếp> & Lan"},
                                                        {"canceledQuantity", 1},
                                                        {"createTime", "2024-01-15 08:10:00"}}});
        // Table 30 has three lines of one unit each, which add up to its total of 3. Its own
        // product name is empty because the dishes are in the lines.
        QJsonObject table = kitchenLine(30, "", 3, 0, "Bàn 5");
        table.insert("totalQuantity", 3.0);
        table.insert("areaProcessing",
                     QJsonArray{QJsonObject{{"id", 31}, {"productName", "Lẩu"}, {"processingQuantity", 1}},
                                QJsonObject{{"id", 32}, {"productName", "Rau"}, {"processingQuantity", 1}},
                                QJsonObject{{"id", 33}, {"productName", "Nấm"}, {"processingQuantity", 1}}});
        // The query decides which rows come back: status 0 is the preparation column and 1 the
        // completion column, type 1 is the priority tab and 3 the tables. Different ids per reply
        // show which request a card came from.
        page->server.on(
            "GET", ProcessingUrl::queue + "?status=0&type=1",
            test::FakeReply::json(200, kitchenPage({kitchenLine(1, "Phở bò", 3, 0, "Bàn 1"), topped})));
        page->server.on("GET", ProcessingUrl::queue + "?status=0&type=3",
                        test::FakeReply::json(200, kitchenPage({table})));
        page->server.on("GET", ProcessingUrl::queue + "?status=1&type=1",
                        test::FakeReply::json(200, kitchenPage({kitchenLine(4, "Bún chả", 0, 2, "Bàn 2")})));
        page->server.on("POST", ProcessingUrl::updateStatus, test::FakeReply::json(200, test::accepted()));
        // Position 1 against 2 puts the preparation first; tests that need another order replace
        // this configuration before showing the page.
        setKitchenColumns({kitchenEntry(preparationCode, "Chờ chế biến", 1),
                           kitchenEntry(completionCode, "Chờ cung ứng", 2)});
    }
    // Runs after failed tests too, so the window and the server are gone before init builds the
    // next ones.
    void cleanup() { page.reset(); }

    // Supplies the tablet flag that the test fetches, so the same checks run on the phone page and
    // on the desktop page.
    void theKitchen_data() { test::layouts(); }
    void theKitchen() {
        QFETCH(bool, tablet);
        auto* ctrl = showKitchen(tablet);
        // Card names are built from the column's status and the entry's id: entry_0_1 is entry 1
        // among the preparation lines, entry_1_4 is entry 4 among the completed ones.
        KMT_WAIT_FOR_ITEM(*page, "entry_0_1");
        QCOMPARE(itemText(*page, "entry_0_1_name"), QStringLiteral("Phở bò"));
        // The amount arrives as 3.0 and is shown as 3, followed by the unit in parentheses.
        QCOMPARE(itemText(*page, "entry_0_1_quantity"), kmt::tr("processing_quantity") + ": 3 (Bát)");
        QCOMPARE(itemText(*page, "entry_0_1_order"), kmt::tr("processing_order") + ": Bàn 1");
        // The creator's text brings its own blank: one blank between time and dash.
        QCOMPARE(itemText(*page, "entry_0_1_time"), QStringLiteral("15/01/2024 08:05:00 - Bởi Lan"));
        // Without a table the order is a take-away; without a unit no parentheses.
        QCOMPARE(itemText(*page, "entry_0_2_order"),
                 kmt::tr("processing_order") + ": " + kmt::tr("processing_orderType_home"));
        QCOMPARE(itemText(*page, "entry_0_2_quantity"), kmt::tr("processing_quantity") + ": 1");
        // Topping amounts keep one decimal, unlike the dish's own amount: 1 is written as 1.0
        // here.
        QCOMPARE(itemText(*page, "entry_0_2_toppings"), QStringLiteral("+ 1.0 Trân châu"));
        // Only a part is compared, because the line holds more than the name. The angle brackets
        // and the ampersand have to arrive escaped, or the name would be read as markup and partly
        // vanish from the card.
        QVERIFY2(itemText(*page, "entry_0_2_cancel_0").contains(QStringLiteral("Hà &lt;Bếp&gt; &amp; Lan")),
                 qPrintable(itemText(*page, "entry_0_2_cancel_0")));
        QCOMPARE(itemShown(*page, "preparationTabs"), true);
        if (tablet) {
            // The completion column loads on its own request.
            KMT_WAIT_FOR_ITEM(*page, "entry_1_4");
            QVERIFY(itemShown(*page, "entry_1_4"));
            QVERIFY(itemShown(*page, "completionColumn"));
            // CCB's position is lower: the preparation column stands left.
            QVERIFY(page->find("preparationColumn")->mapToScene({0, 0}).x() <
                    page->find("completionColumn")->mapToScene({0, 0}).x());
        } else {
            // The phone offers both columns in its bar but shows only the selected one, here the
            // preparation.
            QVERIFY(itemShown(*page, "kitchenColumn_0"));
            QVERIFY(itemShown(*page, "kitchenColumn_1"));
            QVERIFY(!itemShown(*page, "completionColumn"));
        }
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("kitchen_tablet") : QStringLiteral("kitchen_phone"));

        // One unit of the first dish prepared.
        KMT_CLICK(*page, "entry_0_1_one");
        QTRY_COMPARE(page->server.requestsTo("POST", ProcessingUrl::updateStatus).size(), 1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Three units are waiting, yet the button for one unit must send 1 and not the whole
        // amount.
        QCOMPARE(page->server.requestsTo("POST", ProcessingUrl::updateStatus)
                     .first()
                     .jsonBody()
                     .value("quantity")
                     .toDouble(),
                 1.0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // On desktops the see-more button floats over the column; scrolled to the end, the last
    // card ends above it instead of under it.
    void seeMoreLeavesTheLastCardClear() {
        // Twelve lines are meant to overflow the list, and the height check below confirms it. The
        // ids start at 101 so that they cannot be mistaken for the entries from init.
        QJsonArray lines;
        for (int id = 101; id <= 112; ++id)
            lines.append(kitchenLine(id, QStringLiteral("Món %1").arg(id), 2, 0, "Bàn 3"));
        // Page 0 brings all twelve lines and page 1 none, so entry 112 remains the last card after
        // the next page has been asked for.
        page->server.on("GET", ProcessingUrl::queue + "?status=0&type=1&page=0",
                        test::FakeReply::json(200, kitchenPage(lines)));
        page->server.on("GET", ProcessingUrl::queue + "?status=0&type=1&page=1",
                        test::FakeReply::json(200, kitchenPage({})));
        showKitchen(true);
        KMT_WAIT_FOR_ITEM(*page, "entry_0_101");
        KMT_WAIT_FOR_ITEM(*page, "preparationSeeMore");
        QQuickItem* list = page->find("preparationList");
        QVERIFY(list);
        // Without overflow there would be nothing to scroll, and the comparison at the end would
        // prove nothing.
        QVERIFY(list->property("contentHeight").toReal() > list->height());
        KMT_CLICK(*page, "preparationSeeMore");
        // Both conditions are needed: the list can touch its end while it is still moving, and
        // positions read then would not be final.
        QTRY_VERIFY(list->property("atYEnd").toBool() && !list->property("moving").toBool());
        // Reaching the end asked for the next page.
        QTRY_VERIFY(!page->server.requestsTo("GET", ProcessingUrl::queue).isEmpty());
        QTRY_COMPARE(page->server.requestsTo("GET", ProcessingUrl::queue).last().query.queryItemValue("page"),
                     QStringLiteral("1"));
        // Looked up only after scrolling, since a list that creates its cards on demand need not
        // have the last one earlier.
        QQuickItem* last = page->find("entry_0_112");
        QQuickItem* seeMore = page->find("preparationSeeMore");
        QVERIFY(last && seeMore);
        // Both edges are mapped to scene coordinates, as the card and the button have different
        // parents. Touching edges are allowed. The check repeats until the layout has settled.
        QTRY_VERIFY2(last->mapToScene({0, last->height()}).y() <= seeMore->mapToScene({0, 0}).y(),
                     qPrintable(QStringLiteral("last card ends at %1, the button starts at %2")
                                    .arg(last->mapToScene({0, last->height()}).y())
                                    .arg(seeMore->mapToScene({0, 0}).y())));
        KMT_SCREENSHOT(*page, QStringLiteral("kitchen_see_more_end"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theButtonsTipCoversNoTab_data() { test::layouts(); }

    // The pointer on the first card's buttons names what they do ("Xong 1 món", "Xong tất cả")
    // beside them, never over the column's tabs just above the card.
    void theButtonsTipCoversNoTab() {
        QFETCH(bool, tablet);
        showKitchen(tablet);
        KMT_WAIT_FOR_ITEM(*page, "entry_0_1_one");
        QQuickItem* window = page->window().contentItem();
        // Brings an item's rectangle into window coordinates, so that boxes of items with
        // different parents can be tested for overlap.
        const auto box = [&](QQuickItem* item) {
            return item->mapRectToItem(window, QRectF(0, 0, item->width(), item->height()));
        };
        for (const QString& button : {QStringLiteral("entry_0_1_one"), QStringLiteral("entry_0_1_all")}) {
            QQuickItem* target = page->find(button);
            QVERIFY(target);
            QTest::mouseMove(&page->window(), box(target).center().toPoint());
            QQuickItem* tip = nullptr;
            // The tip is searched again on each try because it may only come into being once the
            // pointer rests on the button. A height above zero shows that it has been laid out.
            QTRY_VERIFY((tip = page->find(button + QStringLiteral("_tip"))) != nullptr && tip->isVisible() &&
                        tip->height() > 0);
            // Waits for the fade-in to finish, so the box is measured in its final state.
            QTRY_VERIFY(tip->property("opacity").toReal() >= 1);
            // The three tabs carry the numbers of the queue types, from 1 for priority to 3 for
            // tables.
            for (int tab = 1; tab <= 3; ++tab) {
                QQuickItem* tabItem = page->find(QStringLiteral("preparationTab_%1").arg(tab));
                QVERIFY(tabItem);
                QVERIFY2(!box(tip).intersects(box(tabItem)),
                         qPrintable(QStringLiteral("%1's tip covers tab %2").arg(button).arg(tab)));
            }
            // Nor the buttons themselves.
            QVERIFY(!box(tip).intersects(box(page->find(QStringLiteral("entry_0_1_one")))));
            QVERIFY(!box(tip).intersects(box(page->find(QStringLiteral("entry_0_1_all")))));
            // Parks the pointer in the bottom left corner, away from the buttons, so the first tip
            // is gone before the second button is examined.
            QTest::mouseMove(&page->window(), QPoint(2, int(window->height()) - 2));
            QTRY_VERIFY(!tip->isVisible());
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void thePhoneShowsOneColumnAtATime() {
        auto* ctrl = showKitchen(false);
        KMT_WAIT_FOR_ITEM(*page, "entry_0_1");
        KMT_CLICK(*page, "kitchenColumn_1");
        // selectedFilter holds the status of the chosen column, not its place in the bar; with
        // this configuration both happen to be 1.
        QTRY_COMPARE(ctrl->selectedFilter(), 1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QTRY_VERIFY(itemShown(*page, "entry_1_4"));
        QVERIFY(!itemShown(*page, "preparationColumn"));
        // On phones a change of column also empties the one left behind, so its rows are gone and
        // not merely hidden.
        QCOMPARE(ctrl->preparation()->rows()->count(), 0);
        // Served: the completion column's buttons send status 1.
        KMT_CLICK(*page, "entry_1_4_all");
        QTRY_COMPARE(page->server.requestsTo("POST", ProcessingUrl::updateStatus).size(), 1);
        const QJsonObject body =
            page->server.requestsTo("POST", ProcessingUrl::updateStatus).first().jsonBody();
        QCOMPARE(body.value("status").toInt(), 1);
        // Entry 4 has nothing waiting and 2 prepared. In this column the amount is taken from the
        // prepared units, hence 2.
        QCOMPARE(body.value("quantity").toDouble(), 2.0);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void aTableShowsItsHeaderAndLines_data() { test::layouts(); }
    void aTableShowsItsHeaderAndLines() {
        QFETCH(bool, tablet);
        auto* ctrl = showKitchen(tablet);
        KMT_WAIT_FOR_ITEM(*page, "preparationTab_3");
        KMT_CLICK(*page, "preparationTab_3");
        // The click changes the tab first and the table card arrives with the reply, so the waits
        // follow that order.
        QTRY_COMPARE(ctrl->indexTab(), 3);
        KMT_WAIT_FOR_ITEM(*page, "table_30");
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The lines of a table are cards of the same column, named by their own ids 31 to 33.
        for (const char* line : {"entry_0_31", "entry_0_32", "entry_0_33"})
            QVERIFY2(itemShown(*page, line), line);
        // Lines of a table show neither time nor order.
        QVERIFY(!itemShown(*page, "entry_0_31_time"));
        KMT_CLICK(*page, "table_30_done");
        QTRY_COMPARE(page->server.requestsTo("POST", ProcessingUrl::updateStatus).size(), 1);
        const QJsonObject body =
            page->server.requestsTo("POST", ProcessingUrl::updateStatus).first().jsonBody();
        QCOMPARE(body.value("doneWithTable"), QJsonValue(true));
        // The button of the table sends a single change under the table's id 30, not one for each
        // of its lines.
        QCOMPARE(body.value("id").toInt(), 30);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A false completionLeft means that the order is not checked, not that the completion stands
    // right. Phones have no row for equal positions, because they never show the two columns side
    // by side.
    void columnsByConfiguration_data() {
        test::layoutColumns();
        QTest::addColumn<QList<DisplayConfigModel>>("config");
        QTest::addColumn<bool>("preparationShown");
        QTest::addColumn<bool>("completionShown");
        QTest::addColumn<bool>("completionLeft");
        // The preparation entry is present and has the lower position but is inactive, so the row
        // proves that the flag decides and not mere presence.
        const QList<DisplayConfigModel> onlyDone{kitchenEntry(preparationCode, "Chờ chế biến", 1, false),
                                                 kitchenEntry(completionCode, "Chờ cung ứng", 2)};
        const QList<DisplayConfigModel> tie{kitchenEntry(preparationCode, "Chờ chế biến", 2),
                                            kitchenEntry(completionCode, "Chờ cung ứng", 2)};
        for (const bool tablet : {false, true}) {
            test::layoutRow(tablet, "only CCU") << onlyDone << false << true << false;
            test::layoutRow(tablet, "neither") << QList<DisplayConfigModel>{} << false << false << false;
        }
        test::layoutRow(true, "equal positions") << tie << true << true << true;
    }
    void columnsByConfiguration() {
        QFETCH(bool, tablet);
        QFETCH(QList<DisplayConfigModel>, config);
        QFETCH(bool, preparationShown);
        QFETCH(bool, completionShown);
        QFETCH(bool, completionLeft);
        // Takes the place of the configuration from init, and has to do so before the controller
        // starts and reads it.
        setKitchenColumns(config);
        showKitchen(tablet);
        QCOMPARE(itemShown(*page, "preparationColumn"), preparationShown);
        QCOMPARE(itemShown(*page, "completionColumn"), completionShown);
        // The tabs belong to the preparation column and disappear with it.
        QCOMPARE(itemShown(*page, "preparationTabs"), preparationShown);
        if (completionShown && tablet)
            QVERIFY(itemShown(*page, "completionAppBar"));
        if (completionLeft)
            QVERIFY(page->find("completionColumn")->mapToScene({0, 0}).x() <
                    page->find("preparationColumn")->mapToScene({0, 0}).x());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // With no column active the tablet page still has a way out: its own bar with the kitchen's
    // title and the back arrow, which leads back to the page it was opened from. With a column
    // the column's bar carries the arrow and the page's own bar is gone.
    void theTabletPageLeadsBackWhateverItShows_data() {
        QTest::addColumn<QList<DisplayConfigModel>>("config");
        // True when the page has to bring its own bar because no column is there to carry the
        // arrow.
        QTest::addColumn<bool>("ownBar");
        QTest::newRow("neither column") << QList<DisplayConfigModel>{} << true;
        QTest::newRow("only CCU")
            << QList<DisplayConfigModel>{kitchenEntry(preparationCode, "Chờ chế biến", 1, false),
                                         kitchenEntry(completionCode, "Chờ cung ứng", 2)}
            << false;
    }
    void theTabletPageLeadsBackWhateverItShows() {
        QFETCH(QList<DisplayConfigModel>, config);
        QFETCH(bool, ownBar);
        setKitchenColumns(config);
        // A plain page to return to. Without one below the kitchen, going back could not be seen
        // as a drop in depth from 2 to 1.
        const Route under(QStringLiteral("/under"),
                          QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml")));
        // The returned services are not used here: the controller comes from the route's own
        // factory, as it does in the app.
        page->services(true);
        QList<Route> routes = RoutePageKitchen::route();
        routes.append(under);
        QVERIFY(page->showNavigator(true, routes));
        // Makes the plain page the only one on the stack, so the depths checked below are exact.
        page->navigator.offAllNamed(under.name);
        QTRY_COMPARE(page->navigator.depth(), 1);
        page->navigator.open(RoutePageKitchen::kitchenProcessing);
        KMT_WAIT_FOR_ITEM(*page, "kitchenPage");
        QTRY_COMPARE(page->navigator.depth(), 2);
        // The arrow's position is read and clicked below, so the page must have come to rest
        // first; during a transition both could miss.
        KMT_TRY_AT_REST(page->find("kitchenPage"));
        QCOMPARE(itemShown(*page, "kitchenAppBar"), ownBar);
        if (ownBar)
            QCOMPARE(test::shownText(test::WindowDriver::findIn(page->find("kitchenAppBar"), "appBarTitle")),
                     qtTrId("processing_kitchen"));
        // The same name serves the arrow of the page's own bar and that of a column's bar, so one
        // lookup fits both rows.
        QQuickItem* arrow = page->find("appBarBack");
        QVERIFY(arrow && arrow->isVisible());
        // The centre of the arrow must lie within the top 56 units of the window; an arrow further
        // down the page would not count.
        QVERIFY(arrow->mapToScene(QPointF(arrow->width() / 2, arrow->height() / 2)).y() < 56);
        KMT_CLICK(*page, "appBarBack");
        QTRY_COMPARE(page->navigator.depth(), 1);
        // The depth alone would not tell which page is left, so the route's name is compared as
        // well.
        QCOMPARE(page->navigator.currentRoute(), under.name);
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// Supplies main for this test program. The include below it is needed because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestKitchenPages)
#include "tst_kitchen_pages.moc"
