/*
 * Lists product groups, from the server page by page or from the offline box, and closes with the
 * id of the one picked. Both sources fill listCategory, which publishRows() mirrors into m_rows in
 * the same order, so a row index is valid in either. Connectivity is asked again at each start,
 * search, refresh and load-more, so the source can change while the picker is open. apply() and
 * skip() both end in close(), which acts once.
 */
#include "kmt_feat_bill/order/create_order/pickers/category_ctrl.h"

#include "kmt_feat_bill/order/create_order/pickers/close_later.h"

#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/data/convert/offline_conversions.h"

#include <QJsonObject>

namespace kmt::bill {

CategoryCtrl::CategoryCtrl(FeatureServices services, ConfigTY* connectivity, const OfflineBoxStore* boxes,
                           std::optional<qint64> groupIdInit, QObject* parent)
    : BaseSearchAppbarController(services.request, parent), createOrderRepository(services.request, this),
      groupIdInit(groupIdInit), m_services(services), m_connectivity(connectivity) {
    requestList.size = kPageSize;
    // Online the list has no end: every pull at its end asks the next page, also past an empty one.
    setEachPullAsksNextPage(true);
    // Without a box store the repository stays empty, and loading from the box returns at once.
    if (boxes)
        offlineRepository.emplace(boxes);
    m_rows = makeListItem<CategoryPickRow>();
}

bool CategoryCtrl::isOffline() const {
    return m_connectivity && m_connectivity->isOffline();
}

void CategoryCtrl::onInit() {
    getArguments();
    if (isOffline())
        getListProductGroupFromBox();
    else
        launch(getListProductGroupFromBE(beginRefresh()), Loading::Flag);
    BaseSearchAppbarController::onInit();
}

void CategoryCtrl::getArguments() {
    if (groupIdInit)
        setGroupIdSelected(groupIdInit);
}

Action<> CategoryCtrl::getListProductGroupFromBE(PageTicket ticket, bool isLoadmore) {
    requestList.page = ticket.page;
    requestList.size = kPageSize;
    const BaseRequestList request = requestList;
    std::optional<QList<ProductGroups>> groups =
        co_await takePage<ProductGroups>(ticket, createOrderRepository.getProductGroups(request));
    // No value means there is no page to use: the list and rows stay as they are.
    if (!groups)
        co_return;
    // Cleared only once the new page is here, so the old groups stay visible while a refresh or
    // search is under way.
    if (!isLoadmore)
        listCategory.clear();
    // Each page in the order page's strip order: descending by name.
    listCategory.append(CreateOrderCtrlImp::sortListCreate(*groups));
    publishRows();
}

void CategoryCtrl::getListProductGroupFromBox() {
    if (!offlineRepository)
        return;
    itemRequest.pageSize = kPageSize;
    QList<ProductGroupOffline> groups;
    try {
        groups = offlineRepository->getListProductGroup(itemRequest).dataOrThrow().listResult;
    } catch (const ResponseRefused&) {
        return; // a store that cannot be read keeps the groups shown
    }
    listCategory.clear();
    for (const ProductGroupOffline& g : std::as_const(groups))
        listCategory.append(mapToProductGroupMB(g));
    publishRows();
}

void CategoryCtrl::publishRows() {
    QList<CategoryPickRow> rows;
    rows.reserve(listCategory.size());
    for (const ProductGroups& g : std::as_const(listCategory)) {
        CategoryPickRow row;
        // A group without an id gets 0 in its row only; selectGroup() reads the optional from
        // listCategory, so picking it selects no group.
        row.id = g.id.value_or(0);
        row.name = g.name;
        rows.append(row);
    }
    // When the new list starts with exactly the rows shown, only its tail is added: 20 rows shown
    // and 40 new ones with the same first 20 append 20. A changed, shorter or equally long list
    // replaces them all. The size test must come first, because std::equal reads as many new rows
    // as are shown.
    if (rows.size() > m_rows->rows().size() &&
        std::equal(m_rows->rows().cbegin(), m_rows->rows().cend(), rows.cbegin()))
        m_rows->append(rows.mid(m_rows->rows().size()));
    else
        m_rows->replace(rows);
}

Action<> CategoryCtrl::functionSearch() {
    if (isOffline()) {
        itemRequest.key = searchText();
        getListProductGroupFromBox();
        co_return;
    }
    // The keyword stays in requestList, so the pages asked by a later refresh or load-more carry
    // it too.
    requestList.keyword = searchText().trimmed();
    co_await getListProductGroupFromBE(beginRefresh());
}

Action<> CategoryCtrl::onRefresh() {
    if (isOffline())
        co_return;
    co_await getListProductGroupFromBE(beginRefresh());
}

Action<> CategoryCtrl::onLoadMore() {
    if (isOffline())
        co_return;
    co_await getListProductGroupFromBE(beginLoadMore(), true);
}

void CategoryCtrl::setGroupIdSelected(std::optional<qint64> id) {
    if (groupIdSelected == id)
        return;
    groupIdSelected = id;
    Q_EMIT groupIdSelectedChanged();
}

void CategoryCtrl::selectGroup(int row) {
    // An index outside the current list is ignored and the selection stays.
    if (row >= 0 && row < listCategory.size())
        setGroupIdSelected(listCategory.at(row).id);
}

void CategoryCtrl::apply() {
    QJsonObject result;
    // The key is written even without a selection: null says "applied with no group", which the
    // opener tells apart from the invalid value skip() sends.
    result.insert(QStringLiteral("groupId"),
                  groupIdSelected ? QJsonValue(*groupIdSelected) : QJsonValue(QJsonValue::Null));
    close(result);
}

void CategoryCtrl::skip() {
    close(QVariant());
}

void CategoryCtrl::close(const QVariant& result) {
    if (m_closing)
        return;
    // Set before the signal, so a slot that calls apply() or skip() again cannot emit or close a
    // second time.
    m_closing = true;
    Q_EMIT closed(result);
    closeLater(m_services.navigator, result);
}

} // namespace kmt::bill

#include "moc_category_ctrl.cpp"
