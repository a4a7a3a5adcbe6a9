// The gift product picker of a gift promotion: the candidates the voucher page hands it, the
// allowed gift quantity, the stock, what saving does to the cart and the voucher page, and the
// sheet itself in both layouts, opened from the voucher page's gift link.

#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_voucher_sheets.h"
#include "kmt_feat_bill/order/create_order/repository/online/order_api_url.h"
#include "kmt_feat_bill/order/create_order/sub_controller/promotion_ctrls.h"
#include "kmt_feat_bill/order/create_order/voucher/pick_product_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/voucher_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order_voucher.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/map_translator.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QFont>
#include <QJsonArray>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;
using kmt::test::FakeReply;

namespace {

constexpr qint64 kGpVoucher = 9;
// Tier limits in the tests are set just around this amount: a minValue of 200001 puts a condition
// out of reach, and a maxValue of 199999 puts it already behind.
constexpr double kGpBase = 200000;

// A gift condition of promotion `voucher`: fixed `quantity` gifts among `units`.
Conditions gpFixed(qint64 quantity, QList<qint64> units, qint64 voucher = kGpVoucher) {
    // At 100 percent the amount left to pay for a gift is 0. Tests that need another discount, a
    // buy-and-get rule or a tier change the returned copy before handing it to a candidate,
    // because candidates store their own copy.
    Conditions c;
    c.idVoucher = voucher;
    c.type = VoucherKind::billGiftTiers;
    c.discountPercent = 100;
    c.isFixedQuantity = true;
    c.getQuantity = quantity;
    c.getProductProductUnitId = std::move(units);
    return c;
}

// A type-102 candidate: a local copy (`local`) of catalogue unit `real`.
OrderProductMB gpCandidate(qint64 local, qint64 real, const Conditions& condition, double price = 30000) {
    // The tests pass negative local ids such as -1 for unit 4102, so the copy's id can't be
    // mistaken for a catalogue unit. The real unit goes into idOld, which gpUnits reads back.
    OrderProductMB p;
    p.productProductUnitId = local;
    p.idOld = real;
    p.productName = QStringLiteral("Quà %1").arg(real);
    p.unit = QStringLiteral("Ly");
    p.salePrice = price;
    p.quantity = 0;
    // Some left in stock: a count of 0 stops a tap.
    p.inventoryCount = 50;
    // The condition is stored twice, as the one in force and as the list it is picked from. The
    // listPromotionMulti test clears the first and expects the call to fill it again.
    p.isPromotion = true;
    p.conditions = condition;
    p.listCondition = QList<Conditions>{condition};
    return p;
}

// The voucher's id must equal the idVoucher inside its conditions for them to count as its own;
// with both defaults they are 9. The "another promotion" row breaks this match on purpose.
Voucher gpVoucher(const QList<Conditions>& conditions, qint64 id = kGpVoucher) {
    Voucher v;
    v.id = id;
    v.type = VoucherKind::billGiftTiers;
    v.code = QStringLiteral("QUA%1").arg(id);
    v.name = QStringLiteral("Tặng quà %1").arg(id);
    v.conditions = conditions;
    v.isProductPromotion = true;
    return v;
}

// Builds the server's answer from real Voucher objects through toJson, so the page has to read
// back what the type itself writes instead of a hand-written body.
QJsonObject gpList(const QList<Voucher>& vouchers) {
    QJsonArray rows;
    for (const Voucher& v : vouchers)
        rows.append(v.toJson());
    return test::accepted(rows);
}

// Reduces lines to catalogue units so that carts and gift lists compare in one go. A copy with
// idOld set counts as its real unit, another line as its own id: a bought 4101 followed by the
// copy -1 of 4102 reads {4101, 4102}. Order and duplicates are kept.
QList<qint64> gpUnits(const QList<OrderProductMB>& lines) {
    QList<qint64> out;
    for (const OrderProductMB& l : lines)
        out.append(l.idOld != 0 ? l.idOld : l.productProductUnitId);
    return out;
}

// The picker answered by the test: what it was opened with, and what it closes with.
class GpSheet : public GiftProductSheet {
public:
    // Filled before the choice is looked at, so a cancelled opening is recorded as well.
    QList<VoucherArgument> opened;
    // Chooses the candidates at these places; none: the picker is cancelled.
    std::optional<QList<int>> choose;
    // Works as a coroutine without awaiting anything. The argument is taken by value, so it lives
    // in the coroutine's own frame. When choose is set, the argument must carry a candidate list,
    // and each place must lie inside it.
    QCoro::Task<std::optional<VoucherArgument>> openPickProduct(VoucherArgument argument) override {
        opened.append(argument);
        if (!choose)
            co_return std::nullopt;
        QList<OrderProductMB> chosen;
        for (int at : *choose) {
            OrderProductMB p = argument.listProductPromotion->at(at);
            p.quantity = 1;
            p.isSelected = true;
            chosen.append(p);
        }
        // The answer carries the idVoucher of the request, which ties the chosen gifts to their
        // promotion.
        co_return SelectProduct::pickerArgument(chosen, argument.idVoucher);
    }
};

} // namespace

// Tests work at three levels: static list functions called directly, controllers built by
// openOrder and then picker, and the real sheets opened through the navigator. Controller tests
// read the outcome from the candidates, the recorded snack bars and the finished or applied
// signals. The two sheet tests click items instead and leave order and vouchers null.
class TestGiftPicker : public QObject {
    Q_OBJECT

    std::unique_ptr<test::MapTranslator> texts;
    // Declared after texts, so even without cleanup it would be destroyed first, while the
    // translator still exists.
    std::unique_ptr<test::PageFixture> page;
    // Both controllers are adopted by the page fixture; these are plain pointers into it. They are
    // null until openOrder runs and must not be used after page is reset.
    CreateOrderCtrlImp* order = nullptr;
    VoucherCtrlImp* vouchers = nullptr;

    // The order page with the promotion base, and the voucher page over it offering `candidates`.
    void openOrder(const QList<OrderProductMB>& candidates, int overStock = 0) {
        // The setting is written here and again into the order's calc below, so whichever of the
        // two is read gives the same answer.
        page->appInfor.lastCompany.overStock = overStock;
        CreateOrderServices s;
        s.features = page->services(false);
        s.connectivity = &page->connectivity;
        s.clock = &page->clock;
        order = page->adopt(new CreateOrderCtrlImp(s));
        order->setFeedback(&page->feedback);
        order->initControllers();
        // The cart is empty at this point, so the promotion base is set by hand. The same amount
        // goes to the voucher page as orderAmount, which keeps the two pages in agreement about
        // which tiers apply.
        order->calc.amountBeforeVoucher = kGpBase;
        order->calc.company.overStock = overStock;
        VoucherArgument a;
        a.customerId = 5;
        a.orderAmount = kGpBase;
        a.listProductPromotion = candidates;
        vouchers = page->adopt(new VoucherCtrlImp(s.features, a, order));
        vouchers->setFeedback(&page->feedback);
    }
    // Call openOrder first: the picker is given order and vouchers, which are null before that.
    // The candidates are always wrapped for kGpVoucher, so gifts of another promotion don't belong
    // in this list.
    PickProductController* picker(const QList<OrderProductMB>& candidates) {
        auto* ctrl = page->adopt(new PickProductController(
            page->services(false), SelectProduct::pickerArgument(candidates, kGpVoucher), order, vouchers));
        ctrl->setFeedback(&page->feedback);
        return ctrl;
    }
    // Returns the messages in the order they were shown. Tests compare the whole list, so an extra
    // or a repeated message fails as surely as a missing one.
    QStringList snackTexts() const {
        QStringList out;
        for (const auto& call : page->feedback.callsOf(QStringLiteral("snackBar")))
            out.append(call.text);
        return out;
    }
    // Goes through the translator installed in init, so the expected text has the product name
    // filled in the way the page's message has, such as "Sản phẩm 'Quà 4103' vượt quá số lượng
    // tặng cho phép!".
    static QString overTheAllowed(const QString& name) {
        return kmt::tr(QStringLiteral("order_messageMaxPromotion"), {{QStringLiteral("productName"), name}});
    }

    // Returns a bool so that the test can wrap it in QVERIFY itself. A failing QVERIFY inside a
    // helper would only return from the helper, and the test would run on.
    bool openHost(bool tablet) {
        return page->showNavigator(tablet, RoutePageOrderVoucher::route()) != nullptr;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Qt Test runs this before each test function and before each data row, so every row starts
    // with a new page and no recorded snack bars. The translator comes first because the page's
    // texts depend on it.
    void init() {
        texts = std::make_unique<test::MapTranslator>(QHash<QString, QString>{
            {QStringLiteral("order_overStockMessage"),
             QStringLiteral("Sản phẩm @name xuất quá số lượng tồn (@stock @unit)")},
            {QStringLiteral("order_messageMaxPromotion"),
             QStringLiteral("Sản phẩm '@productName' vượt quá số lượng tặng cho phép!")}});
        page = std::make_unique<test::PageFixture>();
        page->appInfor.lastCompany.voucherApply = 1;
        page->appInfor.lastCompany.combineVoucherApply = 1;
    }
    // The pointers are cleared before the page that owns their targets goes. The page is torn down
    // before the translator, the reverse of init.
    void cleanup() {
        order = nullptr;
        vouchers = nullptr;
        page.reset();
        texts.reset();
    }

    // ---- the allowed gift quantity ---------------------------------------------------------------

    void allowedQuantity_data() {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<qint64>("getQuantity");
        QTest::addColumn<qint64>("buyQuantity");
        QTest::addColumn<double>("bought");
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("allowed");
        // A fixed quantity ignores what was bought: 2 gifts are allowed with 0 bought.
        QTest::newRow("fixed 2") << true << qint64(2) << qint64(0) << 0.0 << 0.0 << 2.0;
        // Only whole groups of the buy quantity count: 7 / 3 gives 2 full groups, times 1 gift
        // each is 2. In the next row 2 / 3 gives no full group, so nothing is allowed.
        QTest::newRow("buy 3 get 1, 7 bought") << false << qint64(1) << qint64(3) << 7.0 << 0.0 << 2.0;
        QTest::newRow("buy 3 get 1, 2 bought") << false << qint64(1) << qint64(3) << 2.0 << 0.0 << 0.0;
        // A buy quantity of 0 must give 0 gifts instead of a division by zero.
        QTest::newRow("no buy quantity") << false << qint64(1) << qint64(0) << 7.0 << 0.0 << 0.0;
        // The fixed 2 falls to 0 because the condition starts at 200001 and the base is 200000.
        // The tier is checked for fixed quantities too.
        QTest::newRow("tier above the base") << true << qint64(2) << qint64(0) << 0.0 << kGpBase + 1 << 0.0;
    }
    void allowedQuantity() {
        QFETCH(bool, fixed);
        QFETCH(qint64, getQuantity);
        QFETCH(qint64, buyQuantity);
        QFETCH(double, bought);
        QFETCH(double, minValue);
        QFETCH(double, allowed);
        Conditions c = gpFixed(getQuantity, {4102});
        c.isFixedQuantity = fixed;
        c.buyQuantity = buyQuantity;
        // For a condition that isn't fixed, the bought quantity is read from the condition itself,
        // not from the cart, which stays empty here.
        c.primaryQuantity = bought;
        c.minValue = minValue;
        // The candidate copies the condition, so the changes to c have to come before this line.
        const QList<OrderProductMB> candidates{gpCandidate(-1, 4102, c)};
        openOrder(candidates);
        PickProductController* ctrl = picker(candidates);
        QCOMPARE(ctrl->getTotalQuantity(ctrl->listCandidates()[0]), allowed);
        // Nothing allowed: a tap neither chooses nor tells anything.
        ctrl->selectProdAt(0);
        // The message list must be empty in both cases: with 2 allowed the first unit fits, and
        // with 0 allowed the tap is ignored silently. That differs from a tap refused because
        // other candidates used up the quantity, which does show a message.
        QCOMPARE(ctrl->listCandidates().at(0).isSelected, allowed > 0);
        QVERIFY(snackTexts().isEmpty());
    }

    // A buy-and-get line's gift candidates carry the line's quantity in the conditions the picker
    // reads, so 7 bought with buy 3 get 1 allows 2 gifts.
    void buyAndGetCandidatesCarryTheLinesQuantity() {
        // primaryQuantity is left unset on purpose. The 7 must get from the bought line into the
        // gift's condition through listPromotionMulti, or the allowed quantity would come out as
        // 0.
        Conditions c;
        c.idVoucher = kGpVoucher;
        c.type = VoucherKind::buyAndGet;
        c.discountPercent = 100;
        c.isFixedQuantity = false;
        c.buyQuantity = 3;
        c.getQuantity = 1;
        c.buyProductProductUnitId = {4101};
        c.getProductProductUnitId = {4103};
        OrderProductMB line;
        line.productProductUnitId = 4101;
        line.quantity = 7;
        line.listCondition = QList<Conditions>{c};
        OrderProductMB gift;
        gift.productProductUnitId = 4103;
        gift.productName = QStringLiteral("Cà phê đen đá");
        const QList<OrderProductMB> candidates = PromotionHanlingCtrl::listPromotionMulti({gift}, line);
        QCOMPARE(candidates.size(), 1);
        openOrder(candidates);
        // The candidates take the page's route here: openOrder hands them to the voucher page, and
        // initData picks out those of promotion 9. A quantity lost on that way would show in the
        // next check.
        PickProductController* ctrl = picker(vouchers->initData(*vouchers, kGpVoucher));
        QCOMPARE(ctrl->getTotalQuantity(ctrl->listCandidates()[0]), 2.0);
        // 3 is over the allowed 2, and the candidate had nothing before, so the box goes back to
        // "0". Typing 2 afterwards chooses the candidate without a tap.
        QCOMPARE(ctrl->setQuantityAt(0, QStringLiteral("3")), QStringLiteral("0"));
        QCOMPARE(ctrl->setQuantityAt(0, QStringLiteral("2")), QStringLiteral("2"));
        QVERIFY(ctrl->listCandidates().at(0).isSelected);
    }

    // Fixed 2 among two candidates: a tap chooses one unit of each; 2 more of the second is over
    // the allowed and keeps its 1; 0 unchooses it; a tap never unchooses.
    void fixedTwoWithTwoCandidates() {
        // The 2 is one allowance shared by both candidates, not 2 for each. One unit of each, 1 +
        // 1, uses it up exactly.
        const Conditions c = gpFixed(2, {4102, 4103});
        const QList<OrderProductMB> candidates{gpCandidate(-1, 4102, c), gpCandidate(-2, 4103, c)};
        openOrder(candidates);
        PickProductController* ctrl = picker(candidates);
        ctrl->selectProdAt(0);
        ctrl->selectProdAt(1);
        QCOMPARE(ctrl->listCandidates().at(0).quantity, 1.0);
        QCOMPARE(ctrl->listCandidates().at(1).quantity, 1.0);
        QVERIFY(ctrl->listCandidates().at(0).isSelected && ctrl->listCandidates().at(1).isSelected);
        QVERIFY(snackTexts().isEmpty());

        // 1 of the first plus 2 of the second makes 3, over the allowed 2. The return value is the
        // text the quantity box should show, here the former quantity.
        QCOMPARE(ctrl->setQuantityAt(1, QStringLiteral("2")), QStringLiteral("1"));
        QCOMPARE(ctrl->listCandidates().at(1).quantity, 1.0);
        QVERIFY(ctrl->listCandidates().at(1).isSelected);
        QCOMPARE(snackTexts(), QStringList{overTheAllowed(QStringLiteral("Quà 4103"))});
        // The over-the-allowed message is marked as a failure with an explicit false, while the
        // stock message leaves the mark unset.
        QCOMPARE(page->feedback.callsOf(QStringLiteral("snackBar")).last().isSuccess,
                 std::optional<bool>(false));

        QCOMPARE(ctrl->setQuantityAt(1, QStringLiteral("0")), QStringLiteral("0"));
        QVERIFY(!ctrl->listCandidates().at(1).isSelected);
        QCOMPARE(ctrl->listCandidates().at(1).quantity, 0.0);
        ctrl->selectProdAt(0);
        QVERIFY(ctrl->listCandidates().at(0).isSelected);
        // The first may now take both.
        QCOMPARE(ctrl->setQuantityAt(0, QStringLiteral("2")), QStringLiteral("2"));
        // The unit given up by the second candidate is free again, so 2 + 0 fits. The amount is
        // the gross 2 × 30000 = 60000, and with a 100 percent discount totalPreTax is 0.
        QCOMPARE(ctrl->listCandidates().at(0).quantity, 2.0);
        QCOMPARE(ctrl->listCandidates().at(0).amount, 60000.0);
        QCOMPARE(ctrl->listCandidates().at(0).totalPreTax, 0.0);
        // Unreadable text reads 0: the candidate is unchosen.
        ctrl->setQuantityAt(0, QStringLiteral("abc"));
        QVERIFY(!ctrl->listCandidates().at(0).isSelected);
        QCOMPARE(ctrl->listCandidates().at(0).quantity, 0.0);
    }

    // A tap refused over the allowed quantity leaves no unit behind that would count against the
    // other candidates.
    void refusedTapLeavesTheCandidateAsItWas() {
        // One gift for two candidates: the first tap takes it, so the second would make 1 + 1 = 2
        // and is refused.
        const Conditions c = gpFixed(1, {4102, 4103});
        const QList<OrderProductMB> candidates{gpCandidate(-1, 4102, c), gpCandidate(-2, 4103, c)};
        openOrder(candidates);
        PickProductController* ctrl = picker(candidates);
        ctrl->selectProdAt(0);
        ctrl->selectProdAt(1);
        QVERIFY(!ctrl->listCandidates().at(1).isSelected);
        QCOMPARE(ctrl->listCandidates().at(1).quantity, 0.0);
        QCOMPARE(snackTexts(), QStringList{overTheAllowed(QStringLiteral("Quà 4103"))});
        // Typing the same 1 again makes the controller add up all candidates once more. If the
        // refused tap had left a unit on the second, the sum would be 2 and this valid entry would
        // be refused.
        QCOMPARE(ctrl->setQuantityAt(0, QStringLiteral("1")), QStringLiteral("1"));
        QVERIFY(ctrl->listCandidates().at(0).isSelected);
    }

    // ---- the stock ---------------------------------------------------------------------------------

    void stockOnTap_data() {
        QTest::addColumn<bool>("tracked");
        QTest::addColumn<double>("stock");
        QTest::addColumn<int>("overStock");
        QTest::addColumn<bool>("chosen");
        // A count of 0 or less stops the tap whatever the stock settings.
        QTest::newRow("tracked, none left") << true << 0.0 << 0 << false;
        QTest::newRow("tracked, below none") << true << -2.0 << 0 << false;
        QTest::newRow("untracked, none counted") << false << 0.0 << 0 << false;
        QTest::newRow("the store sells over stock") << true << 0.0 << 1 << false;
        QTest::newRow("tracked, some left") << true << 4.0 << 0 << true;
        QTest::newRow("untracked, some counted") << false << 4.0 << 0 << true;
    }
    void stockOnTap() {
        QFETCH(bool, tracked);
        QFETCH(double, stock);
        QFETCH(int, overStock);
        QFETCH(bool, chosen);
        OrderProductMB candidate = gpCandidate(-1, 4128, gpFixed(2, {4128}));
        candidate.productName = QStringLiteral("Chân gà sả tắc");
        candidate.unit = QStringLiteral("Phần");
        candidate.inventoryTracking = tracked;
        // Replaces the 50 that gpCandidate sets. The allowed quantity is 2, so a tap for one unit
        // can be stopped here by the stock alone.
        candidate.inventoryCount = stock;
        openOrder({candidate}, overStock);
        PickProductController* ctrl = picker({candidate});
        ctrl->selectProdAt(0);
        QCOMPARE(ctrl->listCandidates().at(0).isSelected, chosen);
        QCOMPARE(ctrl->listCandidates().at(0).quantity, chosen ? 1.0 : 0.0);
        if (chosen) {
            QVERIFY(snackTexts().isEmpty());
            return;
        }
        // Covers the two counts the refused rows use, 0 and -2. A new refused row with another
        // count needs its text added here.
        const QString stockText = stock == 0 ? QStringLiteral("0") : QStringLiteral("-2");
        QCOMPARE(snackTexts(), QStringList{QStringLiteral("Sản phẩm Chân gà sả tắc xuất quá số lượng tồn (") +
                                           stockText + QStringLiteral(" Phần)")});
        // The stock message must carry no success mark at all; a false here would be a different
        // result.
        QVERIFY(!page->feedback.callsOf(QStringLiteral("snackBar")).first().isSuccess.has_value());
    }

    // A typed quantity above the stock becomes the stock before the allowed check sees it.
    void typedAboveTheStock_data() {
        QTest::addColumn<bool>("tracked");
        QTest::addColumn<qint64>("allowed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("overStock");
        QTest::addColumn<bool>("overAllowed");
        // Typed 4 is cut to the 3 in stock, and 3 is within the allowed 5, so 3 is kept and the
        // stock message alone is shown.
        QTest::newRow("the stock is allowed")
            << true << qint64(5) << QStringLiteral("4") << QStringLiteral("3") << 3.0 << true << false;
        // Both limits act in turn: 4 is cut to the stock of 3, then 3 is refused against the
        // allowed 2. The box goes back to the 1 from the tap, not to 2 or 3, and both messages are
        // shown.
        QTest::newRow("the stock is over the allowed")
            << true << qint64(2) << QStringLiteral("4") << QStringLiteral("1") << 1.0 << true << true;
        QTest::newRow("within the stock")
            << true << qint64(5) << QStringLiteral("2") << QStringLiteral("2") << 2.0 << false << false;
        // Without tracking, the count of 3 doesn't limit typing, so 4 stays. A tap is stricter, as
        // it looks at the count even when the product is untracked.
        QTest::newRow("untracked") << false << qint64(5) << QStringLiteral("4") << QStringLiteral("4") << 4.0
                                   << false << false;
    }
    void typedAboveTheStock() {
        QFETCH(bool, tracked);
        QFETCH(qint64, allowed);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, quantity);
        QFETCH(bool, overStock);
        QFETCH(bool, overAllowed);
        // Built in the order the checks run, stock first and then the allowed quantity, because
        // the list is compared with its order.
        QStringList messages;
        if (overStock)
            messages.append(QStringLiteral("Sản phẩm Quà 4102 xuất quá số lượng tồn (3 Ly)"));
        if (overAllowed)
            messages.append(overTheAllowed(QStringLiteral("Quà 4102")));
        OrderProductMB candidate = gpCandidate(-1, 4102, gpFixed(allowed, {4102}));
        candidate.inventoryTracking = tracked;
        candidate.inventoryCount = 3;
        openOrder({candidate});
        PickProductController* ctrl = picker({candidate});
        // The tap sets the quantity to 1, the value a refused entry falls back to. With 3 in stock
        // it shows no message of its own.
        ctrl->selectProdAt(0);
        QCOMPARE(ctrl->setQuantityAt(0, typed), shown);
        QCOMPARE(ctrl->listCandidates().at(0).quantity, quantity);
        QCOMPARE(snackTexts(), messages);
    }

    // ---- the candidates ----------------------------------------------------------------------------

    // A candidate not chosen before shows one unit's amount; one chosen before comes back with
    // its quantity, mark, amounts and line ids.
    void candidatesArePrefilled() {
        Conditions half = gpFixed(2, {4102, 4103});
        // Half price keeps the two amounts apart: one unit is 30000 gross and 15000 to pay. At 100
        // percent the second would be 0 and couldn't be told from an unset value.
        half.discountPercent = 50;
        const QList<OrderProductMB> offered{gpCandidate(-1, 4102, half), gpCandidate(-2, 4103, half)};
        openOrder(offered);
        OrderProductMB before = offered.at(1);
        before.id = 77;
        before.idAddPromotion = 1234;
        before.quantity = 2;
        before.isSelected = true;
        before.amount = 60000;
        before.totalPreTax = 30000;
        // The page's list of chosen gifts is what initData merges into the offered candidates.
        // This one has ids and amounts that the offered copy lacks, so finding them in the result
        // proves where they came from.
        vouchers->listProductPromotion = {before};
        const QList<OrderProductMB> shown = vouchers->initData(*vouchers, kGpVoucher);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).quantity, 0.0);
        QVERIFY(!shown.at(0).isSelected);
        // The amount is shown for one unit although the quantity is 0, so an unchosen candidate
        // has a price to display.
        QCOMPARE(shown.at(0).amount, 30000.0);
        QCOMPARE(shown.at(0).totalPreTax, 15000.0);
        QVERIFY(!shown.at(0).idAddPromotion);
        QCOMPARE(shown.at(1).quantity, 2.0);
        QVERIFY(shown.at(1).isSelected);
        QCOMPARE(shown.at(1).id, std::optional<qint64>(77));
        QCOMPARE(shown.at(1).idAddPromotion, std::optional<qint64>(1234));
        QCOMPARE(shown.at(1).totalPreTax, 30000.0);
        QCOMPARE(shown.at(1).conditions->idVoucher, std::optional<qint64>(kGpVoucher));
    }

    void listPromotionMulti_data() {
        QTest::addColumn<QList<qint64>>("units");
        QTest::addColumn<QList<qint64>>("groups");
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<qint64>("voucher");
        QTest::addColumn<bool>("listed");
        const QList<qint64> none;
        QTest::newRow("its unit") << QList<qint64>{4102} << none << 0.0 << 0.0 << kGpVoucher << true;
        QTest::newRow("its group") << none << QList<qint64>{305} << 0.0 << 0.0 << kGpVoucher << true;
        // The unit matches, but the condition also names group 306 and the candidate is in 305.
        // Once groups are named they decide, and a matching unit isn't enough.
        QTest::newRow("a unit with groups named")
            << QList<qint64>{4102} << QList<qint64>{306} << 0.0 << 0.0 << kGpVoucher << false;
        QTest::newRow("tier above the base")
            << QList<qint64>{4102} << none << kGpBase + 1 << 0.0 << kGpVoucher << false;
        // The tier ends at 199999, under the base of 200000. A maxValue of 0, as in the first
        // rows, means there is no upper limit.
        QTest::newRow("tier below the base")
            << QList<qint64>{4102} << none << 0.0 << kGpBase - 1 << kGpVoucher << false;
        // The upper limit is inclusive: a base equal to maxValue still belongs to the tier.
        QTest::newRow("tier up to the base")
            << QList<qint64>{4102} << none << 0.0 << kGpBase << kGpVoucher << true;
        // The condition belongs to promotion 10 while the list is asked for promotion 9, so the
        // candidate is left out although its unit and tier fit.
        QTest::newRow("another promotion")
            << QList<qint64>{4102} << none << 0.0 << 0.0 << qint64(10) << false;
    }
    void listPromotionMulti() {
        QFETCH(QList<qint64>, units);
        QFETCH(QList<qint64>, groups);
        QFETCH(double, minValue);
        QFETCH(double, maxValue);
        QFETCH(qint64, voucher);
        QFETCH(bool, listed);
        Conditions c = gpFixed(1, units, voucher);
        c.getProductGroupId = groups;
        c.minValue = minValue;
        c.maxValue = maxValue;
        OrderProductMB candidate = gpCandidate(-1, 4102, c);
        candidate.groupId = 305;
        // With no condition in force on the way in, the one compared below must have been set by
        // the call.
        candidate.conditions.reset();
        const QList<OrderProductMB> out =
            SelectProduct::listPromotionMulti({candidate}, gpVoucher({c}, kGpVoucher), kGpBase);
        QCOMPARE(out.size(), listed ? 1 : 0);
        if (listed)
            QCOMPARE(out.first().conditions, std::optional<Conditions>(c));
    }

    // ---- saving and the voucher page ---------------------------------------------------------------

    // Saving with a candidate unchosen: its gift line leaves the cart at once (the cart's totals
    // with it), and the voucher page keeps exactly the chosen candidates of this promotion and
    // every gift chosen for another.
    void savingDropsTheUnchosenGiftLines() {
        const Conditions c = gpFixed(2, {4102, 4103});
        const QList<OrderProductMB> candidates{gpCandidate(-1, 4102, c), gpCandidate(-2, 4103, c)};
        openOrder(candidates);
        OrderProductMB bought;
        bought.productProductUnitId = 4101;
        bought.productName = QStringLiteral("Cà phê sữa đá");
        bought.salePrice = 29000;
        bought.quantity = 1;
        OrderProductMB giftA = candidates.at(0);
        giftA.quantity = 1;
        giftA.isSelected = true;
        OrderProductMB giftB = candidates.at(1);
        giftB.quantity = 1;
        giftB.isSelected = true;
        order->calc.listProductOrder = {bought, giftA, giftB};
        // The order holds the promotion: its gift lines stay through the recalculation.
        order->calc.listVoucher = {gpVoucher({c})};
        // A gift of promotion 10, which saving promotion 9 must leave alone. It is put between the
        // two gifts of promotion 9 in the page's list, so removing by position instead of by
        // promotion would be noticed.
        OrderProductMB otherGift = gpCandidate(-7, 4201, gpFixed(1, {4201}, kGpVoucher + 1));
        otherGift.quantity = 1;
        otherGift.isSelected = true;
        vouchers->listProductPromotion = {giftA, otherGift, giftB};
        PickProductController* ctrl = picker(vouchers->initData(*vouchers, kGpVoucher));
        QVERIFY(ctrl->listCandidates().at(0).isSelected && ctrl->listCandidates().at(1).isSelected);
        QCOMPARE(ctrl->setQuantityAt(1, QStringLiteral("0")), QStringLiteral("0"));
        // The spy has to exist before the first press, since passListSelected emits finished
        // during the call and the size is read right after it.
        QSignalSpy finished(ctrl, &PickProductController::finished);
        ctrl->passListSelected();
        ctrl->passListSelected(); // a second press closes nothing more
        QCOMPARE(finished.size(), 1);
        QCOMPARE(gpUnits(order->calc.listProductOrder), (QList<qint64>{4101, 4102}));
        // Saving first takes all gifts of promotion 9 off the page, the chosen 4102 too. The
        // chosen ones travel in the finished argument, and updateProdPromotionSelected below
        // appends them again, which gives the order {4201, 4102}.
        QCOMPARE(gpUnits(vouchers->listProductPromotion), QList<qint64>{4201});
        const auto result = finished.first().first().value<VoucherArgument>();
        QCOMPARE(gpUnits(*result.listProductPromotion), QList<qint64>{4102});
        QCOMPARE(result.idVoucher, std::optional<qint64>(kGpVoucher));
        QCOMPARE(result.orderAmount, std::optional<double>(0));
        SelectProduct::updateProdPromotionSelected(result, *vouchers);
        QCOMPARE(gpUnits(vouchers->listProductPromotion), (QList<qint64>{4201, 4102}));
    }

    // The voucher page's gift link: the candidates of the promotion at this base go to the picker,
    // its choice comes back onto the page and under the promotion's card; a cancelled picker
    // changes nothing.
    void voucherPageTakesThePickersChoice() {
        // low has no lower limit and applies at the base, while high starts at 200001. Candidate
        // 4104 hangs on high alone and so must not reach the picker.
        Conditions low = gpFixed(1, {4102, 4103});
        Conditions high = gpFixed(3, {4104});
        high.minValue = kGpBase + 1;
        const QList<OrderProductMB> offered{gpCandidate(-1, 4102, low), gpCandidate(-2, 4103, low),
                                            gpCandidate(-3, 4104, high)};
        openOrder(offered);
        auto sheet = std::make_shared<GpSheet>();
        // Replaces the real sheet, so this test needs no navigator. The test keeps its own share
        // of the pointer to read what was opened and to change the answer between the two calls.
        vouchers->giftSheet = sheet;
        vouchers->listVoucher = {gpVoucher({low, high})};
        vouchers->selectVoucherAt(0);
        QCOMPARE(vouchers->voucherSelected.id, kGpVoucher);

        vouchers->selectProduct(0);
        // selectProduct starts an asynchronous action. The checks below hold only once it has
        // ended, so the event loop runs until none is left.
        QTRY_COMPARE(vouchers->runningActions(), 0);
        QCOMPARE(sheet->opened.size(), 1);
        QCOMPARE(gpUnits(*sheet->opened.first().listProductPromotion), (QList<qint64>{4102, 4103}));
        QCOMPARE(sheet->opened.first().idVoucher, std::optional<qint64>(kGpVoucher));
        QVERIFY(vouchers->listProductPromotion.isEmpty());

        // Place 1 counts within the list handed to the picker, {4102, 4103}, and so means 4103.
        sheet->choose = QList<int>{1};
        vouchers->selectProduct(0);
        QTRY_COMPARE(vouchers->runningActions(), 0);
        QCOMPARE(gpUnits(vouchers->listProductPromotion), QList<qint64>{4103});
        QVERIFY(vouchers->listVoucher.first().isSelected);
        QCOMPARE(vouchers->rows().first().giftsText, QStringLiteral("Quà 4103"));
        // Applied, the gift promotion goes with its gifts.
        QSignalSpy applied(vouchers, &VoucherCtrl::applied);
        vouchers->applyToOrder();
        QCOMPARE(applied.size(), 1);
        const auto result = applied.first().first().value<VoucherArgument>();
        // On the way to the order the gifts travel in listProdPromotionOrder, not in the
        // listProductPromotion field that the picker uses.
        QCOMPARE(gpUnits(*result.listProdPromotionOrder), QList<qint64>{4103});
    }

    // ---- the sheet ---------------------------------------------------------------------------------

    // Opened from the voucher page's gift link through the navigator: the add marks, a tap that
    // shows the quantity box with 1, a quantity over the allowed put back, save, and the choice
    // under the promotion's card.
    void sheetOverTheVoucherPage_data() { test::layouts(); }
    void sheetOverTheVoucherPage() {
        QFETCH(bool, tablet);
        const Conditions c = gpFixed(2, {4102, 4103});
        const QList<OrderProductMB> offered{gpCandidate(-1, 4102, c), gpCandidate(-2, 4103, c)};
        // The answer must be registered before the voucher page opens, because the page's rows
        // come from this request.
        page->server.on("GET", OrderApiUrl::getVouchersForBill,
                        FakeReply::json(200, gpList({gpVoucher({c})})));
        QVERIFY(openHost(tablet));
        VoucherArgument a;
        a.customerId = 5;
        a.orderAmount = kGpBase;
        a.listProductPromotion = offered;
        // Must outlive the pending task below, so it is declared first. The voucher page and the
        // picker are built by the navigator here, not by openOrder and picker.
        NavigatorOrderVoucherSheets sheets(&page->navigator);
        // The task is kept and not awaited yet: it finishes only when the voucher page closes, and
        // the clicks below are what bring that about.
        auto closed = sheets.openVoucherPage(a);
        KMT_WAIT_FOR_ITEM(*page, "voucherRow0");
        // The promotion is marked first, and the gift link is waited for only after that.
        KMT_CLICK(*page, "voucherMark0");
        KMT_WAIT_FOR_ITEM(*page, "voucherSelectProduct0");
        KMT_CLICK(*page, "voucherSelectProduct0");
        KMT_WAIT_FOR_ITEM(*page, "pickProductPromotionPage");
        KMT_WAIT_FOR_ITEM(*page, "giftCandidate1");
        // Both the add mark and the quantity box exist for a candidate; choosing it swaps which of
        // the two is visible. The test therefore checks visibility, not whether the item is found.
        QVERIFY(page->find("giftAdd0")->isVisible());
        QVERIFY(!page->find("giftQuantity0")->isVisible());
        QCOMPARE(page->find("giftName1")->property("text").toString(), QStringLiteral("Quà 4103"));
        KMT_CLICK(*page, "giftCandidate0");
        QTRY_VERIFY(page->find("giftQuantity0")->isVisible());
        QVERIFY(!page->find("giftAdd0")->isVisible());
        QCOMPARE(page->find("giftQuantity0_Field_field")->property("text").toString(), QStringLiteral("1"));
        // The gross amount, struck through, and the amount to pay are both money.
        QTRY_COMPARE(page->find("giftAmount0")->property("text").toString(),
                     QStringLiteral("30,000") + qtTrId("bills_vnd"));
        QVERIFY(page->find("giftAmount0")->property("font").value<QFont>().strikeOut());
        KMT_CLICK(*page, "giftCandidate1");
        QTRY_VERIFY(page->find("giftQuantity1")->isVisible());
        // One more of the second is over the two allowed: the box shows 1 again.
        KMT_CLICK(*page, "giftQuantity1_Plus");
        QTRY_COMPARE(page->find("giftQuantity1_Field_field")->property("text").toString(),
                     QStringLiteral("1"));
        QVERIFY(page->feedback.callsOf(QStringLiteral("snackBar")).size() == 1);
        KMT_SCREENSHOT(*page, QStringLiteral("gift_picker_%1").arg(QTest::currentDataTag()));
        KMT_CLICK(*page, "giftSave");
        QTRY_COMPARE(page->navigator.currentRoute(), QString(RoutePageOrderVoucher::voucherPage));
        // find gives null until the gift area has been created, so the pointer is tested before
        // its visibility on each try.
        QTRY_VERIFY(page->find("voucherGifts0") && page->find("voucherGifts0")->isVisible());
        // The card lists each gift with its badge and count.
        QCOMPARE(page->find("voucherGift0_Name0")->property("text").toString(),
                 QStringLiteral("x1 Quà 4102"));
        QCOMPARE(page->find("voucherGift0_Name1")->property("text").toString(),
                 QStringLiteral("x1 Quà 4103"));
        KMT_SCREENSHOT(*page, QStringLiteral("gift_picker_after_%1").arg(QTest::currentDataTag()));
        // The picker has slid away before the apply button is tapped.
        QVERIFY(test::atRest(page->find("voucherApply")));
        KMT_CLICK(*page, "voucherApply");
        // Waits for the task opened at the start. A value means the page was applied, and it must
        // hold both gifts with their catalogue units.
        const std::optional<VoucherArgument> result = test::await(std::move(closed));
        QVERIFY(result);
        QCOMPARE(gpUnits(*result->listProdPromotionOrder), (QList<qint64>{4102, 4103}));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // No candidates: only the two buttons; cancel closes without a choice, save with an empty one.
    void emptySheet_data() { test::layouts(); }
    void emptySheet() {
        QFETCH(bool, tablet);
        QVERIFY(openHost(tablet));
        NavigatorGiftProductSheet sheet(&page->navigator);
        auto cancelled = sheet.openPickProduct(SelectProduct::pickerArgument({}, kGpVoucher));
        KMT_WAIT_FOR_ITEM(*page, "giftCancel");
        QVERIFY(!page->find("giftCandidate0"));
        KMT_CLICK(*page, "giftCancel");
        QVERIFY(!test::await(std::move(cancelled)));
        // The first sheet has to be off the navigator before the second opens, or the next lookups
        // could find items of the one that is closing.
        QTRY_COMPARE(page->navigator.depth(), 0);
        auto saved = sheet.openPickProduct(SelectProduct::pickerArgument({}, kGpVoucher));
        KMT_WAIT_FOR_ITEM(*page, "giftSave");
        // giftSave can be found while the sheet is still moving in. The pause lets it settle so
        // that the click lands on the button.
        QTest::qWait(300);
        KMT_CLICK(*page, "giftSave");
        const std::optional<VoucherArgument> result = test::await(std::move(saved));
        QVERIFY(result);
        // Saving nothing differs from cancelling: the result is present and holds an empty list,
        // while cancel gave no result at all. A caller can thus tell "no gifts wanted" from "leave
        // things as they are".
        QVERIFY(result->listProductPromotion && result->listProductPromotion->isEmpty());
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// The test class is declared in this source file, so the moc output has to be included at its end
// for the Q_OBJECT code to be built.
QTEST_MAIN(TestGiftPicker)
#include "tst_gift_picker.moc"
