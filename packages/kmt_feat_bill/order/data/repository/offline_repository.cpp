/*
 * Answers catalogue searches from the local boxes and stores downloaded products, groups and
 * customers in them. Each public method runs its work inside baseBoxRepository, which turns it
 * into a response. Product reads go through companyProducts, which supplies rows and a separate id
 * order; the list search filters them and the single look-ups take the first match. Group and
 * customer searches sort their box first and then stop at the page size. The put methods share
 * entriesOf, which keys every record by its id.
 */
#include "kmt_feat_bill/order/data/repository/offline_repository.h"

#include "kmt_core/utils/translate.h"

#include <numeric>

namespace kmt::bill {

namespace {

// Only `text` is folded here, so the caller must pass a key already in lower case: "SP" would not
// be found in "sp1", while "sp" is found in "SP1".
bool containsFolded(const QString& text, const QString& lowerKey) {
    return text.toLower().contains(lowerKey);
}

// Builds the box entries under the id's decimal text, so id 42 is stored as "42". Callers name T
// explicitly because a lambda cannot be deduced against the function pointer parameter; for the
// same reason `keyOf` can capture nothing.
template <typename T>
QList<QPair<QString, QVariant>> entriesOf(const QList<T>& records, qint64 (*keyOf)(const T&)) {
    QList<QPair<QString, QVariant>> entries;
    entries.reserve(records.size());
    for (const T& record : records)
        entries.append({QString::number(keyOf(record)), QVariant::fromValue(record)});
    return entries;
}

} // namespace

OfflineRepository::OfflineRepository(const OfflineBoxStore* boxes)
    : BaseBoxRepository(boxes->appBox()), m_boxes(boxes) {}

// Sorts row indexes instead of the records, so no large product is moved while sorting. Rows with
// ids 30, 10, 20 stay in place and `order` becomes 1, 2, 0. Read the rows through `order`, since
// `rows` itself keeps the order it was fetched in.
OfflineRepository::OrderedProducts OfflineRepository::companyProducts() const {
    OrderedProducts out;
    out.rows = getBoxByComId<ProductOffline>(m_boxes->products());
    out.order.resize(size_t(out.rows.size()));
    std::iota(out.order.begin(), out.order.end(), qsizetype(0));
    // The const reference keeps operator[] in the comparison from checking on each access whether
    // the list must detach.
    const QList<ProductOffline>& rows = out.rows;
    std::stable_sort(out.order.begin(), out.order.end(), [&rows](qsizetype a, qsizetype b) {
        return rows[a].productProductUnitId < rows[b].productProductUnitId;
    });
    return out;
}

BaseResponseBox<BaseResponseWithTotalRecords<ProductOffline>>
OfflineRepository::getListProduct(const BaseRequestWithItem& request) const {
    return baseBoxRepository<BaseResponseWithTotalRecords<ProductOffline>>([&] {
        const QString key = request.key.toLower();
        BaseResponseWithTotalRecords<ProductOffline> out;
        OrderedProducts products = companyProducts();
        // Room for every product at once (the pages of a narrow search that stay unused are never
        // touched): the list grown step by step moved each record again at every step.
        out.listResult.reserve(products.rows.size());
        for (qsizetype at : products.order) {
            ProductOffline& p = products.rows[at];
            // An empty key lets all products through; otherwise a match in either the name or the
            // barcode is enough.
            if (!key.isEmpty() && !containsFolded(p.productName, key) && !containsFolded(p.barcode, key))
                continue;
            // Group id 0 means no group filter. With any other id, a product that has no groups is
            // left out, because none_of is true for an empty list.
            if (request.groupId != 0 &&
                std::none_of(p.groups.cbegin(), p.groups.cend(),
                             [&](const ProductGroupOffline& g) { return g.id == request.groupId; }))
                continue;
            // The record can be moved out because `order` holds each index once, so no row is
            // visited again. The page size is not consulted here: all matches are returned.
            out.listResult.append(std::move(p));
        }
        return out;
    });
}

BaseResponseBox<BaseResponseWithTotalRecords<ProductGroupOffline>>
OfflineRepository::getListProductGroup(const BaseRequestWithItem& request) const {
    return baseBoxRepository<BaseResponseWithTotalRecords<ProductGroupOffline>>([&] {
        const QString key = request.key.toLower();
        BaseResponseWithTotalRecords<ProductGroupOffline> out;
        for (ProductGroupOffline& g : sortListAlphabet<ProductGroupOffline>(m_boxes->productGroups())) {
            // Counts matches, not rows looked at, and is tested before adding: a page size of 20
            // gives the first 20 matches in sorted order, and 0 gives an empty list.
            if (out.listResult.size() >= request.pageSize)
                break;
            if (key.isEmpty() || containsFolded(g.name, key) || containsFolded(g.code, key))
                out.listResult.append(std::move(g));
        }
        return out;
    });
}

BaseResponseBox<BaseResponseWithTotalRecords<CustomerBo>>
OfflineRepository::getListCustomer(const BaseRequestWithItem& request) const {
    return baseBoxRepository<BaseResponseWithTotalRecords<CustomerBo>>([&] {
        // Newest first; a customer without an update time fails the sort and the whole answer.
        QList<CustomerBo> list = sortListByUpdateTime<CustomerBo>(m_boxes->customers());
        const QString key = request.key.toLower();
        BaseResponseWithTotalRecords<CustomerBo> out;
        for (CustomerBo& c : list) {
            if (out.listResult.size() >= request.pageSize)
                break;
            if (key.isEmpty() || containsFolded(c.name, key) || containsFolded(c.phoneNumber, key) ||
                containsFolded(c.code, key) || containsFolded(c.taxCode, key))
                out.listResult.append(std::move(c));
        }
        return out;
    });
}

// Gives the matching product with the lowest product-unit id. When nothing matches, the result is
// a default product whose `productProductUnitId` is 0, not an absent value, so callers have to
// check for that.
ProductOffline
OfflineRepository::firstProduct(const std::function<bool(const ProductOffline&)>& match) const {
    OrderedProducts products = companyProducts();
    for (qsizetype at : products.order)
        if (match(products.rows[at]))
            return std::move(products.rows[at]);
    return ProductOffline();
}

BaseResponseBox<ProductOffline> OfflineRepository::getProductDefault() const {
    return baseBoxRepository<ProductOffline>(
        [&] { return firstProduct([](const ProductOffline& p) { return p.productCode == u"SP1"; }); });
}

BaseResponseBox<ProductOffline> OfflineRepository::getProductNote() const {
    return baseBoxRepository<ProductOffline>(
        [&] { return firstProduct([](const ProductOffline& p) { return p.productCode == u"SPGC"; }); });
}

BaseResponseBox<ProductOffline> OfflineRepository::getProductOffline(qint64 productProductUnitId) const {
    return baseBoxRepository<ProductOffline>([&] {
        // The id alone is not enough: a stored product with `haveTopping` false yields the same
        // default product as an unknown id.
        return firstProduct([&](const ProductOffline& p) {
            return p.productProductUnitId == productProductUnitId && p.haveTopping;
        });
    });
}

BaseResponseBox<QString> OfflineRepository::putProducts(const QList<ProductOffline>& products) const {
    return baseBoxRepository<QString>([&] {
        // The key must stay the product-unit id, not `productId`: one product sold in two units is
        // two records, which would otherwise share a key.
        m_boxes->products().putAll(entriesOf<ProductOffline>(
            products, [](const ProductOffline& p) { return p.productProductUnitId; }));
        return kmt::tr(QStringLiteral("label_success"));
    });
}

BaseResponseBox<QString> OfflineRepository::putProductGroups(const QList<ProductGroupOffline>& groups) const {
    return baseBoxRepository<QString>([&] {
        m_boxes->productGroups().putAll(
            entriesOf<ProductGroupOffline>(groups, [](const ProductGroupOffline& g) { return g.id; }));
        return kmt::tr(QStringLiteral("label_success"));
    });
}

BaseResponseBox<QString> OfflineRepository::putCustomers(const QList<CustomerBo>& customers) const {
    return baseBoxRepository<QString>([&] {
        m_boxes->customers().putAll(
            entriesOf<CustomerBo>(customers, [](const CustomerBo& c) { return c.id; }));
        return kmt::tr(QStringLiteral("label_success"));
    });
}

} // namespace kmt::bill
