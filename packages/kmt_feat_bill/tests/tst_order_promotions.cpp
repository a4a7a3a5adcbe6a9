// The order page's promotions against a fake server: loading the customer's programmes, the gift
// candidates and the conditions attached to grid and cart, the voucher page's result applied to
// the order, and the promotions a changed cart withdraws.

#include "kmt_core/app_info/app_info.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_voucher_sheets.h"
#include "kmt_feat_bill/order/create_order/repository/online/order_api_url.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;
using kmt::test::FakeReply;

namespace {

// The one company id of these tests: init stores it in appBox under keyComId, and the walk-in
// customer row of newOrderTakesTheWalkInPromotions carries it as comId.
constexpr qint64 kPromoCompany = 2001;

// The wrapped answer comes back as a plain JSON object, so a test can still change one field of it
// before serving it, as groupLookupAnswers does with the status.
QJsonObject promoList(const QJsonArray& rows) {
    return test::accepted(rows);
}

// A maxValue of 0 stands for no upper bound: in giftLinesLeaveBelowTheirTier such a tier still
// holds at 5000000000. The voucher id is not set here; a test that skips the loading step sets
// idVoucher itself where the tier has to lead back to its voucher.
Conditions promoTier(int type, double minValue, double maxValue, QString desc = {}) {
    Conditions c;
    c.type = type;
    c.minValue = minValue;
    c.maxValue = maxValue;
    c.desc = std::move(desc);
    return c;
}

// A voucher as the order holds it once chosen.
Voucher promoVoucher(qint64 id, int type, QList<Conditions> conditions, QString name = {}) {
    Voucher v;
    v.id = id;
    v.isSelected = true;
    v.type = type;
    v.code = QStringLiteral("V%1").arg(id);
    v.name = name.isEmpty() ? QStringLiteral("Chương trình %1").arg(id) : name;
    // The voucher's type overrides the type given to promoTier, so a voucher and its tiers cannot
    // disagree. The list is a copy, and the caller's own tiers keep what they had.
    for (Conditions& c : conditions)
        c.type = type;
    v.conditions = std::move(conditions);
    // Every voucher built here carries the automatic flag, whatever its type, so the loading tests
    // differ by type, tiers and the state of the order, not by this flag.
    DifferentExtConditions ext;
    ext.autoApplyVoucher = true;
    v.differentExtConditions = ext;
    return v;
}

// One number serves as both unit id and product id, so a test can follow a product by a single
// value. Quantity, selection and promotion marks stay at the model's defaults; a test that depends
// on them sets them on the returned copy. Gift lines pass a negative number here and put the real
// unit in idOld.
OrderProductMB promoProduct(qint64 unit, double price, std::optional<qint64> groupId = std::nullopt) {
    OrderProductMB p;
    p.productProductUnitId = unit;
    p.productId = unit;
    p.productCode = QStringLiteral("P%1").arg(unit);
    p.productName = QStringLiteral("Món %1").arg(unit);
    p.salePrice = price;
    p.unitPrice = price;
    p.vatRate = 8;
    p.feature = 1;
    p.groupId = groupId;
    return p;
}

// Goes through the model's own toJson, so a field set in a test reaches the page only if the model
// writes it and reads it back.
QJsonArray asJson(const QList<Voucher>& vouchers) {
    QJsonArray out;
    for (const Voucher& v : vouchers)
        out.append(v.toJson());
    return out;
}

// Serves both for the unit lookup's rows and for the "products" array inside a group.
QJsonArray asJson(const QList<OrderProductMB>& products) {
    QJsonArray out;
    for (const OrderProductMB& p : products)
        out.append(p.toJson());
    return out;
}

// The voucher page answered by the test: what it was opened with, and what it closes with.
class ScriptedVoucherPage : public OrderVoucherSheets {
public:
    // Left empty, it means the page was dismissed. A test sets it before the page is opened,
    // because the value is returned as soon as the page is asked for.
    std::optional<VoucherArgument> answer;
    // Holds a copy of each argument in the order of opening, so a test can check both how often
    // the page was opened and in which mode.
    QList<VoucherArgument> opened;
    QCoro::Task<std::optional<VoucherArgument>> openVoucherPage(VoucherArgument argument) override {
        // The argument is recorded before the answer is given, so a dismissed page is counted too.
        // Nothing is awaited here, so the page closes as soon as it opens.
        opened.append(argument);
        co_return answer;
    }
};

// Keeps the order of the list, so comparing with idsOf checks the sequence as well as the members.
QList<qint64> idsOf(const QList<Voucher>& vouchers) {
    QList<qint64> out;
    for (const Voucher& v : vouchers)
        out.append(v.id);
    return out;
}

} // namespace

// Each test follows the same order: change the company settings, register the server's answers,
// build a controller, put the order's state straight into calc, then run one action and look at
// calc. State must be in calc before the action, since loading attaches conditions to the grid and
// cart lines it finds there.
class TestOrderPromotions : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // Shared with the controller through its services, so the test can set the answer and read the
    // recorded arguments after the controller was built.
    std::shared_ptr<ScriptedVoucherPage> voucherPage;

    // Builds a controller without calling onInit, so no start-up request is sent and a test sees
    // only the traffic of its own actions; storeWithoutVouchersLoadsNoPromotion counts on this
    // with its total of two requests. Tests that change lastCompany do so before calling it.
    std::unique_ptr<CreateOrderCtrlImp> page() {
        CreateOrderServices s;
        s.features.request = &app->request;
        s.features.appInfor = &app->appInfor;
        s.features.appBox = &app->appBox;
        s.clock = &app->clock;
        s.vouchers = voucherPage;
        auto ctrl = std::make_unique<CreateOrderCtrlImp>(s);
        ctrl->setFeedback(&app->feedback);
        ctrl->initControllers();
        // The calculation part holds a feedback pointer of its own, set apart from the
        // controller's.
        ctrl->calc.feedback = &app->feedback;
        ctrl->getConfig();
        return ctrl;
    }
    // Runs an action of the page to its end.
    static void run(CreateOrderCtrlImp& ctrl, Action<> action) {
        // The event loop is kept turning until the count of running actions is back to 0, for at
        // most five seconds by default. On a timeout QTRY_COMPARE returns from this helper only:
        // the failure is recorded, but the calling test goes on with its next line.
        ctrl.launch(std::move(action));
        QTRY_COMPARE(ctrl.runningActions(), 0);
    }
    // The answer is fixed here and does not look at the query, so any customer gets the same
    // vouchers. A test that needs an answer by customer registers its own handler.
    void serveVouchers(const QList<Voucher>& vouchers) {
        app->server.on("GET", OrderApiUrl::getVouchersForBill,
                       FakeReply::json(200, promoList(asJson(vouchers))));
    }
    // Both answers are fixed too: the products and groups given here come back whatever ids were
    // asked for. Without a second argument the group lookup is answered with no group.
    void serveByIds(const QList<OrderProductMB>& products, const QJsonArray& groups = {}) {
        app->server.on("POST", OrderApiUrl::getProductUnitsByIds,
                       FakeReply::json(200, promoList(asJson(products))));
        app->server.on("POST", OrderApiUrl::getProductGroupsByIds, FakeReply::json(200, promoList(groups)));
    }
    // Counts by the real unit, because the line id of a gift candidate is random and cannot be
    // named in a test.
    static int countOf(const QList<OrderProductMB>& list, qint64 idOld) {
        return int(std::count_if(list.cbegin(), list.cend(),
                                 [idOld](const OrderProductMB& p) { return p.idOld == idOld; }));
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        app = std::make_unique<test::AppFixture>();
        // The time stands still during a test; orderModeGiftsJoinTheCart works out the exact ids
        // of added gift lines from it.
        app->clock.setNow(QDateTime(QDate(2026, 5, 10), QTime(9, 30)));
        // Vouchers and their combination are both allowed by default; a test about a store that
        // refuses one of them sets it to 0 before it builds the controller.
        app->appInfor.lastCompany.voucherApply = 1;
        app->appInfor.lastCompany.combineVoucherApply = 1;
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyComId), kPromoCompany));
        voucherPage = std::make_shared<ScriptedVoucherPage>();
    }
    // The controller is a local of each test and is gone by now. It must not outlive the fixture,
    // since its services hold plain pointers into app.
    void cleanup() {
        voucherPage.reset();
        app.reset();
    }

    // ---- loading --------------------------------------------------------------------------------

    void storeWithoutVouchersLoadsNoPromotion() {
        // A bill-value voucher is served all the same, so the empty list at the end comes from a
        // request that was not sent and not from an empty answer.
        app->appInfor.lastCompany.voucherApply = 0;
        serveVouchers({promoVoucher(1, 100, {promoTier(100, 0, 0)})});
        serveByIds({});
        auto ctrl = page();
        run(*ctrl, ctrl->promotionHanlingCtrl->getVoucherPromotion(5));
        run(*ctrl, ctrl->promotionHanlingCtrl->getDataProd());
        // No promotion is loaded; the grid's two lookups by ids still go out, with no id.
        const QList<test::RecordedRequest> sent = app->server.requests();
        // The count covers both actions together and the building of the controller as well.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).path, OrderApiUrl::getProductUnitsByIds);
        QCOMPARE(sent.at(1).path, OrderApiUrl::getProductGroupsByIds);
        QVERIFY(app->server.requestsTo("GET", OrderApiUrl::getVouchersForBill).isEmpty());
        QVERIFY(ctrl->calc.listVoucherPromotion.isEmpty());
    }

    void billValuePromotionsSwitchedOn_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QList<qint64>>("savedWith");
        QTest::addColumn<QList<bool>>("selected");
        QTest::newRow("a new order takes every one") << false << QList<qint64>{} << QList<bool>{true, true};
        // Voucher 2 is the only one the saved order holds, so the flags for the loaded 1 and 2 are
        // false and true.
        QTest::newRow("an edited order the ones it was saved with")
            << true << QList<qint64>{2} << QList<bool>{false, true};
    }
    void billValuePromotionsSwitchedOn() {
        QFETCH(bool, editing);
        QFETCH(QList<qint64>, savedWith);
        QFETCH(QList<bool>, selected);
        // Voucher 3 is of type 300 and checks the filter: it is in the answer, yet only the
        // type-100 vouchers 1 and 2 end up in listVoucherPromotion.
        serveVouchers({promoVoucher(1, 100, {promoTier(100, 0, 0)}),
                       promoVoucher(2, 100, {promoTier(100, 0, 0)}),
                       promoVoucher(3, 300, {promoTier(300, 0, 0)})});
        serveByIds({});
        auto ctrl = page();
        // The mode and the saved vouchers are in place before the load, because the load decides
        // which promotions are switched on.
        ctrl->setUpdateMode(editing);
        for (qint64 id : savedWith)
            ctrl->calc.listVoucher.append(promoVoucher(id, 100, {promoTier(100, 0, 0)}));
        run(*ctrl, ctrl->promotionHanlingCtrl->getVoucherPromotion(5));
        QCOMPARE(idsOf(ctrl->calc.listVoucherPromotion), (QList<qint64>{1, 2}));
        QList<bool> got;
        for (const Voucher& v : ctrl->calc.listVoucherPromotion)
            got.append(v.isSelected);
        QCOMPARE(got, selected);
        // The voucher request is the first one sent, ahead of the two lookups by ids, and names
        // the customer passed to getVoucherPromotion.
        QCOMPARE(app->server.requests().first().query.queryItemValue("customerId"), QStringLiteral("5"));
    }

    void noAutomaticPromotionTakesTheBillValueVouchersOff() {
        serveVouchers({promoVoucher(3, 300, {promoTier(300, 0, 0)})});
        serveByIds({});
        auto ctrl = page();
        // The answer holds no type-100 voucher, so the applied voucher 1 is taken off. Voucher 3
        // is of type 300 and stays.
        ctrl->calc.listVoucher = {promoVoucher(1, 100, {promoTier(100, 0, 0)}),
                                  promoVoucher(3, 300, {promoTier(300, 0, 0)})};
        run(*ctrl, ctrl->promotionHanlingCtrl->getVoucherPromotion(0));
        QCOMPARE(idsOf(ctrl->calc.listVoucher), QList<qint64>{3});
    }

    // A new order opened plainly takes the walk-in customer's promotions; one opened at a free
    // table keeps the start-up's (asked without a customer). Either way the bill-value promotion
    // then applies by itself once the bill reaches its tier.
    void newOrderTakesTheWalkInPromotions_data() {
        QTest::addColumn<bool>("atTable");
        QTest::addColumn<qint64>("voucher");
        QTest::newRow("without a table") << false << qint64(1);
        QTest::newRow("at a table") << true << qint64(2);
    }
    void newOrderTakesTheWalkInPromotions() {
        QFETCH(bool, atTable);
        QFETCH(qint64, voucher);
        // This test goes through the real start-up, so the products, the product groups and the
        // customers have to be served too.
        app->server.on("GET", OrderApiUrl::getProducts, FakeReply::json(200, promoList({})));
        app->server.on("GET", OrderApiUrl::getAllProductGroups, FakeReply::json(200, promoList({})));
        app->server.on("GET", OrderApiUrl::getCustomers,
                       FakeReply::json(200, promoList({QJsonObject{{"id", 601},
                                                                   {"comId", kPromoCompany},
                                                                   {"code", "KH1"},
                                                                   {"name", "Khách lẻ"},
                                                                   {"type", 1}}})));
        Voucher tiers = promoVoucher(1, 100, {promoTier(100, 100000, 0, "Giảm 10%")});
        tiers.conditions.first().discountPercent = 10;
        // Only the id differs from the first voucher, so the id found later tells which of the two
        // answers was kept, while the tier works the same in both cases.
        Voucher anyone = tiers;
        anyone.id = 2;
        app->server.on(
            "GET", OrderApiUrl::getVouchersForBill, [tiers, anyone](const test::RecordedRequest& r) {
                // Customer 601 is the walk-in row served above and gets voucher 1. Any other
                // request, one without a customer included, gets voucher 2.
                const bool walkIn = r.query.queryItemValue("customerId") == QStringLiteral("601");
                return FakeReply::json(200, promoList(asJson(QList<Voucher>{walkIn ? tiers : anyone})));
            });
        serveByIds({});
        CreateOrderServices s;
        s.features.request = &app->request;
        s.features.appInfor = &app->appInfor;
        s.features.appBox = &app->appBox;
        s.clock = &app->clock;
        std::optional<ArgumentModel> argument;
        // The table carries a unit id and nothing else, which makes it a free table with no order
        // of its own.
        if (atTable) {
            argument.emplace();
            TableToOrderModel table;
            table.areaUnitId = 12;
            argument->table = table;
        }
        // Built by hand and not through page(), because the start-up argument goes into the
        // constructor and onInit has to run.
        CreateOrderCtrlImp ctrl(s, argument);
        ctrl.setFeedback(&app->feedback);
        ctrl.onInit();
        // Both conditions are needed before going on: the loading state over and no action left
        // running. The limit is ten seconds, as the start-up sends several requests.
        QTRY_VERIFY_WITH_TIMEOUT(!ctrl.isLoading() && ctrl.runningActions() == 0, 10000);
        QCOMPARE(idsOf(ctrl.calc.listVoucherPromotion), QList<qint64>{voucher});
        // At 60000 a piece, one coffee stays below the tier's 100000 and two make 120000 and reach
        // it. Going back to one takes the voucher off again.
        OrderProductMB coffee = promoProduct(7, 60000);
        coffee.isSelected = true;
        ctrl.appendToGrid(coffee);
        ctrl.publish();
        ctrl.setGridQuantity(1, QStringLiteral("1"));
        // The promotion is loaded at this point but not applied: it is in listVoucherPromotion and
        // not yet in listVoucher.
        QVERIFY(ctrl.calc.listVoucher.isEmpty());
        ctrl.setGridQuantity(1, QStringLiteral("2"));
        QCOMPARE(idsOf(ctrl.calc.listVoucher), QList<qint64>{voucher});
        ctrl.setGridQuantity(1, QStringLiteral("1"));
        QVERIFY(ctrl.calc.listVoucher.isEmpty());
    }

    // A type-102 gift named by unit: one candidate under a random id below 900000, the real unit in
    // `idOld`; loaded again, it is replaced (same real unit) under a new id, never added a second
    // time.
    void giftByUnitIsOneCandidateUnderARandomId() {
        // The minimum is 100000 and the cart is empty, yet the candidate is loaded: the bill is
        // not compared with the tier at this stage.
        Conditions tier = promoTier(102, 100000, 0);
        tier.getProductProductUnitId = {9};
        serveVouchers({promoVoucher(40, 102, {tier})});
        serveByIds({promoProduct(9, 15000)});
        auto ctrl = page();
        run(*ctrl, ctrl->promotionHanlingCtrl->getVoucherPromotion(5));
        PromotionHanlingCtrl& promotions = *ctrl->promotionHanlingCtrl;
        QCOMPARE(promotions.listProductType102.size(), 1);
        const OrderProductMB candidate = promotions.listProductType102.first();
        QVERIFY(candidate.productProductUnitId >= 0 && candidate.productProductUnitId < 900000);
        QCOMPARE(candidate.idOld, qint64(9));
        QVERIFY(candidate.isPromotion);
        // A discount of 100 percent is what makes the line a gift. The voucher id was not set on
        // the tier by the test; loading fills it in, so that the gift can be traced to programme
        // 40.
        QCOMPARE(candidate.conditions->discountPercent, 100);
        QCOMPARE(candidate.conditions->idVoucher, std::optional<qint64>(40));
        // Another grid page: the candidate replaced under a new line id.
        run(*ctrl, promotions.getDataProd());
        QCOMPARE(promotions.listProductType102.size(), 1);
        QCOMPARE(promotions.listProductType102.first().idOld, qint64(9));
        // Only the range is checked and not that the id changed, since two random draws may give
        // the same number.
        QVERIFY(promotions.listProductType102.first().productProductUnitId >= 0);
        QVERIFY(promotions.listProductType102.first().productProductUnitId < 900000);
        // The same customer again: still one candidate, one condition.
        run(*ctrl, promotions.getVoucherPromotion(5));
        QCOMPARE(promotions.listProductType102.size(), 1);
        // Loading the vouchers again replaces the list of conditions; if it appended, there would
        // be two here.
        QCOMPARE(promotions.listConditionPromotion.size(), 1);
        run(*ctrl, promotions.getDataProd());
        QCOMPARE(promotions.listProductType102.size(), 1);
    }

    // A type-102 gift named by group: every member of the group is a candidate of each
    // programme, each given in full; a candidate whose condition names groups is known by its own
    // line id, so every further fetch adds the members again.
    void giftByGroupIsAddedByEveryFetch() {
        // Two programmes name the same group 50 as their gift, so each member is met once for each
        // programme.
        Conditions tier = promoTier(102, 0, 0);
        tier.getProductGroupId = {50};
        serveVouchers({promoVoucher(41, 102, {tier}), promoVoucher(42, 102, {tier})});
        const QJsonObject group{{"id", 50},
                                {"name", "Bánh"},
                                {"products", asJson(QList<OrderProductMB>{promoProduct(11, 9000, 50),
                                                                          promoProduct(12, 8000, 50)})}};
        serveByIds({}, {group});
        auto ctrl = page();
        PromotionHanlingCtrl& promotions = *ctrl->promotionHanlingCtrl;
        run(*ctrl, promotions.getVoucherPromotion(5));
        // Two members for each of two programmes make 4 candidates, and unit 11 is among them
        // twice.
        QCOMPARE(promotions.listProductType102.size(), 4);
        QCOMPARE(countOf(promotions.listProductType102, 11), 2);
        // Every one is given in full, the first member met included.
        for (const OrderProductMB& candidate : std::as_const(promotions.listProductType102))
            QCOMPARE(candidate.conditions->discountPercent, 100);
        run(*ctrl, promotions.getDataProd());
        // The second fetch adds another 4 to the 4 already there. Unit 12 then counts 2 programmes
        // times 2 fetches, which is 4.
        QCOMPARE(promotions.listProductType102.size(), 8);
        QCOMPARE(countOf(promotions.listProductType102, 12), 4);
        QSet<qint64> ids;
        for (const OrderProductMB& candidate : std::as_const(promotions.listProductType102))
            ids.insert(candidate.productProductUnitId);
        // Eight different line ids for eight candidates: copies of one unit are told apart by
        // productProductUnitId and not by idOld.
        QCOMPARE(ids.size(), 8);
    }

    // Buy unit 7, get unit 9: the grid product and the cart line of 7 carry the condition, and the
    // line offers a copy of 9 judged by the line's quantity.
    void buyAndGetReachesGridAndCart() {
        Conditions tier = promoTier(200, 0, 0);
        tier.buyProductProductUnitId = {7};
        tier.getProductProductUnitId = {9};
        tier.buyQuantity = 3;
        tier.getQuantity = 1;
        serveVouchers({promoVoucher(60, 200, {tier})});
        serveByIds({promoProduct(7, 20000), promoProduct(9, 10000)});
        auto ctrl = page();
        // Product 5 is in no condition and shows that the attaching is selective: it stays at
        // index 0 without any, while product 7 at index 1 gets one.
        ctrl->appendToGrid(promoProduct(5, 1000));
        ctrl->appendToGrid(promoProduct(7, 20000));
        OrderProductMB bought = promoProduct(7, 20000);
        // Four pieces are more than the 3 the tier asks for, so the primaryQuantity of 4 checked
        // below can only come from the line and not from the tier.
        bought.quantity = 4;
        bought.isSelected = true;
        ctrl->calc.listProductOrder = {bought};
        run(*ctrl, ctrl->promotionHanlingCtrl->getVoucherPromotion(5));
        const OrderProductMB& tile = ctrl->calc.listProduct.at(1);
        QVERIFY(tile.listCondition);
        QCOMPARE(tile.listCondition->size(), 1);
        QCOMPARE(tile.listCondition->first().idVoucher, std::optional<qint64>(60));
        QCOMPARE(tile.listCondition->first().customerId, std::optional<qint64>(5));
        // A list that was never set and an empty one both count as no condition.
        QVERIFY(!ctrl->calc.listProduct.at(0).listCondition ||
                ctrl->calc.listProduct.at(0).listCondition->isEmpty());
        const OrderProductMB& line = ctrl->calc.listProductOrder.first();
        QCOMPARE(line.listCondition->size(), 1);
        // Unit 7 was fetched as well, but it is the bought side of the tier, so the line is
        // offered unit 9 alone.
        const QList<OrderProductMB> offered =
            PromotionHanlingCtrl::listPromotionMulti(ctrl->promotionHanlingCtrl->listProductType200, line);
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered.first().productProductUnitId, qint64(9));
        QCOMPARE(offered.first().conditions->primaryQuantity, 4.0);
        // The gift button hands the page that offer, in product mode.
        std::optional<OrderProductMB> product = line;
        const VoucherArgument argument = ctrl->promotionHanlingCtrl->initData(true, product, std::nullopt);
        QVERIFY(argument.isType200);
        QCOMPARE(argument.productProductUnitId, std::optional<qint64>(7));
        QCOMPARE(argument.quantity, std::optional<double>(4));
        QCOMPARE(argument.listProductPromotion->size(), 1);
    }

    // The group lookup's answer counts whatever its status says; one that never comes yields no
    // group, and the products fetched before it keep the conditions they were given (the lost
    // answer still shows its popup).
    void groupLookupAnswers_data() {
        // The two rows set an answer that came but was refused against no answer at all.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("groupCounts");
        QTest::newRow("refused, with its groups") << "refused" << true;
        QTest::newRow("lost") << "lost" << false;
    }
    void groupLookupAnswers() {
        QFETCH(QString, answer);
        QFETCH(bool, groupCounts);
        // One programme names units and the other names a group, so the two lookups can be judged
        // apart: product 7 depends on the first, product 12 on the second.
        Conditions byUnit = promoTier(200, 0, 0);
        byUnit.buyProductProductUnitId = {7};
        byUnit.getProductProductUnitId = {9};
        Conditions byGroup = promoTier(200, 0, 0);
        byGroup.buyProductGroupId = {50};
        byGroup.getProductGroupId = {50};
        serveVouchers({promoVoucher(60, 200, {byUnit}), promoVoucher(61, 200, {byGroup})});
        app->server.on(
            "POST", OrderApiUrl::getProductUnitsByIds,
            FakeReply::json(200, promoList(asJson(QList<OrderProductMB>{promoProduct(7, 20000)}))));
        const QJsonObject group{{"id", 50},
                                {"name", "Bánh"},
                                {"products", asJson(QList<OrderProductMB>{promoProduct(12, 8000, 50)})}};
        // Only the status is turned to false; the group stays in the answer.
        QJsonObject refused = promoList({group});
        refused.insert(QStringLiteral("status"), false);
        app->server.on("POST", OrderApiUrl::getProductGroupsByIds,
                       answer == u"lost" ? FakeReply::dropped() : FakeReply::json(200, refused));
        auto ctrl = page();
        ctrl->appendToGrid(promoProduct(7, 20000));
        ctrl->appendToGrid(promoProduct(12, 8000, 50));
        run(*ctrl, ctrl->promotionHanlingCtrl->getVoucherPromotion(5));
        const OrderProductMB& bought = ctrl->calc.listProduct.at(0);
        QVERIFY(bought.listCondition);
        // Product 7 keeps its condition from programme 60 in both rows, so a lost group answer
        // does not undo the unit lookup's work.
        QCOMPARE(bought.listCondition->size(), 1);
        QCOMPARE(bought.listCondition->first().idVoucher, std::optional<qint64>(60));
        QCOMPARE(ctrl->promotionHanlingCtrl->listProductGroupType200.size(), groupCounts ? 1 : 0);
        const OrderProductMB& member = ctrl->calc.listProduct.at(1);
        // The group member gets its programme in conditions, and an unset value counts as no
        // match. With the group answer lost, nothing ties product 12 to programme 61.
        QCOMPARE(member.conditions && member.conditions->idVoucher == std::optional<qint64>(61), groupCounts);
        // The refused answer is used without a word; the lost one gives one error message.
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), groupCounts ? 0 : 1);
    }

    // A page closed while the group lookup is on its way takes nothing from the lookups: the
    // product fetched before it gets no condition, and nothing is said.
    void aPageClosedDuringTheGroupLookupTakesNothing() {
        Conditions byUnit = promoTier(200, 0, 0);
        byUnit.buyProductProductUnitId = {7};
        byUnit.getProductProductUnitId = {9};
        serveVouchers({promoVoucher(60, 200, {byUnit})});
        app->server.on(
            "POST", OrderApiUrl::getProductUnitsByIds,
            FakeReply::json(200, promoList(asJson(QList<OrderProductMB>{promoProduct(7, 20000)}))));
        // The answer is held back, which leaves time to close the page between the request and its
        // answer.
        app->server.on("POST", OrderApiUrl::getProductGroupsByIds,
                       FakeReply::json(200, promoList(QJsonArray{}), 1000));
        auto ctrl = page();
        ctrl->appendToGrid(promoProduct(7, 20000));
        // Launched directly and not through run(), which would wait for the end and leave no
        // moment to close the page.
        ctrl->launch(ctrl->promotionHanlingCtrl->getVoucherPromotion(5));
        // Waiting until the request has reached the server makes sure the page is closed during
        // the group lookup and not before it.
        QTRY_COMPARE(app->server.requestsTo("POST", OrderApiUrl::getProductGroupsByIds).size(), 1);
        // Taken just before closing, so that the last check counts only what is said after it.
        const auto said = app->feedback.calls().size();
        ctrl->onClose();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const OrderProductMB& bought = ctrl->calc.listProduct.at(0);
        QVERIFY(!bought.listCondition || bought.listCondition->isEmpty());
        QVERIFY(ctrl->promotionHanlingCtrl->listProductType200.isEmpty());
        QCOMPARE(app->feedback.calls().size(), said);
    }

    // ---- applying the page's result -----------------------------------------------------------------

    void combiningRefusedReplacesEveryVoucherAndGift() {
        // With 0 a new voucher does not join the ones already applied but takes their place.
        app->appInfor.lastCompany.combineVoucherApply = 0;
        auto ctrl = page();
        OrderProductMB line = promoProduct(7, 20000);
        line.quantity = 3;
        // The gift belongs to the old choice. It has to go although the new voucher is of type 300
        // and has nothing to do with this line.
        line.voucherProducts = {promoProduct(9, 10000)};
        ctrl->calc.listProductOrder = {line};
        ctrl->calc.listVoucher = {promoVoucher(1, 100, {promoTier(100, 0, 0)}),
                                  promoVoucher(60, 200, {promoTier(200, 0, 0)})};
        VoucherArgument result;
        result.listVoucherSelected = QList<Voucher>{promoVoucher(3, 300, {promoTier(300, 0, 0, "Mã 3")})};
        GetVoucherCtrl().applyVoucher(*ctrl, result);
        QCOMPARE(idsOf(ctrl->calc.listVoucher), QList<qint64>{3});
        QVERIFY(ctrl->calc.listProductOrder.first().voucherProducts.isEmpty());
    }

    void combiningTiesOneVoucherToSeveralLines() {
        auto ctrl = page();
        Voucher applied = promoVoucher(60, 200, {promoTier(200, 0, 0)});
        // The voucher is already tied to the line of unit 7. Applying the same voucher for unit 9
        // adds 9 to this list and does not add a second voucher 60.
        applied.productUnitIds = {7};
        ctrl->calc.listVoucher = {applied};
        VoucherArgument result;
        result.listVoucherSelected = QList<Voucher>{promoVoucher(60, 200, {promoTier(200, 0, 0)})};
        GetVoucherCtrl().applyVoucher(*ctrl, result, 9);
        QCOMPARE(ctrl->calc.listVoucher.size(), 1);
        QCOMPARE(ctrl->calc.listVoucher.first().productUnitIds, (QList<std::optional<qint64>>{7, 9}));
    }

    void voucherLineNamedAfterTheFirstTiers() {
        auto ctrl = page();
        VoucherArgument result;
        // Each voucher gives the text of its first tier only, joined with a plus sign: A and B
        // make "A+B", and A2 is left out.
        result.listVoucherSelected =
            QList<Voucher>{promoVoucher(1, 100, {promoTier(100, 0, 0, "A"), promoTier(100, 0, 0, "A2")}),
                           promoVoucher(2, 100, {promoTier(100, 0, 0, "B")})};
        GetVoucherCtrl().applyVoucher(*ctrl, result);
        QCOMPARE(ctrl->calc.productVoucher.productName, QStringLiteral("A+B"));
        // A discountContent in the result wins over the name built from the tiers.
        result.discountContent = QStringLiteral("Tự đặt");
        GetVoucherCtrl().applyVoucher(*ctrl, result);
        QCOMPARE(ctrl->calc.productVoucher.productName, QStringLiteral("Tự đặt"));
    }

    void buyThreeGetOneWithdrawn_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QList<double>>("gifts");
        QTest::addColumn<bool>("withdrawn");
        QTest::newRow("3 lowered to 2") << 2.0 << QList<double>{1} << true;
        // Gift lines are counted here, not gift pieces: one line needs 3 bought, and 5 cover it.
        // Counted by pieces, 2 gifts would need 6 and the promotion would be withdrawn.
        QTest::newRow("5 with one gift line of 2") << 5.0 << QList<double>{2} << false;
        // Two gift lines need 2 times 3, so 6 bought. With 3 all gifts of the line go, not just
        // one of them; with 6, in the next row, both stay.
        QTest::newRow("3 with two gift lines") << 3.0 << QList<double>{1, 1} << true;
        QTest::newRow("6 with two gift lines") << 6.0 << QList<double>{1, 1} << false;
        // Without gifts there is nothing to withdraw, and voucher 60 stays although 2 is below the
        // tier's 3.
        QTest::newRow("2 without gifts") << 2.0 << QList<double>{} << false;
    }
    void buyThreeGetOneWithdrawn() {
        QFETCH(double, quantity);
        QFETCH(QList<double>, gifts);
        QFETCH(bool, withdrawn);
        auto ctrl = page();
        Conditions tier = promoTier(200, 0, 0);
        tier.idVoucher = 60;
        tier.buyQuantity = 3;
        tier.getQuantity = 1;
        OrderProductMB line = promoProduct(7, 20000);
        line.quantity = quantity;
        // The line carries the condition its gifts were given under, and idVoucher leads from
        // there to the voucher that leaves the order with them.
        line.conditions = tier;
        for (double q : gifts) {
            OrderProductMB gift = promoProduct(9, 10000);
            gift.quantity = q;
            line.voucherProducts.append(gift);
        }
        // Voucher 1 is for the whole bill and not for this line, so it stays in every row.
        ctrl->calc.listVoucher = {promoVoucher(60, 200, {tier}),
                                  promoVoucher(1, 100, {promoTier(100, 0, 0)})};
        ctrl->removeVoucherCtrl->removeListPromotion(line);
        // A line that had no gifts is empty either way, which is why the second half of the
        // condition is there.
        QCOMPARE(line.voucherProducts.isEmpty(), withdrawn || gifts.isEmpty());
        QCOMPARE(idsOf(ctrl->calc.listVoucher), withdrawn ? QList<qint64>{1} : (QList<qint64>{60, 1}));
    }

    void giftLinesLeaveBelowTheirTier_data() {
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<bool>("giftStays");
        QTest::newRow("below the minimum") << 99999.0 << 0.0 << false;
        // Five billion does not fit in 32 bits, so this row also needs the amounts to be compared
        // in a wider type.
        QTest::newRow("no upper bound") << 5000000000.0 << 0.0 << true;
        QTest::newRow("above the maximum") << 600000.0 << 500000.0 << false;
        QTest::newRow("inside") << 300000.0 << 500000.0 << true;
    }
    void giftLinesLeaveBelowTheirTier() {
        QFETCH(double, base);
        QFETCH(double, maxValue);
        QFETCH(bool, giftStays);
        auto ctrl = page();
        Conditions tier = promoTier(102, 100000, maxValue);
        tier.idVoucher = 40;
        // The line id of a gift is not a real unit; the real one, 9, is in idOld.
        OrderProductMB gift = promoProduct(-5, 15000);
        gift.idOld = 9;
        gift.isPromotion = true;
        gift.conditions = tier;
        // A bought line under a buy-and-get tier it does not reach is the customer's all the same.
        OrderProductMB bought = promoProduct(7, 20000);
        // No amount in the data rows reaches ten billion, so the bought line stays because of what
        // it is and not because its tier happens to hold.
        Conditions buyTier = promoTier(200, 10000000000.0, 0);
        bought.conditions = buyTier;
        ctrl->calc.listProductOrder = {bought, gift};
        ctrl->calc.listVoucher = {promoVoucher(40, 102, {tier})};
        // The tiers are judged against this amount, which is set by hand because nothing has
        // computed it from the cart.
        ctrl->calc.amountBeforeVoucher = base;
        ctrl->removeVoucherCtrl->removeType102WithCondition();
        QCOMPARE(ctrl->calc.listProductOrder.size(), giftStays ? 2 : 1);
        QCOMPARE(ctrl->calc.listProductOrder.first().productProductUnitId, qint64(7));
        // Voucher 40 goes together with its only gift line.
        QCOMPARE(ctrl->calc.listVoucher.size(), giftStays ? 1 : 0);
    }

    void anotherCustomerClearsThePromotions_data() {
        QTest::addColumn<bool>("walkIn");
        QTest::newRow("a chosen customer") << false;
        QTest::newRow("back to the walk-in customer") << true;
    }
    void anotherCustomerClearsThePromotions() {
        QFETCH(bool, walkIn);
        // The new customer has no vouchers, so nothing loaded afterwards can refill the lists the
        // test expects to find empty.
        serveVouchers({});
        serveByIds({});
        auto ctrl = page();
        OrderProductMB bought = promoProduct(7, 20000);
        bought.voucherProducts = {promoProduct(9, 10000)};
        OrderProductMB gift = promoProduct(-5, 15000);
        gift.idOld = 9;
        gift.isPromotion = true;
        ctrl->calc.listProductOrder = {bought, gift};
        // Voucher 3 is of type 300. It survives a reload without automatic promotions, but not a
        // change of customer.
        ctrl->calc.listVoucher = {promoVoucher(40, 102, {promoTier(102, 0, 0)}),
                                  promoVoucher(3, 300, {promoTier(300, 0, 0)})};
        ctrl->calc.listVoucherPromotion = {promoVoucher(1, 100, {promoTier(100, 0, 0)})};
        ctrl->promotionHanlingCtrl->listConditionPromotion = {promoTier(102, 0, 0)};
        // Starts with an amount taken off, so that the final check proves it was cleared; unset
        // and 0 both pass.
        ctrl->calc.orderModel.voucherAmount = -5000;
        if (walkIn) {
            ctrl->getCustomerDefault();
        } else {
            CustomerResponse c;
            c.id = 77;
            ctrl->getCustomer(c);
        }
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QVERIFY(ctrl->calc.listVoucher.isEmpty());
        QVERIFY(ctrl->calc.listVoucherPromotion.isEmpty());
        // The gift line at the level of the cart is gone, while the bought line stays and loses
        // only the gift it held.
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        QVERIFY(ctrl->calc.listProductOrder.first().voucherProducts.isEmpty());
        QVERIFY(ctrl->promotionHanlingCtrl->listConditionPromotion.isEmpty());
        QVERIFY(ctrl->calc.orderModel.voucherAmount.value_or(0) == 0);
    }

    // ---- the voucher page's result ------------------------------------------------------------------

    void orderModeGiftsJoinTheCart_data() {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("a promotion chosen") << true;
        QTest::newRow("no promotion chosen") << false;
    }
    void orderModeGiftsJoinTheCart() {
        QFETCH(bool, chosen);
        auto ctrl = page();
        ctrl->calc.listProductOrder = {promoProduct(7, 200000)};
        ctrl->calc.amountBeforeVoucher = 200000;
        Conditions tier = promoTier(102, 0, 0);
        tier.idVoucher = 40;
        QList<OrderProductMB> gifts;
        // Line ids -9 and -10 stand in for the ids of gift lines, with the real units 9 and 10 in
        // idOld.
        for (qint64 unit : {9, 10}) {
            OrderProductMB gift = promoProduct(-unit, 15000);
            gift.idOld = unit;
            gift.isPromotion = true;
            gift.isSelected = true;
            gift.conditions = tier;
            gifts.append(gift);
        }
        VoucherArgument result;
        // Both rows return the same two selected gifts, so it is the chosen voucher alone that
        // decides whether they join the cart.
        result.listVoucherSelected =
            chosen ? QList<Voucher>{promoVoucher(40, 102, {tier})} : QList<Voucher>{};
        result.listProdPromotionOrder = gifts;
        voucherPage->answer = result;
        ctrl->openVoucherPage();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(voucherPage->opened.size(), 1);
        QVERIFY(!voucherPage->opened.first().isType200);
        // The page is given the bill before vouchers, the 200000 set above.
        QCOMPARE(voucherPage->opened.first().orderAmount, std::optional<double>(200000));
        const QList<OrderProductMB>& cart = ctrl->calc.listProductOrder;
        QCOMPARE(cart.size(), chosen ? 3 : 1);
        // The order's count holds the gift lines that came in.
        QCOMPARE(ctrl->calc.orderModel.quantity, chosen ? 3.0 : 1.0);
        if (chosen) {
            // The id of an added gift is the time in milliseconds times 1000, plus 10 for each
            // further gift. Both gifts come in at the same instant, so without that step they
            // would share one id.
            const qint64 start = app->clock.now().toMSecsSinceEpoch() * 1000;
            QCOMPARE(cart.at(1).idAddPromotion, std::optional<qint64>(start));
            QCOMPARE(cart.at(2).idAddPromotion, std::optional<qint64>(start + 10));
            QCOMPARE(idsOf(ctrl->calc.listVoucher), QList<qint64>{40});
        }
    }

    void dismissedPageChangesNothing() {
        auto ctrl = page();
        ctrl->calc.listVoucher = {promoVoucher(3, 300, {promoTier(300, 0, 0)})};
        // No answer differs from an answer with empty lists: the first leaves the order as it was,
        // the second takes promotions off, as in lineWithoutGiftsLosesItsProgramme.
        voucherPage->answer.reset();
        ctrl->openVoucherPage();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(voucherPage->opened.size(), 1);
        QCOMPARE(idsOf(ctrl->calc.listVoucher), QList<qint64>{3});
    }

    // The gift button on a line whose promotion was applied, closed with no gift and no voucher:
    // the line loses its gifts and the programme tied to it.
    void lineWithoutGiftsLosesItsProgramme() {
        auto ctrl = page();
        Conditions tier = promoTier(200, 0, 0);
        tier.idVoucher = 60;
        tier.buyProductProductUnitId = {7};
        // Loading writes the customer into a condition, as buyAndGetReachesGridAndCart shows. Here
        // the condition is made by hand, with 0 because the test sets no customer.
        tier.customerId = 0;
        OrderProductMB line = promoProduct(7, 20000);
        line.quantity = 3;
        line.isSelected = true;
        line.conditions = tier;
        line.listCondition = QList<Conditions>{tier};
        OrderProductMB gift = promoProduct(9, 10000);
        gift.voucherId = 60;
        line.voucherProducts = {gift};
        // The same line is put in the grid and in the cart, both carrying the condition.
        ctrl->appendToGrid(line);
        ctrl->calc.listProductOrder = {line};
        Voucher applied = promoVoucher(60, 200, {tier});
        // Ties the voucher to the line of unit 7. Voucher 3 has no such tie and is the one that
        // must remain.
        applied.productUnitIds = {7};
        ctrl->calc.listVoucher = {applied, promoVoucher(3, 300, {promoTier(300, 0, 0)})};
        ctrl->publish();
        VoucherArgument result;
        result.isType200 = true;
        // Both lists are present but empty: the page was confirmed with nothing chosen, which is
        // what takes the gifts off.
        result.listVoucherSelected = QList<Voucher>{};
        result.listProdPromotionOrder = QList<OrderProductMB>{};
        voucherPage->answer = result;
        ctrl->openCartLineGift(0);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(voucherPage->opened.size(), 1);
        QVERIFY(voucherPage->opened.first().isType200);
        // The page is opened with the programme of this line only; voucher 3, though applied to
        // the order, is not passed on.
        QCOMPARE(idsOf(*voucherPage->opened.first().listVoucherSelected), QList<qint64>{60});
        QVERIFY(ctrl->calc.listProductOrder.first().voucherProducts.isEmpty());
        QCOMPARE(idsOf(ctrl->calc.listVoucher), QList<qint64>{3});
    }
};

// Supplies main() and runs the private slots as tests. The .moc file is included after it because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestOrderPromotions)
#include "tst_order_promotions.moc"
