#pragma once

#include "kmt_feat_report/controller/base_chart_controller.h"
#include "kmt_feat_report/controller/chart_points.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

namespace kmt::report {

// The bill chart: all bills of the range and those still being processed.
class FlatChartController : public kmt::report::BaseChartController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the chart block")
    // [ChartData] all, processing.
    Q_PROPERTY(QVariantList points READ qmlPoints NOTIFY dataChanged)
public:
    using BaseChartController::BaseChartController;
    void onInit() override;
    void handleResponse(const BillReportResponse& summary);
    void clearData() override;
    const QList<ChartData>& data() const { return m_data; }
    const std::optional<BillReportResponse>& summary() const { return m_summary; }
    QVariantList qmlPoints() const;

protected:
    kmt::Action<> load(ReportParamsRequest params, int generation) override;

private:
    QList<ChartData> m_data;
    std::optional<BillReportResponse> m_summary;
};

// The invoice doughnut: invoices by state and their total.
class PieChartController : public kmt::report::BaseChartController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the chart block")
    Q_PROPERTY(QVariantList points READ qmlPoints NOTIFY dataChanged)
    Q_PROPERTY(QString total READ total NOTIFY dataChanged)
    Q_PROPERTY(bool labelsShown READ labelsShown NOTIFY dataChanged)
    // The report's slice labels: each count's share of all invoices ("25.00%"), in point order.
    Q_PROPERTY(QStringList percentLabels READ percentLabels NOTIFY dataChanged)
public:
    explicit PieChartController(ReportServices services, QObject* parent = nullptr);
    void onInit() override;
    void handleResponse(const InvoiceReportResponse& summary);
    void clearData() override;
    const QList<ChartData>& invoices() const { return m_invoices; }
    QString total() const { return m_total; }
    bool labelsShown() const { return points::invoiceLabelsShown(m_summary); }
    QStringList percentLabels() const { return points::invoicePercentLabels(m_summary, m_invoices); }
    QVariantList qmlPoints() const;

protected:
    kmt::Action<> load(ReportParamsRequest params, int generation) override;

private:
    QString m_total;
    QList<ChartData> m_invoices;
    std::optional<InvoiceReportResponse> m_summary;
};

// Revenue and profit: the totals and their course over the range, grouped by month, day or hour.
class LineChartController : public kmt::report::BaseChartController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the chart block")
    Q_PROPERTY(QVariantList summaryPoints READ qmlSummary NOTIFY dataChanged)
    Q_PROPERTY(QVariantList revenuePoints READ qmlRevenue NOTIFY dataChanged)
    Q_PROPERTY(QVariantList profitPoints READ qmlProfit NOTIFY dataChanged)
    // [{value, label}] of the value axis, compact money labels.
    Q_PROPERTY(QVariantList axisTicks READ axisTicks NOTIFY dataChanged)
public:
    using BaseChartController::BaseChartController;
    void onInit() override;
    // Writes the grouping of the query's dates into the shared query.
    void setTypeRevenue();
    void handleSummary(const ReportResponse& summary);
    void clearData() override;
    const QList<ChartData>& summaryData() const { return m_summaryData; }
    const QList<ChartData>& revenue() const { return m_revenue; }
    const QList<ChartData>& profit() const { return m_profit; }
    QVariantList qmlSummary() const;
    QVariantList qmlRevenue() const;
    QVariantList qmlProfit() const;
    QVariantList axisTicks() const;

protected:
    kmt::Action<> load(ReportParamsRequest params, int generation) override;

private:
    QList<ChartData> m_summaryData;
    QList<ChartData> m_revenue;
    QList<ChartData> m_profit;
    std::optional<ReportResponse> m_summary;
};

// Revenue, cost and profit by product, sorted four ways; no view reads it yet.
// Positions into the product lines, largest first by one amount.
using LineOrder = QList<qsizetype>;

// The four orders of the product lines: each a stable sort of the one before it, so equal values
// keep the previous order's ranking.
struct ProductOrders {
    LineOrder byRevenue, byQuantity, byProfit, byDiscount;
};

// A product answer made ready off the GUI thread.
struct PreparedProducts {
    RevenueByProductResponse answer;
    ProductOrders orders;
};

class ProductChartController : public kmt::report::BaseChartController {
    Q_OBJECT
public:
    using BaseChartController::BaseChartController;
    void onInit() override;
    // prepare, then apply.
    void handleResponse(const RevenueByProductResponse& answer);
    // The sorts of an answer, done on a worker thread.
    static PreparedProducts prepare(RevenueByProductResponse answer);
    // Takes a prepared answer in (the GUI thread's share).
    void apply(PreparedProducts prepared);
    void clearData() override;
    QList<RevenueByProductDetailResponse> byRevenue() const { return inOrder(m_orders.byRevenue); }
    QList<RevenueByProductDetailResponse> byQuantity() const { return inOrder(m_orders.byQuantity); }
    QList<RevenueByProductDetailResponse> byProfit() const { return inOrder(m_orders.byProfit); }
    QList<RevenueByProductDetailResponse> byDiscount() const { return inOrder(m_orders.byDiscount); }
    const QList<ChartData>& data() const { return m_data; }
    // The filter chips' keys ("home_productChartFilterBy..."), in the order the chips come.
    static QStringList chipKeys();
    // The sorted product lines a chip stands for; empty for a key that is no chip.
    QList<RevenueByProductDetailResponse> chip(const QString& key) const;

protected:
    kmt::Action<> load(ReportParamsRequest params, int generation) override;

private:
    QList<RevenueByProductDetailResponse> inOrder(const LineOrder& order) const;

    QList<ChartData> m_data;
    // The answer's lines, decoded once; each chip shows them in one of the orders.
    QList<RevenueByProductDetailResponse> m_lines;
    ProductOrders m_orders;
    // Filled at start: each chip's key to its order above.
    QHash<QString, const LineOrder*> m_chipMap;
    std::optional<RevenueByProductResponse> m_answer;
};

// One entry of the stock chart: 0 goods in, 1 goods out, 2 closing stock, 3 out of stock.
struct StockReportModel {
    int id = 0;
    bool operator==(const StockReportModel&) const = default;
};

// Goods in, goods out, closing stock and out of stock; no view reads it.
// A stock answer made ready off the GUI thread: its four chip lists.
struct PreparedStock {
    StockResponse answer;
    QList<QList<StockDetail>> chips;
};

class StockChartController : public kmt::report::BaseChartController {
    Q_OBJECT
public:
    using BaseChartController::BaseChartController;
    void onInit() override;
    // prepare, then apply.
    void handleResponse(const StockResponse& answer);
    static PreparedStock prepare(StockResponse answer);
    void apply(PreparedStock prepared);
    void clearData() override;
    // Goods in, goods out, closing stock, out of stock; each largest amount first.
    const QList<QList<StockDetail>>& chips() const { return m_chips; }
    // The four entries, ids 0 to 3, in the order of the chips.
    const QList<StockReportModel>& data() const { return m_data; }
    // The entry chosen: the first one from the start.
    int selectId() const { return m_selectId; }

protected:
    kmt::Action<> load(ReportParamsRequest params, int generation) override;

private:
    void rebuildData();

    QList<StockReportModel> m_data;
    QList<StockDetailResponse> m_lines;
    QList<QList<StockDetail>> m_chips{4};
    int m_selectId = 0;
    std::optional<StockResponse> m_answer;
};

// Sorts and fills, as plain functions.
namespace sorting {
ProductOrders sortProducts(const QList<RevenueByProductDetailResponse>& lines);
QList<QList<StockDetail>> stockLists(const QList<StockDetailResponse>& lines);
} // namespace sorting

} // namespace kmt::report
