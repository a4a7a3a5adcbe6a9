/*
 * Shows the stock documents of a period as one flat list of day headers and, under open days,
 * their documents. Refresh, next page and search all go through load(), which fills the shared
 * request from the present chip, search text and range, adds the answer to listData, regroups it
 * into days and lets rebuildRows() flatten them. Folding a day or opening a document only rebuilds
 * the rows from what is loaded. The chips must exist before the first load, which asks nothing
 * without them. Days and rows refer to documents by their position in listData, so they are remade
 * after each page taken.
 */
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_rs_inoutward/routes/route_page_rs_inoutward.h"

#include <QDate>

#include <algorithm>

namespace kmt::rs_inoutward {

namespace {

const QString kServerDate = QStringLiteral("yyyy-MM-dd HH:mm");

} // namespace

QVariantList WarehouseCtrl::filtersList() const {
    QVariantList out;
    for (const WarehouseFilterModel& chip : m_filters)
        out.append(QVariant::fromValue(chip));
    return out;
}

// m_range takes its clock from the member m_services, which is declared before it and so is
// already set.
WarehouseCtrlImp::WarehouseCtrlImp(RsInOutWardServices services, QObject* parent)
    : WarehouseCtrl(services.request, parent), m_services(services), m_repository(services.request, this),
      m_range(services.dateFilter, m_services.clockOrSystem()) {
    // rows() reads m_rows without a null check, so the model is made here, before anything can ask
    // for rows.
    m_rows = makeListItem<WarehouseRow>();
    // No end of the list: a page without rows appends nothing and the next pull asks the one after.
    setEachPullAsksNextPage(true);
    if (services.appInfor)
        connect(services.appInfor, &AppInfor::displayConfigMapChanged, this, [this] {
            // Title, labels and hasBody() look the configuration up at each read, so the signals
            // alone bring the new texts to the page.
            Q_EMIT titleChanged();
            Q_EMIT filtersChanged();
        });
}

// The chips come first: load() returns at once while m_filters is empty, and it sends the type
// that initFilter() selects.
void WarehouseCtrlImp::onInit() {
    initFilter();
    refresh();
    WarehouseCtrl::onInit();
}

// None without an AppInfor or without such a code; callers then fall back to the base class's
// text, or treat the kind as not active.
std::optional<DisplayConfigModel> WarehouseCtrlImp::entry(const QString& code) const {
    return m_services.appInfor ? m_services.appInfor->displayConfig(code) : std::nullopt;
}

QString WarehouseCtrlImp::title() const {
    if (const auto e = entry(warehouseCode); e && !e->displayText().isEmpty())
        return e->displayText();
    return WarehouseCtrl::title();
}

// Looks at the configuration only, not at the user's rights, so the page can have a body while
// initFilter() made no chip.
bool WarehouseCtrlImp::hasBody() const {
    const auto active = [this](const QString& code) {
        const auto e = entry(code);
        return e && e->active;
    };
    return active(importCode) || active(exportCode);
}

QString WarehouseCtrlImp::importLabel() const {
    if (const auto e = entry(importCode); e && !e->displayText().isEmpty())
        return e->displayText();
    return WarehouseCtrl::importLabel();
}

QString WarehouseCtrlImp::exportLabel() const {
    if (const auto e = entry(exportCode); e && !e->displayText().isEmpty())
        return e->displayText();
    return WarehouseCtrl::exportLabel();
}

void WarehouseCtrlImp::initFilter() {
    QList<WarehouseFilterModel> chips;
    const auto chip = [&](const QString& code, bool granted, int type, const QString& fallback) {
        const auto e = entry(code);
        // A chip needs all three: a configuration entry, its active flag and the user's right to
        // view that kind.
        if (!e || !e->active || !granted)
            return;
        WarehouseFilterModel model;
        model.type = type;
        // The name is a finished text, so the fallback key is translated here, while importLabel()
        // and exportLabel() return the key itself.
        model.name = e->displayText().isEmpty() ? kmt::tr(fallback) : e->displayText();
        model.position = e->position;
        chips.append(model);
    };
    chip(importCode, canViewImportWarehouse(), kImport, QStringLiteral("wareHouse_importGoods"));
    chip(exportCode, canViewExportWarehouse(), kExport, QStringLiteral("wareHouse_exportGoods"));
    // Receipts were added first: a stable sort keeps them first on equal positions.
    std::stable_sort(
        chips.begin(), chips.end(),
        [](const WarehouseFilterModel& a, const WarehouseFilterModel& b) { return a.position < b.position; });
    m_filters = chips;
    // The first chip after sorting is selected: with receipts at position 2 and issues at 1, the
    // list opens on issues; with both at 1, on receipts. Without chips the type set by the base
    // constructor stays.
    if (!chips.isEmpty())
        setSelectedType(chips.constFirst().type);
    Q_EMIT filtersChanged();
}

// Both ends are the start of their day: 1 to 31 May 2024 gives "2024-05-01 00:00" and "2024-05-31
// 00:00". An invalid day is sent as an empty text.
void WarehouseCtrlImp::filterDate() {
    const QDate from = m_range.firstDay();
    const QDate to = m_range.lastDay();
    request.fromDate = from.isValid() ? from.startOfDay().toString(kServerDate) : QString();
    request.toDate = to.isValid() ? to.startOfDay().toString(kServerDate) : QString();
}

Action<> WarehouseCtrlImp::onRefresh() {
    co_await load(beginRefresh());
}

Action<> WarehouseCtrlImp::onLoadMore() {
    co_await load(beginLoadMore());
}

Action<> WarehouseCtrlImp::functionSearch() {
    // Set before the load, because rebuildRows() opens every day while searching. Text of blanks
    // alone is no search.
    setIsSearching(!searchText().trimmed().isEmpty());
    co_await onRefresh();
}

Action<> WarehouseCtrlImp::load(PageTicket ticket) {
    // Without a chip the user may see neither kind: nothing is asked, nothing is shown.
    if (m_filters.isEmpty())
        co_return;
    request.comId = m_services.companyId().value_or(0);
    request.type = selectedType();
    request.keyword = searchText().trimmed();
    request.page = ticket.page;
    request.size = pageSize();
    filterDate();
    // This load's own copy: another load may refill the shared request while this one is
    // suspended.
    WarehouseRequest query = request;
    // Counts only the rows kept below, so a page of 10 rows of which 3 have no type counts as 7.
    const auto typedRows = [](const WarehouseModel& page) {
        return std::count_if(page.inOutWardList.cbegin(), page.inOutWardList.cend(),
                             [](const InOutWardList& row) { return row.type.has_value(); });
    };
    // A refused load says nothing and changes nothing: the rows and totals stay.
    std::optional<WarehouseModel> taken;
    try {
        taken = co_await takePage(ticket, m_repository.getWarehouse(query), typedRows);
    } catch (const ResponseRefused&) {
        co_return;
    }
    if (!taken)
        co_return;
    WarehouseModel page = std::move(*taken);
    QList<InOutWardList> arrived;
    arrived.reserve(page.inOutWardList.size());
    for (InOutWardList& row : page.inOutWardList)
        if (row.type)
            arrived.append(std::move(row));
    // A first page replaces totals and rows. Its rows have been moved to arrived, so the emptied
    // list is cleared and warehouseModel holds just the totals. Later pages add rows and leave the
    // totals alone.
    if (ticket.page == 0) {
        page.inOutWardList.clear();
        warehouseModel = std::move(page);
        listData = std::move(arrived);
    } else {
        listData.append(arrived);
    }
    // Grouped anew from all loaded rows, since a page can continue a day already shown: 3
    // documents on the first page and 2 on the next make one header with a count of 5.
    days = groupWarehouseDays(listData);
    rebuildRows();
    // Sent for later pages too, as loadedCount also notifies through this signal.
    Q_EMIT totalsChanged();
}

void WarehouseCtrlImp::rebuildRows() {
    const Clock& clock = m_services.clockOrSystem();
    QList<WarehouseRow> rows;
    // While searching every day is open, so 3 days with 12 documents need exactly 15 rows;
    // otherwise room is made for the headers alone.
    rows.reserve(days.size() + (isSearching() ? listData.size() : 0));
    for (const WarehouseDay& day : days) {
        WarehouseRow header;
        header.isHeader = true;
        header.dayKey = day.key;
        header.dayLabel = day.key.isEmpty() ? QString() : date_utils::convertDateVN(day.key, clock);
        header.count = day.count;
        header.sum = day.sum;
        header.isImport = day.isImport;
        header.expanded = isSearching() || expandedDays().contains(day.key);
        rows.append(header);
        if (!header.expanded)
            continue;
        // The entries are positions in listData, valid only while days was grouped from the
        // present list.
        for (int at : day.entries) {
            WarehouseRow entry;
            entry.dayKey = day.key;
            entry.index = at;
            // A copy, so a change in listData, such as isPicked, shows only after the next
            // rebuild.
            entry.item = listData.at(at);
            rows.append(std::move(entry));
        }
    }
    m_rows->replace(std::move(rows));
}

void WarehouseCtrlImp::selectType(int type) {
    setSelectedType(type);
    refresh();
}

// During a search a tap can only take the day out of the open ones. The header stays open until
// the search ends, when expandedDays() decides again.
void WarehouseCtrlImp::toggleDay(const QString& dayKey) {
    QStringList expanded = expandedDays();
    if (!expanded.contains(dayKey) && !isSearching())
        expanded.append(dayKey);
    else
        expanded.removeAll(dayKey);
    setExpandedDays(expanded);
    rebuildRows();
}

void WarehouseCtrlImp::showFilterPage() {
    launch(pickRange());
}

Action<> WarehouseCtrlImp::pickRange() {
    // Taken into a variable, not awaited inside the condition (see tst_await_operands).
    const bool changed = co_await m_range.pick();
    if (changed)
        showRange();
}

void WarehouseCtrlImp::applyFilterResult(const QVariant& result) {
    if (m_range.apply(result))
        showRange();
}

void WarehouseCtrlImp::showRange() {
    setPeriodLabel(m_range.label(QStringLiteral("wareHouse_thisMonth")));
    setFromDateText(m_range.fromText());
    setToDateText(m_range.toText());
    refresh();
}

// The index is a place in listData, not in the visible rows; the -1 that headers carry is turned
// away here.
void WarehouseCtrlImp::openDocument(int index) {
    if (index < 0 || index >= listData.size())
        return;
    InOutWardList& row = listData[index];
    row.isPicked = true;
    setHighlightedId(row.id);
    if (m_services.tablet)
        showDetailPane(row.id);
    // On tablets the pane must be in m_details by now: this change makes QML read detailCtrl(),
    // which looks the pane up by the new id.
    setDetailId(row.id);
    rebuildRows();
    if (!m_services.tablet)
        launch(warehouseDetail());
}

// Null for an id that has no pane, as on phones, where none is made.
WarehouseDetailCtrl* WarehouseCtrlImp::detailCtrl() const {
    return m_details.value(detailId());
}

void WarehouseCtrlImp::showDetailPane(qint64 id) {
    // The QPointer is null for an unknown id and also for a pane destroyed since; both get a new
    // pane.
    if (m_details.value(id))
        return;
    auto* pane = new WarehouseDetailCtrlImp(m_services, id);
    if (m_services.registry)
        m_services.registry->put<WarehouseDetailCtrl>(pane, QString::number(id));
    adoptPane(pane);
    m_details.insert(id, pane);
}

Action<> WarehouseCtrlImp::warehouseDetail() {
    // Read before the await, so this run keeps its own document even if another one is opened
    // meanwhile.
    const qint64 id = detailId();
    setHighlightedId(0);
    if (!m_services.navigator)
        co_return;
    const QVariantMap args = WarehouseDetailArgs{id}.toArgs();
    co_await m_services.navigator->toNamed(RoutePageRsInOutWard::warehouseDetail, args);
}

void WarehouseCtrlImp::addImport() {
    setHighlightedId(0);
    launch(goImport());
}

// Without the right, neither the page is opened nor the list reloaded.
Action<> WarehouseCtrlImp::goImport() {
    // The right of the kind on show: receipts, or issues while their chip is selected.
    if (!m_services.pass(selectedType() == 1 ? importPermission : exportPermission))
        co_return;
    if (m_services.navigator)
        co_await m_services.navigator->toNamed(RoutePageRsInOutWard::selectProductImportWarehouse);
    refresh();
}

} // namespace kmt::rs_inoutward

#include "moc_warehouse_ctrl.cpp"
