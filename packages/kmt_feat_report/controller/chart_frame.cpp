/*
 * Gathers the services a chart needs from the registry and keeps what the charts share: one query
 * object, the controllers under the session and the callbacks. `ReportServices` also derives the
 * company, the day and the query parameters, with a fallback where a service is absent. A change
 * of company goes through `ensureCompany`, which alters the shared query in place and empties the
 * charts; `dropAll` takes everything out of the registry again and also runs when the session is
 * destroyed.
 */
#include "kmt_feat_report/controller/chart_frame.h"

#include "kmt_feat_report/controller/base_chart_controller.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/wiring/basic_function.h"

namespace kmt::report {

ReportServices ReportServices::from(Registry& registry) {
    ReportServices out;
    // Assigns only the base part; the report's own members are filled below.
    static_cast<FeatureServices&>(out) = FeatureServices::from(registry);
    out.clock = registry.find<Clock>();
    out.dateFilterManager = registry.find<DateFilterManager>();
    out.session = registry.find<ChartSession>();
    // Connectivity is optional. When it is not registered the pointer is left alone and
    // `isOffline` answers false.
    if (registry.isRegistered<ConfigTY>())
        out.connectivity = registry.find<ConfigTY>();
    // The shared range is put in place only when there is none, so later charts keep the range
    // already chosen. This has to precede the lookup below.
    if (out.dateFilterManager && !registry.find<SharedDateFilter>())
        out.dateFilterManager->putDateFilterModel();
    out.selectedDateFilter = registry.find<SharedDateFilter>();
    return out;
}

qint64 ReportServices::companyId() const {
    // 0 stands for no company, whether the app info or its id is absent.
    return appInfor ? appInfor->lastCompany.id.value_or(0) : 0;
}

bool ReportServices::passOnline() const {
    // The action passed is empty because only the returned verdict counts. Without a gate the
    // check passes.
    return !gate || gate->basicComponentFunction([] {});
}

bool ReportServices::isOffline() const {
    return connectivity && connectivity->isOffline();
}

QDate ReportServices::today() const {
    return (clock ? *clock : Clock::system()).now().date();
}

ReportParamsRequest ReportServices::paramsFor(const DateFilterModel* model) const {
    if (!model)
        return ReportParamsRequest::defaultParams(companyId(), today());
    return ReportParamsRequest::fromRange(companyId(), model->fromDate(), model->toDate());
}

void ChartCallbackManagement::putCallback(ChartCallback* callback, Registry* registry, qint64 nowMicros) {
    const QString tag = QString::number(nowMicros);
    if (registry)
        registry->put<ChartCallback>(callback, tag);
    m_callbacks.append({tag, callback});
}

ChartCallback* ChartCallbackManagement::getCallback() const {
    // Searched from the newest entry back, passing over entries whose pointer is null.
    for (auto it = m_callbacks.crbegin(); it != m_callbacks.crend(); ++it)
        if (it->second)
            return it->second;
    return nullptr;
}

ChartSession::ChartSession(Registry* registry, QObject* parent) : QObject(parent), m_registry(registry) {}

ChartSession::~ChartSession() {
    dropAll();
}

ReportQuery* ChartSession::query(const ReportParamsRequest& initial) {
    // A registered query wins and `initial` is then ignored. `m_query` is set only for a query
    // made here, so `dropAll` never deletes one found in the registry.
    if (auto* found = m_registry->find<ReportQuery>())
        return found;
    auto* made = new ReportQuery(initial, this);
    m_query = made;
    return m_registry->put<ReportQuery>(made);
}

void ChartSession::ensureCompany(qint64 comId) {
    if (m_comId == comId)
        return;
    // The first company is only recorded. With 5, 5, 7 in turn, only the 7 changes the query and
    // clears the charts.
    const bool first = !m_comId;
    m_comId = comId;
    if (first)
        return;
    // Every chart holds the query object itself: changing it moves all of them.
    if (m_query)
        m_query->value()->comId = comId;
    // Controllers already destroyed, and those that are not charts, give null in the cast and are
    // skipped.
    for (const QPointer<BaseController>& c : std::as_const(m_subControllers))
        if (auto* chart = qobject_cast<BaseChartController*>(c.data())) {
            chart->cancelAllRequests();
            chart->clearData();
        }
}

void ChartSession::dropAll() {
    for (const QPointer<BaseController>& c : std::as_const(m_subControllers))
        if (c) {
            // Removed from the registry before deletion, so no lookup can return an object on its
            // way out. The query below follows the same order.
            m_registry->removeObject(c);
            c->deleteWhenIdle();
        }
    m_subControllers.clear();
    if (m_query) {
        m_registry->removeObject(m_query);
        delete m_query;
    }
    m_callbacks.clear();
}

} // namespace kmt::report

#include "moc_chart_frame.cpp"
