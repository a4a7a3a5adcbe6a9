// The voucher page's controller against a fake server: choosing, the discount preview, the
// discount content, the apply button and what it trims on the order page.

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_voucher_sheets.h"
#include "kmt_feat_bill/order/create_order/repository/online/order_api_url.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/voucher/voucher_ctrl.h"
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

// A maximum of 0 means no upper bound: vpTier(100000, 0, 10, 0) gives 10% from 100000 up. The
// tests set a percent or a value, not both, so an expected discount comes from one of them.
Conditions vpTier(double minValue, double maxValue, int percent, qint64 value, QString desc = {}) {
    Conditions c;
    c.minValue = minValue;
    c.maxValue = maxValue;
    c.discountPercent = percent;
    c.discountValue = value;
    c.desc = std::move(desc);
    return c;
}

// The id also makes the code and name, and the end date is the one rowTexts expects back as
// 31/12/2026.
Voucher vpVoucher(qint64 id, int type, QList<Conditions> conditions) {
    Voucher v;
    v.id = id;
    v.type = type;
    v.code = QStringLiteral("MA%1").arg(id);
    v.name = QStringLiteral("Ưu đãi %1").arg(id);
    v.endTime = QStringLiteral("2026-12-31");
    // The list is taken by value, so each tier gets the voucher's type on a private copy. This has
    // to come before the move below, which empties the list.
    for (Conditions& c : conditions)
        c.type = type;
    v.conditions = std::move(conditions);
    return v;
}

// Goes through toJson so that the page parses its vouchers from a reply, as it would from the
// server, instead of being handed ready objects.
QJsonObject vpList(const QList<Voucher>& vouchers) {
    QJsonArray rows;
    for (const Voucher& v : vouchers)
        rows.append(v.toJson());
    return test::accepted(rows);
}

// The order-mode argument. Customer 5 is the id singleChoiceTogglesOff looks for in the query of
// the first request.
VoucherArgument vpOrderArgument(double amount) {
    VoucherArgument a;
    a.customerId = 5;
    a.orderAmount = amount;
    a.vatRateVoucher = 0;
    return a;
}

// The product-mode argument for one line, told apart by isType200. The order amount is a high
// 1000000, so a greyed tier in these tests comes from the line's quantity and not from a small
// bill.
VoucherArgument vpLineArgument(qint64 unit, double quantity, QList<std::optional<qint64>> groups = {}) {
    VoucherArgument a = vpOrderArgument(1000000);
    a.isType200 = true;
    a.productProductUnitId = unit;
    a.quantity = quantity;
    a.productGroupIds = groups;
    // A list that is present but empty, which is not the same as leaving the optional unset.
    a.listVoucherSelected = QList<Voucher>{};
    return a;
}

// Keeps the list's order, so comparing its result checks the sequence as well as which vouchers
// are there.
QList<qint64> vpIds(const QList<Voucher>& vouchers) {
    QList<qint64> out;
    for (const Voucher& v : vouchers)
        out.append(v.id);
    return out;
}

// A gift already picked. Tests put it straight into the controller's listProductPromotion instead
// of going through a gift page.
OrderProductMB vpGift(qint64 unit) {
    OrderProductMB p;
    p.productProductUnitId = unit;
    p.productName = QStringLiteral("Quà %1").arg(unit);
    p.isPromotion = true;
    p.isSelected = true;
    return p;
}

} // namespace

class TestVoucherPage : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // Null until opened() is asked for an order. The voucher controller gets a plain pointer to
    // it, so it has to outlive that controller; the controllers are locals of the tests and are
    // gone before cleanup() runs.
    std::unique_ptr<CreateOrderCtrlImp> order;

    // Plain pointers into the current fixture, good only until app is reset.
    FeatureServices vpServices() {
        FeatureServices f;
        f.request = &app->request;
        f.appInfor = &app->appInfor;
        f.appBox = &app->appBox;
        return f;
    }
    // The page's controller, loaded.
    std::unique_ptr<VoucherCtrlImp> opened(const QList<Voucher>& offered, VoucherArgument argument,
                                           bool withOrder = false) {
        // Set before onInit(), which loads the list; the load then finds its reply.
        app->server.on("GET", OrderApiUrl::getVouchersForBill, FakeReply::json(200, vpList(offered)));
        // One order per test: a second call keeps the first. A test can fill order->calc only
        // after this call, since the order does not exist before it.
        if (withOrder && !order) {
            CreateOrderServices s;
            s.features = vpServices();
            order = std::make_unique<CreateOrderCtrlImp>(s);
            order->initControllers();
        }
        auto ctrl = std::make_unique<VoucherCtrlImp>(vpServices(), std::move(argument), order.get());
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        // QTRY_COMPARE contains a bare return on failure, which does not compile in a function
        // that returns a value, hence the lambda. A timeout marks the test failed but leaves only
        // the lambda, so opened() still hands back the controller.
        [&] { QTRY_COMPARE(ctrl->runningActions(), 0); }();
        return ctrl;
    }
    // Turns a voucher id into the position selectVoucherAt() takes, looked up in the controller's
    // own list, whose order need not be the one offered. Gives -1 when the page does not list the
    // voucher.
    static int indexOf(const VoucherCtrlImp& ctrl, qint64 id) {
        for (int i = 0; i < ctrl.listVoucher.size(); ++i)
            if (ctrl.listVoucher.at(i).id == id)
                return i;
        return -1;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Runs before every test and every data row, so nothing carries over. Vouchers apply and
    // combine by default; a test that wants single choice sets combineVoucherApply to 0 before it
    // opens the page.
    void init() {
        app = std::make_unique<test::AppFixture>();
        app->appInfor.lastCompany.voucherApply = 1;
        app->appInfor.lastCompany.combineVoucherApply = 1;
    }
    // The order goes first because its services point into app.
    void cleanup() {
        order.reset();
        app.reset();
    }

    // ---- choosing and the preview --------------------------------------------------------------

    void singleChoiceTogglesOff() {
        app->appInfor.lastCompany.combineVoucherApply = 0;
        auto ctrl = opened({vpVoucher(1, 100, {vpTier(0, 0, 10, 0, "Giảm 10%")}),
                            vpVoucher(2, 300, {vpTier(0, 0, 0, 20000)})},
                           vpOrderArgument(200000));
        QVERIFY(!ctrl->isMultiSelect());
        QCOMPARE(app->server.requests().first().query.queryItemValue("customerId"), QStringLiteral("5"));
        ctrl->selectVoucherAt(0);
        QCOMPARE(vpIds(ctrl->listSelected), QList<qint64>{1});
        // 10% of 200000 is 20000, the same as voucher 2's fixed value. The total cannot tell the
        // two apart, which is why the ids are compared after each choice.
        QCOMPARE(ctrl->totalDiscount(), 20000.0);
        QCOMPARE(ctrl->discountContent(), QStringLiteral("Giảm 10%"));
        ctrl->selectVoucherAt(1);
        QCOMPARE(vpIds(ctrl->listSelected), QList<qint64>{2});
        ctrl->selectVoucherAt(1);
        QVERIFY(ctrl->listSelected.isEmpty());
        QCOMPARE(ctrl->totalDiscount(), 0.0);
    }

    // Two bill-value vouchers and a gift programme chosen together: the gift programme comes last,
    // and its full discount of the gifts is not announced as a discount of the bill.
    void combiningPutsTheGiftProgrammeLast() {
        auto ctrl =
            opened({vpVoucher(1, 100, {vpTier(0, 0, 10, 0)}), vpVoucher(40, 102, {vpTier(0, 0, 100, 0)}),
                    vpVoucher(2, 100, {vpTier(0, 0, 0, 5000)})},
                   vpOrderArgument(100000));
        QVERIFY(ctrl->isMultiSelect());
        // The gift programme is chosen first on purpose: if the list merely followed the taps, 40
        // would lead it.
        ctrl->selectVoucherAt(indexOf(*ctrl, 40));
        ctrl->selectVoucherAt(indexOf(*ctrl, 1));
        ctrl->selectVoucherAt(indexOf(*ctrl, 2));
        QCOMPARE(vpIds(ctrl->listSelected), (QList<qint64>{1, 2, 40}));
        // 10% of 100000 is 10000, plus the fixed 5000. Counting the programme's 100% would add
        // another 100000.
        QCOMPARE(ctrl->totalDiscount(), 15000.0);
    }

    void tierDiscount_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<Conditions>("tier");
        QTest::addColumn<double>("discount");
        QTest::newRow("no upper bound, far above") << 5000000.0 << vpTier(100000, 0, 10, 0) << 500000.0;
        QTest::newRow("one below the minimum") << 99999.0 << vpTier(100000, 0, 10, 0) << 0.0;
        QTest::newRow("above the maximum") << 600000.0 << vpTier(100000, 500000, 10, 0) << 0.0;
        // The discount is held to the order amount: 300000 off a bill of 200000 gives 200000, so
        // the bill does not go below zero.
        QTest::newRow("a value above the amount caps") << 200000.0 << vpTier(0, 0, 0, 300000) << 200000.0;
        QTest::newRow("a negative value counts 0") << 200000.0 << vpTier(0, 0, 0, -5000) << 0.0;
        QTest::newRow("a negative percent counts 0") << 200000.0 << vpTier(0, 0, -10, 0) << 0.0;
    }
    void tierDiscount() {
        QFETCH(double, amount);
        QFETCH(Conditions, tier);
        QFETCH(double, discount);
        // The voucher can be chosen even where its tier does not fit the amount; it then just
        // discounts 0.
        auto ctrl = opened({vpVoucher(1, 300, {tier})}, vpOrderArgument(amount));
        ctrl->selectVoucherAt(0);
        QCOMPARE(ctrl->totalDiscount(), discount);
    }

    // At 300000 the first two tiers both give 10000, and on a tie the earlier one's text stays. Z
    // is worth more but starts at 500000, so it must not win.
    void equalTiersKeepTheFirstContent() {
        auto ctrl = opened({vpVoucher(1, 100,
                                      {vpTier(0, 0, 0, 10000, "X"), vpTier(0, 0, 0, 10000, "Y"),
                                       vpTier(500000, 0, 0, 90000, "Z")})},
                           vpOrderArgument(300000));
        ctrl->selectVoucherAt(0);
        QCOMPARE(ctrl->discountContent(), QStringLiteral("X"));
    }

    // ---- product mode ------------------------------------------------------------------------------

    void productModeListsTheLinesProgrammesOnly() {
        // For unit 7 in group 50, one tier matches by unit, one by group and one by neither.
        // Voucher 1 stays through its first tier alone, voucher 3 has no match, and voucher 4 is
        // not of type 200.
        Conditions byUnit = vpTier(0, 0, 0, 0);
        byUnit.buyProductProductUnitId = {7};
        Conditions byGroup = vpTier(0, 0, 0, 0);
        byGroup.buyProductGroupId = {50};
        Conditions other = vpTier(0, 0, 0, 0);
        other.buyProductProductUnitId = {8};
        other.buyProductGroupId = {51};
        auto ctrl = opened({vpVoucher(1, 200, {byUnit, other}), vpVoucher(2, 200, {byGroup}),
                            vpVoucher(3, 200, {other}), vpVoucher(4, 100, {vpTier(0, 0, 10, 0)})},
                           vpLineArgument(7, 3, {50}));
        QCOMPARE(vpIds(ctrl->listVoucher), (QList<qint64>{1, 2}));
        // Only the tiers of this line are cards.
        const QList<VoucherRow> rows = ctrl->rows();
        // Voucher 1's unit tier and voucher 2's group tier. A third row would mean the tier for
        // unit 8 had slipped in.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(ctrl->applyText(), kmt::tr(QStringLiteral("bills_applyText")));
    }

    void orderModeHidesBuyAndGetWhenCandidatesCome() {
        VoucherArgument a = vpOrderArgument(100000);
        // An empty list is enough: it is the list being present, not what it holds, that hides the
        // type 200 voucher.
        a.listProductPromotion = QList<OrderProductMB>{};
        auto ctrl =
            opened({vpVoucher(1, 200, {vpTier(0, 0, 0, 0)}), vpVoucher(2, 100, {vpTier(0, 0, 10, 0)})}, a);
        QCOMPARE(vpIds(ctrl->listVoucher), QList<qint64>{2});
        QVERIFY(
            ctrl->applyText().startsWith(kmt::tr(QStringLiteral("bills_applyText")) + QStringLiteral(" | ")));
    }

    void greyedTiers() {
        Conditions buyFive = vpTier(0, 0, 0, 0);
        buyFive.buyProductProductUnitId = {7};
        buyFive.buyQuantity = 5;
        // Copied after the unit is set, so both tiers match the line and differ only in the
        // quantity asked.
        Conditions buyTwo = buyFive;
        buyTwo.buyQuantity = 2;
        auto line = opened({vpVoucher(1, 200, {buyFive, buyTwo})}, vpLineArgument(7, 3));
        const QList<VoucherRow> lineRows = line->rows();
        QCOMPARE(lineRows.size(), 2);
        QVERIFY(lineRows.at(0).disabled); // 3 bought, 5 asked, whatever the amount
        QVERIFY(!lineRows.at(1).disabled);
        auto bill = opened({vpVoucher(2, 102, {vpTier(500000, 0, 0, 0), vpTier(0, 0, 0, 0)})},
                           vpOrderArgument(100000));
        // Choosing acts on the whole voucher, but tick and gift link are per tier: at 100000 the
        // tier from 500000 stays unticked and grey while the one from 0 becomes active.
        bill->selectVoucherAt(0);
        const QList<VoucherRow> billRows = bill->rows();
        QVERIFY(billRows.at(0).disabled);
        QVERIFY(!billRows.at(0).ticked);
        QVERIFY(!billRows.at(0).giftActive); // the gift link stays grey
        QVERIFY(billRows.at(1).giftActive);
        QVERIFY(!billRows.at(0).showDiscount);
    }

    void rowTexts() {
        auto ctrl = opened({vpVoucher(1, 100, {vpTier(0, 0, 10, 0), vpTier(0, 0, 0, 20000)})},
                           vpOrderArgument(100000));
        const QList<VoucherRow> rows = ctrl->rows();
        // Expected texts are built from the same translation keys, so the test does not depend on
        // the wording of a language.
        QCOMPARE(rows.at(0).discountText, kmt::tr(QStringLiteral("order_discount")) + QStringLiteral(" 10") +
                                              kmt::tr(QStringLiteral("order_percentSpace")));
        QCOMPARE(rows.at(1).discountText, kmt::tr(QStringLiteral("order_discount")) + u' ' +
                                              CurrencyUtils::formatCurrencyForeign(20000.0) +
                                              kmt::tr(QStringLiteral("order_vnd")));
        QCOMPARE(rows.at(0).expiryText,
                 kmt::tr(QStringLiteral("order_expiry")) + QStringLiteral(": 31/12/2026"));
    }

    // ---- applying -----------------------------------------------------------------------------------

    void giftProgrammeWithoutGiftsIsRefused() {
        auto ctrl = opened({vpVoucher(40, 102, {vpTier(0, 0, 0, 0)})}, vpOrderArgument(100000));
        QSignalSpy applied(ctrl.get(), &VoucherCtrl::applied);
        ctrl->selectVoucherAt(0);
        ctrl->applyToOrder();
        QCOMPARE(applied.size(), 0);
        QCOMPARE(app->feedback.calls().last().kind, QStringLiteral("snackBar"));
        QCOMPARE(app->feedback.calls().last().text, QStringLiteral("order_notSelectProduct"));
    }

    void nothingChosenReturnsEmptyLists() {
        auto ctrl = opened({vpVoucher(1, 100, {vpTier(0, 0, 10, 0)})}, vpOrderArgument(100000), true);
        // Starts above zero so that the 0 at the end proves that applying cleared it.
        order->calc.amountVoucherWarned = 5000;
        QSignalSpy applied(ctrl.get(), &VoucherCtrl::applied);
        ctrl->applyToOrder();
        QCOMPARE(applied.size(), 1);
        const VoucherArgument result = applied.first().first().value<VoucherArgument>();
        // Both lists must be present and empty, which tells the order page that nothing is chosen;
        // an unset one would not say so.
        QVERIFY(result.listVoucherSelected && result.listVoucherSelected->isEmpty());
        QVERIFY(result.listProdPromotionOrder && result.listProdPromotionOrder->isEmpty());
        QCOMPARE(order->calc.amountVoucherWarned, 0.0);
    }

    // Product mode for unit 7 choosing programme 3: one applied to this line only leaves the
    // order; one applied to several lines keeps them but loses this one.
    void anotherProgrammeForTheLine() {
        Conditions tier = vpTier(0, 0, 0, 0);
        tier.buyProductProductUnitId = {7};
        auto ctrl = opened({vpVoucher(3, 200, {tier})}, vpLineArgument(7, 3), true);
        Voucher only = vpVoucher(1, 200, {tier});
        only.productUnitIds = {7};
        Voucher several = vpVoucher(2, 200, {tier});
        several.productUnitIds = {7, 9};
        // Taking unit 7 from {7} leaves programme 1 no line, so it goes; taking it from {7, 9}
        // leaves {9}, so programme 2 stays.
        order->calc.listVoucher = {only, several};
        ctrl->selectVoucherAt(0);
        ctrl->listProductPromotion = {vpGift(9)};
        QSignalSpy applied(ctrl.get(), &VoucherCtrl::applied);
        ctrl->applyToOrder();
        QCOMPARE(applied.size(), 1);
        // Programme 3 is not here: applying only trims the order's list, and the new choice
        // travels in the applied signal.
        QCOMPARE(vpIds(order->calc.listVoucher), QList<qint64>{2});
        QCOMPARE(order->calc.listVoucher.first().productUnitIds, QList<std::optional<qint64>>{9});
    }

    // The order holds a type 100 voucher while the line picks a type 200 one. The question comes
    // only when the company does not let vouchers combine.
    void switchingKindsAsksFirst_data() {
        QTest::addColumn<int>("combine");
        QTest::addColumn<bool>("asked");
        QTest::newRow("vouchers may not combine") << 0 << true;
        QTest::newRow("vouchers combine") << 1 << false;
    }
    void switchingKindsAsksFirst() {
        QFETCH(int, combine);
        QFETCH(bool, asked);
        app->appInfor.lastCompany.combineVoucherApply = combine;
        Conditions tier = vpTier(0, 0, 0, 0);
        tier.buyProductProductUnitId = {7};
        auto ctrl = opened({vpVoucher(3, 200, {tier})}, vpLineArgument(7, 3), true);
        order->calc.listVoucher = {vpVoucher(1, 100, {vpTier(0, 0, 10, 0)})};
        ctrl->selectVoucherAt(0);
        ctrl->listProductPromotion = {vpGift(9)};
        QSignalSpy applied(ctrl.get(), &VoucherCtrl::applied);
        ctrl->applyToOrder();
        // When asked, nothing may be applied until the question is answered.
        QCOMPARE(applied.size(), asked ? 0 : 1);
        if (!asked)
            return;
        QCOMPARE(app->feedback.calls().last().kind, QStringLiteral("confirm"));
        QCOMPARE(app->feedback.calls().last().text,
                 kmt::tr(QStringLiteral("order_messageSwitchVoucherType")));
        // Runs the confirm's action as the cashier's yes would; the signal comes within this call,
        // so no wait is needed.
        app->feedback.calls().last().action();
        QCOMPARE(applied.size(), 1);
    }

    void takesOverTheOrdersChoice() {
        VoucherArgument a = vpOrderArgument(100000);
        Voucher applied = vpVoucher(2, 100, {vpTier(0, 0, 0, 5000)});
        applied.isSelected = true;
        a.listVoucherSelected = QList<Voucher>{applied};
        // The saved text has to win over the chosen tier's own, which is empty here, while the
        // total still comes from the tier's 5000.
        a.discountContent = QStringLiteral("Đã lưu");
        auto ctrl =
            opened({vpVoucher(1, 100, {vpTier(0, 0, 10, 0)}), vpVoucher(2, 100, {vpTier(0, 0, 0, 5000)})}, a);
        QCOMPARE(vpIds(ctrl->listSelected), QList<qint64>{2});
        QCOMPARE(ctrl->totalDiscount(), 5000.0);
        QCOMPARE(ctrl->discountContent(), QStringLiteral("Đã lưu"));
        QVERIFY(ctrl->rows().at(1).ticked);
    }
};

QTEST_MAIN(TestVoucherPage)
#include "tst_voucher_page.moc"
