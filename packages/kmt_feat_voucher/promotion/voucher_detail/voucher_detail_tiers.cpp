// The editor's tier cards (the type, the number inputs, the discount and its mode, the items of
// each side and the picker's result) and the detail page's read-only texts.

#include "kmt_feat_voucher/promotion/util/voucher_string.h"
#include "kmt_feat_voucher/promotion/voucher_detail/voucher_detail_ctrl.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "kmt_shared_dep/utils/validate/validate.h"

#include <QSet>

#include <cmath>

namespace kmt::voucher::promotion {

namespace {

// Field keys that tierNumber and setTierNumber compare with. A key outside this set reads as an
// empty text and writes nothing. The discount key is used for reading only: writing a discount
// depends on the tier's mode, so it goes through setDiscountText.
const QString kMin = QStringLiteral("minValue");
const QString kMax = QStringLiteral("maxValue");
const QString kGetQuantity = QStringLiteral("getQuantity");
const QString kBuyQuantity = QStringLiteral("buyQuantity");
const QString kDiscount = QStringLiteral("discount");
// Upper bound for a discount in percent mode only; setDiscountText stores a money amount without
// comparing it to this.
constexpr qint64 kPercentCap = 100;

// Keeps absent and zero apart: a stored 0 reads "0", an absent value reads as an empty text.
QString plain(const std::optional<qint64>& v) {
    return v ? QString::number(*v) : QString();
}

// An input's text as an amount: empty is none, otherwise read as money and cut to an integer.
std::optional<qint64> amountOf(const QString& text) {
    // Tested before parsing, so that a cleared input becomes an absent value and not an amount of
    // 0.
    if (text.isEmpty())
        return std::nullopt;
    // The fraction is dropped, not rounded: 12.9 is stored as 12.
    return qint64(std::trunc(CurrencyUtils::formatNumberCurrency(text)));
}

// `label` is a translation id, resolved on each call; `value` must already be formatted, as it is
// passed on unchanged.
QVariantMap row(const char* label, const QString& value) {
    return {{QStringLiteral("label"), qtTrId(label)}, {QStringLiteral("value"), value}};
}

// An absent amount reaches the formatter as an invalid QVariant, not as 0, and the currency suffix
// follows either way. Callers that want an empty cell for a missing amount have to test for it
// first, as tierCards does for the maximum.
QString money(const std::optional<qint64>& v) {
    return CurrencyUtils::formatCurrencyForeign(v ? QVariant(double(*v)) : QVariant()) + qtTrId("bills_vnd");
}

// The discount of a tier by its kind, for every type: the percent with "%", or the amount with
// " ₫" (none reads 0). A percent tier written by this program carries its percent in
// "discountValue" too, so a percent tier without "discountPercent" shows that value.
QString discountText(const PromotionCondition& c) {
    if (c.discountType == PromotionCondition::percent) {
        // Only an absent percent falls back: with no percent and a value of 15 the text shows 15,
        // while a stored percent of 0 stays 0.
        const std::optional<qint64> percent = c.discountPercent ? c.discountPercent : c.discountValue;
        return CurrencyUtils::formatCurrency(double(percent.value_or(0))) + qtTrId("bills_percentSpace");
    }
    return CurrencyUtils::formatCurrency(double(c.discountValue.value_or(0))) + qtTrId("bills_vnd");
}

// Reads one tier's entry from a per-tier list. These lists can be shorter than the list of tiers,
// so an index outside the list gives an empty entry instead of an out-of-range access.
template <typename T>
QList<T> entry(const QList<QList<T>>& lists, int index) {
    return index >= 0 && index < lists.size() ? lists.at(index) : QList<T>();
}

// The items of a side kept to those the tier names.
QString namedItems(const QList<OrderProductMB>& products, const QList<qint64>& productIds,
                   const QList<ProductGroup>& groups, const QList<qint64>& groupIds) {
    // The result follows the order of the loaded items, not of the ids. An id whose item is not in
    // the loaded list adds nothing to the text, so the text fills up once the items are there.
    QList<OrderProductMB> keptProducts;
    for (const OrderProductMB& p : products)
        if (productIds.contains(p.productProductUnitId))
            keptProducts.append(p);
    QList<ProductGroup> keptGroups;
    for (const ProductGroup& g : groups)
        if (groupIds.contains(g.id))
            keptGroups.append(g);
    return VoucherString::getProductProductGroups(keptProducts, keptGroups).value_or(QString());
}

} // namespace

// Null for an index outside the tiers, which callers test before use. The pointer leads into
// `conditions`, so it must not be kept across adding or removing a tier.
PromotionCondition* VoucherDetailController::tierAt(int index) {
    return index >= 0 && index < conditions.size() ? &conditions[index] : nullptr;
}

// Uses at() so that a read does not detach the shared list.
const PromotionCondition* VoucherDetailController::tierAt(int index) const {
    return index >= 0 && index < conditions.size() ? &conditions.at(index) : nullptr;
}

QString VoucherDetailController::typeText() const {
    return VoucherString::getPromotionType(promotionType, true);
}

QVariantList VoucherDetailController::typeChoices() {
    QVariantList out;
    // Each value is the enum's number, the same form promotionTypeNumber reports for the current
    // type.
    for (PromotionTypeEnum type : {PromotionTypeEnum::t100, PromotionTypeEnum::t102, PromotionTypeEnum::t200})
        out.append(QVariantMap{{QStringLiteral("value"), int(type)},
                               {QStringLiteral("title"), VoucherString::getPromotionType(type, true)}});
    return out;
}

QString VoucherDetailController::tierNumber(int index, const QString& field) const {
    const PromotionCondition* c = tierAt(index);
    if (!c)
        return {};
    if (field == kMin)
        return plain(c->minValue);
    if (field == kMax)
        return plain(c->maxValue);
    if (field == kGetQuantity)
        return plain(c->getQuantity);
    if (field == kBuyQuantity)
        return plain(c->buyQuantity);
    // Only the field of the tier's current mode is read; the other one is not consulted.
    if (field == kDiscount)
        return plain(c->discountType == PromotionCondition::percent ? c->discountPercent : c->discountValue);
    return {};
}

// Stores the value without emitting a signal, so whatever is bound to conditionsChanged is not
// evaluated again while the user types.
void VoucherDetailController::setTierNumber(int index, const QString& field, const QString& text) {
    PromotionCondition* c = tierAt(index);
    if (!c)
        return;
    const std::optional<qint64> value = amountOf(text);
    if (field == kMin)
        c->minValue = value;
    else if (field == kMax)
        c->maxValue = value;
    else if (field == kGetQuantity)
        c->getQuantity = value;
    else if (field == kBuyQuantity)
        c->buyQuantity = value;
}

QString VoucherDetailController::setDiscountText(int index, const QString& text) {
    PromotionCondition* c = tierAt(index);
    if (!c)
        return text;
    // With no type chosen this comparison is false, so a cleared percent is then treated as for a
    // bill tier.
    const bool rules200 = promotionType == PromotionTypeEnum::t200;
    std::optional<qint64> value = amountOf(text);
    if (c->discountType == PromotionCondition::percent) {
        // Each mode clears the other mode's field, so after typing a tier holds a percent or an
        // amount, not both.
        c->discountValue.reset();
        QString shown = text;
        // Only the cap changes the returned text: "150" stores 100 and returns "100", while "50"
        // comes back exactly as typed.
        if (value && *value > kPercentCap) {
            value = kPercentCap;
            shown = QString::number(kPercentCap);
        }
        // A cleared percent is none for a bill tier, 0 for a product rule.
        c->discountPercent = value ? value : (rules200 ? std::optional<qint64>(0) : std::nullopt);
        return shown;
    }
    // In money mode a cleared input leaves no amount, whatever the type; the 0 for product rules
    // applies to percents only.
    c->discountPercent.reset();
    c->discountValue = value;
    return text;
}

int VoucherDetailController::discountMode(int index) const {
    const PromotionCondition* c = tierAt(index);
    // A missing tier reports percent, and a kind other than percent counts as money.
    return c && c->discountType != PromotionCondition::percent ? PromotionCondition::money
                                                               : PromotionCondition::percent;
}

void VoucherDetailController::setDiscountMode(int index, int mode) {
    PromotionCondition* c = tierAt(index);
    if (!c)
        return;
    // Anything but the money number selects percent, so an unexpected `mode` still leaves a valid
    // kind.
    c->discountType =
        mode == PromotionCondition::money ? PromotionCondition::money : PromotionCondition::percent;
    // A number means something else in the other mode: 50000 as money must not come back as a
    // percent. Both fields are therefore emptied, even when the mode pressed is the one already
    // set.
    c->discountPercent.reset();
    c->discountValue.reset();
    // Asks for this one tier to be drawn again; conditionsChanged would also refresh the tier
    // count and the detail cards.
    Q_EMIT tierReset(index);
}

QString VoucherDetailController::itemsText(int index, int side) const {
    // Any side other than BuySide is read as the get side. The text comes from the editor's
    // per-tier lists as they stand, without the filtering by the tier's ids that tierCards does.
    const bool buy = side == BuySide;
    return VoucherString::getProductProductGroups(entry(buy ? buyProductsByTier : getProductsByTier, index),
                                                  entry(buy ? buyGroupsByTier : getGroupsByTier, index))
        .value_or(QString());
}

void VoucherDetailController::removeTier(int index) {
    // The last remaining tier cannot be removed; the call then does nothing.
    if (!tierAt(index) || conditions.size() < 2)
        return;
    // Tiers and per-tier lists are matched by index, so the entry has to go from each list in use.
    // Removing tier 1 of three moves tier 2 to index 1 everywhere; a list left out would give that
    // tier the removed one's items. A list too short to have the entry is left as it is.
    const auto drop = [index](auto& lists) {
        if (index < lists.size())
            lists.removeAt(index);
    };
    // Which lists follow the tiers depends on the type: type 200 uses both sides, type 102 the get
    // side only, type 100 neither.
    if (promotionType == PromotionTypeEnum::t200) {
        drop(buyProductsByTier);
        drop(buyGroupsByTier);
    }
    if (promotionType == PromotionTypeEnum::t102 || promotionType == PromotionTypeEnum::t200) {
        drop(getProductsByTier);
        drop(getGroupsByTier);
    }
    conditions.removeAt(index);
    // Emitted after the lists and the tiers are back in step, as listeners read them together by
    // index.
    Q_EMIT conditionsChanged();
}

void VoucherDetailController::setCondition(int index, int side, const ProductResponse& response) {
    PromotionCondition* c = tierAt(index);
    if (!c)
        return;
    const bool buy = side == BuySide;
    // The content kind is stored for every response, before the check below. A response that is
    // neither groups nor products changes this alone: ids and items stay, and no signal is sent.
    const QString content = VoucherString::getProductType(response.type);
    (buy ? c->conditionBuyContent : c->conditionGetContent) = content;
    if (response.type != ProductResponse::groupKind && response.type != ProductResponse::productKind)
        return;
    QList<qint64>& productIds = buy ? c->buyProductProductUnitId : c->getProductProductUnitId;
    QList<qint64>& groupIds = buy ? c->buyProductGroupId : c->getProductGroupId;
    auto& products = buy ? buyProductsByTier : getProductsByTier;
    auto& groups = buy ? buyGroupsByTier : getGroupsByTier;
    // The lists may lag behind the tiers, so they grow before being indexed: for index 2, a list
    // with one entry gets two empty ones. Entries of other tiers are untouched.
    if (products.size() <= index)
        products.resize(index + 1);
    if (groups.size() <= index)
        groups.resize(index + 1);
    // A pick replaces the side's former choice. Both id lists are emptied and one is filled again,
    // so a side names either groups or products, and the ids match the items stored for display.
    productIds.clear();
    groupIds.clear();
    if (response.type == ProductResponse::groupKind) {
        for (const ProductGroup& g : response.productGroups)
            groupIds.append(g.id);
        products[index].clear();
        groups[index] = response.productGroups;
    } else {
        for (const OrderProductMB& p : response.products)
            productIds.append(p.productProductUnitId);
        groups[index].clear();
        products[index] = response.products;
    }
    Q_EMIT conditionsChanged();
}

ProductListArgs VoucherDetailController::pickerArgs(int index, int side) const {
    ProductListArgs args;
    // The get side returns with both exclusion lists empty, so the same gift may be chosen in
    // several tiers.
    if (side != BuySide) {
        args.selectedProducts = entry(getProductsByTier, index);
        args.selectedGroups = entry(getGroupsByTier, index);
        return args;
    }
    args.selectedProducts = entry(buyProductsByTier, index);
    args.selectedGroups = entry(buyGroupsByTier, index);
    // Every tier's bought items, less those of this tier: an item is bought in one tier only.
    QSet<qint64> ownUnits;
    // The loops below run over all tiers, this one included, so its own items are collected first
    // and skipped there. If tier 0 buys units 11 and 12 and tier 1 buys 13, the picker for tier 1
    // has 13 selected and 11 and 12 excluded.
    for (const OrderProductMB& p : args.selectedProducts)
        ownUnits.insert(p.productProductUnitId);
    QSet<qint64> ownGroups;
    for (const ProductGroup& g : args.selectedGroups)
        ownGroups.insert(g.id);
    for (const QList<OrderProductMB>& tier : buyProductsByTier)
        for (const OrderProductMB& p : tier)
            if (!ownUnits.contains(p.productProductUnitId))
                args.excludedProducts.append(p);
    // Groups are compared with groups by id, separately from the products above.
    for (const QList<ProductGroup>& tier : buyGroupsByTier)
        for (const ProductGroup& g : tier)
            if (!ownGroups.contains(g.id))
                args.excludedGroups.append(g);
    return args;
}

bool VoucherDetailController::validateHeader() {
    // The labelled input's required check: a text of blanks only is empty.
    const auto check = [](const QString& text, const char* label) {
        // The label's translation id is handed over as it is, not translated here.
        return kmt::validate::labelFieldError(text, QString::fromLatin1(label), true, 0);
    };
    // Both checks run before the result is formed, so two empty inputs show both messages at once.
    // A check that passes also overwrites the message of an earlier attempt.
    setCodeError(check(code(), "promotion_promotionCode"));
    setNameError(check(name(), "promotion_promotionName"));
    return codeError().isEmpty() && nameError().isEmpty();
}

// ---- the detail page -------------------------------------------------------------------------

QVariantList VoucherDetailController::infoRows() const {
    if (!voucher)
        return {};
    const VoucherResponse& v = *voucher;
    const QList<PromotionExtTimeCondition>& times = v.extTimeConditions;
    const auto& voucherStatus = v.status;
    return {
        row("promotion_promotionCode", v.code.value_or(QString())),
        row("promotion_promotionName", v.name),
        row("promotion_status", VoucherString::getStatusVoucher(voucherStatus)),
        row("promotion_applyTime",
            VoucherString::getApplyTime(v.startTime, v.endTime, QStringLiteral("dd/MM/yyyy"))),
        row("promotion_applyMonth",
            VoucherString::getExtTimeCondition(times, PromotionExtTimeCondition::months)),
        row("promotion_applyDay", VoucherString::getExtTimeCondition(times, PromotionExtTimeCondition::days)),
        row("promotion_applyWeekday", VoucherString::getWeekdaysCondition(times)),
        row("promotion_applyTimeslot",
            VoucherString::getExtTimeCondition(times, PromotionExtTimeCondition::timeSlots)),
        row("promotion_applyIgnore", VoucherString::getIgnoreCondition(times))};
}

QString VoucherDetailController::detailTypeText() const {
    return voucher ? VoucherString::getPromotionType(voucher->promotionType()) : QString();
}

QVariant VoucherDetailController::detailAutoApply() const {
    // An invalid QVariant reaches QML as undefined, which differs from false: false is a flag that
    // exists and is not set.
    if (!voucher || voucher->promotionType() != PromotionTypeEnum::t100)
        return {};
    const auto& flags = voucher->differentExtConditions;
    // Missing conditions and a missing flag both read as false.
    return flags && flags->autoApplyVoucher.value_or(false);
}

QVariant VoucherDetailController::detailFixedQuantity() const {
    if (!voucher || voucher->promotionType() != PromotionTypeEnum::t200)
        return {};
    const auto& flags = voucher->differentExtConditions;
    return flags && flags->isFixedQuantity.value_or(false);
}

QVariantList VoucherDetailController::tierCards() const {
    QVariantList out;
    if (!voucher)
        return out;
    const std::optional<PromotionTypeEnum> type = voucher->promotionType();
    // The tiers come from the promotion the controller was made with, and their items from the
    // per-tier lists at the same index. Until those lists are filled, the product rows are empty.
    for (int i = 0; i < voucher->conditions.size(); ++i) {
        const PromotionCondition& c = voucher->conditions.at(i);
        const QString gets = namedItems(entry(getProductsByTier, i), c.getProductProductUnitId,
                                        entry(getGroupsByTier, i), c.getProductGroupId);
        const QString buys = namedItems(entry(buyProductsByTier, i), c.buyProductProductUnitId,
                                        entry(buyGroupsByTier, i), c.buyProductGroupId);
        const QString note = c.desc.value_or(QString());
        QVariantList card;
        if (type == PromotionTypeEnum::t100) {
            card = {row("promotion_minValue", money(c.minValue)),
                    row("promotion_maxValue", c.maxValue ? money(c.maxValue) : QString()),
                    row("promotion_discountValue", discountText(c)), row("promotion_note", note)};
        } else if (type == PromotionTypeEnum::t102) {
            card = {row("promotion_minValue", money(c.minValue)),
                    row("promotion_maxValue", c.maxValue ? money(c.maxValue) : QString()),
                    row("promotion_getQuantity", plain(c.getQuantity)), row("promotion_getProduct", gets),
                    row("promotion_note", note)};
        } else if (type == PromotionTypeEnum::t200) {
            card = {row("promotion_buyQuantity", plain(c.buyQuantity)),
                    row("promotion_buyProduct", buys),
                    row("promotion_discountValue", discountText(c)),
                    row("promotion_getQuantity", plain(c.getQuantity)),
                    row("promotion_getProduct", gets),
                    row("promotion_note", note)};
        } else {
            // A promotion without one of the three known types produces no cards.
            continue;
        }
        // The explicit QVariant keeps the card as one nested element; appending the list itself
        // would add its rows one by one to `out`.
        out.append(QVariant(card));
    }
    return out;
}

QVariantList VoucherDetailController::historyCards() const {
    QVariantList out;
    // A promotion that carries no usage list gives the same empty result as having no promotion.
    if (!voucher || !voucher->historyUsage)
        return out;
    for (const HistoryUsage& use : *voucher->historyUsage) {
        // Wrapped in a QVariant for the same reason as in tierCards: one element per use, not one
        // per row.
        out.append(QVariant(QVariantList{
            row("promotion_promotionCode", use.billCode), row("promotion_time", use.createTime),
            row("promotion_customer", use.customerName), row("promotion_applyCompany", use.companyName),
            row("promotion_billValue",
                CurrencyUtils::formatCurrencyForeign(use.billValue) + qtTrId("bills_vnd")),
            row("promotion_discountValue",
                CurrencyUtils::formatCurrencyForeign(use.voucherValue) + qtTrId("bills_vnd"))}));
    }
    return out;
}

} // namespace kmt::voucher::promotion
