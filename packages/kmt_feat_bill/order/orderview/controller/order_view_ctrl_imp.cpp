/*
 * Runs the bill list: builds its status tabs from the display settings, loads server bills by
 * page, has the offline orders added to them, and carries out opening, completing and cancelling a
 * bill. Tabs, search and filter all write m_orderRequest and then ask for the first page, and page
 * tickets keep an overtaken reply from changing the rows. The offline controller and the tablet
 * detail exist only after onInit, so code that may run earlier tests their pointers. Completing
 * and cancelling first settle an earlier attempt that got no answer, then send, then reload in a
 * way that survives a failed load.
 */
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl_imp.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl_imp.h"
#include "kmt_feat_bill/order/orderview/models/bill_days.h"
#include "kmt_feat_bill/order/utils/go_on_after_failure.h"
#include "kmt_feat_bill/order/utils/order_utils.h"
#include "kmt_shared_dep/config/app_config.h"

#include <QCoroSignal>
#include <QPointer>

#include <algorithm>

namespace kmt::bill {

QVariantList OrderViewCtrl::statusTabsValue() const {
    // Each read builds a new list, so QML learns of changed tabs only through statusTabsChanged.
    QVariantList out;
    for (const StatusBill& tab : m_statusTabs)
        out.append(QVariant::fromValue(tab));
    return out;
}

int OrderViewCtrl::quantityOf(const QString& day) const {
    const GadgetListModel<OrderResponse>* list = rows();
    if (!list)
        return 0;
    const QList<OrderResponse>& all = list->rows();
    // Compares with billDay(), the same text dayAt() returns, so a day header's text finds exactly
    // its own rows.
    return int(std::count_if(all.cbegin(), all.cend(),
                             [&day](const OrderResponse& r) { return r.billDay() == day; }));
}

QString OrderViewCtrl::dayAt(int index) const {
    const GadgetListModel<OrderResponse>* list = rows();
    // The index is tested against the rows of this moment: one left over from before clearRows()
    // gives an empty day and not a read outside the list.
    if (!list || index < 0 || index >= list->rows().size())
        return {};
    return list->rows().at(index).billDay();
}

// A null clock falls back to the system clock and null sheets to the ones that use the navigator,
// so either can be replaced from outside. Only the rows are made here; the offline controller and
// the tablet detail wait for onInit.
OrderViewCtrlImp::OrderViewCtrlImp(const FeatureServices& services, const OfflineBoxStore* boxes,
                                   AppConfig* appConfig, const Clock* clock,
                                   std::unique_ptr<OrderViewSheets> sheets, QObject* parent)
    : OrderViewCtrl(services.request, parent), m_services(services), m_boxes(boxes), m_appConfig(appConfig),
      m_clock(clock ? clock : &Clock::system()),
      m_sheets(sheets ? std::move(sheets) : std::make_unique<NavigatorOrderViewSheets>(services.navigator)),
      m_repository(services.request, this) {
    m_rows = makeListItem<OrderResponse>();
}

OrderViewCtrlImp::~OrderViewCtrlImp() = default;

void OrderViewCtrlImp::onInit() {
    OrderViewCtrl::onInit();
    AppInfor* infor = m_services.appInfor;
    // The flag changes only when the company has a display configuration and the list holds a
    // kitchen entry; otherwise it keeps its value. printOrder() reads it to decide whether a
    // cancel notice is opened.
    if (infor && !infor->lastCompany.displayConfig.value_or(QString()).isEmpty()) {
        const auto kitchen = std::find_if(infor->listDisplayConfig.cbegin(), infor->listDisplayConfig.cend(),
                                          [](const DisplayConfigModel& c) { return c.code == kitchenCode; });
        if (kitchen != infor->listDisplayConfig.cend())
            setIsKitchen(kitchen->active);
    }
    // Comes before the rest of the start: the sync hook, the offline quantity and the end of the
    // first page load all use this controller.
    m_offline = adoptPane(new OrderViewOfflineCtrl(this, m_services.request, m_boxes), m_services.registry);
    if (m_services.tablet) {
        // The side-by-side page: the detail lives beside the list and follows the chosen bill.
        m_detail = adoptPane<OrderDetailCtrl>(
            new OrderDetailCtrlImp(m_services, m_boxes, m_appConfig, m_clock, std::nullopt),
            m_services.registry);
        // The detail asks this list for its checks, printing and reloads, so the link is made
        // before a bill can be opened in it.
        m_detail->setOrderViewCtrl(this);
    }
    // offlineCtrl and detailCtrl share this signal, so it waits until both are set. Sent earlier,
    // QML would read a null detail and not be told again.
    Q_EMIT offlineCtrlChanged();
    // Whichever screen runs a sync, this list's pages are blocked under the overlay until it ends.
    const auto blockOnSync = [this] {
        if (m_offline->isSyncing() && !isClosed())
            launch(blockWhileSyncing(), Loading::Overlay);
    };
    connect(m_offline, &OrderViewOfflineCtrl::syncingChanged, this, blockOnSync);
    // Called once by hand because a sync may already be running when the list starts, and its
    // beginning would then give no signal here.
    blockOnSync();
    m_offline->getQuantityListOrderOffline();
    // A page built offline asks for the offline orders as it is built, before this start has made
    // the offline-orders controller (a phone's bill tab swapping to the offline page when the
    // server goes): that request is carried out now, or the page would show an empty list.
    if (isShowListOffline())
        m_offline->refreshPage();
    // The tabs come before the load: rebuilding them may drop the selected status, and the request
    // must go out without it.
    updateUiWithDisplayConfig();
    refresh();
    if (infor)
        connect(infor, &AppInfor::displayConfigMapChanged, this, [this, infor] {
            // An empty map is passed over, leaving the tabs, the selected status and the rows as
            // they are.
            if (isClosed() || infor->displayConfigMap().isEmpty())
                return;
            updateUiWithDisplayConfig();
            refresh();
        });
}

OrderDetailCtrl* OrderViewCtrlImp::detailCtrl() const {
    return m_detail;
}

bool OrderViewCtrlImp::isOffline() const {
    // Without an app config the list counts as online, and its loads go to the server.
    return m_appConfig && m_appConfig->isOffline();
}

void OrderViewCtrlImp::goBack() {
    // On tablets the offline orders are a pane of the bill tab, and the tab belongs to its host:
    // going back brings the list into the pane and never pops the host's page.
    if (m_services.tablet) {
        if (isShowOfflinePane())
            closeOfflinePane();
        return;
    }
    if (m_services.navigator)
        m_services.navigator->back();
}

std::optional<DisplayConfigModel> OrderViewCtrlImp::cancelConfig() const {
    return m_services.appInfor ? m_services.appInfor->displayConfig(cancelCode) : std::nullopt;
}

std::optional<DisplayConfigModel> OrderViewCtrlImp::completeConfig() const {
    return m_services.appInfor ? m_services.appInfor->displayConfig(completeCode) : std::nullopt;
}

std::optional<DisplayConfigModel> OrderViewCtrlImp::processingConfig() const {
    return m_services.appInfor ? m_services.appInfor->displayConfig(processingCode) : std::nullopt;
}

// Rebuilds the tabs from the three status settings, leaving out those that are absent or inactive,
// and then makes sure the selected status still has a tab. It loads nothing itself, so its callers
// refresh afterwards.
void OrderViewCtrlImp::updateUiWithDisplayConfig() {
    QList<StatusBill> tabs;
    StatusBill all;
    all.title = kmt::tr(QStringLiteral("bills_all"));
    // Puts this tab ahead of every setting whose position is 0 or more.
    all.position = -1;
    tabs.append(all);
    const struct {
        std::optional<DisplayConfigModel> config;
        int status;
        const char* title;
    } choices[] = {{processingConfig(), 0, "bills_processing"},
                   {completeConfig(), 1, "bills_complete"},
                   {cancelConfig(), 2, "bills_cancel"}};
    for (const auto& choice : choices) {
        if (!choice.config || !choice.config->active)
            continue;
        StatusBill tab;
        tab.status = choice.status;
        // Only an entry without a name takes the default title; a name given as "" stays blank.
        tab.title = choice.config->displayName.value_or(kmt::tr(QString::fromLatin1(choice.title)));
        tab.position = choice.config->position;
        tabs.append(tab);
    }
    // The sort is stable, so equal positions keep the order of the table above. With processing at
    // 2 and complete and cancel both at 1, the tabs run all, complete, cancel, processing.
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const StatusBill& a, const StatusBill& b) { return a.position < b.position; });
    m_statusTabs = tabs;
    Q_EMIT statusTabsChanged();

    const QVariant selected = selectedStatus();
    // An undefined selection matches only the tab without a status. A selected number matches by
    // value, and the -1 stands in for a missing status so that a selected 0 does not match the tab
    // of every status.
    const bool shown = std::any_of(tabs.cbegin(), tabs.cend(), [&selected](const StatusBill& t) {
        return selected.isValid() ? t.status.value_or(-1) == selected.toInt() : !t.status.has_value();
    });
    // The selected tab has gone, for example status 2 after the cancel setting was switched off.
    // The selection and both queries drop the status together, or the list would stay narrowed by
    // a tab nobody can see.
    if (!shown) {
        setSelectedStatus(QVariant());
        m_orderRequest.status = std::nullopt;
        if (m_offline)
            m_offline->offlineRequest.status = std::nullopt;
    }
}

void OrderViewCtrlImp::clearRows() {
    m_rows->clear();
}

Action<> OrderViewCtrlImp::getListOrderFromBE(bool isLoadmore) {
    if (isOffline())
        co_return;
    const PageTicket ticket = isLoadmore ? beginLoadMore() : beginRefresh();
    m_orderRequest.page = ticket.page;
    // The copy belongs to this coroutine, so a tab or filter that changes m_orderRequest during
    // the wait does not touch the query already sent.
    const OrderRequest request = m_orderRequest;
    std::optional<QList<OrderResponse>> rows =
        co_await takePage<OrderResponse>(ticket, m_repository.getListOrderFromBE(request));
    // Without rows from takePage nothing is changed, neither the list nor the offline orders in
    // it.
    if (!rows)
        co_return;
    if (isLoadmore) {
        // A later page may hold days that offline orders above the first page already stand in:
        // each row joins its day, so no day is headed twice or out of order.
        for (const OrderResponse& row : *rows)
            m_rows->insert(BillDays::positionOf(m_rows->rows(), row, false), row);
    } else {
        // A first page is sorted whole because it replaces every row, while a later page is placed
        // row by row among those already there.
        BillDays::sortByDay(*rows);
        m_rows->replace(std::move(*rows));
    }
    // Runs after the server rows are in place, since the replace above also throws out offline
    // orders that stood in the list.
    if (m_offline)
        m_offline->getListOrderFromBox(isLoadmore);
}

Action<> OrderViewCtrlImp::reloadCurrentPage() {
    if (isOffline())
        co_return;
    // The page the list stands on, in a new generation (older loads are dropped); the page index
    // stays, so the next pull asks the page after it.
    const PageTicket ticket = beginRefresh();
    OrderRequest request = m_orderRequest;
    // Set on the copy only, so m_orderRequest keeps its own page. If the list stands on page 3,
    // the replace below leaves page 3's rows alone in it; afterCancel() follows with a load of the
    // first page.
    request.page = pageIndex();
    BaseResponseBoList<OrderResponse> reply = co_await m_repository.getListOrderFromBE(request);
    if (!isCurrentPage(ticket))
        co_return;
    // A refused reply throws here, before the rows are touched, so the list keeps what it showed.
    // reloadAfterChange() takes up that failure.
    QList<OrderResponse> rows = std::move(reply).dataOrThrow();
    BillDays::sortByDay(rows);
    m_rows->replace(std::move(rows));
    if (m_offline)
        m_offline->getListOrderFromBox(false);
}

Action<> OrderViewCtrlImp::onRefresh() {
    // While the offline pane is open a refresh asks nothing of the server. closeOfflinePane()
    // therefore lowers the flag before it refreshes.
    if (isOffline() || isShowOfflinePane())
        co_return;
    co_await getListOrderFromBE(false);
}

Action<> OrderViewCtrlImp::reloadList() {
    co_await reloadAfterChange(onRefresh());
}

// Waits for a load that follows an action already taken, and keeps its failure from reaching the
// caller. Otherwise a lost reload would stop afterDone() before the detail and afterCancel()
// before the kitchen's notice.
Action<> OrderViewCtrlImp::reloadAfterChange(Action<> load) {
    // Refused or lost, the rows stay as they were.
    co_await goOnAfterFailure(
        std::move(load), [](const ResponseRefused&) {}, [](const RequestError&) {});
}

Action<> OrderViewCtrlImp::onLoadMore() {
    // While the list shows the offline orders there is no server page to add to it: a pull, or a
    // short list filling its view, would only ask pages the list throws away.
    if (isShowListOffline())
        co_return;
    co_await getListOrderFromBE(true);
}

Action<> OrderViewCtrlImp::functionSearch() {
    // Blanks alone count as no search: the keyword becomes empty and isFilter goes off. The status
    // and the other fields of the query stay as they were.
    const QString keyword = searchText().trimmed();
    m_orderRequest.keyword = keyword;
    setIsFilter(!keyword.isEmpty());
    clearRows();
    co_await getListOrderFromBE(false);
}

void OrderViewCtrlImp::onChangePage(const QVariant& status) {
    // Undefined and null both mean every status. Without this test toInt() would turn them into 0,
    // which is the processing tab.
    const bool all = !status.isValid() || status.isNull();
    setSelectedStatus(all ? QVariant() : QVariant(status.toInt()));
    m_orderRequest.status = all ? std::nullopt : std::optional<int>(status.toInt());
    // The offline orders follow the same tab, and they are read again even when the server cannot
    // be asked.
    if (m_offline) {
        m_offline->offlineRequest.status = m_orderRequest.status;
        m_offline->getListOrderFromBox();
    }
    // Stops before the rows are cleared, because offline no server page would come to fill them
    // again.
    if (isOffline())
        return;
    clearRows();
    refresh();
}

void OrderViewCtrlImp::showListOffline(bool isShowOffline) {
    // Changes before either load starts, because onLoadMore() reads it to hold back server pages.
    setIsShowListOffline(isShowOffline);
    if (isShowOffline) {
        if (m_offline)
            m_offline->refreshPage();
        return;
    }
    refresh();
}

void OrderViewCtrlImp::showFilterPage() {
    launch(showFilter());
}

Action<> OrderViewCtrlImp::showFilter() {
    // Two answers change the list: a new query, or the text that says the filter was removed.
    // Anything else, such as an empty result, leaves the query and the rows alone.
    const QVariant result = co_await m_sheets->openFilter(m_orderRequest);
    // The filter's query replaces the list's whole: it carries its own status, keyword and dates
    // (the sheet gives no status and no keyword), and a removed filter starts a fresh query.
    if (result.metaType() == QMetaType::fromType<OrderRequest>()) {
        m_orderRequest = result.value<OrderRequest>();
        setIsFilter(true);
    } else if (result.metaType() == QMetaType::fromType<QString>() &&
               result.toString() == OrderViewSheets::filterRemoved) {
        m_orderRequest = OrderRequest{};
        setIsFilter(false);
    } else {
        co_return;
    }
    clearRows();
    co_await getListOrderFromBE(false);
}

void OrderViewCtrlImp::addNewOrder() {
    // The sheets go in as a parameter and not as a capture: a coroutine keeps its parameters in
    // its own frame, while captures would die with the temporary lambda at its first wait.
    launch([](OrderViewSheets* sheets) -> Action<> { co_await sheets->openCreateOrder(); }(m_sheets.get()));
}

void OrderViewCtrlImp::goToOrderDetail(qint64 billId, bool isOrderOnline, const QVariant& item) {
    std::optional<OrderResponse> row;
    // An item of another type is ignored, and the bill is then judged by its id and isOrderOnline
    // alone.
    if (item.metaType() == QMetaType::fromType<OrderResponse>())
        row = item.value<OrderResponse>();
    launch(goToOrderDetailOf(billId, isOrderOnline, row));
}

Action<> OrderViewCtrlImp::goToOrderDetailOf(qint64 billId, bool isOrderOnline,
                                             std::optional<OrderResponse> item) {
    ArgumentToOrderDetail argument;
    argument.billId = billId;
    // A bill counts as offline unless something says otherwise. Id 5 with isOrderOnline false and
    // no item is offline; the same id with an item marked serverBill is not, and id 0 never is.
    argument.isOrderOffline =
        billId != 0 && !isOrderOnline && (!item || item->active != OrderResponse::serverBill);
    if (m_services.tablet) {
        // Set before the id, so that whatever reacts to the new id already reads the right kind of
        // bill.
        setDetailIsOrderOffline(argument.isOrderOffline);
        setDetailBillId(argument.billId);
        // Id 0 empties the pane and loads nothing. Another id is loaded by the detail's own launch
        // and not awaited, so this call ends before the bill has arrived.
        if (m_detail && argument.billId != 0)
            m_detail->launch(m_detail->getData(argument), Loading::Flag);
        co_return;
    }
    co_await m_sheets->openDetail(argument);
    // Reached on phones once the detail page has closed, so the count takes in what happened
    // there.
    co_await notificationCount();
}

Action<> OrderViewCtrlImp::notificationCount() {
    const BaseResponsePos<int> reply = co_await m_repository.notificationCount();
    // A reply without data sets the count to 0.
    if (m_services.appInfor)
        m_services.appInfor->setCountNoti(reply.data.value_or(0));
}

void OrderViewCtrlImp::getQuantity(const QVariant& row) {
    if (row.metaType() != QMetaType::fromType<OrderResponse>())
        return;
    const OrderResponse order = row.value<OrderResponse>();
    // A row without a bill date belongs to no day, so the last count stays.
    if (!order.billDate)
        return;
    const QString day = order.billDate->dateTime.toString(QStringLiteral("yyyy-MM-dd"));
    // Counts the loaded rows only: with five rows loaded, two of them on this row's day, the
    // result is 2 even if the server holds more.
    int count = 0;
    for (const OrderResponse& r : m_rows->rows())
        if (r.billDate && r.billDate->dateTime.toString(QStringLiteral("yyyy-MM-dd")) == day)
            ++count;
    setQuantityOfDay(count);
}

void OrderViewCtrlImp::showOfflineOrders() {
    launch(showOfflineOrdersOf());
}

// On phones the whole visit runs here: the offline list is shown, the page is awaited, and the
// server list comes back when it closes. On tablets this only opens the pane, and
// closeOfflinePane() does the second half.
Action<> OrderViewCtrlImp::showOfflineOrdersOf() {
    showListOffline(true);
    if (m_services.tablet) {
        setIsShowOfflinePane(true);
        co_return;
    }
    co_await m_sheets->openOfflinePage();
    showListOffline(false);
}

void OrderViewCtrlImp::closeOfflinePane() {
    // Must come first: onRefresh() does nothing while this flag is set, so the server list would
    // not be loaded by the next line.
    setIsShowOfflinePane(false);
    showListOffline(false);
}

void OrderViewCtrlImp::syncAllFromBanner() {
    // The offline orders' controller owns every sync; it refreshes this list when it ends.
    if (m_offline)
        m_offline->startSyncAll(false);
}

Action<> OrderViewCtrlImp::blockWhileSyncing() {
    OfflineSyncGate* gate = m_offline->syncGate();
    // The signal tells of a change and not of its direction, so the gate is asked again after each
    // one. When no sync runs, this ends at once.
    while (gate->isRunning())
        co_await qCoro(gate, &OfflineSyncGate::runningChanged);
}

// ---- complete ------------------------------------------------------------------------------

QString OrderViewCtrlImp::doneMessage(const QString& message) {
    // replace() works in place, hence the copy. The phrase is looked for in lower case and with
    // case respected, so a message without it in that form comes back unchanged.
    QString out = message;
    return out.replace(kmt::tr(QStringLiteral("bills_updateOrderSuccess")).toLower(),
                       kmt::tr(QStringLiteral("bills_complete")).toLower(), Qt::CaseSensitive);
}

void OrderViewCtrlImp::handlingOrder(const QVariant& row) {
    if (row.metaType() != QMetaType::fromType<OrderResponse>())
        return;
    launchExclusive(QStringLiteral("complete"), handlingOrderOf(row.value<OrderResponse>()));
}

Action<bool> OrderViewCtrlImp::checkUpdateOrder(qint64 billId, bool isDoneOrder) {
    CancelUpdateOrderRequest request;
    request.billId = billId;
    // Without an app box or a company id the request carries 0.
    request.comId = m_services.appBox ? m_services.appBox->comId().value_or(0) : 0;
    const BaseResponsePos<QJsonValue> reply = co_await m_repository.checkUpdateOrder(request);
    bool allowed = true;
    // A refusal is an ordinary answer here and becomes false. Other failures are not caught and
    // pass on to the caller.
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        allowed = false;
    }
    if (allowed)
        co_return true;
    // All the messages go into one snack bar, so two refusals "A" and "B" are joined as "A,B". For
    // a completion each is first reworded by doneMessage().
    QStringList texts;
    for (const Message& m : reply.message)
        texts.append(isDoneOrder ? doneMessage(m.message) : m.message);
    showSnackBar(failureTextOf(texts.join(u',')), defaultSnackBarMs, false);
    co_return false;
}

Action<QList<VoucherErrorModel>> OrderViewCtrlImp::checkValidOrder(OrderResponse row) {
    VaildOrderModel model;
    model.customerId = row.customerId;
    // The vouchers are checked together in one request; a row without any sends an empty list.
    for (const Voucher& voucher : row.vouchers)
        model.ids.append(voucher.id);
    const BaseResponseBoList<VoucherErrorModel> reply = co_await m_repository.checkVaid(model);
    // A check that failed itself lists no error: the completion goes on.
    if (!reply.data.isEmpty()) {
        showSnackBar(messageVoucherError(reply.data), defaultSnackBarMs, false);
    }
    // handlingOrderOf() takes an empty list as leave to go on, and stops at any entry.
    co_return reply.data;
}

// Takes a bill through the settling of an earlier try, the permission check, the payment sheet and
// the voucher check. Each can end the completion, and the change itself is sent only by
// doneOrder() at the end.
Action<> OrderViewCtrlImp::handlingOrderOf(OrderResponse row) {
    // A completion of this bill that got no answer is looked for first: paid on the server, the
    // check would refuse it and the payment would be asked again.
    using Outcome = UnansweredBillActions::Outcome;
    // This copy of the shared pointer keeps the record of unanswered actions alive through the
    // waits below.
    const std::shared_ptr<UnansweredBillActions> actions = m_billActions;
    const UnansweredBillActions::Settled settled =
        co_await actions->settle(m_repository, row.id, UnansweredBillActions::Kind::Done);
    if (settled.outcome == Outcome::Unknown) {
        showSnackBar(UnansweredBillActions::unknownText(UnansweredBillActions::Kind::Done), defaultSnackBarMs,
                     false);
        co_return;
    }
    if (settled.outcome == Outcome::Taken) {
        co_await afterDone(row.id);
        showSnackBar(UnansweredBillActions::takenText(UnansweredBillActions::Kind::Done), defaultSnackBarMs,
                     true);
        co_return;
    }
    const bool allowed = co_await checkUpdateOrder(row.id, true);
    if (!allowed)
        co_return;
    PaymentArgument argument;
    argument.totalAmount = row.totalAmount;
    argument.isPayOff = false;
    argument.haveCard = row.hasCard();
    // The balance is filled in only when the row has a customer card; otherwise cardMoney keeps
    // its default.
    if (row.customerCard)
        argument.cardMoney = row.customerCard->moneyBalance;
    const std::optional<PaymentMB> payment = co_await m_sheets->openPayment(argument);
    // The sheet may stay open for long, and the list may have closed meanwhile. A closed sheet
    // without payment or a closed list sends nothing.
    if (!payment || isClosed())
        co_return;
    // Asked after the payment sheet, so a voucher that became invalid while it was open still
    // stops the completion.
    const QList<VoucherErrorModel> errors = co_await checkValidOrder(row);
    if (!errors.isEmpty())
        co_return;
    co_await doneOrder(row, *payment);
}

Action<> OrderViewCtrlImp::doneOrder(OrderResponse row, PaymentMB payment) {
    HandlingOrderRequest request;
    request.billId = row.id;
    request.billCode = row.code;
    request.paymentMethod = payment.paymentMethod.value_or(QString());
    request.amount = payment.amount;
    request.cardAmount = payment.cardAmount;
    request.refund = payment.refund;
    request.debt = payment.debt;
    // The bill's own creation time is used when it has one; the clock serves only rows without it.
    const QDateTime time = row.createTime ? row.createTime->dateTime : m_clock->now();
    request.paymentTime = date_utils::formatDateTimeToStringBE(time).value_or(QString());
    const std::shared_ptr<UnansweredBillActions> actions = m_billActions;
    // Made from the very request that goes out, so that a later settle() can look for this
    // completion if its answer is lost.
    const UnansweredBillActions::Sent sent = UnansweredBillActions::done(request);
    const BaseResponsePos<QJsonValue> reply =
        co_await actions->send(sent, m_repository.updateBillDone(request));
    // The refusal is kept as a flag because the reply is still needed below, where its text is
    // shown in both cases.
    bool done = true;
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        done = false;
    }
    // The list and the tablet's detail are brought up to date before the success message appears.
    if (done)
        co_await afterDone(row.id);
    const QString text = messageNotification(reply);
    if (done)
        showSnackBar(text.isEmpty() ? kmt::tr(QStringLiteral("label_success")) : text, defaultSnackBarMs,
                     true);
    else
        showSnackBar(failureTextOf(text), defaultSnackBarMs, false);
}

Action<> OrderViewCtrlImp::afterDone(qint64 billId) {
    // A failed reload does not end this, so on tablets the detail is still opened again. Passing
    // true there marks the bill as the server's, whatever the row said before.
    co_await reloadAfterChange(onRefresh());
    if (m_services.tablet)
        co_await goToOrderDetailOf(billId, true, std::nullopt);
}

// ---- cancel --------------------------------------------------------------------------------

void OrderViewCtrlImp::cancelOrder(const QVariant& row) {
    // Without feedback there is no way to ask for confirmation, so nothing is cancelled.
    if (row.metaType() != QMetaType::fromType<OrderResponse>() || !feedback())
        return;
    const OrderResponse order = row.value<OrderResponse>();
    // The dialog may be answered after this list is gone. The guarded pointer turns null then, and
    // the order is held by value, so the answer needs nothing from the list's rows.
    QPointer<OrderViewCtrlImp> self(this);
    feedback()->showDialogConfirm(
        QStringLiteral("order_showPopupCancelBill"), QStringLiteral("label_confirm"), [self, order] {
            if (self && !self->isClosed())
                self->launchExclusive(QStringLiteral("cancel"), self->cancelOrderOf(order));
        });
}

// Sends the cancel once an earlier try is settled. A cancel taken now and one found to have been
// taken before both end in afterCancel(), so the reloads and the kitchen's notice are the same for
// both.
Action<> OrderViewCtrlImp::cancelOrderOf(OrderResponse row) {
    CancelUpdateOrderRequest request;
    request.billId = row.id;
    request.comId = 0;
    request.billCode = row.code;
    // A cancel that got no answer and that the server took goes on as if its answer had come: sent
    // again, it is refused, and the kitchen's cancel notice would never print.
    using Outcome = UnansweredBillActions::Outcome;
    const std::shared_ptr<UnansweredBillActions> actions = m_billActions;
    const UnansweredBillActions::Settled settled =
        co_await actions->settle(m_repository, row.id, UnansweredBillActions::Kind::Cancel);
    if (settled.outcome == Outcome::Unknown) {
        showSnackBar(UnansweredBillActions::unknownText(UnansweredBillActions::Kind::Cancel),
                     defaultSnackBarMs, false);
        co_return;
    }
    if (settled.outcome == Outcome::Taken) {
        co_await afterCancel(row.id);
        co_return;
    }
    const UnansweredBillActions::Sent sent = UnansweredBillActions::cancel(row.id);
    const BaseResponsePos<QJsonValue> reply =
        co_await actions->send(sent, m_repository.updateBillCancel(request));
    bool cancelled = true;
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        cancelled = false;
    }
    // A refused cancel shows the server's reason and stops: no reload, no notice, and the tablet's
    // detail stays open.
    if (!cancelled) {
        showSnackBar(failureTextOf(messageNotification(reply)), defaultSnackBarMs, false);
        co_return;
    }
    co_await afterCancel(row.id);
}

Action<> OrderViewCtrlImp::afterCancel(qint64 billId) {
    // The page the cashier looks at shows the bill's new state at once; then the list from its
    // first page.
    co_await reloadAfterChange(reloadCurrentPage());
    // Replaces the single page loaded above, so the list again starts at its first page and later
    // pulls continue from there.
    co_await reloadAfterChange(onRefresh());
    // Both reloads swallow a refused or lost answer, so the notice is still opened when the list
    // could not be loaded.
    co_await printOrder(billId);
    // Id 0 empties the detail pane, which would otherwise go on showing the bill as it was before
    // the cancel.
    if (m_services.tablet)
        co_await goToOrderDetailOf(0, false, std::nullopt);
}

Action<> OrderViewCtrlImp::printOrder(qint64 billId) {
    // With the kitchen setting off this ends without the notice and without the message below,
    // which follows the notice.
    if (!isKitchen())
        co_return;
    co_await m_sheets->openCancelNotice(billId);
    showSnackBar(kmt::tr(QStringLiteral("order_cancelSuccess")), defaultSnackBarMs, true);
}

} // namespace kmt::bill

#include "moc_order_view_ctrl_imp.cpp"
