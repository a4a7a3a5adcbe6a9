/*
 * Drives a chart's loading and its date range. A new range goes to the shared date filter and,
 * where a session exists, to the session's query, whose change signal brings the parameters back
 * and starts a load. Each start cancels the requests before it, takes a new generation number and
 * hands load() its own copy of the parameters. The rest translates between the shared filter and
 * the date boxes, the preset list and the label.
 */
#include "kmt_feat_report/controller/base_chart_controller.h"

#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_report/controller/chart_points.h"

#include <QCoroSignal>

namespace kmt::report {

namespace {
const QString kFilterShownDay = QStringLiteral("dd/MM/yyyy");
const QString kCancelByDev = QStringLiteral("Cancel by dev!!!");
} // namespace

// With a session the parameters come from its query, and a change made elsewhere reloads this
// chart too. Without one the controller holds default parameters of its own and m_query stays
// unset, hence the later checks.
BaseChartController::BaseChartController(ReportServices services, QObject* parent)
    : BaseController(services.request, parent), m_s(services), m_repository(services.request, this) {
    if (m_s.session) {
        m_query = m_s.session->query(ReportParamsRequest::defaultParams(m_s.companyId(), m_s.today()));
        m_params = m_query->value();
        connect(m_query, &ReportQuery::changed, this, [this] {
            m_params = m_query->value();
            refetch();
        });
    } else {
        m_params = std::make_shared<ReportParamsRequest>(
            ReportParamsRequest::defaultParams(m_s.companyId(), m_s.today()));
    }
    if (m_s.selectedDateFilter)
        connect(m_s.selectedDateFilter, &SharedDateFilter::modelChanged, this,
                &BaseChartController::rangeChanged);
}

// Without the disconnect, a query change after the close would still start a load.
void BaseChartController::onClose() {
    BaseController::onClose();
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
}

void BaseChartController::cancelAllRequests() {
    for (const auto& token : cancelTokens())
        token->cancel(kCancelByDev);
}

// Null keeps the current parameters. Ends when the load it started has ended, or when the
// controller is closed or destroyed.
QCoro::Task<> BaseChartController::fetchData(std::shared_ptr<ReportParamsRequest> params) {
    if (params)
        m_params = std::move(params);
    const std::shared_ptr<bool> ended = startFetch();
    QPointer<BaseChartController> self(this);
    // fetchEnded is emitted for each load, so a wake-up may belong to another one; only this
    // load's own flag counts. A load that ended at once is seen here without waiting for a signal
    // already gone.
    while (self && !*ended && !self->isClosed())
        co_await qCoro(self.data(), &BaseChartController::fetchEnded);
}

void BaseChartController::refetch() {
    startFetch();
}

std::shared_ptr<bool> BaseChartController::startFetch() {
    cancelAllRequests();
    const int generation = ++m_generation;
    auto ended = std::make_shared<bool>(false);
    launch(runLoad(generation, ended), Loading::Flag);
    return ended;
}

kmt::Action<> BaseChartController::runLoad(int generation, std::shared_ptr<bool> ended) {
    // Whatever the end (an answer, a refusal, the close), the waiting fetch hears of it.
    struct EndNotice {
        QPointer<BaseChartController> self;
        std::shared_ptr<bool> ended;
        ~EndNotice() {
            *ended = true;
            if (self)
                Q_EMIT self->fetchEnded();
        }
    } notice{this, ended};
    // A copy, because m_params can be replaced while the load is suspended.
    const ReportParamsRequest params = *m_params;
    co_await load(params, generation);
}

// Compares both ends as dd/MM/yyyy text. With today 15/02/2024, the range 01/02/2024 to 15/02/2024
// is a filter, and 15/02/2024 to 15/02/2024 is none.
bool BaseChartController::isFilter() const {
    const DateFilterModel* model = m_s.selectedDateFilter ? m_s.selectedDateFilter->model() : nullptr;
    if (!model)
        return false;
    const QString today = m_s.today().toString(kFilterShownDay);
    return model->fromDate() != today || model->toDate() != today;
}

QString BaseChartController::filterLabel() const {
    // True only when a model exists, so the label can be read without another check.
    if (isFilter())
        return m_s.selectedDateFilter->model()->displayName();
    return kmt::tr(QStringLiteral("home_today")).toUpper();
}

void BaseChartController::setDateFilterMode(DateFilterModel* model) {
    if (!model || !m_s.selectedDateFilter)
        return;
    // The filter comes first: setting the query can start a reload, which must already find the
    // new range.
    m_s.selectedDateFilter->setModel(model);
    if (m_query)
        m_query->setValue(m_s.paramsFor(model));
    Q_EMIT rangeChanged();
}

namespace {
QVariantMap pickerMap(const points::PickerBounds& b) {
    return {{QStringLiteral("initial"), b.initial},
            {QStringLiteral("min"), b.min},
            {QStringLiteral("max"), b.max}};
}
} // namespace

QVariantMap BaseChartController::fromDatePicker() const {
    const DateFilterModel* m = m_s.selectedDateFilter ? m_s.selectedDateFilter->model() : nullptr;
    return pickerMap(
        points::fromDateBounds(m ? m->fromDate() : QString(), m ? m->toDate() : QString(), m_s.today()));
}

QVariantMap BaseChartController::toDatePicker() const {
    const DateFilterModel* m = m_s.selectedDateFilter ? m_s.selectedDateFilter->model() : nullptr;
    return pickerMap(
        points::toDateBounds(m ? m->fromDate() : QString(), m ? m->toDate() : QString(), m_s.today()));
}

// Replaces one end and keeps the other, so it needs a model to start from. The empty name marks
// the range as no preset.
void BaseChartController::pickFromDate(const QDate& day) {
    const DateFilterModel* m = m_s.selectedDateFilter ? m_s.selectedDateFilter->model() : nullptr;
    if (!day.isValid() || !m)
        return;
    setDateFilterMode(
        new DateFilterModel(QString(), day.toString(kFilterShownDay), m->toDate(), m_s.selectedDateFilter));
}

void BaseChartController::pickToDate(const QDate& day) {
    const DateFilterModel* m = m_s.selectedDateFilter ? m_s.selectedDateFilter->model() : nullptr;
    if (!day.isValid() || !m)
        return;
    setDateFilterMode(
        new DateFilterModel(QString(), m->fromDate(), day.toString(kFilterShownDay), m_s.selectedDateFilter));
}

QList<DateFilterModel*> BaseChartController::presets() const {
    if (!m_s.dateFilterManager)
        return {};
    // The order is a contract: presetNames(), chosenPreset() and choosePreset() all use positions
    // in this joined list, suggestions before past ranges.
    return m_s.dateFilterManager->suggestTimeFilterModels() + m_s.dateFilterManager->pastTimeFilterModels();
}

QStringList BaseChartController::presetNames() const {
    QStringList out;
    for (const DateFilterModel* m : presets())
        out.append(m->displayName());
    return out;
}

int BaseChartController::chosenPreset() const {
    const DateFilterModel* chosen = m_s.selectedDateFilter ? m_s.selectedDateFilter->model() : nullptr;
    // A range picked with the date boxes has no name: the hint shows.
    if (!chosen || chosen->name().isEmpty())
        return -1;
    const QList<DateFilterModel*> all = presets();
    for (int i = 0; i < all.size(); ++i) {
        const DateFilterModel* p = all.at(i);
        // Another object counts as the same preset if its name and both dates agree; the name
        // alone is not enough.
        if (p == chosen || (p->name() == chosen->name() && p->fromDate() == chosen->fromDate() &&
                            p->toDate() == chosen->toDate()))
            return i;
    }
    return -1;
}

void BaseChartController::choosePreset(int index) {
    const QList<DateFilterModel*> all = presets();
    // The -1 of chosenPreset() and positions past the end change nothing.
    if (index >= 0 && index < all.size())
        setDateFilterMode(all.at(index));
}

QString BaseChartController::fromText() const {
    const DateFilterModel* m = m_s.selectedDateFilter ? m_s.selectedDateFilter->model() : nullptr;
    return m ? m->fromDate() : QString();
}

QString BaseChartController::toText() const {
    const DateFilterModel* m = m_s.selectedDateFilter ? m_s.selectedDateFilter->model() : nullptr;
    return m ? m->toDate() : QString();
}

void BaseChartController::resetDateTime() {
    if (m_s.dateFilterManager)
        setDateFilterMode(m_s.dateFilterManager->defaultTimeFilterModel());
}

} // namespace kmt::report

#include "moc_base_chart_controller.cpp"
