#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_feat_bill/order/data/repository/order_offline_repository.h"
#include "kmt_feat_bill/order/models/order_response.h"
#include "kmt_feat_bill/order/orderview/repository/order_off_to_online_repository.h"
#include "kmt_feat_bill/order/repository/order_repository.h"

namespace kmt::bill {

class OrderViewCtrl;

// The offline orders of the bill list: their count, their rows in the owner's list, their delete
// and their sync. Every sync of the program, the list's banner and the rows alike, starts here and
// holds the boxes' sync gate from the tap to its end (busy key "sync" on this controller,
// `syncing` for every list): one sync at a time, so no order is sent twice at once.
//
// How a sync marks its orders (the state of each order is written only from the answer):
// - no answer, an answer that does not read, or one without results: no order changes;
// - a result naming the order: "status" false makes it 2 with the server's message, true or
//   absent makes it 0; several results for one order: the last one decides. A result names the
//   order by its number and, when it carries one, by the order's key (a number repeats after a
//   logout and on other devices; a result for another order with that number is not this one's);
// - a result that takes the order by its number alone (no key) may be the server's answer for an
//   earlier order with that number: the bill it names is read back and must be this order (the
//   same total and, where the bill gives it, bill time). Another order's bill makes it 2 with
//   "bills_syncNumberHeld"; a result whose bill id does not read, a refused read (no such bill,
//   not allowed, a server error) or a bill that cannot be told apart makes it 3, not confirmed,
//   with "bills_syncNotConfirmed" (look for it in the bill list before taking it again); both stay
//   on the device. No answer to the read leaves it waiting;
// - an order no result names: 0 only when the answer's status is true, every result read (an
//   unreadable result may have been about it) and no result carries a key (a server that names
//   keys names each order it took; silence about one means it was not taken);
// - an order without a payment record is not sent and stays waiting.
class OrderViewOfflineCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the bill list")
    KMT_PROPERTY(int, quantityOffline, setQuantityOffline)
    // A sync of the offline orders runs somewhere in the program: the sync buttons are off.
    Q_PROPERTY(bool syncing READ isSyncing NOTIFY syncingChanged)
public:
    static inline const QString syncKey = QStringLiteral("sync");

    OrderViewOfflineCtrl(OrderViewCtrl* owner, BaseRequest* request, const OfflineBoxStore* boxes,
                         QObject* parent = nullptr);

    OrderOfflineRequest offlineRequest;

    Q_INVOKABLE void getQuantityListOrderOffline();
    void getListOrderFromBox(bool isLoadmore = false);
    Q_INVOKABLE void refreshPage();
    bool isSyncing() const;
    // The buttons: sync every waiting order of the company, or one; a start while any sync of
    // the program runs does nothing and answers false.
    Q_INVOKABLE bool startSyncAll(bool isGetBack = true);
    Q_INVOKABLE bool startSyncOne(qint64 id);
    Q_INVOKABLE void deleteOrder(const QVariant& row);

    Action<> syncMultilOrder(bool isGetBack = true);
    Action<> orderAsync(qint64 id);
    // Applies the results to the sent orders (see the class comment).
    Action<> checkOrderSync(QList<OrderOfflineDetailResponse> sent, BaseResponseBoList<SyncResult> answer);
    void changeActiveOrder(qint64 id, std::optional<bool> status = std::nullopt,
                           std::optional<QString> errorMessage = std::nullopt);
    void deleteOrderNow(const OrderResponse& row);

    const OrderOfflineRepository& offlineRepository() const { return m_offlineRepository; }
    OfflineSyncGate* syncGate() const;

Q_SIGNALS:
    void syncingChanged();

private:
    Action<> syncAllHolding(OfflineSyncGate::Pass pass, bool isGetBack);
    Action<> syncOneHolding(OfflineSyncGate::Pass pass, qint64 id);
    Action<> sendOrders(QList<OrderOfflineDetailResponse> orders, int withoutPayment, bool isGetBack);
    // Refreshes and reports the sync: `leftWaiting` of the sent orders still wait.
    void backFunc(const BaseResponseBoList<SyncResult>& answer, int withoutPayment, bool isGetBack,
                  int leftWaiting);
    // Marks `order` from a result that names it; a result without the order's key is checked
    // against the bill it names first.
    Action<> applyResult(OrderOfflineDetailResponse order, OrderSyncResponse result);
    void markNotConfirmed(const OrderOfflineDetailResponse& order);

    OrderViewCtrl* m_owner;
    const OfflineBoxStore* m_boxes;
    OrderOfflineRepository m_offlineRepository;
    OrderOffToOnlineRepository m_offToOnlineRepository;
    OrderRepository m_billRepository;
    // A check read of this sync was answered 401.
    std::optional<RequestError> m_syncExpired;
};

} // namespace kmt::bill
