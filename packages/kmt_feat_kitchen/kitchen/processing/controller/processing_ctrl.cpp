/*
 * Loads the kitchen's columns page by page and sends the cook's quantity changes. Refreshes,
 * load-mores, tab and filter changes all end in getAllProcessing(), which drops a reply once a
 * newer refresh has overtaken it. act() checks the permission and passes a copy of the entry on to
 * sendUpdate(), which settles an earlier unanswered change, sends the new one and reloads through
 * changed(). onInit() has to run first, because it takes the columns and the selected filter that
 * the loads rely on. On tablets each column loads by itself; on phones the selected filter decides
 * which one is loaded.
 */
#include "kmt_feat_kitchen/kitchen/processing/controller/processing_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_kitchen/kitchen/component/kitchen_component.h"

#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <exception>

namespace kmt::kitchen {

// ---- KitchenColumn -----------------------------------------------------------------------------

KitchenColumn::KitchenColumn(int status, QObject* parent)
    : QObject(parent), m_status(status), m_rows(new GadgetListModel<ProcessingModel>(this)) {}

// ---- SupplyMixin -------------------------------------------------------------------------------

void SupplyMixin::onRefreshSupply() {
    // The supply handlers name the completion column, while onRefresh() and onLoadMore() name the
    // preparation column. On phones getAllProcessing() sets the given status aside and loads the
    // selected filter's column.
    startColumnLoad(queue_status::prepared, true);
}

void SupplyMixin::onLoadMoreSupply() {
    startColumnLoad(queue_status::prepared, false);
}

// ---- ProcessingCtrl ----------------------------------------------------------------------------

ProcessingCtrl::ProcessingCtrl(BaseRequest* request, QObject* parent)
    : BaseController(request, parent), m_listTabLabel(ListKitchen::listTabLabel()),
      m_preparation(new KitchenColumn(queue_status::waiting, this)),
      m_completion(new KitchenColumn(queue_status::prepared, this)) {
    setIndexTab(queue_type::priority);
    // These titles hold until getAllProcessingTablet() finds a display-configuration entry to take
    // others from.
    m_preparationTitle = kmt::tr(QStringLiteral("processing_preparation"));
    m_completionTitle = kmt::tr(QStringLiteral("processing_completion"));
}

QVariantList ProcessingCtrl::qmlColumns() const {
    QVariantList out;
    for (const ProcessingFilterModel& column : m_columns)
        out.append(QVariant::fromValue(column));
    return out;
}

QString ProcessingCtrl::toolTipOf(int status, int action) {
    return ListKitchen::toolTip(status, action);
}

// ---- ProcessingCtrlImp -------------------------------------------------------------------------

ProcessingCtrlImp::ProcessingCtrlImp(FeatureServices services, QObject* parent)
    : ProcessingCtrl(services.request, parent), m_services(services), m_repository(services.request, this),
      m_query(ProcessingRequest::forLayout(services.tablet)) {}

void ProcessingCtrlImp::onInit() {
    getAllProcessingTablet();
    ProcessingCtrl::onInit();
}

void ProcessingCtrlImp::getAllProcessingTablet() {
    // The columns are taken once: a later change of the display configuration shows when the
    // screen opens again.
    m_columns = KitchenComponent::columnsOf(m_services.appInfor);
    m_desktopOrder = KitchenComponent::desktopOrder(m_services.appInfor);
    if (m_services.appInfor) {
        if (const auto entry = m_services.appInfor->displayConfig(preparationCode))
            m_preparationTitle = kmt::tr(entry->displayText());
        if (const auto entry = m_services.appInfor->displayConfig(completionCode))
            m_completionTitle = kmt::tr(entry->displayText());
    }
    if (!m_columns.isEmpty()) {
        const int firstColumn = m_columns.constFirst().status;
        // The first column in position order becomes the filter, and it must be set before
        // loadAll(), which reads it on phones. selectFilter() would not do here, as it starts a
        // load of its own.
        setSelectedFilter(firstColumn);
    }
    Q_EMIT columnsChanged();
    if (!m_columns.isEmpty())
        launch(loadAll());
}

// Any status other than prepared gives the preparation column, so the result is never null while
// the controller lives.
KitchenColumn* ProcessingCtrlImp::columnOf(int status) const {
    return status == queue_status::prepared ? m_completion : m_preparation;
}

// The tabs divide the preparation column only; the completion column is asked for with the
// priority type whichever tab is selected.
int ProcessingCtrlImp::typeOfColumn(int status) const {
    return status == queue_status::prepared ? queue_type::priority : indexTab();
}

namespace {

// Runs every load even when one fails, then reports the first failure.
struct FirstFailure {
    std::exception_ptr first;
    // Later failures are dropped, so a reload of several columns reports one error. rethrow() does
    // nothing when none was kept.
    void keep(std::exception_ptr failure) {
        if (!first)
            first = std::move(failure);
    }
    void rethrow() const {
        if (first)
            std::rethrow_exception(first);
    }
};

} // namespace

Action<> ProcessingCtrlImp::loadAll() {
    if (!m_services.tablet) {
        co_await getAllProcessing(true, selectedFilter());
        co_return;
    }
    FirstFailure failure;
    // The loop runs over a copy because it is suspended at each co_await, and an assignment to
    // m_columns in the meantime would invalidate its iterators.
    const QList<ProcessingFilterModel> columns = m_columns;
    for (const ProcessingFilterModel& column : columns) {
        const int columnStatus = column.status;
        try {
            co_await getAllProcessing(true, columnStatus);
        } catch (const RequestError&) {
            failure.keep(std::current_exception());
        } catch (const ResponseRefused&) {
            failure.keep(std::current_exception());
        }
    }
    failure.rethrow();
}

// `generation` decides whose entries may land, and the run counters decide who may lower an
// indicator. Say the generation is 4: refresh A makes it 5, and refresh B makes it 6 before A's
// reply is in. A then finds 6 instead of its own 5 and ends without touching the list, and B fills
// it.
Action<> ProcessingCtrlImp::getAllProcessing(bool isRefresh, int status) {
    const bool tablet = m_services.tablet;
    // The column can be destroyed while the request is on its way; the QPointer then turns null,
    // which is checked after the wait.
    QPointer<KitchenColumn> column = columnOf(tablet ? status : selectedFilter());
    quint64 generation = 0;
    quint64 run = 0;
    if (isRefresh) {
        generation = ++column->generation;
        // On phones a refresh empties both lists: a load of the other column must not land after it.
        if (!tablet)
            ++columnOf(column->status() == queue_status::prepared ? queue_status::waiting
                                                                  : queue_status::prepared)
                  ->generation;
        // The run is counted apart from the generation because a phone refresh raises the other
        // column's generation too. Judged by generation, a refresh overtaken in that way would
        // never lower its own column's indicator.
        run = ++column->refreshRun;
        column->setIsRefreshing(true);
    } else {
        // Nothing further after an empty page, and a load-more waits for a refresh in flight.
        if (column->isRefreshing() || column->isEndOfList())
            co_return;
        // A load-more takes the generation without raising it: it leaves other loads valid, while
        // any refresh that starts later makes its page stale.
        generation = column->generation;
        run = ++column->loadMoreRun;
        column->setIsLoadingMore(true);
    }
    // Only the newest refresh (or load-more) of the column lowers its indicator, however it ends.
    const auto lower = qScopeGuard([column, isRefresh, run] {
        // The guard also runs when the coroutine is destroyed while it waits, and by then the
        // column may be gone.
        if (!column)
            return;
        if (isRefresh && column->refreshRun == run)
            column->setIsRefreshing(false);
        else if (!isRefresh && column->loadMoreRun == run)
            column->setIsLoadingMore(false);
    });

    // `request` stays local because its page and type are read again after the wait, when another
    // load may already have overwritten m_query.
    ProcessingRequest request = m_query;
    request.status = column->status();
    request.type = typeOfColumn(column->status());
    // Pages count from 0. With pageIndex 2 a load-more asks for page 3, and pageIndex moves to 3
    // only once that page has brought entries, so a failed load-more asks for the same page again.
    request.page = isRefresh ? 0 : column->pageIndex() + 1;
    m_query = request;

    BaseResponseBoList<ProcessingModel> reply;
    bool stale = false;
    try {
        reply = co_await m_repository.getAll(request);
    } catch (const RequestError&) {
        // A superseded load ends quietly; the newest one reports why.
        if (column && column->generation == generation)
            throw;
        stale = true;
    }
    if (stale || !column || column->generation != generation)
        co_return;
    // Unpacking comes after the stale check, so a refusal meant for an overtaken load stays quiet.
    // It comes before the lists are cleared, so a refused refresh leaves the old entries on
    // screen.
    QList<ProcessingModel> entries = std::move(reply).dataOrThrow();

    if (isRefresh) {
        if (tablet) {
            column->rows()->clear();
        } else {
            m_preparation->rows()->clear();
            m_completion->rows()->clear();
        }
        column->setPageIndex(0);
        column->setIsEndOfList(false);
    }
    // After a refresh the list has already been emptied, so an empty first page leaves it empty
    // and marked as ended.
    if (entries.isEmpty()) {
        column->setIsEndOfList(true);
        co_return;
    }
    if (!isRefresh)
        column->setPageIndex(request.page);
    updateListProcessing(column, std::move(entries), request.type);
}

void ProcessingCtrlImp::updateListProcessing(KitchenColumn* column, QList<ProcessingModel> entries,
                                             int type) {
    if (entries.isEmpty()) {
        column->setIsEndOfList(true);
        return;
    }
    for (ProcessingModel& entry : entries) {
        // Type and status are stamped from the request and the column, not taken from the reply.
        // updateRequestOf() and updateKey() read them later, even if another tab is selected by
        // then.
        entry.type = type;
        entry.status = column->status();
    }
    columnOf(column->status())->rows()->append(entries);
}

void ProcessingCtrlImp::startColumnLoad(int status, bool isRefresh) {
    launch(getAllProcessing(isRefresh, status));
}

void ProcessingCtrlImp::onRefresh() {
    startColumnLoad(queue_status::waiting, true);
}

void ProcessingCtrlImp::onLoadMore() {
    startColumnLoad(queue_status::waiting, false);
}

void ProcessingCtrlImp::changeIndexTab(int type) {
    if (type < queue_type::priority || type > queue_type::table)
        return;
    // The tab is set before the load because typeOfColumn() reads it while the request is being
    // built. Types outside the three tabs are ignored above.
    setIndexTab(type);
    startColumnLoad(queue_status::waiting, true);
}

void ProcessingCtrlImp::selectFilter(int status) {
    if (status != queue_status::waiting && status != queue_status::prepared)
        return;
    // The filter must be in place before the load starts, since on phones getAllProcessing() takes
    // its column from it and not from the argument.
    setSelectedFilter(status);
    startColumnLoad(status, true);
}

void ProcessingCtrlImp::act(const QVariant& entry, int action) {
    if (!entry.canConvert<ProcessingModel>())
        return;
    // The entry is taken by value, so a reload of the list cannot change what is about to be sent.
    const ProcessingModel shown = entry.value<ProcessingModel>();
    if (!m_services.pass(KitchenComponent::permissionFor(shown, action)))
        return;
    updateProcessing(KitchenComponent::itemRequest(shown, action));
}

ProcessingUpdateRequest ProcessingCtrlImp::updateRequestOf(const ProcessingModel& copy) const {
    ProcessingUpdateRequest request;
    request.quantity = copy.localQuantity;
    const int lineStatus = copy.status;
    request.status = lineStatus;
    // The old tab's cards stay on screen until the new tab's page comes (for good when it does
    // not come): each entry goes as the kind it was filed as.
    request.type = copy.type.value_or(typeOfColumn(lineStatus));
    request.billId = copy.billId;
    request.id = copy.id;
    request.haveTopping = !copy.toppings.isEmpty();
    request.productProductUnitId = copy.productProductUnitId;
    request.doneWithTable = copy.doneWithTable;
    return request;
}

// Type 2, status 0 and id 57 give "status_2_0_57". The quantity is left out, so a "one" and an
// "all" tap on the same entry exclude each other, while other entries can be sent at the same
// time.
QString ProcessingCtrlImp::updateKey(const ProcessingModel& copy, int type) {
    const int lineStatus = copy.status;
    return QStringLiteral("status_%1_%2_%3").arg(type).arg(lineStatus).arg(copy.id);
}

bool ProcessingCtrlImp::updateProcessing(const ProcessingModel& copy) {
    ProcessingUpdateRequest request = updateRequestOf(copy);
    // A second tap on the same entry while its change is on the way would move a second unit
    // the cook never confirmed.
    const QString key = updateKey(copy, request.type);
    if (isBusy(key))
        return false;
    return launchExclusive(key, sendUpdate(copy, std::move(request)));
}

namespace {

// What waits of an entry in the column of its status.
double columnQuantityOf(const ProcessingModel& entry, int status) {
    return status == queue_status::waiting ? entry.processingQuantity : entry.processedQuantity;
}

} // namespace

// Both parameters are taken by value: the coroutine outlives the call in act(), whose copy of the
// entry is a temporary.
Action<> ProcessingCtrlImp::sendUpdate(ProcessingModel copy, ProcessingUpdateRequest request) {
    const QString key = updateKey(copy, request.type);
    // The last change of this entry got no answer: the server may have moved its unit on, and
    // this one would move a second. The column is read back first.
    if (const std::optional<SentChange> kept = m_unanswered.pending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, changeFateOf(*kept));
        // An unknown outcome sends nothing and tells the cook. A change found to be taken also
        // ends here, with a reload, so this tap is not sent on top of it. Any other outcome goes
        // on to the send below.
        if (fate == WriteFate::Unknown) {
            showSnackBar(kmt::tr(QStringLiteral("processing_changeStateUnknown")), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            co_await changed(kmt::tr(QStringLiteral("processing_changeFoundOnServer")));
            co_return;
        }
    }
    SentChange sent;
    sent.request = request;
    const int column = request.status;
    // The amount before the send is kept with the request, because changeFateOf() needs it for
    // comparison if no answer comes. Both are filled in before `request` is moved away.
    sent.before = columnQuantityOf(copy, column);
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, std::move(sent), m_repository.updateStatus(std::move(request)));
    try {
        // A refusal is an answer: it is shown and the columns are not reloaded. A RequestError
        // from the send is not caught here and ends the action.
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        showRefusal(refusal);
        co_return;
    }
    co_await changed(KitchenComponent::getMessage(copy));
}

// The success text is shown even when the reload fails, because the change itself went through;
// the reload's request error is passed on only after that.
Action<> ProcessingCtrlImp::changed(QString text) {
    FirstFailure failure;
    try {
        co_await loadData();
    } catch (const RequestError&) {
        failure.keep(std::current_exception());
    } catch (const ResponseRefused&) {
        // The change went through; a refused reload keeps the lines shown.
    }
    showSnackBar(text, defaultSnackBarMs, true);
    failure.rethrow();
}

Action<WriteFate> ProcessingCtrlImp::changeFateOf(SentChange sent) {
    constexpr int maxPages = 20;
    // Starts from a fresh query and not from m_query, so this search leaves the paging of the
    // screen alone.
    ProcessingRequest query = ProcessingRequest::forLayout(m_services.tablet);
    query.status = sent.request.status;
    query.type = sent.request.type;
    const int column = query.status;
    // An entry no longer listed has nothing left in its column.
    double now = 0;
    for (int page = 0;; ++page) {
        // Pages 0 to 19 are read at most. An entry not found by then may still be further down, so
        // it must not count as gone.
        if (page == maxPages)
            throw FateNotLearnt{};
        query.page = page;
        BaseResponseBoList<ProcessingModel> reply = co_await m_repository.getAll(query);
        // A refused reply throws here. Taken for an empty page, it would make the entry look gone
        // and leave `now` at 0.
        const QList<ProcessingModel> entries = std::move(reply).dataOrThrow();
        const auto found = std::find_if(entries.cbegin(), entries.cend(), [&sent](const ProcessingModel& e) {
            return e.id == sent.request.id;
        });
        if (found != entries.cend()) {
            now = columnQuantityOf(*found, column);
            break;
        }
        // A page shorter than the page size is the last one, so the search ends with `now` still
        // 0.
        if (entries.size() < query.size)
            break;
    }
    // The change takes units out of the column, hence the minus sign: with 3 before and 1 sent,
    // the difference passed is -1, which would leave 2.
    co_return balanceFate(sent.before, now, -sent.request.quantity);
}

Action<> ProcessingCtrlImp::loadData() {
    if (!m_services.tablet) {
        co_await getAllProcessing(true, selectedFilter());
        co_return;
    }
    // The preparation column first, then the completion column, each once the other is in.
    FirstFailure failure;
    for (const int status : {queue_status::waiting, queue_status::prepared}) {
        // The order is fixed here, whereas loadAll() follows m_columns, so each status is looked
        // up first; otherwise a column absent from the display configuration would be loaded too.
        const bool shown =
            std::any_of(m_columns.cbegin(), m_columns.cend(),
                        [status](const ProcessingFilterModel& c) { return c.status == status; });
        if (!shown)
            continue;
        try {
            co_await getAllProcessing(true, status);
        } catch (const RequestError&) {
            failure.keep(std::current_exception());
        } catch (const ResponseRefused&) {
            failure.keep(std::current_exception());
        }
    }
    failure.rethrow();
}

} // namespace kmt::kitchen

#include "moc_processing_ctrl.cpp"
