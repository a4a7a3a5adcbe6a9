/*
 * Lets the user pick one processing area from a paged, searchable list and returns the choice to
 * the caller. askProcessingArea opens the route and waits for its result; the controller starts
 * from the area it was given, selectTempArea changes the choice and submitArea sends it back.
 * Refresh and load-more both pass canLoad, then share load to fill the rows. The choice is kept
 * apart from the rows, so reloading or searching does not change it.
 */
#include "kmt_feat_product/controller/product_processing_area_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_args.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_product/routes/route_page_product.h"

namespace kmt::product {

QCoro::Task<std::optional<ProcessingAreaPickerResult>>
askProcessingArea(Navigator* navigator, std::optional<ProcessingAreaModel> current) {
    // No navigator gives nullopt, which differs from a result whose area is empty: submitArea
    // sends that one when nothing is selected.
    if (!navigator)
        co_return std::nullopt;
    const QVariantMap args = ProcessingAreaPickerArgs{current}.toArgs();
    const QVariant result = co_await navigator->toNamed(RoutePageProduct::productProcessingArea, args);
    co_return ProcessingAreaPickerResult::fromResult(result);
}

// Inside this constructor `initialArea` names the parameter, already moved from; the member of
// that name is read in onInit.
ProductProcessingAreaCtrlImp::ProductProcessingAreaCtrlImp(ProductServices services,
                                                           std::optional<ProcessingAreaModel> initialArea,
                                                           QObject* parent)
    : ProductProcessingAreaCtrl(services.request, parent), initialArea(std::move(initialArea)),
      m_services(services), m_repository(services.request, this) {
    m_rows = makeListItem<NamedRow>();
}

void ProductProcessingAreaCtrlImp::onInit() {
    selectedArea = initialArea;
    // selectedArea is a plain member, so each change must emit the signal by hand.
    emit selectedAreaChanged();
    refresh();
    ProductProcessingAreaCtrl::onInit();
}

// With no selection the QVariant is invalid, which QML sees as undefined, so it cannot be mistaken
// for an id of 0.
QVariant ProductProcessingAreaCtrlImp::selectedAreaId() const {
    return selectedArea ? QVariant(selectedArea->id) : QVariant();
}

AreaRequest ProductProcessingAreaCtrlImp::areaRequest(int page) const {
    AreaRequest request;
    if (m_services.appInfor)
        request.comId = m_services.appInfor->lastUser.comId.value_or(0);
    request.page = page;
    // Ten rows on every layout.
    request.size = 10;
    request.name = searchText().trimmed();
    request.active = AreaStatusEnum::active;
    return request;
}

// A missing ConfigTY counts as online, but a missing or zero company id stops the load.
bool ProductProcessingAreaCtrlImp::canLoad() const {
    auto* connectivity = m_services.registry ? m_services.registry->find<ConfigTY>() : nullptr;
    if (connectivity && connectivity->isOffline())
        return false;
    return m_services.appInfor && m_services.appInfor->lastUser.comId.value_or(0) != 0;
}

Action<> ProductProcessingAreaCtrlImp::onRefresh() {
    // Checked before beginRefresh, so a refused refresh takes no ticket and leaves the rows as
    // they are.
    if (!canLoad())
        co_return;
    co_await load(beginRefresh());
}

Action<> ProductProcessingAreaCtrlImp::onLoadMore() {
    if (!canLoad())
        co_return;
    co_await load(beginLoadMore());
}

Action<> ProductProcessingAreaCtrlImp::load(PageTicket ticket) {
    const AreaRequest request = areaRequest(ticket.page);
    std::optional<QList<ProcessingAreaModel>> areas =
        co_await takePage<ProcessingAreaModel>(ticket, m_repository.getProcessingAreaList(request));
    // No value means there is no page to show and the rows stay; an empty list on page 0 does
    // clear them.
    if (!areas)
        co_return;
    QList<NamedRow> rows;
    for (const ProcessingAreaModel& area : std::as_const(*areas)) {
        NamedRow row;
        row.id = area.id;
        row.name = area.name.value_or(QString());
        rows.append(row);
    }
    // Pages count from 0: page 0 replaces the rows, and page 1 adds up to ten more below them.
    if (ticket.page == 0)
        m_rows->replace(std::move(rows));
    else
        m_rows->append(rows);
}

// Tapping works as a toggle: with area 7 selected, tapping 7 clears the choice and tapping 9
// replaces it.
void ProductProcessingAreaCtrlImp::selectTempArea(int index) {
    if (index < 0 || index >= m_rows->rows().size())
        return;
    const NamedRow& row = m_rows->rows().at(index);
    // Compared by id: the area the product holds matches its row.
    if (selectedArea && selectedArea->id == row.id) {
        selectedArea.reset();
    } else {
        // Rows carry just an id and a name, so nothing else of the area is filled in for a newly
        // picked one.
        ProcessingAreaModel area;
        area.id = row.id;
        area.name = row.name;
        selectedArea = area;
    }
    emit selectedAreaChanged();
}

void ProductProcessingAreaCtrlImp::submitArea() {
    if (m_services.navigator)
        m_services.navigator->back(ProcessingAreaPickerResult{selectedArea}.toResult());
}

void ProductProcessingAreaCtrlImp::goToCreateProcessingAreaPage() {
    launch(openProcessingAreaPages());
}

// Waits until the opened page closes before reloading. A new area is listed but not selected by
// this.
Action<> ProductProcessingAreaCtrlImp::openProcessingAreaPages() {
    if (!m_services.navigator)
        co_return;
    if (m_services.tablet) {
        const QVariantMap args = ProcessingAreaListArgs{.showDefaultScreen = false}.toArgs();
        co_await m_services.navigator->toNamed(route_names::processingAreaList, args);
    } else {
        co_await m_services.navigator->toNamed(route_names::processingAreaDetail);
    }
    // Whatever the page returns, an area created there is listed (online).
    refresh();
}

} // namespace kmt::product

#include "moc_product_processing_area_ctrl.cpp"
