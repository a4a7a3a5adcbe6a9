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
const QString kShownDate = QStringLiteral("dd/MM/yyyy");

} // namespace

QVariantList WarehouseCtrl::filtersList() const {
    QVariantList out;
    for (const WarehouseFilterModel& chip : m_filters)
        out.append(QVariant::fromValue(chip));
    return out;
}

WarehouseCtrlImp::WarehouseCtrlImp(RsInOutWardServices services, QObject* parent)
    : WarehouseCtrl(services.request, parent), m_services(services), m_repository(services.request, this) {
    m_rows = makeListItem<WarehouseRow>();
    if (services.appInfor)
        connect(services.appInfor, &AppInfor::displayConfigMapChanged, this, [this] {
            Q_EMIT titleChanged();
            Q_EMIT filtersChanged();
        });
}

void WarehouseCtrlImp::onInit() {
    initFilter();
    refresh();
    WarehouseCtrl::onInit();
}

std::optional<DisplayConfigModel> WarehouseCtrlImp::entry(const QString& code) const {
    return m_services.appInfor ? m_services.appInfor->displayConfig(code) : std::nullopt;
}

QString WarehouseCtrlImp::title() const {
    if (const auto e = entry(warehouseCode); e && !e->displayText().isEmpty())
        return e->displayText();
    return WarehouseCtrl::title();
}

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
        if (!e || !e->active || !granted)
            return;
        WarehouseFilterModel model;
        model.type = type;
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
    if (!chips.isEmpty())
        setSelectedType(chips.constFirst().type);
    Q_EMIT filtersChanged();
}

void WarehouseCtrlImp::filterDate() {
    QDate from;
    QDate to;
    if (fromDateText().isEmpty() && toDateText().isEmpty()) {
        const QDate today = m_services.clockOrSystem().now().date();
        from = QDate(today.year(), today.month(), 1);
        to = from.addMonths(1).addDays(-1);
    } else {
        from = QDate::fromString(fromDateText(), kShownDate);
        to = QDate::fromString(toDateText(), kShownDate);
    }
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
    WarehouseRequest query = request;
    BaseResponsePos<WarehouseModel> reply;
    bool failed = false;
    try {
        reply = co_await m_repository.getWarehouse(query);
    } catch (const RequestError&) {
        // A superseded load ends quietly; the newer one reports its own outcome.
        if (isCurrentPage(ticket))
            throw;
        failed = true;
    }
    // An older reply never replaces a newer one.
    if (failed || !isCurrentPage(ticket))
        co_return;
    // A refused or empty load says nothing and changes nothing: the rows and totals stay.
    WarehouseModel page;
    try {
        page = std::move(reply).dataOrThrow();
    } catch (const ResponseRefused&) {
        co_return;
    }
    QList<InOutWardList> arrived;
    arrived.reserve(page.inOutWardList.size());
    for (InOutWardList& row : page.inOutWardList)
        if (row.type)
            arrived.append(std::move(row));
    // A next page that brought nothing leaves the page index where it was: the next pull asks it
    // again.
    if (ticket.page > 0 && arrived.isEmpty())
        co_return;
    acceptPage(ticket);
    if (ticket.page == 0) {
        page.inOutWardList.clear();
        warehouseModel = std::move(page);
        listData = std::move(arrived);
    } else {
        listData.append(arrived);
    }
    days = groupWarehouseDays(listData);
    rebuildRows();
    Q_EMIT totalsChanged();
}

void WarehouseCtrlImp::rebuildRows() {
    const Clock& clock = m_services.clockOrSystem();
    QList<WarehouseRow> rows;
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
        for (int at : day.entries) {
            WarehouseRow entry;
            entry.dayKey = day.key;
            entry.index = at;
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
    if (!m_services.dateFilter)
        co_return;
    m_services.dateFilter->init();
    DateFilterModel* current = m_chosenRange;
    if (!current)
        current = m_services.dateFilter->suggestTimeFilterModels().value(DateFilterManager::thisMonthIndex);
    QVariantMap args;
    if (current)
        args.insert(QLatin1String(DateFilterManager::resultKey), QVariant::fromValue(current));
    const QVariant result = co_await m_services.dateFilter->pickTime(args);
    applyFilterResult(result);
}

void WarehouseCtrlImp::applyFilterResult(const QVariant& result) {
    const QVariantMap map = result.toMap();
    if (map.isEmpty())
        return;
    const QVariant chosen = map.value(QLatin1String(DateFilterManager::resultKey));
    if (chosen.typeId() == QMetaType::QString &&
        chosen.toString() == QLatin1String(DateFilterManager::resetResult)) {
        if (m_services.dateFilter) {
            m_services.dateFilter->init();
            getDataWithDateTime(
                m_services.dateFilter->suggestTimeFilterModels().value(DateFilterManager::thisMonthIndex));
            return;
        }
        // Without the presets: this month, from the clock.
        setPeriodLabel(QStringLiteral("wareHouse_thisMonth"));
        setFromDateText({});
        setToDateText({});
        refresh();
        return;
    }
    getDataWithDateTime(chosen.value<DateFilterModel*>());
}

void WarehouseCtrlImp::getDataWithDateTime(const DateFilterModel* model) {
    if (!model)
        return;
    m_chosenRange = const_cast<DateFilterModel*>(model);
    setPeriodLabel(model->name());
    setFromDateText(model->fromDate());
    setToDateText(model->toDate());
    refresh();
}

void WarehouseCtrlImp::openDocument(int index) {
    if (index < 0 || index >= listData.size())
        return;
    InOutWardList& row = listData[index];
    row.isPicked = true;
    setHighlightedId(row.id);
    if (m_services.tablet)
        showDetailPane(row.id);
    setDetailId(row.id);
    rebuildRows();
    if (!m_services.tablet)
        launch(warehouseDetail());
}

WarehouseDetailCtrl* WarehouseCtrlImp::detailCtrl() const {
    return m_details.value(detailId());
}

void WarehouseCtrlImp::showDetailPane(qint64 id) {
    if (m_details.value(id))
        return;
    auto* pane = new WarehouseDetailCtrlImp(m_services, id);
    if (m_services.registry)
        m_services.registry->put<WarehouseDetailCtrl>(pane, QString::number(id));
    adoptPane(pane);
    m_details.insert(id, pane);
}

Action<> WarehouseCtrlImp::warehouseDetail() {
    const qint64 id = detailId();
    setHighlightedId(0);
    if (!m_services.navigator)
        co_return;
    co_await m_services.navigator->toNamed(RoutePageRsInOutWard::warehouseDetail,
                                           WarehouseDetailArgs{id}.toArgs());
}

void WarehouseCtrlImp::addImport() {
    setHighlightedId(0);
    launch(goImport());
}

Action<> WarehouseCtrlImp::goImport() {
    // Creating a receipt is what the button does, whichever chip is selected: it needs the
    // receipts' right.
    if (!m_services.pass(importPermission))
        co_return;
    if (m_services.navigator)
        co_await m_services.navigator->toNamed(RoutePageRsInOutWard::selectProductImportWarehouse);
    refresh();
}

} // namespace kmt::rs_inoutward
