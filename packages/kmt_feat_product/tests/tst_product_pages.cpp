// The catalogue's pages in both layouts with controllers filled from a server on loopback: the
// management page with its tabs, the product list, the group list and the group form.
// With KMT_SCREENSHOT_DIR set, each page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_feat_product/controller/product_ctrl.h"
#include "kmt_feat_product/controller/product_detail_ctrl.h"
#include "kmt_feat_product/controller/product_group_ctrl.h"
#include "kmt_feat_product/controller/product_manage_ctrl.h"
#include "kmt_feat_product/controller/product_unit_ctrl.h"
#include "kmt_feat_product/controller/unit_detail_ctrl.h"
#include "kmt_feat_product/controller/unit_of_product_ctrl.h"
#include "kmt_shared_dep/platform/barcode_scanner.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"
#include "support/window_driver.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::product;

namespace {

// Stock is 12 even when the product is not tracked, so a card that shows a count for such a
// product has ignored inventoryTracking. The company id 2001 is the one init gives the signed-in
// user.
QJsonObject pagesProduct(qint64 id, const QString& code, const QString& name, bool tracked) {
    return {{"id", id},
            {"comId", 2001},
            {"code", code},
            {"code2", code},
            {"name", name},
            {"unit", "Ly"},
            {"salePrice", 29000},
            {"inventoryTracking", tracked},
            {"inventoryCount", 12},
            {"isDefault", false},
            {"imageUrl", ""}};
}

// The count is part of what the dropdown shows: group 301 with 2 products reads "Cà phê (2)"
// there.
QJsonObject pagesGroup(qint64 id, const QString& name, int count) {
    return {{"id", id}, {"comId", 2001}, {"name", name}, {"description", ""}, {"productCount", count}};
}

// A primary unit converts at 1 and any other at 24, so 24 glasses make a crate. Tests that
// multiply a rate by a base price rely on these two values.
QJsonObject pagesUnit(qint64 id, const char* name, bool primary, double price) {
    return {{"id", id},
            {"unitName", name},
            {"convertRate", primary ? 1 : 24},
            {"formula", 0},
            {"salePrice", price},
            {"onHand", 3},
            {"isPrimary", primary}};
}

// A camera is there: the scan buttons show on phones.
class PagesScanner : public BarcodeScanner {
public:
    // Returns at once without suspending. The tests need the scanner to be registered, not to read
    // a code: none of them taps a scan button while it is there.
    QCoro::Task<QString> scanBarcode(QString, QString) override { co_return QStringLiteral("-1"); }
};

// Scrolls the flickable named `scroll` so that the item named `name` is in sight.
bool pagesScrollTo(kmt::test::WindowDriver& driver, const char* scroll, const char* name) {
    // Both lookups come before any use, and a failed one returns false, so a caller's QVERIFY
    // fails at its own line instead of a null item being dereferenced here.
    QQuickItem* flick = driver.find(QLatin1String(scroll));
    QQuickItem* item = driver.find(QLatin1String(name));
    if (!flick || !item)
        return false;
    // The content item moves with the scrolling, so a position mapped into it does not depend on
    // where the view stands now. The same call therefore works from any scroll position.
    auto* content = qvariant_cast<QQuickItem*>(flick->property("contentItem"));
    const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
    // The furthest the view can scroll, or 0 when the content is shorter than the view. With
    // content 1000 high in a view of 600 it is 400: an item at 700 asks for 660 and gets 400, and
    // one at 20 asks for -20 and gets 0. The 40 taken off leaves a margin above the item.
    const qreal most = qMax<qreal>(0, flick->property("contentHeight").toReal() - flick->height());
    flick->setProperty("contentY", qBound<qreal>(0, y - 40, most));
    return true;
}

// Drags the item named `name` down by `distance` from near its top, as a finger pulls a list.
bool pagesPullDown(test::WindowDriver& driver, const char* name, int distance) {
    QQuickItem* item = driver.find(QLatin1String(name));
    if (!item)
        return false;
    // Pressed at half the width and 10 below the top edge, which leaves the rest of the item's
    // height for the way down. Scene coordinates serve as window coordinates for the mouse events.
    const QPoint start = item->mapToScene(QPointF(item->width() / 2, 10)).toPoint();
    QTest::mousePress(driver.driven(), Qt::LeftButton, {}, start);
    // Fifteen moves with 10 ms between them look like a drag rather than one jump. The product is
    // taken before the division: for 160 the moves reach 10, 21 and so on up to exactly 160, while
    // dividing first would give steps of 10 and stop at 150.
    for (int i = 1; i <= 15; ++i) {
        QTest::mouseMove(driver.driven(), start + QPoint(0, distance * i / 15));
        QTest::qWait(10);
    }
    QTest::mouseRelease(driver.driven(), Qt::LeftButton, {}, start + QPoint(0, distance));
    return true;
}

// A name that finds nothing gives a marker text with that name, so the comparison fails readably
// instead of crashing. An item without a text property gives an empty string, which the management
// page's tablet case counts on.
QString pagesText(test::WindowDriver& harness, const char* name) {
    QQuickItem* item = harness.find(QLatin1String(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// The value of the part `name` of a multipart body; none when the body has no such part.
std::optional<QString> pagesPart(const QByteArray& body, const char* name) {
    // The pattern takes in the blank line that ends the part's headers, so a part is found when
    // its name is the last thing before that line. The quotes keep one name from matching as the
    // tail of another.
    const QByteArray head = "name=\"" + QByteArray(name) + "\"\r\n\r\n";
    const qsizetype at = body.indexOf(head);
    if (at < 0)
        return std::nullopt;
    // The value runs up to the next line break. A part that is there but empty gives an empty
    // string, which differs from the nullopt of a body without the part; a value of several lines
    // is cut after its first.
    const qsizetype start = at + head.size();
    return QString::fromUtf8(body.mid(start, body.indexOf("\r\n", start) - start));
}

} // namespace

// Each test takes the canned replies of init, starts a controller through the fixture, loads the
// QML file for the layout and drives it with taps and keys. A test that needs another answer
// registers the same path again, before the page asks for it. Checks that wait for a reply or a
// layout use the QTRY and KMT_WAIT forms; plain comparisons are for what must hold at that moment.
class TestProductPages : public QObject {
    Q_OBJECT

    // Sold by the glass and by the crate of 24.
    static QJsonObject withUnits(QJsonObject product) {
        // Works on its own copy, so the caller's object keeps its fields. The glass is the primary
        // unit and the crate the other one, which is why the editor's tests expect one conversion
        // unit while the list's unit sheet shows two rows.
        product.insert("conversionUnits",
                       QJsonArray{pagesUnit(51, "Ly", true, 29000), pagesUnit(52, "Thùng", false, 650000)});
        return product;
    }

    // Outlives each test's fixture, which holds it in its registry.
    PagesScanner scanner;
    // Made anew for every data row, so replies, recorded requests and feedback calls start empty.
    // It is declared after the scanner and so is destroyed before it, should a test leave it set.
    std::unique_ptr<test::PageFixture> page;

    // Gives null when the page could not be shown, so callers wrap it in QVERIFY. The layout
    // passed here has to be the one the controller's services were made with; nothing in this
    // helper ties the two together.
    QQuickItem* load(const QString& file, bool tablet, QObject* controller) {
        return page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Product/ui/") + file), controller, tablet);
    }

    // Call it before the controller is made, since the tabs are read from this configuration.
    // PRODUCT_GROUP gives the page title; the other three are the tabs.
    void setTabs(bool withGroupsFirst) {
        QList<DisplayConfigModel> entries;
        const auto add = [&entries](const char* code, int position, const QString& name) {
            DisplayConfigModel e;
            e.code = QLatin1String(code);
            e.active = true;
            e.position = position;
            // A null name is one the server did not send.
            if (!name.isNull())
                e.displayName = name;
            entries.append(e);
        };
        add("PRODUCT_GROUP", 1, QStringLiteral("Hàng hóa"));
        // The one position that varies. At 3 the products stand behind NSP at 2, which gives the
        // order 1, 0, 2; at 1 they lead, which gives 0, 1, 2.
        add("SP", withGroupsFirst ? 3 : 1, QString());
        add("NSP", 2, QStringLiteral("Danh mục"));
        add("NBK", 4, QString());
        page->appInfor.listDisplayConfig = entries;
        page->appInfor.convertListDisplayConfigToMap();
    }

    // The product list of the layout: the phone's page, or the products tab of the tablet's
    // management page.
    ProductCtrl* showProductList(bool tablet) {
        // The two layouts differ in who owns the list's controller: on phones it is started
        // directly, on tablets the management host makes it and hands it out. Either way a page
        // that fails to load gives null, so callers check the result before they use it.
        if (!tablet) {
            auto* ctrl = page->start(new ProductCtrlImp(page->services(false)));
            return load(QStringLiteral("ProductPage.qml"), false, ctrl) ? ctrl : nullptr;
        }
        // The host starts on the tab with the lowest position, so with the products first the list
        // shows without a tap.
        setTabs(false);
        auto* host = page->start(new ProductWindowManageCtrlImp(page->services(true)));
        return load(QStringLiteral("ProductWindowsManagementPage.qml"), true, host) ? host->productCtrl()
                                                                                    : nullptr;
    }

private Q_SLOTS:
    // The tests compare Vietnamese texts, so the translations must be installed before the first
    // page loads.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        page = std::make_unique<test::PageFixture>();
        // Grants every known permission, so that a control hidden in a test is hidden by the state
        // under test and not by a missing right.
        page->permission.grantFromLogin(Permission::knownCodes());
        page->appInfor.lastUser.comId = 2001;
        // A path without a query answers the pages that have no reply of their own, here page 0.
        // Product 401 tracks stock and is sold in two units; 402 does neither, so one reply gives
        // the list's tests both kinds of card.
        page->server.on(
            "GET", "/api/client/page/product/category-get-with-paging",
            test::FakeReply::json(200, test::acceptedPage(QJsonArray{
                                           withUnits(pagesProduct(401, "CF01", "Cà phê sữa đá", true)),
                                           pagesProduct(402, "TS01", "Trà sữa", false),
                                       })));
        // One page each: the lists ask page 1 while their rows do not fill the view, which ends them.
        page->server.on("GET", "/api/client/page/product/category-get-with-paging?page=1",
                        test::FakeReply::json(200, test::acceptedPage(QJsonArray{})));
        page->server.on("GET", "/api/client/page/product-group/get-with-paging?page=1",
                        test::FakeReply::json(200, test::acceptedPage(QJsonArray{})));
        page->server.on("GET", "/api/client/page/product/get-all-product-topping",
                        test::FakeReply::json(200, test::accepted(QJsonArray{})));
        // The order matters: the unit picker's row 1 is the crate, which the product editor picks
        // as base unit and the unit editor must refuse.
        page->server.on("GET", "/api/client/page/product/get-all-product-unit",
                        test::FakeReply::json(
                            200, test::acceptedPage(QJsonArray{QJsonObject{{"id", 11}, {"name", "Ly"}},
                                                               QJsonObject{{"id", 12}, {"name", "Thùng"}}})));
        page->server.on("POST", "/api/client/page/product/create-product-unit",
                        test::FakeReply::json(200, test::acceptedWithReason(
                                                       "Đã thêm", QJsonObject{{"id", 13}, {"name", "Két"}})));
        // One array feeds two requests: the dropdown takes the whole list and the group sheet
        // takes pages. Tests address the groups by index, so 301 is chip 0 and 303 is chip 1.
        const QJsonArray groups{pagesGroup(301, "Cà phê", 2), pagesGroup(303, "Ăn vặt", 0)};
        page->server.on("GET", "/api/client/page/product-group/get-all-for-offline",
                        test::FakeReply::json(200, test::acceptedPage(groups)));
        page->server.on("GET", "/api/client/page/product-group/get-with-paging",
                        test::FakeReply::json(200, test::acceptedPage(groups)));
        // The path is registered decoded, with its slash. That the client sends the slash encoded
        // is checked in the product list's test through the raw path.
        page->server.on(
            "GET", "/api/client/page/product/find-by-barcode/A/1",
            test::FakeReply::json(200, test::accepted(pagesProduct(402, "TS01", "Trà sữa", false))));
        page->server.on("GET", "/api/client/page/product/by-id/401",
                        test::FakeReply::json(200, test::accepted(withUnits(
                                                       pagesProduct(401, "CF01", "Cà phê sữa đá", true)))));
        page->server.on("GET", "/api/client/page/product-group/by-id/301",
                        test::FakeReply::json(200, test::accepted(pagesGroup(301, "Cà phê", 2))));
    }
    void cleanup() { page.reset(); }

    void managementPage_data() { test::layouts(); }
    // Both layouts show the same configuration and groups. The tablet goes on to open a group and
    // a product in the right pane, while the phone case ends with the tabs and the group rows.
    void managementPage() {
        QFETCH(bool, tablet);
        setTabs(true);
        // The two hosts are unrelated types to the conditional operator, so one branch is cast to
        // their common base to give the expression a type.
        BaseController* host =
            tablet ? static_cast<BaseController*>(new ProductWindowManageCtrlImp(page->services(tablet)))
                   : new ProductManageCtrlImp(page->services(tablet));
        page->start(host);
        QVERIFY(load(tablet ? QStringLiteral("ProductWindowsManagementPage.qml")
                            : QStringLiteral("ProductManagementPage.qml"),
                     tablet, host));
        // Groups first (position 2), then products, then toppings.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productTab_1"));
        QVERIFY(page->find(QStringLiteral("productTab_0")));
        QVERIFY(page->find(QStringLiteral("productTab_2")));
        // On tablets the item of this name is a button without a text of its own, so an empty
        // string is read; its title is in productTabTitle_1. On phones the tab itself carries the
        // text.
        QCOMPARE(pagesText(*page, "productTab_1"), tablet ? QString() : QStringLiteral("Danh mục"));
        QCOMPARE(page->find(QStringLiteral("productManagementTitle"))->property("title").toString(),
                 QStringLiteral("Hàng hóa"));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupRow_301"));
        if (tablet) {
            auto* desk = static_cast<ProductWindowManageCtrlImp*>(host);
            // The cast holds because the tablet branch above made exactly this type.
            QCOMPARE(desk->selectedType(), 1);
            QVERIFY(page->find(QStringLiteral("productTabCheck_1"))->isVisible());
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupSave"));
            KMT_CLICK(*page, "productGroupRow_301");
            // The pane switches from creating to editing when the group's own request has been
            // answered, so this and the name are waited for rather than compared at once.
            QTRY_COMPARE(desk->productGroupDetailCtrl()->isCreate(), false);
            QTRY_COMPARE(page->find(QStringLiteral("productGroupName"))->property("text").toString(),
                         QStringLiteral("Cà phê"));
            KMT_SCREENSHOT(*page, QStringLiteral("product_management_tablet"));
            KMT_CLICK(*page, "productTab_0");
            QCOMPARE(desk->selectedType(), 0);
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productCard_401"));
            // The products tab's pane is the editor: a tap on a product opens it there.
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailSave"));
            KMT_CLICK(*page, "productCard_401");
            QTRY_COMPARE(desk->productDetailCtrl()->nameText(), QStringLiteral("Cà phê sữa đá"));
            QTRY_VERIFY(page->find(QStringLiteral("productDetailDelete"))->isVisible());
            // Product 401 already tracks stock, and for such a product the switch may be seen but
            // not turned.
            QVERIFY(
                !page->find(QStringLiteral("productDetailInventorySwitch"))->property("enabled").toBool());
        } else {
            KMT_SCREENSHOT(*page, QStringLiteral("product_management_phone"));
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The tablet's tab buttons show their titles whole, the chosen one beside its check mark too.
    void tabletTabTitlesReadWhole() {
        // Sets its own entries instead of using setTabs: there two tabs have no name from the
        // server and the third has a short one, while this test is about titles of full length.
        QList<DisplayConfigModel> entries;
        for (const auto& [code, position, name] :
             {std::tuple{"SP", 1, "Sản phẩm"}, std::tuple{"NSP", 2, "Nhóm sản phẩm"},
              std::tuple{"NBK", 3, "Nhóm bán kèm"}}) {
            DisplayConfigModel e;
            e.code = QLatin1String(code);
            e.active = true;
            e.position = position;
            e.displayName = QString::fromUtf8(name);
            entries.append(e);
        }
        page->appInfor.listDisplayConfig = entries;
        page->appInfor.convertListDisplayConfigToMap();
        auto* host = page->start(new ProductWindowManageCtrlImp(page->services(true)));
        QVERIFY(load(QStringLiteral("ProductWindowsManagementPage.qml"), true, host));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productTab_2"));
        // Nine cases: the check mark takes room in the chosen button and its neighbours share the
        // row, so each title is checked under each selection.
        for (const int chosen : {0, 1, 2}) {
            host->selectTab(chosen);
            for (const int type : {0, 1, 2}) {
                QQuickItem* tab = page->find(QStringLiteral("productTab_%1").arg(type));
                QVERIFY(tab);
                // An empty string means that nothing of the tab is cut off by the button row. It
                // is retried because the buttons take their new widths some time after the
                // selection has changed.
                QTRY_COMPARE(test::notWhole(tab, page->find(QStringLiteral("productTabButtons"))), QString());
            }
        }
        QCOMPARE(page->find(QStringLiteral("productTabTitle_1"))->property("text").toString(),
                 QStringLiteral("Nhóm sản phẩm"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void managementPageWithoutTabs_data() { test::layouts(); }
    // setTabs is left out on purpose: the configuration stays empty, and both hosts must still
    // load their page and leave the tab area blank.
    void managementPageWithoutTabs() {
        QFETCH(bool, tablet);
        BaseController* host =
            tablet ? static_cast<BaseController*>(new ProductWindowManageCtrlImp(page->services(tablet)))
                   : new ProductManageCtrlImp(page->services(tablet));
        page->start(host);
        QVERIFY(load(tablet ? QStringLiteral("ProductWindowsManagementPage.qml")
                            : QStringLiteral("ProductManagementPage.qml"),
                     tablet, host));
        // Without a PRODUCT_GROUP entry the title falls back to a text that differs between the
        // layouts.
        QCOMPARE(page->find(QStringLiteral("productManagementTitle"))->property("title").toString(),
                 tablet ? QStringLiteral("Tất cả sản phẩm") : QStringLiteral("Quản lý sản phẩm"));
        QVERIFY(!page->find(QStringLiteral("productTab_0")));
        // The list view may be absent or may exist hidden; both count as no list. The first half
        // of the condition also keeps the second from calling through a null item.
        QVERIFY(!page->find(QStringLiteral("productListView")) ||
                !page->find(QStringLiteral("productListView"))->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void productList_data() { test::layouts(); }
    // Shows the product page by itself in both layouts, unlike showProductList, which puts the
    // tablet's list inside the management page. The group chips, the group sheet and the typed
    // barcode are followed on phones.
    void productList() {
        QFETCH(bool, tablet);
        auto* ctrl = page->start(new ProductCtrlImp(page->services(tablet)));
        QVERIFY(load(QStringLiteral("ProductPage.qml"), tablet, ctrl));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productCard_401"));
        QCOMPARE(pagesText(*page, "productName_401"), QStringLiteral("Cà phê sữa đá"));
        QCOMPARE(pagesText(*page, "productPrice_401"), QStringLiteral("29,000 ₫"));
        QCOMPARE(pagesText(*page, "productStock_401"), QStringLiteral("Kho: 12 | Đơn vị tính: Ly"));
        QCOMPARE(pagesText(*page, "productStock_402"), QStringLiteral("Đơn vị tính: Ly"));
        // A product sold in one unit: a tap on its unit line neither shows units nor opens it.
        QSignalSpy opened(ctrl, &ProductCtrl::detailRequested);
        KMT_CLICK(*page, "productStock_402");
        // There is no event to wait for when nothing should happen, so a sheet or an opened
        // product is given 100 ms to turn up before its absence is checked.
        QTest::qWait(100);
        QVERIFY(!page->find(QStringLiteral("selectUnitName_0")));
        QCOMPARE(opened.size(), 0);
        // A product sold in two units shows them in a sheet from its unit line, the primary one
        // marked.
        KMT_CLICK(*page, "productStock_401");
        // Row 1 is the last of the two units, so once it is there the sheet has its rows and the
        // checks below need no waiting.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("selectUnitName_1"));
        QCOMPARE(pagesText(*page, "selectUnitName_1"), QStringLiteral("Thùng"));
        QCOMPARE(pagesText(*page, "selectUnitPrice_1"), QStringLiteral("650,000"));
        QVERIFY(page->find(QStringLiteral("selectUnitMain_0"))->isVisible());
        QVERIFY(!page->find(QStringLiteral("selectUnitMain_1"))->isVisible());
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("product_units_tablet")
                                     : QStringLiteral("product_units_phone"));
        KMT_CLICK(*page, "selectUnitClose");
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("selectUnitName_1"));
        if (!tablet) {
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupChip_1"));
            KMT_CLICK(*page, "productGroupChip_1");
            // Chip 1 is the second group of the reply, 303; the chips hold no entry for all
            // products in front of the groups.
            QTRY_COMPARE(ctrl->selectedGroupId().toLongLong(), 303);
            KMT_CLICK(*page, "productGroupSheetButton");
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupSheetCell_301"));
            // The sheet's grid lays its cells out as it opens, and a grid that turns out short
            // asks the next page by itself: the count starts once both are done.
            KMT_TRY_AT_REST(page->find(QStringLiteral("productGroupSheetCell_301")));
            QTRY_COMPARE(ctrl->runningActions(), 0);
            // Taken at rest, so that a request after this point can come only from the taps that
            // follow.
            const auto listPages =
                page->server.requestsTo("GET", "/api/client/page/product/category-get-with-paging").size();
            // The cell marks group 301 and the skip button closes the sheet without loading it:
            // the marked group and the loaded list may differ from here on.
            KMT_CLICK(*page, "productGroupSheetCell_301");
            KMT_CLICK(*page, "skipButton");
            KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("productGroupSheetCell_301"));
            // Skipped: the chip strip marks the group last tapped, the list stays as it was.
            QCOMPARE(ctrl->selectedGroupId().toLongLong(), 301);
            QCOMPARE(
                page->server.requestsTo("GET", "/api/client/page/product/category-get-with-paging").size(),
                listPages);

            // Without a camera the code is typed (or typed by a hand-held scanner) and looked up.
            QVERIFY(!ctrl->hasCamera());
            KMT_CLICK(*page, "productBarcode");
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productBarcodeField"));
            KMT_TYPE_TEXT(*page, "productBarcodeField", "A/1");
            // Return does what a hand-held scanner's closing key does, so the typed and the
            // scanned code take the same way.
            QTest::keyClick(&page->window(), Qt::Key_Return);
            QTRY_COMPARE(
                page->server.requestsTo("GET", "/api/client/page/product/find-by-barcode/A/1").size(), 1);
            // The slash in the code must go out as %2F. Sent plain, A/1 would read as two segments
            // of the path and address something other than the code.
            QCOMPARE(page->server.requestsTo("GET", "/api/client/page/product/find-by-barcode/A/1")
                         .first()
                         .rawPath,
                     QStringLiteral("/api/client/page/product/find-by-barcode/A%2F1"));
            // The product found takes the place of the list: 401 disappears and 402 is the one row
            // left.
            KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("productCard_401"));
            QTRY_COMPARE(ctrl->rows().size(), 1);
            QCOMPARE(ctrl->rows().first().id, 402);
        }
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("product_list_tablet") : QStringLiteral("product_list_phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The phone's group row is 30 high, its chips and the group sheet's button whole in it.
    void phoneGroupRowIs30High() {
        QVERIFY(showProductList(false));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupChip_1"));
        QQuickItem* row = page->find(QStringLiteral("productGroupRow"));
        QVERIFY(row);
        QCOMPARE(row->height(), 30.0);
        // Both chips are checked because there are two groups; the name is passed along so that a
        // failure says which item it was.
        for (const char* name : {"productGroupChip_0", "productGroupChip_1", "productGroupSheetButton"}) {
            QQuickItem* item = page->find(QString::fromLatin1(name));
            QVERIFY2(item, name);
            QVERIFY2(item->height() <= 30.0, name);
            QCOMPARE(test::notWhole(item, row), QString());
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A card's foot line: the stock and its divider whenever the product tracks stock, then the
    // unit when it has one.
    void productCardFootLine_data() {
        test::layoutColumns();
        QTest::addColumn<bool>("tracked");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("foot");
        for (const bool tablet : {false, true}) {
            test::layoutRow(tablet, "stock and unit") << true << "Ly"
                                                      << "Kho: 12 | Đơn vị tính: Ly";
            // The bar and the blanks around it belong to the stock part, so the expected text ends
            // in a blank when no unit follows.
            test::layoutRow(tablet, "stock without unit") << true << ""
                                                          << "Kho: 12 | ";
            test::layoutRow(tablet, "unit without stock") << false << "Ly"
                                                          << "Đơn vị tính: Ly";
        }
    }
    void productCardFootLine() {
        QFETCH(bool, tablet);
        QFETCH(bool, tracked);
        QFETCH(QString, unit);
        QJsonObject product = pagesProduct(405, "BM01", "Bánh mì", tracked);
        // Overwrites the unit that pagesProduct put in; the empty string is what a product without
        // a unit has.
        product.insert("unit", unit);
        // Replaces the reply of init, and has to come before the page is shown because the list
        // asks as it opens. Page 1 keeps its empty reply, so the list ends after this one product.
        page->server.on("GET", "/api/client/page/product/category-get-with-paging",
                        test::FakeReply::json(200, test::acceptedPage(QJsonArray{product})));
        QVERIFY(showProductList(tablet));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productStock_405"));
        // Takes the expected text straight from the row's column, which is why that column is not
        // fetched above.
        QTEST(pagesText(*page, "productStock_405"), "foot");
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void productTiles_data() { test::layouts(); }
    // Checks the tiles by measuring them against each other and against the grid, so the test does
    // not depend on the size of the window.
    void productTiles() {
        QFETCH(bool, tablet);
        ProductCtrl* ctrl = showProductList(tablet);
        QVERIFY(ctrl);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productCard_402"));
        // Tiles: two columns on phones, at most 165 wide on tablets; as wide as 0.8 (phones) or
        // 0.75 (tablets) of their height, the picture across half (0.38 on tablets) of it.
        QQuickItem* first = page->find(QStringLiteral("productCard_401"));
        QQuickItem* second = page->find(QStringLiteral("productCard_402"));
        QQuickItem* grid = page->find(QStringLiteral("productGrid"));
        QVERIFY(grid && grid->isVisible());
        QCOMPARE(first->y(), second->y());
        // Tiles stand 8 apart, so the second begins one tile and 8 after the first. The tolerance
        // of 0.1 takes up rounding in the layout.
        QVERIFY(qAbs(second->x() - first->x() - (first->width() + 8)) < 0.1);
        QCOMPARE(first->width() / first->height(), tablet ? 0.75 : 0.8);
        QCOMPARE(page->find(QStringLiteral("productImage_401"))->height(),
                 first->height() * (tablet ? 0.38 : 0.5));
        if (tablet) {
            QVERIFY(first->width() <= 165);
            // As many columns as it takes, no more: one column fewer would make them too wide.
            const qreal shown = grid->width() - 8;
            // Turns n tiles and n - 1 gaps of 8 back into n. A grid 700 wide shows 692; tiles of
            // 132 give 700 / 140 = 5 columns. Four columns would have been (692 - 24) / 4 = 167
            // wide, above 165, so the fifth is needed.
            const int columns = qRound((shown + 8) / (first->width() + 8));
            QVERIFY(columns > 1);
            QVERIFY((shown - 8 * (columns - 2)) / (columns - 1) > 165);
        } else {
            // Two tiles and the gap between them fill the grid less 8: in a grid 360 wide each
            // tile is 172, since 2 * 172 + 8 = 352.
            QVERIFY(qAbs(2 * first->width() + 8 - (grid->width() - 8)) < 0.1);
        }
        // "See more" under the tiles on desktops only.
        QCOMPARE(page->find(QStringLiteral("productSeeMore"))->isVisible(), tablet);
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("product_tiles_tablet")
                                     : QStringLiteral("product_tiles_phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The grid pages as a list does: a page of tiles (ten on phones, twenty on tablets) and the
    // next page comes at the grid's end.
    // The phone's group sheet reloads its grid from the first page on a pull down.
    void groupSheetRefreshesOnAPullDown() {
        auto* ctrl = page->start(new ProductCtrlImp(page->services(false)));
        QVERIFY(load(QStringLiteral("ProductPage.qml"), false, ctrl));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupSheetButton"));
        KMT_CLICK(*page, "productGroupSheetButton");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupSheetCell_301"));
        // Group 304 is not in the reply of init, so its cell later on can only come from a fresh
        // answer.
        QVERIFY(!page->find(QStringLiteral("productGroupSheetCell_304")));
        // Changed after the sheet has been filled: the new rows stay unseen until something asks
        // again, which is what the pull has to do.
        page->server.on(
            "GET", "/api/client/page/product-group/get-with-paging",
            test::FakeReply::json(200, test::acceptedPage(QJsonArray{pagesGroup(301, "Cà phê", 2),
                                                                     pagesGroup(304, "Mới", 0)})));
        // The number of requests so far doubles as the index of the first one made after the pull.
        const qsizetype asked =
            page->server.requestsTo("GET", "/api/client/page/product-group/get-with-paging").size();
        QVERIFY(pagesPullDown(*page, "productGroupSheetGrid", 160));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupSheetCell_304"));
        const auto pages = page->server.requestsTo("GET", "/api/client/page/product-group/get-with-paging");
        QVERIFY(pages.size() > asked);
        // The first request after the pull must be for page 0. Looking at that one leaves room for
        // a following page, which the sheet asks by itself when its grid turns out short.
        QCOMPARE(pages.at(asked).query.queryItemValue("page"), QStringLiteral("0"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void gridPagesLikeAList_data() { test::layouts(); }
    void gridPagesLikeAList() {
        QFETCH(bool, tablet);
        // One full page of each layout, so that the first reply is as long as the list expects and
        // a further page can follow.
        const int size = tablet ? 20 : 10;
        QJsonArray first;
        for (int i = 0; i < size; ++i)
            first.append(
                pagesProduct(500 + i, QStringLiteral("SP%1").arg(i), QStringLiteral("Món %1").arg(i), false));
        page->server.on("GET", "/api/client/page/product/category-get-with-paging?page=0",
                        test::FakeReply::json(200, test::acceptedPage(first)));
        // One product with an id outside the 500s, so the row that came from the second page can
        // be told from the others.
        page->server.on("GET", "/api/client/page/product/category-get-with-paging?page=1",
                        test::FakeReply::json(200, test::acceptedPage(QJsonArray{
                                                       pagesProduct(600, "SPX", "Món cuối", false)})));
        page->server.on("GET", "/api/client/page/product/category-get-with-paging?page=2",
                        test::FakeReply::json(200, test::acceptedPage(QJsonArray{})));
        // Gives the page numbers in the order they were asked, so a test sees repeats and early
        // requests as well as the last page reached.
        const auto pagesAsked = [this] {
            QStringList pages;
            for (const auto& r :
                 page->server.requestsTo("GET", "/api/client/page/product/category-get-with-paging"))
                pages.append(r.query.queryItemValue(QStringLiteral("page")));
            return pages;
        };
        ProductCtrl* ctrl = showProductList(tablet);
        QVERIFY(ctrl);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productCard_500"));
        QQuickItem* grid = page->find(QStringLiteral("productGrid"));
        // Gives an unwanted early request time to arrive; without the wait the check for a single
        // request could pass too soon.
        QTest::qWait(200);
        // Whether the first page fills the grid depends on the window. When it does not, the grid
        // asks for page 1 by itself, and there is nothing to flick.
        if (grid->property("contentHeight").toReal() > grid->height()) {
            // Filled: nothing more until the end is reached.
            QCOMPARE(pagesAsked(), QStringList{"0"});
            // A hard flick up: the grid stops at its end.
            QVERIFY(QMetaObject::invokeMethod(grid, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -8000)));
        }
        QTRY_VERIFY(pagesAsked().contains(QStringLiteral("1")));
        // Ten rows become 11 on phones and 20 become 21 on tablets. The empty page 2 may or may
        // not have been asked by then; it adds no rows either way.
        QTRY_COMPARE(ctrl->rows().size(), size + 1);
        QCOMPARE(ctrl->rows().last().id, 600);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The group dropdown shows a list icon and "Select Item" until its entries come, then the
    // all-products entry.
    void dropdownHintUntilTheGroupsCome() {
        // The answer is held back for 400 ms so that the hint can be seen. The checks up to the
        // icon are not retried and must run within that time.
        page->server.on(
            "GET", "/api/client/page/product-group/get-all-for-offline",
            test::FakeReply::json(200, test::acceptedPage(QJsonArray{pagesGroup(301, "Cà phê", 2)}), 400));
        QVERIFY(showProductList(true));
        QQuickItem* dropdown = page->find(QStringLiteral("productGroupDropdown"));
        QVERIFY(dropdown && dropdown->isVisible());
        QCOMPARE(dropdown->property("displayText").toString(), QStringLiteral("Select Item"));
        QVERIFY(page->find(QStringLiteral("productGroupDropdownHintIcon"))->isVisible());
        QTRY_COMPARE(dropdown->property("displayText").toString(), QStringLiteral("Tất cả"));
        QVERIFY(!page->find(QStringLiteral("productGroupDropdownHintIcon"))->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The group dropdown opens as a list as high as its entries (the style's popup has no height
    // of its own: it opened as a line), and a click on an entry filters the list by that group.
    void dropdownOpensItsGroupsToTheMouse() {
        ProductCtrl* ctrl = showProductList(true);
        QVERIFY(ctrl);
        QQuickItem* dropdown = page->find(QStringLiteral("productGroupDropdown"));
        QTRY_COMPARE(dropdown->property("displayText").toString(), QStringLiteral("Tất cả"));
        // The entry for all products and the two groups of init. The entry names count from 0, so
        // the last one is productGroupDropdownEntry_2.
        QCOMPARE(dropdown->property("count").toInt(), 3);
        KMT_TRY_AT_REST(dropdown);
        KMT_CLICK(*page, "productGroupDropdown");
        // A popup is an object and not an item in the visual tree, so it is taken from the
        // dropdown's property instead of being looked up by name.
        auto* popup = qvariant_cast<QObject*>(dropdown->property("popup"));
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        KMT_WAIT_FOR_ITEM(*page, "productGroupDropdownEntry_2");
        QQuickItem* last = page->find(QStringLiteral("productGroupDropdownEntry_2"));
        // Every entry shows inside the open list.
        QVERIFY(popup->property("height").toReal() >= 3 * last->height());
        QCOMPARE(last->property("text").toString(), QStringLiteral("Ăn vặt"));
        KMT_SCREENSHOT(*page, QStringLiteral("product_group_dropdown_open"));
        const qsizetype asked =
            page->server.requestsTo("GET", "/api/client/page/product/category-get-with-paging").size();
        // Entry 0 is the one for all products, so entry 1 is the first group, 301.
        KMT_CLICK(*page, "productGroupDropdownEntry_1");
        QTRY_COMPARE(ctrl->selectedIndex(), 1);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QCOMPARE(dropdown->property("displayText").toString(), QStringLiteral("Cà phê (2)"));
        // The request is counted as well as the selection: an index that changes without a new
        // list would leave the old products on show.
        QTRY_VERIFY(
            page->server.requestsTo("GET", "/api/client/page/product/category-get-with-paging").size() >
            asked);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void productEditor_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("editing");
        QTest::newRow("phone, new") << false << false;
        QTest::newRow("phone, edit") << false << true;
        QTest::newRow("tablet, new") << true << false;
        QTest::newRow("tablet, edit") << true << true;
    }
    // Runs one form in four combinations. Editing loads product 401 with its crate; a new product
    // starts empty and goes on to pick a base unit and a VAT rate.
    void productEditor() {
        QFETCH(bool, tablet);
        QFETCH(bool, editing);
        // Has to be registered before the controller and the page are made, because the page
        // decides on its scan button from it.
        page->registry.put<BarcodeScanner>(&scanner);
        // Id 0 asks for a new product; any load in this test is of 401.
        auto* form = page->start(new ProductDetailCtrlImp(page->services(tablet), editing ? 401 : 0));
        QVERIFY(load(QStringLiteral("ProductDetailPage.qml"), tablet, form));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailSave"));
        if (editing) {
            // The form counts as creating until the product has been loaded, so this is the sign
            // that its fields may be read.
            QTRY_COMPARE(form->isCreate(), false);
            QTRY_COMPARE(page->find(QStringLiteral("productDetailNameInput"))->property("text").toString(),
                         QStringLiteral("Cà phê sữa đá"));
            // Stock is tracked: the quantity shows and the purchase price is required.
            QVERIFY(page->find(QStringLiteral("productDetailInventory"))->isVisible());
        }
        // Here the title property holds the translation key and not the shown text, so the keys
        // are compared although translations are installed.
        QCOMPARE(page->find(QStringLiteral("productDetailTitle"))->property("title").toString(),
                 editing ? QStringLiteral("order_titleEditProduct") : QStringLiteral("product_addProduct"));
        QCOMPARE(page->find(QStringLiteral("productDetailDelete"))->isVisible(), editing);
        // Adding another product right after a save makes sense for a new one, and just the phone
        // layout offers it as a button of its own.
        QCOMPARE(page->find(QStringLiteral("productDetailAddMore"))->isVisible(), !tablet && !editing);
        QVERIFY(page->find(QStringLiteral("productDetailSave"))->isVisible());
        // The name input stops at the longest name a save takes.
        QCOMPARE(page->find(QStringLiteral("productDetailNameInput"))->property("maximumLength").toInt(),
                 productNameMaxLength);
        if (editing) {
            // The crate is the one conversion unit; the glass is the base unit.
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailConversionUnit_0"));
            QCOMPARE(pagesText(*page, "productDetailConversionUnit_0"), QStringLiteral("Thùng"));
            QVERIFY(!page->find(QStringLiteral("productDetailConversionUnit_1")));
            QVERIFY(page->find(QStringLiteral("productDetailUnitMoreTitle"))->isVisible());
        } else {
            // The base unit of a new product is picked from the company's list.
            QVERIFY(!page->find(QStringLiteral("productDetailUnitMoreTitle"))->isVisible());
            // The picker lists what this request brought, so opening it before the two units have
            // come would show no row to tap.
            QTRY_COMPARE(form->units()->unitCount(), 2);
            QVERIFY(pagesScrollTo(*page, "productDetailScroll", "productDetailUnitInput"));
            // Tapped once the page has settled: on a loaded machine a tap while the page still
            // moved missed the field, and the picker never opened.
            KMT_TRY_AT_REST(page->find(QStringLiteral("productDetailUnitInput")));
            KMT_CLICK(*page, "productDetailUnitInput");
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("unitPickerRow_1"));
            // Marks the crate; the form takes it over when Done is tapped, and the text is checked
            // after the picker has closed.
            KMT_CLICK(*page, "unitPickerRow_1");
            KMT_CLICK(*page, "unitPickerDone");
            KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("unitPickerDone"));
            QTRY_COMPARE(form->unitText(), QStringLiteral("Thùng"));
            QCOMPARE(page->find(QStringLiteral("productDetailUnitInput"))->property("text").toString(),
                     QStringLiteral("Thùng"));
        }
        // Phones with a camera scan the barcode; the larger layouts take a hand-held scanner's typing.
        QCOMPARE(page->find(QStringLiteral("productDetailScanBarcode"))->isVisible(), !tablet);
        if (!editing) {
            // Turning on the VAT shows its chips with none chosen.
            QVERIFY(!page->find(QStringLiteral("productDetailVat_8"))->isVisible());
            // Calls the form instead of tapping the switch, so what follows shows that the page
            // reacts to the form's state.
            form->changeTax(true);
            QTRY_VERIFY(page->find(QStringLiteral("productDetailVat_8"))->isVisible());
            QVERIFY(pagesScrollTo(*page, "productDetailScroll", "productDetailVat_8"));
            KMT_CLICK(*page, "productDetailVat_8");
            // The rate is a variant, so it can also hold no rate at all; the comparison asks for
            // the number 8 and not its text.
            QCOMPARE(form->vatRate(), QVariant(8));
        }
        KMT_SCREENSHOT(*page, QStringLiteral("product_editor_%1_%2")
                                  .arg(tablet ? QStringLiteral("tablet") : QStringLiteral("phone"),
                                       editing ? QStringLiteral("edit") : QStringLiteral("new")));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The form as it reads: groups, toppings and the area before the prices; an input's message
    // follows the typing without a save.
    void editorOrderAndTypingChecks_data() { test::layouts(); }
    // Uses a new product, so the name starts empty without having been touched. That state and the
    // emptied name look alike in the field and differ in the message.
    void editorOrderAndTypingChecks() {
        QFETCH(bool, tablet);
        auto* form = page->start(new ProductDetailCtrlImp(page->services(tablet), 0));
        QVERIFY(load(QStringLiteral("ProductDetailPage.qml"), tablet, form));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailSave"));
        // The position is relative to the item's parent, so these comparisons mean something as
        // long as the sections share one parent.
        const auto yOf = [&](const char* name) { return page->find(QLatin1String(name))->y(); };
        QVERIFY(yOf("productDetailBarcode") < yOf("productDetailGroups"));
        QVERIFY(yOf("productDetailGroups") < yOf("productDetailToppings"));
        QVERIFY(yOf("productDetailToppings") < yOf("productDetailArea"));
        QVERIFY(yOf("productDetailArea") < yOf("productDetailInPrice"));
        QVERIFY(yOf("productDetailInPrice") < yOf("productDetailOutPrice"));

        // An empty name alone is no error yet: the message waits until the user has typed and
        // emptied the field.
        QVERIFY(!page->find(QStringLiteral("productDetailNameError"))->isVisible());
        KMT_TYPE_TEXT(*page, "productDetailNameInput", "Trà");
        QCOMPARE(form->nameText(), QStringLiteral("Trà"));
        QVERIFY(!page->find(QStringLiteral("productDetailNameError"))->isVisible());
        // One Backspace for each of the three letters of "Trà", sent to the window and so to the
        // input that has the focus.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&page->window(), Qt::Key_Backspace);
        QCOMPARE(form->nameText(), QString());
        // Emptied by the user: the message shows at once, and goes with the next letter.
        QTRY_VERIFY(page->find(QStringLiteral("productDetailNameError"))->isVisible());
        QVERIFY(!form->nameError().isEmpty());
        KMT_TYPE_TEXT(*page, "productDetailNameInput", "T");
        QTRY_VERIFY(!page->find(QStringLiteral("productDetailNameError"))->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Next on the name goes to the code, on the code to the barcode and on the barcode to the
    // purchase price; the system keyboard shows Next on each of them.
    void editorNextKeysLeadDownTheForm_data() { test::layouts(); }
    // Starts with one tap on the name and from there uses nothing but Return, so a step that goes
    // wrong makes the next one start from the wrong field.
    void editorNextKeysLeadDownTheForm() {
        QFETCH(bool, tablet);
        auto* form = page->start(new ProductDetailCtrlImp(page->services(tablet), 0));
        QVERIFY(load(QStringLiteral("ProductDetailPage.qml"), tablet, form));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailSave"));
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("loadingOverlay"));
        QVERIFY(pagesScrollTo(*page, "productDetailScroll", "productDetailName"));
        KMT_CLICK(*page, "productDetailNameInput");
        QTRY_VERIFY(page->find(QStringLiteral("productDetailNameInput"))->hasActiveFocus());
        // The first name is the labelled field, which holds the enter key's kind, and the second
        // is the part that takes the focus. The price field takes it itself and so has no Input
        // ending.
        const std::pair<const char*, const char*> steps[] = {
            {"productDetailName", "productDetailCodeInput"},
            {"productDetailCode", "productDetailBarcodeInput"},
            {"productDetailBarcode", "productDetailInPrice"}};
        for (const auto& [from, to] : steps) {
            QCOMPARE(page->find(QLatin1String(from))->property("enterKey").toInt(), int(Qt::EnterKeyNext));
            QTest::keyClick(&page->window(), Qt::Key_Return);
            QTRY_VERIFY2(page->find(QLatin1String(to))->hasActiveFocus(), to);
        }
        // The purchase price's keypad comes up on phones only.
        QCOMPARE(page->find(QStringLiteral("productDetailInPriceKeys"))->isVisible(), !tablet);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The editor's text inputs show a clear button while they hold text; it empties the input and
    // the form's text, and the name's message shows as for any emptying.
    void editorTextInputsClear_data() {
        // Two layouts by four inputs make eight rows. The form's property is kept as bytes because
        // QObject::property takes a C string.
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("formText");
        const std::pair<const char*, const char*> inputs[] = {
            {"productDetailName", "nameText"},
            {"productDetailCode", "codeText"},
            {"productDetailBarcode", "barcodeText"},
            {"productDetailDescription", "descriptionText"}};
        for (bool tablet : {false, true})
            for (const auto& [input, formText] : inputs)
                QTest::addRow("%s, %s", tablet ? "tablet" : "phone", input)
                    << tablet << QString::fromLatin1(input) << QByteArray(formText);
    }
    // One body serves four inputs: the names of the field and its clear button are built from the
    // row's input, and the form's text is read by property name.
    void editorTextInputsClear() {
        QFETCH(bool, tablet);
        QFETCH(QString, input);
        QFETCH(QByteArray, formText);
        auto* form = page->start(new ProductDetailCtrlImp(page->services(tablet), 0));
        QVERIFY(load(QStringLiteral("ProductDetailPage.qml"), tablet, form));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailSave"));
        // The loading overlay takes every tap until the form's lists have come.
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("loadingOverlay"));
        const QString field = input + QStringLiteral("Input");
        const QString clear = input + QStringLiteral("Clear");
        QVERIFY(pagesScrollTo(*page, "productDetailScroll", qPrintable(input)));
        QVERIFY(!page->find(clear)->isVisible());
        KMT_TYPE_TEXT(*page, field, "Ab1");
        // Reads the form and not the input, so a field that shows the text without passing it on
        // would fail here.
        QCOMPARE(form->property(formText.constData()).toString(), QStringLiteral("Ab1"));
        QTRY_VERIFY(page->find(clear)->isVisible());
        KMT_CLICK(*page, clear);
        QCOMPARE(form->property(formText.constData()).toString(), QString());
        QCOMPARE(page->find(field)->property("text").toString(), QString());
        QVERIFY(!page->find(clear)->isVisible());
        // Of the four inputs the name is the one with a message for being empty.
        if (input == QLatin1String("productDetailName"))
            QTRY_VERIFY(page->find(QStringLiteral("productDetailNameError"))->isVisible());
        // A text the form puts in later still shows.
        form->setProperty(formText.constData(), QStringLiteral("Cà phê"));
        // In QML a script's assignment to a property ends the binding on it. Clearing must
        // therefore leave the input still following the form, which a text set from the form's
        // side shows.
        QCOMPARE(page->find(field)->property("text").toString(), QStringLiteral("Cà phê"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The name and the code take emoji out as they are typed, with the filter every form shares;
    // letters with their tone marks stay, and the other text inputs keep what was typed. The
    // input still follows the form afterwards.
    void editorInputsTakeOutEmoji_data() {
        // The rows differ in the field as well as the text: name and code filter, the description
        // does not.
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("formText");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        for (bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, sun in the name", layout)
                << tablet << QStringLiteral("productDetailName") << QByteArray("nameText")
                << QString::fromUtf8("Cà ☀phê") << QString::fromUtf8("Cà phê");
            // The emoji stand between letters and digits that stay, so taking them out must
            // neither lose nor shift the neighbours: SP, 0 and 1 close up to SP01.
            QTest::addRow("%s, star and cup in the code", layout)
                << tablet << QStringLiteral("productDetailCode") << QByteArray("codeText")
                << QString::fromUtf8("SP⭐0☕1") << QStringLiteral("SP01");
            QTest::addRow("%s, tone marks in the name", layout)
                << tablet << QStringLiteral("productDetailName") << QByteArray("nameText")
                << QString::fromUtf8("Bánh mì ốp la") << QString::fromUtf8("Bánh mì ốp la");
            // The counter-case: the same sun that the name drops is kept here, so a filter put on
            // all inputs would be noticed.
            QTest::addRow("%s, sun in the description", layout)
                << tablet << QStringLiteral("productDetailDescription") << QByteArray("descriptionText")
                << QString::fromUtf8("Nắng ☀") << QString::fromUtf8("Nắng ☀");
        }
    }
    void editorInputsTakeOutEmoji() {
        QFETCH(bool, tablet);
        QFETCH(QString, input);
        QFETCH(QByteArray, formText);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        auto* form = page->start(new ProductDetailCtrlImp(page->services(tablet), 0));
        QVERIFY(load(QStringLiteral("ProductDetailPage.qml"), tablet, form));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailSave"));
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("loadingOverlay"));
        const QString field = input + QStringLiteral("Input");
        QVERIFY(pagesScrollTo(*page, "productDetailScroll", qPrintable(input)));
        // Typed through the input, because the filter works on typing; a text set on the form
        // would not show whether it does.
        KMT_TYPE_TEXT(*page, field, typed);
        QCOMPARE(form->property(formText.constData()).toString(), kept);
        QCOMPARE(page->find(field)->property("text").toString(), kept);
        // Taking out a character rewrites the input's text, which could cut its link to the form;
        // a later text from the form shows that the link holds.
        form->setProperty(formText.constData(), QStringLiteral("Trà đào"));
        QCOMPARE(page->find(field)->property("text").toString(), QStringLiteral("Trà đào"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void numberKeypadsOnPhones_data() { test::layouts(); }
    // Tablets go through the same focus change but must show no keypad, so the last part is left
    // to phones.
    void numberKeypadsOnPhones() {
        QFETCH(bool, tablet);
        auto* form = page->start(new ProductDetailCtrlImp(page->services(tablet), 0));
        QVERIFY(load(QStringLiteral("ProductDetailPage.qml"), tablet, form));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailSave"));
        // Given the reason a tap would give, without depending on where the field lies in the
        // scrolled form.
        page->find(QStringLiteral("productDetailOutPrice"))->forceActiveFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(page->find(QStringLiteral("productDetailOutPrice"))->hasActiveFocus());
        QCOMPARE(page->find(QStringLiteral("productDetailOutPriceKeys"))->isVisible(), !tablet);
        if (!tablet) {
            KMT_SCREENSHOT(*page, QStringLiteral("product_editor_keypad_phone"));
            // The keypad edits the editor's sale price.
            QQuickItem* keys = page->find(QStringLiteral("productDetailOutPriceKeys"));
            // Pressing 5 and then 000 makes 5000, shown as 5,000. invokeMethod returns false when
            // the keypad has no such function, so a renamed one fails here and not at the amount.
            for (const char* key : {"5", "000"})
                QVERIFY(QMetaObject::invokeMethod(keys, "press", Q_ARG(QString, QLatin1String(key))));
            QTRY_COMPARE(form->outPriceText(), QStringLiteral("5,000"));
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Off a desktop the editors' amounts are typed where no keypad is bound to them (tablets) and
    // go through the keypad where one is (phones); either way they reach the form.
    void amountsOffADesktopTypeWhereNoKeypadIsBound_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("unitEditor");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        for (bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, purchase price", layout) << tablet << false << "productDetailInPrice"
                                                        << "productDetailInPriceKeys";
            QTest::addRow("%s, sale price", layout) << tablet << false << "productDetailOutPrice"
                                                    << "productDetailOutPriceKeys";
            QTest::addRow("%s, unit rate", layout) << tablet << true << "productUnitRate"
                                                   << "productUnitRateKeys";
            QTest::addRow("%s, unit sale price", layout) << tablet << true << "productUnitSalePrice"
                                                         << "productUnitPriceKeys";
        }
    }
    // Covers the product editor's and the unit editor's amounts with one body. The same keys are
    // typed in each case: on tablets they land in the field, on phones they must have no effect.
    void amountsOffADesktopTypeWhereNoKeypadIsBound() {
        QFETCH(bool, tablet);
        QFETCH(bool, unitEditor);
        QFETCH(QString, field);
        QFETCH(QString, keys);
        // A unit is edited as part of a product, so the unit rows load 401 first and the product
        // rows use a new one.
        auto* form = page->start(new ProductDetailCtrlImp(page->services(tablet), unitEditor ? 401 : 0));
        QObject* shown = form;
        if (unitEditor) {
            // The first unit is taken from this list just below, so the list must have been filled
            // by then.
            QTRY_COMPARE(form->units()->listConversionUnit.size(), 1);
            // Hands the unit editor the crate together with its index 0 in the product's list,
            // which is where the edited unit goes back to.
            shown = page->start(
                new ProductUnitCtrlImp(page->services(tablet),
                                       form->getModelTransfer(form->units()->listConversionUnit.first(), 0)));
            QVERIFY(
                load(tablet ? QStringLiteral("ProductUnitPageW.qml") : QStringLiteral("ProductUnitPage.qml"),
                     tablet, shown));
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productUnitDone"));
        } else {
            QVERIFY(load(QStringLiteral("ProductDetailPage.qml"), tablet, form));
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailSave"));
        }
        // The loading overlay takes every tap until the editor's lists have come.
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("loadingOverlay"));
        QQuickItem* amount = page->find(field);
        QVERIFY(amount);
        // The tests run on a desktop, where the field would take typing in either layout, so the
        // property is set by hand to get the behaviour of a phone or tablet.
        amount->setProperty("desktop", false);
        const QString input = field + QStringLiteral("_labelled_input_field");
        // Read-only is what keeps the typed keys out on phones; on tablets no keypad is bound, so
        // the field has to accept them.
        QCOMPARE(page->find(input)->property("readOnly").toBool(), !tablet);
        const QString before = amount->property("text").toString();
        KMT_TYPE_TEXT(*page, input, "5000");
        QCOMPARE(page->find(keys)->isVisible(), !tablet);
        if (!tablet) {
            // The system keyboard's keys went nowhere; the keypad's do.
            QCOMPARE(amount->property("text").toString(), before);
            // CE comes first because the unit's fields are already filled, with 24 or 650,000.
            // Without it the digits would be added to that amount.
            for (const char* key : {"key_CE", "key_5", "key_000"})
                KMT_CLICK(*page, key);
        }
        // One expected text for both ways in: 5000 typed, or 5 and 000 tapped after the clearing.
        QTRY_COMPARE(amount->property("text").toString(), QStringLiteral("5,000"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The phone keypads carry the save buttons as their bar, so the user saves from the keypad: a
    // new product's "Tạo thêm" and "Lưu" (which first hide the keypad), an edit's one "Lưu".
    void phoneKeypadsCarryTheSaveButtons_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("button");
        QTest::newRow("purchase price, new, add more") << "productDetailInPrice" << false << "AddMore";
        QTest::newRow("sale price, new, save") << "productDetailOutPrice" << false << "Save";
        QTest::newRow("stock, edit, save") << "productDetailInventory" << true << "Save";
    }
    // Saves from the keypad's own buttons and checks the request that goes out, so a button that
    // shows but is not connected would fail.
    void phoneKeypadsCarryTheSaveButtons() {
        QFETCH(QString, keys);
        QFETCH(bool, editing);
        QFETCH(QString, button);
        page->server.on("POST", "/api/client/page/product/create1",
                        test::FakeReply::json(200, test::accepted()));
        page->server.on(
            "PUT", "/api/client/page/product/update1",
            test::FakeReply::json(200, test::accepted(pagesProduct(401, "CF01", "Cà phê", true))));
        // Both replies are registered before, since a row may end in either a create or an update.
        auto* form = page->start(new ProductDetailCtrlImp(page->services(false), editing ? 401 : 0));
        QVERIFY(load(QStringLiteral("ProductDetailPage.qml"), false, form));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailSave"));
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("loadingOverlay"));
        // An edit must be loaded before its prices are set, or the product's answer would write
        // over them. A new product needs a name to be accepted for saving.
        if (editing)
            QTRY_COMPARE(form->isCreate(), false);
        else
            form->setNameText(QStringLiteral("Trà"));
        // The tracked product's purchase price is required.
        form->setInPriceText(QStringLiteral("1,000"));
        form->setOutPriceText(QStringLiteral("5,000"));
        QVERIFY(pagesScrollTo(*page, "productDetailScroll", qPrintable(keys)));
        page->find(keys)->forceActiveFocus(Qt::MouseFocusReason);
        const QString keypad = keys + QStringLiteral("Keys");
        QTRY_VERIFY(page->find(keypad)->isVisible());
        // The buttons are named after the keypad, so the row's field and button together give the
        // name to tap, as in productDetailOutPriceKeysSave.
        QVERIFY(page->find(keypad + QStringLiteral("Save"))->isVisible());
        QCOMPARE(page->find(keypad + QStringLiteral("AddMore"))->isVisible(), !editing);
        KMT_SCREENSHOT(*page, QStringLiteral("product_editor_keypad_bar_%1").arg(keys));
        KMT_CLICK(*page, keypad + button);
        // Creating and updating differ in both the method and the path, so the two are chosen
        // together.
        const char* method = editing ? "PUT" : "POST";
        const QString path = editing ? QStringLiteral("/api/client/page/product/update1")
                                     : QStringLiteral("/api/client/page/product/create1");
        QTRY_COMPARE(page->server.requestsTo(method, path).size(), 1);
        // A new product's buttons hide the keypad before the save; an edit's leaves it.
        if (!editing)
            QVERIFY(!page->find(keypad)->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The desktop types the prices and the stock: a text that would read as no number never
    // stays in the field, and what the field shows is what the save sends.
    void typedAmountsAreSavedAsShown_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // A second point is dropped and the digits move up: 1.2.3 keeps 1.23 and 1..5 keeps 1.5. A
        // closing point goes the same way, so 12.5. stays 12.5. A lone comma counts as the decimal
        // point and gets a 0 in front, giving "0.".
        const std::pair<const char*, const char*> rows[] = {
            {"1.2.3", "1.23"}, {"1..5", "1.5"}, {"12.5.", "12.5"}, {",", "0."}};
        // Three fields by four texts make twelve rows; the text is part of the row's name, in
        // quotes, because it is mostly punctuation.
        for (const char* input : {"productDetailInPrice", "productDetailOutPrice", "productDetailInventory"})
            for (const auto& [typed, shown] : rows)
                QTest::addRow("%s, \"%s\"", input, typed)
                    << QString::fromLatin1(input) << QString::fromLatin1(typed) << QString::fromLatin1(shown);
    }
    void typedAmountsAreSavedAsShown() {
        QFETCH(QString, input);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Allows two decimals in prices, which the texts with a point need. It is set before the
        // form is made.
        page->appInfor.lastCompany.roundScaleUnitPrice = 2;
        page->server.on("POST", "/api/client/page/product/create1",
                        test::FakeReply::json(200, test::accepted()));
        auto* form = page->start(new ProductDetailCtrlImp(page->services(true), 0));
        QVERIFY(load(QStringLiteral("ProductDetailPage.qml"), true, form));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productDetailSave"));
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("loadingOverlay"));
        // Gives the fields valid values first, so that the one typed into below is the only thing
        // that can hold up the save.
        form->setNameText(QStringLiteral("Trà"));
        form->setInPriceText(QStringLiteral("1,000"));
        form->setOutPriceText(QStringLiteral("5,000"));
        form->setInventoryText(QStringLiteral("3"));
        form->keepInventoryTracking();
        QVERIFY(pagesScrollTo(*page, "productDetailScroll", qPrintable(input)));
        KMT_TYPE_TEXT(*page, input, typed);
        QCOMPARE(page->find(input)->property("text").toString(), shown);
        KMT_CLICK(*page, "productDetailSave");
        // A sale price of 0 asks first.
        QTRY_VERIFY(!page->server.requestsTo("POST", "/api/client/page/product/create1").isEmpty() ||
                    !page->feedback.callsOf(QStringLiteral("confirm")).isEmpty());
        // The save waits for a question when the lone comma has left a sale price of 0. Running
        // the question's action answers yes, and the request follows; in the other rows nothing
        // was asked.
        const auto asked = page->feedback.callsOf(QStringLiteral("confirm"));
        if (!asked.isEmpty())
            asked.first().action();
        QTRY_COMPARE(page->server.requestsTo("POST", "/api/client/page/product/create1").size(), 1);
        const QByteArray body =
            page->server.requestsTo("POST", "/api/client/page/product/create1").first().body;
        // The body's part names differ from the form's field names, so the row's input is mapped
        // to the part that carries it.
        const char* part = input == QLatin1String("productDetailInPrice")    ? "purchasePrice"
                           : input == QLatin1String("productDetailOutPrice") ? "salePrice"
                                                                             : "inventoryCount";
        const std::optional<QString> sent = pagesPart(body, part);
        QVERIFY(sent);
        // Compared as numbers, since the sent text may be written differently from the shown one:
        // "0." on the screen and 0 in the body are the same amount.
        QCOMPARE(sent->toDouble(), CurrencyUtils::formatNumberCurrency(shown));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The conversion unit's price holds an amount when the user comes to it: reached by the
    // keyboard's focus the amount is selected and typing replaces it; a tap puts the caret at the
    // end of the amount, so the keys add digits to it. What shows is what Done keeps.
    void unitPriceTypedOverTheFilledAmount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("tapFirst");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a new amount, by the keyboard's focus") << "240000" << false << "240,000";
        // The caret stands behind 650,000, so a 5 makes 6500005, grouped as 6,500,005. Had the
        // amount been selected, the result would be 5.
        QTest::newRow("after a tap the digits follow the amount") << "5" << true << "6,500,005";
        // The price takes whole amounts: the point is not taken.
        QTest::newRow("a point between digits") << "1.5" << false << "15";
        // Keys that give no number leave no text that reads as none: the amount shows, and is, 0.
        QTest::newRow("no number: 0") << ",." << false << "0";
    }
    void unitPriceTypedOverTheFilledAmount() {
        QFETCH(QString, typed);
        QFETCH(bool, tapFirst);
        QFETCH(QString, shown);
        // The product's own controller stays in use behind the unit's page: it supplies the unit
        // to edit and receives the result.
        auto* owner = page->start(new ProductDetailCtrlImp(page->services(true), 401));
        QTRY_COMPARE(owner->isCreate(), false);
        QTRY_COMPARE(owner->units()->listConversionUnit.size(), 1);
        // Gives the base unit a price other than the loaded 29000. At a rate of 24 it would make
        // 240,000, so the amount on show below tells which price the editor took.
        owner->setOutPriceText(QStringLiteral("10,000"));
        // Registered before the unit's page opens, so that Done can go through to its end.
        page->server.on("GET", "/api/client/page/product/check-bar-code",
                        test::FakeReply::json(200, test::accepted()));
        auto* ctrl = page->start(new ProductUnitCtrlImp(
            page->services(true), owner->getModelTransfer(owner->units()->listConversionUnit.first(), 0)));
        QVERIFY(load(QStringLiteral("ProductUnitPageW.qml"), true, ctrl));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productUnitDone"));
        // The unit's own 650,000 must stand, not 24 * 10,000 = 240,000: opening an existing unit
        // does not work its price out again.
        QTRY_COMPARE(page->find(QStringLiteral("productUnitSalePrice"))->property("text").toString(),
                     QStringLiteral("650,000"));
        // The tap goes to the inner text field, where the caret is set. Without it the typing
        // helper gives the field its focus, which selects the amount.
        if (tapFirst)
            KMT_CLICK(*page, "productUnitSalePrice_labelled_input_field");
        KMT_TYPE_TEXT(*page, "productUnitSalePrice", typed);
        QCOMPARE(page->find(QStringLiteral("productUnitSalePrice"))->property("text").toString(), shown);
        KMT_CLICK(*page, "productUnitDone");
        // Done writes into the product's list at the index handed over, so the result is read
        // there. The row with no number must store 0 and not an unset price.
        QTRY_COMPARE(owner->units()->listConversionUnit.first().salePrice,
                     std::optional<double>(CurrencyUtils::formatNumberCurrency(shown)));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Phones: the rate keypad's done key goes on to the sale price; the unit is saved from the
    // price's own done key, with the price the user typed rather than the one the rate made.
    void unitRateDoneGoesOnToThePrice() {
        // Follows the price through three stages: the stored 650,000, the 270,000 worked out from
        // the new rate, and the 250,000 typed last. The last one alone may reach the product.
        auto* owner = page->start(new ProductDetailCtrlImp(page->services(false), 401));
        QTRY_COMPARE(owner->isCreate(), false);
        QTRY_COMPARE(owner->units()->listConversionUnit.size(), 1);
        owner->setOutPriceText(QStringLiteral("10,000"));
        page->server.on("GET", "/api/client/page/product/check-bar-code",
                        test::FakeReply::json(200, test::accepted()));
        auto* ctrl = page->start(new ProductUnitCtrlImp(
            page->services(false), owner->getModelTransfer(owner->units()->listConversionUnit.first(), 0)));
        QVERIFY(load(QStringLiteral("ProductUnitPage.qml"), false, ctrl));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productUnitDone"));
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("loadingOverlay"));
        QTRY_COMPARE(page->find(QStringLiteral("productUnitRate"))->property("text").toString(),
                     QStringLiteral("24"));
        // Kept to show later that the rate keypad's done key stored nothing.
        const std::optional<double> before = owner->units()->listConversionUnit.first().salePrice;
        QSignalSpy closed(ctrl, &ProductUnitCtrl::pageClosed);
        QQuickItem* rateKeys = page->find(QStringLiteral("productUnitRateKeys"));
        QQuickItem* priceKeys = page->find(QStringLiteral("productUnitPriceKeys"));
        page->find(QStringLiteral("productUnitRate"))->forceActiveFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(rateKeys->isVisible());
        // The field holds 24; emptied first, 2 and 7 make 27 and not 2427.
        ctrl->convertRateController()->setText(QString());
        for (const char* key : {"2", "7"})
            QVERIFY(QMetaObject::invokeMethod(rateKeys, "press", Q_ARG(QString, QLatin1String(key))));
        // 27 times the base price of 10,000. A new rate works the price out again, unlike opening
        // the unit.
        QTRY_COMPARE(page->find(QStringLiteral("productUnitSalePrice"))->property("text").toString(),
                     QStringLiteral("270,000"));
        // Raises the signal of the done key directly; on this keypad it has to move on to the
        // price instead of closing the page.
        QVERIFY(QMetaObject::invokeMethod(rateKeys, "confirmed"));
        QTRY_VERIFY(priceKeys->isVisible());
        QVERIFY(!rateKeys->isVisible());
        // Allows time for a close that should not come, so that the count of 0 below means
        // something.
        QTest::qWait(200);
        QCOMPARE(closed.size(), 0);
        // The worked-out 270,000 is still in the editor alone: the product keeps its old price
        // until the price keypad is confirmed.
        QCOMPARE(owner->units()->listConversionUnit.first().salePrice, before);
        ctrl->salePriceController()->setText(QString());
        // Builds 250000 from 2, 5, 0 and 000 after the 270,000 has been emptied.
        for (const char* key : {"2", "5", "0", "000"})
            QVERIFY(QMetaObject::invokeMethod(priceKeys, "press", Q_ARG(QString, QLatin1String(key))));
        QTRY_COMPARE(page->find(QStringLiteral("productUnitSalePrice"))->property("text").toString(),
                     QStringLiteral("250,000"));
        QVERIFY(QMetaObject::invokeMethod(priceKeys, "confirmed"));
        QTRY_COMPARE(closed.size(), 1);
        // Both values are checked because they come from different keypads: the typed price must
        // win over 270,000 while the rate stays at the new 27.
        QCOMPARE(owner->units()->listConversionUnit.first().salePrice, std::optional<double>(250000.0));
        QCOMPARE(owner->units()->listConversionUnit.first().convertRate, 27.0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void unitEditorPage_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("editing");
        QTest::newRow("phone, new") << false << false;
        QTest::newRow("phone, edit") << false << true;
        QTest::newRow("tablet, new") << true << false;
        QTest::newRow("tablet, edit") << true << true;
    }
    void unitEditorPage() {
        QFETCH(bool, tablet);
        QFETCH(bool, editing);
        page->registry.put<BarcodeScanner>(&scanner);
        // Product 401 is the owner even for a new unit, since a unit is added to an existing
        // product, and its crate is what the duplicate check below runs into.
        auto* owner = page->start(new ProductDetailCtrlImp(page->services(tablet), 401));
        QTRY_COMPARE(owner->isCreate(), false);
        QTRY_COMPARE(owner->units()->listConversionUnit.size(), 1);
        owner->setOutPriceText(QStringLiteral("29,000"));
        // Left empty for a new unit; the index is left empty with it below, so the two always
        // agree on whether a unit is being edited.
        std::optional<ConversionUnit> unit;
        if (editing)
            unit = owner->units()->listConversionUnit.first();
        // The optional is written with its type because the conditional operator cannot find a
        // common type for a plain 0 and nullopt.
        auto* ctrl = page->start(new ProductUnitCtrlImp(
            page->services(tablet),
            owner->getModelTransfer(unit, editing ? std::optional<qsizetype>(0) : std::nullopt)));
        QVERIFY(load(tablet ? QStringLiteral("ProductUnitPageW.qml") : QStringLiteral("ProductUnitPage.qml"),
                     tablet, ctrl));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productUnitDone"));
        QTRY_COMPARE(ctrl->unitCount(), 2);
        // The phone opens the editor as a page with its own title; in the tablet's file no item of
        // that name exists.
        if (!tablet)
            QCOMPARE(page->find(QStringLiteral("productUnitTitle"))->property("title").toString(),
                     editing ? QStringLiteral("productDetail_editUnit")
                             : QStringLiteral("productDetail_addUnitMore"));
        else
            QVERIFY(!page->find(QStringLiteral("productUnitTitle")));
        QCOMPARE(page->find(QStringLiteral("productUnitScanBarcode"))->isVisible(), !tablet);
        // The description stands in a field of its own under its label, not typed into.
        QQuickItem* description = page->find(QStringLiteral("productUnitDescriptionInput"));
        QVERIFY(description && description->isVisible());
        QVERIFY(description->property("readOnly").toBool());
        QVERIFY(description->height() > 20);
        if (editing) {
            QTRY_COMPARE(page->find(QStringLiteral("productUnitNameInput"))->property("text").toString(),
                         QStringLiteral("Thùng"));
            // Compared with the controller's text and not a literal, so the check is about the
            // link between them and not the wording.
            QCOMPARE(description->property("text").toString(), ctrl->description());
            QCOMPARE(page->find(QStringLiteral("productUnitRate"))->property("text").toString(),
                     QStringLiteral("24"));
        } else {
            KMT_CLICK(*page, "productUnitNameInput");
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("unitPickerRow_1"));
            KMT_CLICK(*page, "unitPickerRow_1");
            KMT_CLICK(*page, "unitPickerDone");
            KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("unitPickerDone"));
            // The crate is already a conversion unit of this product.
            QTRY_COMPARE(page->feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
            // Refused means that the field stays empty as well: a message with the unit still
            // filled in would let it be saved twice.
            QCOMPARE(ctrl->unitNameText(), QString());
        }
        KMT_SCREENSHOT(*page, QStringLiteral("product_unit_%1_%2")
                                  .arg(tablet ? QStringLiteral("tablet") : QStringLiteral("phone"),
                                       editing ? QStringLiteral("edit") : QStringLiteral("new")));
        // Done without a sale price shows the message under the input.
        ctrl->salePriceController()->setText(QString());
        KMT_CLICK(*page, "productUnitDone");
        // Waited for, because the message shows in answer to the tap. The page is still open to
        // show it, so Done did not go through.
        QTRY_VERIFY(page->find(QStringLiteral("productUnitSalePrice_labelled_input_error"))->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void unitDetailSheet_data() { test::layouts(); }
    // Creates a unit by name. The two layouts use files of their own with the same item names, so
    // one body drives both.
    void unitDetailSheet() {
        QFETCH(bool, tablet);
        auto* ctrl = page->start(new UnitDetailCtrlImp(page->services(tablet)));
        QVERIFY(load(tablet ? QStringLiteral("UnitDetailPageW.qml") : QStringLiteral("UnitDetailPage.qml"),
                     tablet, ctrl));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("unitDetailCreate"));
        KMT_TYPE_TEXT(*page, "unitDetailNameInput", "Két");
        QCOMPARE(ctrl->unitNameText(), QStringLiteral("Két"));
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("unit_detail_tablet") : QStringLiteral("unit_detail_phone"));
        KMT_CLICK(*page, "unitDetailCreate");
        // The request is the result that matters here; its answer, unit 13, comes from init.
        QTRY_COMPARE(page->server.requestsTo("POST", "/api/client/page/product/create-product-unit").size(),
                     1);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // On phones a quick second tap on a group row opens its form once, and a save says so once.
    void phoneGroupRowOpensOnceAndSaveSaysSoOnce() {
        // Tabs first, as the management page is opened through the navigator below and reads them
        // then.
        setTabs(true);
        page->server.on("PUT", "/api/client/page/product-group/update",
                        test::FakeReply::json(
                            200, test::acceptedWithReason("Đã lưu nhóm", pagesGroup(301, "Cà phê", 2))));
        // The group's form asks for this list as well; an empty page answers it without adding
        // rows.
        page->server.on("GET", "/api/client/page/topping-group/get-with-paging",
                        test::FakeReply::json(200, test::acceptedPage(QJsonArray{})));
        // Shows the whole set of routes instead of one page, since the test counts how many pages
        // lie on top of each other.
        QVERIFY(page->showNavigator(false, RoutePageProduct::route()));
        page->navigator.open(RoutePageProduct::productManagement);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupRow_301"));
        // The depth with the management page on top; opening the form may add one to it, and
        // saving has to bring it back.
        const int depth = page->navigator.depth();
        KMT_CLICK(*page, "productGroupRow_301");
        KMT_CLICK(*page, "productGroupRow_301");
        QTRY_COMPARE(page->navigator.currentRoute(), RoutePageProduct::libraryDetail);
        // A second page would arrive a little later than the first, so it is given 100 ms before
        // the depth is compared.
        QTest::qWait(100);
        QCOMPARE(page->navigator.depth(), depth + 1);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupSave"));
        QTRY_COMPARE(page->find(QStringLiteral("productGroupName"))->property("text").toString(),
                     QStringLiteral("Cà phê"));
        // The route made this controller, so the test has no pointer to it and takes the one
        // registered under its type.
        auto* form = page->registry.find<ProductGroupDetailCtrl>();
        QVERIFY(form);
        form->save(false);
        QTRY_COMPARE(page->server.requestsTo("PUT", "/api/client/page/product-group/update").size(), 1);
        // A successful save closes the form, which returns to the depth from before the taps.
        QTRY_COMPARE(page->navigator.depth(), depth);
        QTest::qWait(100);
        // Counted after another 100 ms, so a second message from the same save would be included.
        QCOMPARE(page->feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // While a tapped group loads, its form lies under the blocking overlay: the create form it
    // still shows takes no name and no "Thêm". Phones: the group's own route page; tablets: the
    // management page's right pane.
    void aLoadingGroupBlocksItsForm_data() { test::layouts(); }
    void aLoadingGroupBlocksItsForm() {
        // Opens group 301 in the way of each layout, then looks at the time between asking for it
        // and its answer. Both ways end with the save button on show and the group still loading.
        QFETCH(bool, tablet);
        setTabs(true);
        // Held back for 1500 ms, which has to be long enough for the checks and the tap made while
        // the form is blocked.
        page->server.on("GET", "/api/client/page/product-group/by-id/301",
                        test::FakeReply::json(200, test::accepted(pagesGroup(301, "Cà phê", 2)), 1500));
        page->server.on("GET", "/api/client/page/topping-group/get-with-paging",
                        test::FakeReply::json(200, test::acceptedPage(QJsonArray{})));
        ProductGroupDetailCtrl* form = nullptr;
        if (tablet) {
            auto* host = new ProductWindowManageCtrlImp(page->services(true));
            page->start(host);
            QVERIFY(load(QStringLiteral("ProductWindowsManagementPage.qml"), true, host));
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupRow_301"));
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupSave"));
            form = host->productGroupDetailCtrl();
            KMT_CLICK(*page, "productGroupRow_301");
        } else {
            // The phone's controller starts loading as soon as it is started, so there is no row
            // to tap as on the tablet.
            form = page->start(new ProductGroupDetailCtrlImp(page->services(false), 301));
            QVERIFY(load(QStringLiteral("ProductGroupDetailRoutePage.qml"), false, form));
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupSave"));
        }
        QQuickItem* save = page->find(QStringLiteral("productGroupSave"));
        QList<QQuickItem*> overlays;
        // Walks the window's items level by level and collects every overlay, because more than
        // one page or pane may have an item of this name and a lookup by name gives a single one.
        QList<QQuickItem*> pending{page->window().contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->objectName() == QLatin1String("loadingOverlay"))
                overlays.append(item);
            pending.append(item->childItems());
        }
        // The overlay over the group's form: the one that holds the save button in its box.
        const QPointF at = save->mapToScene(QPointF(save->width() / 2, save->height() / 2));
        // True when a visible overlay's box, in scene coordinates, holds the middle of the save
        // button. An overlay over another pane does not count.
        const auto covering = [&] {
            for (QQuickItem* overlay : overlays)
                if (overlay->isVisible() &&
                    overlay->mapRectToScene(QRectF(0, 0, overlay->width(), overlay->height())).contains(at))
                    return true;
            return false;
        };
        // Loading must have begun before the next two checks, which describe the form while it
        // waits.
        QTRY_VERIFY(form->isLoadingOverlay());
        QVERIFY(form->isCreate());
        // The tap that follows goes to this same point of the window and not to the button by
        // name, so whatever lies on top receives it.
        QVERIFY(covering());
        // A tap on "Thêm" meanwhile makes no group.
        QTest::mouseClick(&page->window(), Qt::LeftButton, {}, at.toPoint());
        // Leaving the create state means that the group has come; the overlay must go with it, and
        // the name be filled in.
        QTRY_VERIFY(!form->isCreate());
        QTRY_VERIFY(!covering());
        QCOMPARE(page->find(QStringLiteral("productGroupName"))->property("text").toString(),
                 QStringLiteral("Cà phê"));
        // Checked at the end, so a create request set off by the tap would have had the whole
        // loading time to arrive.
        QVERIFY(page->server.requestsTo("POST", "/api/client/page/product-group/create").isEmpty());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void groupForm_data() { test::layouts(); }
    // Shows the group's route page in both layouts for an existing group, where deleting is
    // offered and the button saves instead of adding.
    void groupForm() {
        QFETCH(bool, tablet);
        auto* form = page->start(new ProductGroupDetailCtrlImp(page->services(tablet), 301));
        QVERIFY(load(QStringLiteral("ProductGroupDetailRoutePage.qml"), tablet, form));
        QTRY_COMPARE(form->isCreate(), false);
        QTRY_COMPARE(page->find(QStringLiteral("productGroupName"))->property("text").toString(),
                     QStringLiteral("Cà phê"));
        QVERIFY(page->find(QStringLiteral("productGroupDelete"))->isVisible());
        // This title property holds the translation key, so the key is compared. On a form that
        // still creates, the button is the one for adding.
        QCOMPARE(page->find(QStringLiteral("productGroupSave"))->property("title").toString(),
                 QStringLiteral("productGroupDetail_save"));
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("group_form_tablet") : QStringLiteral("group_form_phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// Pages need a window, so this program runs with a GUI application, unlike the management test
// beside it.
QTEST_MAIN(TestProductPages)
#include "tst_product_pages.moc"
