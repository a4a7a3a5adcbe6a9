/*
 * Loads the processing areas page by page and leads from a row to its form. Refresh and load-more
 * stop early when offline; otherwise the base class asks for a page through the function given to
 * makePagedList. openAt() and addArea() meet in goToDetail(), which hands the area to the form
 * beside the list on tablets and opens a page otherwise. onDeleteArea() drops rows without asking
 * the server.
 */
#include "kmt_feat_processing_area/processing_area/controller/processing_area_ctrl.h"

#include "kmt_core/route/navigator.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/processing_area_detail_ctrl.h"
#include "kmt_feat_processing_area/routes/route_page_processing_area.h"

namespace kmt::processing_area {

ProcessingAreaCtrlImp::ProcessingAreaCtrlImp(ProcessingAreaServices services, bool showDefaultScreen,
                                             QObject* parent)
    : ProcessingAreaCtrl(services.request, parent), m_services(services),
      m_repository(services.request, this) {
    // The request is refilled for each page, so it carries the company and search text of that
    // moment. The repository takes it by value, so a later page cannot alter one still under way.
    m_rows = makePagedList<AreaRow>([this](int page) {
        m_request.comId = m_services.comId();
        m_request.page = page;
        m_request.size = pageSize;
        m_request.name = searchText().trimmed();
        return m_repository.getProcessingAreaList(m_request);
    });
    // Every pull asks the next page number, also after an empty page.
    setEachPullAsksNextPage(true);
    if (services.tablet) {
        // The form lives beside the list as long as the list is open.
        auto* detail = new ProcessingAreaDetailCtrlImp(services, std::nullopt, showDefaultScreen);
        m_detail = adoptPane<ProcessingAreaDetailCtrl>(detail, services.registry);
        m_detailForm = detail;
        detail->setListPane(this);
    }
}

void ProcessingAreaCtrlImp::onInit() {
    refresh();
    ProcessingAreaCtrl::onInit();
}

Action<> ProcessingAreaCtrlImp::onRefresh() {
    // Everything here needs the server: offline the list stays as it is.
    if (m_services.isOffline())
        co_return;
    co_await ProcessingAreaCtrl::onRefresh();
}

Action<> ProcessingAreaCtrlImp::onLoadMore() {
    if (m_services.isOffline())
        co_return;
    co_await ProcessingAreaCtrl::onLoadMore();
}

void ProcessingAreaCtrlImp::openAt(int row) {
    if (row < 0 || row >= m_rows->rows().size())
        return;
    goToDetail(m_rows->at(row).area);
}

void ProcessingAreaCtrlImp::addArea() {
    if (!m_services.pass(createPermission))
        return;
    goToDetail(std::nullopt);
}

// No area means a new one: the tablet form receives nullopt and the page opens with empty
// arguments.
void ProcessingAreaCtrlImp::goToDetail(std::optional<AreaModel> area) {
    if (m_services.tablet) {
        if (m_detailForm)
            m_detailForm->selectArea(std::move(area));
        return;
    }
    if (m_services.navigator)
        m_services.navigator->open(RoutePageProcessingArea::processingAreaDetail,
                                   area ? ProcessingAreaDetailArgs{*area}.toArgs() : QVariantMap());
}

void ProcessingAreaCtrlImp::onDeleteArea(qint64 id) {
    QList<AreaRow> kept = m_rows->rows();
    kept.removeIf([id](const AreaRow& row) { return row.area.id == id; });
    // A different size means something was removed; an id that is not loaded leaves the model
    // untouched.
    if (kept.size() != m_rows->rows().size())
        m_rows->replace(std::move(kept));
}

} // namespace kmt::processing_area

#include "moc_processing_area_ctrl.cpp"
