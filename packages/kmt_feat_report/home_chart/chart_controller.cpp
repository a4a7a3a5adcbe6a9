/*
 * Runs the home page's chart block: it takes its five chart controllers from the run's session or
 * makes its own, keeps the list of charts to show and passes the host's refresh on to them. The
 * steps of onInit depend on each other: callback and controllers first, then `started`, then the
 * default chart list, the stored order laid over it and `chartsChanged`. A moved chart is saved
 * through the app box under the key that the next start reads. The date filter works apart from
 * this, through its own controller and the shared range.
 */
#include "kmt_feat_report/home_chart/chart_controller.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/date_filter/list_date_range.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/clock.h"

#include <QUrl>

namespace kmt::report {

namespace {
const QString kChartOrderKey = QStringLiteral("key_chart_order");
} // namespace

// ---- the date-filter button --------------------------------------------------------------------

void ChartFilterController::filterDateTime() {
    launch(pickRange());
}

kmt::Action<> ChartFilterController::pickRange() {
    DateFilterManager* manager = services().dateFilterManager;
    SharedDateFilter* selected = services().selectedDateFilter;
    if (!manager || !selected)
        co_return;
    QVariantMap args;
    args.insert(QLatin1String(DateFilterManager::resultKey), QVariant::fromValue(selected->model()));
    // The charts share one range for the run, so "Bỏ lọc" (no range) changes nothing here, as a
    // dismissed sheet does.
    const DateRangeAnswer answer = DateRangeAnswer::of(co_await manager->pickTime(args));
    if (answer.kind != DateRangeAnswer::Kind::Chosen)
        co_return;
    // A model without a parent is handed to the shared filter, which then deletes it with itself;
    // one that already has a parent stays with it.
    if (!answer.model->parent())
        answer.model->setParent(selected);
    setDateFilterMode(answer.model);
}

// ---- the block ---------------------------------------------------------------------------------

ChartController::ChartController(ReportServices services, ChartHost* host, QObject* hostObject,
                                 QObject* parent)
    : BaseController(services.request, parent), m_s(services) {
    // The register keeps every callback put for the run, also after its block has gone; without
    // the run's session (a test of the block alone) the block keeps its own.
    if (host)
        m_callback =
            new ChartCallback(host, hostObject, m_s.session ? static_cast<QObject*>(m_s.session) : this);
}

void ChartController::onInit() {
    if (m_s.session)
        m_s.session->ensureCompany(m_s.companyId());
    returnCallBackToHost();
    initSubControllers();
    m_filter = adoptPane<ChartFilterController>(new ChartFilterController(m_s), m_s.registry);
    // The QML properties for the controllers are notified by this signal alone, so it must come
    // after m_line, m_pie, m_flat and m_filter are set.
    Q_EMIT started();
    initCharts();
    // Needs the list from initCharts, because the stored order is applied to m_charts as it
    // stands.
    updateChartsByOrders();
    Q_EMIT chartsChanged();
    BaseController::onInit();
}

void ChartController::onClose() {
    BaseController::onClose();
    if (m_callback && m_s.registry && !m_s.session)
        m_s.registry->removeObject(m_callback);
}

void ChartController::returnCallBackToHost() {
    if (!m_callback)
        return;
    // With a session the callback outlives this block, so the lambda holds a guarded pointer
    // instead of `this`. The isClosed test covers a block that is closed but not yet deleted.
    QPointer<ChartController> self(this);
    m_callback->onReportCallback([self] {
        if (self && !self->isClosed())
            self->launch(self->onRefresh());
    });
    if (m_s.session) {
        // Milliseconds scaled to microseconds: 5 ms becomes 5000, so two callbacks put within one
        // millisecond get the same stamp.
        const qint64 micros = (m_s.clock ? *m_s.clock : Clock::system()).now().toMSecsSinceEpoch() * 1000;
        m_s.session->callbacks().putCallback(m_callback, m_s.registry, micros);
    }
}

template <typename C>
C* ChartController::sub() {
    const auto make = [this] {
        auto* made = new C(m_s);
        made->setFeedback(feedback());
        made->onInit();
        return made;
    };
    // The session decides whether `make` runs or a controller it already holds is returned.
    // Feedback is set before onInit, so it is in place when the new controller starts.
    C* c = m_s.session ? m_s.session->subController<C>(make) : nullptr;
    if (!c) {
        // Without the run's session (a test of the block alone) the block keeps its own.
        c = make();
        c->setParent(this);
    }
    // Runs for a found controller as well as a new one, so a block built again does not depend on
    // an earlier fetch.
    c->refetch();
    return c;
}

void ChartController::initSubControllers() {
    m_line = sub<LineChartController>();
    m_pie = sub<PieChartController>();
    m_flat = sub<FlatChartController>();
    m_product = sub<ProductChartController>();
    m_stock = sub<StockChartController>();
}

// Each fetch ends before the next begins. The pointers are tested just before use, since a
// controller may be deleted while an earlier fetch is suspended; `params` is held by value so it
// lives across the waits.
kmt::Action<> ChartController::onRefresh(std::shared_ptr<ReportParamsRequest> params) {
    if (m_line)
        co_await m_line->fetchData(params);
    if (m_flat)
        co_await m_flat->fetchData(params);
    if (m_pie)
        co_await m_pie->fetchData(params);
}

void ChartController::initCharts() {
    m_charts =
        m_s.tablet ? QList<int>{kFlatChart, kLineChart} : QList<int>{kLineChart, kFlatChart, kPieChart};
}

void ChartController::updateChartsByOrders() {
    if (!m_s.appBox)
        return;
    const QVariant stored = m_s.appBox->get(kChartOrderKey);
    chart_order::Order order = chart_order::parse(stored.toString());
    // An order that parses to nothing leaves the default list of initCharts in place.
    if (order.isEmpty())
        return;
    bool changed = false;
    order = chart_order::repaired(order, &changed);
    if (changed) {
        // Not awaited: the write finishes on its own.
        [](AppBox* box, QString text) -> QCoro::Task<> {
            co_await box->put(kChartOrderKey, text);
        }(m_s.appBox, chart_order::write(order));
    }
    m_charts = chart_order::apply(order, m_charts);
}

void ChartController::updateOrder() {
    if (!m_s.appBox)
        return;
    // The lambda captures nothing and takes its data as parameters: those are copied into the
    // coroutine, while captures would be gone with the temporary lambda at the first suspension.
    [](AppBox* box, QString text) -> QCoro::Task<> {
        co_await box->put(kChartOrderKey, text);
    }(m_s.appBox, chart_order::write(chart_order::of(m_charts)));
}

void ChartController::moveChart(int from, int to) {
    const QList<int> moved = chart_order::moved(m_charts, from, to);
    // A move that leaves the order as it was neither writes to the box nor signals QML.
    if (moved == m_charts)
        return;
    m_charts = moved;
    updateOrder();
    Q_EMIT chartsChanged();
}

void ChartController::createBill() {
    if (!m_s.session)
        return;
    // Asks the session's register rather than m_callback, so the call goes to the callback the
    // register returns, which need not be this block's.
    if (ChartCallback* callback = m_s.session->callbacks().getCallback())
        callback->onCreateBill();
}

void ChartController::openReport() {
    if (m_s.navigator)
        m_s.navigator->open(kmt::route_names::report);
}

// "Xem tất cả" asks for no right: the invoice list is the chart's own detail.
void ChartController::viewAllInvoices() {
    if (m_s.passOnline() && m_s.navigator)
        m_s.navigator->open(kmt::route_names::invoices);
}

QVariantList ChartController::qmlCharts() const {
    QVariantList out;
    for (int id : m_charts)
        out.append(id);
    return out;
}

// ---- the seam --------------------------------------------------------------------------------

QQuickItem* HomeChartsService::embedBlock(Navigator& navigator, QQuickItem* owner, ChartHost* host) {
    // Gives null for a host that is no QObject, and turns null when the host is deleted before the
    // route builds its controller. In both cases the controller gets no host and makes no
    // callback.
    QPointer<QObject> hostObject(dynamic_cast<QObject*>(host));
    const Route route(QStringLiteral("homeChartBlock"),
                      QUrl(QStringLiteral("qrc:/Kmt/Feat/Report/home_chart/HomeChartWidget.qml")),
                      QUrl(QStringLiteral("qrc:/Kmt/Feat/Report/home_chart/HomeChartWidgetW.qml")),
                      [host, hostObject](Registry& registry, const QVariantMap&) -> BaseController* {
                          return new ChartController(ReportServices::from(registry),
                                                     hostObject ? host : nullptr, hostObject);
                      });
    return navigator.embedRoute(route, owner);
}

} // namespace kmt::report

#include "moc_chart_controller.cpp"
