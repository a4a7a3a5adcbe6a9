#pragma once

#include "kmt_feat_voucher/promotion/model/promotion_models.h"
#include "kmt_shared_dep/model/order_product_mb.h"

#include <QSet>

namespace kmt::voucher::promotion::picker_rules {

// What another tier already holds, gathered once per sheet: the rules below are then lookups,
// however many ids the excluded groups carry.
struct Exclusions {
    QSet<qint64> productUnitIds;
    QSet<qint64> groupIds;
    // The product ids of the excluded groups.
    QSet<qint64> groupProductIds;
    // The groups the excluded products belong to.
    QSet<qint64> groupsOfProducts;

    static Exclusions of(const QList<OrderProductMB>& products, const QList<ProductGroup>& groups);
};

// A product may not be chosen when an excluded product is the same product unit, or when it
// belongs to an excluded group.
bool mayChooseProduct(const OrderProductMB& product, const Exclusions& excluded);
// A group may not be chosen when it is excluded itself, shares a product with an excluded group,
// or holds an excluded product.
bool mayChooseGroup(const ProductGroup& group, const Exclusions& excluded);

} // namespace kmt::voucher::promotion::picker_rules
