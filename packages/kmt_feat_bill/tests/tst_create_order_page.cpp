// The order page in both layouts with a populated controller: the grid's tiles, the cart button's
// count, the panel's lines, marks and VAT rows, and the back controls.

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/debouncer.h"
#include "kmt_feat_bill/order/component/order_line_view.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_picker_sheets.h"
#include "kmt_feat_bill/order/create_order/controller/order_voucher_sheets.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/data/repository/offline_repository.h"
#include "kmt_shared_dep/model/vat_model.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "support/await.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QFont>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;

namespace {

// Drives the order page through a real CreateOrderCtrlImp and its QML, on phone and tablet, and
// compares what the page shows with what the controller holds. A test usually builds a controller
// from the fixture's services, puts products or cart lines straight into calc, publishes, shows
// the page, then waits for items by object name, clicks or types, and reads back item properties
// and controller state. The PageFixture holds the shared state: company settings, clock, server,
// connectivity and recorded feedback. Settings must be in place before the controller reads them,
// and data must be published before the page can show it.
const QUrl kPhonePage(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/ui/CreateOrderPage.qml"));
const QUrl kTabletPage(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/ui/CreateOrderPageW.qml"));

// Uses `unit` for both the product id and the unit id, so a test can recognise a line by that one
// number. Quantity, amounts and unitId are left at their defaults; a test that depends on them
// sets them itself.
OrderProductMB pageLine(qint64 unit, const QString& name, double price) {
    OrderProductMB l;
    l.productProductUnitId = unit;
    l.productId = unit;
    l.productName = name;
    l.unit = QStringLiteral("Ly");
    l.salePrice = price;
    l.vatRate = 8;
    return l;
}

// The code doubles as the display name. Entries only take effect once
// convertListDisplayConfigToMap has run on the list that holds them.
DisplayConfigModel entry(const QString& code, bool active) {
    DisplayConfigModel e;
    e.code = code;
    e.displayName = code;
    e.active = active;
    return e;
}

// A missing item reads as an empty string, so comparing it with a real text fails or is retried
// instead of dereferencing null. Where the expected text is empty, the test has to check
// separately that the item exists.
QString textOf(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

// Pickers that count how often each was opened and close without a result.
class CountingPickers : public OrderPickerSheets {
public:
    // Raised when the matching picker opens, before it returns. The test keeps its own shared
    // pointer to the pickers to read the counts, while the category and table pickers close
    // without counting.
    int customers = 0;
    int barcodes = 0;
    QCoro::Task<std::optional<CustomerResponse>> openCustomerPicker() override {
        ++customers;
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<GroupChoice>> openCategoryPicker(std::optional<qint64>) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QList<OrderProductMB>>> openBarcode(QList<OrderProductMB>) override {
        ++barcodes;
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<ArgumentModel>> openTablePicker() override { co_return std::nullopt; }
};

// The voucher page closing with the promotions and gifts the test chose.
class ChosenVouchers : public OrderVoucherSheets {
public:
    // Read when the voucher page opens, so a test must fill it before calling openVoucherPage.
    // Left empty it acts like a page closed without a choice; the argument passed in is ignored.
    std::optional<VoucherArgument> answer;
    QCoro::Task<std::optional<VoucherArgument>> openVoucherPage(VoucherArgument) override {
        co_return answer;
    }
};

// A gift line of promotion `voucher`.
OrderProductMB giftLine(qint64 unit, const QString& name, double quantity, double amount, qint64 voucher) {
    // The unit price is worked back from the amount, so `quantity` must not be zero: 2 pieces with
    // an amount of 10,000 give a price of 5,000.
    OrderProductMB g = pageLine(unit, name, amount / quantity);
    g.quantity = quantity;
    g.amount = amount;
    // The gift keeps its gross amount but costs nothing before tax, and its condition below takes
    // off 100 percent. The tests rely on both: the struck amount is the gross one, the gift row's
    // price is 0.
    g.totalPreTax = 0;
    Conditions c;
    c.idVoucher = voucher;
    c.discountPercent = 100;
    g.conditions = c;
    return g;
}

// The bottom edge of `item` in the window.
qreal bottomInWindow(QQuickItem* item) {
    // Maps the item's own lower left corner to scene coordinates, so items with different parents,
    // such as a row inside a scrolled list and the list itself, can be compared directly.
    return item->mapToScene(QPointF(0, item->height())).y();
}

} // namespace

// Holds one fixture at a time: Qt Test runs init before and cleanup after each data row, so no
// company setting, clock position or server request carries over from one row to the next. The
// usual order in a test is controller(), fill calc, publish(), showPage(), and showProducts()
// bundles those steps for tests that only need products in the grid.
class TestCreateOrderPage : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // Builds the services from the fixture, hands the new controller over through adopt, and
    // initialises it. The optional pickers and vouchers stay null unless the test wants to watch
    // or answer them. Company settings that a test changes should be changed before this call, as
    // the tests here do.
    CreateOrderCtrlImp* controller(bool tablet, std::shared_ptr<OrderPickerSheets> pickers = nullptr,
                                   std::shared_ptr<OrderVoucherSheets> vouchers = nullptr) {
        CreateOrderServices s;
        s.features = page->services(tablet);
        s.pickers = std::move(pickers);
        s.vouchers = std::move(vouchers);
        s.connectivity = &page->connectivity;
        // The controller reads the fixture's clock, not the system's. Tests can therefore step
        // past the two-second tap guard with clock.advance(2100) instead of really waiting.
        s.clock = &page->clock;
        auto* ctrl = page->adopt(new CreateOrderCtrlImp(s));
        ctrl->setFeedback(&page->feedback);
        ctrl->initControllers();
        // The calc part has a feedback pointer of its own besides the controller's. Both point at
        // the fixture's recorder, so messages and confirmations from either end up where a test
        // can count them.
        ctrl->calc.feedback = &page->feedback;
        return ctrl;
    }

    // Picks the page file by layout and reports whether it loaded. `tablet` must be the value
    // given to controller(), because the services and the page are each built for one layout.
    bool showPage(CreateOrderCtrlImp* ctrl, bool tablet) {
        return page->show(tablet ? kTabletPage : kPhonePage, ctrl, tablet) != nullptr;
    }

    // The page with `products` in its grid, its first tile shown; null when it is not (the test
    // has failed).
    CreateOrderCtrlImp* showProducts(bool tablet, QList<OrderProductMB> products) {
        auto* ctrl = controller(tablet);
        ctrl->calc.listProduct = std::move(products);
        ctrl->publish();
        // QVERIFY and the wait macro leave the enclosing function with a plain return, which does
        // not compile in a function that returns a pointer. The void lambda gives them something
        // to return from, and currentTestFailed then tells whether one of them failed.
        [&] {
            QVERIFY(showPage(ctrl, tablet));
            KMT_WAIT_FOR_ITEM(*page, "productTile1");
        }();
        // A failure inside a helper does not stop the test that called it. The null result lets
        // the caller's own QVERIFY end the test before it uses the controller.
        return QTest::currentTestFailed() ? nullptr : ctrl;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Both entries are active, so by default the group strip and the delivery type can show. The
    // map is built from the list, so a test that replaces listDisplayConfig has to call
    // convertListDisplayConfigToMap again, or the old entries stay in force.
    void init() {
        page = std::make_unique<test::PageFixture>();
        page->appInfor.lastCompany.displayConfig = QStringLiteral("[]");
        page->appInfor.listDisplayConfig = {entry("DM/BH", true), entry("KG/BH", true)};
        page->appInfor.convertListDisplayConfigToMap();
    }
    // Destroys the fixture after each row, also after a failed one, since Qt Test calls cleanup
    // either way.
    void cleanup() { page.reset(); }

    // A chosen tile's quantity box stands over the product's picture: its number reads on a plain
    // backing, with none of the picture showing through it.
    void aTilesQuantityReadsOverItsPicture_data() { test::layouts(); }
    void aTilesQuantityReadsOverItsPicture() {
        QFETCH(bool, tablet);
        auto* ctrl = controller(tablet);
        // With the add tile at index 0, this single product is productTile1 and its quantity box
        // is tileQuantity1Field.
        ctrl->calc.listProduct = {pageLine(101, "Cà phê", 29000)};
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "productTile1");
        KMT_CLICK(*page, "productTile1");
        QTRY_COMPARE(textOf(page->find("tileQuantity1Field_field")), QStringLiteral("1"));
        QQuickItem* field = page->find("tileQuantity1Field_field");
        QVERIFY(field && field->isVisible());
        // Leaves the window time to paint the box after its text changed, because the check below
        // works on rendered pixels and not on item properties.
        QTest::qWait(100);
        const QImage shot = page->window().grabWindow();
        // The grabbed image is in device pixels while item geometry is in logical units. On a
        // display with a ratio of 2, a window 360 wide gives an image 720 wide, and a box starting
        // at y 100 starts at pixel row 200.
        const qreal ratio = shot.width() / qreal(page->window().width());
        // The field's rectangle in scene coordinates, which share their origin with the grabbed
        // window image. The loops below scale it and scan it from the top left, leaving out the
        // bottom and right edges.
        const QRectF box = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        // The picture (the placeholder box drawn in the theme's blue) shows through wherever a
        // pixel of the field is that blue.
        const QColor blue = AppColors::primary();
        // Counts pixels whose red, green and blue each differ by less than 40 from the theme
        // colour. The margin also catches blue that is slightly blended with something else; one
        // such pixel is enough to fail the test.
        int throughs = 0;
        for (int y = int(box.top() * ratio); y < int(box.bottom() * ratio); ++y)
            for (int x = int(box.left() * ratio); x < int(box.right() * ratio); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (std::abs(c.red() - blue.red()) < 40 && std::abs(c.green() - blue.green()) < 40 &&
                    std::abs(c.blue() - blue.blue()) < 40)
                    ++throughs;
            }
        QCOMPARE(throughs, 0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void gridTapsFillTheCart_data() { test::layouts(); }
    // Follows a product from the grid to the cart and out again: two taps on one tile make a
    // single line of quantity 2, the panel shows its amount, and its remove icon empties the cart.
    // Along the way it checks which stock figures the tiles show.
    void gridTapsFillTheCart() {
        QFETCH(bool, tablet);
        auto* ctrl = controller(tablet);
        OrderProductMB tracked = pageLine(102, "Bánh", 15000);
        // Two tracked products differ only in their count: 0 is a real stock figure and is shown,
        // -1 hides the figure although tracking is on.
        tracked.inventoryTracking = true;
        tracked.inventoryCount = 0;
        OrderProductMB untracked = pageLine(103, "Nước", 10000);
        untracked.inventoryTracking = true;
        untracked.inventoryCount = -1;
        ctrl->calc.listProduct = {pageLine(101, "Cà phê", 29000), tracked, untracked};
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        // The add tile first, then the products.
        KMT_WAIT_FOR_ITEM(*page, "productTile3");
        QVERIFY(page->find("tileStock2")->isVisible());  // stock 0 shows
        QVERIFY(!page->find("tileStock3")->isVisible()); // stock -1 does not
        KMT_CLICK(*page, "productTile1");
        KMT_CLICK(*page, "productTile1");
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        QCOMPARE(ctrl->calc.listProductOrder.first().quantity, 2.0);
        // The count is of lines, not of pieces: one product tapped twice has quantity 2 but counts
        // as 1. The phone's cart button shows the same 1.
        QCOMPARE(ctrl->countProductSelected(), 1);
        // The tile's box follows every tap, not only the first.
        QTRY_COMPARE(textOf(page->find("tileQuantity1Field_field")), QStringLiteral("2"));
        // On phones the grid and the order panel take turns, and the cart button switches by
        // clearing isSelectProduct. On tablets the panel stands beside the grid, so there is
        // nothing to switch.
        if (!tablet) {
            QCOMPARE(textOf(page->find("orderCartCount")), QStringLiteral("1"));
            KMT_CLICK(*page, "orderCartButton");
            QVERIFY(!ctrl->isSelectProduct());
        }
        KMT_WAIT_FOR_ITEM(*page, "orderLine0");
        // Two pieces at 29,000 make 58,000. The line's 8 percent VAT is not part of this figure.
        QCOMPARE(textOf(page->find("lineAmount0")),
                 CurrencyUtils::formatCurrencyForeign(58000.0) + qtTrId("order_vnd"));
        KMT_CLICK(*page, "orderLineRemove0");
        QVERIFY(ctrl->calc.listProductOrder.isEmpty());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A double click on a line's remove icon removes that line alone: once it went, the next line
    // lies under the pointer, and the second click is still the first one's tap. A tap after the
    // guard's two seconds removes again.
    void aDoubleClickOnARemoveIconRemovesOneLine_data() { test::layouts(); }
    // Fills the cart with three lines so that another line is there to move under the pointer
    // after the first removal. It then checks both halves of the guard: the second click of the
    // pair does nothing, and a click after the window works.
    void aDoubleClickOnARemoveIconRemovesOneLine() {
        QFETCH(bool, tablet);
        auto* ctrl = showProducts(tablet, {pageLine(101, "Cà phê", 29000), pageLine(102, "Bánh", 15000),
                                           pageLine(103, "Nước", 10000)});
        QVERIFY(ctrl);
        KMT_CLICK(*page, "productTile1");
        KMT_CLICK(*page, "productTile2");
        KMT_CLICK(*page, "productTile3");
        QCOMPARE(ctrl->calc.listProductOrder.size(), 3);
        if (!tablet)
            KMT_CLICK(*page, "orderCartButton");
        // Waiting for the last of the three lines makes sure the whole list is built, and the
        // check below lets the first remove icon come to rest, before a click position is taken
        // from it.
        KMT_WAIT_FOR_ITEM(*page, "orderLine2");
        KMT_TRY_AT_REST(page->find("orderLineRemove0"));
        // The id is read from the model row under the icon rather than assumed from the order of
        // the taps, so the test does not depend on how the cart sorts its lines.
        const qint64 removed = ctrl->cartModel()->at(0).productProductUnitId;
        KMT_DOUBLE_CLICK(*page, "orderLineRemove0");
        // Gives a wrongly accepted second click time to take effect; without the pause the count
        // could be read too early and pass by chance.
        QTest::qWait(100);
        QCOMPARE(ctrl->calc.listProductOrder.size(), 2);
        for (const OrderProductMB& line : ctrl->calc.listProductOrder)
            QVERIFY(line.productProductUnitId != removed);
        // 2,100 ms on the fixture's clock, just past the guard's 2,000.
        page->clock.advance(2100);
        KMT_CLICK(*page, "orderLineRemove0");
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A typed quantity the line refuses stays in the box only while it is being typed: once the
    // cashier leaves the box it shows what the line holds again.
    void aRefusedTypedQuantityGivesWayToTheLinesOwn_data() { test::layouts(); }
    // Types letters into the line's quantity box, checks that the line keeps quantity 1 while they
    // are being typed, then leaves the box and checks that its text follows the line again.
    void aRefusedTypedQuantityGivesWayToTheLinesOwn() {
        QFETCH(bool, tablet);
        auto* ctrl = showProducts(tablet, {pageLine(101, "Cà phê", 29000)});
        QVERIFY(ctrl);
        KMT_CLICK(*page, "productTile1");
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        if (!tablet)
            KMT_CLICK(*page, "orderCartButton");
        KMT_WAIT_FOR_ITEM(*page, "lineQuantity0Field_field");
        KMT_TYPE_TEXT(*page, "lineQuantity0Field_field", QStringLiteral("abc"));
        QCOMPARE(ctrl->calc.listProductOrder.first().quantity, 1.0);
        // Return goes to the window, which passes it to the focused box and so ends the typing.
        // The box is only expected to show the line's quantity again after this.
        QTest::sendKeyEvent(QTest::Click, &page->window(), Qt::Key_Return, QString(), Qt::NoModifier);
        QTRY_COMPARE(textOf(page->find("lineQuantity0Field_field")), QStringLiteral("1"));
        QCOMPARE(ctrl->calc.listProductOrder.first().quantity, 1.0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A letter typed after a quantity, in a cart line's box or a tile's, is refused: the box shows
    // the 7 the line holds, where it kept "7a" beside it.
    void aLetterAfterAQuantityIsRefused_data() {
        // Four rows: each layout is tested once with the box of the cart line and once with the
        // box of the grid's tile.
        test::layoutColumns();
        QTest::addColumn<QString>("box");
        for (const bool tablet : {false, true}) {
            test::layoutRow(tablet, "cart line") << "lineQuantity0Field_field";
            test::layoutRow(tablet, "tile") << "tileQuantity1Field_field";
        }
    }
    // The same typing is run against both kinds of box, found by the object name in the data row.
    // The expected text is computed from the line's quantity when it is checked, so box and line
    // are compared with each other and not only with a constant.
    void aLetterAfterAQuantityIsRefused() {
        QFETCH(bool, tablet);
        QFETCH(QString, box);
        auto* ctrl = showProducts(tablet, {pageLine(101, "Cà phê", 29000)});
        QVERIFY(ctrl);
        KMT_CLICK(*page, "productTile1");
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        // The tile's box sits on the grid, so a phone only goes over to the cart for the box whose
        // name starts with "line".
        if (!tablet && box.startsWith(u"line"))
            KMT_CLICK(*page, "orderCartButton");
        KMT_WAIT_FOR_ITEM(*page, box);
        // The box already shows 1 from the tap. With the text selected, the typed 7 replaces that
        // 1 instead of being added beside it.
        QMetaObject::invokeMethod(page->find(box), "selectAll");
        KMT_TYPE_SHOWS_HELD(*page, box, QStringLiteral("7a"), [ctrl] {
            return ctrl->quantityText(ctrl->calc.listProductOrder.first().quantity);
        });
        QCOMPARE(ctrl->calc.listProductOrder.first().quantity, 7.0);
        QCOMPARE(textOf(page->find(box)), QStringLiteral("7"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A gift of a bill-value tier stays only while the lines reach the tier, however a line goes
    // down: typed 0, stepped down to 0, removed, or lowered. Lines of 150,000 and 2 x 50,000.
    void giftLeavesWithItsTier_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("tierFrom");
        QTest::addColumn<bool>("giftStays");
        QTest::newRow("typed 0") << "typed 0" << 200000.0 << false;
        QTest::newRow("stepped to 0") << "stepped to 0" << 200000.0 << false;
        QTest::newRow("removed") << "removed" << 200000.0 << false;
        QTest::newRow("lowered to 1") << "lowered to 1" << 250000.0 << false;
        QTest::newRow("typed 0, the rest reaches the tier") << "typed 0" << 150000.0 << true;
        QTest::newRow("removed, the rest reaches the tier") << "removed" << 150000.0 << true;
    }
    // Fills the cart through the controller, answers the voucher page with a programme and its
    // gift, then lowers the second line on the real page in the way the row names. It compares the
    // gift, the chosen programme, the panel's rows and the lines prepared for saving. The tablet
    // layout is used because the panel is in view from the start.
    void giftLeavesWithItsTier() {
        QFETCH(QString, change);
        QFETCH(double, tierFrom);
        QFETCH(bool, giftStays);
        auto vouchers = std::make_shared<ChosenVouchers>();
        auto* ctrl = controller(true, nullptr, vouchers);
        ctrl->calc.listProduct = {pageLine(101, "Cà phê muối", 150000), pageLine(102, "Bánh mì", 50000)};
        ctrl->publish();
        // tapProduct takes the tile's index, where 0 is the add tile. One tap on tile 1 and two on
        // tile 2 give quantities 1 and 2; each tap passes the text its tile holds at that moment,
        // so it must be read again every time.
        ctrl->tapProduct(1, ctrl->tileQuantityText(1));
        ctrl->tapProduct(2, ctrl->tileQuantityText(2));
        ctrl->tapProduct(2, ctrl->tileQuantityText(2));
        // A programme of two tiers, from 100,000 and from `tierFrom`; the gift is the upper tier's,
        // so the programme itself still holds once the bill falls between the two.
        Conditions lower;
        lower.type = VoucherKind::billGiftTiers;
        lower.minValue = 100000;
        lower.idVoucher = 40;
        // The upper tier copies the kind and programme id of the lower one and changes only its
        // starting value. Both therefore belong to programme 40, and the gift below carries the
        // upper tier as its condition.
        Conditions tier = lower;
        tier.minValue = tierFrom;
        Voucher programme;
        programme.id = 40;
        programme.type = VoucherKind::billGiftTiers;
        programme.isSelected = true;
        programme.conditions = {lower, tier};
        OrderProductMB gift = pageLine(-9, "Chân gà", 15000);
        gift.idOld = 9;
        gift.isPromotion = true;
        gift.isSelected = true;
        gift.feature = LineFeature::gift;
        gift.conditions = tier;
        VoucherArgument chosen;
        chosen.listVoucherSelected = QList<Voucher>{programme};
        chosen.listProdPromotionOrder = QList<OrderProductMB>{gift};
        vouchers->answer = chosen;
        ctrl->openVoucherPage();
        // openVoucherPage is started and not awaited here. The chosen gift can only be expected in
        // the cart once no action is running any more.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Looks the gift up by its promotion flag and not by position, as the lines before it may
        // disappear during the test.
        const auto giftInCart = [ctrl] {
            const QList<OrderProductMB>& cart = ctrl->calc.listProductOrder;
            return std::any_of(cart.cbegin(), cart.cend(),
                               [](const OrderProductMB& l) { return l.isPromotion; });
        };
        // Two bought lines and the gift, which the panel then shows as its third row, orderLine2.
        QCOMPARE(ctrl->calc.listProductOrder.size(), 3);
        QVERIFY(giftInCart());
        QVERIFY(showPage(ctrl, true));
        KMT_WAIT_FOR_ITEM(*page, "orderLine2");
        QVERIFY(page->find("orderLineBadge2")->isVisible());
        if (change == u"typed 0") {
            // The cashier clears the box and types 0.
            KMT_TYPE_TEXT(*page, "lineQuantity1Field_field", QString());
            // End puts the cursor behind the single digit and Backspace deletes it, so the box is
            // empty while it still has the focus.
            QTest::sendKeyEvent(QTest::Click, &page->window(), Qt::Key_End, QString(), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Click, &page->window(), Qt::Key_Backspace, QString(), Qt::NoModifier);
            // An empty box is not a zero: the line keeps its 2 until the 0 is typed below.
            // Otherwise a cashier who clears the box to type a new number would lose the line on
            // the way.
            QCOMPARE(ctrl->calc.listProductOrder.at(1).quantity, 2.0);
            KMT_TYPE_TEXT(*page, "lineQuantity1Field_field", QStringLiteral("0"));
        } else if (change == u"removed") {
            KMT_CLICK(*page, "orderLineRemove1");
        } else {
            KMT_CLICK(*page, "lineQuantity1Minus");
            // The first step down is awaited before anything else is checked, because both
            // remaining changes pass through quantity 1 and a bill of 200,000.
            QTRY_COMPARE(ctrl->calc.listProductOrder.at(1).quantity, 1.0);
            // Down to 200,000: the tier from 200,000 is still reached.
            QCOMPARE(giftInCart(), tierFrom <= 200000);
            // The second click takes the line from 1 to 0 and the bill to 150,000. The clock is
            // not moved between the two clicks, so stepping has to work without waiting out the
            // two-second guard.
            if (change == u"stepped to 0")
                KMT_CLICK(*page, "lineQuantity1Minus");
        }
        QTRY_COMPARE(giftInCart(), giftStays);
        // The chosen programme goes together with its gift: the list holds one voucher while the
        // gift stays and none after it left.
        QCOMPARE(ctrl->calc.listVoucher.size(), giftStays ? 1 : 0);
        const bool secondLineLeft = change == u"lowered to 1";
        // The first line always remains. For "typed 0" with a tier from 150,000 that makes 1 + 0 +
        // 1 = 2 rows, for "lowered to 1" it makes 1 + 1 + 0 = 2.
        QCOMPARE(ctrl->cartModel()->rows().size(), 1 + int(secondLineLeft) + int(giftStays));
        // The next save sends the gift only when it stayed.
        ctrl->productHandlingCtrl->convertListProductRequest();
        // requestLines is filled by the convertListProductRequest call just above, so it has to be
        // read after it.
        const QList<OrderProductMB>& sent = ctrl->calc.requestLines;
        QCOMPARE(
            std::any_of(sent.cbegin(), sent.cend(), [](const OrderProductMB& l) { return l.isPromotion; }),
            giftStays);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The two rows sit on either side of the limit: 99 is still written out, 100 is the first
    // count to become "99+".
    void cartBadgeCapsAt99_data() {
        test::layoutColumns();
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        test::layoutRow(false, "99") << 99 << "99";
        test::layoutRow(false, "100") << 100 << "99+";
    }
    void cartBadgeCapsAt99() {
        QFETCH(bool, tablet);
        QFETCH(int, count);
        auto* ctrl = controller(tablet);
        // Sets the cart's count and total directly, which saves building a hundred lines just to
        // see the badge.
        ctrl->setCartFigures(count, 1000);
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderCartCount");
        QTEST(textOf(page->find("orderCartCount")), "badge");
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void displayEntriesGateTheStripAndDelivery_data() {
        test::layoutColumns();
        QTest::addColumn<bool>("active");
        test::layoutRow(false, "active") << true;
        test::layoutRow(false, "inactive") << false;
        test::layoutRow(true, "active") << true;
        test::layoutRow(true, "inactive") << false;
    }
    // Switches both display entries together and checks that the group strip and the delivery type
    // follow. The items must exist in either case; only their visibility may change.
    void displayEntriesGateTheStripAndDelivery() {
        QFETCH(bool, tablet);
        QFETCH(bool, active);
        // Replaces the active entries that init put in. The map has to be rebuilt afterwards and
        // before the controller is made.
        page->appInfor.listDisplayConfig = {entry("DM/BH", active), entry("KG/BH", active)};
        page->appInfor.convertListDisplayConfigToMap();
        auto* ctrl = controller(tablet);
        ProductGroups all;
        all.name = QStringLiteral("Tất cả");
        ctrl->listCategory = {all};
        ctrl->publishCategories();
        QVERIFY(showPage(ctrl, tablet));
        // Looked up directly and not waited for as a visible item, because in the inactive rows
        // the strip is expected to be there but hidden.
        QQuickItem* strip = page->find("categoryStrip");
        QVERIFY(strip);
        QCOMPARE(strip->isVisible(), active);
        if (!tablet)
            ctrl->setIsSelectProduct(false);
        KMT_WAIT_FOR_ITEM(*page, "orderPanel");
        QVERIFY(page->find("orderDeliveryType"));
        QCOMPARE(page->find("orderDeliveryType")->isVisible(), active);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // On phones a group chip is a third of the screen wide; the strip shares its row with the
    // picker button and scrolls, so the third chip runs on under the button.
    void phoneGroupChipsAreAThirdOfTheScreen() {
        auto* ctrl = controller(false);
        ProductGroups all;
        all.name = QStringLiteral("Tất cả");
        ctrl->listCategory = {all};
        qint64 id = 7;
        // The groups get the ids 7, 8 and 9, while "Tất cả" in front of them has none. That makes
        // four chips, category0 to category3.
        for (const QString& name :
             {QStringLiteral("Cà phê"), QStringLiteral("Đồ uống"), QStringLiteral("Bánh ngọt")}) {
            ProductGroups group;
            group.id = id++;
            group.name = name;
            ctrl->listCategory.append(group);
        }
        ctrl->publishCategories();
        QVERIFY(showPage(ctrl, false));
        KMT_WAIT_FOR_ITEM(*page, "category2");
        QQuickItem* strip = page->find("categoryStrip");
        QQuickItem* picker = page->find("orderGroupPicker");
        QVERIFY(strip && picker);
        // On a window 360 wide each of the first three chips has to be 120 wide.
        const qreal third = page->window().width() / 3.0;
        for (int i = 0; i < 3; ++i)
            QCOMPARE(page->find(QStringLiteral("category%1").arg(i))->width(), third);
        // The picker button begins where the strip ends; half a unit of slack absorbs rounding in
        // the layout.
        QVERIFY(picker->mapToScene(QPointF(0, 0)).x() >=
                strip->mapToScene(QPointF(strip->width(), 0)).x() - 0.5);
        // notWhole reports what is cut off and is empty for an item that is fully in view. The
        // third chip must be cut: three chips of a third each need the whole width, and the strip
        // has given part of it to the button.
        QVERIFY(!test::notWhole(page->find(QStringLiteral("category2")), strip).isEmpty());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Rate 5 takes its text from its AppCollection entry, which must exist because the result is
    // dereferenced here. Rate 7 is expected in the form put together from the title, the number
    // and the percent text.
    void vatTagAndKitchenChip_data() {
        test::layoutColumns();
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("tag");
        test::layoutRow(false, "rate 7")
            << 7 << qtTrId("order_vatTitle") + " 7" + qtTrId("order_percentSpace");
        test::layoutRow(true, "rate 5") << 5 << AppCollection::findVATRate(5)->detail;
    }
    void vatTagAndKitchenChip() {
        QFETCH(bool, tablet);
        QFETCH(int, rate);
        auto* ctrl = controller(tablet);
        // The first argument is the VAT mode. In mode 2 each line has a VAT row of its own, which
        // is where the tag being read stands.
        ctrl->setCompanyFlags(2, false, false, true);
        OrderProductMB l = pageLine(101, "Cà phê", 29000);
        l.vatRate = rate;
        l.isSelected = true;
        // One processed piece is enough to bring up the line's kitchen chip.
        l.processedQuantity = 1;
        l.totalAmountMax = 29000;
        ctrl->calc.listProductOrder = {l};
        ctrl->setIsSelectProduct(false);
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "vatTag");
        QTEST(textOf(page->find("vatTag")), "tag");
        QVERIFY(page->find("kitchenChip0")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void promotionMarkFollowsTheCustomer_data() { test::layouts(); }
    // The product's only condition is tied to customer 602. With the default customer 601 its tile
    // must show no promotion mark; once 602 is chosen the mark has to appear on the page already
    // open.
    void promotionMarkFollowsTheCustomer() {
        QFETCH(bool, tablet);
        // Turned on before the controller is built, so vouchers apply from the start and the
        // hidden mark in the first half is down to the customer alone.
        page->appInfor.lastCompany.voucherApply = 1;
        auto* ctrl = controller(tablet);
        OrderProductMB p = pageLine(101, "Cà phê", 29000);
        Conditions c;
        c.customerId = 602;
        p.listCondition = QList<Conditions>{c};
        ctrl->calc.listProduct = {p};
        ctrl->customerDefault.id = 601;
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "productTile1");
        QVERIFY(page->find("tilePromotion1"));
        // The existence check just before matters: the mark has to be there and hidden, not absent
        // because of a changed object name.
        QVERIFY(!page->find("tilePromotion1")->isVisible());
        ctrl->customer.id = 602;
        ctrl->publishCustomer();
        ctrl->publish();
        QTRY_VERIFY(page->find("tilePromotion1")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void offlineOpensAnOrderAtTheTableWithoutOnlineLoads_data() { test::layouts(); }
    // Takes the connection down first, then starts a controller with a table argument. It has to
    // open a new order at that table without sending the server a single request.
    void offlineOpensAnOrderAtTheTableWithoutOnlineLoads() {
        QFETCH(bool, tablet);
        // Cutting the link is not enough by itself: checkConnect has to run and finish before the
        // connectivity object reports offline, and the controller must be started after that.
        page->link.set(false);
        test::await(page->connectivity.checkConnect(false));
        QVERIFY(page->connectivity.isOffline());
        ArgumentModel argument;
        TableToOrderModel table;
        table.areaUnitId = 5;
        argument.table = table;
        // The services are put together here and not by controller(), because this controller
        // needs an argument and is run through page->start.
        CreateOrderServices s;
        s.features = page->services(tablet);
        s.connectivity = &page->connectivity;
        s.clock = &page->clock;
        auto* ctrl = page->start(new CreateOrderCtrlImp(s, argument));
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderDeliveryType");
        QVERIFY(page->server.requests().isEmpty());
        // Offline the table of the argument is kept: a new order at that table, on the order step.
        QCOMPARE(ctrl->deliveryType(), 1);
        QVERIFY(!ctrl->isSelectProduct());
        QCOMPARE(ctrl->table.areaUnitId, std::optional<qint64>(5));
        // Offline the grid has no add tile.
        QCOMPARE(ctrl->gridModel()->rows().size(), 0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Offline the grid maps a stored product to its tile's line only when the view shows the
    // tile: of 2,000 stored products the view reads its screen and a little past it. The last
    // tile, scrolled to, adds its own product.
    void offlineGridMapsTheTilesItShows_data() { test::layouts(); }
    // Stores 2,000 products, opens the page offline and checks through madeCount how many were
    // turned into lines. It then jumps to the last tile and taps it, to prove that a line made
    // this late still belongs to the right product.
    void offlineGridMapsTheTilesItShows() {
        QFETCH(bool, tablet);
        constexpr int kProducts = 2000;
        constexpr qint64 kCompany = 31;
        // The company id goes into the app box before the offline boxes are initialised, and the
        // stored products carry the same id.
        test::await(page->appBox.put(QString::fromLatin1(app_info::keyComId), kCompany));
        // A local object the controller only points to. It must outlive the controller, which is
        // why the test ends by closing the pages instead of leaving that to cleanup, which runs
        // after this object is gone.
        OfflineBoxStore boxes(&page->store, &page->appBox, &page->clock);
        test::await(boxes.initOfflineBoxes());
        QList<ProductOffline> products;
        for (int i = 0; i < kProducts; ++i) {
            ProductOffline p;
            // Id, name and price all follow from i, so a line can be checked from its id alone: id
            // 6999 must be "Món 1999" at a price of 2,999.
            p.productProductUnitId = 5000 + i;
            p.productId = 5000 + i;
            p.comId = kCompany;
            p.productCode = QStringLiteral("P%1").arg(i);
            p.productName = QStringLiteral("Món %1").arg(i);
            p.salePrice = 1000 + i;
            p.feature = 1;
            p.active = true;
            products.append(p);
        }
        // The products must be stored before the controller starts, since the grid's size is
        // checked straight after page->start.
        QVERIFY(OfflineRepository(&boxes).putProducts(products).isSuccess());
        page->link.set(false);
        test::await(page->connectivity.checkConnect(false));
        CreateOrderServices s;
        s.features = page->services(tablet);
        s.connectivity = &page->connectivity;
        s.clock = &page->clock;
        s.offlineBoxes = &boxes;
        auto* ctrl = page->start(new CreateOrderCtrlImp(s));
        const GridRows& grid = ctrl->calc.listProduct;
        QCOMPARE(grid.size(), kProducts);
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "productTile0");
        // More than none shows that the tiles really were mapped through this list; fewer than 200
        // of 2,000 shows that the rest were left alone. The number is printed on failure.
        QVERIFY2(grid.madeCount() > 0 && grid.madeCount() < 200,
                 qPrintable(QString::number(grid.madeCount())));

        auto* view = qobject_cast<QQuickItem*>(page->find("productGrid"));
        QVERIFY(view);
        QVERIFY(QMetaObject::invokeMethod(view, "positionViewAtEnd"));
        // Offline there is no add tile, so tile numbers equal list positions and the last of 2,000
        // is productTile1999.
        const QString lastTile = QStringLiteral("productTile%1").arg(kProducts - 1);
        KMT_WAIT_FOR_ITEM(*page, lastTile);
        KMT_CLICK(*page, lastTile);
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        const OrderProductMB& line = ctrl->calc.listProductOrder.first();
        // The expected id is asked from the grid, as the order in which stored products are listed
        // is not assumed. Name and price are then worked out from that id.
        QCOMPARE(line.productProductUnitId, grid.unitAt(kProducts - 1));
        QCOMPARE(line.productName, QStringLiteral("Món %1").arg(line.productProductUnitId - 5000));
        QCOMPARE(line.salePrice, double(1000 + line.productProductUnitId - 5000));
        // The jump to the end may add another screen of lines but must not map everything it
        // passed over, hence a limit of 400 and not 2,000.
        QVERIFY2(grid.madeCount() < 400, qPrintable(QString::number(grid.madeCount())));
        KMT_VERIFY_QML_CLEAN(*page);
        page->closePages(); // the page and its controller go before the boxes
    }

    void kitchenDetailShowsTheLinesAmount_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("shown");
        QTest::newRow("amount") << 58000.0 << true;
        QTest::newRow("no amount") << 0.0 << false;
    }
    // Loads the kitchen detail alone, without a page or controller, and feeds it plain properties.
    // The money row is visible only for an amount other than 0, although its text is formatted in
    // both cases.
    void kitchenDetailShowsTheLinesAmount() {
        QFETCH(double, amount);
        QFETCH(bool, shown);
        // No page is shown through the fixture in this test, so the window has to be given its
        // size and be shown by hand.
        page->window().resize(test::phoneSize());
        page->window().show();
        QObject* info = page->loadText(
            "import QtQuick\nimport Kmt.Feat.Bill\nKitchenProductInfo { width: 360 }",
            {{"productName", "Cà phê"}, {"unit", "Ly"}, {"amount", amount}, {"processedQuantity", 1.0}});
        QVERIFY(info);
        auto* root = qobject_cast<QQuickItem*>(info);
        QVERIFY(root);
        QQuickItem* row = test::QmlHarness::findItem(root, QStringLiteral("kitchenInfoAmount"));
        QVERIFY(row);
        QCOMPARE(row->isVisible(), shown);
        QCOMPARE(textOf(test::QmlHarness::findItem(root, QStringLiteral("kitchenInfoAmountValue"))),
                 CurrencyUtils::formatCurrencyForeign(amount) + qtTrId("bills_vnd"));
        QCOMPARE(textOf(test::QmlHarness::findItem(root, QStringLiteral("kitchenInfoName"))),
                 QStringLiteral("Cà phê (Ly)"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Under the picture a card with a light grey border, rounded 8, holds the name, the money line
    // and the kitchen's quantities; the dashed rule between waiting and processed is light grey
    // #D5D8DD; processed is red, delivered green.
    void kitchenDetailHoldsItsFiguresInACard() {
        page->window().resize(test::phoneSize());
        page->window().show();
        QObject* info =
            page->loadText("import QtQuick\nimport Kmt.Feat.Bill\nKitchenProductInfo { width: 360 }",
                           {{"productName", "Cà phê"},
                            {"unit", "Ly"},
                            {"amount", 29000.0},
                            {"processingQuantity", 3.0},
                            {"processedQuantity", 2.0},
                            {"deliveredQuantity", 1.0}});
        auto* root = qobject_cast<QQuickItem*>(info);
        QVERIFY(root);
        // Searches below the loaded component only. It returns null for an unknown name, so a new
        // name should be checked before its properties are read.
        const auto item = [root](const char* name) {
            return test::QmlHarness::findItem(root, QString::fromLatin1(name));
        };
        QQuickItem* card = item("kitchenInfoCard");
        QVERIFY(card);
        QCOMPARE(card->property("radius").toReal(), 8.0);
        // A rectangle's border is a grouped property: it comes back as an object inside the
        // variant, and its colour is read from that object.
        auto* border = qvariant_cast<QObject*>(card->property("border"));
        QCOMPARE(border->property("color").value<QColor>(), AppColors::divider());
        for (const char* name :
             {"kitchenInfoName", "kitchenInfoAmount", "kitchenInfoWaitingValue", "kitchenInfoDivider",
              "kitchenInfoProcessedValue", "kitchenInfoDeliveredValue"}) {
            QQuickItem* inside = item(name);
            // isAncestorOf accepts any depth, so rows and columns may be put between the card and
            // these items without breaking the test.
            QVERIFY2(inside && card->isAncestorOf(inside), name);
        }
        QCOMPARE(item("kitchenInfoDivider")->property("color").value<QColor>(), QColor(0xD5, 0xD8, 0xDD));
        QCOMPARE(textOf(item("kitchenInfoWaitingValue")), QStringLiteral("3"));
        QCOMPARE(item("kitchenInfoProcessedValue")->property("color").value<QColor>(), AppColors::failure());
        QCOMPARE(item("kitchenInfoDeliveredValue")->property("color").value<QColor>(), AppColors::success());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A double click on the buyer line opens its sheet once and leaves it open: the second click
    // lands beside the sheet while it opens, where a tap would close it.
    void aDoubleClickOpensTheBuyerSheetAndLeavesItOpen_data() { test::layouts(); }
    // Turns the buyer line on, double clicks it and looks again after a pause whether the sheet is
    // still there.
    void aDoubleClickOpensTheBuyerSheetAndLeavesItOpen() {
        QFETCH(bool, tablet);
        page->appInfor.lastCompany.isBuyer = 1;
        auto* ctrl = controller(tablet);
        // getConfig takes the company's buyer setting over into the controller, so it has to come
        // after isBuyer is changed and before the page is shown.
        ctrl->getConfig();
        ctrl->setIsSelectProduct(false);
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderBuyerLine");
        KMT_TRY_AT_REST(page->find("orderBuyerLine"));
        KMT_DOUBLE_CLICK(*page, "orderBuyerLine");
        KMT_WAIT_FOR_ITEM(*page, "orderBuyerConfirm");
        // Long enough for a sheet that the second click had closed to be gone. The button is
        // looked up anew afterwards, because an earlier pointer could belong to a destroyed sheet.
        QTest::qWait(600);
        QVERIFY(page->find("orderBuyerConfirm") && page->find("orderBuyerConfirm")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void buyerLineFollowsTheCompanyAndTakesTheSheetsName_data() {
        test::layoutColumns();
        QTest::addColumn<int>("isBuyer");
        test::layoutRow(false, "buyer recorded") << 1;
        test::layoutRow(false, "no buyer") << 0;
        test::layoutRow(true, "buyer recorded") << 1;
        test::layoutRow(true, "no buyer") << 0;
    }
    // With a recorded buyer it goes through the sheet twice: once confirmed, which must reach both
    // the order and the line, and once closed, which must change nothing. Without one it only
    // checks that the buyer section is hidden.
    void buyerLineFollowsTheCompanyAndTakesTheSheetsName() {
        QFETCH(bool, tablet);
        QFETCH(int, isBuyer);
        page->appInfor.lastCompany.isBuyer = isBuyer;
        auto* ctrl = controller(tablet);
        ctrl->getConfig();
        ctrl->setIsSelectProduct(false);
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderCustomerName");
        QVERIFY(page->find("orderBuyer"));
        QCOMPARE(page->find("orderBuyer")->isVisible(), isBuyer == 1);
        // Nothing is left to click in these rows, so the test ends here, still with the check of
        // the QML messages.
        if (isBuyer != 1) {
            KMT_VERIFY_QML_CLEAN(*page);
            return;
        }
        QQuickItem* line = page->find("orderBuyerLine");
        // No buyer yet: the divider text.
        QCOMPARE(textOf(test::WindowDriver::findIn(line, "lineValue")), qtTrId("bills_textDivider"));
        KMT_CLICK(*page, "orderBuyerLine");
        KMT_WAIT_FOR_ITEM(*page, "orderBuyerConfirm");
        KMT_TYPE_TEXT(*page, "orderBuyerInput_input_field", "Anh Nam");
        KMT_SCREENSHOT(*page, QStringLiteral("order_buyer_sheet_%1").arg(QTest::currentDataTag()));
        KMT_CLICK(*page, "orderBuyerConfirm");
        KMT_WAIT_FOR_ITEM_GONE(*page, "orderBuyerConfirm");
        // The name is checked first in the order, which is what gets saved, and then on the page's
        // line, which may follow a moment later and is therefore retried.
        QCOMPARE(ctrl->calc.orderModel.buyerName, QStringLiteral("Anh Nam"));
        QTRY_COMPARE(textOf(test::WindowDriver::findIn(line, "lineValue")), QStringLiteral("Anh Nam"));

        // A sheet closed without its button changes nothing.
        page->clock.advance(2100);
        // This second opening is only possible because the clock was moved on by 2,100 ms; within
        // two seconds of the first tap it would be dropped as a repeat.
        KMT_CLICK(*page, "orderBuyerLine");
        KMT_WAIT_FOR_ITEM(*page, "orderBuyerConfirm");
        // The sheet opens again with the saved name. The text typed next would change it, but the
        // close button leaves the order at "Anh Nam".
        QCOMPARE(textOf(page->find("orderBuyerInput_input_field")), QStringLiteral("Anh Nam"));
        KMT_TYPE_TEXT(*page, "orderBuyerInput_input_field", " Trần");
        KMT_CLICK(*page, "sheetCloseButton");
        KMT_WAIT_FOR_ITEM_GONE(*page, "orderBuyerConfirm");
        QCOMPARE(ctrl->calc.orderModel.buyerName, QStringLiteral("Anh Nam"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void customerDialogShowsTheDetailsAndChangesTheCustomer_data() {
        test::layoutColumns();
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("shownPhone");
        test::layoutRow(false, "with a phone") << "0901234567"
                                               << "0901234567";
        test::layoutRow(true, "without a phone") << "" << qtTrId("order_empty");
    }
    // Opens the dialog from the info icon beside the customer, compares its rows with the
    // customer's fields, and uses its change button, which must close the dialog and open the
    // customer picker exactly once.
    void customerDialogShowsTheDetailsAndChangesTheCustomer() {
        QFETCH(bool, tablet);
        QFETCH(QString, phone);
        QFETCH(QString, shownPhone);
        // The test keeps a share of the pickers besides the controller's, so the count can be read
        // after the click.
        auto pickers = std::make_shared<CountingPickers>();
        auto* ctrl = controller(tablet, pickers);
        ctrl->customer.id = 602;
        ctrl->customer.code = QStringLiteral("KH2");
        ctrl->customer.name = QStringLiteral("Chị Lan");
        ctrl->customer.phoneNumber = phone;
        // The card is what brings up the info icon; customerWithoutACardHasNoInfoIcon covers the
        // same customer without one.
        CardInformation card;
        card.cardId = 7;
        card.cardName = QStringLiteral("Vàng");
        ctrl->customer.cardInformation = card;
        ctrl->publishCustomer();
        ctrl->setIsSelectProduct(false);
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderCustomerInfo");
        KMT_CLICK(*page, "orderCustomerInfo");
        KMT_WAIT_FOR_ITEM(*page, "orderCustomerDialogChange");
        QCOMPARE(textOf(page->find("orderCustomerDetailNameValue")), QStringLiteral("Chị Lan"));
        QCOMPARE(textOf(page->find("orderCustomerDetailCodeValue")), QStringLiteral("KH2"));
        QCOMPARE(textOf(page->find("orderCustomerDetailPhoneValue")), shownPhone);
        // No tax code was set, so this row shows the placeholder text, as the phone row does when
        // the phone is empty.
        QCOMPARE(textOf(page->find("orderCustomerDetailTaxCodeValue")), qtTrId("order_empty"));
        KMT_SCREENSHOT(*page, QStringLiteral("order_customer_dialog_%1").arg(QTest::currentDataTag()));
        KMT_CLICK(*page, "orderCustomerDialogChange");
        QTRY_COMPARE(pickers->customers, 1);
        KMT_WAIT_FOR_ITEM_GONE(*page, "orderCustomerDialogChange");
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The same customer as in the dialog test but with no card. The name is waited for first, so
    // the icon is judged on a finished panel.
    void customerWithoutACardHasNoInfoIcon() {
        auto* ctrl = controller(false);
        ctrl->customer.id = 602;
        ctrl->customer.code = QStringLiteral("KH2");
        ctrl->customer.name = QStringLiteral("Chị Lan");
        ctrl->publishCustomer();
        ctrl->setIsSelectProduct(false);
        QVERIFY(showPage(ctrl, false));
        KMT_WAIT_FOR_ITEM(*page, "orderCustomerName");
        QVERIFY(page->find("orderCustomerInfo"));
        QVERIFY(!page->find("orderCustomerInfo")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void aLinesGiftsAndAGiftLinesBadge_data() { test::layouts(); }
    // Puts both kinds of gift in one cart: gifts that hang on a bought line and are listed under
    // it, and a gift that is a cart line of its own with a badge. Each line must show only what
    // belongs to its kind.
    void aLinesGiftsAndAGiftLinesBadge() {
        QFETCH(bool, tablet);
        auto* ctrl = controller(tablet);
        OrderProductMB bought = pageLine(101, "Cà phê", 29000);
        // 3 x 29,000 = 87,000, the line's full amount below. The values are set by hand because
        // the lines go into the cart directly, without a tap that would work them out.
        bought.quantity = 3;
        bought.totalAmountMax = 87000;
        bought.voucherProducts = {giftLine(103, "Bạc xỉu", 1, 25000, 1105),
                                  giftLine(104, "Trà đá", 2, 10000, 1105)};
        OrderProductMB gift = giftLine(-5, "Chân gà", 1, 40000, 1103);
        gift.isPromotion = true;
        ctrl->calc.listProductOrder = {bought, gift};
        ctrl->setIsSelectProduct(false);
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderLine1");
        // The bought line lists its two gifts under a dashed rule.
        QVERIFY(page->find("orderLineGiftDivider0")->isVisible());
        QCOMPARE(textOf(page->find("lineGiftRow0_Name0")), QStringLiteral("x1 Bạc xỉu"));
        QCOMPARE(textOf(page->find("lineGiftRow0_Name1")), QStringLiteral("x2 Trà đá"));
        // The second gift has a gross amount of 10,000, yet its row shows a price of 0.
        QCOMPARE(textOf(page->find("lineGiftRow0_Price1")), CurrencyUtils::formatCurrencyForeign(0.0));
        QVERIFY(!page->find("orderLineBadge0")->isVisible());
        // The gift line has no gifts of its own and carries the badge after its name.
        QVERIFY(!page->find("orderLineGiftDivider1")->isVisible());
        QVERIFY(page->find("orderLineBadge1")->isVisible());
        KMT_SCREENSHOT(*page, QStringLiteral("order_gift_lines_%1").arg(QTest::currentDataTag()));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The lines of the panel, in VAT modes 0 and 2: an ordinary line shows its discount, its
    // toppings and, per line of VAT, its VAT row; a promotion line shows its name with the badge,
    // quantity, struck amount, percent and price only, even when it carries a discount (a gift of
    // the gift picker) or a VAT rate.
    void panelLinesShowTheirOwnRows_data() {
        test::layoutColumns();
        QTest::addColumn<int>("vatMode");
        for (bool tablet : {false, true})
            for (int mode : {0, 2})
                test::layoutRow(tablet, qPrintable(QStringLiteral("VAT mode %1").arg(mode))) << mode;
    }
    // Gives the gift line every value that would bring up an ordinary line's rows, then checks
    // that none of them shows. The ordinary line beside it proves that those rows do appear where
    // they belong.
    void panelLinesShowTheirOwnRows() {
        QFETCH(bool, tablet);
        QFETCH(int, vatMode);
        auto* ctrl = controller(tablet);
        ctrl->setCompanyFlags(vatMode, false, false, false);
        OrderProductMB plain = pageLine(101, "Cà phê", 29000);
        plain.totalAmountMax = 29000;
        // The figures agree with each other: 29,000 less 1,000 is 28,000 before tax, 8 percent of
        // that is 2,240, and the total is 30,240.
        plain.discountAmount = 1000;
        plain.totalAmount = 30240;
        plain.totalPreTax = 28000;
        ProductToppingMB pearl;
        pearl.productName = QStringLiteral("Trân châu");
        pearl.quantity = 2;
        plain.toppings = {pearl};
        OrderProductMB gift = giftLine(-5, "Chân gà", 1, 40000, 1103);
        gift.isPromotion = true;
        // A discount equal to the gift's whole amount, with an odd total discount and a total of
        // 1. Were these rows tied to the values and not to the kind of line, they would show up
        // here.
        gift.discountAmount = 40000;
        gift.totalDiscount = -300;
        gift.totalAmount = 1;
        ctrl->calc.listProductOrder = {plain, gift};
        ctrl->setIsSelectProduct(false);
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderLine1");
        QVERIFY(page->find("lineDiscount0")->isVisible());
        // Only mode 2 puts VAT on the line itself; in mode 0 the same line with the same rate has
        // no VAT row.
        QCOMPARE(page->find("lineVat0")->isVisible(), vatMode == 2);
        QCOMPARE(textOf(page->find("lineToppings0")), QStringLiteral("x2 Trân châu"));
        QVERIFY(page->find("orderLineBadge1")->isVisible());
        // The gift's gross amount, struck through, is money like every amount of the panel.
        QCOMPARE(textOf(page->find("linePromotionAmount1")), QStringLiteral("40,000") + qtTrId("bills_vnd"));
        QVERIFY(page->find("linePromotionAmount1")->property("font").value<QFont>().strikeOut());
        // The loop checks rows the gift line has but must hide, and names the row in the failure
        // message.
        for (const char* row : {"lineDiscount1", "lineVat1", "lineTotal1", "orderLineGiftDivider1"})
            QVERIFY2(!page->find(row)->isVisible(), row);
        KMT_SCREENSHOT(*page, QStringLiteral("order_panel_lines_%1").arg(QTest::currentDataTag()));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void giftListKeepsThePromotionsGifts_data() {
        // An invalid QVariant stands for "no promotion given", as a data column needs a type that
        // can also be empty.
        QTest::addColumn<QVariant>("voucher");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("every gift without a promotion") << QVariant() << QStringList{"A", "B", "C"};
        QTest::newRow("the promotion's gifts") << QVariant(qint64(1105)) << QStringList{"A", "C"};
        QTest::newRow("a promotion none carries") << QVariant(qint64(9)) << QStringList{};
    }
    // Calls OrderLineView::giftRows directly, without a page. Given a promotion it keeps only
    // gifts whose condition carries that id, in their order; given none it keeps them all,
    // including a gift with no condition.
    void giftListKeepsThePromotionsGifts() {
        QFETCH(QVariant, voucher);
        QFETCH(QStringList, names);
        OrderProductMB noCondition = giftLine(3, "C", 1, 1000, 0);
        noCondition.conditions.reset();
        const QList<OrderProductMB> gifts{giftLine(1, "A", 1, 1000, 1105), giftLine(2, "B", 1, 1000, 1103),
                                          giftLine(4, "C", 1, 1000, 1105)};
        QList<OrderProductMB> all = gifts;
        // Without a promotion the third gift is swapped for one that has no condition at all, to
        // show that such a gift is not dropped. The names stay A, B, C.
        if (!voucher.isValid())
            all = {gifts.at(0), gifts.at(1), noCondition};
        const QVariantList rows = OrderLineView::giftRows(
            all, voucher.isValid() ? std::optional<qint64>(voucher.toLongLong()) : std::nullopt);
        QStringList got;
        for (const QVariant& r : rows)
            got.append(r.toMap().value("name").toString());
        QCOMPARE(got, names);
    }

    void kitchenChipShowsItsStatusAndOpensTheDetail_data() {
        test::layoutColumns();
        QTest::addColumn<double>("delivered");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("ground");
        test::layoutRow(false, "processed") << 0.0 << "order_processed" << QColor(0xFF, 0xF3, 0xE5);
        test::layoutRow(true, "served") << 1.0 << "order_served" << QColor(0xEC, 0xF9, 0xE7);
    }
    // One line with kitchen quantities is shown twice: with nothing delivered the chip reads
    // processed, with one piece delivered it reads served. A click on the chip then opens the
    // detail, which must carry the line's name, unit and amount.
    void kitchenChipShowsItsStatusAndOpensTheDetail() {
        QFETCH(bool, tablet);
        QFETCH(double, delivered);
        QFETCH(QString, status);
        QFETCH(QColor, ground);
        page->appInfor.lastCompany.businessType = 0;
        auto* ctrl = controller(tablet);
        OrderProductMB l = pageLine(101, "Cà phê", 29000);
        l.quantity = 3;
        // 3 x 29,000 = 87,000, the amount expected in the detail. The quantities below split the
        // same three pieces into one still waiting and two processed.
        l.amount = 87000;
        l.totalAmountMax = 87000;
        l.processingQuantity = 1;
        l.processedQuantity = 2;
        l.deliveredQuantity = delivered;
        ctrl->calc.listProductOrder = {l};
        ctrl->setIsSelectProduct(false);
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "kitchenChip0");
        QQuickItem* chip = page->find("kitchenChip0");
        // The chip's status is compared as a translation key, so this check does not depend on the
        // language.
        QCOMPARE(chip->property("status").toString(), status);
        QCOMPARE(chip->property("color").value<QColor>(), ground);
        KMT_CLICK(*page, "kitchenChip0");
        KMT_WAIT_FOR_ITEM(*page, "kitchenInfoName");
        QCOMPARE(textOf(page->find("kitchenInfoName")), QStringLiteral("Cà phê (Ly)"));
        KMT_SCREENSHOT(*page, QStringLiteral("order_kitchen_detail_%1").arg(QTest::currentDataTag()));
        QCOMPARE(textOf(page->find("kitchenInfoAmountValue")),
                 CurrencyUtils::formatCurrencyForeign(87000.0) + qtTrId("bills_vnd"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // On a phone every section of the panel scrolls with the lines: with all of them on and a
    // long order, the note at the panel's end is reached by scrolling the one list.
    void phonePanelScrollsAsOneList() {
        page->appInfor.lastCompany.isBuyer = 1;
        QList<DisplayConfigModel> entries{entry("DM/BH", true), entry("KG/BH", true)};
        // Adds five more entries to the two from init, so that the panel is as long as it can get
        // here. The map is rebuilt below, before the controller is made.
        for (const char* code : {"ND/BH", "TT/BH", "TP/BH", "NT/BH", "GC/BH"})
            entries.append(entry(QLatin1String(code), true));
        page->appInfor.listDisplayConfig = entries;
        page->appInfor.convertListDisplayConfigToMap();
        auto* ctrl = controller(false);
        ctrl->getConfig();
        // Six lines, which together with the extra sections make the list longer than the phone's
        // screen.
        for (int i = 0; i < 6; ++i)
            ctrl->calc.listProductOrder.append(pageLine(101 + i, QStringLiteral("Món %1").arg(i), 29000));
        ctrl->setDeliveryTypeValue(1);
        ctrl->setDateOrderText(QStringLiteral("2024-01-10 08:30:00"));
        ctrl->setIsSelectProduct(false);
        ctrl->publish();
        QVERIFY(showPage(ctrl, false));
        KMT_WAIT_FOR_ITEM(*page, "orderLines");
        auto* list = page->find("orderLines");
        // The header and the figures belong to the one list.
        QVERIFY(test::WindowDriver::findIn(list, "orderCustomerName"));
        QVERIFY(test::WindowDriver::findIn(list, "orderNoteRow"));
        // Checked on purpose: if everything fitted, the scrolling below would prove nothing.
        QVERIFY(list->property("contentHeight").toReal() > list->height());
        KMT_SCREENSHOT(*page, QStringLiteral("order_phone_panel_top"));
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QQuickItem* note = page->find("orderNoteRow");
        // Retried while the list settles after the jump, with one unit of slack for rounding.
        // Together with the next check, on the top edges, it shows that the note lies within the
        // list's view and can really be clicked.
        QTRY_VERIFY(bottomInWindow(note) <= bottomInWindow(list) + 1);
        QVERIFY(note->mapToScene(QPointF(0, 0)).y() >= list->mapToScene(QPointF(0, 0)).y());
        KMT_CLICK(*page, "orderNoteRow");
        KMT_WAIT_FOR_ITEM(*page, "orderNoteConfirm");
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void seeMoreOnDesktopsScrollsTheGridToItsEnd_data() { test::layouts(); }
    // Fills the grid with 60 products, more than one screen, and uses the button to reach the end.
    // It also checks where the button stands, because that differs between the layouts.
    void seeMoreOnDesktopsScrollsTheGridToItsEnd() {
        QFETCH(bool, tablet);
        QList<OrderProductMB> products;
        for (int i = 0; i < 60; ++i)
            products.append(pageLine(101 + i, QStringLiteral("Món %1").arg(i), 29000));
        QVERIFY(showProducts(tablet, products));
        QQuickItem* more = page->find("orderSeeMore");
        QVERIFY(more);
        // The tests run on a desktop system: the control shows whatever the layout, a third of
        // the screen in from the right (on tablets the grid's right edge, by the order panel).
        QVERIFY(more->isVisible());
        // Both limits are measured on the button's right edge. On a phone 360 wide it must lie
        // within 1 of 240; on a tablet it may lie up to 24 to the left of the two-thirds line, but
        // not past it.
        const qreal moreRight = more->mapToScene(QPointF(more->width(), 0)).x();
        const qreal twoThirds = page->window().width() * 2.0 / 3.0;
        if (tablet)
            QVERIFY2(moreRight <= twoThirds && moreRight > twoThirds - 24,
                     qPrintable(QString::number(moreRight)));
        else
            QVERIFY2(qAbs(moreRight - twoThirds) < 1, qPrintable(QString::number(moreRight)));
        QQuickItem* grid = page->find("productGrid");
        // A Qt Quick view may start its content at an origin other than 0, so "at the top" means
        // that contentY equals originY.
        QCOMPARE(grid->property("contentY").toReal(), grid->property("originY").toReal());
        KMT_CLICK(*page, "viewMoreButton");
        QTRY_VERIFY(grid->property("atYEnd").toBool());
        // At the end the last tile, its price and stock, stands clear above the button.
        const QString last = QStringLiteral("productTile%1").arg(grid->property("count").toInt() - 1);
        // The count includes the add tile, so 60 products end at productTile60. Its position is
        // measured only once the scrolling has come to rest.
        KMT_TRY_AT_REST(page->find(last));
        QVERIFY(bottomInWindow(page->find(last)) <= more->mapToScene(QPointF(0, 0)).y());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A second tap on an app-bar button or a tablet's group within 2 seconds is dropped.
    void repeatedTapsWithinTwoSecondsRunOnce_data() { test::layouts(); }
    // The barcode button is tapped twice at the same clock time and may open its picker once;
    // after 2,100 ms it opens again. On tablets the group button is tested as well, by counting
    // requests instead of pickers.
    void repeatedTapsWithinTwoSecondsRunOnce() {
        QFETCH(bool, tablet);
        auto pickers = std::make_shared<CountingPickers>();
        auto* ctrl = controller(tablet, pickers);
        ProductGroups all;
        all.name = QStringLiteral("Tất cả");
        ProductGroups drinks;
        drinks.id = 7;
        drinks.name = QStringLiteral("Đồ uống");
        ctrl->listCategory = {all, drinks};
        ctrl->publishCategories();
        QVERIFY(showPage(ctrl, tablet));
        const char* barcode = tablet ? "orderBarcodeW" : "orderBarcode";
        KMT_WAIT_FOR_ITEM(*page, barcode);
        KMT_CLICK(*page, barcode);
        KMT_CLICK(*page, barcode);
        QTRY_COMPARE(pickers->barcodes, 1);
        page->clock.advance(2100);
        KMT_CLICK(*page, barcode);
        QTRY_COMPARE(pickers->barcodes, 2);
        // The group part applies to tablets only, so phones end here.
        if (!tablet) {
            KMT_VERIFY_QML_CLEAN(*page);
            return;
        }
        // The group button: the second tap does not ask for the group's products again.
        KMT_CLICK(*page, "category1");
        QTRY_COMPARE(ctrl->groupId, std::optional<qint64>(7));
        // The first tap's loading has to be finished before the requests are counted, or a late
        // request of its own would look like one from the second tap.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const qsizetype asked = page->server.requests().size();
        KMT_CLICK(*page, "category1");
        // Leaves a wrongly accepted tap time to send its request; without it the unchanged count
        // would prove little.
        QTest::qWait(100);
        QCOMPARE(page->server.requests().size(), asked);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The chosen group: on phones a chip with a blue border and name and the check badge; on
    // tablets a button on grey with its name in blue, no badge. Other groups: white, name black.
    void chosenGroupIsMarkedPerLayout_data() { test::layouts(); }
    void chosenGroupIsMarkedPerLayout() {
        QFETCH(bool, tablet);
        auto* ctrl = controller(tablet);
        ProductGroups all;
        all.name = QStringLiteral("Tất cả");
        ProductGroups drinks;
        drinks.id = 7;
        drinks.name = QStringLiteral("Đồ uống");
        ctrl->listCategory = {all, drinks};
        // The chosen group is set before publishing, so the marks are right from the page's first
        // display without a tap.
        ctrl->groupId = 7;
        ctrl->publishCategories();
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "category1");
        QQuickItem* chosen = page->find("category1");
        QQuickItem* other = page->find("category0");
        // All names are looked up first because the helper below treats a missing item as not
        // shown. Without this, a renamed check badge would pass as correctly hidden.
        for (const char* name : {"categoryName0", "categoryName1", "categoryCheck0", "categoryCheck1"})
            QVERIFY2(test::QmlHarness::findItem(page->window().contentItem(), QString::fromLatin1(name)),
                     name);
        const auto colour = [](QQuickItem* item, const char* property) {
            return item->property(property).value<QColor>();
        };
        QCOMPARE(colour(page->find("categoryName1"), "color"), AppColors::primary());
        QCOMPARE(colour(page->find("categoryName0"), "color"), QColor(Qt::black));
        QCOMPARE(colour(other, "color"), QColor(Qt::white));
        const auto shown = [this](const char* name) {
            QQuickItem* item = page->find(QString::fromLatin1(name));
            return item && item->isVisible();
        };
        // The badge on the chosen group is for phones; on tablets the grey ground marks it
        // instead, and there the badge exists but stays hidden.
        QCOMPARE(shown("categoryCheck1"), !tablet);
        QVERIFY(!shown("categoryCheck0"));
        if (tablet) {
            QCOMPARE(colour(chosen, "color"), AppColors::lightGrey());
        } else {
            auto* border = qvariant_cast<QObject*>(chosen->property("border"));
            QCOMPARE(border->property("color").value<QColor>(), AppColors::primary());
            QCOMPARE(colour(chosen, "color"), QColor(Qt::white));
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Tablets: the centre column's header is a white rounded card with the title, the search
    // field twice as wide as the title, then the barcode button; the top button of the left
    // column writes its title in the big font.
    void tabletHeaderCardAndTopButton() {
        // Checks the header by relations between items rather than fixed positions: title, search
        // and barcode follow each other from left to right without overlapping, and the barcode
        // button lies wholly inside the card.
        auto* ctrl = controller(true);
        QVERIFY(showPage(ctrl, true));
        KMT_WAIT_FOR_ITEM(*page, "orderHeaderCard");
        QQuickItem* card = page->find("orderHeaderCard");
        QCOMPARE(card->property("color").value<QColor>(), QColor(Qt::white));
        QVERIFY(card->property("radius").toReal() > 0);
        QQuickItem* title = page->find("orderHeaderTitle");
        QQuickItem* search = page->find("orderSearchW");
        QQuickItem* barcode = page->find("orderBarcodeW");
        QVERIFY(title && search && barcode);
        QCOMPARE(test::shownText(page->find("orderHeaderTitleText")), qtTrId("order_sell").toUpper());
        // Measured on the items themselves: a title 150 wide needs a search field 300 wide, within
        // 1 for rounding.
        QVERIFY(qAbs(search->width() - 2 * title->width()) < 1);
        const qreal searchLeft = search->mapToScene(QPointF(0, 0)).x();
        QVERIFY(title->mapToScene(QPointF(title->width(), 0)).x() <= searchLeft + 0.5);
        QVERIFY(search->mapToScene(QPointF(search->width(), 0)).x() <=
                barcode->mapToScene(QPointF(0, 0)).x() + 0.5);
        QCOMPARE(test::notWhole(barcode, card), QString());
        // On the white page the order panel stands on white in a light grey rounded card.
        QCOMPARE(page->find("createOrderPageW")
                     ->property("background")
                     .value<QQuickItem*>()
                     ->property("color")
                     .value<QColor>(),
                 QColor(Qt::white));
        QQuickItem* right = page->find("orderRightColumn");
        QVERIFY(right);
        QCOMPARE(right->property("color").value<QColor>(), AppColors::lightGrey());
        QVERIFY(right->property("radius").toReal() > 0);
        QCOMPARE(page->find("orderPanelCard")->property("color").value<QColor>(), QColor(Qt::white));
        // The action bar belongs inside the white card, not below it on the grey column.
        QVERIFY(page->find("orderPanelCard")->isAncestorOf(page->find("orderActionBar")));
        QQuickItem* topTitle = page->find("orderTopButtonTitle");
        QVERIFY(topTitle);
        QCOMPARE(topTitle->property("font").value<QFont>().pixelSize(), 18);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A tile's price is bold orange.
    void tilePriceIsBoldOrange_data() { test::layouts(); }
    // Reads colour and weight from the price item, and its text as well, so that a styled but
    // empty label would not pass.
    void tilePriceIsBoldOrange() {
        QFETCH(bool, tablet);
        QVERIFY(showProducts(tablet, {pageLine(101, "Cà phê", 29000)}));
        QQuickItem* price = page->find("tilePrice1");
        QVERIFY(price);
        QCOMPARE(textOf(price), CurrencyUtils::formatCurrencyForeign(29000.0) + qtTrId("order_vnd"));
        QCOMPARE(price->property("color").value<QColor>(), AppColors::orange());
        QVERIFY(price->property("font").value<QFont>().bold());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A tile's unit badge stands for the product's unit: it shows when the product has one (its
    // unit id), with the unit's name, and not for a name left over without a unit.
    void tileUnitBadgeFollowsTheUnit_data() {
        // Three cases for each layout. A null unit string stands for "no name", which is why the
        // last case uses QString() and the test asks for isNull.
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("hasUnitId");
        QTest::addColumn<QString>("unit"); // null: none
        QTest::addColumn<bool>("shown");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s: unit and its name", layout) << tablet << true << QStringLiteral("Ly") << true;
            QTest::addRow("%s: a name without a unit", layout)
                << tablet << false << QStringLiteral("Ly") << false;
            QTest::addRow("%s: a unit without a name", layout) << tablet << true << QString() << true;
        }
    }
    void tileUnitBadgeFollowsTheUnit() {
        QFETCH(bool, tablet);
        QFETCH(bool, hasUnitId);
        QFETCH(QString, unit);
        QFETCH(bool, shown);
        auto* ctrl = controller(tablet);
        OrderProductMB line = pageLine(101, "Cà phê", 29000);
        // pageLine sets a unit name but no unit id, so both are written here. The id alone decides
        // whether the badge is visible; the name only supplies its text.
        line.unitId = hasUnitId ? std::optional<qint64>(7) : std::nullopt;
        line.unit = unit.isNull() ? std::nullopt : std::optional<QString>(unit);
        ctrl->calc.listProduct = {line};
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "productTile1");
        QQuickItem* badge = page->find("tileUnit1");
        QVERIFY(badge);
        QCOMPARE(badge->isVisible(), shown);
        // The text is checked also when the badge is hidden: a name without a unit is still passed
        // on to the tile, just not displayed.
        QCOMPARE(textOf(page->find("tileUnitText1")), unit.isNull() ? QString() : unit);
        // The add tile has no unit.
        QVERIFY(!page->find("tileUnit0")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The panel's thick divider under the customer is 5 high in the page colour, light grey
    // #D5D8DD at alpha 100.
    void panelDividerIsInThePageColour_data() { test::layouts(); }
    void panelDividerIsInThePageColour() {
        QFETCH(bool, tablet);
        auto* ctrl = controller(tablet);
        ctrl->setIsSelectProduct(false);
        QVERIFY(showPage(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderPanelDivider");
        QQuickItem* divider = page->find("orderPanelDivider");
        QCOMPARE(divider->height(), 5.0);
        QCOMPARE(divider->property("color").value<QColor>(), QColor(0xD5, 0xD8, 0xDD, 100));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The product search asks the server after a pause in typing; offline it searches the
    // stored products at every change.
    void searchWaitsForAPauseOnlyOnline_data() {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline") << true;
    }
    // Types into the phone's search field and looks at once, without waiting, at whether a search
    // is pending or has already run. Exactly one of the two must hold, depending on the
    // connection.
    void searchWaitsForAPauseOnlyOnline() {
        QFETCH(bool, offline);
        if (offline) {
            page->link.set(false);
            test::await(page->connectivity.checkConnect(false));
            QVERIFY(page->connectivity.isOffline());
        }
        auto* ctrl = controller(false);
        ctrl->setIsShowSearch(true);
        QVERIFY(showPage(ctrl, false));
        KMT_WAIT_FOR_ITEM(*page, "orderSearch");
        // The debouncer is shared by the whole process. Anything still pending from before would
        // make isPending true and hide what this typing did.
        Debouncer::shared().cancel();
        KMT_TYPE_TEXT(*page, "searchInput", "ca");
        QCOMPARE(Debouncer::shared().isPending(), !offline);
        QCOMPARE(ctrl->isSearchText(), offline);
        // Drops the pending search, so it cannot fire after this test's page and controller are
        // gone.
        Debouncer::shared().cancel();
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Phones: the search toggle hides the field and empties its search; shown again, the field
    // holds no old word, where it kept the word and the next key searched it with the new letter.
    void theToggledSearchShowsItsEmptiedText() {
        // Opens the search, types a word, hides the field and opens it again. The controller's
        // text and the field's text are both checked, because clearing the one does not by itself
        // clear the other.
        auto* ctrl = controller(false);
        QVERIFY(showPage(ctrl, false));
        KMT_CLICK(*page, "orderSearchToggle");
        KMT_WAIT_FOR_ITEM(*page, "orderSearch");
        KMT_TYPE_TEXT(*page, "searchInput", "ca");
        // Online the word reaches the controller only after the pause in typing. That pause runs
        // in real time and not on the fixture's clock, so the test waits for it.
        QTRY_COMPARE_WITH_TIMEOUT(ctrl->searchText(), QStringLiteral("ca"), 5000);
        // Each tap of the toggle is an action of its own: past the guard's window.
        page->clock.advance(2100);
        KMT_CLICK(*page, "orderSearchToggle");
        KMT_WAIT_FOR_ITEM_GONE(*page, "orderSearch");
        // Hiding the field must already have emptied the search, before the field is shown again.
        QCOMPARE(ctrl->searchText(), QString());
        page->clock.advance(2100);
        KMT_CLICK(*page, "orderSearchToggle");
        KMT_WAIT_FOR_ITEM(*page, "orderSearch");
        KMT_SHOWS_HELD(*page, "searchInput", ctrl->searchText());
        Debouncer::shared().cancel();
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void backControlAsksWithChosenProducts_data() { test::layouts(); }
    // Leaving with chosen products has to ask first. The product is marked as selected directly,
    // with no tap, and the way back is the app bar's arrow on phones and the top button on
    // tablets.
    void backControlAsksWithChosenProducts() {
        QFETCH(bool, tablet);
        auto* ctrl = controller(tablet);
        OrderProductMB p = pageLine(101, "Cà phê", 29000);
        p.isSelected = true;
        ctrl->calc.listProduct = {p};
        ctrl->publish();
        QVERIFY(showPage(ctrl, tablet));
        if (tablet) {
            KMT_CLICK(*page, "orderTopButton");
        } else {
            KMT_CLICK(*page, "appBarBack");
        }
        // The fixture's feedback records the calls. Exactly one confirmation is expected: none
        // would leave without asking, two would ask twice.
        QCOMPARE(page->feedback.callsOf("confirm").size(), 1);
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// Supplies main() with the application object and runs the slots. The Q_OBJECT class is defined in
// this .cpp, so the moc file included below is needed too; without it the class has no meta-object
// code and does not link.
QTEST_MAIN(TestCreateOrderPage)
#include "tst_create_order_page.moc"
