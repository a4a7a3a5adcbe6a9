/*
 * Runs the cash book screen: it builds a query from the tab, date range and search text, loads
 * pages, groups the entries by day and flattens the days into list rows. Loads go through load(),
 * which renews the entries, then the days, then the rows, as each is worked out from the one
 * before. A change of tab or range ends in refresh(), while opening or closing a day only rebuilds
 * the rows. On tablets vouchers open in the form beside the list; elsewhere they open as a page,
 * and the list reloads afterwards.
 */
#include "kmt_feat_receipt_payment/feat/controller/receipt_payment_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_receipt_payment/feat/controller/create_receipt_payment_ctrl.h"
#include "kmt_feat_receipt_payment/routes/route_page_receipt_payment.h"

#include <QDate>

#include <algorithm>

namespace kmt::receipt_payment {

namespace {

// MM is the month and mm the minutes. A range starting on 1 May 2024 is sent as "2024-05-01
// 00:00".
const QString kServerDate = QStringLiteral("yyyy-MM-dd HH:mm");

} // namespace

// The tab without a type carries an invalid QVariant, which getFilter() takes to mean every
// voucher.
QVariantList ReceiptPaymentCtrl::filterModesList() const {
    QVariantList out;
    for (const ReceiptFilterMode& mode : m_filterModes)
        out.append(QVariantMap{{QStringLiteral("type"), mode.qmlType()},
                               {QStringLiteral("name"), mode.name},
                               {QStringLiteral("position"), mode.position}});
    return out;
}

// m_range takes its clock from m_services, so m_services must stay declared before it: members are
// initialised in declaration order.
ReceiptPaymentCtrlImp::ReceiptPaymentCtrlImp(ReceiptPaymentServices services, QObject* parent)
    : ReceiptPaymentCtrl(services.request, parent), m_services(services),
      m_repository(services.request, this), m_range(services.dateFilter, m_services.clockOrSystem()) {
    m_rows = makeListItem<CashBookRow>();
    setDateFilterLabel(QStringLiteral("receiptPayment_thisMonth"));
    if (services.tablet) {
        // The link runs both ways: the form can ask this list to reload, and the list fills the
        // form. m_form is a QPointer and turns null if the form is destroyed.
        auto* form =
            adoptPane<CreateReceiptPaymentCtrl>(new CreateReceiptPaymentCtrlImp(services), services.registry);
        form->setListPane(this);
        m_form = form;
    }
    // title() reads the configuration on every call, so announcing the change is enough.
    if (services.appInfor)
        connect(services.appInfor, &AppInfor::displayConfigMapChanged, this,
                &ReceiptPaymentCtrl::titleChanged);
}

void ReceiptPaymentCtrlImp::onInit() {
    initFilter();
    refresh();
    ReceiptPaymentCtrl::onInit();
}

// Falls back to the base title's translation key when there is no app info, no entry or no display
// text.
QString ReceiptPaymentCtrlImp::title() const {
    if (m_services.appInfor)
        if (const auto entry = m_services.appInfor->displayConfig(cashBookCode);
            entry && !entry->displayText().isEmpty())
            return entry->displayText();
    return ReceiptPaymentCtrl::title();
}

CreateReceiptPaymentCtrl* ReceiptPaymentCtrlImp::formCtrl() const {
    return m_form;
}

// With receipts at position 2 and payments at position 1, the tabs come out as all, payments,
// receipts.
void ReceiptPaymentCtrlImp::initFilter() {
    QList<ReceiptFilterMode> typed;
    const auto tab = [&](const QString& code, int type, const QString& fallback) {
        if (!m_services.appInfor)
            return;
        const auto entry = m_services.appInfor->displayConfig(code);
        // A missing or inactive entry drops its tab. If both go, the "all" tab still remains.
        if (!entry || !entry->active)
            return;
        ReceiptFilterMode mode;
        mode.type = type;
        mode.name = entry->displayText().isEmpty() ? kmt::tr(fallback) : entry->displayText();
        mode.position = entry->position;
        typed.append(mode);
    };
    tab(receiptTabCode, kReceipt, QStringLiteral("receiptPayment_createReceive"));
    tab(paymentTabCode, kPayment, QStringLiteral("receiptPayment_createPayment"));
    // Receipts were added first: a stable sort keeps them first on equal positions.
    std::stable_sort(typed.begin(), typed.end(), [](const ReceiptFilterMode& a, const ReceiptFilterMode& b) {
        return a.position < b.position;
    });
    // Added after the sort, so its default position 0 never competes with the configured ones. Its
    // type stays empty.
    ReceiptFilterMode all;
    all.name = kmt::tr(QStringLiteral("receiptPayment_all"));
    typed.prepend(all);
    m_filterModes = typed;
    Q_EMIT filterModesChanged();
}

// An invalid day leaves its bound empty, which toJsonGetAll() sends as null.
void ReceiptPaymentCtrlImp::filterDate() {
    const QDate from = m_range.firstDay();
    const QDate to = m_range.lastDay();
    request.fromDate = from.isValid() ? std::optional(from.startOfDay().toString(kServerDate)) : std::nullopt;
    request.toDate = to.isValid() ? std::optional(to.startOfDay().toString(kServerDate)) : std::nullopt;
}

Action<> ReceiptPaymentCtrlImp::getAllTransactions(bool isRefresh) {
    // One co_await per branch: g++ 12 destroys a conditional's awaited temporary twice.
    if (isRefresh)
        co_await onRefresh();
    else
        co_await onLoadMore();
}

Action<> ReceiptPaymentCtrlImp::onRefresh() {
    co_await load(beginRefresh());
}

Action<> ReceiptPaymentCtrlImp::onLoadMore() {
    co_await load(beginLoadMore());
}

// The flag is set before the load because rebuildRows() reads it. The keyword stays in the
// request, so later pages belong to the same search.
Action<> ReceiptPaymentCtrlImp::functionSearch() {
    setIsSearching(!searchText().trimmed().isEmpty());
    // Sent as typed: the server decides what blanks mean.
    request.keyword = searchText();
    co_await onRefresh();
}

Action<> ReceiptPaymentCtrlImp::load(PageTicket ticket) {
    request.comId = m_services.companyId();
    request.size = pageSize;
    request.page = ticket.page;
    filterDate();
    // The coroutine keeps its own copy: a tab change or a search during the wait writes to request
    // and must not alter this query.
    ReceiptPaymentRequest query = request;
    const auto entries = [](const ReceiptPaymentModel& page) { return page.receiptPaymentList.size(); };
    std::optional<ReceiptPaymentModel> taken;
    try {
        taken = co_await takePage(ticket, m_repository.getAllTransactions(query), entries);
    } catch (const ResponseRefused&) {
        // A refused page changes nothing and says nothing: the list, totals and tabs stay.
        co_return;
    }
    if (!taken)
        co_return;
    ReceiptPaymentModel page = std::move(*taken);
    // A page that came less than full is the last one: load-more asks nothing more.
    setIsEndOfList(page.receiptPaymentList.size() < pageSize);
    // Page 0 replaces the list and later pages go at its end, so the indexes held by earlier rows
    // stay right. With 80 entries in all, pages 0 and 1 are full and the empty page 2 ends the
    // list.
    if (ticket.page == 0)
        receiptPaymentItems = page.receiptPaymentList;
    else
        receiptPaymentItems.append(page.receiptPaymentList);
    receiptPaymentModel = std::move(page);
    // Groups all loaded entries, not just the new page, since a day can run over from one page to
    // the next.
    days = groupByDay(receiptPaymentItems);
    rebuildRows();
    Q_EMIT receiptPaymentModelChanged();
}

void ReceiptPaymentCtrlImp::rebuildRows() {
    const Clock& clock = m_services.clockOrSystem();
    QList<CashBookRow> rows;
    // While searching this is the exact size: 3 days with 12 entries make 15 rows. Otherwise it
    // covers the headers alone and open days may make the list grow.
    rows.reserve(days.size() + (isSearching() ? receiptPaymentItems.size() : 0));
    for (const CashBookDay& day : days) {
        CashBookRow header;
        header.isHeader = true;
        // Open days are remembered by this key, not by row position, so they stay open across
        // reloads.
        header.dayKey = expandKeyOf(day.key);
        header.dayLabel = date_utils::convertDateVN(day.key, clock);
        header.count = day.count;
        header.receiptTotal = day.receiptTotal;
        header.paymentTotal = day.paymentTotal;
        // A search shows every day open without touching expandedDays, so ending it brings back
        // the days opened by hand.
        header.expanded = isSearching() || expandedDays().contains(header.dayKey);
        rows.append(header);
        if (!header.expanded)
            continue;
        // These are positions in receiptPaymentItems, so days must have been grouped from the
        // current list.
        for (int at : day.entries) {
            CashBookRow entry;
            entry.dayKey = header.dayKey;
            entry.index = at;
            entry.item = receiptPaymentItems.at(at);
            rows.append(std::move(entry));
        }
    }
    m_rows->replace(std::move(rows));
}

// Tests for null and not for zero, because 0 is the receipt type.
void ReceiptPaymentCtrlImp::getFilter(const QVariant& type) {
    if (type.isValid() && !type.isNull())
        request.type = type.toInt();
    else
        request.type.reset();
    Q_EMIT selectedTypeChanged();
    refresh();
}

// removeOne() tells whether the day was open, so one call both checks and closes it. No query is
// sent.
void ReceiptPaymentCtrlImp::toggleDay(const QString& dayKey) {
    QStringList expanded = expandedDays();
    if (!expanded.removeOne(dayKey))
        expanded.append(dayKey);
    setExpandedDays(expanded);
    rebuildRows();
}

void ReceiptPaymentCtrlImp::showFilterPage() {
    launch(pickRange());
}

Action<> ReceiptPaymentCtrlImp::pickRange() {
    // Taken into a variable, not awaited inside the condition (see tst_await_operands).
    const bool changed = co_await m_range.pick();
    if (changed)
        showRange();
}

void ReceiptPaymentCtrlImp::applyFilterResult(const QVariant& result) {
    if (m_range.apply(result))
        showRange();
}

// The texts are for display only: the reload reads the days from m_range again in filterDate().
void ReceiptPaymentCtrlImp::showRange() {
    setDateFilterLabel(m_range.label(QStringLiteral("receiptPayment_thisMonth")));
    setFromDateText(m_range.fromText());
    setToDateText(m_range.toText());
    refresh();
}

// Accepts the row's key or the day's own key. The pointer leads into days and is valid only until
// the next load replaces that list.
const CashBookDay* ReceiptPaymentCtrlImp::dayOf(const QString& dayKey) const {
    for (const CashBookDay& day : days)
        if (expandKeyOf(day.key) == dayKey || day.key == dayKey)
            return &day;
    return nullptr;
}

// Covers the entries loaded so far, and gives 0 for an unknown day.
double ReceiptPaymentCtrlImp::getTotalAmountHeader(const QString& dayKey, bool isPayment) const {
    const CashBookDay* day = dayOf(dayKey);
    if (!day)
        return 0;
    return isPayment ? day->paymentTotal : day->receiptTotal;
}

int ReceiptPaymentCtrlImp::getTotalGroup(const QString& dayKey) const {
    const CashBookDay* day = dayOf(dayKey);
    return day ? day->count : 0;
}

void ReceiptPaymentCtrlImp::createReceiptPayment(int type) {
    launch(addVoucher(type));
}

// Only the type is set: a voucher without an id is a new one.
Action<> ReceiptPaymentCtrlImp::addVoucher(int type) {
    ReceiptPaymentByIdRequest voucher;
    voucher.type = type;
    if (m_services.tablet) {
        if (!m_form)
            co_return;
        // Clears what the form held from an earlier voucher before the new one is asked for.
        m_form->resetData();
        co_await m_form->getReceiptPaymentDetail(voucher);
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    co_await m_services.navigator->toNamed(RoutePageReceiptPayment::createReceiptPayment, voucher.toArgs());
    refresh();
}

// Header rows carry index -1 and are turned away here.
void ReceiptPaymentCtrlImp::openEntry(int index) {
    if (index < 0 || index >= receiptPaymentItems.size())
        return;
    launch(navToEditReceiptPayment(receiptPaymentItems.at(index)));
}

// The entry is taken by value because a reload during the wait can replace the list it came from.
Action<> ReceiptPaymentCtrlImp::navToEditReceiptPayment(ReceiptPaymentItem entry) {
    ReceiptPaymentByIdRequest voucher;
    voucher.comId = m_services.companyId();
    voucher.type = entry.type;
    voucher.id = entry.id;
    if (m_services.tablet) {
        if (!m_form)
            co_return;
        // The wait must end before fillData(), which needs the voucher's details.
        co_await m_form->getReceiptPaymentDetail(voucher);
        m_form->fillData();
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    co_await m_services.navigator->toNamed(RoutePageReceiptPayment::createReceiptPayment, voucher.toArgs());
    refresh();
}

} // namespace kmt::receipt_payment

#include "moc_receipt_payment_ctrl.cpp"
