/*
 * Drives the report page with its tabs, charts, best sellers and inventory, and the product profit
 * report. The report controllers fetch for the shared query, drop an answer that a newer request
 * has overtaken, and signal dataChanged() once new figures are in place for the view to read back.
 * A refused answer leaves the shown figures as they were. Inventory loads its rows page by page,
 * while profit is sorted on a worker thread first. The page settles the company with the session
 * before it takes the charts, since they share one query.
 */
#include "kmt_feat_report/controller/report_page_controllers.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_report/home_chart/chart_controller.h"
#include "kmt_feat_report/utils/money_format.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace kmt::report {

namespace {

// The data of a good answer, none for a refusal: the reports keep what they show and say nothing.
template <typename T>
std::optional<T> goodReply(const BaseResponsePos<T>& reply) {
    try {
        // ResponseRefused is the one exception turned into an empty result; others pass through
        // load() to whoever awaits it.
        return reply.dataOrThrow();
    } catch (const ResponseRefused&) {
        return std::nullopt;
    }
}

const char* sortName(Sort s) {
    switch (s) {
    case Sort::none:
        return "none";
    case Sort::nothing:
        return "nothing";
    case Sort::asc:
        return "asc";
    case Sort::desc:
        return "desc";
    }
    return "none";
}

} // namespace

// ---- best sellers --------------------------------------------------------------------------------

void ProductHotSalesController::onInit() {
    BaseChartController::onInit();
    refetch();
}

void ProductHotSalesController::setType(int type) {
    // Type 1 is quantity and every other number is revenue, which matches the places in
    // typeNames(). Choosing the order already in use costs no request.
    const auto order =
        type == 1 ? ProductHotSalesStatsOrder::quantityDesc : ProductHotSalesStatsOrder::revenueDesc;
    if (order == m_type)
        return;
    // Set before refetch(), because load() copies m_type into its query.
    m_type = order;
    Q_EMIT typeChanged();
    refetch();
}

kmt::Action<> ProductHotSalesController::load(ReportParamsRequest params, int generation) {
    ProductHotSalesStatsRequestParams query{std::move(params), m_type};
    const BaseResponsePos<ProductHotSalesStatsList> reply =
        co_await repository().getProductHotSalesStats(query);
    // The range or order may have changed during the wait; an outdated reply stops here, before it
    // can overwrite newer data.
    if (!isCurrent(generation))
        co_return;
    if (const auto list = goodReply(reply))
        handleResponse(list->detail);
}

void ProductHotSalesController::handleResponse(const QList<ProductHotSalesStats>& list) {
    m_data = list;
    Q_EMIT dataChanged();
}

QVariantList ProductHotSalesController::qmlRows() const {
    QVariantList out;
    if (!m_data)
        return out;
    for (int i = 0; i < m_data->size(); ++i) {
        const ProductHotSalesStats& p = m_data->at(i);
        out.append(QVariantMap{
            {QStringLiteral("rank"), QString::number(i + 1)},
            {QStringLiteral("name"), p.name},
            {QStringLiteral("unit"), p.unitName.value_or(QString())},
            {QStringLiteral("image"), p.image.value_or(QString())},
            {QStringLiteral("amountShort"), MoneyFormat::toMoneyFormat(p.totalAmount)},
            {QStringLiteral("amount"), CurrencyUtils::formatCurrencyForeign(p.totalAmount)},
            {QStringLiteral("quantity"), CurrencyUtils::formatCurrencyForeign(p.totalQuantity)},
        });
    }
    return out;
}

QStringList ProductHotSalesController::typeNames() const {
    return {kmt::tr(displayNameKey(ProductHotSalesStatsOrder::revenueDesc)),
            kmt::tr(displayNameKey(ProductHotSalesStatsOrder::quantityDesc))};
}

// ---- inventory -----------------------------------------------------------------------------------

InventoryRows::InventoryRows(InventoryCommonStatsController* owner)
    : BaseRefreshController(owner->services().request, owner), m_owner(owner),
      m_rows(makeListItem<TableRowModel>()) {
    // There is no end-of-list state: the next pull-up asks for the page after an empty one.
    setEachPullAsksNextPage(true);
}

kmt::Action<> InventoryRows::reload() {
    co_await loadPage(beginRefresh());
}

kmt::Action<> InventoryRows::onRefresh() {
    co_await loadPage(beginRefresh());
}

kmt::Action<> InventoryRows::onLoadMore() {
    co_await loadPage(beginLoadMore());
}

// The range is read from the owner at the start, so a reload, a pull-down and a pull-up use the
// one in force when they begin.
kmt::Action<> InventoryRows::loadPage(PageTicket ticket) {
    // Offline nothing is asked and nothing changes; the indicators end as usual.
    const auto params = m_owner->params();
    if (m_owner->services().isOffline() || !params)
        co_return;
    std::optional<ReportInventoryCommonStats> page;
    try {
        // takePage() gets the ticket, the request and a function that counts the lines of an
        // answer. An empty result means the page is not used: rows and totals stay as they are.
        page = co_await takePage(
            ticket,
            m_owner->repository().getInventoryCommonStats(params->comId, params->fromDate, ticket.page,
                                                          m_owner->pageSize(), params->toDate),
            [](const ReportInventoryCommonStats& stats) { return stats.detail.size(); });
    } catch (const ResponseRefused&) {
        // A refusal changes nothing and says nothing.
        co_return;
    }
    if (!page)
        co_return;
    QList<TableRowModel> rows;
    // Row numbers run on across pages: with 20 rows held, the first line of the next page gets
    // index 20. The size is read after the wait, so it counts the rows now held.
    const int offset = ticket.page == 0 ? 0 : int(m_rows->rows().size());
    for (int i = 0; i < page->detail.size(); ++i)
        rows.append(inventory_table::row(offset + i, page->detail.at(i)));
    if (ticket.page == 0)
        m_rows->replace(std::move(rows));
    else
        m_rows->append(rows);
    // Called after the rows have changed, so a view reacting to dataChanged() finds rows and
    // totals of the same answer. m_stats keeps the latest page alone; the earlier lines live in
    // m_rows.
    m_owner->takeStats(*page);
}

InventoryCommonStatsController::InventoryCommonStatsController(ReportServices services, QObject* parent)
    : BaseChartController(std::move(services), parent), m_list(new InventoryRows(this)) {
    connect(m_list, &BaseRefreshController::isRefreshingChanged, this,
            &InventoryCommonStatsController::pullChanged);
    connect(m_list, &BaseRefreshController::isLoadingMoreChanged, this,
            &InventoryCommonStatsController::pullChanged);
}

void InventoryCommonStatsController::onInit() {
    BaseChartController::onInit();
    m_list->setFeedback(feedback());
    m_list->onInit();
    refetch();
}

void InventoryCommonStatsController::onClose() {
    // Nothing that arrives after the close may touch the rows.
    m_list->onClose();
    BaseChartController::onClose();
}

// Before the first answer these figures read as 0, since m_stats is still empty.
QString InventoryCommonStatsController::valueShort() const {
    return MoneyFormat::toMoneyFormat(m_stats ? m_stats->toValue : 0);
}
QString InventoryCommonStatsController::valueFull() const {
    return MoneyFormat::toFullMoneyFormat(m_stats ? m_stats->toValue : 0);
}
QString InventoryCommonStatsController::onHandShort() const {
    return MoneyFormat::toMoneyFormat(m_stats ? m_stats->toOnHand : 0);
}
QString InventoryCommonStatsController::onHandFull() const {
    return MoneyFormat::toFullMoneyFormat(m_stats ? m_stats->toOnHand : 0);
}

QVariantList InventoryCommonStatsController::qmlColumns() const {
    return toVariantList(inventory_table::columns());
}

// Neither argument is used: loadPage() reads params() itself, and the list's ticket takes the
// place of the generation check.
kmt::Action<> InventoryCommonStatsController::load(ReportParamsRequest, int) {
    // A newer range (or a pull-down) takes a newer ticket: this page is then dropped.
    co_await m_list->reload();
}

void InventoryCommonStatsController::takeStats(const ReportInventoryCommonStats& stats) {
    m_stats = stats;
    Q_EMIT dataChanged();
}

void InventoryCommonStatsController::onRefresh() {
    m_list->refresh();
}

void InventoryCommonStatsController::onLoadMore() {
    m_list->loadMore();
}

// ---- product profit ------------------------------------------------------------------------------

ProductProfitStatsController::ProductProfitStatsController(ReportServices services, QObject* parent)
    : BaseChartController(std::move(services), parent), m_headers(profit_sorting::initialHeaders()) {}

void ProductProfitStatsController::onInit() {
    m_filter = adoptPane(new ChartFilterController(services()));
    BaseChartController::onInit();
    refetch();
}

kmt::Action<> ProductProfitStatsController::load(ReportParamsRequest params, int generation) {
    // The profit call sends no grouping: cleared on the shared query itself, as the others read it.
    if (const auto shared = this->params())
        shared->type.reset();
    // `params` is this call's own copy, so it has to be cleared as well.
    params.type.reset();
    const BaseResponsePos<ReportProductProfitStats> reply =
        co_await repository().getProductProfitStats(params);
    if (!isCurrent(generation))
        co_return;
    auto stats = goodReply(reply);
    if (!stats)
        co_return;
    // The sorts of 50,000 lines run on a worker; the GUI thread only takes the result in. The
    // future is made apart from the await: GCC 12 destroys a lambda made inside a co_await
    // expression twice.
    QFuture<PreparedProfit> work =
        QtConcurrent::run([stats = std::move(*stats), tablet = tablet(), sort = m_sortType]() mutable {
            // Works on the captured answer, tablet flag and sort and touches no member of the
            // controller, which the GUI thread may change meanwhile. The lambda is mutable so that
            // the answer can be moved out.
            return prepare(std::move(stats), tablet, sort);
        });
    PreparedProfit prepared = co_await work;
    // Checked a second time because a newer request may have started while the worker was sorting.
    if (!isCurrent(generation))
        co_return;
    apply(std::move(prepared));
}

void ProductProfitStatsController::handleResponse(const ReportProductProfitStats& stats) {
    apply(prepare(stats, tablet(), m_sortType));
}

// The tablet gets one order, for the column its table is sorted by; the phone gets its orders
// ready in advance, so a header tap needs no new sort.
PreparedProfit ProductProfitStatsController::prepare(ReportProductProfitStats stats, bool tablet,
                                                     SortProfitType windowSort) {
    PreparedProfit out;
    out.total = stats.totalRow();
    if (tablet) {
        out.windowSort = windowSort;
        out.windowOrder = profit_sorting::windowOrder(stats.detail, windowSort);
    } else {
        out.phoneOrders = profit_sorting::prepareOrders(stats.detail);
    }
    // Moved last, because the total and the orders above are worked out from `stats`. The orders
    // are positions in `detail`, so the lines must keep their sequence from here on.
    out.stats = std::move(stats);
    return out;
}

void ProductProfitStatsController::apply(PreparedProfit prepared) {
    m_stats = std::move(prepared.stats);
    if (tablet()) {
        m_windowTotal = std::move(prepared.total);
        m_windowRows = m_stats->detail;
        // A column tapped while the answer was on its way: its order is made here.
        if (prepared.windowSort == m_sortType)
            showWindowOrder(std::move(prepared.windowOrder));
        else
            sortWindow(m_sortType);
    } else {
        m_total = std::move(prepared.total);
        m_rows = m_stats->detail;
        m_orders = std::move(prepared.phoneOrders);
        afterSort();
    }
    notifyDataChanged();
}

// Sends no dataChanged() itself: apply() and tapColumn() call notifyDataChanged() after it.
void ProductProfitStatsController::sortWindow(SortProfitType type) {
    m_sortType = type;
    showWindowOrder(profit_sorting::windowOrder(m_windowRows, type));
}

void ProductProfitStatsController::showWindowOrder(profit_sorting::Order order) {
    // The lambda holds its own shared copy of the rows, so the order and the lines it points into
    // stay a pair even after m_windowRows is replaced.
    m_windowModel.replace(std::move(order), [rows = m_windowRows](qsizetype shownAt, qsizetype index) {
        return profit_table::row(int(shownAt), rows.at(index));
    });
}

void ProductProfitStatsController::tapColumn(int column) {
    const SortProfitType next = profit_sorting::tappedColumn(m_sortType, column);
    // Columns 1 to 4 can be sorted by; a tap on another one, such as column 0, leaves sort and
    // rows alone.
    if (column < 1 || column > 4)
        return;
    sortWindow(next);
    notifyDataChanged();
}

// A header tap only switches between the prepared lists.
void ProductProfitStatsController::afterSort() {
    const int index = profit_sorting::activeOrderIndex(m_headers);
    m_phoneModel.replace(
        profit_sorting::orderAt(index, m_rows.size(), m_orders),
        [rows = m_rows](qsizetype, qsizetype at) { return profit_table::item(rows.at(at)); });
}

void ProductProfitStatsController::tapHeader(int index) {
    // The header states change first because afterSort() reads them; the signal follows, so that
    // qmlHeaders() is read in the new state.
    profit_sorting::tapHeader(m_headers, index);
    afterSort();
    notifyDataChanged();
}

// The chosen sort is kept: neither m_sortType nor m_headers is reset, so the new answer comes up
// in the same order.
void ProductProfitStatsController::search() {
    refetch();
}

void ProductProfitStatsController::notifyDataChanged() {
    Q_EMIT dataChanged();
}

QVariantList ProductProfitStatsController::qmlColumns() const {
    return toVariantList(profit_table::columns(m_sortType, m_windowTotal));
}

QVariantList ProductProfitStatsController::qmlHeaders() const {
    QVariantList out;
    for (const ProfitHeaderModel& h : m_headers)
        out.append(QVariantMap{{QStringLiteral("name"), h.name},
                               {QStringLiteral("sort"), QLatin1String(sortName(h.sort))},
                               {QStringLiteral("flex"), h.flex},
                               {QStringLiteral("alignment"), h.alignment}});
    return out;
}

QVariant ProductProfitStatsController::qmlTotal() const {
    // apply() fills m_total on the phone path alone; on a tablet the total travels in qmlColumns()
    // instead.
    if (!m_total)
        return QVariantMap();
    return QVariant::fromValue(profit_table::item(*m_total));
}

// ---- the page ------------------------------------------------------------------------------------

ReportPageController::ReportPageController(ReportServices services, QObject* parent)
    : BaseController(services.request, parent), m_s(std::move(services)) {}

namespace {

// The home block's chart controller of type C, made (and kept for the run) when the block has
// not made it; a new one fetches at once, a found one shows what it holds.
template <typename C>
C* chartOf(const ReportServices& s, BaseController* page) {
    const auto make = [&s, page] {
        auto* made = new C(s);
        made->setFeedback(page->feedback());
        made->onInit();
        made->refetch();
        return made;
    };
    if (s.session)
        return s.session->subController<C>(make);
    C* own = make();
    // Without a session the page becomes the chart's QObject parent, so the chart is deleted with
    // the page.
    own->setParent(page);
    return own;
}

} // namespace

void ReportPageController::onInit() {
    // Done before the charts are taken: a change of company empties the charts and moves the
    // shared query, and a chart made below fetches at once.
    if (m_s.session)
        m_s.session->ensureCompany(m_s.companyId());
    m_line = chartOf<LineChartController>(m_s, this);
    m_flat = chartOf<FlatChartController>(m_s, this);
    m_pie = chartOf<PieChartController>(m_s, this);
    // Its own button controller: the home block's goes with the home block.
    m_filter = adoptPane(new ChartFilterController(m_s));
    m_hotSales = adoptPane(new ProductHotSalesController(m_s));
    m_inventory = adoptPane(new InventoryCommonStatsController(m_s));
    // Sent once the pointers to the charts and panes are set, so a view reacting to it finds them.
    Q_EMIT started();
    BaseController::onInit();
    initTabs();
}

void ReportPageController::initTabs() {
    const auto tab = [](const QString& label, const char* kind) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("kind"), QLatin1String(kind)}};
    };
    QVariantList tabs{tab(kmt::tr(QStringLiteral("home_homeFinance")), "finance"),
                      tab(kmt::tr(QStringLiteral("home_homeBill")), "bill")};
    // A tablet has no invoice tab, so inventory is at place 2 there and at place 3 on a phone;
    // "kind" identifies a tab on both, its number does not.
    if (!m_s.tablet)
        tabs.append(tab(kmt::tr(QStringLiteral("home_invoice")).toUpper(), "invoice"));
    tabs.append(tab(kmt::tr(QStringLiteral("report_inventory_common_stats_title")).toUpper(), "inventory"));
    m_tabs = tabs;
    m_currentTab = 0;
    m_isInitTabs = true;
    Q_EMIT tabsChanged();
    Q_EMIT currentTabChanged();
}

void ReportPageController::setCurrentTab(int tab) {
    if (tab == m_currentTab || tab < 0 || tab >= m_tabs.size())
        return;
    m_currentTab = tab;
    Q_EMIT currentTabChanged();
}

QString ReportPageController::title() const {
    // A configured title wins and is itself passed through tr(); without app info, without an
    // entry or with an empty text the title falls back to "report_title".
    const auto entry = m_s.appInfor ? m_s.appInfor->displayConfig(QStringLiteral("REPORT")) : std::nullopt;
    if (entry && !entry->displayText().isEmpty())
        return kmt::tr(entry->displayText());
    return kmt::tr(QStringLiteral("report_title"));
}

void ReportPageController::viewAllInvoices() {
    // The gate is asked first, so offline the no-connection dialog appears even when there is no
    // navigator.
    if (m_s.passOnline() && m_s.navigator)
        m_s.navigator->open(kmt::route_names::invoices);
}

void ReportPageController::createBill() {
    if (!m_s.session)
        return;
    // The newest callback still alive leads to its host's create action; with none, or with the
    // host gone, nothing happens.
    if (ChartCallback* callback = m_s.session->callbacks().getCallback())
        callback->onCreateBill();
}

void ReportPageController::openProfit() {
    if (m_s.navigator)
        m_s.navigator->open(kmt::route_names::reportProfit);
}

} // namespace kmt::report

#include "moc_report_page_controllers.cpp"
