#pragma once

#include "kmt_feat_report/controller/chart_controllers.h"

#include <QVariantList>

namespace kmt::report {

// The date-filter button: the chosen range as a label, and the date-filter sheet on a tap.
class ChartFilterController : public kmt::report::BaseChartController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the chart block")
public:
    using BaseChartController::BaseChartController;
    // Opens the date-filter sheet with the chosen range; a range picked there becomes the shared
    // range and every chart fetches again. Closing it without a range changes nothing.
    Q_INVOKABLE void filterDateTime();

protected:
    kmt::Action<> load(ReportParamsRequest, int) override { co_return; }

private:
    kmt::Action<> pickRange();
};

// The home page's chart block: makes (or finds) the chart controllers of the run, hands the host
// its refresh, and keeps the block's charts in the stored order.
class ChartController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the chart block")
    // Chart ids in display order (1 bills, 2 revenue, 3 invoices).
    Q_PROPERTY(QVariantList charts READ qmlCharts NOTIFY chartsChanged)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    // Set when the block starts (the page is built before).
    Q_PROPERTY(kmt::report::LineChartController* line READ line NOTIFY started)
    Q_PROPERTY(kmt::report::PieChartController* pie READ pie NOTIFY started)
    Q_PROPERTY(kmt::report::FlatChartController* flat READ flat NOTIFY started)
    Q_PROPERTY(kmt::report::ChartFilterController* filter READ filter NOTIFY started)
public:
    ChartController(ReportServices services, ChartHost* host, QObject* hostObject, QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;

    // The five chart controllers, registered for the company; their first fetches start.
    void initSubControllers();
    // The host's refresh: line, then bills, then invoices, one after the other; with `params`
    // each takes it as its query, without it each keeps its own.
    kmt::Action<> onRefresh(std::shared_ptr<ReportParamsRequest> params = {});

    // A chart dropped at `to` from `from` (positions before the move); the order is stored.
    Q_INVOKABLE void moveChart(int from, int to);
    Q_INVOKABLE void createBill();
    Q_INVOKABLE void openReport();
    // The invoice list, through the gate with the invoice right.
    Q_INVOKABLE void viewAllInvoices();

    QList<int> charts() const { return m_charts; }
    QVariantList qmlCharts() const;
    bool tablet() const { return m_s.tablet; }
    LineChartController* line() const { return m_line; }
    PieChartController* pie() const { return m_pie; }
    FlatChartController* flat() const { return m_flat; }
    ProductChartController* product() const { return m_product; }
    StockChartController* stock() const { return m_stock; }
    ChartFilterController* filter() const { return m_filter; }

Q_SIGNALS:
    void chartsChanged();
    void started();

private:
    void returnCallBackToHost();
    void initCharts();
    void updateChartsByOrders();
    void updateOrder();
    template <typename C>
    C* sub();

    ReportServices m_s;
    ChartCallback* m_callback = nullptr;
    QList<int> m_charts;
    QPointer<LineChartController> m_line;
    QPointer<PieChartController> m_pie;
    QPointer<FlatChartController> m_flat;
    QPointer<ProductChartController> m_product;
    QPointer<StockChartController> m_stock;
    ChartFilterController* m_filter = nullptr;
};

// The block as the home page builds it (found in the registry as kmt::HomeChartsBlock).
class HomeChartsService : public QObject, public kmt::HomeChartsBlock {
    Q_OBJECT
public:
    using QObject::QObject;
    QQuickItem* embedBlock(Navigator& navigator, QQuickItem* owner, ChartHost* host) override;
};

} // namespace kmt::report
