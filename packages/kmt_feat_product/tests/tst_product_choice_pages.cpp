// The pages of the product editor's choices and of the topping groups, in both layouts, against
// a server on loopback: the editor's group, topping and area sections with their sheets, the
// processing-area picker, the management page's topping tab and pane, and the topping-group
// route page with its tabs and product sheet.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_feat_product/controller/group_of_product_ctrl.h"
#include "kmt_feat_product/controller/product_detail_ctrl.h"
#include "kmt_feat_product/controller/product_manage_ctrl.h"
#include "kmt_feat_product/controller/product_processing_area_ctrl.h"
#include "kmt_feat_product/controller/product_topping_ctrl.h"
#include "kmt_feat_product/controller/topping_of_product_ctrl.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::product;

namespace {

// A product as the fake server lists it. Only the id and name vary; the price of 5000 and the
// topping flag are the same for the toppings, a group's products and its linked products.
QJsonObject choicePagesItem(qint64 id, const QString& name) {
    return {{"id", id}, {"name", name}, {"salePrice", 5000}, {"imageUrl", ""}, {"isTopping", true}};
}

// An item that is not found yields "<missing name>" instead of a null dereference, so the failed
// comparison shows which item was absent.
QString choicePagesText(test::WindowDriver& driver, const QString& name) {
    QQuickItem* item = driver.find(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

// Scrolls the flickable named `scroll` so that the item named `name` is in sight.
bool choicePagesScrollTo(test::WindowDriver& driver, const QString& scroll, const QString& name) {
    // Returns false when either item is missing, so callers should wrap the call in QVERIFY.
    QQuickItem* flick = driver.find(scroll);
    QQuickItem* item = driver.find(name);
    if (!flick || !item)
        return false;
    auto* content = qvariant_cast<QQuickItem*>(flick->property("contentItem"));
    // Mapped into the content item, not the window, so the result does not depend on how far the
    // view is already scrolled.
    const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
    // The largest valid offset; content shorter than the view gives 0, where the bare difference
    // would be negative.
    const qreal most = qMax<qreal>(0, flick->property("contentHeight").toReal() - flick->height());
    // Leaves 40 pixels above the item within the valid range. With content 1000 high in a view of
    // 600 the limit is 400: an item at 300 scrolls to 260, one at 700 stops at 400, and one at 20
    // stays at 0.
    flick->setProperty("contentY", qBound<qreal>(0, y - 40, most));
    return true;
}

} // namespace

// Drives real controllers and QML pages against the fixture's fake server. A test starts a
// controller, loads its page, acts through clicks or controller calls, and waits for the named
// items that follow. The replies registered in init form one small data set whose ids and counts
// the tests rely on, so changing a reply there can break expectations far below.
class TestProductChoicePages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // Pairs a page with a controller the caller has already started. Callers check the returned
    // item, so a page that fails to load stops the test at that point.
    QQuickItem* load(const QString& file, bool tablet, QObject* controller) {
        return page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Product/ui/") + file), controller, tablet);
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // A failure here ends the run early, because Qt Test skips the test functions once
        // initTestCase has failed.
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // Qt Test calls this before each test function and again for each data row, so a reply that
    // one test replaces is back to its default in the next.
    void init() {
        page = std::make_unique<test::PageFixture>();
        page->appInfor.lastUser.comId = 2001;
        page->server.on("GET", "/api/client/page/product/get-all-product-unit",
                        test::FakeReply::json(200, test::accepted(QJsonArray{})));
        // Product 5 has groups 3 and 7, one topping and area 2. The editor test derives its titles
        // from these: two groups, one topping and the area name "Bếp".
        page->server.on(
            "GET", "/api/client/page/product/by-id/5",
            test::FakeReply::json(
                200, test::accepted(QJsonObject{
                         {"id", 5},
                         {"name", "Trà sữa"},
                         {"unitId", 1},
                         {"unit", "Ly"},
                         {"salePrice", 30000},
                         {"groups", QJsonArray{QJsonObject{{"id", 3}, {"name", "Trà"}},
                                               QJsonObject{{"id", 7}, {"name", "Sữa"}}}},
                         {"toppings",
                          QJsonArray{QJsonObject{{"id", 460}, {"name", "Kem cheese"}, {"isTopping", true}}}},
                         {"processingArea", QJsonObject{{"id", 2}, {"name", "Bếp"}}}})));
        // Order matters: "Bánh" is at index 2 and is the one group product 5 does not have, so
        // ticking groupPickRow_2 adds a group instead of removing one.
        page->server.on(
            "GET", "/api/client/page/product-group/get-with-paging",
            test::FakeReply::json(200, test::accepted(QJsonArray{QJsonObject{{"id", 3}, {"name", "Trà"}},
                                                                 QJsonObject{{"id", 7}, {"name", "Sữa"}},
                                                                 QJsonObject{{"id", 5}, {"name", "Bánh"}}})));
        // The second page has an empty reply of its own, so loading further does not repeat the
        // same three groups.
        page->server.on("GET", "/api/client/page/product-group/get-with-paging?page=1",
                        test::FakeReply::json(200, test::accepted(QJsonArray{})));
        // Topping 460 is already on product 5 and 501 is not, so the sheet opens with one of its
        // two rows chosen.
        page->server.on(
            "GET", "/api/client/page/product/get-all-product-topping",
            test::FakeReply::json(200, test::accepted(QJsonArray{choicePagesItem(460, "Kem cheese"),
                                                                 choicePagesItem(501, "Thêm")})));
        page->server.on(
            "GET", "/api/client/page/processing-area/get-with-paging",
            test::FakeReply::json(200, test::accepted(QJsonArray{QJsonObject{{"id", 1}, {"name", "Quầy"}},
                                                                 QJsonObject{{"id", 2}, {"name", "Bếp"}}})));
        // The two counts feed the row's labels: numberOption 3 shows as "3 bán kèm" and
        // numberProductLink 1 as "1 liên kết".
        page->server.on(
            "GET", "/api/client/page/topping-group/get-with-paging",
            test::FakeReply::json(200, test::accepted(QJsonArray{QJsonObject{{"id", 12},
                                                                             {"name", "Thêm"},
                                                                             {"requiredOptional", false},
                                                                             {"numberOption", 3},
                                                                             {"numberProductLink", 1}}})));
        // The two lists hold different ids so that a test can tell them apart: 457 is a product
        // inside the group, 412 a product the group is linked to.
        page->server.on(
            "GET", "/api/client/page/topping-group/by-id/12",
            test::FakeReply::json(200, test::accepted(QJsonObject{
                                           {"id", 12},
                                           {"name", "Thêm"},
                                           {"requiredOptional", false},
                                           {"products", QJsonArray{choicePagesItem(457, "Trân châu trắng")}},
                                           {"productLinks", QJsonArray{choicePagesItem(412, "Trà sữa")}}})));
        // Index 0 is product 457, which group 12 already contains; index 1 is 458, the one the
        // product-sheet test ticks.
        page->server.on(
            "GET", "/api/client/page/product/category-get-with-paging",
            test::FakeReply::json(200, test::accepted(QJsonArray{choicePagesItem(457, "Trân châu trắng"),
                                                                 choicePagesItem(458, "Trân châu đen")})));
        page->server.on("GET", "/api/client/page/product/category-get-with-paging?page=1",
                        test::FakeReply::json(200, test::accepted(QJsonArray{})));
        // The area route leads to a blank page in this fixture. The editor's navigation can be
        // checked, and the test itself plays the picker by closing the page with a result.
        const QUrl blank(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"));
        page->navigator.addRoutes({{RoutePageProduct::productProcessingArea, blank}});
    }
    // Destroying the fixture here keeps two from living at once: the assignment in init builds the
    // new fixture before it releases an old one.
    void cleanup() { page.reset(); }

    // The group sheet's search that finds no group leaves the sheet blank: no text, as an empty
    // sheet is.
    void theGroupSheetsSearchThatFindsNothingShowsNoText_data() { test::layouts(); }
    void theGroupSheetsSearchThatFindsNothingShowsNoText() {
        // The column comes from the matching _data function, which Qt Test finds by its name;
        // renaming one without the other leaves the fetch without data.
        QFETCH(bool, tablet);
        auto* form = page->start(new ProductDetailCtrlImp(page->services(tablet), 5));
        QVERIFY(load(QStringLiteral("ProductDetailPage.qml"), tablet, form));
        // Chips are named by group id. Waiting for group 7 also means product 5 has arrived, so
        // the sheet opens over a filled section.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailGroupsChip_7"));
        form->groupSection()->onTapProductGroup();
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("groupPickRow_2"));
        // The sheet's first load has to finish before the reply below is swapped; otherwise that
        // load could pick up the empty list meant for the search.
        QTRY_COMPARE(form->groupSection()->runningActions(), 0);
        // Registering the same method and path again replaces the reply from init, so the outcome
        // does not depend on the search text.
        page->server.on("GET", "/api/client/page/product-group/get-with-paging",
                        test::FakeReply::json(200, test::accepted(QJsonArray{})));
        form->groupSection()->search(QStringLiteral("không có"));
        QTRY_COMPARE(form->groupSection()->runningActions(), 0);
        // Confirms that the sheet is in its search state, so the blank text is checked for a
        // search without results and not for a plain empty list.
        QVERIFY(form->groupSection()->isSearchText());
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("groupPickRow_2"));
        QQuickItem* empty = page->find(QStringLiteral("groupPickEmpty"));
        // The item has to exist with an empty text; a missing item would fail here before the text
        // is read.
        QVERIFY(empty);
        QCOMPARE(empty->property("text").toString(), QString());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void editorSectionsAndTheirSheets_data() { test::layouts(); }
    // Walks through the editor's sections in one run, and the steps build on each other: the group
    // count of 3 comes from the tick, and the cleared area from the picker's answer. The quick
    // adds at the end run on tablets only.
    void editorSectionsAndTheirSheets() {
        QFETCH(bool, tablet);
        // Granted before the controller is created, so the sections and quick adds below start
        // with the known permissions in place.
        page->permission.grantFromLogin(Permission::knownCodes());
        page->server.on("POST", "/api/client/page/product-group/create",
                        test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 9}, {"name", "Mới"}})));
        page->server.on("POST", "/api/client/page/topping-group/create",
                        test::FakeReply::json(200, test::accepted()));
        auto* form = page->start(new ProductDetailCtrlImp(page->services(tablet), 5));
        QVERIFY(load(QStringLiteral("ProductDetailPage.qml"), tablet, form));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailGroupsChip_7"));
        // The comparison is exact, so the space after the closing bracket belongs to the expected
        // title. The 2 counts groups 3 and 7.
        QCOMPARE(choicePagesText(*page, "productDetailGroupsTitle"), QStringLiteral("Nhóm sản phẩm (2) "));
        QCOMPARE(choicePagesText(*page, "productDetailToppingsTitle"), QStringLiteral("Nhóm bán kèm (1) "));
        QCOMPARE(choicePagesText(*page, "productDetailAreaName"), QStringLiteral("Bếp"));
        QVERIFY(page->find(QStringLiteral("productDetailToppingSwitch")));

        // The group sheet: tick "Bánh", then "Xong".
        form->groupSection()->onTapProductGroup();
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("groupPickRow_2"));
        QVERIFY(page->find(QStringLiteral("groupPickUnSelect")));
        // The suffix is the row's index, not an id: row 2 is "Bánh" with id 5. That is why the
        // chip to wait for ends in 5 and the title goes from 2 to 3.
        KMT_CLICK(*page, "groupPickRow_2");
        KMT_CLICK(*page, "groupPickDone");
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("groupPickDone"));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailGroupsChip_5"));
        QCOMPARE(choicePagesText(*page, "productDetailGroupsTitle"), QStringLiteral("Nhóm sản phẩm (3) "));

        // The topping sheet: "Bỏ chọn tất cả", then "Xong" leaves the hint.
        form->toppingSection()->onTapTopping();
        // Row 1 is the second and last topping of the reply, so the list is filled once it shows.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("toppingPickRow_1"));
        KMT_CLICK(*page, "toppingPickUnSelect");
        KMT_CLICK(*page, "toppingPickDone");
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("toppingPickDone"));
        // Dropping topping 460 empties the section, which makes the hint visible. The update
        // follows the closing of the sheet, hence the retry.
        QTRY_VERIFY(page->find(QStringLiteral("productDetailToppingsHint"))->isVisible());

        // The area row opens the picker; "Xong" there without an area clears the row.
        QVERIFY(choicePagesScrollTo(*page, QStringLiteral("productDetailScroll"),
                                    QStringLiteral("productDetailArea")));
        // The row sits further down the form, so it is scrolled into sight first; a click needs
        // its target inside the visible view.
        KMT_CLICK(*page, "productDetailAreaTap");
        QTRY_COMPARE(page->navigator.currentRoute(), RoutePageProduct::productProcessingArea);
        // An empty result still carries the selectedArea key, so fromResult accepts it as an
        // answer without an area and the row is cleared. Closing without a result would give
        // nullopt and leave "Bếp" in place.
        page->navigator.back(ProcessingAreaPickerResult{}.toResult());
        QTRY_COMPARE(choicePagesText(*page, "productDetailAreaName"),
                     QStringLiteral("Chọn khu vực chế biến"));

        if (tablet) {
            // The quick adds show their forms in sheets; a made group or topping group closes
            // its sheet.
            form->groupSection()->onTapQuickAddProductGroup(true);
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupSave"));
            KMT_TYPE_TEXT(*page, "productGroupName", "Mới");
            KMT_CLICK(*page, "productGroupSave");
            // The form disappearing is the sign of success: the create call was accepted and the
            // sheet closed itself.
            KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("productGroupSave"));
            form->toppingSection()->onTapQuickAddTopping(true);
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productToppingSave"));
            KMT_TYPE_TEXT(*page, "productToppingName", "Kem");
            KMT_CLICK(*page, "productToppingSave");
            KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("productToppingSave"));
            // Exactly one request, so the single click on save did not create the topping group
            // twice.
            QCOMPARE(page->server.requestsTo("POST", "/api/client/page/topping-group/create").size(), 1);
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void processingAreaPicker_data() { test::layouts(); }
    void processingAreaPicker() {
        QFETCH(bool, tablet);
        // The area goes straight to the controller here, without the route's argument map, so the
        // picker opens with area 2 already chosen.
        auto* picker = page->start(new ProductProcessingAreaCtrlImp(
            page->services(tablet), ProcessingAreaModel{2, QStringLiteral("Bếp")}));
        // The same controller class runs under both page files; the W page is the one the route
        // names for the larger layouts.
        QVERIFY(load(tablet ? QStringLiteral("ProductProcessingAreaPageW.qml")
                            : QStringLiteral("ProductProcessingAreaPage.qml"),
                     tablet, picker));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("processingAreaRow_1"));
        QVERIFY(page->find(QStringLiteral("processingAreaAdd")));
        QCOMPARE(picker->selectedAreaId(), QVariant(qint64(2)));
        // These rows are named by area id, unlike the index-based rows of the group sheet: row 1
        // is "Quầy" with id 1. The click moves the choice from 2 to 1, as one area at a time can
        // be chosen.
        KMT_CLICK(*page, "processingAreaRow_1");
        QCOMPARE(picker->selectedAreaId(), QVariant(qint64(1)));
        KMT_CLICK(*page, "processingAreaRow_1");
        // A second click on the chosen row removes the choice. "No area" shows as an invalid
        // QVariant, not as id 0.
        QVERIFY(!picker->selectedAreaId().isValid());
        QVERIFY(page->find(QStringLiteral("processingAreaDone")));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A picker without areas, also after a search that finds none, is an empty list: no text of
    // its own between the search and "Xong".
    void processingAreaPickerWithoutAreasShowsNoText_data() {
        // The shared helper adds the layout column first, so the extra column must come after it
        // and its value is streamed last into each row. Two layouts times two cases give four
        // rows.
        test::layoutColumns();
        QTest::addColumn<bool>("searched");
        test::layoutRow(false, "no areas") << false;
        test::layoutRow(false, "no search result") << true;
        test::layoutRow(true, "no areas") << false;
        test::layoutRow(true, "no search result") << true;
    }
    void processingAreaPickerWithoutAreasShowsNoText() {
        QFETCH(bool, tablet);
        QFETCH(bool, searched);
        const QString path = QStringLiteral("/api/client/page/processing-area/get-with-paging");
        // Replaced before the controller starts, so its very first load already finds no areas.
        page->server.on("GET", path, test::FakeReply::json(200, test::accepted(QJsonArray{})));
        auto* picker = page->start(new ProductProcessingAreaCtrlImp(page->services(tablet), std::nullopt));
        QVERIFY(load(tablet ? QStringLiteral("ProductProcessingAreaPageW.qml")
                            : QStringLiteral("ProductProcessingAreaPage.qml"),
                     tablet, picker));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("processingAreaDone"));
        // Waiting for the first request gives the search a fixed starting point: the count must
        // then go from 1 to 2.
        QTRY_COMPARE(page->server.requestsTo("GET", path).size(), 1);
        if (searched) {
            picker->search(QStringLiteral("Lò"));
            QTRY_COMPARE(page->server.requestsTo("GET", path).size(), 2);
            QTRY_VERIFY(picker->isSearchText());
        }
        // Checking during a load would prove nothing, because a hint may appear once the list is
        // known to be empty.
        QTRY_VERIFY(!picker->isRefreshing());
        QQuickItem* empty = page->find(QStringLiteral("processingAreaEmpty"));
        // Three outcomes count as showing no text: no such item, a hidden item, or a visible one
        // whose text is empty.
        QVERIFY(!empty || !empty->isVisible() || empty->property("text").toString().isEmpty());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void toppingTabAndPane_data() { test::layouts(); }
    void toppingTabAndPane() {
        QFETCH(bool, tablet);
        DisplayConfigModel entry;
        entry.code = QStringLiteral("NBK");
        entry.active = true;
        entry.position = 1;
        // With this single active entry the topping list is on screen at once, so the test needs
        // no click on a tab.
        page->appInfor.listDisplayConfig = {entry};
        // The map is built from the list, so this call has to follow the assignment and come
        // before the controller is created.
        page->appInfor.convertListDisplayConfigToMap();
        // The two classes share no pointer type the conditional operator could choose, so one side
        // is cast to the common base.
        BaseController* host =
            tablet ? static_cast<BaseController*>(new ProductWindowManageCtrlImp(page->services(tablet)))
                   : new ProductManageCtrlImp(page->services(tablet));
        page->start(host);
        QVERIFY(load(tablet ? QStringLiteral("ProductWindowsManagementPage.qml")
                            : QStringLiteral("ProductManagementPage.qml"),
                     tablet, host));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productToppingRow_12"));
        QCOMPARE(choicePagesText(*page, "productToppingOptions_12"), QStringLiteral("3 bán kèm"));
        QCOMPARE(choicePagesText(*page, "productToppingLinks_12"), QStringLiteral("1 liên kết"));
        if (tablet) {
            // The pane beside the list: an empty form, then the tapped group with its tabs.
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productToppingSave"));
            // The tabs exist but stay hidden while the pane holds a new group, so the check is on
            // visibility and not on a missing item.
            QVERIFY(!page->find(QStringLiteral("productToppingTabs"))->isVisible());
            KMT_CLICK(*page, "productToppingRow_12");
            // The cast has no runtime check. It holds because this branch runs for tablets, where
            // host was created as ProductWindowManageCtrlImp.
            auto* manage = static_cast<ProductManageCtrl*>(host);
            // The name arrives with the reply of by-id/12, some time after the click, so the
            // comparison has to retry.
            QTRY_COMPARE(manage->productToppingDetailCtrl()->nameText(), QStringLiteral("Thêm"));
            QTRY_VERIFY(page->find(QStringLiteral("productToppingTabs"))->isVisible());
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productToppingProductsChip_457"));
            QVERIFY(page->find(QStringLiteral("productToppingDelete"))->isVisible());
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Tablets: a product saved with a topping group starts the topping tab's refresh, so the
    // group's count of linked products follows the save without a pull on the list.
    void savedProductRefreshesTheToppingLinks() {
        QList<DisplayConfigModel> entries;
        // Two active entries this time, because the test moves between the product tab and the
        // topping tab.
        for (const auto& [code, position] : {std::pair{"SP", 1}, std::pair{"NBK", 2}}) {
            DisplayConfigModel entry;
            entry.code = QLatin1String(code);
            entry.active = true;
            entry.position = position;
            entries.append(entry);
        }
        page->appInfor.listDisplayConfig = entries;
        page->appInfor.convertListDisplayConfigToMap();
        page->server.on("PUT", "/api/client/page/product/update1",
                        test::FakeReply::json(200, test::accepted()));
        auto* host = page->start(new ProductWindowManageCtrlImp(page->services(true)));
        QVERIFY(load(QStringLiteral("ProductWindowsManagementPage.qml"), true, host));
        // The topping list must load before the save, while the server still reports one link.
        // Opened for the first time afterwards, it would show 2 from its initial load and prove
        // nothing about the refresh. The tab's suffix is not the entry's index in the list above,
        // which is 1.
        KMT_CLICK(*page, "productTab_2");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productToppingLinks_12"));
        QCOMPARE(choicePagesText(*page, "productToppingLinks_12"), QStringLiteral("1 liên kết"));
        KMT_CLICK(*page, "productTab_0");
        auto* editor = static_cast<ProductDetailCtrlImp*>(host->productDetailCtrl());
        // Puts product 5 into the editor directly instead of clicking a row of the product list.
        editor->showProduct(5);
        QTRY_COMPARE(editor->nameText(), QStringLiteral("Trà sữa"));
        // The name may show before the remaining loads have ended; saving waits until no action is
        // running.
        QTRY_COMPARE(editor->runningActions(), 0);
        // The server now counts the saved product among the group's links.
        page->server.on(
            "GET", "/api/client/page/topping-group/get-with-paging",
            test::FakeReply::json(200, test::accepted(QJsonArray{QJsonObject{{"id", 12},
                                                                             {"name", "Thêm"},
                                                                             {"requiredOptional", false},
                                                                             {"numberOption", 3},
                                                                             {"numberProductLink", 2}}})));
        // The overlay lies over the page while it shows and could take the click meant for the
        // save button.
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("loadingOverlay"));
        KMT_CLICK(*page, "productDetailSave");
        QTRY_COMPARE(page->server.requestsTo("PUT", "/api/client/page/product/update1").size(), 1);
        // After a successful update the editor returns to an empty form for a new product, so this
        // marks the end of the save and not just the sending of the request.
        QTRY_VERIFY(editor->isCreate());
        KMT_CLICK(*page, "productTab_2");
        // The count moves from 1 to 2 although the test does nothing to the list itself, so the
        // new number can only come from a refresh the save started.
        QTRY_COMPARE(choicePagesText(*page, "productToppingLinks_12"), QStringLiteral("2 liên kết"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void toppingListRoutePage_data() { test::layouts(); }
    void toppingListRoutePage() {
        QFETCH(bool, tablet);
        auto* list = page->start(new ProductToppingCtrlImp(page->services(tablet)));
        // One page file serves both layouts here, matching the route, which names no second page.
        QVERIFY(load(QStringLiteral("ProductToppingRoutePage.qml"), tablet, list));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productToppingRow_12"));
        QVERIFY(page->find(QStringLiteral("productToppingAdd")));
        QVERIFY(page->find(QStringLiteral("productToppingSearch")));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The topping group's name has a clear button while it holds text, and its Next key leaves it.
    void toppingNameClearsAndNextLeaves_data() { test::layouts(); }
    void toppingNameClearsAndNextLeaves() {
        QFETCH(bool, tablet);
        auto* form = page->start(new ProductToppingDetailCtrlImp(page->services(tablet), std::nullopt));
        QVERIFY(load(QStringLiteral("ProductToppingDetailPage.qml"), tablet, form));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productToppingName"));
        // A new group starts with an empty name, so the button has to be hidden before anything is
        // typed.
        QVERIFY(!page->find(QStringLiteral("productToppingNameClear"))->isVisible());
        KMT_TYPE_TEXT(*page, "productToppingName", "Kem");
        QCOMPARE(form->nameText(), QStringLiteral("Kem"));
        QTRY_VERIFY(page->find(QStringLiteral("productToppingNameClear"))->isVisible());
        // The key press below goes to the window and reaches whichever item has focus, so the
        // field must hold it for the press to mean anything.
        QVERIFY(page->find(QStringLiteral("productToppingName"))->hasActiveFocus());
        QTest::keyClick(&page->window(), Qt::Key_Return);
        QTRY_VERIFY(!page->find(QStringLiteral("productToppingName"))->hasActiveFocus());
        KMT_CLICK(*page, "productToppingNameClear");
        // Both sides are checked: the controller's name and the field's own text. Clearing just
        // one would leave the form showing something other than what it saves.
        QCOMPARE(form->nameText(), QString());
        QCOMPARE(page->find(QStringLiteral("productToppingName"))->property("text").toString(), QString());
        QTRY_VERIFY(!page->find(QStringLiteral("productToppingNameClear"))->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Tablets have no edit row, since editing on that layout happens in the pane that
    // toppingTabAndPane covers.
    void toppingDetailRoutePage_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("editing");
        QTest::newRow("phone, new") << false << false;
        QTest::newRow("phone, edit") << false << true;
        QTest::newRow("tablet sheet form, new") << true << false;
    }
    void toppingDetailRoutePage() {
        QFETCH(bool, tablet);
        QFETCH(bool, editing);
        // The explicit optional is needed because a plain 12 and std::nullopt have no common type
        // for the conditional. None opens a new group, 12 loads the group from init.
        auto* form = page->start(new ProductToppingDetailCtrlImp(
            page->services(tablet), editing ? std::optional<qint64>(12) : std::nullopt));
        QVERIFY(load(QStringLiteral("ProductToppingDetailPage.qml"), tablet, form));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productToppingSave"));
        // The title property holds a translation key and not the displayed text, so the expected
        // values are keys as well.
        QCOMPARE(page->find(QStringLiteral("productToppingSave"))->property("title").toString(),
                 editing ? QStringLiteral("label_update") : QStringLiteral("productTopping_create"));
        // Tabs and delete button make sense for a saved group alone, so their visibility must
        // equal the editing flag in both directions.
        QCOMPARE(page->find(QStringLiteral("productToppingTabs"))->isVisible(), editing);
        QCOMPARE(page->find(QStringLiteral("productToppingDelete"))->isVisible(), editing);
        if (editing) {
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productToppingProductsChip_457"));
            // The link tab lists product 412 from productLinks. The test then returns to the info
            // tab, because the products title clicked next belongs to it.
            KMT_CLICK(*page, "productToppingLinkTab");
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productToppingLink_412"));
            KMT_CLICK(*page, "productToppingInfoTab");
        }
        // The product sheet: tick "Trân châu đen", then "Xong".
        KMT_CLICK(*page, "productToppingProductsTitle");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("toppingProductPickRow_1"));
        // Row 1 is product 458, which is unticked in both cases: a new group has no products and
        // group 12 has 457. The same click therefore adds it either way.
        KMT_CLICK(*page, "toppingProductPickRow_1");
        KMT_CLICK(*page, "toppingProductPickDone");
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("toppingProductPickDone"));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productToppingProductsChip_458"));
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated .moc has to be included
// after it; without that include the test's meta-object code would be missing at link time.
QTEST_MAIN(TestProductChoicePages)
#include "tst_product_choice_pages.moc"
