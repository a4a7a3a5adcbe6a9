// The stock documents' pages in both layouts with controllers filled from a server on loopback:
// the list with its totals, chips and days (the detail beside it on tablets), the document
// detail, the goods-receipt picker with its form and sheets, the discount sheet and the supplier
// picker. With KMT_SCREENSHOT_DIR set, each page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/controller/create_import_warehouse_ctrl.h"
#include "kmt_feat_rs_inoutward/features/discount/controller/discount_ctrl.h"
#include "kmt_feat_rs_inoutward/features/select_customer/controller/bottom_sheet_list_search_controller.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_ctrl.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/search_outline.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::rs_inoutward;

namespace {

// A row of the list with its type and date always sent. The productTypes of 2 is the figure
// theList() expects on the entry, not the quantity of 3.
QJsonObject pagesRow(qint64 id, int type, const QString& date, double total) {
    return {
        {"id", id},          {"type", type},  {"date", date},         {"no", QStringLiteral("NK%1").arg(id)},
        {"productTypes", 2}, {"quantity", 3}, {"totalAmount", total}, {"customerName", "Công ty Sữa Việt"}};
}

// The full document behind row 11 of the list. Its figures agree with each other: 3 at 500,000
// make 1,500,000, less 150,000 discount and plus 50,000 costs gives the 1,400,000 that the row
// shows too.
QJsonObject pagesDocument() {
    return {{"id", 11},
            {"type", 1},
            {"typeDesc", "Nhập kho"},
            {"date", "2024-02-15T09:30:00"},
            {"no", "NK11"},
            {"supplierName", "Công ty Sữa Việt"},
            {"quantity", 3},
            {"amount", 1500000},
            {"discountAmount", 150000},
            {"costAmount", 50000},
            {"totalAmount", 1400000},
            {"description", "Hàng đầu tháng"},
            {"detail", QJsonArray{QJsonObject{{"productName", "Sữa tươi"},
                                              {"unitName", "Hộp"},
                                              {"quantity", 3},
                                              {"unitPrice", 500000},
                                              {"amount", 1500000},
                                              {"totalAmount", 1500000}}}}};
}

// A product for the goods-receipt picker; one number serves as its product id, its product-unit id
// and the end of its name. The flag tracked decides whether its stock line is seen, and which
// sheet a tap on it opens.
QJsonObject pagesProduct(qint64 ppu, bool tracked) {
    return {{"productProductUnitId", ppu},
            {"productId", ppu},
            {"productName", QStringLiteral("Sản phẩm %1").arg(ppu)},
            {"unit", "Hộp"},
            {"unitId", 2},
            {"purchasePrice", 25000},
            {"inventoryTracking", tracked},
            {"inventoryCount", 12},
            {"isPrimary", true}};
}

// Reads an item's text by its object name. A missing item gives "<missing name>" instead of a null
// pointer, so a comparison fails with the name in its message, and QTRY_COMPARE can go on asking
// while the item is still being created.
QString pagesText(test::WindowDriver& harness, const QString& name) {
    QQuickItem* item = harness.find(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

} // namespace

// Loads the real QML pages in a window. A test has the fixture start a controller, shows a page on
// it, waits for the loads and then looks items up by object name. Most tests run twice, as phone
// and as tablet, from the rows of test::layouts().
class TestWarehousePages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // Takes the services from the fixture for the wanted layout and puts the fixed clock in, so
    // that 15 February 2024 counts as today on the pages.
    RsInOutWardServices pagesServices(bool tablet) {
        RsInOutWardServices s = RsInOutWardServices::with(page->services(tablet));
        s.clock = &page->clock;
        return s;
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // The expected texts are looked up with qtTrId() as well, so the translations have to be
        // in place before the first page is built.
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // Prepares rights, display configuration and replies before a test creates its controller,
    // since the controllers begin to load as soon as they are started.
    void init() {
        page = std::make_unique<test::PageFixture>();
        page->clock.setNow(QDateTime(QDate(2024, 2, 15), QTime(10, 20, 35)));
        page->appInfor.lastCompany.id = 2001;
        // Signed in with every right: both chips.
        page->permission.grantFromLogin(Permission::knownCodes());
        QList<DisplayConfigModel> entries;
        // RS_INOUT_WARD is the entry of the feature as a whole; NK and XK are the two kinds that
        // give the chips. Tests switch single entries off and rebuild the map.
        for (const auto& [code, name, position] :
             {std::tuple{"RS_INOUT_WARD", "Kho hàng", 1}, std::tuple{"NK", "Nhập kho", 2},
              std::tuple{"XK", "Xuất kho", 3}}) {
            DisplayConfigModel e;
            e.code = QString::fromLatin1(code);
            // The names hold letters outside Latin-1, so unlike the codes they must be read as
            // UTF-8.
            e.displayName = QString::fromUtf8(name);
            e.position = position;
            e.active = true;
            entries.append(e);
        }
        page->appInfor.listDisplayConfig = entries;
        // Has to follow every change to the list, the later ones in the tests included, because
        // the map is not updated by itself.
        page->appInfor.convertListDisplayConfigToMap();
        // Two receipts of the same day: one day header with a count of 2, and a total equal to
        // their sum, 1,400,000 and 1,500,000.
        page->server.on(
            "GET", WarehouseUrl::getAll,
            test::FakeReply::json(
                200, test::accepted(QJsonObject{
                         {"inWardAmount", 2900000},
                         {"outWardAmount", 0},
                         {"inOutWardList", QJsonArray{pagesRow(11, 1, "2024-02-15T09:30:00", 1400000),
                                                      pagesRow(12, 1, "2024-02-15T14:30:00", 1500000)}}})));
        // One page each: the lists ask page 1 while their rows do not fill the view.
        page->server.on(
            "GET", WarehouseUrl::getAll + "?page=1",
            test::FakeReply::json(200, test::accepted(QJsonObject{{"inOutWardList", QJsonArray{}}})));
        page->server.on("GET", WarehouseUrl::urlGetWarehouseDetail(11),
                        test::FakeReply::json(200, test::accepted(pagesDocument())));
        // A single supplier. On tablets the receipt form shows it without a choice having been
        // made, and the supplier picker's test expects its id 5.
        page->server.on(
            "GET", WarehouseUrl::customers,
            test::FakeReply::json(200, test::acceptedPage({QJsonObject{{"id", 5},
                                                                       {"comId", 2001},
                                                                       {"name", "Công ty Sữa Việt"},
                                                                       {"code", "KH1"},
                                                                       {"phoneNumber", "0901"}}})));
        page->server.on("GET", WarehouseUrl::productGroups,
                        test::FakeReply::json(200, test::acceptedPage({QJsonObject{
                                                       {"id", 3}, {"comId", 2001}, {"name", "Đồ uống"}}})));
        // Product 1 is tracked in stock and product 2 is not. They become the picker's indices 0
        // and 1, so openProduct(0) leads to the line editor and openProduct(1) to the add-stock
        // sheet.
        page->server.on(
            "GET", WarehouseUrl::products,
            test::FakeReply::json(200, test::acceptedPage({pagesProduct(1, true), pagesProduct(2, false)})));
        page->server.on("GET", WarehouseUrl::products + "?page=1",
                        test::FakeReply::json(200, test::acceptedPage({})));
    }
    void cleanup() { page.reset(); }

    void theList_data() { test::layouts(); }
    // Follows the list from its totals to an opened day, on tablets on to the detail beside it,
    // and then to the other chip.
    void theList() {
        QFETCH(bool, tablet);
        auto* list = page->start(new WarehouseCtrlImp(pagesServices(tablet)));
        // The two layouts are separate QML pages; the shared object names let one test serve both.
        const QUrl url(
            tablet
                ? QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/warehouse/ui/WarehouseDesktopPage.qml")
                : QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/warehouse/ui/WarehousePage.qml"));
        QVERIFY(page->show(url, list, tablet));
        QTRY_COMPARE(list->loadedCount(), 2);
        // The rows' items are created some time after the data is in, so the header is waited for
        // before items are looked up without a wait.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("warehouseDay_2024-02-15"));
        QVERIFY(page->find(QStringLiteral("warehouseChip_1")));
        QVERIFY(page->find(QStringLiteral("warehouseChip_2")));
        QCOMPARE(pagesText(*page, "warehouseImportTotal"),
                 QStringLiteral("2,900,000 ") + qtTrId("wareHouse_vnd"));
        // The issues' total is there but hidden while the receipts chip is selected. It shows at
        // the end of the test with the same reply, so it is the chip that decides and not the
        // amount of 0.
        QVERIFY(!page->find(QStringLiteral("warehouseExportTotal"))->isVisible());
        QCOMPARE(pagesText(*page, "warehouseDayCount_2024-02-15"), QStringLiteral("(2)"));
        QCOMPARE(pagesText(*page, "warehouseDayLabel_2024-02-15"), qtTrId("home_today"));
        // Days start closed, and a closed day has no items for its documents at all.
        QVERIFY(!page->find(QStringLiteral("warehouseEntry_11")));
        KMT_CLICK(*page, "warehouseDay_2024-02-15");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("warehouseEntry_11"));
        // The product count and the document number stand either side of a thin upright rule.
        QQuickItem* types = page->find(QStringLiteral("warehouseEntryTypes_11"));
        QQuickItem* rule = page->find(QStringLiteral("warehouseEntryRule_11"));
        QQuickItem* number = page->find(QStringLiteral("warehouseEntryNo_11"));
        QVERIFY(rule->isVisible());
        // One pixel wide, and below it must have a height as well: without one it would count as
        // visible and still not be seen.
        QCOMPARE(rule->width(), 1.0);
        QVERIFY(rule->height() > 0);
        QCOMPARE(types->property("text").toString(), qtTrId("wareHouse_quantity") + QStringLiteral(": 2"));
        QCOMPARE(number->property("text").toString(),
                 qtTrId("wareHouse_shipment") + QStringLiteral(": NK11"));
        // The rule starts at or after the end of the product count and ends before the number
        // begins. The x values can be compared directly only while the three items share a parent.
        QVERIFY(rule->x() >= types->x() + types->width() && rule->x() + 1 <= number->x());
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("warehouse_tablet") : QStringLiteral("warehouse_phone"));
        // Only the wide layout has a detail pane. It shows its empty state until a document is
        // tapped.
        if (tablet) {
            QVERIFY(page->find(QStringLiteral("warehouseEmptyDetail"))->isVisible());
            KMT_CLICK(*page, "warehouseEntry_11");
            QTRY_COMPARE(pagesText(*page, "warehouseDetailNo"), QStringLiteral("NK11"));
            // The opened row is tinted in the shared blue at a tenth of its strength; the others
            // stay white.
            QQuickItem* tint = page->find(QStringLiteral("warehouseEntryTint_11"));
            // The tint is an item of its own with an opacity of 0.1, laid into the row. The row's
            // own colour has to be fully transparent while it is open, as the check of its alpha
            // below shows; a white ground is what the other row keeps.
            QVERIFY(tint && tint->isVisible());
            QCOMPARE(tint->property("color").value<QColor>(), QColor(0, 116, 189));
            QCOMPARE(tint->opacity(), 0.1);
            QCOMPARE(
                page->find(QStringLiteral("warehouseEntry_11"))->property("color").value<QColor>().alpha(),
                0);
            // The second document was not tapped, so its tint exists but stays hidden.
            QVERIFY(!page->find(QStringLiteral("warehouseEntryTint_12"))->isVisible());
            QCOMPARE(page->find(QStringLiteral("warehouseEntry_12"))->property("color").value<QColor>(),
                     QColor(Qt::white));
            QCOMPARE(pagesText(*page, "warehouseDetailTotal"),
                     QStringLiteral("1,400,000 ") + qtTrId("wareHouse_vnd"));
            // The kind's pill takes an eighth of the screen's width, also in the narrower pane.
            QCOMPARE(page->find(QStringLiteral("warehouseDetailClassify"))->width(),
                     page->window().width() / 8.0);
            KMT_SCREENSHOT(*page, QStringLiteral("warehouse_tablet_detail"));
        }
        // The server answers with the same rows for either type, so the switch is seen from the
        // selected type and from the total on show.
        KMT_CLICK(*page, "warehouseChip_2");
        QTRY_COMPARE(list->selectedType(), 2);
        QTRY_VERIFY(page->find(QStringLiteral("warehouseExportTotal"))->isVisible());
        // Comes last, so that QML warnings from any step of the test are caught.
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void anEmptyBodyWithoutEitherEntry_data() { test::layouts(); }
    void anEmptyBodyWithoutEitherEntry() {
        QFETCH(bool, tablet);
        // Keeps the feature's own entry active and switches off both kinds, which is what takes
        // the body away.
        for (DisplayConfigModel& e : page->appInfor.listDisplayConfig)
            e.active = e.code == QLatin1String("RS_INOUT_WARD");
        page->appInfor.convertListDisplayConfigToMap();
        auto* list = page->start(new WarehouseCtrlImp(pagesServices(tablet)));
        const QUrl url(
            tablet
                ? QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/warehouse/ui/WarehouseDesktopPage.qml")
                : QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/warehouse/ui/WarehousePage.qml"));
        QVERIFY(page->show(url, list, tablet));
        QTRY_COMPARE(list->runningActions(), 0);
        QVERIFY(!list->hasBody());
        // The button is still in the page but hidden, so it is looked up first and then asked
        // whether it is visible.
        QVERIFY(!page->find(QStringLiteral("warehouseAdd"))->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The add button makes a goods receipt whenever the page has a body, whichever of the two
    // entries is active: the all-types list shows every document.
    void theAddButtonStandsWithEitherEntry_data() {
        // The column hidden names the entry to switch off; an empty string matches no code and
        // leaves all of them active.
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<bool>("shown");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, both shown", layout) << tablet << QString() << true;
            QTest::addRow("%s, receipts hidden", layout) << tablet << "NK" << true;
            QTest::addRow("%s, issues hidden", layout) << tablet << "XK" << true;
        }
    }
    void theAddButtonStandsWithEitherEntry() {
        QFETCH(bool, tablet);
        QFETCH(QString, hidden);
        QFETCH(bool, shown);
        // Sets every entry anew, so that the one named in hidden is the only inactive one.
        for (DisplayConfigModel& e : page->appInfor.listDisplayConfig)
            e.active = e.code != hidden;
        page->appInfor.convertListDisplayConfigToMap();
        auto* list = page->start(new WarehouseCtrlImp(pagesServices(tablet)));
        const QUrl url(
            tablet
                ? QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/warehouse/ui/WarehouseDesktopPage.qml")
                : QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/warehouse/ui/WarehousePage.qml"));
        QVERIFY(page->show(url, list, tablet));
        QTRY_COMPARE(list->runningActions(), 0);
        QVERIFY(list->hasBody());
        // One chip for each active kind. The button must not depend on which of them is left.
        QCOMPARE(list->filters().size(), hidden.isEmpty() ? 2 : 1);
        // The page's own button (the list section's search row names its unused "+" alike).
        QQuickItem* add = nullptr;
        // Walks the item tree level by level from the window's content, since find() could return
        // the other item of the same name. It stops at the first one that is also of the button's
        // type.
        QList<QQuickItem*> pending{page->window().contentItem()};
        while (!pending.isEmpty() && !add) {
            QQuickItem* item = pending.takeFirst();
            // The class name of a type written in QML carries a generated ending, so just its
            // beginning can be compared.
            if (item->objectName() == QLatin1String("warehouseAdd") &&
                QByteArray(item->metaObject()->className()).startsWith("KMTElevatedButton"))
                add = item;
            pending.append(item->childItems());
        }
        QVERIFY(add);
        QCOMPARE(add->isVisible(), shown);
        // A button that is meant to be seen also needs a height; visible alone would be true for
        // one squeezed to nothing.
        QCOMPARE(add->height() > 0, shown);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theDetail_data() { test::layouts(); }
    void theDetail() {
        QFETCH(bool, tablet);
        // The detail page stands on its own here, with a controller made straight from the
        // document's id instead of by a tap in the list.
        auto* detail = page->start(new WarehouseDetailCtrlImp(pagesServices(tablet), 11));
        QVERIFY(page->show(
            QUrl(QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/warehouse/ui/WarehouseDetailPage.qml")),
            detail, tablet));
        QTRY_COMPARE(pagesText(*page, "warehouseDetailNo"), QStringLiteral("NK11"));
        // The reply's "2024-02-15T09:30:00" is shown with a blank for the "T" and without the
        // seconds.
        QCOMPARE(pagesText(*page, "warehouseDetailTime"), QStringLiteral("2024-02-15 09:30"));
        QCOMPARE(pagesText(*page, "warehouseDetailPartner"), QStringLiteral("Công ty Sữa Việt"));
        // The number first, then the time and the partner, once the column has laid them out.
        const auto rowY = [&](const char* name) { return page->find(QString::fromLatin1(name))->y(); };
        // Tried repeatedly, because the positions are 0 until the column has been laid out. The y
        // values are relative to the parent, which is enough for rows of the same column.
        QTRY_VERIFY(rowY("warehouseDetailNoRow") < rowY("warehouseDetailTimeRow"));
        QTRY_VERIFY(rowY("warehouseDetailTimeRow") < rowY("warehouseDetailPartnerRow"));
        QCOMPARE(pagesText(*page, "warehouseDetailDiscount"),
                 QStringLiteral("150,000 ") + qtTrId("wareHouse_vnd"));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("warehouseDetailLine_0"));
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("warehouse_detail_tablet")
                                     : QStringLiteral("warehouse_detail_phone"));
        // Copying the number has to be confirmed to the user by exactly one message.
        KMT_CLICK(*page, "warehouseDetailCopy");
        QTRY_COMPARE(page->feedback.callsOf("snackBar").size(), 1);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void thePickerWithItsForm_data() { test::layouts(); }
    // Walks through a whole receipt: pick a product, confirm its line, look at the form or the
    // bar, then open the add-stock sheet and the payment sheet.
    void thePickerWithItsForm() {
        QFETCH(bool, tablet);
        auto* form = page->start(new CreateImportWarehouseCtrlImp(pagesServices(tablet)));
        QVERIFY(page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/create_import_warehouse/"
                                               "ui/SelectProductImportWarehousePage.qml")),
                           form, tablet));
        QTRY_COMPARE(form->rows().size(), 2);
        // The picker loads more than products, so the rows alone don't mean that it is at rest.
        QTRY_COMPARE(form->runningActions(), 0);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("importWarehouseProduct_0"));
        // The stock line of an untracked product keeps its room, unseen.
        QCOMPARE(page->find(QStringLiteral("importWarehouseStock_0"))->opacity(), 1.0);
        // Hidden by its opacity and not by visible: a transparent item still takes its place in a
        // layout, so the tiles of both kinds stay aligned.
        QCOMPARE(page->find(QStringLiteral("importWarehouseStock_1"))->opacity(), 0.0);
        QVERIFY(page->find(QStringLiteral("importWarehouseUnit_0"))->isVisible());
        // The first page came with rows, so the entry for loading more is offered.
        QVERIFY(page->find(QStringLiteral("importWarehouseSeeMore"))->property("isShow").toBool());
        // A grid of tiles at most 160 wide on tablets and 130 on phones, 5 apart, as wide as 0.75
        // of their height, the picture 100 (tablets) or 83 (phones) high across the top.
        QQuickItem* first = page->find(QStringLiteral("importWarehouseProduct_0"));
        // The two tiles stand side by side, so their distance gives the grid's gap: from one left
        // edge to the next it is one tile's width plus 5.
        QQuickItem* second = page->find(QStringLiteral("importWarehouseProduct_1"));
        QVERIFY(page->find(QStringLiteral("importWarehouseProductsGrid"))->isVisible());
        QCOMPARE(first->y(), second->y());
        QCOMPARE(second->x() - first->x(), first->width() + 5);
        QVERIFY(first->width() <= (tablet ? 160 : 130));
        // Held as a ratio, because the width itself depends on how many tiles fit into the window.
        QCOMPARE(first->width() / first->height(), 0.75);
        QCOMPARE(page->find(QStringLiteral("importWarehousePicture_0"))->height(), tablet ? 100.0 : 83.0);
        const auto colourOf = [&](const char* name) {
            return page->find(QString::fromLatin1(name))->property("color").value<QColor>();
        };
        if (!tablet) {
            // The selected tab's title and mark in dark blue, the others' titles in grey.
            QCOMPARE(colourOf("importWarehouseTabName_0"), QColor(0x00, 0x46, 0x71));
            // The colours are compared as values, so a change of the shared palette has to be made
            // here too.
            QCOMPARE(colourOf("importWarehouseTabIndicator_0"), QColor(0x00, 0x46, 0x71));
            QCOMPARE(colourOf("importWarehouseTabName_1"), QColor(0x9B, 0xA3, 0xB1));
        }
        if (tablet) {
            // The groups: "all" chosen in blue with its forward arrow, the others in black.
            QCOMPARE(colourOf("importWarehouseGroupName_0"), QColor(0, 116, 189));
            QCOMPARE(colourOf("importWarehouseGroupArrow_0"), QColor(0, 116, 189));
            // Group 0 is the "all" entry; group 1 is the one the server sent.
            QCOMPARE(colourOf("importWarehouseGroupName_1"), QColor(Qt::black));
            QVERIFY(page->find(QStringLiteral("importWarehouseGroupArrow_1"))->isVisible());
        }
        // The purchase price of 25,000, grouped by thousands.
        QCOMPARE(pagesText(*page, "importWarehousePrice_0"), QStringLiteral("25,000 ₫"));
        // A tap on the tracked product opens the line editor, it does not add the product yet.
        KMT_CLICK(*page, "importWarehouseProduct_0");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("importWarehouseUpdate"));
        // The line starts with a quantity of 1, so its amount equals the price.
        QTRY_COMPARE(pagesText(*page, "importWarehouseLineAmount"), QStringLiteral("25,000"));
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("import_line_tablet") : QStringLiteral("import_line_phone"));
        // The product counts as chosen from here on; its mark on the tile and the count both
        // follow the confirmed line.
        KMT_CLICK(*page, "importWarehouseUpdate");
        QTRY_COMPARE(form->selectedCount(), 1);
        QTRY_VERIFY(page->find(QStringLiteral("importWarehouseChosen_0"))->isVisible());
        // Tablets show the form beside the products, with the line and the total in it. Phones
        // have no room for it and show a bar with the count and the amount instead.
        if (tablet) {
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("importWarehouseLine_0"));
            QCOMPARE(pagesText(*page, "importWarehouseSupplierText"), QStringLiteral("Công ty Sữa Việt"));
            // The money unit carries its own blank: one blank between the amount and "₫".
            QCOMPARE(pagesText(*page, "importWarehouseTotalValue"), QStringLiteral("25,000 ₫"));
        } else {
            // The bar appears with the first line, so it is waited for before its place is
            // measured.
            QTRY_VERIFY(page->find(QStringLiteral("importWarehouseContinue"))->isVisible());
            QCOMPARE(pagesText(*page, "importWarehouseContinueCount"), QStringLiteral("1"));
            QCOMPARE(pagesText(*page, "importWarehouseContinueAmount"), QStringLiteral("25,000 ₫"));
            // The bar stands 12 from the window's edges; the count rides in a badge on the cart,
            // the amount after it and the way on at the bar's end.
            QQuickItem* bar = page->find(QStringLiteral("importWarehouseContinue"));
            // Mapped to the scene because the item's own x and y are relative to its parent, while
            // the distances are measured from the window's edges.
            const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
            const QSizeF window = page->window().size();
            QCOMPARE(barRect.left(), 12.0);
            QCOMPARE(barRect.right(), window.width() - 12);
            QCOMPARE(barRect.bottom(), window.height() - 12);
            const auto sceneRect = [&](const char* name) {
                QQuickItem* item = page->find(QString::fromLatin1(name));
                return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            };
            const QRectF cart = sceneRect("importWarehouseContinueCart");
            const QRectF badge = sceneRect("importWarehouseContinueBadge");
            // The badge's centre lies within the cart and above the cart's middle, so it rides on
            // the upper part of the icon and not beside it.
            QVERIFY(cart.contains(badge.center()));
            QVERIFY(badge.center().y() < cart.center().y());
            QVERIFY(sceneRect("importWarehouseContinueAmount").left() >= cart.right());
            // The label ends 12 inside the bar's right edge, the same distance that the bar keeps
            // from the window.
            QCOMPARE(sceneRect("importWarehouseContinueLabel").right(), barRect.right() - 12);
        }
        // The add-stock sheet of an untracked product.
        form->openProduct(1);
        // Index 1 is the untracked product, and for it the picker opens this sheet instead of the
        // line editor.
        QCOMPARE(form->sheet(), QStringLiteral("addInventory"));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("importWarehouseInventorySwitch"));
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("import_stock_tablet") : QStringLiteral("import_stock_phone"));
        form->closeSheet();
        // The payment sheet.
        form->openPayment();
        // The sheet takes the receipt's total: one line of 25,000, with no discount and no other
        // costs.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("importWarehousePayMethod_1"));
        QCOMPARE(pagesText(*page, "importWarehousePayTotal"), QStringLiteral("25,000 ₫"));
        // None of the three methods is drawn as selected when the sheet opens.
        for (int method = 0; method < 3; ++method)
            QCOMPARE(page->find(QStringLiteral("importWarehousePayMethod_%1").arg(method))
                         ->property("color")
                         .value<QColor>(),
                     QColor(Qt::white));
        // The third method is the one that asks for a text of its own, so the box for it appears
        // after this tap.
        KMT_CLICK(*page, "importWarehousePayMethod_2");
        QTRY_COMPARE(form->paymentMethod(), 2);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("importWarehouseOtherPayment"));
        // "Khác": a box 100 high, which takes the focus as it shows.
        QCOMPARE(page->find(QStringLiteral("importWarehouseOtherPayment"))->height(), 100.0);
        // The focus arrives after the box has become visible, hence the repeated try.
        QTRY_VERIFY(page->find(QStringLiteral("importWarehouseOtherPayment"))->hasActiveFocus());
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("import_pay_tablet") : QStringLiteral("import_pay_phone"));
        form->closeSheet();
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The other costs' sheet opens with its amount in focus: the keypad and its confirm key are
    // up at once, and what is typed there is the receipt's other costs. Once the sheet opened
    // with neither until the figure was tapped.
    void theOtherCostsOpenWithTheirKeypad_data() { test::layouts(); }
    void theOtherCostsOpenWithTheirKeypad() {
        QFETCH(bool, tablet);
        auto* form = page->start(new CreateImportWarehouseCtrlImp(pagesServices(tablet)));
        QVERIFY(page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/create_import_warehouse/"
                                               "ui/SelectProductImportWarehousePage.qml")),
                           form, tablet));
        QTRY_COMPARE(form->rows().size(), 2);
        QTRY_COMPARE(form->runningActions(), 0);
        // The line is added through the controller, as the taps are covered by
        // thePickerWithItsForm(). The receipt needs a line first, so that the total has goods to
        // add the costs to.
        form->openProduct(0);
        form->updateLine();
        QCOMPARE(form->selectedCount(), 1);
        // The goods' amount is kept so that the total can be checked as goods plus costs: 25,000
        // and 5,000 make 30,000.
        const double goods = form->amount();
        // The second round shows that the sheet takes the focus each time it opens, and that
        // confirming again replaces the costs instead of adding to them: the total is still goods
        // plus 5,000, not plus 10,000.
        for (int round = 0; round < 2; ++round) {
            form->openOtherPrice();
            QCOMPARE(form->sheet(), QStringLiteral("otherPrice"));
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("importWarehouseOtherPrice"));
            QTRY_VERIFY(page->find(QStringLiteral("importWarehouseOtherPrice"))->hasActiveFocus());
            QQuickItem* keypad = page->find(QStringLiteral("importWarehouseOtherPriceKeypad"));
            QVERIFY(keypad);
            QTRY_VERIFY(keypad->isVisible());
            // Clears whatever figure the sheet opened with, so that 5 and 000 give 5,000 in both
            // rounds.
            KMT_CLICK(*page, "key_CE");
            KMT_CLICK(*page, "key_5");
            KMT_CLICK(*page, "key_000");
            QTRY_COMPARE(form->otherPriceText(), QStringLiteral("5,000"));
            // The confirm key is what hands the figure over and closes the sheet; before it, the
            // typed text stands in otherPriceText() alone.
            KMT_CLICK(*page, "key_done");
            QTRY_VERIFY(form->sheet().isEmpty());
            QCOMPARE(form->otherPrice(), 5000.0);
            QCOMPARE(form->totalAmount(), goods + 5000);
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Each of the receipt's four sheets stands in the shared sheet frame, with its title and close
    // button, and leaving it by the close button or Esc answers nothing: what was typed in it does
    // not reach the receipt, not even at the next total (the other costs once did).
    void theSheetsLeaveWithoutAnAnswer_data() {
        // Each layout is run with both ways out, which makes four rows. The extra column has to be
        // added after layoutColumns(), because the values are streamed in the order of the
        // columns.
        test::layoutColumns();
        QTest::addColumn<bool>("escape");
        for (bool tablet : {false, true}) {
            test::layoutRow(tablet, "close button") << false;
            test::layoutRow(tablet, "Esc") << true;
        }
    }
    // One line is on the receipt before the sheets are opened, so there are figures that a leaking
    // value could change.
    void theSheetsLeaveWithoutAnAnswer() {
        QFETCH(bool, tablet);
        QFETCH(bool, escape);
        auto* form = page->start(new CreateImportWarehouseCtrlImp(pagesServices(tablet)));
        QVERIFY(page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/create_import_warehouse/"
                                               "ui/SelectProductImportWarehousePage.qml")),
                           form, tablet));
        QTRY_COMPARE(form->rows().size(), 2);
        QTRY_COMPARE(form->runningActions(), 0);
        form->openProduct(0);
        form->updateLine();
        QCOMPARE(form->selectedCount(), 1);
        // The amounts before the first sheet; after each sheet they must be the same again.
        const double goods = form->amount();
        const double total = form->totalAmount();
        // The name the controller gives each sheet, and the text id of the title the frame must
        // show for it.
        const struct {
            QString sheet;
            const char* title;
        } sheets[] = {{QStringLiteral("lineEditor"), "rsInoutward_detailProduct"},
                      {QStringLiteral("addInventory"), "rsInoutward_addInventoryLabel"},
                      {QStringLiteral("otherPrice"), "rsInoutward_otherPrice"},
                      {QStringLiteral("payment"), "rsInoutward_confirmPaymentOrder"}};
        // The sheets are opened one after the other on the same form, so something left behind by
        // one would also show in the checks after the next.
        for (const auto& sheet : sheets) {
            if (sheet.sheet == QLatin1String("lineEditor"))
                form->openProduct(0);
            else if (sheet.sheet == QLatin1String("addInventory"))
                form->openProduct(1);
            else if (sheet.sheet == QLatin1String("otherPrice"))
                form->openOtherPrice();
            else
                form->openPayment();
            QCOMPARE(form->sheet(), sheet.sheet);
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("sheetCloseButton"));
            QTRY_COMPARE(page->find(QStringLiteral("sheetTitle"))->property("text").toString(),
                         qtTrId(sheet.title));
            // Two of the sheets get input that would be seen if it were taken over: a quantity of
            // 7 would make the goods 175,000, and the costs would raise the total by 5,000.
            if (sheet.sheet == QLatin1String("lineEditor")) {
                form->typeQuantity(QStringLiteral("7"));
            } else if (sheet.sheet == QLatin1String("otherPrice")) {
                // The keypad's keys write into the focused figure, so the focus is awaited before
                // they are clicked.
                QTRY_VERIFY(page->find(QStringLiteral("importWarehouseOtherPrice"))->hasActiveFocus());
                KMT_CLICK(*page, "key_CE");
                KMT_CLICK(*page, "key_5");
                KMT_CLICK(*page, "key_000");
                QTRY_COMPARE(form->otherPriceText(), QStringLiteral("5,000"));
            }
            // Esc goes to the window as a real key press, so its way through the focused items to
            // the sheet is tested too.
            if (escape)
                QTest::keyClick(&page->window(), Qt::Key_Escape);
            else
                KMT_CLICK(*page, "sheetCloseButton");
            QTRY_VERIFY(form->sheet().isEmpty());
            // The controller's state changes before the sheet has left the screen. The next round
            // looks for a close button of the same name and could otherwise get the old one.
            KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("sheetCloseButton"));
            QCOMPARE(form->selectedCount(), 1);
            QCOMPARE(form->amount(), goods);
            QCOMPARE(form->otherPrice(), 0.0);
            QCOMPARE(form->totalAmount(), total);
        }
        // The other costs typed and left are not taken up by the next total either.
        form->openProduct(0);
        // Confirming the same product's line again makes the receipt work out its total once more,
        // which is the moment at which a figure left in the other costs' sheet could slip in.
        form->updateLine();
        QTRY_VERIFY(form->sheet().isEmpty());
        QCOMPARE(form->otherPrice(), 0.0);
        QCOMPARE(form->totalAmount(), total);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The picker's search field: corners of 20, 8 above and below, 12 in from either side on
    // phones and 8 on tablets; on phones (once the search is switched on) it stands above the
    // group tabs.
    void thePickersSearchField_data() { test::layouts(); }
    // Measures the field against the parts around it in scene coordinates, as the items have
    // different parents.
    void thePickersSearchField() {
        QFETCH(bool, tablet);
        auto* form = page->start(new CreateImportWarehouseCtrlImp(pagesServices(tablet)));
        QVERIFY(page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/create_import_warehouse/"
                                               "ui/SelectProductImportWarehousePage.qml")),
                           form, tablet));
        QTRY_COMPARE(form->rows().size(), 2);
        QTRY_COMPARE(form->runningActions(), 0);
        // On phones the field exists but is hidden until the search is switched on; tablets show
        // it from the start.
        if (!tablet) {
            QVERIFY(!page->find(QStringLiteral("importWarehouseProductsSearch"))->isVisible());
            form->toggleSearch();
        }
        QQuickItem* field = page->find(QStringLiteral("importWarehouseProductsSearch"));
        QTRY_VERIFY(field->isVisible());
        QCOMPARE(test::searchOutlineOf(field).radius, 20.0);
        // The room around it, inside the products part (the grid spans that part).
        QQuickItem* grid = page->find(QStringLiteral("importWarehouseProductsGrid"));
        // The grid's parent serves as the products part. On tablets that is not the whole window,
        // so the window's width would be the wrong measure.
        const QRectF part = grid->parentItem()->mapRectToScene(
            QRectF(0, 0, grid->parentItem()->width(), grid->parentItem()->height()));
        const QRectF box = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        const qreal side = tablet ? 8 : 12;
        QCOMPARE(box.left() - part.left(), side);
        QCOMPARE(part.right() - box.right(), side);
        // The row that gives the field its room is two levels above it. This follows the nesting
        // in the QML, so a wrapper added or removed there needs a change here.
        QQuickItem* row = field->parentItem()->parentItem();
        const QRectF rowBox = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        QCOMPARE(box.top() - rowBox.top(), 8.0);
        QCOMPARE(rowBox.bottom() - box.bottom(), 8.0);
        if (!tablet) {
            QQuickItem* tabs = page->find(QStringLiteral("importWarehouseTabs"));
            QVERIFY(tabs->isVisible());
            // Tabs and row meet without a gap. The tabs move when the row appears, so the position
            // is tried until the layout has settled.
            QTRY_COMPARE(tabs->mapToScene(QPointF(0, 0)).y(), rowBox.bottom());
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Phones: the search toggle hides the field and empties its search; shown again, the field
    // shows the emptied search, where it kept the old word and the next key searched the old
    // word and the new letter.
    void theToggledSearchShowsItsEmptiedText() {
        // Phones alone, as the toggle belongs to their layout.
        auto* form = page->start(new CreateImportWarehouseCtrlImp(pagesServices(false)));
        QVERIFY(page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/create_import_warehouse/"
                                               "ui/SelectProductImportWarehousePage.qml")),
                           form, false));
        QTRY_COMPARE(form->rows().size(), 2);
        QTRY_COMPARE(form->runningActions(), 0);
        KMT_CLICK(*page, "importWarehouseSearchToggle");
        KMT_WAIT_FOR_ITEM(*page, "importWarehouseProductsSearch");
        KMT_TYPE_TEXT(*page, "importWarehouseProductsSearch", "ca");
        // The typed text reaches the controller with a delay, so the comparison gets a time of its
        // own to wait.
        QTRY_COMPARE_WITH_TIMEOUT(form->searchText(), QStringLiteral("ca"), 5000);

        KMT_CLICK(*page, "importWarehouseSearchToggle");
        KMT_WAIT_FOR_ITEM_GONE(*page, "importWarehouseProductsSearch");
        QCOMPARE(form->searchText(), QString());
        // Not searched again: the rows are still those of the word, and an empty list says so.
        QVERIFY(form->isSearchText());
        // Shows the field once more, and it must now hold the emptied text.
        KMT_CLICK(*page, "importWarehouseSearchToggle");
        KMT_WAIT_FOR_ITEM(*page, "importWarehouseProductsSearch");
        KMT_SHOWS_HELD(*page, "importWarehouseProductsSearch", form->searchText());
        // The real test of the emptied field: one key must search "b". Had the field kept the old
        // word, the controller would get "cab".
        KMT_TYPE_TEXT(*page, "importWarehouseProductsSearch", "b");
        QTRY_COMPARE_WITH_TIMEOUT(form->searchText(), QStringLiteral("b"), 5000);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The line editor's and the add-stock sheet's figures show what the receipt holds after every
    // key, and a letter never reaches them: the figure stays as it was before the letter (it read
    // as 0, so "12a5" held 5, or cut the count). Each takes at most 18 characters.
    void theSheetsFiguresShowWhatTheReceiptHolds_data() {
        // The product's index picks the sheet, 0 for the line editor and 1 for add-stock. The
        // columns keys and holds are what is typed and what both the field and the receipt must
        // have at the end.
        test::layoutColumns();
        QTest::addColumn<int>("product");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("holds");
        for (const bool tablet : {false, true}) {
            test::layoutRow(tablet, "unit price") << 0 << "importWarehouseInPrice_field"
                                                  << "12a345"
                                                  << "12,345";
            // The letter is passed over and the 5 after it still counts: 12, 12, 125.
            test::layoutRow(tablet, "stock price") << 1 << "importWarehouseInventoryPrice_field"
                                                   << "12a5"
                                                   << "125";
            test::layoutRow(tablet, "stock count") << 1 << "importWarehouseInventoryCount_field"
                                                   << "3x"
                                                   << "3";
            // 18 characters as shown, separators included: the decimals past them are refused.
            test::layoutRow(tablet, "unit price past 18") << 0 << "importWarehouseInPrice_field"
                                                          << "123456789012.123456"
                                                          << "123,456,789,012.12";
            // Twelve digits, three separators, the point and two decimals make 18 characters. The
            // third decimal is refused and not rounded, as rounding would turn the figure into a
            // 13-digit number.
            test::layoutRow(tablet, "stock price past 18") << 1 << "importWarehouseInventoryPrice_field"
                                                           << "999999999999.999"
                                                           << "999,999,999,999.99";
            test::layoutRow(tablet, "stock count past 18") << 1 << "importWarehouseInventoryCount_field"
                                                           << "123456789012.123456"
                                                           << "123,456,789,012.12";
        }
    }
    void theSheetsFiguresShowWhatTheReceiptHolds() {
        QFETCH(bool, tablet);
        QFETCH(int, product);
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, holds);
        auto* form = page->start(new CreateImportWarehouseCtrlImp(pagesServices(tablet)));
        QVERIFY(page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/create_import_warehouse/"
                                               "ui/SelectProductImportWarehousePage.qml")),
                           form, tablet));
        QTRY_COMPARE(form->rows().size(), 2);
        QTRY_COMPARE(form->runningActions(), 0);
        form->openProduct(product);
        // The fields for the stock's count and price are shown only once the sheet's switch is on.
        if (product == 1)
            form->setIsShowInventory(true);
        KMT_WAIT_FOR_ITEM(*page, field);
        KMT_TRY_AT_REST(page->find(field));
        // The receipt's text to compare with is chosen by the field's name, so a new count field
        // needs "Count" in its name. Both price fields are held in inPriceText().
        const bool count = field.contains(QLatin1String("Count"));
        const auto held = [form, count] { return count ? form->inventoryCountText() : form->inPriceText(); };
        // Typed afresh over what the sheet opened with (a price, the hint).
        QMetaObject::invokeMethod(page->find(field), "selectAll");
        // Compares the field with the receipt after each key and not just at the end, so a figure
        // that goes wrong at the letter and recovers later is found as well.
        KMT_TYPE_SHOWS_HELD(*page, field, keys, held);
        QCOMPARE(held(), holds);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The form as a page of its own, as phones have it; there are no layout rows, since tablets
    // show the form beside the products.
    void theFormPage() {
        auto* form = page->start(new CreateImportWarehouseCtrlImp(pagesServices(false)));
        // The products have to be loaded before openProduct(0) below can refer to one of them.
        QTRY_COMPARE(form->runningActions(), 0);
        // The page is shown on a host that wraps the receipt's controller. The lines stay in the
        // form, and the host's presence is what makes formPageOpen() true.
        auto* host = page->start(new ImportWarehouseFormHost(form));
        QVERIFY(page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/create_import_warehouse/"
                                               "ui/CreateImportWarehousePage.qml")),
                           host, false));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("importWarehousePlaceholder"));
        QVERIFY(form->formPageOpen());
        // The empty form shows its placeholder; a confirmed line takes its place.
        form->openProduct(0);
        form->updateLine();
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("importWarehouseLine_0"));
        KMT_SCREENSHOT(*page, QStringLiteral("import_form_phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theDiscountSheet_data() { test::layouts(); }
    void theDiscountSheet() {
        QFETCH(bool, tablet);
        // The sheet works on an amount of 2,000,000, and the last value, left empty here, means
        // that there is no VAT choice to make.
        auto* sheet = page->start(
            new DiscountCtrlImp(pagesServices(tablet), DiscountModel{2000000, 0.0, 0.0, std::nullopt}));
        QVERIFY(page->show(
            QUrl(QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/discount/ui/DiscountBody.qml")), sheet,
            tablet));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("discountKeyboard"));
        QCOMPARE(pagesText(*page, "discountInput"), QStringLiteral("0"));
        // The mode switch: a light grey box; the current mode's chip white, the other of the box's grey.
        const auto colourOf = [&](const char* name) {
            // Reads the colour at the moment of the call, so it can be used in the repeated tries
            // after the mode has changed.
            return page->find(QString::fromLatin1(name))->property("color").value<QColor>();
        };
        const QColor switchGrey(0xF4, 0xF4, 0xF4);
        QCOMPARE(colourOf("discountModes"), switchGrey);
        QCOMPARE(colourOf("discountModeValue"), QColor(Qt::white));
        QCOMPARE(colourOf("discountModePercent"), switchGrey);
        // The switch changes the mode first and the colours follow it, so both are awaited: the
        // two chips must have traded white and grey.
        KMT_CLICK(*page, "discountModePercent");
        QTRY_VERIFY(sheet->isPercent());
        QTRY_COMPARE(colourOf("discountModePercent"), QColor(Qt::white));
        QCOMPARE(colourOf("discountModeValue"), switchGrey);
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("discount_tablet") : QStringLiteral("discount_phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theDiscountSheetsVatChoice_data() { test::layouts(); }
    void theDiscountSheetsVatChoice() {
        QFETCH(bool, tablet);
        // Here the last value is -4, the mark for a rate not chosen yet. It is a value all the
        // same, and so the sheet offers the choice.
        auto* sheet = page->start(
            new DiscountCtrlImp(pagesServices(tablet), DiscountModel{2000000, 100000.0, 0.0, -4}));
        QVERIFY(page->show(
            QUrl(QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/discount/ui/DiscountBody.qml")), sheet,
            tablet));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("discountVat"));
        // No rate chosen yet: the choice has no name, and no "-4%".
        QCOMPARE(pagesText(*page, "discountVatLabel"), QString());
        KMT_CLICK(*page, "discountVat");
        // The entries are named after their value: "vatEntry" followed by -1, which makes the
        // minus sign part of the number and not a separator.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("vatEntry-1"));
        KMT_CLICK(*page, "vatEntry-1");
        // A negative value again, but a chosen one: it gets a name and is not shown as a
        // percentage.
        QTRY_COMPARE(sheet->taxSelected(), -1);
        QTRY_COMPARE(pagesText(*page, "discountVatLabel"), QStringLiteral("KCT"));
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("discount_vat_tablet") : QStringLiteral("discount_vat_phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A search that finds nothing: the stock documents and the supplier sheet show no text, as
    // their empty lists do; the goods receipt's products say "rsInoutward_errorAddPrice", as
    // their empty list does.
    void aSearchThatFindsNothingSaysWhatTheEmptyListSays_data() {
        // The name in the column list does double duty: it picks the branch in the test, and with
        // "Empty" added it is the object name of the item that shows the text.
        test::layoutColumns();
        QTest::addColumn<QString>("list");
        for (const bool tablet : {false, true})
            for (const char* list : {"warehouse", "supplier", "importWarehouseProducts"})
                test::layoutRow(tablet, list) << QString::fromLatin1(list);
    }
    void aSearchThatFindsNothingSaysWhatTheEmptyListSays() {
        QFETCH(bool, tablet);
        QFETCH(QString, list);
        // The three controllers share this base, so loading, searching and waiting are written
        // once for all of them.
        BaseSearchAppbarController* ctrl = nullptr;
        QString url;
        // Stays empty for the stock documents and the suppliers, which is the text expected of
        // them; only the products' branch sets it.
        QString expected;
        if (list == u"warehouse") {
            // Takes the place of the two receipts from init(), since the list has to be empty
            // before the search as well.
            page->server.on(
                "GET", WarehouseUrl::getAll,
                test::FakeReply::json(200, test::accepted(QJsonObject{{"inOutWardList", QJsonArray{}}})));
            ctrl = page->start(new WarehouseCtrlImp(pagesServices(tablet)));
            url = tablet ? QStringLiteral("warehouse/ui/WarehouseDesktopPage.qml")
                         : QStringLiteral("warehouse/ui/WarehousePage.qml");
        } else if (list == u"supplier") {
            page->server.on("GET", WarehouseUrl::customers,
                            test::FakeReply::json(200, test::acceptedPage({})));
            ctrl = page->start(new BottomSheetListSearchController(pagesServices(tablet)));
            url = QStringLiteral("select_customer/ui/SupplierListBody.qml");
        } else {
            // The same for the products: without rows from the start, the text before and after
            // the search can be compared.
            page->server.on("GET", WarehouseUrl::products,
                            test::FakeReply::json(200, test::acceptedPage({})));
            ctrl = page->start(new CreateImportWarehouseCtrlImp(pagesServices(tablet)));
            url = QStringLiteral("create_import_warehouse/ui/SelectProductImportWarehousePage.qml");
            expected = qtTrId("rsInoutward_errorAddPrice");
        }
        QVERIFY(page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/") + url), ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, list + QStringLiteral("Empty"));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The same item is looked at before and after the search, so it must not be created anew
        // in between.
        QQuickItem* empty = page->find(list + QStringLiteral("Empty"));
        QTRY_VERIFY(empty->isVisible());
        QCOMPARE(empty->property("text").toString(), expected);
        // The replies above don't depend on the keyword, so this search finds nothing whatever
        // word is sent.
        ctrl->search(QStringLiteral("không có"));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Makes sure that the second comparison really looks at a search result and not at the
        // plain empty list once more.
        QVERIFY(ctrl->isSearchText());
        QTRY_VERIFY(empty->isVisible());
        QCOMPARE(empty->property("text").toString(), expected);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theSupplierPicker_data() { test::layouts(); }
    void theSupplierPicker() {
        QFETCH(bool, tablet);
        // The picker is shown by itself here, without the receipt that would take its answer.
        auto* picker = page->start(new BottomSheetListSearchController(pagesServices(tablet)));
        QVERIFY(page->show(QUrl(QStringLiteral(
                               "qrc:/Kmt/Feat/RsInOutWard/features/select_customer/ui/SupplierListBody.qml")),
                           picker, tablet));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("supplierRow_0"));
        QVariant picked;
        // Stands in for the receipt: the choice comes out as a signal with the supplier packed in
        // a QVariant. It is connected before the click, so the answer can't be missed.
        connect(picker, &BottomSheetListSearchController::picked, this,
                [&](const QVariant& v) { picked = v; });
        KMT_CLICK(*page, "supplierRow_0");
        // The variant stays invalid until the signal has come, which makes it the sign to wait
        // for.
        QTRY_VERIFY(picked.isValid());
        QCOMPARE(picked.value<CustomerResponse>().id, 5);
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// Unlike the list's test this one needs a GUI application, because the pages are drawn in a
// window.
QTEST_MAIN(TestWarehousePages)
#include "tst_warehouse_pages.moc"
