#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_feat_bill/order/orderview/repository/order_off_to_online_repository.h"
#include "kmt_feat_bill/order/orderview/repository/order_offline_repository.h"

namespace kmt::bill {

class OrderViewCtrl;

// The offline orders of the bill list: their count, their rows in the owner's list, their delete
// and their sync. One sync runs at a time (busy key "sync"): the server matches its results to the
// orders by their numbers, so two syncs of one order would race to mark it.
//
// How a sync marks its orders (the state of each order is written only from the answer):
// - no answer, an answer that does not read, or one without results: no order changes;
// - a result naming the order's number: "status" false makes it 2 with the server's message,
//   true or absent makes it 0; several results for one order: the last one decides;
// - an order no result names: 0 only when the answer's status is true and every result read (an
//   unreadable result may have been about it; the order then stays waiting);
// - an order without a payment record is not sent and stays waiting.
class OrderViewOfflineCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the bill list")
    KMT_PROPERTY(int, quantityOffline, setQuantityOffline)
public:
    static inline const QString syncKey = QStringLiteral("sync");

    OrderViewOfflineCtrl(OrderViewCtrl* owner, BaseRequest* request, const OfflineBoxStore* boxes,
                         QObject* parent = nullptr);

    OrderOfflineRequest offlineRequest;

    Q_INVOKABLE void getQuantityListOrderOffline();
    void getListOrderFromBox(bool isLoadmore = false);
    Q_INVOKABLE void refreshPage();
    // The buttons: sync every waiting order of the company, or one; a second start while one
    // runs does nothing.
    Q_INVOKABLE bool startSyncAll(bool isGetBack = true);
    Q_INVOKABLE bool startSyncOne(qint64 id);
    Q_INVOKABLE void deleteOrder(const QVariant& row);

    Action<> syncMultilOrder(bool isGetBack = true);
    Action<> orderAsync(qint64 id);
    // Applies the results to the sent orders (see the class comment).
    void checkOrderSync(const QList<OrderOfflineDetailResponse>& sent,
                        const BaseResponseBoList<SyncResult>& answer);
    void changeActiveOrder(qint64 id, std::optional<bool> status = std::nullopt,
                           std::optional<QString> errorMessage = std::nullopt);
    void deleteOrderNow(const OrderResponse& row);

    const OrderOfflineRepository& offlineRepository() const { return m_offlineRepository; }

private:
    Action<> sendOrders(QList<OrderOfflineDetailResponse> orders, int withoutPayment, bool isGetBack);
    void backFunc(const BaseResponseBoList<SyncResult>& answer, int withoutPayment, bool isGetBack);

    OrderViewCtrl* m_owner;
    OrderOfflineRepository m_offlineRepository;
    OrderOffToOnlineRepository m_offToOnlineRepository;
};

} // namespace kmt::bill
