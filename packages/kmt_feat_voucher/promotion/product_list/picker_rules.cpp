/*
 * Decides which picker rows may be ticked. The excluded products and groups are first flattened
 * into sets of ids, and the two predicates then answer from those sets without walking the
 * excluded lists again. The sets are a snapshot, so they have to be built anew if those lists
 * change.
 */
#include "kmt_feat_voucher/promotion/product_list/picker_rules.h"

namespace kmt::voucher::promotion::picker_rules {

Exclusions Exclusions::of(const QList<OrderProductMB>& products, const QList<ProductGroup>& groups) {
    Exclusions out;
    out.productUnitIds.reserve(products.size());
    for (const OrderProductMB& p : products) {
        out.productUnitIds.insert(p.productProductUnitId);
        for (const ProductGroups& g : p.groups)
            if (g.id)
                out.groupsOfProducts.insert(*g.id);
    }
    // Summed first so the set is reserved once; a product listed by two groups counts twice, which
    // only makes the reserve larger.
    qsizetype ids = 0;
    for (const ProductGroup& g : groups)
        ids += g.productIds.size();
    out.groupProductIds.reserve(ids);
    for (const ProductGroup& g : groups) {
        out.groupIds.insert(g.id);
        for (qint64 id : g.productIds)
            out.groupProductIds.insert(id);
    }
    return out;
}

bool mayChooseProduct(const OrderProductMB& product, const Exclusions& excluded) {
    if (excluded.productUnitIds.contains(product.productProductUnitId))
        return false;
    for (const ProductGroups& g : product.groups)
        if (g.id && excluded.groupIds.contains(*g.id))
            return false;
    return true;
}

bool mayChooseGroup(const ProductGroup& group, const Exclusions& excluded) {
    if (excluded.groupIds.contains(group.id) || excluded.groupsOfProducts.contains(group.id))
        return false;
    // With no product ids to meet, the group's own list need not be walked.
    if (excluded.groupProductIds.isEmpty())
        return true;
    for (qint64 id : group.productIds)
        if (excluded.groupProductIds.contains(id))
            return false;
    return true;
}

} // namespace kmt::voucher::promotion::picker_rules
