/*
 * Runs the picker sheet: it loads pages of products or groups, keeps the ticks and hands them back
 * on confirm. Both kinds pass through one paged list of PickerItem, and m_productType decides
 * which request the next load sends. The ticked lists are separate from the rows, so they outlive
 * a search, a refresh or a change of kind. Each change of them has to be followed by
 * selectionMoved, or the tick boxes bound to the revision stay as they were. The exclusions are
 * worked out once in the constructor and asked on every tap.
 */
#include "kmt_feat_voucher/promotion/product_list/product_list_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/clock.h"

#include <QPointer>

#include <algorithm>

namespace kmt::voucher::promotion {

namespace {

const QString kSelectedProducts = QStringLiteral("selectedProducts");
const QString kSelectedGroups = QStringLiteral("selectedGroups");
const QString kExcludedProducts = QStringLiteral("excludedProducts");
const QString kExcludedGroups = QStringLiteral("excludedGroups");

// Moves each row into a PickerItem and keeps the reply's status, message and count, so that a
// failed reply reaches the paged list as one. Only the member matching `kind` is filled; the other
// keeps its defaults.
template <typename Row>
BaseResponseBoList<PickerItem> asItems(BaseResponseBoList<Row> reply, int kind) {
    BaseResponseBoList<PickerItem> out;
    out.status = reply.status;
    out.message = reply.message;
    out.count = reply.count;
    for (Row& row : reply.data) {
        PickerItem item;
        item.kind = kind;
        if constexpr (std::is_same_v<Row, OrderProductMB>)
            item.product = std::move(row);
        else
            item.group = std::move(row);
        out.data.append(std::move(item));
    }
    return out;
}

} // namespace

QVariantMap ProductListArgs::toArgs() const {
    return {{kSelectedProducts, QVariant::fromValue(selectedProducts)},
            {kSelectedGroups, QVariant::fromValue(selectedGroups)},
            {kExcludedProducts, QVariant::fromValue(excludedProducts)},
            {kExcludedGroups, QVariant::fromValue(excludedGroups)}};
}

// A key missing from the map gives an empty list, because an invalid QVariant converts to a
// default-made value.
ProductListArgs ProductListArgs::fromArgs(const QVariantMap& args) {
    ProductListArgs out;
    out.selectedProducts = args.value(kSelectedProducts).value<QList<OrderProductMB>>();
    out.selectedGroups = args.value(kSelectedGroups).value<QList<ProductGroup>>();
    out.excludedProducts = args.value(kExcludedProducts).value<QList<OrderProductMB>>();
    out.excludedGroups = args.value(kExcludedGroups).value<QList<ProductGroup>>();
    return out;
}

QVariantList ProductListController::tickedKeys() const {
    QVariantList out;
    if (m_productType == ProductResponse::productKind) {
        // Ids go out as doubles, the number type of QML and the form of a row's `key`; they are
        // exact up to 2^53.
        for (const OrderProductMB& p : selectedProducts)
            out.append(double(p.productProductUnitId));
    } else {
        for (const ProductGroup& g : selectedGroups)
            out.append(double(g.id));
    }
    return out;
}

bool ProductListController::isTicked(int kind, double key) const {
    // Back to an integer, so the comparison is between ids and not between doubles.
    const auto id = qint64(key);
    if (kind == ProductResponse::productKind)
        return std::any_of(selectedProducts.begin(), selectedProducts.end(),
                           [id](const OrderProductMB& p) { return p.productProductUnitId == id; });
    return std::any_of(selectedGroups.begin(), selectedGroups.end(),
                       [id](const ProductGroup& g) { return g.id == id; });
}

ProductListControllerImp::ProductListControllerImp(FeatureServices services, const Clock* clock,
                                                   ProductListArgs args, QObject* parent)
    : ProductListController(services.request, parent), m_services(services),
      m_clock(clock ? clock : &Clock::system()), m_repository(services.request, this, [this] {
          // The repository calls this for each context it needs, so company and time are those of
          // the request and not of the sheet's opening. Without an app box or a company the id is
          // 0.
          return ReadContext{m_services.appBox ? m_services.appBox->comId().value_or(0) : 0, m_clock->now()};
      }) {
    selectedProducts = std::move(args.selectedProducts);
    selectedGroups = std::move(args.selectedGroups);
    excludedProducts = std::move(args.excludedProducts);
    excludedGroups = std::move(args.excludedGroups);
    // Built after the lists have been moved in, and only here: a later change of the public
    // excluded lists does not reach mayChoose.
    m_exclusions = picker_rules::Exclusions::of(excludedProducts, excludedGroups);
    // Opens on the kind that has ticks; when both lists hold something, products win, and with
    // none the groups are shown.
    m_productType = selectedProducts.isEmpty() ? ProductResponse::groupKind : ProductResponse::productKind;
    m_rows = makePagedList<PickerItem>([this](int page) { return fetchItems(page); });
    // No end of the list: each pull asks the next page.
    setEachPullAsksNextPage(true);
}

void ProductListControllerImp::onInit() {
    refresh();
    ProductListController::onInit();
}

QCoro::Task<BaseResponseBoList<PickerItem>> ProductListControllerImp::fetchItems(int page) {
    // `comId` stays 0 here, as the repository fills it in before sending.
    ProductRequest request = productRequest();
    request.page = page;
    request.keyword = searchText().trimmed();
    // The kind is read before the wait and each branch names its own kind afterwards, so rows are
    // labelled by what was asked for even if m_productType changes meanwhile.
    if (m_productType == ProductResponse::productKind) {
        BaseResponseBoList<OrderProductMB> reply = co_await m_repository.getProducts(request);
        co_return asItems(std::move(reply), ProductResponse::productKind);
    }
    BaseResponseBoList<ProductGroup> reply = co_await m_repository.getProductGroups(request);
    co_return asItems(std::move(reply), ProductResponse::groupKind);
}

Action<> ProductListControllerImp::functionSearch() {
    // A text of blanks counts as no search, matching the trimmed keyword that fetchItems sends.
    const bool searching = !searchText().trimmed().isEmpty();
    setIsSearchText(searching);
    setIsShowClear(searching);
    co_await onRefresh();
}

void ProductListControllerImp::chooseKind(int kind) {
    if (kind == m_productType)
        return;
    if (kind != ProductResponse::groupKind && kind != ProductResponse::productKind)
        return;
    // The rows of the other kind go at once; page 0 of the new kind is a new load, so an answer
    // still on its way for the old kind is dropped.
    m_productType = kind;
    m_rows->replace({});
    Q_EMIT productTypeChanged();
    // The ticks are unchanged, but tickedKeys now lists those of the other kind, so its bindings
    // must be told.
    selectionMoved();
    refresh();
}

bool ProductListControllerImp::mayChoose(const PickerItem& item) const {
    return item.kind == ProductResponse::productKind
               ? picker_rules::mayChooseProduct(item.product, m_exclusions)
               : picker_rules::mayChooseGroup(item.group, m_exclusions);
}

void ProductListControllerImp::toggle(int row) {
    if (row < 0 || row >= m_rows->rows().size())
        return;
    const PickerItem item = m_rows->at(row);
    // Unticking is asked too: an item another tier now uses cannot change here.
    if (!mayChoose(item)) {
        showSnackBar(qtTrId("promotion_duplicateGetProduct"), refusalMs, false);
        return;
    }
    if (item.kind == ProductResponse::productKind) {
        const qint64 key = item.product.productProductUnitId;
        // The count removed tells whether the item was ticked, so no separate look-up is needed.
        // With 5 and 7 ticked, a tap on 7 removes one and leaves 5; the next tap removes none and
        // appends 7.
        const qsizetype removed = selectedProducts.removeIf(
            [key](const OrderProductMB& p) { return p.productProductUnitId == key; });
        if (removed == 0)
            selectedProducts.append(item.product);
    } else {
        const qint64 key = item.group.id;
        const qsizetype removed =
            selectedGroups.removeIf([key](const ProductGroup& g) { return g.id == key; });
        if (removed == 0)
            selectedGroups.append(item.group);
    }
    selectionMoved();
}

ProductResponse ProductListControllerImp::response() const {
    ProductResponse out;
    out.type = m_productType;
    out.products = selectedProducts;
    out.productGroups = selectedGroups;
    return out;
}

void ProductListControllerImp::confirm() {
    // Once: a second press would close the page below too.
    if (m_confirmed || !m_services.navigator)
        return;
    m_confirmed = true;
    // From the event loop: closing deletes the sheet, which must not happen inside the tap.
    QPointer<Navigator> navigator = m_services.navigator;
    // Taken at the press, so a tick made before the queued call runs does not change the result.
    const QVariant result = QVariant::fromValue(response());
    QMetaObject::invokeMethod(
        navigator,
        [navigator, result] {
            if (navigator)
                navigator->back(result);
        },
        Qt::QueuedConnection);
}

} // namespace kmt::voucher::promotion

#include "moc_product_list_ctrl.cpp"
