/*
 * Works out which gift products a promotion offers, prices them, and merges the picker's choice
 * back into the voucher page. On the way in, initData copies the candidates and fills in earlier
 * choices, then listPromotionMulti keeps those with a condition that fits the order amount and
 * attaches that condition. openPickProduct carries the list to the sheet through the navigator and
 * waits for the answer, which updateProdPromotionSelected writes into the page's list.
 * updateDiscountProd reprices a candidate from the condition attached earlier, so it depends on
 * that step.
 */
#include "kmt_feat_bill/order/create_order/voucher/select_product.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/voucher_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order_voucher.h"

namespace kmt::bill {

namespace {

// Both limits are inside the range and a maxValue of 0 means no upper limit: 100 to 200 accepts
// 200 and refuses 201, while 100 with a maxValue of 0 accepts 5000.
bool spInRange(const Conditions& c, double amount) {
    return !(amount < c.minValue || (c.maxValue != 0 && amount > c.maxValue));
}

// A later candidate of the same key takes the earlier's place.
void spAddListResult(QList<OrderProductMB>& result, const OrderProductMB& product) {
    const qint64 key = SelectProduct::giftKey(product);
    for (OrderProductMB& entry : result)
        if (SelectProduct::giftKey(entry) == key) {
            entry = product;
            return;
        }
    result.append(product);
}

// Walks the product's conditions of `voucher` that `holds` accepts and whose range holds the base.
template <typename Holds>
void spAddBy(QList<OrderProductMB>& result, OrderProductMB product, const Voucher& voucher, double amount,
             Holds holds) {
    if (!product.listCondition)
        return;
    const QList<Conditions> conditions = *product.listCondition;
    for (const Conditions& c : conditions) {
        if (c.idVoucher != voucher.id || !holds(c) || !spInRange(c, amount))
            continue;
        // product is this function's own copy, so the caller's stays as it was. Matches of one
        // product share its key, so the last one stays: if two ranges both hold 150, the entry
        // ends up with the second condition.
        product.conditions = c;
        spAddListResult(result, product);
    }
}

} // namespace

QCoro::Task<std::optional<VoucherArgument>>
NavigatorGiftProductSheet::openPickProduct(VoucherArgument argument) {
    if (!m_navigator)
        co_return std::nullopt;
    const QVariantMap args = VoucherPageArgs{std::move(argument)}.toArgs();
    const QVariant result = co_await m_navigator->toNamed(RoutePageOrderVoucher::pickProductPromotion, args);
    // A cancelled sheet returns an invalid QVariant, which fails this type test and becomes
    // nullopt. An empty choice is still a VoucherArgument and passes, so the caller can tell the
    // two apart.
    if (result.metaType() != QMetaType::fromType<VoucherArgument>())
        co_return std::nullopt;
    co_return result.value<VoucherArgument>();
}

// With idOld 7 and unit 70 the key is 7; with idOld 0 it is 70.
qint64 SelectProduct::giftKey(const OrderProductMB& product) {
    return product.idOld != 0 ? product.idOld : product.productProductUnitId;
}

OrderCompany SelectProduct::giftCompany() const {
    if (const CreateOrderCtrl* page = createOrderCtrl())
        return page->calc.company;
    // With neither an order page nor app info a default OrderCompany is returned, so callers need
    // no null test.
    return m_giftAppInfor ? OrderCompany::of(m_giftAppInfor->lastCompany) : OrderCompany();
}

QList<OrderProductMB> SelectProduct::initData(const VoucherCtrl& voucherPage, qint64 voucherId) const {
    QList<OrderProductMB> out;
    if (!voucherPage.voucherArgument.listProductPromotion)
        return out;
    const OrderCompany company = giftCompany();
    for (const OrderProductMB& c : std::as_const(*voucherPage.voucherArgument.listProductPromotion)) {
        const OrderProductMB* chosen = nullptr;
        for (const OrderProductMB& d : voucherPage.listProductPromotion) {
            // The earlier choice decides how to compare: when it has an idOld, that alone must
            // match, even if the product units differ.
            const bool same =
                d.idOld != 0 ? d.idOld == c.idOld : d.productProductUnitId == c.productProductUnitId;
            if (same) {
                chosen = &d;
                break;
            }
        }
        // A quantity of 0 is priced as one unit, so an unchosen gift still has an amount to show:
        // a salePrice of 50 gives 50, not 0.
        const double gross = (c.quantity != 0 ? c.quantity : 1) * c.salePrice;
        std::optional<Conditions> condition;
        // Takes the promotion's first condition whatever its range, which is enough to price the
        // entry; listPromotionMulti later overwrites it with one whose range fits.
        if (c.listCondition)
            for (const Conditions& candidate : *c.listCondition)
                if (candidate.idVoucher == voucherId) {
                    condition = candidate;
                    break;
                }
        OrderProductMB entry = OrderProductMB::fromJson(c.toJson());
        entry.id = chosen ? chosen->id : c.id;
        entry.idAddPromotion = chosen ? chosen->idAddPromotion : std::nullopt;
        entry.isSelected = chosen && chosen->isSelected;
        // An unchosen candidate starts at 0 and so adds nothing to the picker's running total.
        entry.quantity = chosen ? chosen->quantity : 0;
        entry.amount = chosen ? chosen->amount : gross;
        // The discount can exceed the gross, hence the floor: a gross of 50 less 20 gives 30, and
        // less 60 gives 0, before rounding.
        entry.totalPreTax =
            chosen ? chosen->totalPreTax
                   : rounding(
                         std::max(0.0, gross - totalDiscountVoucher(condition.value_or(Conditions()), gross)),
                         company);
        entry.discountAmount = chosen ? chosen->discountAmount : c.discountAmount;
        entry.conditions = condition;
        // listPromotionMulti and getTotalQuantity both search this list, so the entry has to carry
        // it.
        entry.listCondition = c.listCondition;
        out.append(std::move(entry));
    }
    return out;
}

QList<OrderProductMB> SelectProduct::listPromotionMulti(const QList<OrderProductMB>& list,
                                                        const Voucher& voucher,
                                                        std::optional<double> amount) {
    QList<OrderProductMB> result;
    const double base = amount.value_or(0);
    for (const OrderProductMB& p : list) {
        const qint64 key = giftKey(p);
        // The first pass takes conditions that name the product itself and list no product group.
        spAddBy(result, p, voucher, base, [key](const Conditions& c) {
            return c.getProductGroupId.isEmpty() && c.getProductProductUnitId.contains(key);
        });
        // The group pass runs second, so for a product that matches both ways the group condition
        // is the one that stays.
        const std::optional<qint64> group = p.groupId;
        spAddBy(result, p, voucher, base,
                [group](const Conditions& c) { return group && c.getProductGroupId.contains(*group); });
    }
    return result;
}

void SelectProduct::updateProdPromotionSelected(const VoucherArgument& result, VoucherCtrl& voucherPage) {
    if (!result.listProductPromotion)
        return;
    QList<OrderProductMB>& chosen = voucherPage.listProductPromotion;
    // Copied because the result is const and the condition is stamped with the promotion's id.
    // dropUnchosenGiftLines later compares that id to find the gifts of one promotion.
    for (OrderProductMB p : *result.listProductPromotion) {
        if (p.conditions)
            p.conditions->idVoucher = result.idVoucher;
        // Gifts absent from the result stay in the page's list, and an empty result changes
        // nothing; the picker does the removing before it closes.
        bool replaced = false;
        for (OrderProductMB& entry : chosen)
            if (entry.productProductUnitId == p.productProductUnitId) {
                entry = p;
                replaced = true;
                break;
            }
        if (!replaced)
            chosen.append(std::move(p));
    }
}

void SelectProduct::updateDiscountProd(OrderProductMB& product) const {
    const Conditions condition = product.conditions.value_or(Conditions());
    // The one-unit rule of initData again: at a price of 20, quantity 0 gives 20 and quantity 3
    // gives 60.
    const double gross = (product.quantity != 0 ? product.quantity : 1) * product.salePrice;
    product.discountPercent = condition.discountPercent;
    product.amount = gross;
    product.discountAmount = totalDiscountVoucher(condition, gross);
    const double preTax = totalDiscountAmountVoucher(condition, gross, giftCompany());
    product.totalPreTax = preTax > product.amount ? 0 : preTax;
}

VoucherArgument SelectProduct::pickerArgument(QList<OrderProductMB> candidates,
                                              std::optional<qint64> idVoucher) {
    VoucherArgument a;
    a.customerId = 0;
    a.orderAmount = 0;
    a.discountContent = QString();
    a.vatRateVoucher = 0;
    a.isSelectVat = false;
    a.listProductPromotion = std::move(candidates);
    a.idVoucher = idVoucher;
    a.isType200 = false;
    a.productGroupIds = QList<std::optional<qint64>>();
    return a;
}

} // namespace kmt::bill
