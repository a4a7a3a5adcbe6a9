// The order page's editors as the cashier drives them: the money sheet (money or percent, caps,
// VAT share) and the order discount it sets, the order's VAT lines, the VAT-reduction page, the
// line editor and the topping picker with its copies sheet, online against the fake server and
// offline from the product box.

#include "kmt_core/app_info/app_infor.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_edit_sheets.h"
#include "kmt_feat_bill/order/create_order/controller/order_page_sheets.h"
#include "kmt_feat_bill/order/create_order/product_detail/order_product_detail_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/order/create_order/update_money/update_money_ctrl.h"
#include "kmt_feat_bill/order/discount_vat/controller/discount_vat_ctrl.h"
#include "kmt_feat_bill/order/pick_topping/controller/pick_topping_ctrl.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;
using kmt::test::FakeReply;

namespace {

// The editors answered at once with what the test scripted; what they were opened with is kept.
class EdSheets : public OrderEditSheets {
public:
    // The next answer of openMoney; empty stands for a sheet closed without a value. It is not
    // used up by a call, so the same answer comes back until the test changes or resets it.
    std::optional<UpdateMoneyOrderModel> money;
    // Copies of the models in the order the sheet was opened, so a later change of the order does
    // not alter what was recorded. The titles are kept at the same index.
    QList<UpdateMoneyOrderModel> moneyAsked;
    QStringList moneyTitles;
    std::optional<DiscountVatModel> discountVat;
    QList<DiscountVatModel> discountVatAsked;
    std::optional<OrderProductMB> line;
    QList<OrderProductMB> linesAsked;
    // Empty means the picker was closed without adding. When set, the whole argument is what the
    // page gets back, with the product and its picked toppings in it.
    std::optional<ToppingArgument> topping;
    QList<ToppingArgument> toppingsAsked;
    QList<ToppingArgument> copiesAsked;

    // Records first, then answers. None of these coroutines waits for anything, and a QCoro task
    // starts running when it is called, so the sheet is already answered when the call returns.
    // That is why most tests can compare right after the page's action, without turning the event
    // loop.
    QCoro::Task<std::optional<UpdateMoneyOrderModel>> openMoney(UpdateMoneyOrderModel model,
                                                                QString title) override {
        moneyAsked.append(model);
        moneyTitles.append(title);
        co_return money;
    }
    QCoro::Task<std::optional<DiscountVatModel>> openDiscountVat(DiscountVatModel model) override {
        discountVatAsked.append(model);
        co_return discountVat;
    }
    // The line comes by value, as a copy of what the page passed in. The scripted answer need not
    // be that line, so a test that wants an edit of it has to prepare the edited copy itself
    // beforehand.
    QCoro::Task<std::optional<OrderProductMB>> openLineEditor(OrderProductMB l) override {
        linesAsked.append(l);
        co_return line;
    }
    QCoro::Task<std::optional<ToppingArgument>> openPickTopping(ToppingArgument argument) override {
        toppingsAsked.append(argument);
        co_return topping;
    }
    // This sheet hands nothing back. It changes the cart through the page it is given, as
    // copiesSheetClosesOnItsLastZero shows, so the fake only keeps what it was opened with.
    QCoro::Task<> openToppingOther(ToppingArgument argument) override {
        copiesAsked.append(argument);
        co_return;
    }
};

// The cancel-dish dialog answered with what the test scripted: nothing (dropped), or the line
// it was given with what the dialog takes off it, as the dialog answers.
class EdCancelSheets : public OrderPageSheets {
public:
    // How many dishes the dialog cancels. Empty is the dropped dialog, which differs from 0: a 0
    // would still hand the line back.
    std::optional<double> cancelled;
    // The quantity passed next to the line on each opening. Its size also tells a test that the
    // dialog has been reached.
    QList<double> offered;
    QList<OrderProductMB> given;
    // The page's other dialogs get fixed answers: payment closed with nothing, preview accepted,
    // and a pause that ends at once, so that no test waits for real time.
    QCoro::Task<std::optional<PaymentMB>> openPayment(PaymentArgument) override { co_return std::nullopt; }
    QCoro::Task<bool> openPreview(OrderModelMB, int) override { co_return true; }
    QCoro::Task<std::optional<OrderProductMB>> openCancelDish(OrderProductMB line, double quantity) override {
        offered.append(quantity);
        given.append(line);
        if (!cancelled)
            co_return std::nullopt;
        // The rest is counted from what the kitchen was notified of, not from the quantity on the
        // line received: 3 notified less 2 cancelled leaves 1. The price and discount on the line
        // stay as they came, which kitchenCancelFromTheEditorSavesTheCopy relies on.
        line.quantity = line.notifiedQuantity - *cancelled;
        line.canceledQuantity = *cancelled;
        co_return line;
    }
    QCoro::Task<> pause(int) override { co_return; }
};

// A chosen line without a discount, its gross already filled in: price 40,000 and quantity 2 give
// 80,000 in amount, totalPreTax and totalAmountMax. totalAmount is left alone, because the
// calculations under test work it out. The one id serves as both unit and product; the topping
// tests set productId apart afterwards.
OrderProductMB edLine(qint64 unit, double price, double quantity, int vatRate = 10) {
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

// A topping as the server lists it, not picked yet, hence the quantity 0. Picking it in the
// controller is what gives it a quantity.
OrderProductMB edTopping(qint64 unit, const QString& name, double price) {
    OrderProductMB t;
    t.productProductUnitId = unit;
    t.productId = unit;
    t.productName = name;
    t.salePrice = price;
    t.quantity = 0;
    t.isTopping = true;
    t.vatRate = 0;
    return t;
}

// The required flag decides whether the drink may be added without a pick from this group. The
// toppings keep the order given here, and the tests address them by that index.
ToppingResponse edGroup(qint64 id, const QString& name, bool required, QList<OrderProductMB> toppings) {
    ToppingResponse g;
    g.id = id;
    g.name = name;
    g.requiredOptional = required;
    g.products = std::move(toppings);
    return g;
}

// The rows are written by the model's own toJson, so the scripted reply follows the fields the
// model knows. The groups go out in the order of the list, unsorted.
QJsonObject edToppingReply(const QList<ToppingResponse>& groups) {
    QJsonArray rows;
    for (const ToppingResponse& g : groups)
        rows.append(g.toJson());
    return test::acceptedPage(rows);
}

// Serves both as the model a sheet is opened with and as the answer it gives. In a percent answer
// the amount holds the typed percent, not money: edMoney(10, 10) means 10 %, and the receiver
// works the money out from its own base.
UpdateMoneyOrderModel edMoney(std::optional<double> amount, std::optional<int> percent = std::nullopt) {
    UpdateMoneyOrderModel m;
    m.discountAmountOrder = amount;
    m.discountPercent = percent;
    return m;
}

} // namespace

// Drives the controllers directly, without any QML. Each test builds a page, an editor or a picker
// on the fixture's services, scripts the sheets' answers, calls the action and compares the cart,
// the order's figures or the finished signal. Only the topping requests and the kitchen
// cancellation need the event loop.
class TestOrderEditors : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // Shared with the page, which gets its own reference through the services. The test keeps this
    // one to script answers and to read what was asked, even after the page is built.
    std::shared_ptr<EdSheets> sheets;
    std::shared_ptr<EdCancelSheets> cancelSheets;

    // Hands out bare pointers into the fixture. Everything built from them has to be gone before
    // cleanup drops the fixture, which holds because the tests keep their controllers as locals.
    FeatureServices features() {
        FeatureServices f;
        f.request = &app->request;
        f.appInfor = &app->appInfor;
        f.appBox = &app->appBox;
        return f;
    }

    // The order page with its handling objects and no start-up; the cart is the test's.
    std::unique_ptr<CreateOrderCtrlImp> orderPage(int vatMode = 0, bool perLineReduction = false) {
        // Both sheet fakes have to be in the services before the page is constructed from them.
        // They can still be scripted afterwards, since page and test share the same objects.
        CreateOrderServices s;
        s.features = features();
        s.clock = &app->clock;
        s.sheets = cancelSheets;
        s.editSheets = sheets;
        auto ctrl = std::make_unique<CreateOrderCtrlImp>(s);
        ctrl->setFeedback(&app->feedback);
        ctrl->initControllers();
        // The calculator has a feedback pointer of its own, set apart from the page's, so that
        // messages from either end up in the same recorder.
        ctrl->calc.feedback = &app->feedback;
        // The last two flags stay off here. The kitchen tests call setCompanyFlags again with the
        // fourth one on.
        ctrl->setCompanyFlags(vatMode, perLineReduction, false, false);
        return ctrl;
    }

    // A cart of the given lines with the order's figures worked out.
    static void fillCart(CreateOrderCtrlImp& page, QList<OrderProductMB> lines) {
        // The order matters: the lines go in first, then the discount step works the totals out
        // from them, and publish comes last, when the figures are complete. A test that changes
        // the order directly afterwards has to run the calculation it needs again.
        page.calc.listProductOrder = std::move(lines);
        UpdateOrderModel::updateDiscountOrder(page.calc);
        page.publish();
    }

    // The page is left out for tests that look only at the picker's own copy. It is passed where
    // the cart itself must change: a line set to zero while editing, and the copies sheet.
    PickToppingServices toppingServices(CreateOrderCtrlImp* page = nullptr) {
        PickToppingServices s;
        s.features = features();
        s.createOrder = page;
        return s;
    }

    // Returns the picker once its toppings have loaded, so a test can pick by index at once. The
    // matching reply must be on the server before this call, because onInit starts the request.
    std::unique_ptr<PickToppingCtrlImp> picker(ToppingArgument argument, PickToppingServices s) {
        auto ctrl = std::make_unique<PickToppingCtrlImp>(s, argument);
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        // The macro leaves its function with a plain return when it fails, which does not compile
        // in a function that returns a pointer; hence the void lambda. After a timeout the test is
        // marked as failed, but the controller is still returned and the test body goes on.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!ctrl->isLoading(), 10000); }();
        return ctrl;
    }

    // A drink with one obligatory group (sugar) and one optional group (pearls and jelly).
    void serveDrinkToppings(qint64 productId) {
        OrderProductMB pearl = edTopping(501, QStringLiteral("Trân châu"), 5000);
        OrderProductMB jelly = edTopping(502, QStringLiteral("Thạch"), 12501);
        // 12,501 less 0.5 leaves 12,500.5. The half is there on purpose for the rounding test; a
        // whole price would not show where the fraction is dropped.
        jelly.discountAmount = 0.5;
        // A stock of 3 on the jelly alone. The pearls have no stock set, so a test of the stock
        // limit has to pick the jelly.
        jelly.inventoryTracking = true;
        jelly.inventoryCount = 3;
        // Sent with id 12 before id 11, so that the ascending order in the picker proves a sort.
        // After loading, index 0 is the sugar group and index 1 the extras, and all picks in the
        // tests count on that.
        const QList<ToppingResponse> groups{edGroup(12, QStringLiteral("Thêm"), false, {pearl, jelly}),
                                            edGroup(11, QStringLiteral("Đường"), true,
                                                    {edTopping(511, QStringLiteral("Ít đường"), 0),
                                                     edTopping(512, QStringLiteral("Nhiều đường"), 0)})};
        // The address goes by product id, not by unit id. A test line therefore needs productId
        // set to the number served here, such as 31 for a line of unit 310.
        app->server.on("GET", "/api/client/page/product/get-product-topping/" + QString::number(productId),
                       FakeReply::json(200, edToppingReply(groups)));
    }

    // A first-time pick: isUpdateTopping keeps its default. Tests that edit a cart line or open
    // the copies sheet set the further fields themselves.
    static ToppingArgument toppingArgumentOf(const OrderProductMB& product) {
        ToppingArgument a;
        a.product = product;
        return a;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Qt Test runs this before each test and again before each data row, so scripted answers,
    // recorded calls and company settings do not carry over from one row to the next.
    void init() {
        app = std::make_unique<test::AppFixture>();
        sheets = std::make_shared<EdSheets>();
        cancelSheets = std::make_shared<EdCancelSheets>();
    }
    // Runs after the test body has returned, also after a failed comparison, when the test's local
    // controllers are already destroyed. Only then may the fixture they point into go.
    void cleanup() {
        app.reset();
        sheets.reset();
        cancelSheets.reset();
    }

    // ---- the money sheet ---------------------------------------------------------------------

    void moneySheetSwitchStartsAtZeroAndSwapsTheCap() {
        // The model has both an amount and a percent. The percent wins, so the sheet opens showing
        // 10 and not 25,000.
        UpdateMoneyOrderModel model = edMoney(25000, 10);
        model.isDiscount = true;
        model.maxAmount = 250000;
        UpdateMoneytCtrl ctrl(features(), model);
        ctrl.onInit();
        // Opened with a percent: percent mode, the percent shown, capped at 100.
        QCOMPARE(ctrl.inputMode(), 1);
        QCOMPARE(ctrl.moneyText()->text(), QStringLiteral("10"));
        QCOMPARE(ctrl.customMaxValue(), QVariant(QStringLiteral("100")));
        QVERIFY(!ctrl.visibilityRecommend());
        // Going to money does not bring the model's 25,000 back. The text starts at 0 and the cap
        // becomes the model's maxAmount.
        ctrl.switchItem(0);
        QCOMPARE(ctrl.moneyText()->text(), QStringLiteral("0"));
        QCOMPARE(ctrl.customMaxValue(), QVariant(CurrencyUtils::formatCurrencyForeign(250000)));
        QVERIFY(ctrl.visibilityRecommend());
        // Typed money must not survive the switch: 12,000 read as a percent would make no sense
        // against a cap of 100.
        ctrl.moneyText()->setText(QStringLiteral("12,000"));
        ctrl.switchItem(1);
        QCOMPARE(ctrl.moneyText()->text(), QStringLiteral("0"));
        QCOMPARE(ctrl.customMaxValue(), QVariant(QStringLiteral("100")));
        // Without the switch there is no cap at all.
        UpdateMoneytCtrl plain(features(), edMoney(-8000));
        plain.onInit();
        // A negative amount is shown by its magnitude: -8,000 opens as 8,000.
        QCOMPARE(plain.moneyText()->text(), CurrencyUtils::formatCurrencyForeign(8000));
        QVERIFY(!plain.customMaxValue().isValid());
    }

    void moneySheetConfirm_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("amount");
        // A data column cannot leave a value out, so -1 stands for an empty percent and is turned
        // back into an empty optional in the comparison.
        QTest::addColumn<int>("percent"); // -1: none
        QTest::newRow("percent") << 1 << "10" << 10.0 << 10;
        // The two fields part here: the amount keeps 12.5 as typed, while the whole-number percent
        // is cut to 12, not rounded up to 13.
        QTest::newRow("percent with decimals is cut") << 1 << "12.5" << 12.5 << 12;
        // The limit applies to both fields, so 150 comes back as amount 100 and percent 100.
        QTest::newRow("percent above 100 held at 100") << 1 << "150" << 100.0 << 100;
        QTest::newRow("money") << 0 << "3,000" << 3000.0 << -1;
        // 900,000 against the model's maxAmount of 250,000 comes back as 250,000. The sheet still
        // closes; exceeding the cap does not stop the confirmation.
        QTest::newRow("money above the cap held at it") << 0 << "900,000" << 250000.0 << -1;
        QTest::newRow("unreadable counts 0") << 0 << "abc" << 0.0 << -1;
    }
    void moneySheetConfirm() {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(int, percent);
        UpdateMoneyOrderModel model = edMoney(5000);
        // Without this switch the sheet has no cap, and the rows above the limit would come back
        // as typed.
        model.isDiscount = true;
        model.maxAmount = 250000;
        model.productName = QStringLiteral("Chiết khấu");
        UpdateMoneytCtrl ctrl(features(), model);
        ctrl.onInit();
        QSignalSpy closed(&ctrl, &UpdateMoneytCtrl::finished);
        // The mode goes first and the text after it, because a switch puts the text back to 0 and
        // would wipe what was typed.
        ctrl.switchItem(mode);
        ctrl.moneyText()->setText(typed);
        // The spaces around the name check that the result is trimmed.
        ctrl.nameText()->setText(QStringLiteral("  Khai trương  "));
        ctrl.confirm();
        QCOMPARE(closed.size(), 1);
        const auto result = closed.first().first().value<UpdateMoneyOrderModel>();
        // A missing amount becomes -1, which no row expects, so an empty optional fails the
        // comparison and cannot pass for 0.
        QTEST(result.discountAmountOrder.value_or(-1), "amount");
        QCOMPARE(result.discountPercent, percent < 0 ? std::optional<int>() : std::optional<int>(percent));
        QCOMPARE(result.productName, std::optional<QString>(QStringLiteral("Khai trương")));
    }

    void moneySheetVatShare_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        // -9 stands for a rate that is not set at all. It cannot be -1, since that is itself a
        // rate, the one for goods not subject to VAT.
        QTest::addColumn<int>("rate"); // -9: none
        QTest::addColumn<double>("share");
        // The discount is worked out first: 5 % of the cap of 200,000 is 10,000. The VAT on it at
        // 10 % is 1,000.
        QTest::newRow("percent of the VAT on the cap") << 1 << "5" << 10 << 1000.0;
        QTest::newRow("percent 0 gives 0") << 1 << "0" << 10 << 0.0;
        // In money mode the typed sum is the base itself: 8 % of 50,000 is 4,000. The cap of
        // 200,000 plays no part.
        QTest::newRow("money at 8 %") << 0 << "50,000" << 8 << 4000.0;
        QTest::newRow("no rate") << 0 << "50,000" << -9 << 0.0;
        // A rate of -1 must give 0. Used as a plain number it would give a share of -500.
        QTest::newRow("not subject") << 0 << "50,000" << -1 << 0.0;
    }
    void moneySheetVatShare() {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(int, rate);
        UpdateMoneyOrderModel model = edMoney(0);
        model.isDiscount = true;
        model.invoiceType = 2;
        model.isShowVat = true;
        model.maxAmount = 200000;
        // The rate is left untouched for the -9 row, so that the model really has none.
        if (rate != -9)
            model.discountVatRateOrder = rate;
        UpdateMoneytCtrl ctrl(features(), model);
        ctrl.onInit();
        QVERIFY(ctrl.showVat());
        ctrl.switchItem(mode);
        ctrl.moneyText()->setText(typed);
        QTEST(ctrl.vatShare(), "share");
    }

    void moneySheetClosedOtherwiseReturnsNothing() {
        UpdateMoneytCtrl ctrl(features(), edMoney(1000));
        ctrl.onInit();
        QSignalSpy closed(&ctrl, &UpdateMoneytCtrl::finished);
        ctrl.moneyText()->setText(QStringLiteral("9,000"));
        // Closing emits finished as well, once, but with an invalid value. A receiver has to test
        // the value before reading it; otherwise a dropped sheet would look like an empty result.
        ctrl.dismiss();
        QCOMPARE(closed.size(), 1);
        QVERIFY(!closed.first().first().isValid());
    }

    // ---- the order's money lines -------------------------------------------------------------

    void orderDiscountFromTheSheet_data() {
        QTest::addColumn<bool>("percentMode");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("discount");
        // The cart made below is 2 x 40,000 plus 20,000, so the base is 100,000 and 10 % of it is
        // 10,000.
        QTest::newRow("10 % of the promotion base") << true << 10.0 << 10000.0;
        QTest::newRow("money clears the percent") << false << 7000.0 << 7000.0;
        // 0 % is not the same as no percent: the discount is 0, but the order keeps a percent that
        // is set to 0.
        QTest::newRow("0 %") << true << 0.0 << 0.0;
    }
    void orderDiscountFromTheSheet() {
        QFETCH(bool, percentMode);
        QFETCH(double, typed);
        QFETCH(double, discount);
        auto page = orderPage(0);
        // Both lines are not subject to VAT, so the total is simply the base less the discount.
        fillCart(*page, {edLine(101, 40000, 2, -1), edLine(102, 20000, 1, -1)});
        QCOMPARE(page->calc.amountBeforeVoucher, 100000.0);
        page->calc.orderModel.discountPercentOrder = 5; // a percent from before
        page->calc.productDiscountOrder.productName = QStringLiteral("Chiết khấu");
        // The answer holds the number as typed, 10 in the first row. The page must turn it into
        // 10,000 by the percent, and take it as money only when no percent comes with it.
        sheets->money = edMoney(typed, percentMode ? std::optional<int>(int(typed)) : std::nullopt);
        sheets->money->productName = QStringLiteral("Khai trương");
        page->updateDiscountOrder();
        QCOMPARE(sheets->moneyAsked.size(), 1);
        const UpdateMoneyOrderModel& asked = sheets->moneyAsked.first();
        QVERIFY(asked.isDiscount);
        QVERIFY(asked.isShowVat);
        QCOMPARE(asked.maxAmount, std::optional<double>(100000));
        // The sheet is opened with the order's old percent. In the money row that 5 has to be gone
        // from the order afterwards.
        QCOMPARE(asked.discountPercent, std::optional<int>(5));
        QCOMPARE(asked.productName, std::optional<QString>(QStringLiteral("Chiết khấu")));
        QCOMPARE(sheets->moneyTitles.first(), qtTrId("order_saleOrder"));
        const OrderModelMB& o = page->calc.orderModel;
        QCOMPARE(o.discountAmountOrder.value_or(-1), discount);
        QCOMPARE(o.discountPercentOrder, percentMode ? std::optional<int>(int(typed)) : std::optional<int>());
        QCOMPARE(page->calc.productDiscountOrder.productName, QStringLiteral("Khai trương"));
        // The order's totals follow the discount.
        QCOMPARE(o.totalAmount, 100000.0 - discount);
        QCOMPARE(page->moneyLines().value("discountOrder").toMap().value("value").toDouble(), discount);
    }

    void orderDiscountSheetClosedChangesNothing() {
        auto page = orderPage(0);
        fillCart(*page, {edLine(101, 40000, 2, -1)});
        page->calc.orderModel.discountAmountOrder = 3000;
        // The figures are settled with the 3,000 discount before the snapshot is taken, so a
        // difference found later can only come from the closed sheet.
        UpdateOrderModel::updateDiscountOrder(page->calc);
        const QByteArray before = page->calc.orderModel.toJsonText();
        // No money answer was scripted, so the sheet returns empty. The order is compared through
        // its whole JSON text, which also catches fields this test does not name.
        page->updateDiscountOrder();
        QCOMPARE(sheets->moneyAsked.size(), 1);
        QCOMPARE(page->calc.orderModel.toJsonText(), before);
        QCOMPARE(page->calc.orderModel.discountAmountOrder, std::optional<double>(3000));
    }

    void moneyLinesFollowTheOrder_data() {
        QTest::addColumn<int>("vatMode");
        QTest::addColumn<std::optional<int>>("discountType");
        QTest::addColumn<int>("vatRate");
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<bool>("discountShown");
        QTest::addColumn<bool>("vatRateShown");
        QTest::addColumn<QString>("vatRateText");
        QTest::addColumn<bool>("totalVatShown");
        // With no lines in the cart, even VAT per order at 10 % shows none of the three money
        // lines.
        QTest::newRow("empty cart: nothing")
            << 1 << std::optional<int>() << 10 << false << false << false << "" << false;
        // The rate line is visible but its text is empty: -4 must not show up as a number.
        QTest::newRow("VAT per order, rate not set")
            << 1 << std::optional<int>(2) << -4 << true << true << true << "" << true;
        QTest::newRow("VAT per order at 10 %")
            << 1 << std::optional<int>(0) << 10 << true << true << true << "10%" << true;
        QTest::newRow("VAT per order, not subject")
            << 1 << std::optional<int>() << -1 << true << true << true << "KCT" << true;
        // Two settings work here: discount type 1 hides the order's discount, and VAT mode 2 hides
        // the order's rate. The total VAT stays visible.
        QTest::newRow("line discounts only")
            << 2 << std::optional<int>(1) << 10 << true << false << false << "" << true;
        QTest::newRow("no VAT") << 0 << std::optional<int>() << -1 << true << true << false << "" << false;
    }
    void moneyLinesFollowTheOrder() {
        QFETCH(int, vatMode);
        QFETCH(std::optional<int>, discountType);
        QFETCH(int, vatRate);
        QFETCH(bool, withLines);
        // The company is set before the page is built and before getConfig runs, so the page meets
        // this row's settings from the start.
        app->appInfor.lastCompany.discountType = discountType;
        app->appInfor.lastCompany.invoiceType = vatMode;
        auto page = orderPage(vatMode);
        page->getConfig();
        if (withLines)
            fillCart(*page, {edLine(101, 40000, 2)});
        // Written straight into the order, with no calculation after it: the rows check which
        // lines are shown and their text, not the VAT amounts.
        page->calc.orderModel.vatRate = vatRate;
        const QVariantMap lines = page->moneyLines();
        QTEST(lines.value("discountOrder").toMap().value("visible").toBool(), "discountShown");
        QTEST(lines.value("vatOrder").toMap().value("visible").toBool(), "vatRateShown");
        // Read only here because it decides whether the text is compared. For a hidden rate line
        // the text does not matter and is left unchecked.
        QFETCH(bool, vatRateShown);
        if (vatRateShown)
            QTEST(lines.value("vatOrder").toMap().value("value").toString(), "vatRateText");
        QTEST(lines.value("totalVat").toMap().value("visible").toBool(), "totalVatShown");
    }

    void orderVatRateAndTypedVat() {
        app->appInfor.lastCompany.invoiceType = 1;
        auto page = orderPage(1);
        page->getConfig();
        fillCart(*page, {edLine(101, 50000, 2, -4)});
        // The lines come to 2 x 50,000 = 100,000, so 10 % gives 10,000 of VAT and a total of
        // 110,000.
        page->selectVatOrder(10);
        QCOMPARE(page->calc.orderModel.vatRate, 10);
        QCOMPARE(page->calc.orderModel.vatAmount, 10000.0);
        QCOMPARE(page->calc.orderModel.totalAmount, 110000.0);
        // A typed VAT stays until the next VAT step; a negative one shows "- " and its magnitude.
        sheets->money = edMoney(-2000);
        page->changeTotalVat();
        // The sheet opens with the VAT as it stands, and not as a discount, so no cap limits what
        // may be typed.
        QCOMPARE(sheets->moneyAsked.last().discountAmountOrder, std::optional<double>(10000));
        QVERIFY(!sheets->moneyAsked.last().isDiscount);
        QCOMPARE(page->calc.orderModel.vatAmount, -2000.0);
        // The typed figure replaces the 10,000 and is not added to it: 100,000 less 2,000 is
        // 98,000.
        QCOMPARE(page->calc.orderModel.totalAmount, 98000.0);
        const QVariantMap totalVat = page->moneyLines().value("totalVat").toMap();
        // The line gives the magnitude and the sign apart: value is 2,000 and minus is true. A
        // reader of value alone would take it for a positive VAT.
        QCOMPARE(totalVat.value("value").toDouble(), 2000.0);
        QVERIFY(totalVat.value("minus").toBool());
    }

    // ---- the VAT-reduction page --------------------------------------------------------------

    void reductionSwitchedOnTakesOnePercent() {
        app->appInfor.lastCompany.discountVat = 1;
        DiscountVatModel model;
        model.totalPreTax = 1000000;
        DiscountVatCtrlImp ctrl(features(), model);
        ctrl.onInit();
        QVERIFY(!ctrl.isTaxDeduction());
        QCOMPARE(ctrl.taxRateSelected(), -1);
        // With nothing chosen, shown as -1, switching on picks the 1 % rate by itself.
        ctrl.switchTaxDeduction(true);
        QCOMPARE(ctrl.taxRateSelected(), 1);
        QCOMPARE(ctrl.taxRate(), 1);
        // 1 % of 1,000,000 is 10,000, and the reduction is a fifth of that: 2,000.
        QCOMPARE(ctrl.vatAmountController()->text(), QStringLiteral("2,000"));
        const DiscountVatModel result = ctrl.result();
        QCOMPARE(result.discountVatAmount, 2000.0);
        QCOMPARE(result.discountVatRate, std::optional<int>(1));
        QCOMPARE(result.haveDiscountVat, std::optional<bool>(true));
        // The pre-tax base goes in to work the amount out, but does not come back: a receiver must
        // not read the order's base from the result.
        QCOMPARE(result.totalPreTax, 0.0);
    }

    void reductionChipThenTypedAmount() {
        DiscountVatModel model;
        model.totalPreTax = 500000;
        model.haveDiscountVat = true;
        DiscountVatCtrlImp ctrl(features(), model);
        ctrl.onInit();
        // The same rule with other numbers: 3 % of 500,000 is 15,000, and a fifth of it is 3,000.
        ctrl.selectRate(3);
        QCOMPARE(ctrl.vatAmountController()->text(), QStringLiteral("3,000"));
        // Tapping the chosen chip again keeps it; a deselection changes nothing.
        ctrl.selectRate(3, false);
        QCOMPARE(ctrl.taxRateSelected(), 3);
        // Typing overrides the amount the chip worked out, while the rate stays at 3. The result
        // then carries 4,500, although 3 % alone would give 3,000.
        ctrl.vatAmountController()->setText(QStringLiteral("4,500"));
        QCOMPARE(ctrl.resultNote(), qtTrId("order_taxReductionNote").replace("@discountAmount", "4,500"));
        QSignalSpy closed(&ctrl, &DiscountVatCtrlImp::finished);
        ctrl.confirmDiscount();
        const auto result = closed.first().first().value<DiscountVatModel>();
        QCOMPARE(result.discountVatAmount, 4500.0);
        QCOMPARE(result.discountVatRate, std::optional<int>(3));
        // An amount that does not read counts 0.
        ctrl.vatAmountController()->setText(QStringLiteral("x"));
        // The result is built from the text at the time of asking, so it can be asked for again
        // after the confirmation and follows the new text.
        QCOMPARE(ctrl.result().discountVatAmount, 0.0);
    }

    void reductionPerLineIsLocked() {
        LastCompany& c = app->appInfor.lastCompany;
        c.discountVat = 1;
        // Together with discountVat this puts the page in its per-line form, where the amount
        // comes from the lines and the page only shows it.
        c.taxReductionType = 1;
        c.invoiceType = 0;
        DiscountVatModel model;
        model.totalPreTax = 800000;
        // A figure no chip would produce: 5 % of 800,000 would give 8,000. If the chip below had
        // any effect, 1,234 would be gone.
        model.discountVatAmount = 1234;
        model.haveDiscountVat = true;
        DiscountVatCtrlImp ctrl(features(), model);
        ctrl.onInit();
        QVERIFY(ctrl.isTaxReductionLine());
        QCOMPARE(ctrl.vatAmountController()->text(), QStringLiteral("1,234"));
        // The attempt to switch off is ignored, and the reduction stays on.
        ctrl.switchTaxDeduction(false);
        QVERIFY(ctrl.isTaxDeduction());
        // The company reduces per line: a chip does not change the amount.
        ctrl.selectRate(5);
        QCOMPARE(ctrl.vatAmountController()->text(), QStringLiteral("1,234"));
    }

    void reductionRateWithoutChip_data() {
        QTest::addColumn<int>("rate");
        // Both rows end with chip 0, which here means that a rate is set but no chip stands for
        // it. It differs from -1, where nothing is chosen at all.
        QTest::newRow("rate 4") << 4;
        QTest::newRow("rate 0") << 0;
    }
    void reductionRateWithoutChip() {
        QFETCH(int, rate);
        DiscountVatModel model;
        model.totalPreTax = 1000000;
        model.discountVatAmount = 700;
        model.discountVatRate = rate;
        model.haveDiscountVat = true;
        DiscountVatCtrlImp ctrl(features(), model);
        ctrl.onInit();
        QCOMPARE(ctrl.taxRateSelected(), 0);
        // The rate is kept apart from the chip, so 4 survives on the page even though no chip
        // shows it.
        QCOMPARE(ctrl.taxRate(), rate);
        // Off and on again is the risky path: were the chip -1, switching on would take 1 % and
        // overwrite the 700 with 2,000.
        ctrl.switchTaxDeduction(false);
        ctrl.switchTaxDeduction(true);
        // Not -1: switching on again chooses nothing and keeps the amount.
        QCOMPARE(ctrl.taxRateSelected(), 0);
        QCOMPARE(ctrl.vatAmountController()->text(), QStringLiteral("700"));
        QCOMPARE(ctrl.result().discountVatRate, std::optional<int>(rate));
    }

    void reductionOffRemovesItFromTheOrder() {
        app->appInfor.lastCompany.discountVat = 1;
        app->appInfor.lastCompany.invoiceType = 0;
        auto page = orderPage(0);
        page->getConfig();
        QVERIFY(page->isDiscountVatOrder());
        fillCart(*page, {edLine(101, 250000, 2, -1)});
        page->calc.orderModel.haveDiscountVat = true;
        page->calc.orderModel.discountVatRate = 3;
        page->calc.orderModel.discountVatAmount = 3000;
        // Two at 250,000 make 500,000. The reduction of 3,000 set above comes off, which leaves
        // 497,000.
        UpdateOrderModel::updateDiscountVat(page->calc, false);
        QCOMPARE(page->calc.orderModel.totalAmount, 497000.0);
        // The page opens with the order's reduction.
        DiscountVatModel off;
        // The answer still carries a rate and an amount. Only haveDiscountVat tells the page to
        // remove the reduction, so the other two must not be applied.
        off.haveDiscountVat = false;
        off.discountVatRate = 3;
        off.discountVatAmount = 3000;
        sheets->discountVat = off;
        page->changeDiscountVatOrder();
        QCOMPARE(sheets->discountVatAsked.size(), 1);
        QCOMPARE(sheets->discountVatAsked.first().totalPreTax, 500000.0);
        QCOMPARE(sheets->discountVatAsked.first().discountVatAmount, 3000.0);
        QCOMPARE(sheets->discountVatAsked.first().haveDiscountVat, std::optional<bool>(true));
        QCOMPARE(page->calc.orderModel.haveDiscountVat, std::optional<bool>(false));
        // The amount is emptied, not set to 0, so a check for a set amount finds none.
        QVERIFY(!page->calc.orderModel.discountVatAmount);
        QCOMPARE(page->calc.orderModel.totalAmount, 500000.0);
        // Chosen again at 3 %: the page's amount is taken as it is.
        DiscountVatModel on;
        on.haveDiscountVat = true;
        on.discountVatRate = 3;
        on.discountVatAmount = 3000;
        sheets->discountVat = on;
        page->changeDiscountVatOrder();
        QCOMPARE(page->calc.orderModel.discountVatAmount, std::optional<double>(3000));
        QCOMPARE(page->calc.orderModel.totalAmount, 497000.0);
        const QVariantMap line = page->moneyLines().value("discountVat").toMap();
        QVERIFY(line.value("visible").toBool());
        // The text begins with a space because it is meant to follow a label directly.
        QCOMPARE(line.value("detail").toString(), QStringLiteral(" (3%)"));
    }

    // ---- the line editor ---------------------------------------------------------------------

    void lineDiscountFollowsPercentAndKeepsMoney() {
        auto page = orderPage(0);
        // The editor holds its own copy of the line and borrows the page by a bare pointer, so the
        // page has to outlive it. The declaration order sees to that.
        OrderProductDetailCtrlImp editor(features(), edLine(101, 10000, 3, -1), page.get());
        editor.onInit();
        QCOMPARE(editor.quantityText()->text(), QStringLiteral("3"));
        // This feeds the editor what a money sheet would answer, without opening one. 10 % of 3 x
        // 10,000 is 3,000.
        editor.getDiscount(edMoney(10, 10));
        QCOMPARE(editor.editedLine().discountAmount, 3000.0);
        editor.updatePrice(20000);
        // With a percent the discount is worked out again from the new gross: 10 % of 60,000 is
        // 6,000, leaving 54,000 before tax.
        QCOMPARE(editor.editedLine().discountAmount, 6000.0);
        QCOMPARE(editor.editedLine().totalPreTax, 54000.0);
        // A money discount stays at the new price.
        editor.getDiscount(edMoney(3000));
        editor.updatePrice(30000);
        QCOMPARE(editor.editedLine().discountAmount, 3000.0);
        // 3 x 30,000 is 90,000, less the fixed 3,000.
        QCOMPARE(editor.editedLine().totalAmount, 87000.0);
        // The cart line is untouched meanwhile.
        QVERIFY(page->calc.listProductOrder.isEmpty());
    }

    void lineDiscountAboveTheGrossBecomesZero() {
        auto page = orderPage(0);
        OrderProductMB source = edLine(101, 10000, 5, -1);
        OrderProductDetailCtrlImp editor(features(), source, page.get());
        editor.onInit();
        // Exactly the gross of 5 x 10,000. A discount equal to the gross is still accepted.
        editor.getDiscount(edMoney(50000));
        QCOMPARE(editor.editedLine().discountAmount, 50000.0);
        editor.quantityText()->setText(QStringLiteral("4"));
        // At 4 the gross falls to 40,000, below the discount of 50,000. The discount is dropped to
        // 0 altogether, not cut down to 40,000.
        editor.updateQuantity();
        QCOMPARE(editor.editedLine().quantity, 4.0);
        QCOMPARE(editor.editedLine().discountAmount, 0.0);
        // An empty box counts one without changing the box.
        editor.quantityText()->setText(QString());
        editor.updateQuantity();
        QCOMPARE(editor.editedLine().quantity, 1.0);
        QCOMPARE(editor.quantityText()->text(), QString());
    }

    void lineDiscountSheetIsCappedAtTheGross() {
        auto page = orderPage(2);
        OrderProductDetailCtrlImp editor(features(), edLine(101, 10000, 3), page.get());
        editor.onInit();
        sheets->money = edMoney(2500);
        // The editor opens the sheet through the page's own edit sheets, which is why the fake
        // records it although the editor was never given the fake.
        editor.changeDiscount();
        QCOMPARE(sheets->moneyAsked.size(), 1);
        QCOMPARE(sheets->moneyAsked.first().maxAmount, std::optional<double>(30000));
        QVERIFY(sheets->moneyAsked.first().isDiscount);
        // The VAT mode comes from the page, built here with mode 2, and not from the line.
        QCOMPARE(sheets->moneyAsked.first().invoiceType, 2);
        QCOMPARE(sheets->moneyTitles.first(), qtTrId("order_discount"));
        QCOMPARE(editor.editedLine().discountAmount, 2500.0);
        // The editor borrows the page's promotion base while it is open.
        QCOMPARE(page->calc.amountBeforeVoucher, 30000.0);
    }

    void lineVatInModeTwoCoversToppings() {
        auto page = orderPage(2);
        OrderProductMB source = edLine(101, 90000, 1, -4);
        // The line's own 90,000 and the toppings' 10,000 make the 100,000 in totalAmountMax, set
        // by hand here.
        source.totalAmountTopping = 10000;
        source.totalAmountMax = 100000;
        OrderProductDetailCtrlImp editor(features(), source, page.get());
        editor.onInit();
        editor.setVatRate(10);
        // 10 % of 100,000, toppings included. On the dish alone it would be 9,000.
        QCOMPARE(editor.editedLine().vatAmount, 10000.0);
        QCOMPARE(editor.editedLine().totalAmount, 100000.0);
        // In VAT mode 0 or 1 the total is the rounded pre-tax amount.
        auto plain = orderPage(1);
        OrderProductDetailCtrlImp other(features(), source, plain.get());
        other.onInit();
        other.setVatRate(10);
        QCOMPARE(other.editedLine().totalAmount, 90000.0);
    }

    void lineHandedBackWithoutItsTotal() {
        auto page = orderPage(0);
        OrderProductDetailCtrlImp editor(features(), edLine(101, 12000, 2, -1), page.get());
        editor.onInit();
        // 2 x 12,000 is 24,000 gross, and less 4,000 it is 20,000 before tax.
        editor.getDiscount(edMoney(4000));
        QSignalSpy closed(&editor, &OrderProductDetailCtrlImp::finished);
        editor.importProduct();
        const OrderProductMB line = closed.first().first().value<OrderProductMB>();
        QCOMPARE(line.amount, 24000.0);
        QCOMPARE(line.totalPreTax, 20000.0);
        // The total is handed back as 0. The cart works it out when it takes the line in, as
        // lineEditorResultGoesToTheCart checks, so nothing should read it before then.
        QCOMPARE(line.totalAmount, 0.0);
        QVERIFY(line.isSelected);
        // A reopened line's percent discount shows as money: the copy carries no percent.
        OrderProductMB withPercent = edLine(102, 10000, 1, -1);
        withPercent.discountPercent = 10;
        withPercent.discountAmount = 1000;
        OrderProductDetailCtrlImp reopened(features(), withPercent, page.get());
        reopened.onInit();
        QVERIFY(!reopened.editedLine().discountPercent);
        QCOMPARE(reopened.editedLine().discountAmount, 1000.0);
    }

    // The editor works a topping's figures out without the per-line reduction: its totalDiscount
    // is 0 on the line handed back, whatever the shop's reduction mode (the cart and the bill
    // request work the reduction out again from the topping's rate).
    void editorToppingsCarryNoReduction() {
        // Per-line reduction is switched on for the page, and the topping below has a reduction
        // rate of 5. Otherwise a totalDiscount of 0 would prove nothing.
        auto page = orderPage(0, true);
        OrderProductMB source = edLine(101, 30000, 1, -1);
        source.haveTopping = true;
        ProductToppingMB sugar;
        sugar.productProductUnitId = 511;
        sugar.productName = QStringLiteral("Trân châu");
        sugar.quantity = 1;
        sugar.unitPrice = 10000;
        sugar.discountVatRate = 5;
        source.toppings = {sugar};
        OrderProductDetailCtrlImp editor(features(), source, page.get());
        editor.onInit();
        editor.quantityText()->setText(QStringLiteral("2"));
        editor.updateQuantity();
        QSignalSpy closed(&editor, &OrderProductDetailCtrlImp::finished);
        editor.importProduct();
        QCOMPARE(closed.size(), 1);
        const OrderProductMB line = closed.first().first().value<OrderProductMB>();
        QCOMPARE(line.quantity, 2.0);
        QCOMPARE(line.toppings.size(), 1);
        // The topping's own figure is for one dish, 1 x 10,000. Only totalAmountTopping counts the
        // two dishes: 20,000.
        QCOMPARE(line.toppings.first().totalPreTax, 10000.0);
        QCOMPARE(line.totalAmountTopping, 20000.0);
        QCOMPARE(line.toppings.first().totalDiscount, 0.0);
    }

    void lineEditorResultGoesToTheCart() {
        auto page = orderPage(0);
        fillCart(*page, {edLine(101, 10000, 2, -1), edLine(102, 5000, 1, -1)});
        OrderProductMB edited = page->calc.listProductOrder.first();
        edited.salePrice = 15000;
        // Cleared in the way the editor hands its line back, so the total found below must have
        // been worked out by the page.
        edited.totalAmount = 0;
        sheets->line = edited;
        page->openCartLine(0);
        QCOMPARE(sheets->linesAsked.size(), 1);
        QCOMPARE(page->calc.listProductOrder.first().salePrice, 15000.0);
        // 2 x 15,000 is 30,000. With the untouched second line of 5,000 the order comes to 35,000.
        QCOMPARE(page->calc.listProductOrder.first().totalAmount, 30000.0);
        QCOMPARE(page->calc.orderModel.totalAmount, 35000.0);
        // Closed without a line: the cart stays.
        sheets->line.reset();
        // With the scripted answer gone, opening the second line returns nothing. Neither the
        // number of lines nor the total may move.
        page->openCartLine(1);
        QCOMPARE(page->calc.listProductOrder.size(), 2);
        QCOMPARE(page->calc.orderModel.totalAmount, 35000.0);
    }

    void droppedKitchenCancelRestoresTheCopy() {
        auto page = orderPage(0);
        // The fourth flag, update mode and a notified quantity are set together, so that lowering
        // the quantity leads to the cancel dialog.
        page->setCompanyFlags(0, false, false, true);
        page->setUpdateMode(true);
        OrderProductMB sent = edLine(101, 10000, 3, -1);
        sent.notifiedQuantity = 3;
        fillCart(*page, {sent});
        // The editor gets a copy of the cart line as fillCart left it. That state, price 10,000
        // and quantity 3, is what a dropped dialog has to restore.
        OrderProductDetailCtrlImp editor(features(), page->calc.listProductOrder.first(), page.get());
        editor.setFeedback(&app->feedback);
        editor.onInit();
        editor.updatePrice(20000);
        QCOMPARE(editor.editedLine().salePrice, 20000.0);
        // Lowering below what the kitchen has asks how many to cancel; dropping the dialog
        // loses the editor's changes.
        editor.quantityText()->setText(QStringLiteral("1"));
        editor.updateQuantity();
        QTRY_COMPARE(cancelSheets->offered.size(), 1);
        // The dialog is offered the full 3 dishes, not the 2 that going down to 1 would take off.
        QCOMPARE(cancelSheets->offered.first(), 3.0);
        // The dialog is given the editor's copy, with the price typed before.
        QCOMPARE(cancelSheets->given.first().salePrice, 20000.0);
        // Waited for, because the copy is restored only after the dialog's answer has come back.
        // The price returns to 10,000 along with the quantity and its box.
        QTRY_COMPARE(editor.editedLine().salePrice, 10000.0);
        QCOMPARE(editor.editedLine().quantity, 3.0);
        QCOMPARE(editor.quantityText()->text(), QStringLiteral("3"));
        // The cart line is as it was.
        QCOMPARE(page->calc.listProductOrder.first().salePrice, 10000.0);
        QCOMPARE(page->calc.listProductOrder.first().quantity, 3.0);
    }

    // A cancellation taken from the editor puts the line into the order as the editor has it: the
    // price and the discount typed before the quantity went down go with the dishes left.
    void kitchenCancelFromTheEditorSavesTheCopy() {
        auto page = orderPage(0);
        page->setCompanyFlags(0, false, false, true);
        page->setUpdateMode(true);
        OrderProductMB sent = edLine(101, 10000, 3, -1);
        sent.notifiedQuantity = 3;
        fillCart(*page, {sent});
        OrderProductDetailCtrlImp editor(features(), page->calc.listProductOrder.first(), page.get());
        editor.setFeedback(&app->feedback);
        editor.onInit();
        editor.updatePrice(20000);
        editor.getDiscount(edMoney(4000));
        // Scripted before the quantity changes, because the dialog is answered as soon as it
        // opens. Cancelling 2 of 3 leaves the 1 that is typed below.
        cancelSheets->cancelled = 2;
        editor.quantityText()->setText(QStringLiteral("1"));
        editor.updateQuantity();
        QTRY_COMPARE(cancelSheets->given.size(), 1);
        QCOMPARE(cancelSheets->given.first().salePrice, 20000.0);
        QCOMPARE(cancelSheets->given.first().discountAmount, 4000.0);
        // The dishes left go into the order as the editor has them, for the save that follows.
        QTRY_COMPARE(page->calc.listProductOrder.first().quantity, 1.0);
        QCOMPARE(page->calc.listProductOrder.first().salePrice, 20000.0);
        QCOMPARE(page->calc.listProductOrder.first().discountAmount, 4000.0);
        // The cancellation saves at once. The page is freed here by the test, not by the navigator,
        // which keeps a page until its actions end: the save must end first.
        QTRY_VERIFY_WITH_TIMEOUT(!page->isSaving(), 10000);
    }

    // ---- toppings ----------------------------------------------------------------------------

    void obligatoryGroupStartsAtZeroAndFirstPickMakesOne() {
        serveDrinkToppings(31);
        OrderProductMB tea = edLine(310, 30000, 1, -1);
        // Unit 310 and product 31 differ on purpose: the toppings are asked for by product, while
        // the cart line goes by its unit.
        tea.productId = 31;
        auto ctrl = picker(toppingArgumentOf(tea), toppingServices());
        QCOMPARE(ctrl->listToppingGroup.size(), 2);
        // Groups in ascending id order.
        QCOMPARE(ctrl->listToppingGroup.first().name, QStringLiteral("Đường"));
        QVERIFY(ctrl->isRequired());
        // The line came in with quantity 1, but an obligatory group without a pick holds the drink
        // at 0.
        QCOMPARE(ctrl->quantityController()->text(), QStringLiteral("0"));
        ctrl->pickProductTopping(0, 0);
        QCOMPARE(ctrl->quantityController()->text(), QStringLiteral("1"));
        QCOMPARE(ctrl->product.quantity, 1.0);
        QCOMPARE(ctrl->listToppingSelected().size(), 1);
        QVERIFY(ctrl->listToppingSelected().first().requiredOptional);
        // The sugar costs nothing, so the total is the price of one drink.
        QCOMPARE(ctrl->totalAmount(), 30000.0);
        // The cart's line was not touched: the picker works on its copy.
        QCOMPARE(app->server.requestsTo("GET", "/api/client/page/product/get-product-topping/31").size(), 1);
    }

    void lastObligatoryPickToZeroRefusesTheAdd() {
        serveDrinkToppings(31);
        OrderProductMB tea = edLine(310, 30000, 1, -1);
        tea.productId = 31;
        auto ctrl = picker(toppingArgumentOf(tea), toppingServices());
        QSignalSpy closed(ctrl.get(), &PickToppingCtrlImp::finished);
        ctrl->pickProductTopping(0, 1);
        // Taking the only obligatory pick back to 0 also takes the drink back to 0, the reverse of
        // the first pick.
        ctrl->setQuantityTopping(0, 1, QStringLiteral("0"));
        QCOMPARE(ctrl->quantityController()->text(), QStringLiteral("0"));
        QCOMPARE(ctrl->product.quantity, 0.0);
        QVERIFY(ctrl->listToppingSelected().isEmpty());
        ctrl->addCart();
        // A refused add must not close the picker. The cashier gets a message marked as a failure
        // and can still pick.
        QCOMPARE(closed.size(), 0);
        const auto snacks = app->feedback.callsOf("snackBar");
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().text, qtTrId("order_primaryToppingEmpty"));
        QCOMPARE(snacks.first().isSuccess, std::optional<bool>(false));
    }

    void toppingAmountsCountWholeAndStockBoundsTheQuantity_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<double>("toppingMoney");
        QTest::addColumn<double>("total");
        // The jelly's pre-tax 12,500.5 counts 12,500 per drink; the drink's stock is 3.
        QTest::newRow("one drink") << "1" << 12500.0 << 42500.0;
        // The half is dropped for each drink before multiplying: 2 x 12,500 is 25,000, whereas 2 x
        // 12,500.5 would be 25,001. With two drinks at 30,000 that makes 85,000.
        QTest::newRow("two drinks") << "2" << 25000.0 << 85000.0;
        // The quantity is held at the drink's stock: 3 x 12,500 is 37,500, and 3 x 42,500 is
        // 127,500.
        QTest::newRow("five on a stock of three") << "5" << 37500.0 << 127500.0;
    }
    void toppingAmountsCountWholeAndStockBoundsTheQuantity() {
        QFETCH(QString, quantity);
        serveDrinkToppings(32);
        OrderProductMB milkTea = edLine(320, 30000, 1, -1);
        milkTea.productId = 32;
        milkTea.inventoryTracking = true;
        milkTea.inventoryCount = 3;
        auto ctrl = picker(toppingArgumentOf(milkTea), toppingServices());
        ctrl->pickProductTopping(0, 0); // sugar, free
        ctrl->pickProductTopping(1, 1); // jelly
        // The topping itself keeps its half. Only the drink's topping money counts whole amounts.
        QCOMPARE(ctrl->listToppingSelected().last().totalPreTax, 12500.5);
        ctrl->quantityController()->setText(quantity);
        // Setting the text does not stand for the cashier's confirmation here. This call reads the
        // box, applies the stock limit and works the totals out.
        ctrl->calculatorCart();
        QTEST(ctrl->product.totalAmountTopping, "toppingMoney");
        QTEST(ctrl->totalAmount(), "total");
    }

    void overStockToppingFallsBackToTheStock() {
        app->appInfor.lastCompany.overStock = 0;
        serveDrinkToppings(31);
        OrderProductMB tea = edLine(310, 30000, 1, -1);
        tea.productId = 31;
        auto ctrl = picker(toppingArgumentOf(tea), toppingServices());
        ctrl->pickProductTopping(1, 1); // jelly, stock 3
        // The call returns the text for the quantity, while the topping's stored quantity is
        // compared apart. Asking for 5 returns the stock of 3 and leaves the stored 1, with one
        // message shown.
        QCOMPARE(ctrl->setQuantityTopping(1, 1, QStringLiteral("5")), QStringLiteral("3"));
        QCOMPARE(ctrl->listToppingGroup.at(1).products.at(1).quantity, 1.0);
        QCOMPARE(app->feedback.callsOf("snackBar").size(), 1);
        QCOMPARE(ctrl->setQuantityTopping(1, 1, QStringLiteral("2")), QStringLiteral("2"));
        QCOMPARE(ctrl->listToppingGroup.at(1).products.at(1).quantity, 2.0);
    }

    void editingALineShowsItsPicks() {
        serveDrinkToppings(31);
        OrderProductMB line = edLine(310, 30000, 2, -1);
        line.productId = 31;
        line.haveTopping = true;
        line.idUpdateTopping = -7;
        ProductToppingMB pearl;
        // The pearl's unit in the served extras, so the picker has a topping to mark as chosen.
        pearl.productProductUnitId = 501;
        pearl.productName = QStringLiteral("Trân châu");
        pearl.quantity = 2;
        pearl.unitPrice = 5000;
        line.toppings = {pearl};
        ToppingArgument argument = toppingArgumentOf(line);
        // Editing starts from the line's own quantity, 2, and its picks, not from the 0 of a
        // first-time pick.
        argument.isUpdateTopping = true;
        auto ctrl = picker(argument, toppingServices());
        QCOMPARE(ctrl->quantityController()->text(), QStringLiteral("2"));
        const QVariantMap shown = ctrl->groups().at(1).toMap().value("toppings").toList().at(0).toMap();
        QVERIFY(shown.value("isSelected").toBool());
        QCOMPARE(shown.value("quantity").toDouble(), 2.0);
        QCOMPARE(ctrl->listToppingSelected().size(), 1);
        // The handed-back line carries its toppings under its own unit.
        ctrl->pickProductTopping(0, 0);
        QSignalSpy closed(ctrl.get(), &PickToppingCtrlImp::finished);
        ctrl->addCart();
        QCOMPARE(closed.size(), 1);
        const auto result = closed.first().first().value<ToppingArgument>();
        QVERIFY(result.isUpdateTopping);
        QCOMPARE(result.product.toppings.size(), 2);
        // The parent is the unit 310, not the product 31.
        QCOMPARE(result.product.toppings.first().parentProductId, std::optional<qint64>(310));
    }

    void zeroWhileEditingRemovesTheCartLine() {
        serveDrinkToppings(31);
        auto page = orderPage(0);
        OrderProductMB line = edLine(310, 30000, 1, -1);
        line.productId = 31;
        line.haveTopping = true;
        line.idUpdateTopping = -9;
        OrderProductMB other = line;
        // Two cart lines of the same product and unit, told apart by idUpdateTopping alone.
        // Removing by product would take the wrong one or both.
        other.idUpdateTopping = -10;
        fillCart(*page, {line, other});
        ToppingArgument argument = toppingArgumentOf(line);
        argument.isUpdateTopping = true;
        auto ctrl = picker(argument, toppingServices(page.get()));
        QSignalSpy closed(ctrl.get(), &PickToppingCtrlImp::finished);
        // The sugar is picked so that the obligatory group is filled, and the typed 0 is what
        // decides.
        ctrl->pickProductTopping(0, 0);
        ctrl->quantityController()->setText(QStringLiteral("0"));
        ctrl->calculatorCart();
        ctrl->addCart();
        QCOMPARE(closed.size(), 1);
        // The picker has already removed the line from the page's cart, so it closes with an
        // invalid value: there is nothing left for the page to add or replace.
        QVERIFY(!closed.first().first().isValid());
        QCOMPARE(page->calc.listProductOrder.size(), 1);
        QCOMPARE(page->calc.listProductOrder.first().idUpdateTopping, -10);
    }

    void pickedToppingsBecomeANewCartLine() {
        auto page = orderPage(0);
        OrderProductMB tea = edLine(310, 30000, 1, -1);
        tea.productId = 31;
        tea.haveTopping = true;
        tea.isSelected = false;
        page->appendToGrid(tea);
        OrderProductMB picked = tea;
        ProductToppingMB pearl;
        pearl.productProductUnitId = 501;
        pearl.productName = QStringLiteral("Trân châu");
        pearl.quantity = 1;
        pearl.unitPrice = 5000;
        pearl.amount = 5000;
        pearl.totalPreTax = 5000;
        picked.toppings = {pearl};
        // The result leaves isUpdateTopping at its default, so the page adds a line and does not
        // look for one to replace.
        ToppingArgument result;
        result.product = picked;
        sheets->topping = result;
        // A tap on a topping product not chosen yet opens the picker.
        page->tapProduct(1, QStringLiteral("0"));
        QCOMPARE(sheets->toppingsAsked.size(), 1);
        QCOMPARE(page->calc.listProductOrder.size(), 1);
        // The page gives the new line a negative id of its own, by which it can later be told from
        // other copies of the same product.
        QVERIFY(page->calc.listProductOrder.first().idUpdateTopping < 0);
        QCOMPARE(page->calc.listProductOrder.first().toppings.size(), 1);
        // Tapped again: the copies sheet lists the product's cart lines.
        page->tapProduct(1, QStringLiteral("1"));
        // The product is in the cart by now, so the second tap must lead to the copies sheet and
        // not to the picker again.
        QCOMPARE(sheets->copiesAsked.size(), 1);
        QCOMPARE(sheets->copiesAsked.first().listProduct.value_or(QList<OrderProductMB>()).size(), 1);
    }

    void copiesSheetClosesOnItsLastZero() {
        auto page = orderPage(0);
        OrderProductMB line = edLine(310, 30000, 2, -1);
        line.haveTopping = true;
        line.idUpdateTopping = -4;
        line.amountTopping = 5000;
        fillCart(*page, {line});
        ToppingArgument argument = toppingArgumentOf(line);
        // The sheet works on its own list, next to the cart's line with the same idUpdateTopping.
        // Each change has to reach both.
        argument.listProduct = QList<OrderProductMB>{line};
        ToppingOtherCtrlImp sheet(toppingServices(page.get()), argument);
        QSignalSpy closed(&sheet, &ToppingOtherCtrlImp::closed);
        QCOMPARE(sheet.copies().size(), 1);
        // The sheet's copy and the cart line both go to 3, and the sheet stays open because a copy
        // is left.
        sheet.updateTotalPriceQuantity(0, QStringLiteral("3"));
        QCOMPARE(sheet.toppingArgument.listProduct->first().quantity, 3.0);
        QCOMPARE(page->calc.listProductOrder.first().quantity, 3.0);
        QCOMPARE(closed.size(), 0);
        // A 0 removes the copy from both lists. It was the last one, so the sheet closes itself,
        // once.
        sheet.updateTotalPriceQuantity(0, QStringLiteral("0"));
        QCOMPARE(closed.size(), 1);
        QVERIFY(page->calc.listProductOrder.isEmpty());
        QVERIFY(sheet.copies().isEmpty());
    }
};

// Supplies main, with the application object and event loop the waits need. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestOrderEditors)
#include "tst_order_editors.moc"
