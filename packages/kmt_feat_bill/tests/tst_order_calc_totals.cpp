/*
 * Checks the totals of a whole order: the voucher, the order discount, the pre-tax amount, VAT in
 * its three modes, the VAT reduction and the final total. The work runs over one OrderCalcState,
 * in which the cart lines are brought up to date first and the order's figures are then derived
 * from them. The recalculate helper performs that sequence, and tests that change a quantity call
 * it again to see the new totals. Other tests set the inputs of a single step by hand and call
 * just that step. Further tests cover how vouchers are chosen, combined and removed, and how a
 * stored order is read back for editing.
 */
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/calc/update_list.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/calc/update_product.h"
#include "kmt_feat_bill/order/calc/update_topping.h"

#include "order_calc_fixture.h"
#include "support/recording_feedback.h"
#include "support/test_env.h"

#include <QTest>

using namespace kmt;
using namespace kmt::bill;
using namespace kmt::bill::calc_fixture;

namespace {

// What the cart does after a change: each line's own figures, the line as the cart holds it with
// its toppings' VAT, then the whole chain.
void recalculate(OrderCalcState& imp) {
    // The loop takes references, so the results land in the cart itself. The line's own figures
    // come first because the later steps build on them: the gift quantity follows the line's
    // quantity, and the toppings take over the line's VAT rate, so their VAT is worked out last.
    for (OrderProductMB& l : imp.listProductOrder) {
        UpdateList::updateLineFigures(imp, l);
        UpdateList::updateQuantityVoucherProd(imp, l);
        UpdateList::updateProductCreateOrder(imp, l);
        UpdateTopping::updateVatTopping(imp, l, l.toppings);
    }
    // This has to follow the loop, since the base, the voucher and the VAT are summed from figures
    // the loop has just written. Run earlier, it would use the amounts from before the change.
    UpdateOrderModel::updateDiscountOrder(imp);
}

// A cart with toppings, a buy-and-get line with its gift, a chosen voucher and a 5 % order
// discount:
//   line A: 2 x 30,000 at 10 %, toppings 5,000 and 2 x 3,000 per unit (22,000 for the line);
//   line B: 5 x 20,000 at 8 %, buy 2 get 1 at half price: a gift of 2 x 20,000 less 20,000;
//   voucher: 10,000 at 10 %; order discount: 5 % of the base at 10 %.
OrderCalcState cartOfTheBill(int mode) {
    OrderCalcState imp;
    imp.invoiceType = mode;
    // The order's rate matters in mode 1, where 8 % applies to the whole bill. Modes 0 and 2 get
    // -1 and 0, the same values initVatRateOrder sets for a new order.
    imp.orderModel.vatRate = mode == 0 ? -1 : mode == 1 ? 8 : 0;
    OrderProductMB a = line(1, 30000, 2, 10);
    a.haveTopping = true;
    a.toppings = {topping(5000, 1), topping(3000, 2)};
    OrderProductMB b = line(2, 20000, 5, 8);
    Conditions buy2get1;
    buy2get1.buyQuantity = 2;
    buy2get1.getQuantity = 1;
    buy2get1.discountPercent = 50;
    b.conditions = buy2get1;
    // The quantity of 0 is a starting value; recalculate fills in 2, one gift for each complete
    // pair among the five units.
    OrderProductMB gift = line(3, 20000, 0, 8);
    b.voucherProducts = {gift};
    imp.listProductOrder = {a, b};
    imp.listVoucher = {voucher(31, VoucherKind::code, {tier(0, 0, 10000, 0, QStringLiteral("Mã 10K"))})};
    imp.orderModel.vatRateVoucher = 10;
    imp.orderModel.discountPercentOrder = 5;
    imp.orderModel.discountVatRateOrder = 10;
    return imp;
}

} // namespace

class TestOrderCalcTotals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        m_texts = orderTexts();
    }

    // All three modes share one pre-tax amount. The base is 82,000 for line A with toppings,
    // 100,000 for line B and 20,000 for the gift, together 202,000; less 10,000 for the voucher
    // and 10,100 for the order discount this leaves 181,900.
    void wholeBillInEachVatMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("vatAmount");
        QTest::addColumn<double>("totalAmount");
        QTest::addColumn<double>("lineATotal");
        QTest::addColumn<double>("lineBTotal");
        // Mode 2: (82,000 x 10 %) + (100,000 x 8 %) + gift 20,000 x 8 % = 17,800, less the
        // voucher's 1,000 and the order discount's 1,010.
        QTest::newRow("mode 0") << 0 << 0.0 << 181900.0 << 60000.0 << 100000.0;
        // Mode 1 taxes the pre-tax total once: 181,900 x 8 % = 14,552. The line totals stay at
        // 60,000 and 100,000 as in mode 0, although line A does carry a VAT amount of 4,800;
        // adding line VAT to them would tax the bill twice. In mode 2 the line totals do include
        // it: 60,000 + 6,000.
        QTest::newRow("mode 1") << 1 << 14552.0 << 196452.0 << 60000.0 << 100000.0;
        QTest::newRow("mode 2") << 2 << 15790.0 << 197690.0 << 66000.0 << 108000.0;
    }
    void wholeBillInEachVatMode() {
        QFETCH(int, mode);
        QFETCH(double, vatAmount);
        QFETCH(double, totalAmount);
        QFETCH(double, lineATotal);
        QFETCH(double, lineBTotal);
        OrderCalcState imp = cartOfTheBill(mode);
        recalculate(imp);

        const OrderProductMB& a = imp.listProductOrder.at(0);
        QCOMPARE(a.amount, 60000.0);
        QCOMPARE(a.totalPreTax, 60000.0);
        QCOMPARE(a.totalAmountTopping, 22000.0);
        QCOMPARE(a.totalAmountMax, 82000.0);
        QCOMPARE(a.vatRate, mode == 0 ? -1 : mode == 1 ? 8 : 10);
        QCOMPARE(a.vatAmount, mode == 0 ? 0.0 : mode == 1 ? 4800.0 : 6000.0);
        QCOMPARE(a.totalAmount, lineATotal);
        QCOMPARE(a.toppings.at(1).vatRate, a.vatRate);
        const OrderProductMB& b = imp.listProductOrder.at(1);
        QCOMPARE(b.totalAmount, lineBTotal);
        const OrderProductMB& gift = b.voucherProducts.first();
        QCOMPARE(gift.quantity, 2.0);
        QCOMPARE(gift.amount, 40000.0);
        QCOMPARE(gift.discountAmount, 20000.0);
        QCOMPARE(gift.totalPreTax, 20000.0);

        const OrderModelMB& order = imp.orderModel;
        // The 5 % is taken from the full 202,000 and not from what the voucher leaves, which gives
        // 10,100 instead of 9,600. productDiscountAmount is the gift's 20,000, which is already
        // taken off within the base and must not be deducted again.
        QCOMPARE(imp.amountBeforeVoucher, 202000.0);
        QCOMPARE(order.voucherAmount, std::optional<double>(10000));
        QCOMPARE(order.discountAmount, 10000.0);
        QCOMPARE(order.discountAmountOrder, std::optional<double>(10100));
        QCOMPARE(order.productDiscountAmount, 20000.0);
        QCOMPARE(order.totalPreTax, 181900.0);
        QCOMPARE(order.vatAmount, vatAmount);
        QCOMPARE(order.totalAmount, totalAmount);
        // Gifts count in neither figure: the quantity is 2 + 5 = 7, and the amount is 60,000 +
        // 22,000 + 100,000 = 182,000, with the toppings but without the gift.
        QCOMPARE(order.quantity, 7.0);
        QCOMPARE(order.amount, 182000.0);

        // The bill request: the cart's lines, then the voucher and order-discount lines.
        imp.requestLines = imp.listProductOrder;
        imp.productVoucher.productCode = QStringLiteral("SP1");
        imp.productDiscountOrder.productCode = QStringLiteral("SPCK");
        UpdateProduct::updateProductVoucher(imp);
        UpdateProduct::updateProductDiscountOrder(imp);
        // Preparation comes after the two special lines are appended, so they are numbered with
        // the rest: A is 1 with toppings 2 and 3, B is 4 with its gift 5, the voucher 6 and the
        // order discount 7.
        UpdateList::prepareRequestLines(imp, imp.requestLines);
        QCOMPARE(imp.requestLines.size(), 4);
        QCOMPARE(imp.requestLines.at(0).position, 1);
        QCOMPARE(imp.requestLines.at(0).toppings.at(1).position, 3);
        // Two toppings per unit on two units make 4, at 3,000 each 12,000. The request list is a
        // copy of the cart, so the cart's toppings keep their per-unit quantity and a later
        // recalculation does not multiply them twice.
        QCOMPARE(imp.requestLines.at(0).toppings.at(1).quantity, 4.0);
        QCOMPARE(imp.requestLines.at(0).toppings.at(1).amount, 12000.0);
        QCOMPARE(imp.requestLines.at(1).position, 4);
        QCOMPARE(imp.requestLines.at(1).voucherProducts.at(0).position, 5);
        QCOMPARE(imp.requestLines.at(1).voucherProducts.at(0).totalPreTax, 20000.0);
        QCOMPARE(imp.requestLines.at(2).productCode, QStringLiteral("SP1"));
        QCOMPARE(imp.requestLines.at(2).position, 6);
        QCOMPARE(imp.requestLines.at(2).amount, 10000.0);
        QCOMPARE(imp.requestLines.at(3).position, 7);
        QCOMPARE(imp.requestLines.at(3).amount, 10100.0);
    }

    // With no lines the base is 0, and neither the 5,000 voucher nor the typed 5,000 discount may
    // push a total below zero. Only the order step is called, because there are no lines to bring
    // up to date.
    void emptyCart() {
        OrderCalcState imp;
        imp.listVoucher = {voucher(1, VoucherKind::code, {tier(0, 0, 5000)})};
        imp.orderModel.discountAmountOrder = 5000;
        UpdateOrderModel::updateDiscountOrder(imp);
        QCOMPARE(imp.orderModel.totalPreTax, 0.0);
        QCOMPARE(imp.orderModel.totalAmount, 0.0);
        QCOMPARE(imp.orderModel.quantity, 0.0);
        QCOMPARE(imp.orderModel.amount, 0.0);
    }

    // The base is 50,000. A voucher of 80,000 is itself cut to 50,000. With a voucher and a
    // discount of 30,000 each, the voucher keeps its amount and the pre-tax result stops at 0
    // instead of reaching -10,000. The last row stays in range: 50,000 - 30,000 - 5,000 = 15,000.
    // Mode 0 adds no VAT, so the total equals the pre-tax amount.
    void preTaxNeverBelowZero_data() {
        QTest::addColumn<qint64>("voucherValue");
        QTest::addColumn<double>("orderDiscount");
        QTest::addColumn<double>("voucherAmount");
        QTest::addColumn<double>("preTax");
        QTest::newRow("voucher above the base") << qint64(80000) << 0.0 << 50000.0 << 0.0;
        QTest::newRow("voucher and discount above the base") << qint64(30000) << 30000.0 << 30000.0 << 0.0;
        QTest::newRow("within the base") << qint64(30000) << 5000.0 << 30000.0 << 15000.0;
    }
    void preTaxNeverBelowZero() {
        QFETCH(qint64, voucherValue);
        QFETCH(double, orderDiscount);
        QFETCH(double, voucherAmount);
        QFETCH(double, preTax);
        OrderCalcState imp;
        imp.listProductOrder = {line(1, 50000, 1)};
        imp.listVoucher = {voucher(1, VoucherKind::code, {tier(0, 0, voucherValue)})};
        imp.orderModel.discountAmountOrder = orderDiscount;
        recalculate(imp);
        QCOMPARE(imp.orderModel.voucherAmount, std::optional<double>(voucherAmount));
        QCOMPARE(imp.orderModel.totalPreTax, preTax);
        QCOMPARE(imp.orderModel.totalAmount, preTax);
    }

    // A percent discount is worked out again on each run, so it follows the cart: 10 % of 200,000
    // is 20,000, and after the quantity goes to 3 it is 30,000, leaving 270,000.
    void percentOrderDiscountFollowsTheBase() {
        OrderCalcState imp;
        imp.listProductOrder = {line(1, 100000, 2)};
        imp.orderModel.discountPercentOrder = 10;
        recalculate(imp);
        QCOMPARE(imp.orderModel.discountAmountOrder, std::optional<double>(20000));
        QCOMPARE(imp.orderModel.totalPreTax, 180000.0);
        imp.listProductOrder[0].quantity = 3;
        recalculate(imp);
        QCOMPARE(imp.orderModel.discountAmountOrder, std::optional<double>(30000));
        QCOMPARE(imp.orderModel.totalPreTax, 270000.0);

        // A typed amount stays whatever the base.
        imp.orderModel.discountPercentOrder.reset();
        // The percent had to be cleared first: while it is set, a run overwrites
        // discountAmountOrder, just as 20,000 became 30,000 above. Now 15,000 stays although the
        // base fell to 100,000, leaving 85,000.
        imp.orderModel.discountAmountOrder = 15000;
        imp.listProductOrder[0].quantity = 1;
        recalculate(imp);
        QCOMPARE(imp.orderModel.discountAmountOrder, std::optional<double>(15000));
        QCOMPARE(imp.orderModel.totalPreTax, 85000.0);
    }

    // Amounts keep two decimals and quantities three. The amounts are written by hand so that the
    // summing step is tested alone, without the line steps that would compute them from price and
    // quantity.
    void quantitiesAddUpOnTheirText() {
        OrderCalcState imp;
        imp.company = company(2, 3);
        imp.listProductOrder = {line(1, 0.7, 1), line(2, 0.1, 1)};
        imp.listProductOrder[0].quantity = 0.1;
        imp.listProductOrder[1].quantity = 0.2;
        imp.listProductOrder[0].amount = 0.7;
        imp.listProductOrder[1].amount = 0.1;
        UpdateOrderModel::updateQuantityAndAmountOrder(imp);
        QCOMPARE(imp.orderModel.quantity, 0.3);
        QCOMPARE(imp.orderModel.amount, 0.8);

        // The base of 0.7 + 0.1 is 0.8, not the 0.79 that cutting the binary sum would give.
        imp.listProductOrder[0].totalPreTax = 0.7;
        imp.listProductOrder[1].totalPreTax = 0.1;
        UpdateOrderModel::updateDiscountOrder(imp);
        QCOMPARE(imp.amountBeforeVoucher, 0.8);
        QCOMPARE(imp.orderModel.totalPreTax, 0.8);
    }

    // In mode 1 the VAT is rounded to a whole number even when the company keeps two decimals:
    // 10,050 x 5 % = 502.5 gives 503 in both rows. A line's own VAT at scale 2 would stay 502.5,
    // so the two calculations cannot share one rounding. A rate of -4 gives no VAT.
    void vatOfModeOne_data() {
        QTest::addColumn<double>("preTax");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("expected");
        QTest::newRow("8 % of 105,000") << 105000.0 << 8 << 0 << 8400.0;
        QTest::newRow("half away from zero") << 10050.0 << 5 << 0 << 503.0;
        QTest::newRow("whole even when the company keeps decimals") << 10050.0 << 5 << 2 << 503.0;
        QTest::newRow("no rate") << 10050.0 << -4 << 0 << 0.0;
    }
    void vatOfModeOne() {
        QFETCH(double, preTax);
        QFETCH(int, rate);
        QFETCH(int, scale);
        QFETCH(double, expected);
        OrderCalcState imp;
        imp.company = company(scale);
        imp.invoiceType = 1;
        imp.orderModel.vatRate = rate;
        imp.orderModel.totalPreTax = preTax;
        UpdateOrderModel::updateVatAmountOrder(imp);
        QCOMPARE(imp.orderModel.vatAmount, expected);
    }

    // In mode 2 the VAT is the sum over the lines less the VAT on what is deducted, each at its
    // own rate: 10,000 - 20,000 x 10 % = 8,000.
    void vatOfModeTwoDeductsVoucherAndOrderDiscount() {
        OrderCalcState imp;
        imp.invoiceType = 2;
        imp.listProductOrder = {line(1, 100000, 1, 10)};
        imp.listVoucher = {voucher(1, VoucherKind::code, {tier(0, 0, 20000)})};
        imp.orderModel.vatRateVoucher = 10;
        recalculate(imp);
        QCOMPARE(imp.orderModel.vatAmount, 8000.0);
        QCOMPARE(imp.orderModel.totalPreTax, 80000.0);
        QCOMPARE(imp.orderModel.totalAmount, 88000.0);

        // The order discount takes off a further 10,000 x 5 % = 500, so the VAT is 7,500. With
        // 70,000 before tax the total is 77,500.
        imp.orderModel.discountAmountOrder = 10000;
        imp.orderModel.discountVatRateOrder = 5;
        recalculate(imp);
        QCOMPARE(imp.orderModel.vatAmount, 7500.0);
        QCOMPARE(imp.orderModel.totalAmount, 77500.0);
    }

    // The chain does not write the order's vatAmount in mode 0, so the 123 put in beforehand is
    // still there afterwards. The line's rate, in contrast, is replaced: its 10 becomes -1.
    void modeZeroLeavesVat() {
        OrderCalcState imp;
        imp.listProductOrder = {line(1, 100000, 1, 10)};
        imp.orderModel.vatAmount = 123;
        recalculate(imp);
        QCOMPARE(imp.orderModel.vatAmount, 123.0);
        QCOMPARE(imp.listProductOrder.first().vatRate, -1);
    }

    // The reduction on the whole order is 200,000 x 3 % x 20 % = 1,200. It is stored as a positive
    // number here and subtracted from the total, giving 198,800.
    void orderReduction() {
        OrderCalcState imp;
        imp.isDiscountVatOrder = true;
        imp.listProductOrder = {line(1, 200000, 1)};
        imp.orderModel.haveDiscountVat = true;
        imp.orderModel.discountVatRate = 3;
        recalculate(imp);
        QCOMPARE(imp.orderModel.discountVatAmount, std::optional<double>(1200));
        QCOMPARE(imp.orderModel.totalAmount, 198800.0);

        // The page's own amount stays.
        UpdateOrderModel::getTaxReductionVatRate(imp, true, 3, 1000.0);
        QCOMPARE(imp.orderModel.discountVatAmount, std::optional<double>(1000));
        QCOMPARE(imp.orderModel.totalAmount, 199000.0);
        // Switching the reduction off wins over the amount still passed in: the stored amount is
        // cleared, the rate becomes 0 and the total returns to 200,000. This function refreshes
        // the total itself, so no recalculation is needed after it.
        UpdateOrderModel::getTaxReductionVatRate(imp, false, 3, 1000.0);
        QVERIFY(!imp.orderModel.discountVatAmount);
        QCOMPARE(imp.orderModel.discountVatRate, std::optional<int>(0));
        QCOMPARE(imp.orderModel.totalAmount, 200000.0);
    }

    // With both flags set the lines decide: 100,000 x 3 % x 20 % = 600 and 50,000 x 5 % x 20 % =
    // 500. The sum is stored as -1,100, the sign the cart lines use, while the order-level
    // reduction in the test above is stored as positive. Both lower the total, so code reading
    // discountVatAmount has to know which mode produced it.
    void perLineReductionSumsTheLines() {
        OrderCalcState imp;
        imp.isDiscountVatLine = true;
        imp.isDiscountVatOrder = true;
        OrderProductMB a = line(1, 100000, 1);
        a.discountVatRate = 3;
        OrderProductMB b = line(2, 50000, 1);
        b.discountVatRate = 5;
        imp.listProductOrder = {a, b};
        recalculate(imp);
        QCOMPARE(imp.orderModel.discountVatAmount, std::optional<double>(-1100));
        QCOMPARE(imp.orderModel.totalAmount, 148900.0);
    }

    // A typed VAT replaces the computed 10,000, and the total is refreshed at once, to 100,000 +
    // 9,999. Passing no value makes the VAT count as nothing in the total. Running the mode 1 VAT
    // step again would compute the amount from the rate and so lose the typed one.
    void typedVatStaysUntilTheNextVatStep() {
        OrderCalcState imp;
        imp.invoiceType = 1;
        imp.orderModel.vatRate = 10;
        imp.listProductOrder = {line(1, 100000, 1)};
        recalculate(imp);
        QCOMPARE(imp.orderModel.vatAmount, 10000.0);
        UpdateOrderModel::changeVatAmountOrder(imp, 9999.0);
        QCOMPARE(imp.orderModel.vatAmount, 9999.0);
        QCOMPARE(imp.orderModel.totalAmount, 109999.0);
        UpdateOrderModel::changeVatAmountOrder(imp, std::nullopt);
        QCOMPARE(imp.orderModel.totalAmount, 100000.0);
    }

    // The stored order has 200,000 before tax and 16,000 VAT. Modes 0 and 1 drop that VAT from
    // amount and total, and differ in the rate: mode 0 sets -1, mode 1 keeps 8. Mode 2 keeps both
    // amounts and sets the order's rate to 0.
    void loadedOrderForEditing_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("vatRate");
        QTest::addColumn<double>("vatAmount");
        QTest::addColumn<double>("totalAmount");
        QTest::newRow("mode 0") << 0 << -1 << 0.0 << 200000.0;
        QTest::newRow("mode 1") << 1 << 8 << 0.0 << 200000.0;
        QTest::newRow("mode 2") << 2 << 0 << 16000.0 << 216000.0;
    }
    void loadedOrderForEditing() {
        QFETCH(int, mode);
        QFETCH(int, vatRate);
        QFETCH(double, vatAmount);
        QFETCH(double, totalAmount);
        OrderCalcState imp;
        imp.invoiceType = mode;
        imp.isUpdate = true;
        imp.isDiscountVatOrder = true;
        OrderModelMB order;
        order.vatRate = 8;
        order.totalPreTax = 200000;
        order.vatAmount = 16000;
        order.totalAmount = 216000;
        order.discountVatRate = 3;
        // The product code tells these two lines from ordinary ones: SPCK holds the order discount
        // and SP1 the voucher. Their amount and VAT rate are copied back into the order's own
        // fields: 7,000 at 10 % and 3,000 at 5 %.
        OrderProductMB spck = line(5, 0, 0, 10);
        spck.productCode = QStringLiteral("SPCK");
        spck.amount = 7000;
        OrderProductMB sp1 = line(6, 0, 0, 5);
        sp1.productCode = QStringLiteral("SP1");
        sp1.amount = 3000;
        order.products = QList<OrderProductMB>{line(1, 1000, 1), spck, sp1};
        UpdateOrderModel::updateOrderArgument(imp, order);
        QCOMPARE(order.discountAmountOrder, std::optional<double>(7000));
        QCOMPARE(order.discountVatRateOrder, std::optional<int>(10));
        QCOMPARE(order.voucherAmount, std::optional<double>(3000));
        QCOMPARE(order.vatRateVoucher, std::optional<int>(5));
        QCOMPARE(order.vatRate, vatRate);
        // The reduction is worked out from the stored figures, 200,000 x 3 % x 20 %, and comes out
        // negative on this path. haveDiscountVat was not set on the order and is derived here.
        QCOMPARE(order.discountVatAmount, std::optional<double>(-1200));
        QCOMPARE(order.haveDiscountVat, std::optional<bool>(true));
        QCOMPARE(order.vatAmount, vatAmount);
        QCOMPARE(order.totalAmount, totalAmount);
    }

    // A new order starts with -1 in mode 0 and with 0 in mode 2. When an existing order is edited
    // the step leaves the rate alone, so the loaded 8 is not overwritten.
    void initialVatRate() {
        OrderCalcState imp;
        UpdateOrderModel::initVatRateOrder(imp);
        QCOMPARE(imp.orderModel.vatRate, -1);
        imp.invoiceType = 2;
        UpdateOrderModel::initVatRateOrder(imp);
        QCOMPARE(imp.orderModel.vatRate, 0);
        imp.isUpdate = true;
        imp.orderModel.vatRate = 8;
        UpdateOrderModel::initVatRateOrder(imp);
        QCOMPARE(imp.orderModel.vatRate, 8);
    }

    // Tiers 100,000 to 500,000 giving 10,000 and 300,000 upwards giving 5 %: at 400,000 both
    // count, and the 5 % tier is the best.
    void tiersAddUp() {
        OrderCalcState imp;
        imp.amountBeforeVoucher = 400000;
        const Voucher v = voucher(1, VoucherKind::billDiscountTiers,
                                  {tier(100000, 500000, 10000, 0, QStringLiteral("10K")),
                                   tier(300000, 0, 0, 5, QStringLiteral("5%"))});
        imp.listVoucher = {v};
        // 10,000 from the first tier plus 5 % of 400,000 = 20,000 from the second. An upper bound
        // of 0 means the tier has no limit, which is why the second one applies at 400,000.
        QCOMPARE(amountVoucher(imp), 30000.0);
        QCOMPARE(calcMaxCondition(v, 400000)->desc, QStringLiteral("5%"));
        // At 200,000 the 5 % tier is not reached yet, so the first one is best; at 50,000 no tier
        // applies and the result is empty, so callers have to check before reading it.
        QCOMPARE(calcMaxCondition(v, 200000)->desc, QStringLiteral("10K"));
        QVERIFY(!calcMaxCondition(v, 50000));
        imp.amountBeforeVoucher = 20000;
        imp.listVoucher = {voucher(2, VoucherKind::code, {tier(0, 0, 50000)})};
        QCOMPARE(amountVoucher(imp), 20000.0); // never more than the base
        QCOMPARE(amountVoucher(imp, true), 0.0);
    }

    // At 100,000 the fixed 10,000 and the 10 % are worth the same, and a later tier replaces an
    // earlier one only if it is worth more. A code voucher yields no best tier at all, even though
    // its condition is met.
    void tieKeepsTheEarlier() {
        const Voucher v = voucher(
            1, VoucherKind::billDiscountTiers,
            {tier(0, 0, 10000, 0, QStringLiteral("first")), tier(0, 0, 0, 10, QStringLiteral("second"))});
        QCOMPARE(calcMaxCondition(v, 100000)->desc, QStringLiteral("first"));
        QVERIFY(!calcMaxCondition(voucher(2, VoucherKind::code, {tier(0, 0, 1)}), 100000));
    }

    void singleVoucherRule() {
        OrderCalcState imp;
        imp.company.combineVoucherApply = 0;
        imp.amountBeforeVoucher = 100000;
        imp.listVoucher = {voucher(1, VoucherKind::billDiscountTiers, {tier(0, 0, 10000)}),
                           voucher(2, VoucherKind::code, {tier(0, 0, 50000)}),
                           voucher(3, VoucherKind::billDiscountTiers, {tier(0, 0, 0, 10)}),
                           voucher(4, VoucherKind::billDiscountTiers, {tier(0, 0, 5000)})};
        // The values at 100,000 are 10,000 for voucher 1, 10,000 for voucher 3 (10 %) and 5,000
        // for voucher 4. The code is worth 50,000 but is not compared with them.
        handleNoApplyCombineVoucher(imp);
        // Only type 100 competes: the code stays, the earlier of the two 10,000 wins, at the end.
        QCOMPARE(imp.listVoucher.size(), 2);
        QCOMPARE(imp.listVoucher.at(0).id, qint64(2));
        QCOMPARE(imp.listVoucher.at(1).id, qint64(1));

        // Only the value 0 restricts the order to one voucher; an absent setting allows combining,
        // the same as 1.
        QVERIFY(onlyAllowOneVoucher(imp.company));
        OrderCompany combining;
        QVERIFY(!onlyAllowOneVoucher(combining));
        combining.combineVoucherApply = 1;
        QVERIFY(!onlyAllowOneVoucher(combining));
    }

    void automaticPromotionsAndTheWarningOnce() {
        kmt::test::RecordingFeedback feedback;
        OrderCalcState imp;
        imp.feedback = &feedback;
        Voucher promotion = voucher(7, VoucherKind::billDiscountTiers,
                                    {tier(100000, 0, 10000, 0, QStringLiteral("Giảm 10K"))});
        // differentExtConditions is optional, so an object has to be put in before its flag can be
        // set. The second voucher has none: its condition is met too, but it is not applied by
        // itself.
        promotion.differentExtConditions = DifferentExtConditions{};
        promotion.differentExtConditions->autoApplyVoucher = true;
        Voucher manual = voucher(8, VoucherKind::billDiscountTiers, {tier(0, 0, 1000)});
        imp.listVoucherPromotion = {promotion, manual};
        imp.listProductOrder = {line(1, 150000, 1)};
        recalculate(imp);
        QCOMPARE(imp.listVoucher.size(), 1);
        QCOMPARE(imp.listVoucher.first().id, qint64(7));
        QCOMPARE(imp.voucherName, QStringLiteral("Giảm 10K"));
        QCOMPARE(imp.orderModel.voucherAmount, std::optional<double>(10000));
        QCOMPARE(imp.orderModel.totalPreTax, 140000.0);
        QCOMPARE(imp.amountVoucherWarned, 10000.0);
        recalculate(imp); // applied once, not twice
        QCOMPARE(imp.listVoucher.size(), 1);

        // The base falls below every tier: the promotion goes and the warning shows, once.
        imp.listProductOrder[0].quantity = 0.5;
        // Half of 150,000 is 75,000, below the tier's 100,000. The message names the 10,000 that
        // was remembered in amountVoucherWarned when the promotion was applied, and the second run
        // on the same cart adds no further message.
        recalculate(imp);
        QVERIFY(imp.listVoucher.isEmpty());
        QCOMPARE(imp.orderModel.totalPreTax, 75000.0);
        recalculate(imp);
        auto shown = feedback.callsOf(QStringLiteral("snackBar"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QStringLiteral("Đơn hàng đã hủy số tiền khuyến mại là 10,000"));

        // Back above the tier: applied again, without a warning.
        imp.listProductOrder[0].quantity = 1;
        recalculate(imp);
        QCOMPARE(imp.listVoucher.size(), 1);
        QCOMPARE(feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
    }

    // addVoucherType100 is called directly, with the base set by hand. It can be called again on a
    // list that already holds its vouchers: type 100 is sorted out afresh and not added on top.
    // With no company setting both promotions apply, and their descriptions are joined as "A+B".
    void promotionsCombineUnlessRefused() {
        OrderCalcState imp;
        imp.amountBeforeVoucher = 200000;
        Voucher a = voucher(1, VoucherKind::billDiscountTiers, {tier(0, 0, 10000, 0, QStringLiteral("A"))});
        Voucher b = voucher(2, VoucherKind::billDiscountTiers, {tier(0, 0, 20000, 0, QStringLiteral("B"))});
        // The loop runs over pointers so that it changes a and b themselves, and it has to come
        // before the next assignment, which copies them into the promotion list.
        for (Voucher* v : {&a, &b}) {
            v->differentExtConditions = DifferentExtConditions{};
            v->differentExtConditions->autoApplyVoucher = true;
        }
        imp.listVoucherPromotion = {a, b};
        imp.company.combineVoucherApply.reset();
        addVoucherType100(imp);
        QCOMPARE(imp.listVoucher.size(), 2);
        QCOMPARE(amountVoucher(imp), 30000.0);
        QCOMPARE(imp.voucherName, QStringLiteral("A+B"));

        imp.company.combineVoucherApply = 0;
        // With the setting at 0 the more valuable promotion remains, 20,000 against 10,000, and
        // the other one added before is taken out again.
        addVoucherType100(imp);
        QCOMPARE(imp.listVoucher.size(), 1);
        QCOMPARE(imp.listVoucher.first().id, qint64(2));

        // A product-giving voucher leaves no type-100 voucher.
        Voucher gifts = voucher(3, VoucherKind::billGiftTiers, {tier(0, 0, 0)});
        gifts.isProductPromotion = true;
        imp.listVoucher.append(gifts);
        addVoucherType100(imp);
        QCOMPARE(imp.listVoucher.size(), 1);
        QCOMPARE(imp.listVoucher.first().id, qint64(3));
    }

    void unchosenCodesAndGiftLinesLeave() {
        OrderCalcState imp;
        imp.listProductOrder = {line(1, 100000, 1)};
        OrderProductMB giftLine = line(900001, 20000, 1);
        giftLine.isPromotion = true;
        giftLine.feature = 2;
        imp.listProductOrder.append(giftLine);
        // The last argument marks the code as not chosen, so the chain removes it and its 5,000
        // never counts. The gift voucher stays and keeps its gift line in the cart.
        imp.listVoucher = {voucher(1, VoucherKind::code, {tier(0, 0, 5000)}, false),
                           voucher(2, VoucherKind::billGiftTiers, {tier(0, 0, 0)})};
        recalculate(imp);
        QCOMPARE(imp.listVoucher.size(), 1);
        QCOMPARE(imp.orderModel.voucherAmount, std::optional<double>(0));
        QCOMPARE(imp.listProductOrder.size(), 2);

        // Gift lines depend on a voucher that grants them. Once the voucher list is empty, the
        // next run removes the promotion line and leaves the bought product.
        imp.listVoucher.clear();
        recalculate(imp);
        QCOMPARE(imp.listProductOrder.size(), 1);
        QVERIFY(!imp.listProductOrder.first().isPromotion);
    }

    // Two cart lines hold product 1 with different toppings, but the grid has one tile for it. The
    // tile takes over the first matching cart line, hence topping id 11, and shows the quantities
    // added together: 2 + 0.1 = 2.1. Product 2 is not in the cart and keeps its place.
    void gridShowsTheCart() {
        OrderCalcState imp;
        OrderProductMB grid = line(1, 1000, 1);
        grid.haveTopping = true;
        grid.isSelected = false;
        imp.listProduct = {grid, line(2, 1000, 1)};
        OrderProductMB a = grid;
        a.idUpdateTopping = 11;
        a.quantity = 2;
        OrderProductMB b = grid;
        b.idUpdateTopping = 12;
        b.quantity = 0.1;
        imp.listProductOrder = {a, b};
        UpdateProduct::getListAfterApplyFilter(imp);
        QCOMPARE(imp.listProduct.at(0).idUpdateTopping, qint64(11));
        QCOMPARE(imp.listProduct.at(0).totalQuantity, 2.1);
        QCOMPARE(imp.listProduct.at(1).productProductUnitId, qint64(2));
    }

private:
    std::unique_ptr<kmt::test::MapTranslator> m_texts;
};

QTEST_GUILESS_MAIN(TestOrderCalcTotals)
#include "tst_order_calc_totals.moc"
