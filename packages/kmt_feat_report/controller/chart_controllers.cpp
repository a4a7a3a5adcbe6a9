/*
 * Each chart controller here fetches one report through the repository, turns the answer into
 * chart points or sorted lists, and announces it with `dataChanged`. A `load` awaits its call,
 * gives up when a newer call has started, and otherwise hands good data to the handler that
 * replaces the stored state. The bill, invoice and revenue charts do this directly; products and
 * stock are sorted on a worker thread first and check for a newer call a second time before
 * `apply`. State is replaced in full before the signal goes out, because the views read it back
 * through the getters.
 */
#include "kmt_feat_report/controller/chart_controllers.h"

#include "kmt_core/theme/app_colors.h"
#include "kmt_core/utils/translate.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>
#include <vector>

namespace kmt::report {

namespace {

QVariantList toVariants(const QList<ChartData>& points) {
    QVariantList out;
    out.reserve(points.size());
    for (const ChartData& p : points)
        out.append(QVariant::fromValue(p));
    return out;
}

// The data of a good answer, none for a refusal: the charts keep what they show and say
// nothing (the failure of a figure is not worth a message on the home page).
template <typename T>
std::optional<T> goodData(const BaseResponsePos<T>& reply) {
    // Only a refusal becomes an empty optional. Any other exception leaves this function and ends
    // the `load` that called it.
    try {
        return reply.dataOrThrow();
    } catch (const ResponseRefused&) {
        return std::nullopt;
    }
}

} // namespace

// ---- bills -----------------------------------------------------------------------------------

void FlatChartController::onInit() {
    // The points are built from `m_summary` even while it is empty, so `billPoints` has to accept
    // an empty optional.
    BaseChartController::onInit();
    m_data = points::billPoints(m_summary);
}

kmt::Action<> FlatChartController::load(ReportParamsRequest params, int generation) {
    const BaseResponsePos<BillReportResponse> reply = co_await repository().getReportBill(params);
    // A newer fetch may have started during the await. The check comes before the reply is opened,
    // so an outdated answer changes nothing, whether good or refused.
    if (!isCurrent(generation))
        co_return;
    if (const auto summary = goodData(reply))
        handleResponse(*summary);
}

void FlatChartController::handleResponse(const BillReportResponse& summary) {
    // The summary is stored first because the points are computed from the member, and the signal
    // comes last so that a view reading `points` in its slot gets the new list.
    m_summary = summary;
    m_data = points::billPoints(m_summary);
    Q_EMIT dataChanged();
}

void FlatChartController::clearData() {
    m_summary.reset();
    // Rebuilt from the empty summary instead of cleared, which gives the same points as a
    // controller that has had no answer.
    m_data = points::billPoints(m_summary);
    Q_EMIT dataChanged();
}

QVariantList FlatChartController::qmlPoints() const {
    return toVariants(m_data);
}

// ---- invoices --------------------------------------------------------------------------------

PieChartController::PieChartController(ReportServices services, QObject* parent)
    : BaseChartController(services, parent), m_total(kmt::tr(QStringLiteral("home_chartNoData"))) {}

void PieChartController::onInit() {
    BaseChartController::onInit();
    // `m_total` needs no start value here, the constructor has already set it to the no-data text.
    m_invoices = points::invoicePoints(m_summary);
}

kmt::Action<> PieChartController::load(ReportParamsRequest params, int generation) {
    const BaseResponsePos<InvoiceReportResponse> reply = co_await repository().getReportInvoice(params);
    if (!isCurrent(generation))
        co_return;
    if (const auto summary = goodData(reply))
        handleResponse(*summary);
}

void PieChartController::handleResponse(const InvoiceReportResponse& summary) {
    m_summary = summary;
    m_invoices = points::invoicePoints(m_summary);
    // An answer with a count of 0 shows "0"; the no-data text is kept for the time without an
    // answer.
    m_total = QString::number(summary.allCount);
    Q_EMIT dataChanged();
}

void PieChartController::clearData() {
    m_summary.reset();
    m_invoices = points::invoicePoints(m_summary);
    m_total = kmt::tr(QStringLiteral("home_chartNoData"));
    Q_EMIT dataChanged();
}

QVariantList PieChartController::qmlPoints() const {
    return toVariants(m_invoices);
}

// ---- revenue and profit ----------------------------------------------------------------------

void LineChartController::onInit() {
    BaseChartController::onInit();
    // Only the totals are built at the start. The revenue and profit series stay empty lists until
    // an answer is handled.
    m_summaryData = points::summaryPoints(m_summary);
}

// When `typeRevenue` gives no grouping for the dates, the query keeps the type it had. Without a
// query nothing happens.
void LineChartController::setTypeRevenue() {
    if (const auto p = params())
        if (const auto type = points::typeRevenue(p->fromDate, p->toDate))
            p->type = type;
}

kmt::Action<> LineChartController::load(ReportParamsRequest, int generation) {
    // The grouping goes into the shared query itself: the calls of the other charts that
    // follow carry it too.
    setTypeRevenue();
    // Copied after the grouping was written, which is why the `params` argument is left unused.
    // The copy also keeps this request as it was sent if the shared query changes while the call
    // is out, as on a change of company. A query has to be set by this point.
    const ReportParamsRequest sent = *params();
    const BaseResponsePos<ReportResponse> reply = co_await repository().getRevenue(sent);
    if (!isCurrent(generation))
        co_return;
    if (const auto summary = goodData(reply))
        handleSummary(*summary);
}

void LineChartController::handleSummary(const ReportResponse& summary) {
    m_summary = summary;
    m_summaryData = points::summaryPoints(m_summary);
    const std::optional<int> type = params() ? params()->type : std::nullopt;
    // The last argument picks the series: false for revenue, true for profit.
    m_revenue = points::seriesPoints(m_summary, type, false);
    m_profit = points::seriesPoints(m_summary, type, true);
    Q_EMIT dataChanged();
}

void LineChartController::clearData() {
    m_summary.reset();
    m_summaryData = points::summaryPoints(m_summary);
    m_revenue.clear();
    m_profit.clear();
    Q_EMIT dataChanged();
}

QVariantList LineChartController::qmlSummary() const {
    return toVariants(m_summaryData);
}
QVariantList LineChartController::qmlRevenue() const {
    return toVariants(m_revenue);
}
QVariantList LineChartController::qmlProfit() const {
    return toVariants(m_profit);
}

QVariantList LineChartController::axisTicks() const {
    // Both limits start at 0, so the axis range always includes zero: values from 200 to 500 give
    // 0 to 500, and a loss of 50 among them gives -50 to 500. A point without a value counts as 0,
    // and without points both limits stay 0.
    double low = 0;
    double high = 0;
    for (const auto* list : {&m_revenue, &m_profit})
        for (const ChartData& p : *list) {
            low = std::min(low, p.yValue.value_or(0));
            high = std::max(high, p.yValue.value_or(0));
        }
    QVariantList out;
    for (const points::AxisTick& t : points::valueAxisTicks(low, high))
        out.append(QVariantMap{{QStringLiteral("value"), t.value}, {QStringLiteral("label"), t.label}});
    return out;
}

// ---- products --------------------------------------------------------------------------------

namespace sorting {

namespace {

// Ranks `order` by each position's key, highest first; equal keys keep their places in `order`.
// The keys are laid beside their positions so the sort reads no line.
template <typename Key, typename KeyOf>
void rankDescending(LineOrder& order, KeyOf&& keyOf) {
    // Each key is computed once per position instead of at each comparison. Keys 5, 9, 5 at
    // positions 0, 1, 2 give the order 1, 0, 2: the two fives stay as they were.
    std::vector<std::pair<Key, qsizetype>> ranked;
    ranked.reserve(size_t(order.size()));
    for (const qsizetype i : order)
        ranked.emplace_back(keyOf(i), i);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // `order` is overwritten in place, so the next ranking starts from this result.
    for (size_t k = 0; k < ranked.size(); ++k)
        order[qsizetype(k)] = ranked[k].second;
}

} // namespace

ProductOrders sortProducts(const QList<RevenueByProductDetailResponse>& lines) {
    // Each order is a stable sort of the one before it, so equal values keep the previous order's
    // ranking.
    LineOrder order(lines.size());
    // Starting from 0, 1, 2 and so on makes lines of equal revenue keep the answer's order.
    std::iota(order.begin(), order.end(), qsizetype(0));
    // `order` is captured by reference and carried from call to call, while each call returns a
    // copy of it.
    const auto sortBy = [&](qint64 RevenueByProductDetailResponse::*key) {
        rankDescending<qint64>(order, [&](qsizetype i) { return lines.at(i).*key; });
        return order;
    };
    ProductOrders out;
    // The sequence of these four calls is part of the result. With revenues 10 and 20 and equal
    // quantities, `byRevenue` is 1, 0 and `byQuantity` is 1, 0 too, not 0, 1.
    out.byRevenue = sortBy(&RevenueByProductDetailResponse::revenueInt);
    out.byQuantity = sortBy(&RevenueByProductDetailResponse::quantityInt);
    out.byProfit = sortBy(&RevenueByProductDetailResponse::profitInt);
    out.byDiscount = sortBy(&RevenueByProductDetailResponse::discountInt);
    return out;
}

QList<QList<StockDetail>> stockLists(const QList<StockDetailResponse>& lines) {
    // Goods in, goods out, in stock, out of stock: each list's lines by their amount, highest
    // first, equal amounts in the answer's order. The positions are sorted, then each entry is
    // made once in its place.
    std::array<LineOrder, 4> orders;
    // A line can enter several lists: 5 in, 2 out and 3 left puts it in the first three. The
    // closing quantity is a whole number, so each line lands in exactly one of the last two lists,
    // with zero and negative stock in the fourth.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const StockDetailResponse& l = lines.at(i);
        if (l.iwQuantityParsed > 0)
            orders[0].append(i);
        if (l.owQuantityParsed > 0)
            orders[1].append(i);
        if (l.closingQuantityParsed > 0)
            orders[2].append(i);
        if (l.closingQuantityParsed < 1)
            orders[3].append(i);
    }
    using Quantity = qint64 StockDetailResponse::*;
    using Amount = double StockDetailResponse::*;
    // Pair k belongs to `orders[k]`, so both arrays must keep the same sequence. The last two
    // lists show the same two fields and differ only in the lines they hold.
    const std::array<std::pair<Quantity, Amount>, 4> values{
        std::pair{&StockDetailResponse::iwQuantityParsed, &StockDetailResponse::iwAmountParsed},
        std::pair{&StockDetailResponse::owQuantityParsed, &StockDetailResponse::owAmountParsed},
        std::pair{&StockDetailResponse::closingQuantityParsed, &StockDetailResponse::closingAmountParsed},
        std::pair{&StockDetailResponse::closingQuantityParsed, &StockDetailResponse::closingAmountParsed}};
    // Names by line position, filled on first use, so a line found in several lists normally has
    // its name made once. A null string marks a name not made yet.
    QList<QString> names(lines.size());
    QList<QList<StockDetail>> out(4);
    for (size_t k = 0; k < orders.size(); ++k) {
        const auto [quantity, amount] = values[k];
        rankDescending<double>(orders[k], [&](qsizetype i) { return lines.at(i).*amount; });
        QList<StockDetail>& list = out[qsizetype(k)];
        list.reserve(orders[k].size());
        for (const qsizetype i : orders[k]) {
            const StockDetailResponse& l = lines.at(i);
            QString& name = names[i];
            if (name.isNull())
                name = l.displayProductName();
            list.append({name, l.*quantity, l.*amount});
        }
    }
    return out;
}

} // namespace sorting

QStringList ProductChartController::chipKeys() {
    return {QStringLiteral("home_productChartFilterByRevenue"),
            QStringLiteral("home_productChartFilterByQuantity"),
            QStringLiteral("home_productChartFilterByProfit"),
            QStringLiteral("home_productChartFilterByDiscount")};
}

QList<RevenueByProductDetailResponse> ProductChartController::chip(const QString& key) const {
    // An unknown key yields a null pointer, hence the empty list. A known key leads to the order
    // as it is now, not as it was at the start.
    const LineOrder* order = m_chipMap.value(key);
    return order ? inOrder(*order) : QList<RevenueByProductDetailResponse>{};
}

QList<RevenueByProductDetailResponse> ProductChartController::inOrder(const LineOrder& order) const {
    QList<RevenueByProductDetailResponse> out;
    out.reserve(order.size());
    // The positions must come from the same answer as `m_lines`, since each one is used as an
    // index without a further check.
    for (const qsizetype i : order)
        out.append(m_lines.at(i));
    return out;
}

void ProductChartController::onInit() {
    BaseChartController::onInit();
    const QStringList chips = chipKeys();
    // The map holds addresses of the members of `m_orders`. They stay valid because `apply` and
    // `clearData` assign to that member in place. The indexes rely on the sequence in `chipKeys`.
    m_chipMap = {{chips.at(0), &m_orders.byRevenue},
                 {chips.at(1), &m_orders.byQuantity},
                 {chips.at(2), &m_orders.byProfit},
                 {chips.at(3), &m_orders.byDiscount}};
    // Emptied first, so running `onInit` again does not double the four entries.
    m_data.clear();
    const QList<QPair<QString, QColor>> keys = {
        {QStringLiteral("home_productChartSumRevenue"), AppColors::primary()},
        {QStringLiteral("home_productChartSumProfit"), points::orange()},
        {QStringLiteral("home_productChartSumQuantity"), AppColors::success()},
        {QStringLiteral("home_productChartSumDiscount"), AppColors::failure()},
    };
    for (const auto& [key, color] : keys) {
        ChartData p;
        p.xValue = key;
        p.color = color;
        m_data.append(p);
    }
}

kmt::Action<> ProductChartController::load(ReportParamsRequest params, int generation) {
    const BaseResponsePos<RevenueByProductResponse> reply =
        co_await repository().getReportRevenueCostPriceByProduct(params);
    if (!isCurrent(generation))
        co_return;
    // The answer is moved into the worker's lambda, and `prepare` is static, so the sort touches
    // no member of the controller while the GUI thread goes on.
    auto answer = goodData(reply);
    if (!answer)
        co_return;
    // Made apart from the await: GCC 12 destroys a lambda made inside a co_await expression twice.
    QFuture<PreparedProducts> work =
        QtConcurrent::run([answer = std::move(*answer)]() mutable { return prepare(std::move(answer)); });
    PreparedProducts prepared = co_await work;
    // Checked again because another fetch may have started during the sort; its answer must not be
    // overwritten by this older one.
    if (!isCurrent(generation))
        co_return;
    apply(std::move(prepared));
}

void ProductChartController::handleResponse(const RevenueByProductResponse& answer) {
    // Sorts on the calling thread and applies at once, without asking whether a newer call is
    // running.
    apply(prepare(answer));
}

PreparedProducts ProductChartController::prepare(RevenueByProductResponse answer) {
    PreparedProducts out;
    // The sort reads `answer.details`, so it has to come before the move below.
    out.orders = sorting::sortProducts(answer.details);
    out.answer = std::move(answer);
    return out;
}

void ProductChartController::apply(PreparedProducts prepared) {
    m_answer = std::move(prepared.answer);
    // Lines and orders are replaced together before the signal. Positions from one answer would
    // pick wrong or absent lines in another.
    m_lines = m_answer->details;
    m_orders = std::move(prepared.orders);
    Q_EMIT dataChanged();
}

void ProductChartController::clearData() {
    m_answer.reset();
    m_lines.clear();
    // The orders must go with the lines: old positions would point past the end of the empty list.
    m_orders = {};
    Q_EMIT dataChanged();
}

// ---- stock -----------------------------------------------------------------------------------

void StockChartController::rebuildData() {
    // The ids equal the list positions in `stockLists`, so entry 2 belongs to the closing stock
    // list.
    m_data = {StockReportModel{0}, StockReportModel{1}, StockReportModel{2}, StockReportModel{3}};
}

void StockChartController::onInit() {
    BaseChartController::onInit();
    rebuildData();
    // The entries have to exist by now, as `constFirst` needs a list that is not empty. The chosen
    // id becomes 0.
    m_selectId = m_data.constFirst().id;
}

kmt::Action<> StockChartController::load(ReportParamsRequest params, int generation) {
    const BaseResponsePos<StockResponse> reply = co_await repository().getStockReport(params);
    // The first of two checks, as for products: this one saves sorting an outdated answer, the one
    // after the worker keeps it from being applied.
    if (!isCurrent(generation))
        co_return;
    auto answer = goodData(reply);
    if (!answer)
        co_return;
    // Made apart from the await: GCC 12 destroys a lambda made inside a co_await expression twice.
    QFuture<PreparedStock> work =
        QtConcurrent::run([answer = std::move(*answer)]() mutable { return prepare(std::move(answer)); });
    PreparedStock prepared = co_await work;
    if (!isCurrent(generation))
        co_return;
    apply(std::move(prepared));
}

void StockChartController::handleResponse(const StockResponse& answer) {
    apply(prepare(answer));
}

PreparedStock StockChartController::prepare(StockResponse answer) {
    PreparedStock out;
    // The lists are made while `answer` still owns its details; the next line moves them away.
    out.chips = sorting::stockLists(answer.details);
    out.answer = std::move(answer);
    return out;
}

void StockChartController::apply(PreparedStock prepared) {
    m_answer = std::move(prepared.answer);
    rebuildData();
    m_lines = m_answer->details;
    // These lists carry their own names, quantities and amounts, so unlike the product orders they
    // do not depend on `m_lines`.
    m_chips = std::move(prepared.chips);
    Q_EMIT dataChanged();
}

void StockChartController::clearData() {
    m_answer.reset();
    m_lines.clear();
    // Four empty lists, not an empty outer list, so the indexes 0 to 3 stay valid without data.
    m_chips = QList<QList<StockDetail>>(4);
    Q_EMIT dataChanged();
}

} // namespace kmt::report

#include "moc_chart_controllers.cpp"
