#pragma once

#include "kmt_core/base_controller/base_refresh_controller.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_feat_report/controller/base_chart_controller.h"
#include "kmt_feat_report/controller/ordered_rows_model.h"
#include "kmt_feat_report/controller/report_tables.h"
#include "kmt_feat_report/home_chart/chart_controller.h"

#include <QVariantList>

#include <array>

namespace kmt::report {

// The best sellers of the shared range, ranked by the server by revenue or by quantity. Each face
// (the tablet card, the phone part) makes its own; it is not registered and closes with its face.
class ProductHotSalesController : public kmt::report::BaseChartController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the report page")
    // 0 by revenue, 1 by quantity.
    Q_PROPERTY(int type READ qmlType NOTIFY typeChanged)
    // [{rank, name, unit, image, amountShort, amount, quantity, quantityShort}] in the server's order.
    Q_PROPERTY(QVariantList rows READ qmlRows NOTIFY dataChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY dataChanged)
    // The orders' names, in the order of `type`.
    Q_PROPERTY(QStringList typeNames READ typeNames CONSTANT)
public:
    using BaseChartController::BaseChartController;
    void onInit() override;

    ProductHotSalesStatsOrder type() const { return m_type; }
    // A new order fetches again; the order already chosen sends nothing.
    Q_INVOKABLE void setType(int type);
    void handleResponse(const QList<ProductHotSalesStats>& list);
    const std::optional<QList<ProductHotSalesStats>>& data() const { return m_data; }
    bool hasData() const { return m_data && !m_data->isEmpty(); }
    int qmlType() const { return int(m_type); }
    QVariantList qmlRows() const;
    QStringList typeNames() const;

Q_SIGNALS:
    void typeChanged();

protected:
    kmt::Action<> load(ReportParamsRequest params, int generation) override;

private:
    ProductHotSalesStatsOrder m_type = ProductHotSalesStatsOrder::revenueDesc;
    std::optional<QList<ProductHotSalesStats>> m_data;
};

class InventoryCommonStatsController;

// The inventory's rows on the list kit: pages of the shared range with their totals, the list
// filling its view by itself. Every pull at the end asks the next page (there is no end-of-list
// state), filling the view stops at an empty page; offline nothing is asked; a refusal changes and
// shows nothing.
class InventoryRows : public kmt::BaseRefreshController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the inventory report")
public:
    explicit InventoryRows(InventoryCommonStatsController* owner);
    GadgetListModel<TableRowModel>* rows() const { return m_rows; }
    // Page 0 of the current range, replacing the rows; ends when it was taken or dropped.
    kmt::Action<> reload();

protected:
    kmt::Action<> onRefresh() override;
    kmt::Action<> onLoadMore() override;

private:
    kmt::Action<> loadPage(PageTicket ticket);

    InventoryCommonStatsController* m_owner;
    GadgetListModel<TableRowModel>* m_rows;
};

// The inventory of the shared range: the totals and a paged product list (20 rows a page on
// tablets, 10 on phones) with pull-to-refresh and load-more (`list`, on the list kit).
class InventoryCommonStatsController : public kmt::report::BaseChartController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the report page")
    Q_PROPERTY(bool hasStats READ hasStats NOTIFY dataChanged)
    Q_PROPERTY(QString valueShort READ valueShort NOTIFY dataChanged)
    Q_PROPERTY(QString valueFull READ valueFull NOTIFY dataChanged)
    Q_PROPERTY(QString onHandShort READ onHandShort NOTIFY dataChanged)
    Q_PROPERTY(QString onHandFull READ onHandFull NOTIFY dataChanged)
    Q_PROPERTY(QVariantList columns READ qmlColumns CONSTANT)
    Q_PROPERTY(kmt::GadgetListModelBase* items READ itemsModel CONSTANT)
    // The rows' list controller: the views page it with ListPaging.
    Q_PROPERTY(kmt::BaseRefreshController* list READ list CONSTANT)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY pullChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY pullChanged)
public:
    explicit InventoryCommonStatsController(ReportServices services, QObject* parent = nullptr);
    void onInit() override;
    void onClose() override;

    Q_INVOKABLE void onRefresh();
    Q_INVOKABLE void onLoadMore();

    int page() const { return m_list->pageIndex(); }
    int pageSize() const { return services().tablet ? 20 : 10; }
    const std::optional<ReportInventoryCommonStats>& stats() const { return m_stats; }
    GadgetListModel<TableRowModel>* items() { return m_list->rows(); }
    GadgetListModelBase* itemsModel() const { return m_list->rows(); }
    InventoryRows* list() const { return m_list; }
    bool hasStats() const { return m_stats.has_value(); }
    // Short and full money texts of the totals; 0 (and no answer yet) shows the no-data text.
    QString valueShort() const;
    QString valueFull() const;
    QString onHandShort() const;
    QString onHandFull() const;
    QVariantList qmlColumns() const;
    bool refreshing() const { return m_list->isRefreshing(); }
    bool loadingMore() const { return m_list->isLoadingMore(); }

Q_SIGNALS:
    void pullChanged();

protected:
    kmt::Action<> load(ReportParamsRequest params, int generation) override;

private:
    friend class InventoryRows;
    // A page's totals arrived: the figures show them.
    void takeStats(const ReportInventoryCommonStats& stats);

    std::optional<ReportInventoryCommonStats> m_stats;
    InventoryRows* m_list;
};

// A profit answer made ready off the GUI thread: its totals row and the orders of its rows, so
// that taking it in is a swap.
struct PreparedProfit {
    ReportProductProfitStats stats;
    ReportProductProfitStatsDetail total;
    // Tablet: the rows in `windowSort`; phone: the six orders of the headers.
    SortProfitType windowSort = SortProfitType::none;
    profit_sorting::Order windowOrder;
    profit_sorting::PhoneOrders phoneOrders;
};

// The profit of each product over the shared range with its totals: sorted by the table's column
// headers on tablets, by the list's header states on phones (six orders prepared per answer, so a
// tap only switches lists). Both sorts survive a reload.
class ProductProfitStatsController : public kmt::report::BaseChartController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the profit page")
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    Q_PROPERTY(bool hasStats READ hasStats NOTIFY dataChanged)
    // Tablet: the table's columns (sort marks, totals) and its rows.
    Q_PROPERTY(QVariantList columns READ qmlColumns NOTIFY dataChanged)
    Q_PROPERTY(kmt::GadgetListModelBase* windowShownRows READ windowShownRowsModel CONSTANT)
    Q_PROPERTY(int sortType READ qmlSortType NOTIFY dataChanged)
    // Phone: the headers [{name, sort ("none", "nothing", "asc", "desc"), flex, alignment}], the
    // lines and the totals line ({} while there is none).
    Q_PROPERTY(QVariantList headers READ qmlHeaders NOTIFY dataChanged)
    Q_PROPERTY(kmt::GadgetListModelBase* shownRows READ shownRowsModel CONSTANT)
    Q_PROPERTY(QVariant total READ qmlTotal NOTIFY dataChanged)
    Q_PROPERTY(bool hasTotal READ hasTotal NOTIFY dataChanged)
    // The phone page's range button.
    Q_PROPERTY(kmt::report::ChartFilterController* filter READ filter CONSTANT)
public:
    explicit ProductProfitStatsController(ReportServices services, QObject* parent = nullptr);
    void onInit() override;

    // Tablet: a header tap (1 product, 2 quantity, 3 revenue, 4 profit).
    Q_INVOKABLE void tapColumn(int column);
    void sortWindow(SortProfitType type);
    // Phone: a header tap.
    Q_INVOKABLE void tapHeader(int index);
    // The tablet search button: loads again.
    Q_INVOKABLE void search();
    // A good answer: kept, its totals row made and the rows of the device's list sorted as its
    // sort stands (prepare, then apply).
    void handleResponse(const ReportProductProfitStats& stats);
    // The work of an answer that needs no controller, done on a worker thread.
    static PreparedProfit prepare(ReportProductProfitStats stats, bool tablet, SortProfitType windowSort);
    // Takes a prepared answer in (the GUI thread's share).
    void apply(PreparedProfit prepared);

    bool tablet() const { return services().tablet; }
    bool hasStats() const { return m_stats.has_value(); }
    const std::optional<ReportProductProfitStats>& stats() const { return m_stats; }
    SortProfitType sortType() const { return m_sortType; }
    // The rows as the list shows them.
    profit_sorting::Rows windowShownRows() const {
        return profit_sorting::inOrder(m_windowRows, m_windowModel.order());
    }
    const std::optional<ReportProductProfitStatsDetail>& windowTotal() const { return m_windowTotal; }
    const QList<ProfitHeaderModel>& headers() const { return m_headers; }
    profit_sorting::Rows shownRows() const { return profit_sorting::inOrder(m_rows, m_phoneModel.order()); }
    const std::optional<ReportProductProfitStatsDetail>& total() const { return m_total; }

    QVariantList qmlColumns() const;
    GadgetListModelBase* windowShownRowsModel() { return &m_windowModel; }
    int qmlSortType() const { return int(m_sortType); }
    QVariantList qmlHeaders() const;
    GadgetListModelBase* shownRowsModel() { return &m_phoneModel; }
    QVariant qmlTotal() const;
    bool hasTotal() const { return m_total.has_value(); }
    ChartFilterController* filter() const { return m_filter; }

protected:
    kmt::Action<> load(ReportParamsRequest params, int generation) override;

private:
    void afterSort();
    void notifyDataChanged();

    void showWindowOrder(profit_sorting::Order order);

    std::optional<ReportProductProfitStats> m_stats;
    SortProfitType m_sortType = SortProfitType::none;
    profit_sorting::Rows m_windowRows;
    std::optional<ReportProductProfitStatsDetail> m_windowTotal;
    QList<ProfitHeaderModel> m_headers;
    profit_sorting::Rows m_rows;
    profit_sorting::PhoneOrders m_orders;
    std::optional<ReportProductProfitStatsDetail> m_total;
    // Both lists show the one decoded list in an order; a line is formatted when it is shown.
    OrderedRowsModel<TableRowModel> m_windowModel;
    OrderedRowsModel<ProfitItemRow> m_phoneModel;
    ChartFilterController* m_filter = nullptr;
};

// The report page: its tabs for the device (finance, bills, invoices on phones only, inventory),
// the home charts' controllers the tabs draw (made when the home block has not), the best-seller
// and inventory controllers of its faces, and the date presets of the report cards.
class ReportPageController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    // [{label, kind}] with kind "finance", "bill", "invoice" or "inventory".
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(bool isInitTabs READ isInitTabs NOTIFY tabsChanged)
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(kmt::report::LineChartController* line READ line NOTIFY started)
    Q_PROPERTY(kmt::report::PieChartController* pie READ pie NOTIFY started)
    Q_PROPERTY(kmt::report::FlatChartController* flat READ flat NOTIFY started)
    Q_PROPERTY(kmt::report::ChartFilterController* filter READ filter NOTIFY started)
    Q_PROPERTY(kmt::report::ProductHotSalesController* hotSales READ hotSales NOTIFY started)
    Q_PROPERTY(kmt::report::InventoryCommonStatsController* inventory READ inventory NOTIFY started)
public:
    explicit ReportPageController(ReportServices services, QObject* parent = nullptr);
    void onInit() override;

    // Fills the tabs for the device and shows them, the first selected.
    void initTabs();

    bool tablet() const { return m_s.tablet; }
    QString title() const;
    QVariantList tabs() const { return m_tabs; }
    bool isInitTabs() const { return m_isInitTabs; }
    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);
    LineChartController* line() const { return m_line; }
    PieChartController* pie() const { return m_pie; }
    FlatChartController* flat() const { return m_flat; }
    ChartFilterController* filter() const { return m_filter; }
    ProductHotSalesController* hotSales() const { return m_hotSales; }
    InventoryCommonStatsController* inventory() const { return m_inventory; }

    Q_INVOKABLE void openProfit();
    // The bill chart's "Tạo đơn hàng": the home page's create-order action, as on the home block.
    Q_INVOKABLE void createBill();
    // The invoice list, through the gate with the invoice right.
    Q_INVOKABLE void viewAllInvoices();

Q_SIGNALS:
    void tabsChanged();
    void currentTabChanged();
    void started();

private:
    ReportServices m_s;
    QVariantList m_tabs;
    bool m_isInitTabs = false;
    int m_currentTab = 0;
    QPointer<LineChartController> m_line;
    QPointer<PieChartController> m_pie;
    QPointer<FlatChartController> m_flat;
    ChartFilterController* m_filter = nullptr;
    ProductHotSalesController* m_hotSales = nullptr;
    InventoryCommonStatsController* m_inventory = nullptr;
};

} // namespace kmt::report
