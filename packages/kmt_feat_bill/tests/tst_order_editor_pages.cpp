// The order page's editors in both layouts: the money sheet, the VAT-reduction page, the line
// editor, the topping picker and the copies sheet with populated controllers; the footer's money
// lines; the editors opened through the navigator by their routes, and closed by the back key and
// Esc; the topping groups offline.

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_edit_sheets.h"
#include "kmt_feat_bill/order/create_order/product_detail/order_product_detail_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/order/create_order/update_money/update_money_ctrl.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/data/repository/offline_repository.h"
#include "kmt_feat_bill/order/discount_vat/controller/discount_vat_ctrl.h"
#include "kmt_feat_bill/order/pick_topping/controller/pick_topping_ctrl.h"
#include "kmt_feat_bill/order/utils/order_utils.h"
#include "kmt_feat_bill/routes/route_page_order_edit.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;
using kmt::test::FakeReply;

namespace {

// The editors' QML by resource address, for the tests that show a page directly with a controller
// they made. The tests further down open the same editors through their routes instead.
const QUrl kMoneySheet(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/update_money/UpdateMoney.qml"));
const QUrl kReductionPage(QStringLiteral("qrc:/Kmt/Feat/Bill/order/discount_vat/ui/DiscountVatPage.qml"));
const QUrl kLineEditor(
    QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/product_detail/QuickCreateProductOrderPage.qml"));
const QUrl kPicker(QStringLiteral("qrc:/Kmt/Feat/Bill/order/pick_topping/ui/PickToppingPage.qml"));
const QUrl kCopies(QStringLiteral("qrc:/Kmt/Feat/Bill/order/pick_topping/ui/ToppingOtherPage.qml"));
const QUrl kFooterPanel(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/ui/CreateOrderPanel.qml"));

// A missing item gives an empty text instead of a crash, so a comparison with a real text fails
// with a readable message.
QString pgText(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

// The expected money label, put together from the same formatter and translated currency suffix
// for every comparison, so that the tests hold plain numbers.
QString pgMoney(double value) {
    return CurrencyUtils::formatCurrencyForeign(value) + qtTrId("bills_vnd");
}

// The value is looked up inside the named line, because several lines on a page have a child
// called lineValue.
QString pgLineValue(test::PageFixture& page, const QString& line) {
    return pgText(test::WindowDriver::findIn(page.find(line), "lineValue"));
}

// An order line with its totals already consistent: 25,000 x 2 gives 50,000 as amount, total
// before tax and maximum amount. The unit doubles as the product id, so tests that serve toppings
// for product 31 must set productId afterwards.
OrderProductMB pgLine(qint64 unit, double price, double quantity, int vatRate = -1) {
    OrderProductMB l;
    l.productProductUnitId = unit;
    l.productId = unit;
    l.productName = QStringLiteral("Món ") + QString::number(unit);
    l.salePrice = price;
    l.quantity = quantity;
    l.amount = price * quantity;
    l.totalPreTax = l.amount;
    l.totalAmountMax = l.amount;
    l.vatRate = vatRate;
    l.isSelected = true;
    return l;
}

// A topping as it is offered, not yet picked: its quantity is 0, and a pick raises it to one.
OrderProductMB pgTopping(qint64 unit, const QString& name, double price) {
    OrderProductMB t;
    t.productProductUnitId = unit;
    t.productId = unit;
    t.productName = name;
    t.salePrice = price;
    t.quantity = 0;
    t.isTopping = true;
    return t;
}

// Wraps the groups in the accepted page reply that the fake server hands to the picker.
QJsonObject pgGroups(const QList<ToppingResponse>& groups) {
    QJsonArray rows;
    for (const ToppingResponse& g : groups)
        rows.append(g.toJson());
    return test::acceptedPage(rows);
}

// The list is taken by value and moved in, so later changes to a topping made by the caller do not
// reach the group.
ToppingResponse pgGroup(qint64 id, const QString& name, bool required, QList<OrderProductMB> toppings) {
    ToppingResponse g;
    g.id = id;
    g.name = name;
    g.requiredOptional = required;
    g.products = std::move(toppings);
    return g;
}

// The money sheet asked for by the footer, answered with nothing.
class PgSheets : public OrderEditSheets {
public:
    // The editors asked for, in order: the title for a money sheet, a fixed word for the VAT
    // reduction. Tests read it to tell which sheet a tap led to.
    QStringList opened;
    // Answers at once without a value, as if the user had closed the sheet, so the order stays as
    // it was after the tap.
    QCoro::Task<std::optional<UpdateMoneyOrderModel>> openMoney(UpdateMoneyOrderModel,
                                                                QString title) override {
        opened.append(title);
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<DiscountVatModel>> openDiscountVat(DiscountVatModel) override {
        opened.append(QStringLiteral("discountVat"));
        co_return std::nullopt;
    }
    // The line editor, the picker and the copies sheet answer without being recorded; the footer
    // test does not tap anything that asks for them.
    QCoro::Task<std::optional<OrderProductMB>> openLineEditor(OrderProductMB) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<ToppingArgument>> openPickTopping(ToppingArgument) override {
        co_return std::nullopt;
    }
    QCoro::Task<> openToppingOther(ToppingArgument) override { co_return; }
};

} // namespace

// Runs the order's editors as real QML pages in a window, for phone and tablet. Most tests fill a
// company and a model, start a controller, show its page, click items by object name and then read
// the controller, the labels and the value carried by its finished signal. Company settings are
// written before the controller is made. The later tests open editors through the navigator and
// wait for their tasks to complete.
class TestOrderEditorPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // Makes an order controller wired to the fixture's connectivity, clock and feedback. The
    // feedback is given twice, to the controller and to its calc part, the latter after
    // initControllers. The configuration is read last, so a test that needs certain company
    // settings must write them before calling this. Without editSheets the controller has no way
    // to open an editor, which is enough for tests that hand it to a page only as a partner.
    CreateOrderCtrlImp* orderCtrl(bool tablet, std::shared_ptr<OrderEditSheets> editSheets = {}) {
        CreateOrderServices s;
        s.features = page->services(tablet);
        s.connectivity = &page->connectivity;
        s.clock = &page->clock;
        s.editSheets = std::move(editSheets);
        auto* ctrl = page->adopt(new CreateOrderCtrlImp(s));
        ctrl->setFeedback(&page->feedback);
        ctrl->initControllers();
        ctrl->calc.feedback = &page->feedback;
        ctrl->getConfig();
        return ctrl;
    }

    // The services of a picker or a copies sheet. The order may stay null where a picker is shown
    // alone; the copies test passes one.
    PickToppingServices toppingServices(bool tablet, CreateOrderCtrlImp* order = nullptr) {
        PickToppingServices s;
        s.features = page->services(tablet);
        s.connectivity = &page->connectivity;
        s.createOrder = order;
        return s;
    }

    // Serves two groups for the product: an obligatory one with a single free topping, and an
    // optional one without a name with two paid toppings, 5,000 and 7,000. The positions matter to
    // the tests: toppingRow1_0 is the pearl at 5,000, and pickProductTopping(0, 0) fulfils the
    // obligatory group.
    void serveGroups(qint64 productId) {
        OrderProductMB pearl = pgTopping(501, QStringLiteral("Trân châu"), 5000);
        // The stock has to be set before the topping is copied into the group's list below.
        pearl.inventoryTracking = true;
        pearl.inventoryCount = 3;
        const QList<ToppingResponse> groups{
            pgGroup(11, QStringLiteral("Đường"), true, {pgTopping(511, QStringLiteral("Ít đường"), 0)}),
            pgGroup(12, QString(), false, {pearl, pgTopping(502, QStringLiteral("Thạch"), 7000)})};
        page->server.on("GET", "/api/client/page/product/get-product-topping/" + QString::number(productId),
                        FakeReply::json(200, pgGroups(groups)));
    }

    // The navigator's host in the window, with the editors' routes.
    QQuickItem* showHost(bool tablet) {
        page->services(tablet);
        return page->showNavigator(tablet, RoutePageOrderEdit::route());
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // A new fixture for each data row, so server replies, company settings, navigator and recorded
    // feedback do not carry over from one row to the next.
    void init() {
        page = std::make_unique<test::PageFixture>();
        // An empty JSON list: valid to parse, with no display settings in it.
        page->appInfor.lastCompany.displayConfig = QStringLiteral("[]");
    }
    // Destroys the fixture after every row. Locals of a test are gone by then, so a test whose
    // controllers point at its own locals has to close its pages itself.
    void cleanup() { page.reset(); }

    void moneySheetPercentAndVat_data() { test::layouts(); }
    void moneySheetPercentAndVat() {
        QFETCH(bool, tablet);
        UpdateMoneyOrderModel model;
        // The discount starts at 0 with a cap of 200,000 and a VAT rate of 10, which is what the
        // VAT line and its subtitle are worked out from.
        model.discountAmountOrder = 0;
        model.isDiscount = true;
        model.invoiceType = 2;
        model.isShowVat = true;
        model.maxAmount = 200000;
        model.discountVatRateOrder = 10;
        auto* ctrl =
            page->start(new UpdateMoneytCtrl(page->services(tablet), model, QStringLiteral("Giảm giá")));
        // The spy is set up before any click, as it records only what is emitted after it exists.
        QSignalSpy closed(ctrl, &UpdateMoneytCtrl::finished);
        QVERIFY(page->show(kMoneySheet, ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "updateMoneyKeypad");
        QCOMPARE(pgText(page->find("sheetTitle")), QStringLiteral("Giảm giá"));
        QVERIFY(page->find("updateMoneySwitch")->isVisible());
        QVERIFY(page->find("updateMoneyVat")->isVisible());
        // No product name was given, so the name line stays hidden; moneySheetNameLine covers the
        // other case.
        QVERIFY(!page->find("updateMoneyName")->isVisible());
        QCOMPARE(pgText(test::WindowDriver::findIn(page->find("updateMoneyVat"), "lineSubTitle")),
                 QStringLiteral("10%"));
        // Switches the field from an amount to a percentage, so the 5 typed next means 5 % and not
        // 5 dong.
        KMT_CLICK(*page, "updateMoneyMode1");
        QCOMPARE(ctrl->inputMode(), 1);
        KMT_CLICK(*page, "key_5");
        QCOMPARE(ctrl->moneyText()->text(), QStringLiteral("5"));
        // 5 % of the VAT on the cap: 200,000 x 10 % x 5 %.
        QTRY_COMPARE(pgLineValue(*page, "updateMoneyVat"), pgMoney(1000));
        KMT_CLICK(*page, "key_done");
        QCOMPARE(closed.size(), 1);
        const auto result = closed.first().first().value<UpdateMoneyOrderModel>();
        // The percentage itself is returned, not just the amount it comes to.
        QCOMPARE(result.discountPercent, std::optional<int>(5));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The order discount of a 45,000 order: 98,765 typed is capped, and the field shows the capped
    // figure it holds, on the keypad and on the keyboard, not the 99,000 typed until the confirm.
    void moneySheetShowsTheCappedAmount_data() { test::layouts(); }
    void moneySheetShowsTheCappedAmount() {
        QFETCH(bool, tablet);
        UpdateMoneyOrderModel model;
        model.discountAmountOrder = 0;
        model.isDiscount = true;
        // The cap is first passed by the fifth key: 9,876 is still below 45,000, while 98,765 is
        // above it and turns into 45,000.
        model.maxAmount = 45000;
        auto* ctrl =
            page->start(new UpdateMoneytCtrl(page->services(tablet), model, QStringLiteral("Giảm giá")));
        QVERIFY(page->show(kMoneySheet, ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "updateMoneyKeypad");
        // Five keys, each its own: a key tapped again within the tap guard's window is dropped.
        for (const char* key : {"key_9", "key_8", "key_7", "key_6", "key_5"})
            KMT_CLICK(*page, key);
        QCOMPARE(ctrl->moneyText()->text(), QStringLiteral("45,000"));
        KMT_SHOWS_HELD(*page, "updateMoneyInput_labelled_input_field", ctrl->moneyText()->text());
        // The same cap reached through the text field instead of the keypad. What the field shows
        // is compared with what the controller holds, since the two could drift apart when the
        // controller replaces a typed text.
        KMT_TYPE_SHOWS_HELD(*page, "updateMoneyInput_labelled_input_field", "99000",
                            [ctrl] { return ctrl->moneyText()->text(); });
        QCOMPARE(ctrl->moneyText()->text(), QStringLiteral("45,000"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void moneySheetNameLine_data() { test::layouts(); }
    void moneySheetNameLine() {
        QFETCH(bool, tablet);
        // The company setting and the model's product name are both given here, and the name line
        // shows.
        page->appInfor.lastCompany.invDynamicDiscountName = 1;
        UpdateMoneyOrderModel model;
        model.isDiscount = true;
        model.maxAmount = 100000;
        model.productName = QStringLiteral("Chiết khấu");
        // The title is left out, which the controller allows.
        auto* ctrl = page->start(new UpdateMoneytCtrl(page->services(tablet), model));
        QVERIFY(page->show(kMoneySheet, ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "updateMoneyName");
        QVERIFY(page->find("updateMoneyName")->isVisible());
        QCOMPARE(pgLineValue(*page, "updateMoneyName"), QStringLiteral("Chiết khấu"));
        QVERIFY(!page->find("updateMoneyVat")->isVisible()); // VAT mode 0
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Both kinds of reduction in both layouts. Per line, the amount comes ready from the lines;
    // per order, it is chosen on the page.
    void reductionPage_data() {
        test::layoutColumns();
        QTest::addColumn<bool>("perLine");
        test::layoutRow(false, "per order") << false;
        test::layoutRow(true, "per order") << false;
        test::layoutRow(false, "per line") << true;
        test::layoutRow(true, "per line") << true;
    }
    // Per line the page is little more than a display: the chips are hidden, the switch is locked
    // and the given 800 goes back unchanged. Per order the user turns the reduction on, picks a
    // rate, and may type an amount over the calculated one.
    void reductionPage() {
        QFETCH(bool, tablet);
        QFETCH(bool, perLine);
        LastCompany& c = page->appInfor.lastCompany;
        // The company settings decide which form the page takes, so they are written before the
        // controller starts.
        c.discountVat = 1;
        c.taxReductionType = perLine ? 1 : 0;
        c.invoiceType = 0;
        DiscountVatModel model;
        model.totalPreTax = 500000;
        model.discountVatAmount = perLine ? 800 : 0;
        model.haveDiscountVat = perLine;
        auto* ctrl = page->start(new DiscountVatCtrlImp(page->services(tablet), model));
        QSignalSpy closed(ctrl, &DiscountVatCtrlImp::finished);
        QVERIFY(page->show(kReductionPage, ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "discountVatAccept");
        QCOMPARE(pgText(page->find("discountVatNote")), qtTrId("order_discountVatNote"));
        if (perLine) {
            QVERIFY(!page->find("discountVatChips")->isVisible());
            QVERIFY(!page->find("discountVatSwitch")->isEnabled());
            QVERIFY(page->find("discountVatAmount")->isVisible());
            QCOMPARE(ctrl->vatAmountController()->text(), QStringLiteral("800"));
        } else {
            QVERIFY(!page->find("discountVatAmount")->isVisible());
            KMT_CLICK(*page, "itemSwitch");
            QTRY_VERIFY(page->find("discountVatChips")->isVisible());
            // Turning the switch on already chooses the first rate, without a tap on a chip.
            QCOMPARE(ctrl->taxRateSelected(), 1);
            // 3 % of 500,000 is 15,000, and the reduction is 20 % of that: 3,000.
            KMT_CLICK(*page, "discountVatChip3");
            QCOMPARE(ctrl->vatAmountController()->text(), QStringLiteral("3,000"));
            QTRY_COMPARE(pgText(page->find("discountVatResultNote")), convertTaxReduction(3000.0));
            // A typed amount stays when the chosen chip is tapped again: the chip stays chosen.
            ctrl->vatAmountController()->setText(QStringLiteral("2,500"));
            // If the tap were handled as a new choice, the calculated 3,000 would overwrite the
            // typed 2,500.
            KMT_CLICK(*page, "discountVatChip3");
            QCOMPARE(ctrl->vatAmountController()->text(), QStringLiteral("2,500"));
            QCOMPARE(ctrl->taxRateSelected(), 3);
        }
        KMT_CLICK(*page, "discountVatAccept");
        QCOMPARE(closed.size(), 1);
        const auto result = closed.first().first().value<DiscountVatModel>();
        // The typed 2,500 is what leaves the page, while the rate still names the chosen chip, 3.
        // Per line there is no chosen rate, so it is 0.
        QCOMPARE(result.discountVatAmount, perLine ? 800.0 : 2500.0);
        QCOMPARE(result.discountVatRate, std::optional<int>(perLine ? 0 : 3));
        QCOMPARE(result.haveDiscountVat, std::optional<bool>(true));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // VAT per line with line discounts, against no VAT with discounts on the order alone: the two
    // settings that show or hide the editor's lines.
    void lineEditorPage_data() {
        test::layoutColumns();
        QTest::addColumn<int>("vatMode");
        QTest::addColumn<int>("discountType");
        test::layoutRow(false, "VAT per line") << 2 << 2;
        test::layoutRow(true, "VAT per line") << 2 << 2;
        test::layoutRow(false, "no VAT, order discounts only") << 0 << 0;
        test::layoutRow(true, "no VAT, order discounts only") << 0 << 0;
    }
    void lineEditorPage() {
        QFETCH(bool, tablet);
        QFETCH(int, vatMode);
        QFETCH(int, discountType);
        page->appInfor.lastCompany.invoiceType = vatMode;
        page->appInfor.lastCompany.discountType = discountType;
        auto* order = orderCtrl(tablet);
        // With VAT per line the rate is 0 and not -1, so the VAT line has to appear for a rate of
        // zero as well.
        OrderProductMB line = pgLine(101, 25000, 2, vatMode == 2 ? 0 : -1);
        auto* ctrl = page->start(new OrderProductDetailCtrlImp(page->services(tablet), line, order));
        QSignalSpy closed(ctrl, &OrderProductDetailCtrlImp::finished);
        QVERIFY(page->show(kLineEditor, ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "productDetailUpdate");
        QCOMPARE(pgText(page->find("sheetTitle")), qtTrId("order_titleEditProduct"));
        QCOMPARE(pgText(page->find("productDetailName")), QStringLiteral("Món 101"));
        // No unit, no toppings: neither row.
        QVERIFY(!page->find("productDetailUnitRow")->isVisible());
        QVERIFY(!page->find("productDetailToppings")->isVisible());
        QVERIFY(!page->find("productDetailToppingAmount")->isVisible());
        // The VAT line only per line, even at rate 0; the discount line only with line discounts.
        QCOMPARE(page->find("productDetailVat")->isVisible(), vatMode == 2);
        QCOMPARE(page->find("productDetailDiscount")->isVisible(), discountType != 0);
        if (vatMode == 2)
            QCOMPARE(pgLineValue(*page, "productDetailVat"), pgMoney(0));
        QCOMPARE(pgLineValue(*page, "productDetailPrice"), pgMoney(25000));
        // From 2 to 3 pieces, so the total becomes 3 x 25,000 = 75,000. The controller is read at
        // once, while the label is given time to follow its binding.
        KMT_CLICK(*page, "productDetailQuantity_plus");
        QCOMPARE(ctrl->editedLine().quantity, 3.0);
        QTRY_COMPARE(pgLineValue(*page, "productDetailTotal"), pgMoney(75000));
        // The note that VAT is included depends on the company's VAT mode alone, not on this
        // line's rate, which is 0 here.
        QCOMPARE(page->find("productDetailVatIncluded")->isVisible(), vatMode != 0);
        KMT_CLICK(*page, "productDetailUpdate");
        QCOMPARE(closed.size(), 1);
        // The edited line travels in the finished signal; the 2 pieces of the line passed in are
        // no longer what the page returns.
        QCOMPARE(closed.first().first().value<OrderProductMB>().quantity, 3.0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The back button and the close button of the sheet's title bar drop the edits.
    void lineEditorBackDropsTheEdits_data() {
        // The two ways out that must not keep the edits, each in both layouts.
        test::layoutColumns();
        QTest::addColumn<QString>("control");
        for (bool tablet : {false, true}) {
            test::layoutRow(tablet, "back button") << QStringLiteral("productDetailBack");
            test::layoutRow(tablet, "close button") << QStringLiteral("sheetCloseButton");
        }
    }
    // Changes the quantity first, so that there is an edit to lose, and then leaves by one of the
    // two buttons. The line has a unit and toppings here, so the rows hidden in lineEditorPage are
    // seen filled as well.
    void lineEditorBackDropsTheEdits() {
        QFETCH(bool, tablet);
        QFETCH(QString, control);
        auto* order = orderCtrl(tablet);
        OrderProductMB line = pgLine(101, 25000, 2);
        line.unit = QStringLiteral("Ly");
        line.totalAmountTopping = 10000;
        // The toppings row joins count and name: 2 pearls show as "x2 Trân châu".
        ProductToppingMB pearl;
        pearl.productName = QStringLiteral("Trân châu");
        pearl.quantity = 2;
        line.toppings = {pearl};
        auto* ctrl = page->start(new OrderProductDetailCtrlImp(page->services(tablet), line, order));
        QSignalSpy closed(ctrl, &OrderProductDetailCtrlImp::finished);
        QVERIFY(page->show(kLineEditor, ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "productDetailBack");
        QCOMPARE(pgText(page->find("productDetailUnit")), QStringLiteral("Ly"));
        QCOMPARE(pgText(page->find("productDetailToppings")), QStringLiteral("x2 Trân châu"));
        QVERIFY(page->find("productDetailToppingAmount")->isVisible());
        KMT_CLICK(*page, "productDetailQuantity_plus");
        QCOMPARE(ctrl->editedLine().quantity, 3.0);
        KMT_CLICK(*page, control);
        // The close button closes the sheet, whose closing leaves without the line.
        QTRY_COMPARE(closed.size(), 1);
        // The extra wait gives a second finished signal time to arrive: both the button and the
        // closing of the sheet could report, and the opener must be told once.
        QTest::qWait(100);
        QCOMPARE(closed.size(), 1);
        // An invalid value in the signal stands for no answer, in contrast to the edited line that
        // the update button sends.
        QVERIFY(!closed.first().first().isValid());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A stock label shows only a count of 0 or more: a product sold beyond its stock shows none,
    // in the line editor and on a topping's row alike.
    void stockLabelsShowOnlyACountOfZeroOrMore_data() {
        // The border is at 0: -1 hides the label, 0 still shows it, 3 shows it as usual.
        test::layoutColumns();
        QTest::addColumn<double>("count");
        test::layoutRow(false, "sold beyond the stock") << -1.0;
        test::layoutRow(true, "sold beyond the stock") << -1.0;
        test::layoutRow(false, "none left") << 0.0;
        test::layoutRow(true, "three left") << 3.0;
    }
    // Shows the line editor and then the picker in the same test with the same count, so that the
    // two pages are held to one rule and one look.
    void stockLabelsShowOnlyACountOfZeroOrMore() {
        QFETCH(bool, tablet);
        QFETCH(double, count);
        // The text both pages must show. For a negative count it is not compared, as the label is
        // hidden then.
        const QString label = qtTrId("order_remain") + CurrencyUtils::formatCurrencyForeign(count);
        auto* order = orderCtrl(tablet);
        OrderProductMB line = pgLine(101, 25000, 2, -1);
        line.inventoryTracking = true;
        line.inventoryCount = count;
        auto* editor = page->start(new OrderProductDetailCtrlImp(page->services(tablet), line, order));
        QVERIFY(page->show(kLineEditor, editor, tablet));
        KMT_WAIT_FOR_ITEM(*page, "productDetailUpdate");
        QCOMPARE(page->find("productDetailStock")->isVisible(), count >= 0);
        // Shown, it is the shared stock label: blue, font size 10.
        const auto isStockLabel = [](QQuickItem* item) {
            return item->property("font").value<QFont>().pixelSize() == 10 &&
                   item->property("color").value<QColor>() == AppColors::primary();
        };
        if (count >= 0) {
            QCOMPARE(pgText(page->find("productDetailStock")), label);
            QVERIFY(isStockLabel(page->find("productDetailStock")));
        }

        // The count is given to the topping here, not to the product, since the picker shows a
        // label on each topping's row.
        OrderProductMB pearl = pgTopping(501, QStringLiteral("Trân châu"), 5000);
        pearl.inventoryTracking = true;
        pearl.inventoryCount = count;
        page->server.on("GET", "/api/client/page/product/get-product-topping/31",
                        FakeReply::json(200, pgGroups({pgGroup(12, QString(), false, {pearl})})));
        OrderProductMB tea = pgLine(310, 30000, 1);
        // The product id, not the unit 310, is the last part of the address the groups are fetched
        // from.
        tea.productId = 31;
        ToppingArgument argument;
        argument.product = tea;
        auto* picker = page->start(new PickToppingCtrlImp(toppingServices(tablet), argument));
        QVERIFY(page->show(kPicker, picker, tablet));
        // The row exists only once the reply has been read, so the stock label can be checked
        // right after this.
        KMT_WAIT_FOR_ITEM(*page, "toppingRow0_0");
        QCOMPARE(page->find("toppingRemain0_0")->isVisible(), count >= 0);
        if (count >= 0) {
            QCOMPARE(pgText(page->find("toppingRemain0_0")), label);
            QVERIFY(isStockLabel(page->find("toppingRemain0_0")));
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void pickerPage_data() { test::layouts(); }
    // Walks through one visit to the picker: groups loaded from the server, a topping picked and
    // raised to two, and the add button refused because the obligatory group was left open.
    void pickerPage() {
        QFETCH(bool, tablet);
        serveGroups(31);
        OrderProductMB tea = pgLine(310, 30000, 1);
        tea.productId = 31;
        tea.productName = QStringLiteral("Trà đào");
        tea.inventoryTracking = true;
        tea.inventoryCount = 5;
        ToppingArgument argument;
        argument.product = tea;
        auto* ctrl = page->start(new PickToppingCtrlImp(toppingServices(tablet), argument));
        QVERIFY(page->show(kPicker, ctrl, tablet));
        // The last topping of the last group; once it is there, both groups have been laid out.
        KMT_WAIT_FOR_ITEM(*page, "toppingRow1_1");
        QCOMPARE(pgText(page->find("pickToppingName")), QStringLiteral("Trà đào"));
        // Stock tracked: the remainder shows.
        QVERIFY(page->find("pickToppingRemain")->isVisible());
        QCOMPARE(pgText(page->find("pickToppingRemain")), qtTrId("order_remain") + QStringLiteral("5"));
        QCOMPARE(pgText(page->find("toppingGroupName0")), QStringLiteral("Đường"));
        QCOMPARE(pgText(page->find("toppingGroupKind0")), qtTrId("order_obligatory"));
        // A group without a name shows its toppings under an empty header.
        QCOMPARE(pgText(page->find("toppingGroupName1")), QString());
        QCOMPARE(pgText(page->find("toppingGroupKind1")), QString());
        // Not picked: the "+" mark; a tap picks it with one, and the row shows its box.
        QVERIFY(page->find("toppingAdd1_0")->isVisible());
        // One tap changes the row from the add mark to a quantity box that starts at 1.
        KMT_CLICK(*page, "toppingRow1_0");
        QTRY_VERIFY(page->find("toppingQuantity1_0")->isVisible());
        QVERIFY(!page->find("toppingAdd1_0")->isVisible());
        QCOMPARE(pgText(page->find("toppingQuantity1_0_Field_field")), QStringLiteral("1"));
        const QString add = qtTrId("order_addToCart") + QStringLiteral(" | ");
        // The button's total is the product plus its toppings: 30,000 + 5,000.
        QTRY_COMPARE(pgText(test::WindowDriver::findIn(page->find("pickToppingAdd"), "buttonTitle")),
                     add + CurrencyUtils::formatCurrencyForeign(35000) + qtTrId("order_vnd"));
        // A second pearl, within its stock of 3, brings the total to 30,000 + 2 x 5,000 = 40,000.
        KMT_CLICK(*page, "toppingQuantity1_0_Plus");
        QTRY_COMPARE(pgText(test::WindowDriver::findIn(page->find("pickToppingAdd"), "buttonTitle")),
                     add + CurrencyUtils::formatCurrencyForeign(40000) + qtTrId("order_vnd"));
        // The obligatory group still has no pick: the add button refuses.
        KMT_CLICK(*page, "pickToppingAdd");
        // One snack bar tells the user of the missing pick. In offlineToppingGroupsComeFromTheBox
        // the obligatory group is picked first and the add goes through.
        QCOMPARE(page->feedback.callsOf("snackBar").size(), 1);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void copiesSheet_data() { test::layouts(); }
    // Shows several copies of one product that differ in toppings or state, and checks which of
    // them are listed and which may be edited.
    void copiesSheet() {
        QFETCH(bool, tablet);
        auto* order = orderCtrl(tablet);
        OrderProductMB first = pgLine(310, 30000, 2);
        first.haveTopping = true;
        // Copies of the same product share unit and product id; this number tells them apart, so
        // each gets its own.
        first.idUpdateTopping = -1;
        first.totalAmountMax = 70000;
        ProductToppingMB pearl;
        pearl.productName = QStringLiteral("Trân châu");
        pearl.quantity = 1;
        first.toppings = {pearl};
        // Copied after the toppings and totals are set, so the three copies differ in nothing but
        // their number and the state under test.
        OrderProductMB locked = first;
        locked.idUpdateTopping = -2;
        locked.isKitchenFlow = true;
        OrderProductMB empty = first;
        empty.idUpdateTopping = -3;
        empty.quantity = 0;
        ToppingArgument argument;
        argument.product = first;
        argument.product.productName = QStringLiteral("Trà đào");
        // The empty copy stands in the middle on purpose: with it left out, the locked one becomes
        // row 1, which shows that rows are numbered after the filtering.
        argument.listProduct = QList<OrderProductMB>{first, empty, locked};
        auto* ctrl = page->start(new ToppingOtherCtrlImp(toppingServices(tablet, order), argument));
        QVERIFY(page->show(kCopies, ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "toppingOtherAddMore");
        QCOMPARE(pgText(page->find("sheetTitle")), QStringLiteral("Trà đào"));
        // The copy with quantity 0 is not listed; the kitchen-locked one has no edit and no box.
        QVERIFY(page->find("toppingCopy0"));
        QVERIFY(page->find("toppingCopy1"));
        QVERIFY(!page->find("toppingCopy2"));
        QVERIFY(page->find("toppingCopyBottom0")->isVisible());
        QVERIFY(!page->find("toppingCopyBottom1")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The two VAT modes show different lines in the footer: rate and total VAT in one, the
    // reduction in the other. The discount line belongs to both.
    void footerMoneyLines_data() {
        test::layoutColumns();
        QTest::addColumn<int>("vatMode");
        test::layoutRow(false, "VAT per order") << 1;
        test::layoutRow(true, "VAT per order") << 1;
        test::layoutRow(false, "no VAT, reduction") << 0;
        test::layoutRow(true, "no VAT, reduction") << 0;
    }
    void footerMoneyLines() {
        QFETCH(bool, tablet);
        QFETCH(int, vatMode);
        page->appInfor.lastCompany.invoiceType = vatMode;
        page->appInfor.lastCompany.discountVat = 1;
        // Shared with the controller, so the test can read the recorded sheets while the
        // controller uses the same object.
        auto sheets = std::make_shared<PgSheets>();
        auto* ctrl = orderCtrl(tablet, sheets);
        ctrl->calc.listProductOrder = {pgLine(101, 50000, 2, vatMode == 1 ? 10 : -1)};
        // A negative rate on the order is no percentage to show; the order's rate line stays blank
        // even though the product line has 10.
        ctrl->calc.orderModel.vatRate = vatMode == 1 ? -4 : -1;
        ctrl->calc.orderModel.discountAmountOrder = 5000;
        // The line, the rate and the discount are put in directly, so the totals must be
        // recalculated first and published after that, or the footer would show figures from
        // before.
        UpdateOrderModel::updateDiscountOrder(ctrl->calc);
        ctrl->publish();
        // The panel is part of a page and has no controller of its own; the order controller and
        // the layout are passed as its properties.
        QVERIFY(page->show(
            kFooterPanel, nullptr, tablet,
            {{QStringLiteral("ctrl"), QVariant::fromValue(ctrl)}, {QStringLiteral("tablet"), tablet}}));
        KMT_WAIT_FOR_ITEM(*page, "orderActionBar");
        QVERIFY(page->find("orderDiscountLine")->isVisible());
        QCOMPARE(pgLineValue(*page, "orderDiscountLine"), QStringLiteral("- ") + pgMoney(5000));
        QCOMPARE(page->find("orderVatRateLine")->isVisible(), vatMode == 1);
        QCOMPARE(page->find("orderTotalVatLine")->isVisible(), vatMode == 1);
        QCOMPARE(page->find("orderDiscountVatLine")->isVisible(), vatMode == 0);
        if (vatMode == 1) {
            // The order's rate is not set: no value.
            QCOMPARE(pgLineValue(*page, "orderVatRateLine"), QString());
            // Opens a list of rates; the choice is written to the order and then shown in the
            // line.
            KMT_CLICK(*page, "orderVatRateLine");
            KMT_WAIT_FOR_ITEM(*page, "vatEntry10");
            KMT_CLICK(*page, "vatEntry10");
            QTRY_COMPARE(pgLineValue(*page, "orderVatRateLine"), QStringLiteral("10%"));
            QCOMPARE(ctrl->calc.orderModel.vatRate, 10);
            // The list must be gone before the next click, or it could still take a tap meant for
            // the footer.
            KMT_WAIT_FOR_ITEM_GONE(*page, "vatEntry10");
            KMT_CLICK(*page, "orderTotalVatLine");
            QTRY_COMPARE(sheets->opened.size(), 1);
            // The VAT total is edited in the money sheet too, so its title is what tells it from
            // the discount's sheet.
            QCOMPARE(sheets->opened.last(), qtTrId("order_totalVatOrder"));
        } else {
            // No reduction has been chosen yet, so the line shows 0 and is still there to be
            // tapped.
            QCOMPARE(pgLineValue(*page, "orderDiscountVatLine"), pgMoney(0));
            KMT_CLICK(*page, "orderDiscountVatLine");
            QTRY_COMPARE(sheets->opened.size(), 1);
            QCOMPARE(sheets->opened.last(), QStringLiteral("discountVat"));
        }
        KMT_CLICK(*page, "orderDiscountLine");
        // The second sheet in either mode, as each branch above opened exactly one.
        QTRY_COMPARE(sheets->opened.size(), 2);
        QCOMPARE(sheets->opened.last(), qtTrId("order_saleOrder"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // ---- through the navigator ---------------------------------------------------------------

    void moneySheetByItsRoute_data() { test::layouts(); }
    // Opens the money sheet twice through its route: the first time confirmed, so the task returns
    // a model, the second time closed, so it returns none.
    void moneySheetByItsRoute() {
        QFETCH(bool, tablet);
        QQuickItem* host = showHost(tablet);
        QVERIFY(host);
        NavigatorOrderEditSheets sheets(&page->navigator);
        UpdateMoneyOrderModel model;
        model.discountAmountOrder = 1000;
        std::optional<UpdateMoneyOrderModel> result;
        bool done = false;
        // The callback writes to locals by reference, so the test waits for done before it goes on
        // and before those locals end.
        sheets.openMoney(model, QStringLiteral("Giá")).then([&](std::optional<UpdateMoneyOrderModel> r) {
            result = r;
            done = true;
        });
        KMT_WAIT_FOR_ITEM(*page, "updateMoneyKeypad");
        // While the navigator is busy the page is still moving, and a click could miss its key.
        QTRY_VERIFY(!host->property("busy").toBool());
        // Appends three zeros to the 1,000 already in the field: 1,000,000. The model sets no cap
        // of its own, and the figure is returned whole.
        KMT_CLICK(*page, "key_000");
        KMT_CLICK(*page, "key_done");
        QTRY_VERIFY(done);
        QVERIFY(result);
        QCOMPARE(result->discountAmountOrder, std::optional<double>(1000000));
        // The sheet was the only page, so the depth falls back to 0 once it has closed.
        QTRY_COMPARE(page->navigator.depth(), 0);
        QTRY_VERIFY(!host->property("busy").toBool());
        // Closed without confirming: nothing.
        done = false;
        // The result still holds the first answer here, so finding it empty later proves that this
        // second call did answer, with nothing.
        sheets.openMoney(model, QStringLiteral("Giá")).then([&](std::optional<UpdateMoneyOrderModel> r) {
            result = r;
            done = true;
        });
        QTRY_COMPARE(page->navigator.depth(), 1);
        KMT_WAIT_FOR_ITEM(*page, "sheetCloseButton");
        QTRY_VERIFY(!host->property("busy").toBool());
        KMT_CLICK(*page, "sheetCloseButton");
        QTRY_VERIFY(done);
        QVERIFY(!result);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Two layouts, four editors and two keys make 16 rows.
    void aKeyClosesEachEditorAsItsCloseButton_data() {
        test::layoutColumns();
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("key");
        for (const bool tablet : {false, true})
            for (const char* editor : {"money", "reduction", "picker", "copies"})
                for (const auto& [name, key] :
                     {std::pair{"back key", int(Qt::Key_Back)}, {"Esc", int(Qt::Key_Escape)}}) {
                    // The row's name is kept in a local, as constData() points into it and must
                    // stay valid during the call.
                    const QByteArray what = QByteArray(editor) + ", " + name;
                    test::layoutRow(tablet, what.constData()) << QString::fromLatin1(editor) << key;
                }
    }
    // The back key and Esc close an editor over the order as its close button does, with no
    // answer, and the page under it stays.
    void aKeyClosesEachEditorAsItsCloseButton() {
        QFETCH(bool, tablet);
        QFETCH(QString, editor);
        QFETCH(int, key);
        serveGroups(31);
        // A plain page to lie under the editor. With it the depth is 1 before the editor opens and
        // must be 1 again after, which shows that the key closed one page and not two.
        const Route under(QStringLiteral("/under"),
                          QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml")));
        page->services(tablet);
        QList<Route> routes = RoutePageOrderEdit::route();
        routes.append(under);
        QQuickItem* host = page->showNavigator(tablet, routes);
        QVERIFY(host);
        // Makes that page the only one on the stack, whatever the host started with.
        page->navigator.offAllNamed(under.name);
        QTRY_COMPARE(page->navigator.depth(), 1);
        NavigatorOrderEditSheets sheets(&page->navigator);
        OrderProductMB tea = pgLine(310, 30000, 1);
        tea.productId = 31;
        ToppingArgument argument;
        argument.product = tea;
        bool done = false;
        // Stays false for the copies sheet, whose task returns no value; the other three set it
        // when a value comes back.
        bool answered = false;
        QString shown;
        if (editor == u"money") {
            shown = QStringLiteral("sheetCloseButton");
            sheets.openMoney(UpdateMoneyOrderModel(), QStringLiteral("Giá"))
                .then([&](std::optional<UpdateMoneyOrderModel> r) {
                    answered = r.has_value();
                    done = true;
                });
        } else if (editor == u"reduction") {
            shown = QStringLiteral("sheetCloseButton");
            sheets.openDiscountVat(DiscountVatModel()).then([&](std::optional<DiscountVatModel> r) {
                answered = r.has_value();
                done = true;
            });
        } else if (editor == u"picker") {
            shown = QStringLiteral("sheetCloseButton");
            sheets.openPickTopping(argument).then([&](std::optional<ToppingArgument> r) {
                answered = r.has_value();
                done = true;
            });
        } else {
            shown = QStringLiteral("sheetCloseButton");
            // This task has nothing to hand over, so its end alone is recorded.
            sheets.openToppingOther(argument).then([&] { done = true; });
        }
        // The close button shows that the editor is on screen, but it may still be sliding, hence
        // the further waits before the key is sent.
        KMT_WAIT_FOR_ITEM(*page, shown);
        QTRY_COMPARE(page->navigator.depth(), 2);
        QTRY_VERIFY(!host->property("busy").toBool());
        // An editor shown as a sheet takes the key once its sheet is up, not while it comes up.
        if (QObject* sheet = page->navigator.currentPage()->property("sheet").value<QObject*>())
            QTRY_VERIFY(sheet->property("opened").toBool());
        // Sent to the window and not to an item, the way a real key arrives, so the page itself
        // has to see that it gets it.
        QTest::keyClick(&page->window(), Qt::Key(key));
        QTRY_VERIFY(done);
        QVERIFY(!answered);
        QTRY_COMPARE(page->navigator.depth(), 1);
        // The depth alone would not tell which page was left.
        QCOMPARE(page->navigator.currentRoute(), under.name);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void zeroInThePickerOverTheCopiesClosesBoth_data() { test::layouts(); }
    // Goes the whole way from a product tile through the copies sheet to the picker, where a
    // quantity of 0 takes the line out of the order. With the last copy gone the copies sheet has
    // nothing left to show, so it must close along with the picker.
    void zeroInThePickerOverTheCopiesClosesBoth() {
        QFETCH(bool, tablet);
        serveGroups(31);
        // The controller gets the real navigator sheets here, not PgSheets, so its calls open
        // pages.
        auto* order = orderCtrl(tablet, std::make_shared<NavigatorOrderEditSheets>(&page->navigator));
        // As the navigator does: under the interface and under its own class.
        page->registry.put<CreateOrderCtrl>(order);
        page->registry.put(order);
        OrderProductMB tea = pgLine(310, 30000, 1);
        tea.productId = 31;
        // A product with toppings that is already in the cart leads to the copies sheet, so the
        // line is put into both the cart and the grid before the tile is tapped.
        tea.haveTopping = true;
        tea.idUpdateTopping = -5;
        order->calc.listProductOrder = {tea};
        order->appendToGrid(tea);
        order->publish();
        // The order is registered before the host is shown, so it can be found by the pages that
        // are opened on it.
        QQuickItem* host = showHost(tablet);
        QVERIFY(host);
        // The product is in the cart: its tile opens the copies sheet, whose edit opens the picker.
        order->tapProduct(1, QStringLiteral("1"));
        KMT_WAIT_FOR_ITEM(*page, "toppingCopyEdit0");
        QTRY_COMPARE(page->navigator.depth(), 1);
        QTRY_VERIFY(!host->property("busy").toBool());
        // The copies sheet slides in: a tap while it moves may miss.
        QVERIFY(test::atRest(page->find(QStringLiteral("toppingCopyEdit0"))));
        KMT_CLICK(*page, "toppingCopyEdit0");
        KMT_WAIT_FOR_ITEM(*page, "pickToppingQuantity");
        // The picker lies over the copies sheet, which stays open beneath it: two pages.
        QTRY_COMPARE(page->navigator.depth(), 2);
        QTRY_VERIFY(!host->property("busy").toBool());
        // Registered under its interface; the cast reaches the groups and the methods of the
        // implementation.
        auto* picker = qobject_cast<PickToppingCtrlImp*>(page->registry.find<PickToppingCtrl>());
        QVERIFY(picker);
        // The groups come from the server, and a pick made before both are there would have
        // nothing to act on.
        QTRY_COMPARE(picker->listToppingGroup.size(), 2);
        QVERIFY(picker->isUpdateTopping());
        // The obligatory group has its pick; the product's quantity goes to 0.
        picker->pickProductTopping(0, 0);
        picker->quantityController()->setText(QStringLiteral("0"));
        // Carries the typed text over to the product; setting the text by itself is not relied on
        // here.
        picker->calculatorCart();
        KMT_CLICK(*page, "pickToppingAdd");
        // From 2 to 0: the confirm in the picker closed the copies sheet as well.
        QTRY_COMPARE(page->navigator.depth(), 0);
        QVERIFY(order->calc.listProductOrder.isEmpty());
        page->registry.remove<CreateOrderCtrl>();
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Stores a product with its topping group on the device, cuts the connection, and checks that
    // the picker reads its groups from there without a request. It then checks the quantity
    // against the stock and a product that is not stored.
    void offlineToppingGroupsComeFromTheBox() {
        // The company id is in the application box before the offline boxes are set up, and
        // matches the comId of the stored product.
        test::await(page->appBox.put(QString::fromLatin1(app_info::keyComId), qint64(2001)));
        OfflineBoxStore boxes(&page->store, &page->appBox, &page->clock);
        test::await(boxes.initOfflineBoxes());
        ProductOffline drink;
        drink.productProductUnitId = 330;
        drink.productId = 33;
        drink.comId = 2001;
        drink.productName = QStringLiteral("Trà sữa");
        drink.salePrice = 30000;
        drink.haveTopping = true;
        GroupTopping sugar;
        sugar.id = 21;
        sugar.name = QStringLiteral("Đường");
        sugar.requiredOptional = true;
        ProductOffline less;
        less.productProductUnitId = 611;
        less.productName = QStringLiteral("Ít đường");
        less.isTopping = true;
        // The lists hold copies, so the topping must be complete before it goes into the group,
        // and the group before it goes into the product.
        sugar.products = {less};
        drink.groupToppings = {sugar};
        QVERIFY(OfflineRepository(&boxes).putProducts({drink}).isSuccess());
        page->link.set(false);
        // Cutting the link is not enough by itself; the check makes the connectivity service
        // notice it, and the controller must be started after that.
        test::await(page->connectivity.checkConnect(false));
        QVERIFY(page->connectivity.isOffline());
        // With overStock at 0 the quantity is held to the stock of 3.
        page->appInfor.lastCompany.overStock = 0;
        PickToppingServices s = toppingServices(false);
        // The boxes are a local of this test and are handed over by pointer; see the closing of
        // the pages at the end.
        s.boxes = &boxes;
        OrderProductMB product = pgLine(330, 30000, 1);
        product.productId = 33;
        product.inventoryTracking = true;
        product.inventoryCount = 3;
        ToppingArgument argument;
        argument.product = product;
        auto* ctrl = page->start(new PickToppingCtrlImp(s, argument));
        QTRY_VERIFY(!ctrl->isLoading());
        // The groups below can therefore not have come from the fake server.
        QVERIFY(page->server.requests().isEmpty());
        QCOMPARE(ctrl->listToppingGroup.size(), 1);
        QCOMPARE(ctrl->listToppingGroup.first().name, QStringLiteral("Đường"));
        QVERIFY(ctrl->isRequired());
        ctrl->pickProductTopping(0, 0);
        // Offline too the typed quantity becomes the product's, held to the stock.
        ctrl->quantityController()->setText(QStringLiteral("2"));
        ctrl->calculatorCart();
        QCOMPARE(ctrl->product.quantity, 2.0);
        // 5 is more than the 3 in stock and becomes 3, while the 2 before it was kept as typed.
        ctrl->quantityController()->setText(QStringLiteral("5"));
        ctrl->calculatorCart();
        QCOMPARE(ctrl->product.quantity, 3.0);
        QSignalSpy closed(ctrl, &PickToppingCtrlImp::finished);
        // The obligatory group has its pick by now, so the add is accepted and the held quantity
        // of 3 goes out with the signal.
        ctrl->addCart();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().value<ToppingArgument>().product.quantity, 3.0);
        // A product missing from the box has no groups.
        ToppingArgument unknown;
        unknown.product = pgLine(999, 1000, 1);
        // An unknown product ends the loading with an empty list; it must neither hang nor show
        // the first product's groups.
        auto* none = page->start(new PickToppingCtrlImp(s, unknown));
        QTRY_VERIFY(!none->isLoading());
        QVERIFY(none->listToppingGroup.isEmpty());
        // The controllers point at the local boxes, which end with this function, while the
        // fixture lives on until cleanup(). The pages are closed first so that nothing outlives
        // what it points to.
        page->closePages();
    }
};

// A full GUI application, since these tests show QML in a window.
QTEST_MAIN(TestOrderEditorPages)
#include "tst_order_editor_pages.moc"
