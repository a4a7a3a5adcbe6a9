/*
 * Loads the invoice list page by page, groups it by date for the view, keeps the selection and
 * publishes the selected invoices together. Tab, search and filter changes end in load(), which
 * builds its query from the current filter and tab, updates listData and then rebuilds the rows
 * from it. A publish runs through questions and separate actions: dates first, then the publish
 * question, then the send. The actions that touch the server for it share the key "publish". When
 * a publish's answer was lost, the next attempt first reads the sent invoices back, so that none
 * is issued twice.
 */
#include "kmt_feat_invoice/invoice/list_invoice/invoices_ctrl.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_invoice/invoice/filter_invoice/filter_ctrl.h"
#include "kmt_feat_invoice/invoice/util/invoice_tct_status.h"
#include "kmt_feat_invoice/routes/route_page_invoice.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDate>
#include <QHash>

#include <algorithm>
#include <chrono>

namespace kmt::invoice {

namespace {

// The tabs in order: (status, label key).
const QList<QPair<int, QString>>& invoiceFilters() {
    // A tab's place here is its index in the view, and the number is the status its query carries.
    // Reordering the entries therefore changes what tabStatusOf returns for an index.
    static const QList<QPair<int, QString>> tabs = {
        {2, QStringLiteral("invoice_all")},
        {0, QStringLiteral("invoice_invoiceStatusNotYetPublish")},
        {1, QStringLiteral("invoice_invoiceStatusBillValid")},
        {-2, QStringLiteral("invoice_invoiceStatusBillNotValid")},
    };
    return tabs;
}

// Must equal the status of the first tab. queryFor compares against it to leave taxCheckStatus
// unset, so 2 is not put into the query as a status.
constexpr int kEveryStatus = 2;

} // namespace

int tabStatusOf(int index) {
    const auto& tabs = invoiceFilters();
    return index >= 0 && index < tabs.size() ? tabs.at(index).first : kEveryStatus;
}

// For invoices dated A, B, A the rows are: header A with count 2, first invoice, third invoice,
// header B with count 1, second invoice.
QList<InvoiceRow> groupByArisingDate(const QList<InvoiceResponse>& invoices) {
    // Insertion-ordered groups: the first appearance of a date decides its place.
    QStringList order;
    // Holds positions in `invoices` rather than copies, so each invoice is copied once, into its
    // row.
    QHash<QString, QList<qsizetype>> members;
    for (qsizetype i = 0; i < invoices.size(); ++i) {
        const QString& day = invoices.at(i).arisingDate;
        if (!members.contains(day))
            order.append(day);
        members[day].append(i);
    }
    QList<InvoiceRow> rows;
    // Room for one header per date. This is one more than needed when there is a group with an
    // empty date, which gets no header.
    rows.reserve(invoices.size() + order.size());
    for (const QString& day : order) {
        const QList<qsizetype>& group = members.value(day);
        if (!day.isEmpty()) {
            InvoiceRow header;
            header.isHeader = true;
            header.day = day;
            header.count = int(group.size());
            rows.append(header);
        }
        for (qsizetype at : group) {
            InvoiceRow row;
            row.day = day;
            row.invoice = invoices.at(at);
            // The chip is worked out once, when the row is built. A changed taxCheckStatus or
            // number shows only after rebuildRows().
            row.chip = InvoiceStatus::from(
                invoice_tct_status::getInvoiceTCTStatus(row.invoice.taxCheckStatus, row.invoice.no));
            rows.append(std::move(row));
        }
    }
    return rows;
}

QVariantList InvoicesCtrl::tabs() const {
    QVariantList out;
    for (const auto& [status, label] : invoiceFilters())
        out.append(QVariantMap{{QStringLiteral("status"), status}, {QStringLiteral("label"), label}});
    return out;
}

QVariantList InvoicesCtrl::selectedIds() const {
    QVariantList out;
    for (const InvoiceResponse& invoice : listSelected)
        out.append(invoice.id);
    return out;
}

QString InvoicesCtrl::detailRoute() const {
    return RoutePageInvoice::invoiceDetail;
}

InvoicesCtrlImp::InvoicesCtrlImp(InvoiceServices services, QObject* parent)
    : InvoicesCtrl(services.request, parent), m_services(services), m_repository(services.request, this) {
    m_rows = makeListItem<InvoiceRow>();
    // After a full page each further pull-up asks for the following page, also after an empty one.
    setEachPullAsksNextPage(true);
    setTabStatus(kEveryStatus);
    setHasMore(true);
    // shownId is read from idInvoiceSelected but has a notify signal of its own. Without this
    // relay, bindings to shownId would not update when the selected id changes.
    connect(this, &InvoicesCtrl::idInvoiceSelectedChanged, this, &InvoicesCtrl::shownIdChanged);
}

// The filter must be in place before the launch, because the load reads it through queryFor.
void InvoicesCtrlImp::onInit() {
    filter = InvoiceParams{};
    filter.size = pageSize;
    launch(getListBillWithFilter(true), Loading::Flag);
    InvoicesCtrl::onInit();
}

void InvoicesCtrlImp::onClose() {
    InvoicesCtrl::onClose();
    // The sheet's wait ends; closed, the list does nothing more with it.
    if (FilterCtrl* sheet = m_filter)
        sheet->dismiss();
}

// The size comes from pageSize and not from the filter, since load() compares the returned count
// with pageSize to find the last page.
InvoiceParams InvoicesCtrlImp::queryFor(int page) const {
    InvoiceParams query;
    if (tabStatus() != kEveryStatus)
        query.taxCheckStatus = tabStatus();
    query.page = page;
    query.customerName = filter.customerName;
    // An open end goes as the empty value; a text that is no date stops the load.
    const auto serverDate = [](const QString& shown) {
        return shown.isEmpty() ? QString() : date_utils::convertPattern1ToPatternDefault(shown);
    };
    query.fromDate = serverDate(filter.fromDate);
    query.toDate = serverDate(filter.toDate);
    query.size = pageSize;
    return query;
}

Action<> InvoicesCtrlImp::getListBillWithFilter(bool isRefresh) {
    // One co_await per branch: g++ 12 destroys a conditional's awaited temporary twice.
    if (isRefresh)
        co_await onRefresh();
    else
        co_await onLoadMore();
}

// Starting over also ends the selection mode, so every path through here drops the chosen
// invoices. functionSearch keeps them by calling load() itself.
Action<> InvoicesCtrlImp::onRefresh() {
    setHasMore(true);
    setIsEndOfList(false);
    clearData(true);
    co_await load(beginRefresh());
}

Action<> InvoicesCtrlImp::onLoadMore() {
    co_await load(beginLoadMore());
}

Action<> InvoicesCtrlImp::functionSearch() {
    // The text as typed; the selection stays.
    filter.customerName = searchText();
    setHasMore(true);
    setIsEndOfList(false);
    co_await load(beginRefresh());
}

Action<> InvoicesCtrlImp::load(PageTicket ticket) {
    // Both ends must be set for the date mark to show; a range with only one end is still sent in
    // the query but does not count here.
    setIsFilterDate(!filter.fromDate.isEmpty() && !filter.toDate.isEmpty());
    if (ticket.page > 0 && !hasMore())
        co_return;
    const InvoiceParams query = queryFor(ticket.page);
    // A refused page keeps the rows shown; the runner says why.
    std::optional<QList<InvoiceResponse>> taken;
    try {
        taken = co_await takePage<InvoiceResponse>(ticket, m_repository.getListInvoices(query));
    } catch (const RequestError& error) {
        // A load that could not reach the server keeps the rows shown and says nothing (the list
        // can be pulled again).
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
        co_return;
    }
    // An empty next page keeps `hasMore`: the kit moved the index past it and stopped filling the
    // view; the user's next pull asks the page after it.
    if (!taken)
        co_return;
    QList<InvoiceResponse> page = std::move(*taken);
    if (ticket.page == 0) {
        setHasMore(true);
        listData = page;
    } else {
        listData.append(page);
    }
    // A short page is the last one. With ten a page, a page of 10 leaves hasMore on, while a
    // following page of 7 brings listData to 17 and turns it off.
    if (!page.isEmpty() && page.size() < pageSize)
        setHasMore(false);
    setIsEndOfList(!hasMore());
    // Rows are replaced before the signal, so whoever handles listDataChanged already finds them
    // matching listData.
    rebuildRows();
    Q_EMIT listDataChanged();
}

void InvoicesCtrlImp::rebuildRows() {
    m_rows->replace(groupByArisingDate(listData));
}

InvoiceTCTStatus InvoicesCtrlImp::getTCTStatus(const InvoiceResponse& invoice) const {
    return invoice_tct_status::getInvoiceTCTStatus(invoice.taxCheckStatus, invoice.no);
}

// Without `force` the selection mode stays on with nothing chosen (false). With it the mode is
// left altogether (no value).
void InvoicesCtrlImp::clearData(bool force) {
    listSelected.clear();
    if (force)
        isSelectAll.reset();
    else
        isSelectAll = false;
    Q_EMIT selectionChanged();
}

// Toggles the invoice by id. Taking out the last one leaves an empty selection but keeps the
// selection mode on, since isSelectAll still holds false.
void InvoicesCtrlImp::selectInvoice(const InvoiceResponse& invoice) {
    // A single change always ends the select-all mark; for the first invoice chosen, it is also
    // what turns the selection mode on.
    isSelectAll = false;
    const qsizetype removed =
        listSelected.removeIf([&](const InvoiceResponse& chosen) { return chosen.id == invoice.id; });
    if (removed == 0)
        listSelected.append(invoice);
    Q_EMIT selectionChanged();
}

// Returns a copy, so the caller's invoice stays valid when a load replaces listData.
std::optional<InvoiceResponse> InvoicesCtrlImp::loaded(qint64 id) const {
    for (const InvoiceResponse& invoice : listData)
        if (invoice.id == id)
            return invoice;
    return std::nullopt;
}

void InvoicesCtrlImp::addAll() {
    // True only when the optional holds true. With no value or false, the call goes on to select
    // everything instead.
    if (isSelectAll == true) {
        clearData();
        // clearData() alone would leave the mode on with false; a second select-all is meant to
        // leave the mode as well.
        isSelectAll.reset();
        Q_EMIT selectionChanged();
        return;
    }
    isSelectAll = true;
    for (const InvoiceResponse& invoice : listData) {
        if (!invoice.isSelectable())
            continue;
        // Invoices chosen earlier keep their place in the selection order and are not added twice,
        // so publishing sends each id once.
        const bool chosen = std::any_of(listSelected.cbegin(), listSelected.cend(),
                                        [&](const InvoiceResponse& c) { return c.id == invoice.id; });
        if (!chosen)
            listSelected.append(invoice);
    }
    Q_EMIT selectionChanged();
}

void InvoicesCtrlImp::selectTab(int index) {
    if (index == tabIndex() && tabStatus() == tabStatusOf(index))
        return;
    setTabIndex(index);
    // The status has to change before the launch, because queryFor reads it when the load starts.
    setTabStatus(tabStatusOf(index));
    launch(getListBillWithFilter(true), Loading::Flag);
}

// Outside the selection mode a tap opens the detail. Inside it the tap toggles the invoice, and
// does nothing on one that cannot be selected.
void InvoicesCtrlImp::tapInvoice(qint64 id) {
    const std::optional<InvoiceResponse> invoice = loaded(id);
    if (!invoice)
        return;
    if (!selectionMode()) {
        launch(goToInvoiceDetail(id));
        return;
    }
    if (invoice->isSelectable())
        selectInvoice(*invoice);
}

// Works in both modes: the first long press starts the selection mode through selectInvoice, later
// ones toggle.
void InvoicesCtrlImp::longPressInvoice(qint64 id) {
    if (const std::optional<InvoiceResponse> invoice = loaded(id); invoice && invoice->isSelectable())
        selectInvoice(*invoice);
}

void InvoicesCtrlImp::checkInvoice(qint64 id) {
    longPressInvoice(id);
}

Action<> InvoicesCtrlImp::goToInvoiceDetail(qint64 id) {
    if (m_services.tablet) {
        // The pane drops the detail it shows and builds this one afresh, so tapping the invoice
        // already shown reloads it.
        if (m_services.registry)
            m_services.registry->remove<InvoicesDetailCtrl>(QString::number(id));
        setIdInvoiceSelected(id);
        Q_EMIT detailRequested(id);
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    InvoiceDetailArgs args;
    args.id = id;
    // The action waits here for the detail page's result; only a true result loads the list again.
    const QVariant result =
        co_await m_services.navigator->toNamed(RoutePageInvoice::invoiceDetail, args.toArgs());
    if (result.toBool())
        refresh();
}

void InvoicesCtrlImp::reloadData(std::function<void()> done) {
    launch(reloadAndClearPane(std::move(done)), Loading::Flag);
}

// The pane is cleared and `done` runs only after the refresh has come back. A refused page or an
// unreachable server does not stop them, but a cancelled load is thrown on and skips both.
Action<> InvoicesCtrlImp::reloadAndClearPane(std::function<void()> done) {
    co_await refreshSayingWhyNot();
    setIdInvoiceSelected(0);
    if (done)
        done();
}

void InvoicesCtrlImp::refreshThen(std::function<void()> done) {
    launch(refreshAndThen(std::move(done)));
}

// Unlike reloadAndClearPane, this leaves idInvoiceSelected alone, so the pane keeps its invoice
// after an edit.
Action<> InvoicesCtrlImp::refreshAndThen(std::function<void()> done) {
    co_await refreshSayingWhyNot();
    if (done)
        done();
}

Action<> InvoicesCtrlImp::refreshSayingWhyNot() {
    // What waits for the list goes on after a refused page too: the rows stay and the server's
    // words are said first.
    try {
        co_await onRefresh();
    } catch (const ResponseRefused& refusal) {
        showRefusal(refusal);
    }
}

void InvoicesCtrlImp::showFilterPage() {
    launch(pickFilter());
}

Action<> InvoicesCtrlImp::pickFilter() {
    // One sheet at a time: a second request while one is open ends here.
    if (m_filter)
        co_return;
    auto* sheet = new FilterCtrlImp(m_services, filter, this);
    sheet->setFeedback(feedback());
    // Registered before filterCtrlChanged goes out, so the sheet can already be found when the
    // view reacts to the signal.
    if (m_services.registry)
        m_services.registry->put<FilterCtrl>(sheet);
    m_filter = sheet;
    Q_EMIT filterCtrlChanged();
    sheet->onInit();
    co_await qCoro(sheet, &FilterCtrl::finished);
    // Read while the sheet still exists. The local pointer is needed below because m_filter is
    // cleared before the sheet is removed and deleted.
    const std::optional<InvoiceParams> result = sheet->result();
    // Every opening starts again from the list's filter.
    m_filter = nullptr;
    Q_EMIT filterCtrlChanged();
    if (m_services.registry)
        m_services.registry->removeObject(sheet);
    sheet->deleteWhenIdle();
    applyFilterResult(result);
}

void InvoicesCtrlImp::applyFilterResult(const std::optional<InvoiceParams>& result) {
    setHasMore(true);
    clearData(true);
    if (!result)
        return;
    filter = *result;
    // The sheet's result replaces the whole filter, so the page size is set again.
    filter.size = pageSize;
    launch(getListBillWithFilter(true), Loading::Flag);
}

// ---- bulk publish ----------------------------------------------------------------------------

void InvoicesCtrlImp::publishInvoice() {
    if (listSelected.isEmpty() || isBusy(QStringLiteral("publish")))
        return;
    // The earlier send may have reached the server. Sending again without reading back could issue
    // the same invoices twice.
    if (m_unansweredPublish.isPending(QStringLiteral("publish"))) {
        launchExclusive(QStringLiteral("publish"), readBackThenPublish(), Loading::Overlay);
        return;
    }
    askDatesThenPublish();
}

void InvoicesCtrlImp::askDatesThenPublish() {
    // The clock is read once, so the comparison and the date written into the invoices are the
    // same day.
    const QDate today = m_services.clockOrSystem().now().date();
    const QString todayText = today.toString(QLatin1String(date_utils::pattern1));
    QList<InvoiceResponse> past;
    for (const InvoiceResponse& invoice : listSelected) {
        const QDate day = QDate::fromString(invoice.arisingDate, QLatin1String(date_utils::pattern1));
        if (!day.isValid()) {
            // Nothing is sent for a selection whose dates cannot all be read.
            showSnackBar(kmt::tr(QStringLiteral("invoice_errorArisingDate"),
                                 {{QStringLiteral("customer"), invoice.customerName}}),
                         defaultSnackBarMs, false);
            return;
        }
        // Only earlier days need a new date: if today is the 5th, an invoice of the 4th is
        // collected, those of the 5th and 6th are not.
        if (day < today)
            past.append(invoice);
    }
    if (past.isEmpty()) {
        askPublish();
        return;
    }
    // Without feedback the question cannot be put, and nothing is changed or sent unasked.
    if (!feedback())
        return;
    // The dialog's answer may come after this controller is destroyed or closed, so the callback
    // checks for both before starting anything.
    QPointer<InvoicesCtrlImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("invoice_confirmPublishInvoice"),
                                  QStringLiteral("invoiceEdit_accept"), [self, past, todayText] {
                                      if (self && !self->isClosed())
                                          self->launchExclusive(QStringLiteral("publish"),
                                                                self->changeDatesThenAsk(past, todayText),
                                                                Loading::Overlay);
                                  });
}

// Both parameters are taken by value, because the coroutine runs on after the dialog callback that
// supplied them has returned. An exception from an edit ends the action before the publish
// question.
Action<> InvoicesCtrlImp::changeDatesThenAsk(QList<InvoiceResponse> past, QString today) {
    for (const InvoiceResponse& invoice : past) {
        InvoiceEditRequest request = InvoiceEditRequest::from(invoice);
        request.arisingDate = today;
        // The answer is not looked at: a refused date change does not stop the publish.
        [[maybe_unused]] const BaseResponsePos<QJsonValue> reply = co_await m_repository.editInvoice(request);
    }
    // This only opens the question. Accepting it starts publishSelected as a new action under the
    // same key.
    askPublish();
}

void InvoicesCtrlImp::askPublish() {
    // Fixed together with the question. If the selection changes while the dialog is open, what is
    // sent is still the list the user was asked about.
    listPublish.clear();
    for (const InvoiceResponse& invoice : listSelected) {
        InvoiceRequestPublish item;
        item.invoiceId = invoice.id;
        item.invoiceIKey = invoice.ikey;
        listPublish.append(item);
    }
    if (!feedback())
        return;
    const QString question =
        listSelected.size() == 1
            ? kmt::tr(QStringLiteral("invoice_messageConfirmPublishAInvoice"))
            : kmt::tr(QStringLiteral("invoice_messageConfirmPublishInvoices"),
                      {{QStringLiteral("amount"), QString::number(listSelected.size())}});
    QPointer<InvoicesCtrlImp> self(this);
    feedback()->showDialogConfirm(question, QStringLiteral("invoice_release"), [self] {
        if (self && !self->isClosed())
            self->launchExclusive(QStringLiteral("publish"), self->publishSelected(), Loading::Overlay);
    });
}

Action<> InvoicesCtrlImp::publishSelected() {
    // A copy, since askPublish can refill listPublish while this coroutine is waiting.
    const QList<InvoiceRequestPublish> items = listPublish;
    QList<qint64> ids;
    bool afterLoss = false;
    for (const InvoiceRequestPublish& item : items) {
        ids.append(item.invoiceId);
        // One invoice that was read back unpublished is enough to mark the whole send as following
        // a lost one. The set must be read before it is cleared below, as it counts for one send
        // only.
        afterLoss = afterLoss || m_readBackUnpublished.contains(item.invoiceId);
    }
    m_readBackUnpublished.clear();
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unansweredPublish.send(QStringLiteral("publish"), ids, m_repository.publishInvoice(items));
    // Carries the decision out of the handler, because C++ does not allow co_await inside a catch
    // block.
    bool heldPublished = false;
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // After a lost answer the server saying an invoice is published answers the first send.
        heldPublished = afterLoss && refusedAsPublished(refusal);
        if (!heldPublished) {
            // The selection stays for another try.
            showRefusalReason(refusal);
            co_return;
        }
    }
    if (heldPublished) {
        co_await foundPublished();
        co_return;
    }
    showIssueSuccess();
    co_await QCoro::sleepFor(std::chrono::milliseconds(successCheckMs));
    hideIssueSuccess();
    // The selection ends; the list is not asked again.
    clearData(true);
}

Action<> InvoicesCtrlImp::readBackThenPublish() {
    const QString key = QStringLiteral("publish");
    const std::optional<QList<qint64>> sent = m_unansweredPublish.pending(key);
    if (!sent)
        co_return;
    // publishedOnServer fills this as a side effect; entries from an earlier read-back would
    // otherwise be taken for the server's present state.
    m_readBack.clear();
    const WriteFate fate = co_await m_unansweredPublish.settle(key, publishedOnServer(*sent));
    if (fate == WriteFate::Unknown) {
        showSnackBar(qtTrId("invoice_publishStateUnknown"), defaultSnackBarMs, false);
        co_return;
    }
    // Each invoice read back is shown as the server holds it; a published one leaves the
    // selection, an unpublished one stays with its dates as they now are.
    for (InvoiceResponse& row : listData)
        if (const auto it = m_readBack.constFind(row.id); it != m_readBack.cend())
            row = *it;
    QList<InvoiceResponse> stillChosen;
    for (const InvoiceResponse& chosen : std::as_const(listSelected)) {
        // An invoice chosen after the lost publish was not read back, so it falls back to itself
        // and stays selected.
        const InvoiceResponse held = m_readBack.value(chosen.id, chosen);
        if (held.isSelectable())
            stillChosen.append(held);
    }
    listSelected = stillChosen;
    // Remembered for publishSelected: if the server now refuses one of these as already published,
    // the lost send did arrive after all.
    for (const InvoiceResponse& held : std::as_const(m_readBack))
        if (held.isSelectable())
            m_readBackUnpublished.insert(held.id);
    rebuildRows();
    Q_EMIT listDataChanged();
    Q_EMIT selectionChanged();
    // The remaining selection decides, not the fate. If 1, 2 and 3 were sent and only 2 is
    // unpublished, 2 goes on to the date question; if none remains, the publish is reported as
    // found.
    if (listSelected.isEmpty()) {
        co_await foundPublished();
        co_return;
    }
    askDatesThenPublish();
}

Action<WriteFate> InvoicesCtrlImp::publishedOnServer(QList<qint64> ids) {
    qsizetype published = 0;
    for (const qint64 id : ids) {
        const BaseResponsePos<InvoiceResponse> reply = co_await m_repository.getInvoiceDetail(id);
        // An answer without usable data throws here, so no fate is returned from a partial count.
        InvoiceResponse invoice = reply.dataOrThrow();
        if (!invoice.isSelectable())
            ++published;
        m_readBack.insert(id, std::move(invoice));
    }
    // All or nothing: 3 of 3 published is Taken, 2 of 3 is NotTaken. The caller sorts out the
    // single invoices through m_readBack.
    co_return published == ids.size() ? WriteFate::Taken : WriteFate::NotTaken;
}

Action<> InvoicesCtrlImp::foundPublished() {
    showIssueSuccess();
    co_await QCoro::sleepFor(std::chrono::milliseconds(successCheckMs));
    hideIssueSuccess();
    // The list from its first page shows what the server holds; the selection ends with it.
    co_await refreshSayingWhyNot();
    // Said last, after the refresh, so it follows the server's words if the page was refused.
    showSnackBar(qtTrId("invoice_publishFoundOnServer"), defaultSnackBarMs, true);
}

} // namespace kmt::invoice

#include "moc_invoices_ctrl.cpp"
