// The promotion form's tier cards and the product picker against a server on loopback: the type
// sheet's result, the number and discount inputs, adding and removing tiers with their per-tier
// lists, the picker's exclusions and results, and the picker's own paging and ticks.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_voucher/promotion/product_list/product_list_ctrl.h"
#include "kmt_feat_voucher/promotion/voucher_detail/voucher_detail_ctrl.h"
#include "kmt_feat_voucher/promotion/voucher_list/voucher_list_ctrl.h"
#include "kmt_feat_voucher/routes/route_page_voucher.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace tiers = kmt::voucher::promotion;
using kmt::PromotionTypeEnum;
using kmt::test::FakeReply;
using tiers::ProductGroup;
using tiers::ProductListArgs;
using tiers::ProductListControllerImp;
using tiers::ProductResponse;
using tiers::PromotionCondition;
using tiers::VoucherDetailController;
using tiers::VoucherDetailControllerImp;

namespace {

// Products are asked for with POST and groups with GET, so a fake reply must be registered under
// the matching verb as well as the path. A picker that changes kind within a test needs both
// routes answered.
const QString kPickerProductsPath = QStringLiteral("/api/client/page/product/get-with-paging2");
const QString kPickerGroupsPath = QStringLiteral("/api/client/page/product-group/get-with-paging");

// Code and name are derived from the unit id, so a test can predict the text of a tier: unit 11
// gives "SP11" and "Món 11", which itemsText() joins as "SP11 - Món 11".
kmt::OrderProductMB tierProduct(qint64 unitId, QList<qint64> groupIds = {}) {
    kmt::OrderProductMB p;
    p.productProductUnitId = unitId;
    p.productCode = QStringLiteral("SP%1").arg(unitId);
    p.productName = QStringLiteral("Món %1").arg(unitId);
    // The groups get an id and no name. An empty list means the product belongs to no group.
    for (qint64 id : groupIds) {
        kmt::ProductGroups g;
        g.id = id;
        p.groups.append(g);
    }
    return p;
}

// The name follows from the id, so tierGroup(5) reads "Nhóm 5". The product ids matter where the
// group is excluded, because another group that shares one of them is then refused too.
ProductGroup tierGroup(qint64 id, QList<qint64> productIds = {}) {
    ProductGroup g = ProductGroup::named(id, QStringLiteral("Nhóm %1").arg(id));
    g.productIds = std::move(productIds);
    return g;
}

// The server's form of tierProduct(): the same unit id gives the same code and name, so a row
// loaded by the picker matches an item already held by a tier. Keep the two helpers in step.
QJsonObject productJson(qint64 unitId, QList<qint64> groupIds = {}) {
    QJsonArray groups;
    for (qint64 id : groupIds)
        groups.append(QJsonObject{{"id", id}, {"name", QStringLiteral("Nhóm %1").arg(id)}});
    return {{"productProductUnitId", unitId},
            {"productCode", QStringLiteral("SP%1").arg(unitId)},
            {"productName", QStringLiteral("Món %1").arg(unitId)},
            {"unit", "Ly"},
            {"salePrice", 25000},
            {"groups", groups}};
}

// The count is taken from the id list, so the two cannot disagree within a reply. groupJson(4, {1,
// 2}) gives a productCount of 2.
QJsonObject groupJson(qint64 id, QList<qint64> productIds) {
    QJsonArray ids;
    for (qint64 p : productIds)
        ids.append(p);
    return {{"id", id},
            {"name", QStringLiteral("Nhóm %1").arg(id)},
            {"productIds", ids},
            {"productCount", ids.size()}};
}

// Builds what the picker hands back for products. The type decides which list setCondition()
// stores, so it must match the list filled here; the group list stays empty.
ProductResponse productsChosen(QList<kmt::OrderProductMB> products) {
    ProductResponse r;
    r.type = ProductResponse::productKind;
    r.products = std::move(products);
    return r;
}

// The counterpart of productsChosen() for groups, with the product list left empty.
ProductResponse groupsChosen(QList<ProductGroup> groups) {
    ProductResponse r;
    r.type = ProductResponse::groupKind;
    r.productGroups = std::move(groups);
    return r;
}

// Gives an empty string when nothing was reported, so a comparison fails cleanly instead of
// reading the last element of an empty list. The last call of whatever sort counts, so read it
// straight after the action under test.
QString lastTierText(const kmt::test::RecordingFeedback& feedback) {
    return feedback.calls().isEmpty() ? QString() : feedback.calls().last().text;
}

} // namespace

// Qt Test runs the private slots by name: a slot ending in _data supplies the rows of the test it
// is named after, while init() and cleanup() surround every row. No state in the fixture therefore
// passes from one row to the next.
class TestPromotionTiers : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::PageFixture> app;

    // Passing nullopt instead of a voucher makes this a new promotion, which starts with no type
    // and no tiers. A test has to call chooseType() or fill the conditions itself before it
    // touches tier 0.
    VoucherDetailControllerImp* form(bool tablet = true) {
        return app->start(new VoucherDetailControllerImp(app->services(tablet), &app->clock, std::nullopt));
    }
    // The picker's controller of the page on top, if that is the picker.
    tiers::ProductListController* openSheet() {
        // No page at all and a page with some other controller both give null. Tests can therefore
        // poll this with QTRY_VERIFY, both for the sheet to appear and for it to go.
        QQuickItem* page = app->navigator.currentPage();
        return page ? qobject_cast<tiers::ProductListController*>(
                          page->property("controller").value<QObject*>())
                    : nullptr;
    }
    // Builds the picker without a page, so the rows, ticks and requests can be checked without
    // QML. The arguments carry the tier's own items and those it must refuse.
    ProductListControllerImp* picker(ProductListArgs args) {
        return app->start(new ProductListControllerImp(app->services(false), &app->clock, std::move(args)));
    }

private Q_SLOTS:
    // Runs once before the tests. The translation has to be installed here because many
    // expectations are the displayed Vietnamese texts and one is looked up with qtTrId().
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }
    // Runs before every data row. All known rights are granted so that a test which isn't about
    // rights is never stopped by them; the tests of the gates call grantFromLogin() again with a
    // shorter list.
    void init() {
        app = std::make_unique<kmt::test::PageFixture>();
        app->permission.grantFromLogin(kmt::Permission::knownCodes());
        // A fixed time keeps whatever the controllers take from the clock the same on each run.
        app->clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
        // Awaited, so the company id is stored before a test builds a controller. The picker sends
        // it as comId, which pickerStartsOnTheKindItHolds() expects to be 2001.
        kmt::test::await(app->appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
    }
    // Called after a failed test too, so registered replies, recorded feedback and open pages go
    // with the fixture and cannot affect the next row.
    void cleanup() { app.reset(); }

    // ---- the type sheet ------------------------------------------------------------------------

    void confirmedTypeSetsTheTiers_data() {
        // A 0 under "before" means the form has no type yet, and a 0 under "chosen" means the
        // sheet was dismissed. The products column counts what is left in the first tier's bought
        // list.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("tiers");
        QTest::addColumn<int>("products");
        QTest::addColumn<bool>("untouched");
        // Two tiers of type 200 with a product bought in the first stand before each row.
        QTest::newRow("dismissed") << 200 << 0 << 2 << 1 << true;
        // Confirming the type already held loses nothing, yet it ends the untouched state. That is
        // the difference from the dismissed row, where tiers and products come out the same.
        QTest::newRow("same type keeps all") << 200 << 200 << 2 << 1 << false;
        // The two tiers of type 200 are replaced by a single tier of type 102, so the tier count
        // goes from 2 to 1 and the product bought in the first tier is gone.
        QTest::newRow("another type: one empty tier") << 200 << 102 << 1 << 0 << false;
        QTest::newRow("first type of a new promotion") << 0 << 100 << 1 << 0 << false;
    }
    void confirmedTypeSetsTheTiers() {
        QFETCH(int, before);
        QFETCH(int, chosen);
        QFETCH(int, tiers);
        QFETCH(int, products);
        QFETCH(bool, untouched);
        auto* ctrl = form();
        QCOMPARE(ctrl->tierCount(), 0);
        if (before != 0) {
            // The type and tiers are written straight into the fields. Going through chooseType()
            // would already end the untouched state, and the dismissed row needs it intact.
            ctrl->promotionType = tiers::promotionTypeOf(before);
            ctrl->conditions = {PromotionCondition::fromType(*ctrl->promotionType),
                                PromotionCondition::fromType(*ctrl->promotionType)};
            // Assigning conditions directly does not pass through the calls that add tiers, so the
            // per-tier lists are fitted to the two entries before setCondition() stores a product
            // for tier 0.
            ctrl->fitTierLists();
            ctrl->setCondition(0, VoucherDetailController::BuySide, productsChosen({tierProduct(11)}));
        }
        ctrl->chooseType(chosen);
        QCOMPARE(ctrl->tierCount(), tiers);
        QCOMPARE(ctrl->untouched(), untouched);
        QCOMPARE(ctrl->buyProductsByTier.size(), tiers);
        QCOMPARE(ctrl->getGroupsByTier.size(), tiers);
        // value(0) yields an empty list if there is no tier 0, so a missing entry shows up as a
        // failed count and not as an access out of range.
        QCOMPARE(ctrl->buyProductsByTier.value(0).size(), products);
        // The tier's product list and the ids in its condition describe the same choice, so they
        // must agree after a change of type as well.
        QCOMPARE(ctrl->conditions.first().buyProductProductUnitId.size(), products);
        if (chosen != 0)
            QCOMPARE(ctrl->promotionTypeNumber(), chosen);
    }

    // ---- the inputs ----------------------------------------------------------------------------

    void numberInputStoresTheTruncatedAmount_data() {
        QTest::addColumn<QString>("text");
        // The optional separates a number never entered from an entered 0; the rows for an empty
        // text and for a dash depend on that difference.
        QTest::addColumn<std::optional<qint64>>("stored");
        QTest::addColumn<QString>("shown");
        // Thousands separators are accepted on input but not given back: tierNumber() returns
        // plain digits here, while the discount field below shows 50,000 with its separator.
        QTest::newRow("grouped") << QStringLiteral("1,500,000") << std::optional<qint64>(1500000)
                                 << QStringLiteral("1500000");
        QTest::newRow("empty is absent") << QString() << std::optional<qint64>() << QString();
        // The fraction is dropped, not rounded: 12.7 is stored as 12, where rounding would give
        // 13.
        QTest::newRow("fraction cut")
            << QStringLiteral("12.7") << std::optional<qint64>(12) << QStringLiteral("12");
        // A text that is not empty but holds no digits counts as 0. Only the empty text makes the
        // field absent.
        QTest::newRow("a dash reads 0")
            << QStringLiteral("-") << std::optional<qint64>(0) << QStringLiteral("0");
    }
    void numberInputStoresTheTruncatedAmount() {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, stored);
        QFETCH(QString, shown);
        auto* ctrl = form();
        ctrl->chooseType(102);
        // The field is chosen by its name. The same text goes into two fields to show that both
        // are read by the same rule.
        ctrl->setTierNumber(0, QStringLiteral("minValue"), text);
        ctrl->setTierNumber(0, QStringLiteral("getQuantity"), text);
        QCOMPARE(ctrl->conditions.first().minValue, stored);
        QCOMPARE(ctrl->conditions.first().getQuantity, stored);
        QCOMPARE(ctrl->tierNumber(0, QStringLiteral("minValue")), shown);
    }

    // Mode 0 is percent and mode 1 is money. The columns percent and value are the two stored
    // fields, and no row expects both to be set.
    void discountInputFollowsItsMode_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<std::optional<qint64>>("percent");
        QTest::addColumn<std::optional<qint64>>("value");
        using V = std::optional<qint64>;
        // The cap applies to the stored number and to the text handed back: 250 becomes 100 in
        // both, so the input does not go on showing a number that was not kept.
        QTest::newRow("percent over 100 capped") << 100 << 0 << "250"
                                                 << "100" << V(100) << V();
        QTest::newRow("percent cleared, bill tier") << 100 << 0 << ""
                                                    << "" << V() << V();
        // Clearing the percent of a type 200 tier stores 0, while the row above, for type 100,
        // leaves it absent. The shown text is empty in both, so the text alone does not tell the
        // two apart.
        QTest::newRow("percent cleared, product rule") << 200 << 0 << ""
                                                       << "" << V(0) << V();
        QTest::newRow("money") << 100 << 1 << "50,000"
                               << "50,000" << V() << V(50000);
        QTest::newRow("money cleared") << 200 << 1 << ""
                                       << "" << V() << V();
    }
    void discountInputFollowsItsMode() {
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(std::optional<qint64>, percent);
        QFETCH(std::optional<qint64>, value);
        auto* ctrl = form();
        ctrl->chooseType(type);
        // The mode is set before the two sevens are planted, because setting a mode empties the
        // discount and would remove them.
        ctrl->setDiscountMode(0, mode);
        // A value of the other field goes when this one is typed.
        ctrl->conditions.first().discountPercent = 7;
        ctrl->conditions.first().discountValue = 7;
        // The return value is the text the input should show after capping and grouping, which may
        // differ from what was typed.
        QCOMPARE(ctrl->setDiscountText(0, text), shown);
        QCOMPARE(ctrl->conditions.first().discountPercent, percent);
        QCOMPARE(ctrl->conditions.first().discountValue, value);
        QCOMPARE(ctrl->discountMode(0), mode);
    }

    void modeButtonEmptiesTheDiscount() {
        auto* ctrl = form();
        ctrl->chooseType(100);
        ctrl->setDiscountText(0, QStringLiteral("10"));
        // The spy is created after the first discount is typed and read before the next one, so
        // its count of 1 belongs to the press of the mode already shown.
        QSignalSpy reset(ctrl, &VoucherDetailController::tierReset);
        // The mode already shown: it stays, the discount goes.
        ctrl->setDiscountMode(0, PromotionCondition::percent);
        QCOMPARE(ctrl->discountMode(0), int(PromotionCondition::percent));
        QCOMPARE(ctrl->conditions.first().discountPercent, std::optional<qint64>());
        QCOMPARE(ctrl->tierNumber(0, QStringLiteral("discount")), QString());
        QCOMPARE(reset.size(), 1);
        ctrl->setDiscountText(0, QStringLiteral("20"));
        // Moving to the other mode does not carry the number over: the 20 typed as a percent
        // becomes neither a percent nor an amount of 20.
        ctrl->setDiscountMode(0, PromotionCondition::money);
        QCOMPARE(ctrl->conditions.first().discountType, int(PromotionCondition::money));
        QCOMPARE(ctrl->conditions.first().discountPercent, std::optional<qint64>());
        QCOMPARE(ctrl->conditions.first().discountValue, std::optional<qint64>());
    }

    // ---- tiers ---------------------------------------------------------------------------------

    void closingTheMiddleTierTakesItsEntries() {
        auto* ctrl = form();
        // Type 200 is used because its tiers can hold bought and given items, so both sides can be
        // checked after the removal.
        ctrl->chooseType(200);
        // With one tier there is no close.
        ctrl->removeTier(0);
        QCOMPARE(ctrl->tierCount(), 1);
        ctrl->addTier();
        ctrl->addTier();
        // Each tier gets ids of its own, 10 to 12 for products and 20 to 22 for groups. After tier
        // 1 is removed, index 1 must show 12 and 22; a per-tier list that was not shifted along
        // would still show 11 or 21.
        for (int i = 0; i < 3; ++i) {
            ctrl->setCondition(i, VoucherDetailController::BuySide, productsChosen({tierProduct(10 + i)}));
            ctrl->setCondition(i, VoucherDetailController::GetSide, groupsChosen({tierGroup(20 + i)}));
        }
        ctrl->removeTier(1);
        QCOMPARE(ctrl->tierCount(), 2);
        QCOMPARE(ctrl->buyProductsByTier.size(), 2);
        QCOMPARE(ctrl->getGroupsByTier.size(), 2);
        QCOMPARE(ctrl->itemsText(0, VoucherDetailController::BuySide), QStringLiteral("SP10 - Món 10"));
        QCOMPARE(ctrl->itemsText(1, VoucherDetailController::BuySide), QStringLiteral("SP12 - Món 12"));
        QCOMPARE(ctrl->itemsText(1, VoucherDetailController::GetSide), QStringLiteral("Nhóm 22"));
        // The condition has to move together with the lists. If only one of them did, the card
        // would show one product while the tier held the id of another.
        QCOMPARE(ctrl->conditions.at(1).buyProductProductUnitId, QList<qint64>{12});
    }

    void addingATierIsChecked_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<std::optional<qint64>>("max");
        QTest::addColumn<bool>("withItems");
        // An empty refusal does not always mean that the tier is added. It means no particular
        // text is expected, as in the row for a gift tier without gifts, which is refused all the
        // same.
        QTest::addColumn<QString>("refusal");
        using V = std::optional<qint64>;
        QTest::newRow("bill tier without maximum")
            << 100 << V() << false << QStringLiteral("Giá trị tối đa không được để trống");
        // The gifts are filled in here, so the missing maximum is the only thing left to refuse.
        QTest::newRow("gift tier without maximum")
            << 102 << V() << true << QStringLiteral("Giá trị tối đa không được để trống");
        QTest::newRow("gift tier without gifts") << 102 << V(100000) << false << QString();
        QTest::newRow("bill tier added") << 100 << V(100000) << false << QString();
        // Type 200 has no maximum to demand: the tier is added although the maximum is absent.
        QTest::newRow("product rule added") << 200 << V() << true << QString();
    }
    void addingATierIsChecked() {
        QFETCH(int, type);
        QFETCH(std::optional<qint64>, max);
        QFETCH(bool, withItems);
        QFETCH(QString, refusal);
        auto* ctrl = form();
        ctrl->chooseType(type);
        // The reference is last used before requestAddTier(). Adding to the list may move its
        // elements and leave a reference dangling, so the checks after the call go through
        // ctrl->conditions again.
        PromotionCondition& tier = ctrl->conditions.first();
        // The remaining inputs get valid values, so the outcome of a row depends on the maximum
        // and the items alone.
        tier.minValue = 0;
        tier.maxValue = max;
        tier.discountPercent = 10;
        tier.getQuantity = 1;
        tier.buyQuantity = 1;
        if (withItems) {
            // The two sides get different products, 1 and 2, so the items are distinct whatever
            // the type.
            ctrl->setCondition(0, VoucherDetailController::GetSide, productsChosen({tierProduct(1)}));
            ctrl->setCondition(0, VoucherDetailController::BuySide, productsChosen({tierProduct(2)}));
        }
        // A bill tier, type 100, needs no items. For the gift tier without gifts this gives false,
        // so "added" is false although the refusal text is empty, and the test accepts any
        // reported message.
        const bool validItems = withItems || type == 100;
        ctrl->requestAddTier();
        const bool added = refusal.isEmpty() && validItems;
        QCOMPARE(ctrl->tierCount(), added ? 2 : 1);
        // The per-tier lists must match the tier count after a refusal too, since they are
        // addressed by the same index.
        QCOMPARE(ctrl->getProductsByTier.size(), ctrl->tierCount());
        QCOMPARE(ctrl->buyGroupsByTier.size(), ctrl->tierCount());
        if (!refusal.isEmpty())
            QCOMPARE(lastTierText(app->feedback), refusal);
        else if (!validItems)
            QVERIFY(!app->feedback.calls().isEmpty());
        // The new tier is a blank one of the chosen type. It does not copy the values entered in
        // the tier before it.
        if (added)
            QCOMPARE(ctrl->conditions.last(), PromotionCondition::fromType(*tiers::promotionTypeOf(type)));
    }

    // ---- the picker's result and its exclusions -------------------------------------------------

    void oneSideHoldsProductsOrGroups() {
        auto* ctrl = form();
        ctrl->chooseType(102);
        // Two products go in first, so the later switch to groups has something to clear in both
        // the condition and the per-tier list.
        ctrl->setCondition(0, VoucherDetailController::GetSide,
                           productsChosen({tierProduct(1), tierProduct(2)}));
        const PromotionCondition& tier = ctrl->conditions.first();
        QCOMPARE(tier.getProductProductUnitId, (QList<qint64>{1, 2}));
        // The condition also stores the displayed name of the kind it holds, so this text has to
        // change whenever the side switches between products and groups.
        QCOMPARE(tier.conditionGetContent, std::optional<QString>(QStringLiteral("Sản phẩm")));
        QCOMPARE(ctrl->itemsText(0, VoucherDetailController::GetSide),
                 QStringLiteral("SP1 - Món 1, SP2 - Món 2"));
        // Choosing groups replaces the products instead of joining them: the ids 1 and 2 must
        // leave the condition, and the products must leave getProductsByTier.
        ctrl->setCondition(0, VoucherDetailController::GetSide, groupsChosen({tierGroup(5), tierGroup(6)}));
        QVERIFY(ctrl->conditions.first().getProductProductUnitId.isEmpty());
        QCOMPARE(ctrl->conditions.first().getProductGroupId, (QList<qint64>{5, 6}));
        QVERIFY(ctrl->getProductsByTier.first().isEmpty());
        QCOMPARE(ctrl->itemsText(0, VoucherDetailController::GetSide), QStringLiteral("Nhóm 5, Nhóm 6"));
        QCOMPARE(ctrl->conditions.first().conditionGetContent,
                 std::optional<QString>(QStringLiteral("Nhóm sản phẩm")));
        ctrl->setCondition(0, VoucherDetailController::GetSide, productsChosen({tierProduct(3)}));
        QVERIFY(ctrl->conditions.first().getProductGroupId.isEmpty());
        QVERIFY(ctrl->getGroupsByTier.first().isEmpty());
        // A kind the picker never gives names nothing and changes nothing else.
        ProductResponse odd = productsChosen({tierProduct(4)});
        // Kind 7 is neither products nor groups, so product 4 is not stored and product 3 stays.
        // The name of the kind becomes an empty string that is present, which is not the same as
        // an absent one.
        odd.type = 7;
        ctrl->setCondition(0, VoucherDetailController::GetSide, odd);
        QCOMPARE(ctrl->conditions.first().getProductProductUnitId, QList<qint64>{3});
        QCOMPARE(ctrl->conditions.first().conditionGetContent, std::optional<QString>(QString()));
    }

    void boughtItemsAreBoughtInOneTier() {
        auto* ctrl = form();
        ctrl->chooseType(200);
        ctrl->addTier();
        ctrl->setCondition(0, VoucherDetailController::BuySide,
                           productsChosen({tierProduct(1), tierProduct(2)}));
        // Product 9 is a gift in tier 0. It is here to show that gifts do not count as bought: the
        // exclusions for tier 1 below hold 2 products, not 3.
        ctrl->setCondition(0, VoucherDetailController::GetSide, productsChosen({tierProduct(9)}));
        ctrl->setCondition(1, VoucherDetailController::BuySide, groupsChosen({tierGroup(7)}));
        // A tier's own choice arrives as selected and the purchases of the other tiers as
        // excluded. Tier 1 gets its group 7 as selected and products 1 and 2 of tier 0 as
        // excluded.
        const ProductListArgs buy = ctrl->pickerArgs(1, VoucherDetailController::BuySide);
        QCOMPARE(buy.selectedGroups, QList<ProductGroup>{tierGroup(7)});
        QCOMPARE(buy.excludedProducts.size(), 2);
        QCOMPARE(buy.excludedProducts.first().productProductUnitId, qint64(1));
        QVERIFY(buy.excludedGroups.isEmpty());
        // The same rule seen from tier 0. Its own products 1 and 2 must not be among the
        // exclusions, or the picker would refuse to untick them.
        const ProductListArgs firstBuy = ctrl->pickerArgs(0, VoucherDetailController::BuySide);
        QCOMPARE(firstBuy.selectedProducts.size(), 2);
        QCOMPARE(firstBuy.excludedGroups, QList<ProductGroup>{tierGroup(7)});
        QVERIFY(firstBuy.excludedProducts.isEmpty());
        // Gifts are free in every tier.
        const ProductListArgs gifts = ctrl->pickerArgs(1, VoucherDetailController::GetSide);
        QVERIFY(gifts.excludedProducts.isEmpty() && gifts.excludedGroups.isEmpty());
        // The picker of tier 2 then refuses tier 1's product.
        ProductListControllerImp* sheet = nullptr;
        app->server.on("POST", kPickerProductsPath,
                       FakeReply::json(200, kmt::test::acceptedPage({productJson(1), productJson(3)})));
        // The group route is answered as well, since the arguments hold group 7 and the picker may
        // ask for groups before it is turned to products.
        app->server.on("GET", kPickerGroupsPath, FakeReply::json(200, kmt::test::acceptedPage({})));
        sheet = picker(buy);
        sheet->chooseKind(ProductResponse::productKind);
        QTRY_COMPARE(sheet->rows()->rowCount(), 2);
        // Row 0 is product 1, which tier 0 already buys, so the toggle must be refused: a message
        // for 1000 ms and no tick. Product 3 in row 1 is not excluded.
        sheet->toggle(0);
        QCOMPARE(lastTierText(app->feedback),
                 QStringLiteral("Sản phẩm khuyến mại đã trùng với điều kiện của giá trị khuyến mại khác"));
        QCOMPARE(app->feedback.calls().last().durationMs, 1000);
        QVERIFY(sheet->selectedProducts.isEmpty());
    }

    void pickedItemsReachTheTierThroughTheSheet() {
        // The real routes are needed because openPicker() navigates to the picker's page, and
        // openSheet() finds the controller through that page.
        app->navigator.addRoutes(kmt::voucher::RoutePageVoucher::route());
        app->server.on("GET", kPickerGroupsPath,
                       FakeReply::json(200, kmt::test::acceptedPage({groupJson(4, {1, 2})})));
        auto* ctrl = form(false);
        ctrl->chooseType(102);
        // Dismissed: the tier stays as it was.
        ctrl->openPicker(0, VoucherDetailController::GetSide);
        QTRY_VERIFY(openSheet());
        auto* sheet = openSheet();
        QTRY_COMPARE(sheet->listItem()->count(), 1);
        // The group is ticked before going back to show that a tick alone does not reach the tier;
        // it takes confirm().
        sheet->toggle(0);
        app->navigator.back();
        QTRY_VERIFY(!openSheet());
        // Opening the picker counts as a running action until its result has been dealt with.
        // Without this wait, the check that the tier is unchanged could pass before the dismissal
        // was handled.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QVERIFY(ctrl->conditions.first().getProductGroupId.isEmpty());
        // Confirmed: the ticked group.
        ctrl->openPicker(0, VoucherDetailController::GetSide);
        QTRY_VERIFY(openSheet());
        // The controller is fetched again because the earlier pointer belongs to the page that was
        // closed.
        sheet = openSheet();
        // A new sheet starts from the tier's lists again: nothing ticked.
        QVERIFY(sheet->tickedKeys().isEmpty());
        QTRY_COMPARE(sheet->listItem()->count(), 1);
        sheet->toggle(0);
        // confirm() hands the ticked group back to the waiting form. The tier may be read only
        // once no action is running.
        sheet->confirm();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->conditions.first().getProductGroupId, QList<qint64>{4});
        QCOMPARE(ctrl->itemsText(0, VoucherDetailController::GetSide), QStringLiteral("Nhóm 4"));
    }

    // ---- the detail's texts -------------------------------------------------------------------

    void detailTierTexts_data() {
        // The row column is the position within the card: 0 is the minimum, 1 the maximum, and 2
        // the discount or the gift quantity. Changing the order of the card's rows breaks these
        // expectations.
        QTest::addColumn<int>("type");
        QTest::addColumn<QJsonObject>("tier");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bill tier without maximum")
            << 100 << QJsonObject{{"minValue", 100000}, {"discountType", true}, {"discountPercent", 10}} << 1
            << QString();
        QTest::newRow("bill tier minimum") << 100 << QJsonObject{{"minValue", 100000}, {"discountType", true}}
                                           << 0 << QStringLiteral("100,000 ₫");
        // In the tier's JSON, discountType is a boolean: true means percent and false means money,
        // which also decides whether the shown number ends in % or ₫.
        QTest::newRow("bill tier in money")
            << 100 << QJsonObject{{"minValue", 0}, {"discountType", false}, {"discountValue", 20000}} << 2
            << QStringLiteral("20,000 ₫");
        // Here the percent arrives in discountValue and discountPercent is missing. The card must
        // still read it as 10%, not as an amount of 10 ₫.
        QTest::newRow("product rule percent written in the value")
            << 200 << QJsonObject{{"discountType", true}, {"discountValue", 10}} << 2
            << QStringLiteral("10%");
        QTest::newRow("product rule in money")
            << 200 << QJsonObject{{"discountType", false}, {"discountValue", 5000}} << 2
            << QStringLiteral("5,000 ₫");
        // An absent quantity is shown as nothing, not as 0.
        QTest::newRow("gift quantity absent") << 102 << QJsonObject{{"minValue", 0}} << 2 << QString();
    }
    void detailTierTexts() {
        QFETCH(int, type);
        QFETCH(QJsonObject, tier);
        QFETCH(int, row);
        QFETCH(QString, shown);
        tiers::VoucherResponse v;
        v.id = 5;
        v.type = type;
        // The tier goes through fromJson() first, so these rows cover the reading of the server's
        // fields together with the text made from them.
        v.conditions = {PromotionCondition::fromJson(tier)};
        auto* ctrl = app->adopt(new VoucherDetailControllerImp(app->services(true), &app->clock, v));
        const QVariantList cards = ctrl->tierCards();
        QCOMPARE(cards.size(), 1);
        // A card is a list of rows, and each row is a map with a label and a value.
        QCOMPARE(cards.first().toList().at(row).toMap().value("value").toString(), shown);
    }

    void detailItemsAreThoseTheTierNames() {
        tiers::VoucherResponse v;
        v.type = 102;
        PromotionCondition c = PromotionCondition::fromType(PromotionTypeEnum::t102);
        // The condition names product 1 while the tier's list below also holds product 2. The card
        // must show what the condition names, so product 2 has to be left out.
        c.getProductProductUnitId = {1};
        v.conditions = {c};
        kmt::HistoryUsage use;
        use.billCode = QStringLiteral("HD0001");
        use.billValue = 150000;
        v.historyUsage = QList<kmt::HistoryUsage>{use};
        auto* ctrl = app->adopt(new VoucherDetailControllerImp(app->services(true), &app->clock, v));
        ctrl->conditions = v.conditions;
        // The lists are fitted to the one condition before getProductsByTier[0] is written,
        // because indexing an empty list is out of range.
        ctrl->fitTierLists();
        ctrl->getProductsByTier[0] = {tierProduct(1), tierProduct(2)};
        const QVariantList card = ctrl->tierCards().first().toList();
        QCOMPARE(card.at(3).toMap().value("label").toString(), QStringLiteral("Nhóm/Sản phẩm khuyến mại"));
        QCOMPARE(card.at(3).toMap().value("value").toString(), QStringLiteral("SP1 - Món 1"));
        const QVariantList history = ctrl->historyCards().first().toList();
        QCOMPARE(history.first().toMap().value("label").toString(), QStringLiteral("Mã chương trình"));
        QCOMPARE(history.first().toMap().value("value").toString(), QStringLiteral("HD0001"));
        QCOMPARE(history.at(4).toMap().value("value").toString(), QStringLiteral("150,000 ₫"));
        // For this type 102 voucher the result is an invalid QVariant, while the bare type 100
        // voucher below gives false. A page has to tell "no such row" from "off".
        QCOMPARE(ctrl->detailAutoApply(), QVariant());
        // Nothing to show: no tiers, no uses.
        tiers::VoucherResponse bare;
        bare.type = 100;
        auto* empty = app->adopt(new VoucherDetailControllerImp(app->services(true), &app->clock, bare));
        QVERIFY(empty->tierCards().isEmpty());
        QVERIFY(empty->historyCards().isEmpty());
        QCOMPARE(empty->detailAutoApply(), QVariant(false));
    }

    // ---- the pages' actions --------------------------------------------------------------------

    void leavingAsksOnceATypeWasChosen() {
        // A plain view is enough for the route, since the test reads just the navigation depth and
        // the recorded prompts.
        app->navigator.addRoutes(
            {{QStringLiteral("/tier_form"), QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"))}});
        auto* ctrl = form(false);
        app->navigator.open(QStringLiteral("/tier_form"));
        QCOMPARE(app->navigator.depth(), 1);
        // Nothing has been chosen yet, so the page closes without a prompt.
        ctrl->requestLeave();
        QTRY_COMPARE(app->navigator.depth(), 0);
        QVERIFY(app->feedback.callsOf(QStringLiteral("confirm")).isEmpty());
        app->navigator.open(QStringLiteral("/tier_form"));
        ctrl->chooseType(100);
        ctrl->setCode(QStringLiteral("KM1"));
        ctrl->requestLeave();
        // The check below expects that nothing happens, so time has to pass first. A wrong close
        // would come a little later, and a polling check would succeed at once on the depth of 1.
        QTest::qWait(50);
        QCOMPARE(app->navigator.depth(), 1);
        const auto asked = app->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, QStringLiteral("promotion_discardChanges"));
        // The recorded prompt keeps its action, and running it plays the part of the user's
        // confirmation. Until then the page has to stay open.
        asked.first().action();
        QTRY_COMPARE(app->navigator.depth(), 0);
        // Discarding also empties the form, since the controller outlives the page here and would
        // otherwise bring the old code and tiers back.
        QCOMPARE(ctrl->code(), QString());
        QCOMPARE(ctrl->tierCount(), 0);
        // Clearing does not make it untouched again.
        QVERIFY(!ctrl->untouched());
    }

    // Code 0901 allows creating and 0903 allows updating. Each row grants exactly one of them, so
    // neither right can make up for the other.
    void savingPassesItsGate_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("granted");
        QTest::addColumn<bool>("sent");
        QTest::newRow("create with 0901") << false << QStringLiteral("0901") << true;
        QTest::newRow("create with 0903 only") << false << QStringLiteral("0903") << false;
        QTest::newRow("update with 0903") << true << QStringLiteral("0903") << true;
        QTest::newRow("update with 0901 only") << true << QStringLiteral("0901") << false;
    }
    void savingPassesItsGate() {
        QFETCH(bool, edit);
        QFETCH(QString, granted);
        QFETCH(bool, sent);
        // This takes the place of the full set granted in init(), so the single code is what the
        // form sees.
        app->permission.grantFromLogin({granted});
        const QJsonObject ok = kmt::test::accepted();
        // Both routes are answered, so a save sent to the wrong one would still be recorded.
        app->server.on("POST", QStringLiteral("/api/client/page/voucher/create"), FakeReply::json(200, ok));
        app->server.on("PUT", QStringLiteral("/api/client/page/voucher/update"), FakeReply::json(200, ok));
        std::optional<tiers::VoucherResponse> v;
        if (edit) {
            v = tiers::VoucherResponse{};
            v->id = 8;
            v->type = 100;
            v->conditions = {PromotionCondition::fromType(PromotionTypeEnum::t100)};
        }
        auto* ctrl = app->start(new VoucherDetailControllerImp(app->services(true), &app->clock, v));
        // Whatever the controller starts on its own has to finish first, or the later wait for
        // idle would not speak for the save alone.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        ctrl->chooseType(100);
        ctrl->conditions.first().minValue = 0;
        ctrl->conditions.first().discountPercent = 10;
        ctrl->setName(QStringLiteral("Giảm 10%"));
        // An empty code is refused by the header before anything else.
        ctrl->setCode(QString());
        ctrl->save();
        // A new promotion checks its header first; an edited one its right first.
        QCOMPARE(ctrl->codeError().isEmpty(), edit && !sent);
        if (!ctrl->codeError().isEmpty())
            QCOMPARE(ctrl->codeError(), QStringLiteral("Mã chương trình không được để trống!"));
        ctrl->setCode(QStringLiteral("KM10"));
        ctrl->save();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Both saves are counted together. The first must send nothing because of its empty code,
        // so a permitted row ends with one request and a refused one with none.
        const qsizetype calls =
            app->server.requestsTo("POST", QStringLiteral("/api/client/page/voucher/create")).size() +
            app->server.requestsTo("PUT", QStringLiteral("/api/client/page/voucher/update")).size();
        QCOMPARE(calls, sent ? 1 : 0);
        QCOMPARE(ctrl->codeError(), QString());
    }

    void aHeaderOfBlanksIsRefused_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("codeError");
        QTest::addColumn<QString>("nameError");
        const QString codeEmpty = QStringLiteral("Mã chương trình không được để trống!");
        const QString nameEmpty = QStringLiteral("Tên chương trình không được để trống!");
        // Three spaces count as no code. The name is valid in this row, so its error must stay
        // empty.
        QTest::newRow("code of blanks")
            << QStringLiteral("   ") << QStringLiteral("Giảm 10%") << codeEmpty << QString();
        QTest::newRow("name of blanks")
            << QStringLiteral("KM10") << QStringLiteral(" \t ") << QString() << nameEmpty;
        // Both errors are expected from a single save, so the check must not stop at the first
        // empty field.
        QTest::newRow("both empty") << QString() << QString() << codeEmpty << nameEmpty;
    }
    void aHeaderOfBlanksIsRefused() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        // The right to create is held and the tier below is complete, which leaves the header as
        // the reason for a refusal.
        app->permission.grantFromLogin({QStringLiteral("0901")});
        app->server.on("POST", QStringLiteral("/api/client/page/voucher/create"),
                       FakeReply::json(200, kmt::test::accepted()));
        auto* ctrl =
            app->start(new VoucherDetailControllerImp(app->services(true), &app->clock, std::nullopt));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        ctrl->chooseType(100);
        ctrl->conditions.first().minValue = 0;
        ctrl->conditions.first().discountPercent = 10;
        ctrl->setCode(code);
        ctrl->setName(name);
        ctrl->save();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // No request is expected, so a wrong one gets time to reach the server before the count is
        // taken.
        QTest::qWait(50);
        // QTEST compares with the column of that name in the current row, which is why the two
        // error columns are not fetched above.
        QTEST(ctrl->codeError(), "codeError");
        QTEST(ctrl->nameError(), "nameError");
        QVERIFY(app->server.requestsTo("POST", QStringLiteral("/api/client/page/voucher/create")).isEmpty());
    }

    void deleteAsksAndApplyOpensTheSheet() {
        // These two codes are the only rights held while applying and deleting both go through.
        app->permission.grantFromLogin({QStringLiteral("0904"), QStringLiteral("0905")});
        app->navigator.addRoutes(
            {{kmt::route_names::promotionApply, QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"))}});
        const QJsonObject ok = kmt::test::accepted();
        app->server.on("PUT", QStringLiteral("/api/client/page/voucher/delete/8"), FakeReply::json(200, ok));
        tiers::VoucherResponse v;
        v.id = 8;
        v.type = 100;
        auto* ctrl = app->start(new VoucherDetailControllerImp(app->services(true), &app->clock, v));
        ctrl->apply();
        QCOMPARE(app->navigator.currentRoute(), QString(kmt::route_names::promotionApply));
        ctrl->askDelete();
        const auto asked = app->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, QStringLiteral("promotion_confirmDelete"));
        // Asking must not delete anything yet. The request is sent only when the prompt's action
        // is run below.
        QVERIFY(app->server.requestsTo("PUT", QStringLiteral("/api/client/page/voucher/delete/8")).isEmpty());
        asked.first().action();
        QTRY_COMPARE(
            app->server.requestsTo("PUT", QStringLiteral("/api/client/page/voucher/delete/8")).size(), 1);
        // Without the right nothing is asked.
        app->permission.grantFromLogin({});
        // The earlier prompt is still on record, so it is cleared first; otherwise the check for
        // no prompt would find the old one.
        app->feedback.clear();
        ctrl->askDelete();
        QVERIFY(app->feedback.callsOf(QStringLiteral("confirm")).isEmpty());
    }

    void tabletKeepsOneNewPromotionForm() {
        const QJsonObject page = kmt::test::acceptedPage(QJsonArray{QJsonObject{
            {"id", 3}, {"name", "KM"}, {"status", 1}, {"type", 100}, {"startTime", "2025-03-01"}}});
        app->server.on("GET", QStringLiteral("/api/client/page/voucher/get-with-paging"),
                       FakeReply::json(200, page));
        auto* list = app->start(new tiers::VoucherListControllerImp(app->services(true), &app->clock));
        // The explicit type argument registers the list under its base type, not under the Imp
        // class that the pointer has.
        app->registry.put<tiers::VoucherListController>(list);
        QTRY_COMPARE(list->rows()->rowCount(), 1);
        list->addPromotion();
        // The pointer is kept so that the test can later tell whether the same form came back or a
        // new one was made.
        auto* creator = list->pane();
        QVERIFY(creator);
        creator->setCode(QStringLiteral("KM-NEW"));
        list->openPromotion(0);
        // Opening a promotion must show another form and leave the new one alive, because its
        // unsaved code is expected back afterwards.
        QVERIFY(list->pane() && list->pane() != creator);
        QCOMPARE(list->pane()->name(), QStringLiteral("KM"));
        // Adding again returns to the form begun earlier, with the code typed into it, instead of
        // starting an empty one.
        list->addPromotion();
        QCOMPARE(list->pane(), creator);
        QCOMPARE(creator->code(), QStringLiteral("KM-NEW"));
        // Cancel: the form emptied, the list again from page 0, the prompt.
        const qsizetype asked =
            app->server.requestsTo("GET", QStringLiteral("/api/client/page/voucher/get-with-paging")).size();
        creator->cancel();
        QCOMPARE(creator->code(), QString());
        QCOMPARE(list->paneMode(), int(tiers::VoucherListController::Prompt));
        QTRY_COMPARE(
            app->server.requestsTo("GET", QStringLiteral("/api/client/page/voucher/get-with-paging")).size(),
            asked + 1);
    }

    // ---- the picker itself ----------------------------------------------------------------------

    void pickerStartsOnTheKindItHolds() {
        app->server.on("POST", kPickerProductsPath,
                       FakeReply::json(200, kmt::test::acceptedPage({productJson(5)})));
        // The group route is answered although it must stay unused. The check further down that no
        // group page was asked for then rests on the record of requests, not on a missing reply.
        app->server.on("GET", kPickerGroupsPath,
                       FakeReply::json(200, kmt::test::acceptedPage({groupJson(8, {5})})));
        ProductListArgs args;
        args.selectedProducts = {tierProduct(5)};
        auto* sheet = picker(args);
        QCOMPARE(sheet->productType(), int(ProductResponse::productKind));
        QVERIFY(sheet->hasProducts());
        QTRY_COMPARE(sheet->rows()->rowCount(), 1);
        // The selected product is ticked without a toggle. Ticked keys are compared as numbers in
        // a QVariantList, hence 5.0 for unit 5.
        QCOMPARE(sheet->tickedKeys(), QVariantList{5.0});
        const QJsonObject body =
            QJsonDocument::fromJson(app->server.requestsTo("POST", kPickerProductsPath).first().body)
                .object();
        // Pages hold 20 rows and are counted from 0.
        QCOMPARE(body.value(u"size").toInt(), 20);
        QCOMPARE(body.value(u"page").toInt(), 0);
        QCOMPARE(body.value(u"keyword").toString(), QString());
        QCOMPARE(body.value(u"comId").toInt(), 2001);
        QVERIFY(app->server.requestsTo("GET", kPickerGroupsPath).isEmpty());
        // Unticked, the group row may be chosen again.
        sheet->toggle(0);
        QVERIFY(!sheet->hasProducts());
        // A blank search asks with the keyword "".
        sheet->search(QStringLiteral("   "));
        // The wait is for the second request, so last() below reads the body of the search and not
        // that of the first load.
        QTRY_COMPARE(app->server.requestsTo("POST", kPickerProductsPath).size(), 2);
        const QJsonObject searched =
            QJsonDocument::fromJson(app->server.requestsTo("POST", kPickerProductsPath).last().body).object();
        QCOMPARE(searched.value(u"keyword").toString(), QString());
        QVERIFY(!sheet->isSearchText());
        // The response holds the ticks of the kind shown.
        sheet->toggle(0);
        QCOMPARE(sheet->response().products.size(), 1);
        QCOMPARE(sheet->response().type, int(ProductResponse::productKind));
    }

    void excludedGroupRefusesWhatTouchesIt_data() {
        QTest::addColumn<QJsonObject>("row");
        // Kind 1 is products and 0 is groups, the same numbers that chooseKind() takes and that a
        // row reports.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("chosenBefore");
        QTest::addColumn<bool>("refused");
        // Group 1 (products 10, 11) is used by another tier; so is product unit 30.
        QTest::newRow("product of the group") << productJson(12, {1}) << 1 << false << true;
        QTest::newRow("the excluded product") << productJson(30) << 1 << false << true;
        // The exclusion wins over the wish to untick: the tick on product 30 stays and the message
        // appears.
        QTest::newRow("unticking an excluded chosen product") << productJson(30) << 1 << true << true;
        QTest::newRow("free product") << productJson(40, {2}) << 1 << false << false;
        QTest::newRow("the group itself") << groupJson(1, {10}) << 0 << false << true;
        // Group 2 itself is not excluded, but it contains product 11 of the excluded group 1. One
        // shared product is enough, and 99 does not save it.
        QTest::newRow("group sharing a product") << groupJson(2, {11, 99}) << 0 << false << true;
        QTest::newRow("free group") << groupJson(3, {50}) << 0 << false << false;
    }
    void excludedGroupRefusesWhatTouchesIt() {
        QFETCH(QJsonObject, row);
        QFETCH(int, kind);
        QFETCH(bool, chosenBefore);
        QFETCH(bool, refused);
        app->server.on("POST", kPickerProductsPath, FakeReply::json(200, kmt::test::acceptedPage({row})));
        app->server.on("GET", kPickerGroupsPath, FakeReply::json(200, kmt::test::acceptedPage({row})));
        ProductListArgs args;
        args.excludedGroups = {tierGroup(1, {10, 11})};
        args.excludedProducts = {tierProduct(30)};
        if (chosenBefore)
            args.selectedProducts = {tierProduct(30)};
        auto* sheet = picker(args);
        sheet->chooseKind(kind);
        QTRY_COMPARE(sheet->rows()->rowCount(), 1);
        // Both routes answer with one row, so the row count cannot tell which kind is shown. The
        // kind of the row settles it.
        QCOMPARE(sheet->rows()->at(0).kind, kind);
        const QVariantList before = sheet->tickedKeys();
        sheet->toggle(0);
        // Comparing the ticks before and after covers both outcomes: equal means refused,
        // different means the toggle went through. It also suits the row that begins with product
        // 30 ticked.
        QCOMPARE(sheet->tickedKeys() == before, refused);
        QCOMPARE(lastTierText(app->feedback) == qtTrId("promotion_duplicateGetProduct"), refused);
    }

    void anOlderAnswerIsDropped() {
        // The product page is slow; the kind changes before it arrives.
        app->server.on("POST", kPickerProductsPath,
                       FakeReply::json(200, kmt::test::acceptedPage({productJson(1)}), 300));
        app->server.on("GET", kPickerGroupsPath,
                       FakeReply::json(200, kmt::test::acceptedPage({groupJson(4, {})})));
        ProductListArgs args;
        // A selected product makes the picker start on products, so the slow request, delayed by
        // 300 ms, is the first to leave.
        args.selectedProducts = {tierProduct(1)};
        auto* sheet = picker(args);
        // The products are cleared because the group row can be chosen only when none are held.
        sheet->selectedProducts.clear();
        sheet->chooseKind(ProductResponse::groupKind);
        // Waits for both requests, so the late product answer has arrived by the time the rows are
        // checked. Checking earlier would not show whether it was dropped.
        QTRY_COMPARE(sheet->runningActions(), 0);
        QCOMPARE(sheet->rows()->rowCount(), 1);
        // Either page would leave one row, so the kind shows that the group page was kept and not
        // replaced by the late one.
        QCOMPARE(sheet->rows()->at(0).kind, int(ProductResponse::groupKind));
        QCOMPARE(sheet->pageIndex(), 0);
    }

    void aRefusedPageKeepsTheRowsAndSaysWhy() {
        // The replies are handed out in order: the first load gets two groups and the refresh gets
        // the refusal. The refusal comes with HTTP status 200, so it has to be recognised from the
        // body.
        app->server.queue(
            "GET", kPickerGroupsPath,
            {FakeReply::json(200, kmt::test::acceptedPage({groupJson(4, {}), groupJson(5, {})})),
             FakeReply::json(200, kmt::test::refusedSaying("400", QStringLiteral("Máy chủ bận")))});
        auto* sheet = picker({});
        QTRY_COMPARE(sheet->rows()->rowCount(), 2);
        sheet->refresh();
        QTRY_COMPARE(sheet->runningActions(), 0);
        // The two groups from the first load must survive the failed refresh, so rows may not be
        // cleared before a good page has arrived.
        QCOMPARE(sheet->rows()->rowCount(), 2);
        QCOMPARE(lastTierText(app->feedback), QStringLiteral("Máy chủ bận"));
    }

    void groupReadsAndWritesInItsOrder() {
        // The name is missing and updateTime is not a date, so one call covers a full field, an
        // absent one and an unreadable one.
        const ProductGroup g = ProductGroup::fromJson(QJsonObject{{"id", 3},
                                                                  {"comId", 2001},
                                                                  {"createTime", "2025-03-01T08:00:00"},
                                                                  {"updateTime", "hôm qua"},
                                                                  {"productIds", QJsonArray{1, 2}},
                                                                  {"productCount", 2}});
        QCOMPARE(g.name, QString());
        QVERIFY(g.createTime);
        // An unreadable time becomes absent instead of failing the whole group; it is then written
        // as null below.
        QVERIFY(!g.updateTime);
        QCOMPARE(g.productIds, (QList<qint64>{1, 2}));
        // The whole text is compared because the order of the keys matters here, and a QJsonObject
        // would sort them. Absent fields are written as null, and the time gains its milliseconds:
        // 08:00:00 becomes 08:00:00.000.
        QCOMPARE(QString::fromUtf8(g.toJsonText()),
                 QStringLiteral(
                     R"({"id":3,"comId":2001,"name":"","description":null,"productCount":2,)"
                     R"("createTime":"2025-03-01T08:00:00.000","updateTime":null,"productIds":[1,2]})"));
        QVERIFY(ProductGroup::fromJson({}).productIds.isEmpty());
    }
};

// Supplies main() and the application object. The moc include after it is needed because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPromotionTiers)
#include "tst_promotion_tiers.moc"
