#pragma once

#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/data/repository/order_offline_repository.h"
#include "kmt_feat_bill/order/models/bill_requests.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_sheets.h"
#include "kmt_feat_bill/order/repository/order_repository.h"
#include "kmt_feat_bill/order/utils/unanswered_bill_action.h"

#include <memory>

namespace kmt {
class AppConfig;
class Clock;
} // namespace kmt

namespace kmt::bill {

class OrderDetailCtrlImp;
class OrderViewCtrl;

// Reads an offline order with its lines and payment into the detail.
class OrderDetailOfflineCtrl {
public:
    OrderDetailOfflineCtrl(OrderDetailCtrlImp* owner, const OfflineBoxStore* boxes)
        : orderDetailCtrl(owner), offlineRepository(boxes) {}

    QCoro::Task<> getOrderDetailFromBox(qint64 id);

    OrderDetailCtrlImp* orderDetailCtrl;
    OrderOfflineRepository offlineRepository;
};

// The bill detail's behaviour: loads, the display figures of the lines, and complete, pay off,
// cancel, reprint, edit and new order. Complete, pay off and cancel share one busy key, so a
// second of them cannot start while one runs.
class OrderDetailCtrlImp : public OrderDetailCtrl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    static constexpr int printPayment = 1;
    static constexpr int printProvisional = 0;

    OrderDetailCtrlImp(const FeatureServices& services, const OfflineBoxStore* boxes, AppConfig* appConfig,
                       const Clock* clock, std::optional<ArgumentToOrderDetail> argument,
                       std::unique_ptr<OrderDetailSheets> sheets = {}, QObject* parent = nullptr);
    ~OrderDetailCtrlImp() override;

    void onInit() override;

    // The list controller's services the detail uses (refresh, voucher and update checks, cancel
    // notice); found in the registry when absent.
    void setOrderViewCtrl(OrderViewCtrl* list) { m_orderViewCtrl = list; }

    Action<> getDetail();
    Action<> getData(ArgumentToOrderDetail argument);
    Action<> getOrderDetail(std::optional<qint64> billId);
    void getListProduct(QList<ProductBE> lines);
    // The display figures: each line's total discount and total from its displayed amount, VAT
    // and discount, unrounded; gift lines marked as promotions. Written into `lines` in place.
    static void updateProduct(QList<ProductBE>& lines);
    static QString productDiscountNameOf(const QList<ProductBE>& lines);
    // The amount the payment sheet asks for: the bill's total without debt (also without a
    // payment record), else the debt.
    static double amountToPay(const OrderModelBE& bill);
    static PayDebt payDebtOf(const OrderModelBE& bill, const PaymentMB& payment);
    // The question before a cancel, with the invoice warning when an invoice was issued.
    static QString cancelQuestion(const OrderModelBE& bill);

    void handlingOrder() override;
    void cancelOrder() override;
    void rePrint() override;
    void editOrder() override;
    void addNewOrder() override;

    Action<> handlingOrderOf();
    Action<> doneOrder(PaymentMB payment);
    Action<> payDebt(PaymentMB payment);
    Action<> cancelOrderOf();
    Action<> actionCancelOrder(CancelUpdateOrderRequest request);
    // The reload after an action the server took: on tablets the list first, then the bill. The
    // bill shows only while no other bill was chosen since the action began (`since`, the load
    // number then), and is the answer either way, so what the action decides from it is decided
    // on this bill. A reload that fails leaves the bill shown and says nothing: the action
    // succeeded; none is the answer then.
    Action<std::optional<OrderModelBE>> refreshDataAfterUpdate(std::optional<qint64> billId, quint64 since);
    Action<> rePrintOf();
    Action<> updateOrder();

    // Shows a loaded bill: its lines' display figures, its shown lines and its discount name.
    void setOrderDetailLines(OrderModelBE bill);
    void showLoadFailure(const QString& text);
    // Each load of a bill takes a number; only the latest may show its bill, so on tablets the bill
    // chosen last wins the pane even when an earlier choice's answer comes after it.
    quint64 beginDetailLoad() { return ++m_detailLoads; }
    bool isLatestDetailLoad(quint64 load) const { return load == m_detailLoads; }
    quint64 detailLoads() const { return m_detailLoads; }

private:
    // The signed-in company's business type (0 when unknown).
    int businessType() const;
    OrderViewCtrl* listCtrl() const;
    Action<> startListRefresh();
    // The keeper of the bills' actions that got no answer: the list's, else this page's own.
    std::shared_ptr<UnansweredBillActions> billActions() const;
    // What follows a completion, a pay-off or a cancel the server took, with the text it shows.
    Action<> afterDone(std::optional<qint64> billId, quint64 since, QString text);
    Action<> afterPayOff(std::optional<qint64> billId, quint64 since, QString text);
    Action<> afterCancel(qint64 billId, quint64 since, QString text);

    FeatureServices m_services;
    AppConfig* m_appConfig;
    const Clock* m_clock;
    std::optional<ArgumentToOrderDetail> m_argument;
    std::unique_ptr<OrderDetailSheets> m_sheets;
    OrderRepository m_repository;
    OrderDetailOfflineCtrl m_offline;
    OrderViewCtrl* m_orderViewCtrl = nullptr;
    quint64 m_detailLoads = 0;
    std::shared_ptr<UnansweredBillActions> m_ownBillActions = std::make_shared<UnansweredBillActions>();
};

} // namespace kmt::bill
