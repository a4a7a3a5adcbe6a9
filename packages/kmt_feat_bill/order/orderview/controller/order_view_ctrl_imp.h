#pragma once

#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_offline_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_sheets.h"
#include "kmt_feat_bill/order/repository/order_repository.h"
#include "kmt_feat_bill/order/utils/unanswered_bill_action.h"

#include <memory>

namespace kmt {
class AppConfig;
class Clock;
} // namespace kmt

namespace kmt::bill {

class OrderDetailCtrlImp;

// The bill list: server bills page by page for the selected tab, search text and dates, the
// company's waiting and failed offline orders above the first page, and the row actions on server
// bills (complete with payment, cancel). A page answer is shown only while it is the newest load:
// a search, a tab change or a refresh started later drops it.
class OrderViewCtrlImp : public OrderViewCtrl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    // The display-configuration entries of the three status tabs.
    static inline const QString processingCode = QStringLiteral("DC/DH");
    static inline const QString completeCode = QStringLiteral("HT/DH");
    static inline const QString cancelCode = QStringLiteral("DH/DH");
    static inline const QString kitchenCode = QStringLiteral("KITCHEN");

    OrderViewCtrlImp(const FeatureServices& services, const OfflineBoxStore* boxes, AppConfig* appConfig,
                     const Clock* clock, std::unique_ptr<OrderViewSheets> sheets = {},
                     QObject* parent = nullptr);
    ~OrderViewCtrlImp() override;

    void onInit() override;

    GadgetListModel<OrderResponse>* rows() const override { return m_rows; }
    OrderViewOfflineCtrl* orderViewOfflineCtrl() const override { return m_offline; }
    OrderDetailCtrl* detailCtrl() const override;
    bool isOffline() const override;
    void goBack() override;

    void updateUiWithDisplayConfig();
    Action<> getListOrderFromBE(bool isLoadmore = false);
    // The page the list stands on (`pageIndex`) again, in place of the rows shown.
    Action<> reloadCurrentPage();

    void onChangePage(const QVariant& status) override;
    void showListOffline(bool isShowOffline = true) override;
    void showFilterPage() override;
    void addNewOrder() override;
    void goToOrderDetail(qint64 billId, bool isOrderOnline = false, const QVariant& item = {}) override;
    void handlingOrder(const QVariant& row) override;
    void cancelOrder(const QVariant& row) override;
    void getQuantity(const QVariant& row) override;
    void showOfflineOrders() override;
    void syncAllFromBanner() override;
    void closeOfflinePane() override;

    Action<> handlingOrderOf(OrderResponse row);
    Action<> cancelOrderOf(OrderResponse row);
    // Asks whether the bill may be changed; true when it may. A refusal shows the server's
    // messages joined with ","; for a completion, each one's lower-case update phrase reads as the
    // lower-case completion word.
    Action<bool> checkUpdateOrder(qint64 billId, bool isDoneOrder = false) override;
    // The vouchers of the bill that are no longer valid (shown, the completion stops); empty
    // when all are valid or the check itself failed.
    Action<QList<VoucherErrorModel>> checkValidOrder(OrderResponse row) override;
    Action<> doneOrder(OrderResponse row, PaymentMB payment);
    std::shared_ptr<UnansweredBillActions> billActions() const override { return m_billActions; }
    Action<> printOrder(qint64 billId) override;
    Action<> goToOrderDetailOf(qint64 billId, bool isOrderOnline, std::optional<OrderResponse> item);
    Action<> notificationCount();
    // The list from its first page, awaited (the bill detail reloads it after an action). A load
    // that fails changes nothing and says nothing: the action it follows went through.
    Action<> reloadList() override;

    std::optional<DisplayConfigModel> cancelConfig() const;
    std::optional<DisplayConfigModel> completeConfig() const;
    std::optional<DisplayConfigModel> processingConfig() const;

    // The rewrite of a refused check's message before a completion.
    static QString doneMessage(const QString& message);

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;
    Action<> functionSearch() override;

private:
    // Runs a reload that follows a change the server took: refused or lost, it leaves the rows as
    // they were and the change's own outcome is what the cashier is told.
    Action<> reloadAfterChange(Action<> load);
    // What follows a completion the server took: the list from its first page, and on tablets the
    // bill beside it.
    Action<> afterDone(qint64 billId);
    // What follows a cancel the server took.
    Action<> afterCancel(qint64 billId);
    Action<> showFilter();
    Action<> showOfflineOrdersOf();
    Action<> blockWhileSyncing();
    void clearRows();

    FeatureServices m_services;
    const OfflineBoxStore* m_boxes;
    AppConfig* m_appConfig;
    const Clock* m_clock;
    std::unique_ptr<OrderViewSheets> m_sheets;
    OrderRepository m_repository;
    std::shared_ptr<UnansweredBillActions> m_billActions = std::make_shared<UnansweredBillActions>();
    GadgetListModel<OrderResponse>* m_rows = nullptr;
    OrderViewOfflineCtrl* m_offline = nullptr;
    OrderDetailCtrlImp* m_detail = nullptr;
};

} // namespace kmt::bill
