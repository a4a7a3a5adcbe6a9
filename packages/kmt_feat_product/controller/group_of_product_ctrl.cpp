/*
 * Runs the group picker of a product: loads pages of groups, lets rows be ticked and turns the
 * ticks into the product's chosen groups. Three lists carry the state: rxList holds the loaded
 * rows, pendingGroups the ticks in progress, and chosenGroups the applied result. Opening the
 * sheet copies chosen into pending, ticking edits pending, and confirming copies pending back.
 * Because pending is kept apart from the rows, a tick outlives a search or reload that drops its
 * row. Changes to rxList reach the view through showRows.
 */
#include "kmt_feat_product/controller/group_of_product_ctrl.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_product/controller/pick_rows.h"
#include "kmt_feat_product/controller/product_group_ctrl.h"
#include "kmt_feat_product/routes/route_page_product.h"

#include <algorithm>

namespace kmt::product {

namespace {

// Compares optionals, so two groups that both lack an id count as the same group.
bool holdsGroup(const QList<ProductGroupModel>& groups, const std::optional<qint64>& id) {
    return std::any_of(groups.begin(), groups.end(),
                       [&](const ProductGroupModel& group) { return group.id == id; });
}

} // namespace

GroupOfProductCtrlImp::GroupOfProductCtrlImp(ProductServices services, QObject* parent)
    : GroupOfProductCtrl(services.request, parent), m_services(services),
      m_productGroupRepo(services.request, this) {
    request.size = 10;
    m_rows = makeListItem<PickRow>();
}

QVariantList GroupOfProductCtrlImp::chosenGroupRows() const {
    QVariantList out;
    for (const ProductGroupModel& group : chosenGroups)
        out.append(QVariantMap{{QStringLiteral("id"), group.idValue()},
                               {QStringLiteral("name"), group.name.trimmed()}});
    return out;
}

bool GroupOfProductCtrlImp::canQuickAdd() const {
    // With no permission service, the right counts as granted.
    return !m_services.permission || m_services.permission->isGranted(permission_codes::groupAdd);
}

void GroupOfProductCtrlImp::setQuickAddForm(ProductGroupDetailCtrl* form) {
    if (m_form == form)
        return;
    m_form = form;
    emit quickAddFormChanged();
}

void GroupOfProductCtrlImp::assignGroupOfProductToListGroup(const QList<ProductGroupModel>& groups) {
    // The product's groups replace what was chosen; a group the server lists twice shows once.
    chosenGroups.clear();
    for (const ProductGroupModel& group : groups)
        if (!holdsGroup(chosenGroups, group.id))
            chosenGroups.append(group);
    emit chosenGroupsChanged();
}

// Ticks already on the rows stay until the next openSheet, which sets them again from the emptied
// chosen list.
void GroupOfProductCtrlImp::reset() {
    chosenGroups.clear();
    pendingGroups.clear();
    emit chosenGroupsChanged();
}

// Groups without an id are skipped, so this list can be shorter than the chips and its positions
// need not match theirs.
QList<qint64> GroupOfProductCtrlImp::chosenGroupIds() const {
    QList<qint64> ids;
    for (const ProductGroupModel& group : chosenGroups)
        if (group.id)
            ids.append(*group.id);
    return ids;
}

Action<> GroupOfProductCtrlImp::onRefresh() {
    co_await getListProductGroup(beginRefresh());
}

Action<> GroupOfProductCtrlImp::onLoadMore() {
    co_await getListProductGroup(beginLoadMore());
}

Action<> GroupOfProductCtrlImp::getListProductGroup(PageTicket ticket) {
    // The query is a copy, so the new page and keyword reach `request` only once a page has been
    // taken. With no result, `request`, rxList and the shown rows stay as they were.
    BaseRequestList query = request;
    query.page = ticket.page;
    query.keyword = searchText();
    std::optional<QList<ProductGroupModel>> groups =
        co_await takePage<ProductGroupModel>(ticket, m_productGroupRepo.getListProductGroupModel(query));
    if (!groups)
        co_return;
    request.page = ticket.page;
    request.keyword = query.keyword;
    if (ticket.page == 0)
        rxList = std::move(*groups);
    else
        rxList.append(*groups);
    // A group arriving on a later page is ticked when the pending selection holds it.
    tickFromPending();
    showRows();
}

void GroupOfProductCtrlImp::tickFromPending() {
    for (ProductGroupModel& group : rxList)
        group.isSelected = holdsGroup(pendingGroups, group.id);
}

void GroupOfProductCtrlImp::showRows() {
    QList<PickRow> rows;
    rows.reserve(rxList.size());
    for (const ProductGroupModel& group : std::as_const(rxList)) {
        PickRow row;
        // A group without an id is shown with id 0.
        row.id = group.id.value_or(0);
        row.name = group.name;
        row.isSelected = group.isSelected;
        rows.append(row);
    }
    // Matching leading ids keep the shown rows in place: with 10 rows shown and 20 passed whose
    // first 10 ids agree, only changed rows are updated and the last 10 are appended. A different
    // id among those first 10 replaces everything.
    syncPickRows(m_rows, std::move(rows));
}

Action<> GroupOfProductCtrlImp::getInitialProductGroup() {
    // The search text must be cleared before the refresh, since getListProductGroup reads it for
    // the query.
    request.keyword.clear();
    clearSearch();
    co_await onRefresh();
}

void GroupOfProductCtrlImp::mapSelectedToBottomSheet() {
    for (ProductGroupModel& group : rxList)
        group.isSelected = holdsGroup(chosenGroups, group.id);
    // Copied from the chosen groups, not from the ticked rows, so a chosen group on a page not yet
    // loaded is kept. This also drops ticks left from a sheet closed without confirming.
    pendingGroups = chosenGroups;
    showRows();
}

void GroupOfProductCtrlImp::onTapProductGroup() {
    launch(openSheet());
}

Action<> GroupOfProductCtrlImp::openSheet() {
    // The load comes first because the ticks are set on the loaded rows, and an empty rxList
    // decides between sheet and offer.
    co_await getInitialProductGroup();
    mapSelectedToBottomSheet();
    if (!rxList.isEmpty()) {
        emit sheetRequested();
        co_return;
    }
    // The company has no group yet: offer to make one (the form checks the right itself).
    if (!feedback())
        co_return;
    // The dialog may be answered after this controller is gone; the QPointer is then null and the
    // answer does nothing. The false passed below makes the group sheet open after the quick add.
    QPointer<GroupOfProductCtrlImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("productDetail_messageCreateProductGroup"),
                                  QStringLiteral("productDetail_accept"), [self] {
                                      if (self)
                                          self->onTapQuickAddProductGroup(false);
                                  });
}

void GroupOfProductCtrlImp::chooseProductGroupBo(int index) {
    if (index < 0 || index >= rxList.size())
        return;
    rxList[index].isSelected = !rxList[index].isSelected;
}

void GroupOfProductCtrlImp::selectProductGroup(int index, bool value) {
    if (index < 0 || index >= rxList.size())
        return;
    chooseProductGroupBo(index);
    const ProductGroupModel& group = rxList.at(index);
    // Removing before appending keeps a group from being pending twice. Ticking also puts it last:
    // with A and B pending, setting A to true again gives B, A.
    pendingGroups.removeIf([&](const ProductGroupModel& pending) { return pending.id == group.id; });
    if (value)
        pendingGroups.append(group);
    // The row shows what the pending selection holds, whatever the flip gave.
    rxList[index].isSelected = value;
    showRows();
}

void GroupOfProductCtrlImp::unSelectAllProductGroup() {
    for (ProductGroupModel& group : rxList)
        group.isSelected = false;
    // Groups the search hides go too: nothing stays picked.
    pendingGroups.clear();
    showRows();
}

void GroupOfProductCtrlImp::showProductGroupIsSelect() {
    // The order of ticking becomes the order of the chips and of chosenGroupIds.
    chosenGroups = pendingGroups;
    pendingGroups.clear();
    emit chosenGroupsChanged();
    emit sheetCloseRequested();
}

// The index is a chip position, which equals the position in chosenGroups because chosenGroupRows
// skips no group.
void GroupOfProductCtrlImp::removeChosenGroup(int index) {
    if (index < 0 || index >= chosenGroups.size())
        return;
    chosenGroups.removeAt(index);
    emit chosenGroupsChanged();
}

void GroupOfProductCtrlImp::onTapQuickAddProductGroup(bool callFromProductGroupBottomSheet) {
    launch(quickAdd(callFromProductGroupBottomSheet));
}

Action<> GroupOfProductCtrlImp::quickAdd(bool callFromProductGroupBottomSheet) {
    // The form starts as a new group.
    if (m_form)
        m_form->showGroup(0);
    if (m_services.tablet) {
        if (!m_form)
            co_return;
        // quickAddClosed reads this flag later, as the tablet path ends here without waiting for
        // the form.
        m_reopenAfterQuickAdd = !callFromProductGroupBottomSheet;
        emit quickAddSheetRequested();
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    const QVariantMap args = GroupDetailArgs{}.toArgs();
    co_await m_services.navigator->toNamed(RoutePageProduct::libraryDetail, args);
    if (!callFromProductGroupBottomSheet)
        emit sheetRequested();
    // A group just made is listed, unticked.
    co_await getInitialProductGroup();
}

void GroupOfProductCtrlImp::quickAddClosed() {
    if (m_reopenAfterQuickAdd)
        emit sheetRequested();
    // Cleared so that a later close does not open the group sheet again. The reload that follows
    // keeps the ticks, since tickFromPending restores them from pendingGroups.
    m_reopenAfterQuickAdd = false;
    launch(getInitialProductGroup());
}

} // namespace kmt::product

#include "moc_group_of_product_ctrl.cpp"
