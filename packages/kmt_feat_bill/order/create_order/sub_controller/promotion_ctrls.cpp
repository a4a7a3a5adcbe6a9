/*
 * Matches the promotions loaded for a customer with the order's products, offers the resulting
 * gifts on the voucher page and writes the page's answer back into the order. A load first gathers
 * the conditions and the ids they name, then fetches those products and groups, then copies the
 * matching conditions onto the grid and the cart. Opening the voucher page builds its argument
 * from these lists; its result adds vouchers, then gifts, then recomputes the totals, each step
 * reading what the one before left. All of it works on the one order state reached through the
 * page's lines, which holds the cart, the grid and the applied vouchers. Withdrawal works the
 * other way, taking vouchers and gifts out once their conditions fail or the customer's promotions
 * are dropped.
 */
#include "kmt_feat_bill/order/create_order/sub_controller/promotion_ctrls.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/calc/update_list.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/create_order/controller/order_voucher_sheets.h"
#include "kmt_feat_bill/order/create_order/voucher/voucher_ctrl.h"

#include <QHash>
#include <QRandomGenerator>

#include <exception>

namespace kmt::bill {

namespace {

// The two kinds that give products. Their conditions go through the product fetch in
// getTypeVoucher, and their texts stay out of the joined voucher name in setDiscountVoucher.
bool promoGiftType(int type) {
    return type == VoucherKind::billGiftTiers || type == VoucherKind::buyAndGet;
}

// The product groups of a product: its groups' ids, else its single group.
QList<qint64> promoGroupsOf(const OrderProductMB& p) {
    QList<qint64> out;
    // A non-empty group list wins outright: groups [4, one without an id] with groupId 9 give [4],
    // and groups that all lack an id give an empty list, not 9.
    if (!p.groups.isEmpty()) {
        for (const ProductGroups& g : p.groups)
            if (g.id)
                out.append(*g.id);
    } else if (p.groupId) {
        out.append(*p.groupId);
    }
    return out;
}

// An empty list on either side shares nothing, so a condition that names no group cannot match
// through groups.
bool promoSharesAny(const QList<qint64>& a, const QList<qint64>& b) {
    return std::any_of(b.cbegin(), b.cend(), [&a](qint64 id) { return a.contains(id); });
}

// Puts `c` in `list` in place of the condition of the same programme, or at its end.
void promoMergeByProgramme(QList<Conditions>& list, const Conditions& c) {
    // The programme ids are compared as optionals, so two conditions without one count as the same
    // programme. A replacement keeps its place: [7, 9] merged with a new 7 stays in that order.
    for (Conditions& existing : list)
        if (existing.idVoucher == c.idVoucher) {
            existing = c;
            return;
        }
    list.append(c);
}

// The copy goes through JSON, so it carries just the fields that toJson writes and fromJson reads
// back.
OrderProductMB promoJsonCopy(const OrderProductMB& p) {
    return OrderProductMB::fromJson(p.toJson());
}

// The line's conditions, each carrying the line's quantity as the buy quantity from which the
// gift picker derives the gifts allowed: in the candidate's list as well as in its own condition,
// since the picker reads the list.
QList<Conditions> promoWithBuyQuantity(const OrderProductMB& line) {
    // Works on a copy, leaving the line's own conditions as they were. A line of 6 hands out
    // conditions with a buy quantity of 6; a line without a list hands out none.
    QList<Conditions> conditions = line.listCondition.value_or(QList<Conditions>());
    for (Conditions& c : conditions)
        c.primaryQuantity = line.quantity;
    return conditions;
}

// The products of `source` that a condition of the line gives, found through the condition's
// `idsOf` (its gift units or groups) against each product's `keyOf`: a fresh copy per match,
// carrying that condition and the line's conditions.
template <typename IdsOf, typename KeyOf>
QList<OrderProductMB> promoCandidates(const QList<OrderProductMB>& source, const OrderProductMB& line,
                                      IdsOf idsOf, KeyOf keyOf) {
    QList<OrderProductMB> out;
    if (!line.listCondition)
        return out;
    const QList<Conditions> conditions = promoWithBuyQuantity(line);
    // A product comes out once per matching id: given by two conditions, it yields two candidates,
    // each with its own condition. A product whose key is unset equals no id and is passed over.
    for (const OrderProductMB& e : source)
        for (const Conditions& c : conditions)
            for (qint64 id : idsOf(c)) {
                if (keyOf(e) != id)
                    continue;
                OrderProductMB match = e;
                match.conditions = c;
                match.listCondition = conditions;
                out.append(promoJsonCopy(match));
            }
    return out;
}

} // namespace

// ---- PromotionHanlingCtrl: loading ----------------------------------------------------------------

PromotionHanlingCtrl::PromotionHanlingCtrl(Ports ports, const FeatureServices& features,
                                           std::shared_ptr<OrderVoucherSheets> vouchers,
                                           BaseController& owner)
    : cardVoucherRepository(features.request, &owner), m_page(ports), m_features(features),
      m_vouchers(std::move(vouchers)) {}

// Missing app info or a missing setting counts as off; the value 1 alone turns promotions on.
bool PromotionHanlingCtrl::voucherApplies() const {
    const AppInfor* info = m_features.appInfor;
    return info && info->lastCompany.voucherApply.value_or(0) == 1;
}

// The first load runs with customer id 0, the value that stands for no chosen customer in
// initData.
Action<> PromotionHanlingCtrl::getDataInit() {
    co_await getVoucherPromotion(0);
}

Action<> PromotionHanlingCtrl::getVoucherPromotion(qint64 customerId) {
    // With the setting off the method leaves before the clearing below, so the lists stay as they
    // are and nothing is published.
    if (!voucherApplies())
        co_return;
    // A load starts afresh: nothing of an earlier load (or customer) is counted again.
    listConditionPromotion.clear();
    listProductIds.clear();
    listGroupIds.clear();
    listProductType200.clear();
    listProductGroupType200.clear();
    listProductType102.clear();
    // addListVoucherOrder appends to this list, so without the clearing a second load would offer
    // each bill promotion twice.
    m_page.lines.orderCalc().listVoucherPromotion.clear();

    VoucherRequest request;
    request.customerId = customerId;
    // Awaited outside the try: an exception from the request itself ends the load here, with the
    // lists above already empty. A refusal, found by dataOrThrow, lets the later steps run.
    BaseResponseBoList<Voucher> reply = co_await cardVoucherRepository.getAllVoucher(request);
    try {
        QList<Voucher> answered = std::move(reply).dataOrThrow();
        // The loader lists what the bill may use: everything, buy-and-get included.
        const VoucherArgument loader;
        // Emptied after dataOrThrow has returned; any earlier, a refusal would lose the list it is
        // meant to keep.
        listVoucherLoaded.clear();
        for (Voucher& v : answered)
            if (acceptVoucher(v, loader))
                listVoucherLoaded.append(std::move(v));
    } catch (const ResponseRefused&) {
        // A refused query keeps the last list; the steps below run on it.
    }
    addListVoucherOrder();
    co_await getTypeVoucher(customerId);
}

void PromotionHanlingCtrl::addListVoucherOrder() {
    OrderCalcState& calc = m_page.lines.orderCalc();
    QList<Voucher> type100;
    // Iterates over copies, so the selection set below goes into the offered list and the loaded
    // list stays unmarked.
    for (Voucher v : std::as_const(listVoucherLoaded)) {
        if (v.type != VoucherKind::billDiscountTiers)
            continue;
        // A new order starts with every bill-value promotion on, an edited one with those it
        // was saved with.
        const qint64 id = v.id;
        // For an edited order with voucher 12 applied, loaded vouchers 12 and 15 come out as
        // selected and not selected. For a new order both are selected.
        v.isSelected =
            !calc.isUpdate || std::any_of(calc.listVoucher.cbegin(), calc.listVoucher.cend(),
                                          [id](const Voucher& applied) { return applied.id == id; });
        type100.append(v);
    }
    calc.listVoucherPromotion.append(type100);
    // The offered list was emptied at the start of the load, so being empty here means this
    // customer has no bill-value promotion, and those still applied to the order must go too.
    if (calc.listVoucherPromotion.isEmpty())
        calc.listVoucher.removeIf([](const Voucher& v) { return v.type == VoucherKind::billDiscountTiers; });
}

Action<> PromotionHanlingCtrl::getTypeVoucher(qint64 customerId) {
    QList<Voucher> gifts;
    for (const Voucher& v : std::as_const(listVoucherLoaded))
        if (promoGiftType(v.type))
            gifts.append(v);
    // The conditions of every gift programme are gathered before the single fetch, because
    // attaching them later searches the whole collected list. Without gift programmes nothing is
    // fetched, but the publish still shows the bill promotions.
    if (!gifts.isEmpty()) {
        for (qsizetype i = 0; i < gifts.size(); ++i)
            getListProdVoucher(gifts, i, customerId);
        co_await getDataProd();
    }
    m_page.lines.publish();
}

void PromotionHanlingCtrl::getListProdVoucher(const QList<Voucher>& vouchers, qsizetype index,
                                              qint64 customerId) {
    const Voucher& voucher = vouchers.at(index);
    for (Conditions c : voucher.conditions) {
        // The line's gift button shows only for conditions loaded for the current customer.
        c.customerId = customerId;
        // Conditions of different programmes end up in one flat list; this id is what later leads
        // from a condition back to its voucher.
        c.idVoucher = voucher.id;
        c.isFixedQuantity = voucher.differentExtConditions
                                ? std::optional<bool>(voucher.differentExtConditions->isFixedQuantity)
                                : std::nullopt;
        listConditionPromotion.append(c);
        // Both sides are asked for, the products given and the products bought, since
        // addListPromotion tests each fetched product against either side.
        listProductIds.append(c.getProductProductUnitId);
        listProductIds.append(c.buyProductProductUnitId);
        listGroupIds.append(c.getProductGroupId);
        listGroupIds.append(c.buyProductGroupId);
    }
}

// Drops repeated ids and keeps the order of first appearance: [5, 8, 5] is sent as [5, 8]. Without
// an app box or a company id the request carries company 0.
ProductVoucherRequest PromotionHanlingCtrl::initRequest(const QList<qint64>& ids) const {
    ProductVoucherRequest request;
    QSet<qint64> seen;
    for (qint64 id : ids)
        if (!seen.contains(id)) {
            seen.insert(id);
            request.ids.append(id);
        }
    const AppBox* box = m_features.appBox;
    request.comId = box ? box->comId().value_or(0) : 0;
    return request;
}

Action<> PromotionHanlingCtrl::getDataProd() {
    // Both lookups go out whatever the shop's promotion setting and even with no id to ask: the
    // server answers them as it always has.
    const ProductVoucherRequest productRequest = initRequest(listProductIds);
    BaseResponseBoList<OrderProductMB> products =
        co_await cardVoucherRepository.getProductByIds(productRequest);
    // Stays empty after a refusal, which makes addListProduct return at once while the groups are
    // still asked for and applied.
    QList<OrderProductMB> fetched;
    try {
        fetched = std::move(products).dataOrThrow();
    } catch (const ResponseRefused&) {
        // Refused: no product gets a condition from this fetch; nothing to tell.
    }
    const ProductVoucherRequest groupRequest = initRequest(listGroupIds);
    // The group answer's status is not looked at: its groups count whatever it says. An answer
    // that never came yields no group, but the products fetched before it keep their conditions.
    QList<VoucherProdGroup> fetchedGroups;
    // Holds the failure until the fetched products have been applied, then it is thrown on. The
    // caller still hears of it, and getTypeVoucher's own publish is skipped, applyFetched having
    // published already.
    std::exception_ptr groupsLost;
    try {
        BaseResponseBoList<VoucherProdGroup> groups =
            co_await cardVoucherRepository.getProductGroupByIds(groupRequest);
        fetchedGroups = std::move(groups.data);
    } catch (const ActionCancelled&) {
        // The page has closed (its controller may be gone): nothing more is applied to it.
        throw;
    } catch (...) {
        groupsLost = std::current_exception();
    }
    applyFetched(std::move(fetched), fetchedGroups);
    if (groupsLost)
        std::rethrow_exception(groupsLost);
}

void PromotionHanlingCtrl::applyFetched(QList<OrderProductMB> products,
                                        const QList<VoucherProdGroup>& groups) {
    // Only the grid rows a condition reaches change: the publish compares no others.
    m_page.lines.beginGridEdit();
    listProductGroupType200.clear();
    // Products go before groups: addData overwrites, so a unit found in both lists ends with the
    // conditions of the group list.
    addListProduct(products);
    for (const VoucherProdGroup& group : groups) {
        if (group.products.isEmpty())
            continue;
        // A copy, because matching writes conditions into the products and the answer is passed in
        // as const.
        QList<OrderProductMB> members = group.products;
        updateCondition(members);
        addData(listProductGroupType200);
    }
    // Runs after both addData passes, which have just given the lines the first matching
    // condition. On an edited order a line that already has gifts must follow the condition of
    // those gifts instead.
    if (m_page.lines.orderCalc().isUpdate)
        for (OrderProductMB& line : m_page.lines.orderCalc().listProductOrder)
            if (!line.voucherProducts.isEmpty())
                line.conditions = line.voucherProducts.first().conditions;
    m_page.lines.publish();
}

// ---- attaching conditions -------------------------------------------------------------------------

void PromotionHanlingCtrl::addListProduct(QList<OrderProductMB>& products, bool isProdGroup) {
    if (products.isEmpty())
        return;
    updateCondition(products);
    addData(isProdGroup ? listProductGroupType200 : listProductType200);
}

// Each condition goes over all products in turn, and a product keeps what earlier ones wrote.
// Matched by two buy-and-get conditions, it ends with the later one as its current condition,
// while its list of conditions holds both programmes.
void PromotionHanlingCtrl::updateCondition(QList<OrderProductMB>& products) {
    for (Conditions& c : listConditionPromotion)
        addListPromotion(products, c);
}

void PromotionHanlingCtrl::addListPromotion(QList<OrderProductMB>& products, Conditions& c) {
    // A type-102 gift is discounted in full.
    if (c.type == VoucherKind::billGiftTiers)
        c.discountPercent = 100;
    for (OrderProductMB& p : products) {
        const bool getMatch = c.getProductProductUnitId.contains(p.productProductUnitId);
        const bool buyMatch = c.buyProductProductUnitId.contains(p.productProductUnitId);
        // The group match runs before the unit match. A buy-and-get product that matches both ways
        // enters both lists, and the unit match has the last word on its current condition and
        // gift flag.
        updateConditionProd(c, p);
        if (c.type == VoucherKind::buyAndGet) {
            // The given side decides the flag: a product that is both bought and given by the
            // condition is marked as a gift.
            if (getMatch || buyMatch)
                addList(p, c, getMatch);
        } else if (c.type == VoucherKind::billGiftTiers) {
            // By unit, either side makes the product a bill gift candidate; by group, in
            // updateConditionProd, the given side alone does.
            if (getMatch || buyMatch)
                addListProductPromotionOrder(p, c);
        }
    }
}

// Keeps one entry per product as getIndex tells them apart. A later condition replaces the entry
// with the product's newer state instead of adding a second one.
void PromotionHanlingCtrl::addList(OrderProductMB& p, const Conditions& c, bool getMatch) {
    p.conditions = c;
    p.isPromotion = getMatch;
    addListCondition(p);
    const int at = getIndex(listProductType200, p);
    if (at >= 0)
        listProductType200[at] = p;
    else
        listProductType200.append(p);
}

// Gathers by the buy side, so a product that is merely given ends with a list that exists but may
// be empty. With conditions of programmes 7 and 9 naming the unit and an older 7 in the list, the
// result is the new 7 followed by 9.
void PromotionHanlingCtrl::addListCondition(OrderProductMB& p) const {
    QList<Conditions> collected;
    for (const Conditions& c : listConditionPromotion)
        if (c.buyProductProductUnitId.contains(p.productProductUnitId))
            promoMergeByProgramme(collected, c);
    if (!p.listCondition)
        p.listCondition.emplace();
    // Each programme once: a product named by several conditions is not given one twice.
    for (const Conditions& c : std::as_const(collected))
        promoMergeByProgramme(*p.listCondition, c);
}

// Group counterpart of the unit match. A product sharing no group with the condition is left
// untouched, and a bill gift condition that shares its buy groups alone adds nothing.
void PromotionHanlingCtrl::updateConditionProd(const Conditions& c, OrderProductMB& p) {
    const QList<qint64> groups = promoGroupsOf(p);
    const bool buyGroup = promoSharesAny(c.buyProductGroupId, groups);
    const bool getGroup = promoSharesAny(c.getProductGroupId, groups);
    if (!buyGroup && !getGroup)
        return;
    if (c.type == VoucherKind::buyAndGet)
        addListProGroup(c, p, getGroup);
    else if (c.type == VoucherKind::billGiftTiers && getGroup)
        addListProductPromotionOrder(p, c);
}

void PromotionHanlingCtrl::addListProGroup(const Conditions& c, OrderProductMB& p, bool getGroup) {
    // updateGroupProd later copies the groups of this entry to the line of an edited order, so
    // they must not be empty. The groupId is set here: with no groups, the match that led here
    // could come through nothing else.
    if (m_page.lines.orderCalc().isUpdate && p.groups.isEmpty()) {
        ProductGroups group;
        group.id = p.groupId;
        group.comId = 0;
        p.groups.append(group);
    }
    p.isPromotion = getGroup;
    p.conditions = c;
    addListConditionGroup(p);
    // Appended without looking for an earlier entry, so a product matched by several conditions
    // stands here several times. Readers that take the first entry still get the full list of
    // conditions, since addListConditionGroup goes through all of them at once.
    listProductGroupType200.append(p);
}

void PromotionHanlingCtrl::addListConditionGroup(OrderProductMB& p) const {
    const QList<qint64> groups = promoGroupsOf(p);
    if (!p.listCondition)
        p.listCondition.emplace();
    for (const Conditions& c : listConditionPromotion)
        if (promoSharesAny(c.buyProductGroupId, groups))
            promoMergeByProgramme(*p.listCondition, c);
}

// Makes a separate gift candidate out of a product. The copy trades its real unit for a drawn id
// from 0 to 899999, so idOld must take the real unit over: it is what candidates and cart gifts
// are later matched by.
void PromotionHanlingCtrl::addListProductPromotionOrder(const OrderProductMB& p, const Conditions& c) {
    OrderProductMB copy = promoJsonCopy(p);
    copy.conditions = c;
    copy.idOld = p.productProductUnitId;
    copy.isPromotion = true;
    copy.productProductUnitId = QRandomGenerator::global()->bounded(qint64(900000));
    addListConditionOrder(copy);
    // A candidate is known by its real unit, unless its condition names groups: then by its own
    // random id, new every time, so each fetch adds it again (the gift picker merges candidates by
    // their real unit).
    auto namesGroups = [](const OrderProductMB& candidate) {
        return candidate.conditions && !candidate.conditions->getProductGroupId.isEmpty();
    };
    // Two conditions that name unit 41 directly leave one candidate, carrying the later condition.
    // If either candidate's condition names groups to give, the two stand side by side.
    if (!namesGroups(copy))
        for (OrderProductMB& existing : listProductType102)
            if (!namesGroups(existing) && existing.idOld == copy.idOld) {
                existing = copy;
                return;
            }
    listProductType102.append(copy);
}

// Extends the list of the copy, not of the product it came from. Conditions are appended without
// merging by programme, and a copy that has no list gets none.
void PromotionHanlingCtrl::addListConditionOrder(OrderProductMB& copy) const {
    if (!copy.listCondition)
        return;
    for (const Conditions& c : listConditionPromotion)
        if (c.type == VoucherKind::billGiftTiers)
            copy.listCondition->append(c);
}

void PromotionHanlingCtrl::addData(const QList<OrderProductMB>& target) {
    // The first entry of each product unit gives the grid product and the cart lines of that unit
    // their conditions; the grid is reached through its index, never walked.
    QHash<qint64, qsizetype> firstOf;
    for (qsizetype i = 0; i < target.size(); ++i) {
        const qint64 unit = target.at(i).productProductUnitId;
        if (firstOf.contains(unit))
            continue;
        // Recorded before the grid lookup, because a unit that has no grid row may still stand in
        // the cart, which is served from this map below.
        firstOf.insert(unit, i);
        const qsizetype row = m_page.lines.gridIndexOf(unit);
        if (row < 0)
            continue;
        OrderProductMB& product = m_page.lines.orderCalc().listProduct[row];
        product.conditions = target.at(i).conditions;
        product.listCondition = target.at(i).listCondition;
        // The publish compares the marked rows, so an unmarked change would not be noticed.
        m_page.lines.markGridRow(row);
    }
    // Walks the whole cart, as several lines can share one product unit, for example with
    // different toppings. Lines whose unit is not in the target keep their conditions.
    for (OrderProductMB& line : m_page.lines.orderCalc().listProductOrder) {
        const auto found = firstOf.constFind(line.productProductUnitId);
        if (found == firstOf.cend())
            continue;
        line.conditions = target.at(*found).conditions;
        line.listCondition = target.at(*found).listCondition;
    }
}

// ---- the voucher page --------------------------------------------------------------------------

void PromotionHanlingCtrl::gotoVoucherPage(std::optional<OrderProductMB> product, bool isType200,
                                           std::optional<QList<OrderProductMB>> listProdPromotionOrder) {
    // Hands the action over to be run, so the caller returns without waiting for the voucher page
    // to close.
    m_page.messages.launch(
        gotoVoucherPageAction(std::move(product), isType200, std::move(listProdPromotionOrder)));
}

Action<>
PromotionHanlingCtrl::gotoVoucherPageAction(std::optional<OrderProductMB> product, bool isType200,
                                            std::optional<QList<OrderProductMB>> listProdPromotionOrder) {
    // Comes before initData, which reads the product's groups for the page's group ids and for
    // finding the conditions of its gifts.
    if (product)
        updateGroupProd(*product);
    const VoucherArgument argument = initData(isType200, product, std::move(listProdPromotionOrder));
    // A local owner, so the sheets stay alive for as long as the page is open. A page closed
    // without a result changes nothing further.
    const std::shared_ptr<OrderVoucherSheets> sheets = m_vouchers;
    if (!sheets)
        co_return;
    const std::optional<VoucherArgument> result = co_await sheets->openVoucherPage(argument);
    if (!result)
        co_return;
    applyVoucherResult(*result, product);
}

void PromotionHanlingCtrl::applyVoucherResult(const VoucherArgument& result,
                                              std::optional<OrderProductMB> product) {
    OrderCalcState& calc = m_page.lines.orderCalc();
    const std::optional<qint64> unit =
        product ? std::optional<qint64>(product->productProductUnitId) : std::nullopt;
    GetVoucherCtrl getVoucherCtrl;
    // The callback runs after the chosen vouchers have been tied to the unit and before the
    // discount is computed. updateProdWithPromotion finds its voucher through that tie, and the
    // discount must see the vouchers it takes out.
    getVoucherCtrl.applyVoucher(m_page.lines, result, unit, [&] {
        if (!product)
            return;
        // Looked up again by identity: the cart may have changed while the page was open, and a
        // line that has gone is skipped.
        const int at = getIndex(calc.listProductOrder, *product, product->haveTopping);
        if (at < 0)
            return;
        OrderProductMB line = calc.listProductOrder.at(at);
        updateProdWithPromotion(result, line);
        calc.listProductOrder[at] = line;
        m_page.cart.updateAmountProduct(line);
    });
    addProductPromotion(result);
    // Has to follow addProductPromotion, so that gifts just put in are tested against the bill's
    // amount too.
    m_page.withdrawal.removeType102WithCondition();
    // The gift lines just put in or taken out count in the totals too.
    UpdateOrderModel::updateDiscountOrder(calc);
    m_page.cart.getListAfterApplyFilter();
    m_page.lines.checkUpdate();
    m_page.lines.publish();
}

// For an edited order the groups come from the first group entry of the same unit. Without such an
// entry they stay empty, and promoGroupsOf falls back to the product's groupId.
void PromotionHanlingCtrl::updateGroupProd(OrderProductMB& product) const {
    if (!m_page.lines.orderCalc().isUpdate)
        return;
    product.groups.clear();
    for (const OrderProductMB& entry : listProductGroupType200)
        if (entry.productProductUnitId == product.productProductUnitId) {
            product.groups = entry.groups;
            break;
        }
}

void PromotionHanlingCtrl::updateVoucherProd(OrderProductMB& product) {
    if (!product.conditions)
        return;
    // Each gift receives its own copy of the line's current condition, replacing the one it had.
    for (OrderProductMB& gift : product.voucherProducts)
        gift.conditions = Conditions::fromJson(product.conditions->toJson());
}

VoucherArgument PromotionHanlingCtrl::initData(bool isType200, std::optional<OrderProductMB>& product,
                                               std::optional<QList<OrderProductMB>> listProdPromotionOrder) {
    const OrderCalcState& calc = m_page.lines.orderCalc();
    if (product)
        updateVoucherProd(*product);
    VoucherArgument a;
    const qint64 chosen = m_page.customer.chosenCustomer().id;
    // Id 0 means no customer was chosen, and the walk-in customer's id is sent instead.
    a.customerId = chosen != 0 ? chosen : m_page.customer.walkInCustomer().id;
    a.orderAmount = calc.amountBeforeVoucher;
    a.discountContent =
        !calc.productVoucher.productName.isEmpty() ? calc.productVoucher.productName : calc.voucherName;
    a.vatRateVoucher = calc.orderModel.vatRateVoucher;
    a.isSelectVat = calc.invoiceType == VatMode::perLine;
    QList<Voucher> selected = calc.listVoucher;
    // Opened for a product, the page shows buy-and-get programmes alone as selected; opened for
    // the bill, it gets every applied voucher.
    if (product)
        selected.removeIf([](const Voucher& v) { return v.type != VoucherKind::buyAndGet; });
    a.listVoucherSelected = selected;
    // Candidates found by group come before those found by unit. Without a product the bill gift
    // candidates are used, whatever the type flag says.
    if (isType200 && product)
        a.listProductPromotion = listPromotionGroupMulti(listProductGroupType200, *product) +
                                 listPromotionMulti(listProductType200, *product);
    else
        a.listProductPromotion = listProductType102;
    a.listProdPromotionOrder = list(product, isType200, std::move(listProdPromotionOrder));
    a.isType200 = isType200;
    if (product && product->conditions)
        a.idVoucher = product->conditions->idVoucher;
    QList<std::optional<qint64>> groupIds;
    if (product) {
        a.productProductUnitId = product->productProductUnitId;
        a.quantity = product->quantity;
        for (const ProductGroups& g : product->groups)
            groupIds.append(g.id);
    }
    a.productGroupIds = groupIds;
    return a;
}

QList<OrderProductMB> PromotionHanlingCtrl::list(std::optional<OrderProductMB>& product, bool isType200,
                                                 std::optional<QList<OrderProductMB>> given) {
    OrderCalcState& calc = m_page.lines.orderCalc();
    if (product && isType200) {
        const QList<qint64> groups = promoGroupsOf(*product);
        // Refreshes each gift from the applied voucher it belongs to. Say the gift has voucher 7,
        // the product is in group 4, and voucher 7 has a condition buying group 4 and giving group
        // 12: the gift takes that condition and groupId 12. Without such a match it takes the
        // line's own conditions, and a condition giving no group clears the groupId.
        for (OrderProductMB& gift : product->voucherProducts) {
            const Voucher* voucher = nullptr;
            for (const Voucher& v : std::as_const(calc.listVoucher))
                if (gift.voucherId && v.id == *gift.voucherId) {
                    voucher = &v;
                    break;
                }
            std::optional<Conditions> found;
            if (voucher)
                for (const Conditions& c : voucher->conditions)
                    if (promoSharesAny(c.buyProductGroupId, groups)) {
                        found = c;
                        found->idVoucher = voucher->id;
                        break;
                    }
            gift.listCondition =
                found ? std::optional<QList<Conditions>>(voucher->conditions) : product->listCondition;
            gift.conditions = found ? found : product->conditions;
            gift.groupId = gift.conditions && !gift.conditions->getProductGroupId.isEmpty()
                               ? std::optional<qint64>(gift.conditions->getProductGroupId.first())
                               : std::nullopt;
        }
        return product->voucherProducts;
    }
    QList<OrderProductMB> out = given.value_or(QList<OrderProductMB>());
    Voucher* gift102 = nullptr;
    for (Voucher& v : calc.listVoucher)
        if (v.type == VoucherKind::billGiftTiers) {
            gift102 = &v;
            break;
        }
    // A new order, or one without an applied bill gift programme, passes the given lines on
    // unchanged.
    if (!gift102 || !calc.isUpdate)
        return out;
    // A saved bill's gift lines come back without their programme's conditions.
    for (Conditions& c : gift102->conditions) {
        // Written through the pointer into the order's applied voucher, so the programme id and
        // the full discount stay there after the page has closed.
        c.idVoucher = gift102->id;
        c.discountPercent = 100;
    }
    for (OrderProductMB& l : out) {
        // A line with idOld 0 records no real unit and keeps its own conditions.
        if (l.idOld == 0)
            continue;
        l.listCondition = gift102->conditions;
        l.groupId = l.conditions && !l.conditions->getProductGroupId.isEmpty()
                        ? std::optional<qint64>(l.conditions->getProductGroupId.first())
                        : std::nullopt;
        l.totalPreTax = 0;
    }
    return out;
}

QList<OrderProductMB> PromotionHanlingCtrl::listPromotionMulti(const QList<OrderProductMB>& source,
                                                               const OrderProductMB& line) {
    return promoCandidates(
        source, line, [](const Conditions& c) { return c.getProductProductUnitId; },
        [](const OrderProductMB& e) { return std::optional<qint64>(e.productProductUnitId); });
}

// Compares the entry's single groupId, not its list of groups; an entry without a groupId is no
// candidate.
QList<OrderProductMB> PromotionHanlingCtrl::listPromotionGroupMulti(const QList<OrderProductMB>& source,
                                                                    const OrderProductMB& line) {
    return promoCandidates(
        source, line, [](const Conditions& c) { return c.getProductGroupId; },
        [](const OrderProductMB& e) { return e.groupId; });
}

void PromotionHanlingCtrl::addProductPromotion(const VoucherArgument& result) {
    // Buy-and-get gifts are kept inside the line that earned them; the lines added here are gifts
    // of the whole bill.
    if (result.isType200 || !result.listProdPromotionOrder)
        return;
    QList<OrderProductMB>& cart = m_page.lines.orderCalc().listProductOrder;
    // Leaves room for 100 ids per millisecond: at 5000 ms the base is 5000000, and three gifts get
    // 5000000, 5000010 and 5000020. A gift that already has an id keeps it.
    const qint64 base = m_page.state.now().toMSecsSinceEpoch() * 1000;
    const bool noneChosen = !result.listVoucherSelected || result.listVoucherSelected->isEmpty();
    const QList<OrderProductMB>& gifts = *result.listProdPromotionOrder;
    for (qsizetype i = 0; i < gifts.size(); ++i) {
        OrderProductMB gift = gifts.at(i);
        if (!gift.idAddPromotion)
            gift.idAddPromotion = base + 10 * i;
        addListProductCreateOrder(gift);
        // The gift is put in even when it is to go: it first takes over the cart line of the same
        // real unit, id included, and removing by that id then takes the line out.
        if (noneChosen) {
            // No promotion chosen: no gift stays.
            const std::optional<qint64> id = gift.idAddPromotion;
            cart.removeIf([&id](const OrderProductMB& l) { return l.idAddPromotion == id; });
        } else {
            // Drops gift lines no longer selected that still carry a drawn id. A gift line
            // standing under its real unit is kept.
            cart.removeIf([](const OrderProductMB& l) {
                return l.isPromotion && !l.isSelected && l.productProductUnitId != l.idOld;
            });
        }
    }
}

void PromotionHanlingCtrl::addListProductCreateOrder(const OrderProductMB& gift) {
    // Leaves one gift line per real unit: a second gift of unit 41 takes the place of the first
    // and keeps its position in the cart.
    QList<OrderProductMB>& cart = m_page.lines.orderCalc().listProductOrder;
    // Only a gift line stands for a gift: an ordinary line never has its place taken.
    for (OrderProductMB& line : cart)
        if (line.isPromotion && line.idOld == gift.idOld) {
            line = gift;
            return;
        }
    cart.append(gift);
}

void PromotionHanlingCtrl::updateProdWithPromotion(const VoucherArgument& result, OrderProductMB& product) {
    OrderCalcState& calc = m_page.lines.orderCalc();
    QList<OrderProductMB> gifts = result.listProdPromotionOrder.value_or(QList<OrderProductMB>());
    const Voucher* voucher = nullptr;
    // Takes the first applied voucher tied to this unit, which relies on applyVoucher having added
    // the chosen ones beforehand.
    for (const Voucher& v : std::as_const(calc.listVoucher))
        if (v.productUnitIds.contains(std::optional<qint64>(product.productProductUnitId))) {
            voucher = &v;
            break;
        }
    // The id is copied out because the removal further down changes the list the pointer looks
    // into.
    const std::optional<qint64> voucherId = voucher ? std::optional<qint64>(voucher->id) : std::nullopt;
    for (OrderProductMB& gift : gifts)
        gift.voucherId = voucherId.value_or(0);
    // When the customer picked another programme, the line switches to that programme's condition
    // from its own list. This precedes the total below, which is computed just for a line with a
    // condition.
    const std::optional<qint64> current = product.conditions ? product.conditions->idVoucher : std::nullopt;
    if (current != voucherId && product.listCondition)
        for (const Conditions& c : std::as_const(*product.listCondition))
            if (c.idVoucher == voucherId) {
                product.conditions = c;
                break;
            }
    if (product.conditions)
        product.totalAmount = getTotalAmount(gifts);
    if (result.listVoucherSelected && !result.listVoucherSelected->isEmpty()) {
        updateInfoProductVoucher(product, gifts);
        return;
    }
    // Nothing chosen and no gift left means the line gives its promotion up. For unit 41,
    // programmes tied to [41], to [41, 52] or to no unit are removed, and one tied to [52] stays.
    if (result.isType200 && gifts.isEmpty()) {
        product.voucherProducts.clear();
        if (product.conditions && product.conditions->type == VoucherKind::buyAndGet) {
            const std::optional<qint64> unit = product.productProductUnitId;
            calc.listVoucher.removeIf([&unit](const Voucher& v) {
                return v.type == VoucherKind::buyAndGet &&
                       (v.productUnitIds.isEmpty() || v.productUnitIds.contains(unit));
            });
        }
    }
}

void PromotionHanlingCtrl::updateInfoProductVoucher(OrderProductMB& product,
                                                    const QList<OrderProductMB>& gifts) {
    // The figures are computed on the stored gifts, not on the list passed in, so the line holds
    // the up-to-date ones.
    product.voucherProducts = gifts;
    for (OrderProductMB& gift : product.voucherProducts)
        UpdateList::updateLineFigures(m_page.lines.orderCalc(), gift);
}

double PromotionHanlingCtrl::getTotalAmount(const QList<OrderProductMB>& gifts) const {
    double total = 0;
    // A gift without a condition is counted with a default one, not skipped.
    for (const OrderProductMB& gift : gifts)
        total += totalDiscountAmountVoucher(gift.conditions.value_or(Conditions()), gift.amount,
                                            m_page.lines.orderCalc().company);
    return total;
}

// Empties two of the collected lists; the other candidate lists are emptied when the next load
// starts.
void PromotionHanlingCtrl::forgetGiftConditions() {
    listProductGroupType200.clear();
    listConditionPromotion.clear();
}

// ---- GetVoucherCtrl -------------------------------------------------------------------------------

void GetVoucherCtrl::applyVoucher(OrderLines& lines, const std::optional<VoucherArgument>& voucherArgument,
                                  std::optional<qint64> productProductUnitId,
                                  const ProductCallback& funcProdWithPromotion) {
    OrderCalcState& calc = lines.orderCalc();
    // An absent or empty selection takes nothing away here: applied vouchers stay, and dropping
    // them is left to the callback.
    if (voucherArgument && voucherArgument->listVoucherSelected &&
        !voucherArgument->listVoucherSelected->isEmpty()) {
        // Where a single voucher is allowed, the old ones leave before the new are added;
        // afterwards the clearing would take the new ones as well.
        if (onlyAllowOneVoucher(calc.company))
            deleteOldVouchers(calc);
        for (const Voucher& v : *voucherArgument->listVoucherSelected)
            addListVoucher(calc.listVoucher, v, productProductUnitId);
    }
    if (funcProdWithPromotion)
        funcProdWithPromotion();
    setDiscountVoucher(lines, voucherArgument);
    lines.checkUpdate();
}

void GetVoucherCtrl::addListVoucher(QList<Voucher>& applied, Voucher voucher,
                                    std::optional<qint64> productProductUnitId) {
    for (Voucher& existing : applied)
        if (existing.id == voucher.id) {
            // The applied voucher stays; it is only tied to one more line.
            if (!existing.productUnitIds.contains(productProductUnitId))
                existing.productUnitIds.append(productProductUnitId);
            return;
        }
    // For a bill voucher the unit is unset, and that unset value is appended as it is. The list
    // then has one entry, which the emptiness test in updateProdWithPromotion does not treat as
    // untied.
    voucher.productUnitIds.append(productProductUnitId);
    applied.append(voucher);
}

// Removes the gifts held inside lines and recomputes those lines. Gift lines standing in the cart
// itself are not touched here.
void GetVoucherCtrl::deleteOldVouchers(OrderCalcState& calc) {
    calc.listVoucher.clear();
    for (OrderProductMB& line : calc.listProductOrder) {
        if (line.voucherProducts.isEmpty())
            continue;
        line.voucherProducts.clear();
        UpdateList::updateLineFigures(calc, line);
    }
}

void GetVoucherCtrl::setDiscountVoucher(OrderLines& lines,
                                        const std::optional<VoucherArgument>& voucherArgument) {
    OrderCalcState& calc = lines.orderCalc();
    // Without an argument the VAT rate, amount and name are kept, and just the totals are
    // recomputed.
    if (voucherArgument) {
        calc.orderModel.vatRateVoucher = voucherArgument->vatRateVoucher.value_or(0);
        calc.orderModel.voucherAmount = amountVoucher(calc);
        if (!voucherArgument->discountContent.isEmpty()) {
            calc.productVoucher.productName = voucherArgument->discountContent;
        } else {
            // Without a text from the page the name is joined from the first condition of each
            // voucher that gives no products: texts A and B become A+B. A voucher without
            // conditions adds nothing.
            QStringList names;
            for (const Voucher& v : std::as_const(calc.listVoucher))
                if (!promoGiftType(v.type) && !v.conditions.isEmpty())
                    names.append(v.conditions.first().desc);
            calc.productVoucher.productName = names.join(u'+');
        }
    }
    UpdateOrderModel::updateDiscountOrder(calc);
}

// Opens the page for the whole bill, passing copies of the gift lines now in the cart so that it
// can show them as already chosen.
void GetVoucherCtrl::getVoucher(OrderLines& lines, PromotionCatalogue& promotions) {
    QList<OrderProductMB> promotionLines;
    for (const OrderProductMB& line : std::as_const(lines.orderCalc().listProductOrder))
        if (line.isPromotion)
            promotionLines.append(line);
    promotions.gotoVoucherPage(std::nullopt, false, promotionLines);
}

// ---- RemoveVoucherCtrl ----------------------------------------------------------------------------

void RemoveVoucherCtrl::removeListVoucherType102() {
    OrderCalcState& calc = m_lines.orderCalc();
    // One remaining gift line is enough to keep every bill gift programme; they leave together
    // once the last such line is gone.
    const bool anyGift = std::any_of(calc.listProductOrder.cbegin(), calc.listProductOrder.cend(),
                                     [](const OrderProductMB& l) { return l.isPromotion; });
    if (!anyGift)
        calc.listVoucher.removeIf([](const Voucher& v) { return v.type == VoucherKind::billGiftTiers; });
}

void RemoveVoucherCtrl::removeVoucherType200(const OrderProductMB& line) {
    if (!line.listCondition)
        return;
    const QList<Conditions>& conditions = *line.listCondition;
    // Decided by programme alone, without looking at the units a voucher is tied to. A condition
    // without a programme id removes nothing.
    m_lines.orderCalc().listVoucher.removeIf([&conditions](const Voucher& v) {
        if (v.type != VoucherKind::buyAndGet)
            return false;
        return std::any_of(conditions.cbegin(), conditions.cend(),
                           [&v](const Conditions& c) { return c.idVoucher && *c.idVoucher == v.id; });
    });
}

void RemoveVoucherCtrl::removeListPromotion(OrderProductMB& line) {
    const Conditions c = line.conditions.value_or(Conditions());
    double giftSum = 0;
    for (const OrderProductMB& gift : std::as_const(line.voucherProducts))
        giftSum += gift.quantity;
    // With a buy quantity of 3, a line reduced to 2 loses its gifts. With 2 gifts allowed, two
    // gift lines adding up to 3 are withdrawn, while a single gift line of 3 stays.
    const double allowed = getFixQuantity(c, line.quantity);
    const bool hasGifts = !line.voucherProducts.isEmpty();
    // A single gift line too many is left to the gift quantity's recomputation.
    const bool withdraw = (line.quantity < double(c.buyQuantity) && hasGifts) ||
                          (line.voucherProducts.size() > 1 && giftSum > allowed);
    if (!withdraw)
        return;
    const std::optional<qint64> id = c.idVoucher;
    // Without a programme id no voucher is removed, yet the gifts below still go. The line's
    // figures are not recomputed here, so that falls to the caller.
    m_lines.orderCalc().listVoucher.removeIf([&id](const Voucher& v) { return id && v.id == *id; });
    line.voucherProducts.clear();
}

void RemoveVoucherCtrl::removeType102WithCondition() {
    OrderCalcState& calc = m_lines.orderCalc();
    const double base = calc.amountBeforeVoucher;
    // Only gift lines leave: a bought line carrying a buy-and-get condition is the customer's.
    calc.listProductOrder.removeIf([base](const OrderProductMB& l) {
        return l.isPromotion && !conditionQualifies(l.conditions.value_or(Conditions()), base);
    });
    // Has to come after the removal above, since it checks whether a gift line is left in the
    // cart.
    removeListVoucherType102();
}

void RemoveVoucherCtrl::removeListProdVoucher() {
    OrderCalcState& calc = m_lines.orderCalc();
    m_promotions.forgetGiftConditions();
    // Nothing the customer's promotions added may outlive the customer.
    calc.listVoucherPromotion.clear();
    calc.listVoucher.clear();
    // Gift lines leave first, so the loop below has just the bought lines to clear and recompute.
    calc.listProductOrder.removeIf([](const OrderProductMB& line) { return line.isPromotion; });
    for (OrderProductMB& line : calc.listProductOrder) {
        if (line.voucherProducts.isEmpty())
            continue;
        line.voucherProducts.clear();
        UpdateList::updateLineFigures(calc, line);
    }
    // Left unset, not set to zero. The order totals are neither recomputed nor published here; a
    // caller that needs them must do both.
    calc.orderModel.voucherAmount.reset();
}

} // namespace kmt::bill
