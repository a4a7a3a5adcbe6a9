/*
 * Checks the arithmetic behind single order lines: rounding, VAT, the VAT reduction, toppings,
 * gift lines, the stock limit and the lines prepared for a bill request. A test builds a line, and
 * where needed an OrderCalcState with the VAT mode and company settings, calls one calculation
 * step and reads the figures that step wrote back into the line or state. Slots with a _data twin
 * run once per row of its table. Tests build their own lines and state, so none relies on what an
 * earlier one left behind; only the texts loaded at the start are shared.
 */
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/calc/update_list.h"
#include "kmt_feat_bill/order/calc/update_product.h"
#include "kmt_feat_bill/order/calc/update_topping.h"
#include "kmt_feat_bill/order/utils/over_stock.h"

#include "order_calc_fixture.h"
#include "support/recording_feedback.h"
#include "support/test_env.h"

#include <QTest>

#include <cmath>

using namespace kmt;
using namespace kmt::bill;
using namespace kmt::bill::calc_fixture;

// Columns and QFETCH carry their values through Qt's meta-type system, so both types are declared
// here, ahead of the tables that use them as column types.
Q_DECLARE_METATYPE(kmt::bill::CheckOverStock::Outcome)
Q_DECLARE_METATYPE(std::optional<int>)

class TestOrderCalcLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot once, before the other slots. The result of orderTexts() goes into a
    // member and not a local, so it stays alive while the tests run.
    void initTestCase() {
        KMT_TEST_INIT();
        m_texts = orderTexts();
    }

    // The rows fix two different rules. With scale 0 the value is rounded to a whole number,
    // halves away from zero: 12500.5 gives 12501 and -12500.5 gives -12501. With a scale above 0
    // the surplus digits are cut, not rounded. Either way the work is done on the number's decimal
    // text, and magnitudes beyond 10^12 are brought back to 10^12 with their sign kept.
    void roundingOnDecimalText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("expected");
        QTest::newRow("half up") << 12500.5 << 0 << 12501.0;
        QTest::newRow("negative half away from zero") << -12500.5 << 0 << -12501.0;
        QTest::newRow("below half") << 12500.49 << 0 << 12500.0;
        QTest::newRow("2.5") << 2.5 << 0 << 3.0;
        QTest::newRow("-2.4") << -2.4 << 0 << -2.0;
        // Cutting goes towards zero on both sides: 0.129 becomes 0.12 where rounding would give
        // 0.13, and -0.129 becomes -0.12, not -0.13.
        QTest::newRow("cut at 2") << 0.129 << 2 << 0.12;
        QTest::newRow("negative cut at 2") << -0.129 << 2 << -0.12;
        QTest::newRow("shorter fraction stays") << 1.2 << 2 << 1.2;
        // x * 100 is 28.999999999999996 and 434.99999999999994: cutting the binary value would
        // lose a cent; the text keeps it.
        QTest::newRow("0.29 keeps its cents") << 0.29 << 2 << 0.29;
        QTest::newRow("4.35 keeps its cents") << 4.35 << 2 << 4.35;
        // Rounding the text 1.005 to two decimals would give 1.01; the expected 1.0 pins that the
        // third decimal is dropped.
        QTest::newRow("1.005 cut") << 1.005 << 2 << 1.0;
        // In binary 0.1 + 0.2 is written 0.30000000000000004, with 17 decimals. The next four rows
        // cut that long text at different places: at 16 decimals the trailing 4 is gone, at 17 it
        // is still there.
        QTest::newRow("long double text, whole") << 0.1 + 0.2 << 0 << 0.0;
        QTest::newRow("long double text, cut at 2") << 0.1 + 0.2 << 2 << 0.3;
        QTest::newRow("long double text, cut at 16") << 0.1 + 0.2 << 16 << 0.3;
        QTest::newRow("long double text, all 17 kept") << 0.1 + 0.2 << 17 << 0.30000000000000004;
        // The cap replaces the whole value, decimals included: 1234567890123.4 does not lose its
        // leading digits but becomes 10^12 itself.
        QTest::newRow("above 10^12") << 1234567890123.4 << 0 << 1e12;
        QTest::newRow("far above 10^12 with decimals") << 5e15 << 2 << 1e12;
        QTest::newRow("10^12 with a fraction is not above") << 1e12 + 0.5 << 2 << 1e12 + 0.5;
        QTest::newRow("rounds up to the cap") << 999999999999.5 << 0 << 1e12;
        QTest::newRow("below -10^12") << -5e13 << 0 << -1e12;
        // NaN compares unequal to everything, itself included, and would spread through each sum
        // it enters, so it is turned into 0 at this point.
        QTest::newRow("nan counts as 0") << qQNaN() << 0 << 0.0;
    }
    // QCOMPARE accepts a relative difference of about one part in 10^12 between doubles, so tiny
    // binary noise passes while a lost cent, 0.28 for 0.29, fails. Against an expected 0 there is
    // no such slack and the result has to be exactly zero.
    void roundingOnDecimalText() {
        QFETCH(double, value);
        QFETCH(int, scale);
        QFETCH(double, expected);
        QCOMPARE(rounding(value, company(scale)), expected);
    }

    // -0.0 equals 0.0 in a comparison, so QCOMPARE cannot tell them apart and the sign bit is
    // tested on its own. Both ways to reach zero are covered: -0.4 rounded to a whole number and
    // -0.001 cut at two decimals. A surviving sign could show up as "-0" once the figure is
    // printed.
    void roundingKeepsNoNegativeZero() {
        const double r = rounding(-0.4, company());
        QCOMPARE(r, 0.0);
        QVERIFY(!std::signbit(r));
        QVERIFY(!std::signbit(rounding(-0.001, company(2))));
    }

    // The company holds two scales, here 0 for amounts and 3 for quantities, and the third
    // argument selects the quantity scale. The same 1.23456 is therefore cut to 1.234 as a
    // quantity and rounded to 1 as an amount.
    void roundingOfQuantitiesUsesTheirScale() {
        const OrderCompany c = company(0, 3);
        QCOMPARE(rounding(1.23456, c, true), 1.234);
        QCOMPARE(rounding(1.23456, c), 1.0);
    }

    // Mode 0 gives -1 whatever the rates are, and mode 1 gives the order's rate to lines and
    // toppings alike. Mode 2 uses the line's own rate, where -4 (not set) becomes 0 but -1 and -3
    // pass through unchanged. A topping in mode 2 follows its line, so its own 5 is ignored in
    // favour of the line's 10, unless it is itself -4, which gives 0.
    void vatRatePerMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("orderRate");
        QTest::addColumn<int>("lineRate");
        QTest::addColumn<std::optional<int>>("toppingRate");
        QTest::addColumn<int>("expected");
        const std::optional<int> none;
        QTest::newRow("mode 0 line") << 0 << 8 << 10 << none << -1;
        QTest::newRow("mode 0 topping") << 0 << 8 << 10 << std::optional<int>(5) << -1;
        QTest::newRow("mode 1 takes the order's") << 1 << 8 << 10 << none << 8;
        QTest::newRow("mode 1 topping") << 1 << 8 << 10 << std::optional<int>(-4) << 8;
        QTest::newRow("mode 2 line") << 2 << 0 << 10 << none << 10;
        QTest::newRow("mode 2 not set counts as 0") << 2 << 0 << -4 << none << 0;
        QTest::newRow("mode 2 not subject stays") << 2 << 0 << -1 << none << -1;
        QTest::newRow("mode 2 typed rate stays") << 2 << 0 << -3 << none << -3;
        QTest::newRow("mode 2 topping takes its line's") << 2 << 0 << 10 << std::optional<int>(5) << 10;
        QTest::newRow("mode 2 topping not set gets 0") << 2 << 0 << 10 << std::optional<int>(-4) << 0;
    }
    void vatRatePerMode() {
        QFETCH(int, mode);
        QFETCH(int, orderRate);
        QFETCH(int, lineRate);
        QFETCH(std::optional<int>, toppingRate);
        QFETCH(int, expected);
        OrderCalcState imp;
        imp.invoiceType = mode;
        imp.orderModel.vatRate = orderRate;
        const OrderProductMB l = line(1, 1000, 1, lineRate);
        // setVatRate tells a line from a topping by the pointer: null asks for the line's rate. In
        // rows without a topping rate this object is built but never passed, so the 0 from
        // value_or has no effect there.
        ProductToppingMB t = topping(100, 1, toppingRate.value_or(0));
        QCOMPARE(setVatRate(imp, l, toppingRate ? &t : nullptr), expected);
    }

    // The VAT is the pre-tax amount times the rate over 100, rounded with the company's scale:
    // 10,050 at 5 % is 502.5, which becomes 503 in whole numbers and stays 502.5 with two
    // decimals. Zero and the negative rates, which are markers and not percentages, give no VAT;
    // without that case -1 would yield a negative tax.
    void vatAmount_data() {
        QTest::addColumn<double>("preTax");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("expected");
        QTest::newRow("10 %") << 100000.0 << 10 << 0 << 10000.0;
        QTest::newRow("half rounds up") << 10050.0 << 5 << 0 << 503.0;
        QTest::newRow("half kept with decimals") << 10050.0 << 5 << 2 << 502.5;
        QTest::newRow("zero rate") << 100000.0 << 0 << 0 << 0.0;
        QTest::newRow("not subject") << 100000.0 << -1 << 0 << 0.0;
        QTest::newRow("not computed") << 100000.0 << -2 << 0 << 0.0;
        QTest::newRow("typed") << 100000.0 << -3 << 0 << 0.0;
        QTest::newRow("not set") << 100000.0 << -4 << 0 << 0.0;
        // 0.7 * 10 / 100 in binary is 0.06999999999999999.
        QTest::newRow("decimal amount") << 0.7 << 10 << 2 << 0.07;
    }
    void vatAmount() {
        QFETCH(double, preTax);
        QFETCH(int, rate);
        QFETCH(int, scale);
        QFETCH(double, expected);
        OrderProductMB l = line(1, preTax, 1, rate);
        l.totalPreTax = preTax;
        QCOMPARE(setVatAmount(l, company(scale)), expected);
    }

    // The reduction is a negative amount equal to 20 % of the given rate's share: 100,000 x 3 % x
    // 20 % = 600, returned as -600. A rate of 0 has to give a plain zero, because simply negating
    // the product would leave -0.0.
    void reductionAndToppings() {
        const OrderCompany c = company();
        QCOMPARE(caculatorVatAmount(3, 100000, c), -600.0);
        QCOMPARE(caculatorVatAmount(0, 100000, c), 0.0);
        QVERIFY(!std::signbit(caculatorVatAmount(0, 100000, c)));

        // A line without a rate of its own whose toppings carry one: the toppings' reduction for
        // the whole quantity; with isRemoveVat only the line's own (none).
        OrderProductMB l = line(1, 50000, 2);
        l.totalPreTax = 100000;
        ProductToppingMB t = topping(10000, 1, 0, 5);
        t.totalPreTax = 10000;
        l.toppings = {t};
        // Topping figures are held for one unit of the line. 10,000 x 5 % x 20 % is 100, and the
        // line's quantity of 2 makes it 200. setTotalDiscountTopping further down gives the figure
        // for one unit, -100, and both functions return 0 when their flag is false.
        QCOMPARE(getTotalDiscountTopping(l.toppings, 2, c), -200.0);
        QCOMPARE(setTotalDiscountProduct(l, true, c), -200.0);
        QCOMPARE(setTotalDiscountProduct(l, true, c, true), 0.0);
        QCOMPARE(setTotalDiscountProduct(l, false, c), 0.0);
        QCOMPARE(setTotalDiscountTopping(true, t, c), -100.0);
        QCOMPARE(setTotalDiscountTopping(false, t, c), 0.0);

        // Gift lines alone never give the line a reduction.
        OrderProductMB plain = line(2, 100000, 1);
        plain.totalPreTax = 100000;
        OrderProductMB gift = line(3, 20000, 1);
        gift.totalPreTax = 20000;
        gift.discountVatRate = 5;
        plain.voucherProducts = {gift};
        QCOMPARE(getTotalDiscountVoucher(plain.voucherProducts, c), -200.0);
        QCOMPARE(setTotalDiscountProduct(plain, true, c), 0.0);
        // Once the line has a rate of its own, the gifts' share counts as well: 100,000 x 3 % x 20
        // % = 600 for the line plus 20,000 x 5 % x 20 % = 200 for the gift, together 800.
        plain.discountVatRate = 3;
        QCOMPARE(setTotalDiscountProduct(plain, true, c), -800.0);
    }

    // A line of 100,000 with reduction 3 in per-line mode: the cart holds -600 (its total is then
    // 100,600, and the panel adds the two: 99,400); the bill request holds 600 and 99,400.
    void reductionLineInCartAndRequest() {
        OrderCalcState imp;
        imp.isDiscountVatLine = true;
        OrderProductMB l = line(1, 100000, 1);
        l.discountVatRate = 3;
        // totalAmount is the pre-tax amount minus totalDiscount, and since the cart holds the
        // reduction as a negative number, the subtraction adds it: 100,000 - (-600) = 100,600.
        // Code that shows the amount to pay has to add the two fields instead, as the last
        // comparison of this block does.
        UpdateList::updateLineFigures(imp, l);
        QCOMPARE(l.amount, 100000.0);
        QCOMPARE(l.totalPreTax, 100000.0);
        QCOMPARE(l.totalDiscount, -600.0);
        QCOMPARE(l.totalAmount, 100600.0);
        QCOMPARE(l.totalPreTax + l.totalDiscount, 99400.0);

        // The request step changes the line it is given, so it works on a copy and the cart's line
        // keeps its negative sign. In the copy the reduction is positive and the total drops to
        // 100,000 - 600 = 99,400. Applying the cart's reading of the sign to a request line, or
        // the reverse, would move the total by 600 the wrong way.
        OrderProductMB request = l;
        UpdateList::updateListProductPrimaryRequest(imp, request, 1);
        QCOMPARE(request.totalDiscount, 600.0);
        QCOMPARE(request.displayTotalDiscount, 600.0);
        QCOMPARE(request.totalAmount, 99400.0);
        QCOMPARE(request.amount, 100000.0);
        QCOMPARE(request.position, 1);
    }

    // With two decimals kept, 3 x 0.7 is 2.1: the binary product 2.0999999999999996 cut to two
    // decimals would be 2.09, a cent short on the bill.
    void decimalPricesKeepTheirCents() {
        // Two decimals for amounts, three for quantities, and mode 2 so that the line's own 10 %
        // applies: 2.1 x 10 % = 0.21 and a total of 2.31. The toppings come to 0.3 per unit, hence
        // 0.9 for three units, and totalAmountMax is 2.1 + 0.9 = 3.0, without VAT.
        OrderCalcState imp;
        imp.company = company(2, 3);
        imp.invoiceType = 2;
        OrderProductMB l = line(1, 0.7, 3, 10);
        l.toppings = {topping(0.1, 1), topping(0.2, 1)};
        UpdateList::updateLineFigures(imp, l);
        QCOMPARE(l.amount, 2.1);
        QCOMPARE(l.totalPreTax, 2.1);
        QCOMPARE(l.vatAmount, 0.21);
        QCOMPARE(l.totalAmount, 2.31);
        QCOMPARE(l.totalAmountTopping, 0.9);
        QCOMPARE(l.totalAmountMax, 3.0);
    }

    // The gross is 3 x 15,000 = 45,000. A percent other than 0 replaces the typed amount, while an
    // absent percent or 0 leaves it alone. A result outside 0 to 45,000 is dropped to 0 and not
    // trimmed to the limit: 50,000 typed gives 0, 150 % (67,500) gives 0, and -5 % gives 0 even
    // though 5,000 had been typed.
    void lineDiscountFromPercent_data() {
        QTest::addColumn<std::optional<int>>("percent");
        QTest::addColumn<double>("typed");
        QTest::addColumn<bool>("isPromotion");
        QTest::addColumn<double>("expected");
        const std::optional<int> none;
        QTest::newRow("10 % of 3 x 15,000") << std::optional<int>(10) << 0.0 << false << 4500.0;
        QTest::newRow("typed above the gross") << none << 50000.0 << false << 0.0;
        QTest::newRow("typed within the gross") << none << 5000.0 << false << 5000.0;
        QTest::newRow("percent 0 keeps the typed") << std::optional<int>(0) << 5000.0 << false << 5000.0;
        QTest::newRow("negative percent") << std::optional<int>(-5) << 5000.0 << false << 0.0;
        QTest::newRow("above 100 %") << std::optional<int>(150) << 0.0 << false << 0.0;
        // Here both the percent and the range check are skipped: the 50,000 exceeds the 45,000
        // gross and is kept, so a promotion line's discount has to be right before it gets here.
        QTest::newRow("promotion line untouched") << std::optional<int>(10) << 50000.0 << true << 50000.0;
    }
    void lineDiscountFromPercent() {
        QFETCH(std::optional<int>, percent);
        QFETCH(double, typed);
        QFETCH(bool, isPromotion);
        QFETCH(double, expected);
        OrderProductMB l = line(1, 15000, 3);
        l.discountPercent = percent;
        l.discountAmount = typed;
        l.isPromotion = isPromotion;
        UpdateProduct::updateDiscountProd(l, company());
        QCOMPARE(l.discountAmount, expected);
    }

    // Two steps in sequence. The first works out the toppings' amounts and the line's topping
    // sums, the second adds VAT and turns the reduction positive for the request. The second
    // builds on the pre-tax amounts left by the first: 5,000 x 10 % = 500.
    void toppingsOfALine() {
        OrderProductMB l = line(1, 30000, 2);
        l.totalPreTax = 60000;
        ProductToppingMB shown = topping(3000, 1);
        shown.displayQuantity = 2; // the quantity typed in the picker wins
        l.toppings = {topping(5000, 1, 0, 5), shown};
        UpdateTopping::updateProductTopping(l, company(), true);
        QCOMPARE(l.toppings.at(0).amount, 5000.0);
        QCOMPARE(l.toppings.at(0).totalDiscount, -50.0);
        QCOMPARE(l.toppings.at(1).quantity, 2.0);
        QCOMPARE(l.toppings.at(1).totalPreTax, 6000.0);
        // One unit carries 5,000 + 2 x 3,000 = 11,000 in toppings, so the line of two has 22,000,
        // and with its own 60,000 the maximum is 82,000.
        QCOMPARE(l.totalAmountTopping, 22000.0);
        QCOMPARE(l.totalAmountMax, 82000.0);

        OrderCalcState imp;
        imp.invoiceType = 2;
        imp.isDiscountVatLine = true;
        l.vatRate = 10;
        l.toppings[1].vatRate = -4;
        // The list passed is the line's own, so the results are read back through l. The line's 10
        // % goes to the first topping, while the second, marked -4, ends with rate 0 and no VAT.
        UpdateTopping::updateVatTopping(imp, l, l.toppings);
        QCOMPARE(l.toppings.at(0).totalDiscount, 50.0); // positive once prepared
        QCOMPARE(l.toppings.at(0).vatRate, 10);
        QCOMPARE(l.toppings.at(0).vatAmount, 500.0);
        QCOMPARE(l.toppings.at(1).vatRate, 0);
        QCOMPARE(l.toppings.at(1).vatAmount, 0.0);
    }

    // Gifts are counted in complete groups: 5 bought with buy 2 makes two groups, and the odd unit
    // earns nothing. A buy quantity of 0 gives 0 instead of a division by zero. The qint64 casts
    // are needed because a cell's type has to match its column's type exactly.
    void giftQuantity_data() {
        QTest::addColumn<double>("bought");
        QTest::addColumn<qint64>("buy");
        QTest::addColumn<double>("expected");
        QTest::newRow("5 with buy 2 get 1") << 5.0 << qint64(2) << 2.0;
        QTest::newRow("1 with buy 2") << 1.0 << qint64(2) << 0.0;
        QTest::newRow("buy 0") << 5.0 << qint64(0) << 0.0;
        QTest::newRow("nothing bought") << 0.0 << qint64(2) << 0.0;
    }
    void giftQuantity() {
        QFETCH(double, bought);
        QFETCH(qint64, buy);
        QFETCH(double, expected);
        Conditions c;
        c.buyQuantity = buy;
        c.getQuantity = 1;
        QCOMPARE(getFixQuantity(c, bought), expected);
        QCOMPARE(getFixQuantity(std::nullopt, bought), 0.0);
    }

    // The gift starts with quantity 0 and is filled from the line it belongs to. Two complete
    // groups in 5 units give 2 gifts, 2 x 20,000 = 40,000, less 50 %, which leaves 20,000 before
    // tax. The counter shows that the update callback runs once for the change.
    void giftLineOfABuyAndGetLine() {
        OrderCalcState imp;
        int updates = 0;
        imp.update = [&updates] { ++updates; };
        OrderProductMB l = line(1, 20000, 5);
        Conditions c;
        c.buyQuantity = 2;
        c.getQuantity = 1;
        c.discountPercent = 50;
        l.conditions = c;
        l.voucherProducts = {line(2, 20000, 0)};
        UpdateList::updateQuantityVoucherProd(imp, l);
        const OrderProductMB& gift = l.voucherProducts.first();
        QCOMPARE(gift.quantity, 2.0);
        QCOMPARE(gift.amount, 40000.0);
        QCOMPARE(gift.discountAmount, 20000.0);
        QCOMPARE(gift.totalPreTax, 20000.0);
        QCOMPARE(updates, 1);

        // A fixed quantity changes nothing.
        l.conditions->isFixedQuantity = true;
        // Nine units would earn 4 gifts under buy 2 get 1. The gift stays at 2, and the counter
        // stays at 1 as well, so with a fixed quantity the callback is not run either.
        l.quantity = 9;
        UpdateList::updateQuantityVoucherProd(imp, l);
        QCOMPARE(l.voucherProducts.first().quantity, 2.0);
        QCOMPARE(updates, 1);
    }

    // Six units earn 3 gifts, but 2 are in stock and overStock is 0, so the gift is reduced to 2
    // and one message is shown. The amount of 40,000 is worked out from the reduced quantity;
    // keeping the earlier 3 would charge 60,000.
    void giftLineWithinItsStock() {
        kmt::test::RecordingFeedback feedback;
        OrderCalcState imp;
        imp.company.overStock = 0;
        imp.feedback = &feedback;
        OrderProductMB l = line(1, 20000, 6);
        Conditions c;
        c.buyQuantity = 2;
        c.getQuantity = 1;
        l.conditions = c;
        OrderProductMB gift = line(2, 20000, 0);
        gift.productName = QStringLiteral("Bánh");
        gift.unit = QStringLiteral("Cái");
        gift.inventoryTracking = true;
        gift.inventoryCount = 2;
        l.voucherProducts = {gift};
        UpdateList::updateQuantityVoucherProd(imp, l);
        QCOMPARE(l.voucherProducts.first().quantity, 2.0);
        QCOMPARE(l.voucherProducts.first().amount, 40000.0);
        const auto shown = feedback.callsOf(QStringLiteral("snackBar"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QStringLiteral("Sản phẩm Bánh xuất quá số lượng tồn (2 Cái)"));
        QCOMPARE(shown.first().durationMs, 1000);
    }

    // A tier gives either a fixed amount or a percent. The first function returns the discount
    // itself, which may exceed the price and is 0 for a negative value or no tier. The second
    // returns what remains, never below 0 here: 15,000 - 20,000 gives 0, and 15,000.4 less 10 % is
    // 13,500 after rounding. For a gift the condition counts when isPromotion is set and is
    // ignored otherwise.
    void conditionArithmetic() {
        const OrderCompany c = company();
        QCOMPARE(totalDiscountVoucher(tier(0, 0, 20000), 15000), 20000.0); // not capped
        QCOMPARE(totalDiscountVoucher(tier(0, 0, 0, 10), 15000), 1500.0);
        QCOMPARE(totalDiscountVoucher(tier(0, 0, -5000), 15000), 0.0);
        QCOMPARE(totalDiscountVoucher(std::nullopt, 15000), 0.0);
        QCOMPARE(totalDiscountAmountVoucher(tier(0, 0, 20000), 15000, c), 0.0);
        QCOMPARE(totalDiscountAmountVoucher(tier(0, 0, 0, 10), 15000.4, c), 13500.0);
        OrderProductMB gift = line(1, 30000, 1);
        gift.amount = 30000;
        gift.isPromotion = true;
        gift.conditions = tier(0, 0, 0, 100);
        QCOMPARE(setAmountProductVoucher(gift, c), 0.0);
        gift.isPromotion = false;
        QCOMPARE(setAmountProductVoucher(gift, c), 30000.0);
    }

    // Stock is compared when overStock is 0 and the line is tracked; an absent setting passes just
    // like 1. Asking for exactly the stock passes. The fractional outcome needs less than one unit
    // in stock and a request for one: with 0.5 left, asking for 1 is fractional, while asking for
    // 2 is an ordinary overrun.
    void stockCheck_data() {
        QTest::addColumn<std::optional<int>>("overStock");
        QTest::addColumn<bool>("tracked");
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("asked");
        QTest::addColumn<CheckOverStock::Outcome>("expected");
        QTest::addColumn<QString>("message");
        using O = CheckOverStock::Outcome;
        const std::optional<int> checks(0);
        QTest::newRow("fractional stock, one asked") << checks << true << 0.5 << 1.0 << O::fractional << "";
        QTest::newRow("over the stock")
            << checks << true << 3.0 << 4.0 << O::over << "Sản phẩm Trà xuất quá số lượng tồn (3 Ly)";
        QTest::newRow("over a decimal stock")
            << checks << true << 2.5 << 3.0 << O::over << "Sản phẩm Trà xuất quá số lượng tồn (2.5 Ly)";
        QTest::newRow("exactly the stock") << checks << true << 3.0 << 3.0 << O::pass << "";
        QTest::newRow("fractional stock, two asked")
            << checks << true << 0.5 << 2.0 << O::over << "Sản phẩm Trà xuất quá số lượng tồn (0.5 Ly)";
        QTest::newRow("untracked") << checks << false << 3.0 << 4.0 << O::pass << "";
        QTest::newRow("company sells over stock")
            << std::optional<int>(1) << true << 3.0 << 4.0 << O::pass << "";
        QTest::newRow("setting absent") << std::optional<int>() << true << 3.0 << 4.0 << O::pass << "";
    }
    void stockCheck() {
        QFETCH(std::optional<int>, overStock);
        QFETCH(bool, tracked);
        QFETCH(double, stock);
        QFETCH(double, asked);
        QFETCH(CheckOverStock::Outcome, expected);
        QFETCH(QString, message);
        OrderCompany c;
        c.overStock = overStock;
        OrderProductMB l = line(1, 1000, 1);
        l.productName = QStringLiteral("Trà");
        l.unit = QStringLiteral("Ly");
        l.inventoryTracking = tracked;
        l.inventoryCount = stock;
        kmt::test::RecordingFeedback feedback;
        QStringList ran;
        // The three callbacks write their name into one list, so comparing it with a single-entry
        // list proves both that the right action ran and that neither of the others did. Only the
        // overrun brings a message; the fractional outcome hands over to the set action silently.
        CheckOverStock::funcCheckOverStock(
            c, &feedback, [&] { ran << QStringLiteral("over"); }, [&] { ran << QStringLiteral("pass"); }, l,
            asked, [&] { ran << QStringLiteral("set"); });
        QCOMPARE(CheckOverStock::check(c, l, asked), expected);
        const QString action = expected == CheckOverStock::Outcome::pass   ? QStringLiteral("pass")
                               : expected == CheckOverStock::Outcome::over ? QStringLiteral("over")
                                                                           : QStringLiteral("set");
        QCOMPARE(ran, QStringList{action});
        const auto shown = feedback.callsOf(QStringLiteral("snackBar"));
        QCOMPARE(shown.isEmpty(), message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(shown.first().text, message);
    }

    // The set action is the last argument and may be left out. The fractional outcome then has
    // nothing to run and must not fall back to the over or pass action. The feedback pointer is
    // null here, and this outcome shows no message.
    void fractionalStockWithoutSetActionDoesNothing() {
        OrderCompany c;
        c.overStock = 0;
        OrderProductMB l = line(1, 1000, 1);
        l.inventoryTracking = true;
        l.inventoryCount = 0.5;
        int ran = 0;
        CheckOverStock::funcCheckOverStock(
            c, nullptr, [&] { ++ran; }, [&] { ++ran; }, l, 1);
        QCOMPARE(ran, 0);
    }

    void kitchenDecreaseAndIndex() {
        OrderProductMB l = line(1, 1000, 5);
        l.notifiedQuantity = 3;
        QVERIFY(isCheckMinus(true, l, 2));
        QVERIFY(!isCheckMinus(false, l, 2));
        QVERIFY(!isCheckMinus(true, l, 3));
        OrderProductMB a = line(7, 1000, 1);
        a.idUpdateTopping = 11;
        OrderProductMB b = line(7, 1000, 1);
        b.idUpdateTopping = 12;
        const QList<OrderProductMB> cart{a, b};
        // Both cart lines hold product 7 and differ in idUpdateTopping alone. Without the flag the
        // first line of that product is found, even when asked for b; with it the topping id has
        // to match too, which leads to b at index 1. No match gives -1, which callers have to test
        // before using it as an index.
        QCOMPARE(getIndex(cart, b), 0);
        QCOMPARE(getIndex(cart, b, true), 1);
        QCOMPARE(getIndex(cart, line(8, 1, 1)), -1);
    }

    void orderPanelList() {
        const QList<OrderProductMB> lines{line(1, 1000, 1)};
        QCOMPARE(UpdateList::listOrderProduct(lines, true).size(), 1);
        // With false an extra entry for adding a product is put in front, so the real lines move
        // up by one index and the size no longer equals the number of products.
        const auto online = UpdateList::listOrderProduct(lines, false);
        QCOMPARE(online.size(), 2);
        QVERIFY(online.first().isAddProduct);
        QCOMPARE(online.first().productName, QStringLiteral("Thêm sản phẩm"));
    }

    // One line with two gift lines and one topping takes positions 1 to 4; the next line 5.
    void requestLinePositionsAndFigures() {
        OrderCalcState imp;
        imp.invoiceType = 2;
        imp.isDiscountVatLine = true;
        OrderProductMB l = line(1, 30000, 3, 10);
        l.amount = 90000;
        l.totalPreTax = 90000;
        OrderProductMB gift = line(2, 15000, 2, 8);
        gift.amount = 30000;
        gift.conditions = tier(0, 0, 0, 50);
        OrderProductMB typedGift = line(3, 5000, 1, 8);
        typedGift.amount = 5000;
        // The typed 8,000 is trimmed to the gift's 5,000, leaving 0 before tax. This differs from
        // updateDiscountProd, where a typed discount above the gross is dropped to 0.
        typedGift.discountAmount = 8000; // capped at its amount
        l.voucherProducts = {gift, typedGift};
        ProductToppingMB t = topping(5000, 2, 0, 5);
        t.totalPreTax = 10000; // one unit of the line
        l.toppings = {t};
        OrderProductMB promotion = line(900001, 20000, 2, 5);
        promotion.isPromotion = true;
        promotion.idOld = 77;
        promotion.discountVatRate = 3;
        QList<OrderProductMB> lines{l, promotion};
        // The lines are changed in place and numbered in one run: a line first, then its gifts,
        // then its toppings. Gift: 30,000 less 50 % is 15,000, with 8 % VAT of 1,200 that its
        // totalAmount leaves out.
        UpdateList::prepareRequestLines(imp, lines);

        QCOMPARE(lines.at(0).position, 1);
        const OrderProductMB& g = lines.at(0).voucherProducts.at(0);
        QCOMPARE(g.position, 2);
        QCOMPARE(g.discountAmount, 15000.0);
        QCOMPARE(g.totalPreTax, 15000.0);
        QCOMPARE(g.vatAmount, 1200.0);
        QCOMPARE(g.totalAmount, 15000.0);
        const OrderProductMB& g2 = lines.at(0).voucherProducts.at(1);
        QCOMPARE(g2.position, 3);
        QCOMPARE(g2.discountAmount, 5000.0);
        QCOMPARE(g2.totalPreTax, 0.0);
        const ProductToppingMB& tp = lines.at(0).toppings.at(0);
        QCOMPARE(tp.position, 4);
        // The cart holds toppings per unit, the request for the whole line: 2 x 3 units = 6, at
        // 5,000 each 30,000. VAT at the line's 10 % is 3,000, and the total is 30,000 - 300 =
        // 29,700.
        QCOMPARE(tp.quantity, 6.0);
        QCOMPARE(tp.amount, 30000.0);
        QCOMPARE(tp.totalPreTax, 30000.0);
        QCOMPARE(tp.vatRate, 10);
        QCOMPARE(tp.vatAmount, 3000.0);
        QCOMPARE(tp.totalDiscount, 300.0); // 100 per unit of the line, three units
        QCOMPARE(tp.totalAmount, 29700.0);

        const OrderProductMB& p = lines.at(1);
        QCOMPARE(p.position, 5);
        // The request carries idOld as the product id in place of the cart's 900001. The amounts,
        // not filled in above, come from price and quantity: 40,000, with a reduction of 40,000 x
        // 3 % x 20 % = 240 and VAT of 5 % = 2,000.
        QCOMPARE(p.productProductUnitId, qint64(77));
        QCOMPARE(p.feature, 2);
        QCOMPARE(p.amount, 40000.0);
        QCOMPARE(p.totalPreTax, 40000.0);
        QCOMPARE(p.totalDiscount, 240.0);
        QCOMPARE(p.vatAmount, 2000.0);
        QCOMPARE(p.totalAmount, 39760.0);
    }

    // The voucher and the order discount travel as request lines of their own. No line is added
    // while the amount is absent, 0 or negative. Otherwise a line is appended, so the order of the
    // two calls sets the order of the lines. discountVatRateOrder is the rate for the discount
    // line's VAT: 10,100 x 8 % = 808. Unlike the product lines of the request, totalAmount
    // includes the VAT here.
    void specialLines() {
        OrderCalcState imp;
        imp.voucherName = QStringLiteral("Giảm 10K+Mã 5%");
        UpdateProduct::updateProductVoucher(imp);
        UpdateProduct::updateProductDiscountOrder(imp);
        QVERIFY(imp.requestLines.isEmpty());
        imp.orderModel.voucherAmount = 0;
        imp.orderModel.discountAmountOrder = -5;
        UpdateProduct::updateProductVoucher(imp);
        UpdateProduct::updateProductDiscountOrder(imp);
        QVERIFY(imp.requestLines.isEmpty());

        imp.productVoucher.productCode = QStringLiteral("SP1");
        imp.productDiscountOrder.productCode = QStringLiteral("SPCK");
        imp.orderModel.voucherAmount = 20000;
        imp.orderModel.vatRateVoucher = 10;
        imp.orderModel.discountAmountOrder = 10100;
        imp.orderModel.discountVatRateOrder = 8;
        UpdateProduct::updateProductVoucher(imp);
        UpdateProduct::updateProductDiscountOrder(imp);
        QCOMPARE(imp.requestLines.size(), 2);
        const OrderProductMB& v = imp.requestLines.at(0);
        QCOMPARE(v.productCode, QStringLiteral("SP1"));
        QCOMPARE(v.productName, QStringLiteral("Giảm 10K+Mã 5%"));
        QCOMPARE(v.quantity, 0.0);
        QCOMPARE(v.feature, 3);
        QCOMPARE(v.amount, 20000.0);
        QCOMPARE(v.totalPreTax, 20000.0);
        QCOMPARE(v.vatAmount, 2000.0);
        QCOMPARE(v.totalAmount, 22000.0);
        const OrderProductMB& d = imp.requestLines.at(1);
        QCOMPARE(d.productCode, QStringLiteral("SPCK"));
        QCOMPARE(d.amount, 10100.0);
        QCOMPARE(d.vatAmount, 808.0);
        QCOMPARE(d.totalAmount, 10908.0);
    }

    // In per-line mode the order only records that a reduction exists: the flag is set and the
    // order's rate becomes 0, while the actual 3 stays on the line. An empty list clears both, and
    // the rate is then absent, which is not the same as 0.
    void reductionFlagsInPerLineMode() {
        OrderCalcState imp;
        imp.isDiscountVatLine = true;
        OrderProductMB first = line(1, 1000, 1);
        first.discountVatRate = 3;
        first.amount = 1000;
        UpdateProduct::getDiscountVatRateOrder({first}, imp);
        QCOMPARE(imp.orderModel.haveDiscountVat, std::optional<bool>(true));
        QCOMPARE(imp.orderModel.discountVatRate, std::optional<int>(0));
        UpdateProduct::getDiscountVatRateOrder({}, imp);
        QCOMPARE(imp.orderModel.haveDiscountVat, std::optional<bool>(false));
        QVERIFY(!imp.orderModel.discountVatRate);
    }

private:
    std::unique_ptr<kmt::test::MapTranslator> m_texts;
};

// Runs the tests with a core application, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestOrderCalcLine)
#include "tst_order_calc_line.moc"
