#include "kmt_feat_bill/order/orderview/controller/order_view_offline_ctrl.h"

#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/data/convert/offline_conversions.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_bill/order/orderview/models/bill_days.h"

#include <QPointer>

namespace kmt::bill {

namespace {

constexpr int kSynced = 0;
constexpr int kWaiting = 1;
constexpr int kFailed = 2;
constexpr int kNotConfirmed = OrderModelOffline::syncNotConfirmed;

// The bill id a sync result names: a whole number, or digits in a text.
std::optional<qint64> billIdOf(const QJsonValue& id) {
    if (id.isDouble())
        return json::wholePart(id.toDouble());
    bool ok = false;
    const qint64 number = id.toString().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace

OrderViewOfflineCtrl::OrderViewOfflineCtrl(OrderViewCtrl* owner, BaseRequest* request,
                                           const OfflineBoxStore* boxes, QObject* parent)
    : BaseController(request, parent), m_owner(owner), m_boxes(boxes), m_offlineRepository(boxes),
      m_offToOnlineRepository(request, this), m_billRepository(request, this) {
    connect(syncGate(), &OfflineSyncGate::runningChanged, this, &OrderViewOfflineCtrl::syncingChanged);
}

OfflineSyncGate* OrderViewOfflineCtrl::syncGate() const {
    return m_boxes->syncGate();
}

bool OrderViewOfflineCtrl::isSyncing() const {
    return syncGate()->isRunning();
}

void OrderViewOfflineCtrl::getQuantityListOrderOffline() {
    // A store that cannot be read keeps the last count.
    setQuantityOffline(m_offlineRepository.countWaiting().data.value_or(quantityOffline()));
}

void OrderViewOfflineCtrl::getListOrderFromBox(bool isLoadmore) {
    QList<OrderModelOffline> stored;
    try {
        stored = m_offlineRepository.getListOrderOffline(offlineRequest).dataOrThrow().listResult;
    } catch (const ResponseRefused&) {
        return; // a store that cannot be read leaves the list as it was
    }
    QList<OrderResponse> rows;
    for (const OrderModelOffline& order : std::as_const(stored))
        rows.append(mapToOrderResponseBE(order));
    GadgetListModel<OrderResponse>* list = m_owner->rows();
    const bool offline = m_owner->isOffline();
    if (m_owner->isShowListOffline() || offline) {
        QList<OrderResponse> shown;
        for (const OrderResponse& row : rows)
            if (offline || row.active == kWaiting)
                shown.append(row);
        BillDays::sortByDay(shown);
        list->replace(shown);
        return;
    }
    if (isLoadmore)
        return;
    // Waiting, failed and unconfirmed orders with the server's first page, each above the server
    // bills of its day (newest first within it): an order older than the newest bill joins its own
    // day.
    for (const OrderResponse& row : rows)
        if (row.active != kSynced)
            list->insert(BillDays::positionOf(list->rows(), row, true), row);
}

void OrderViewOfflineCtrl::refreshPage() {
    getQuantityListOrderOffline();
    getListOrderFromBox();
}

// The pass is taken in the tap's own turn of the event loop, before anything is awaited: a second
// tap in that turn, on this screen or another, finds the gate shut.
bool OrderViewOfflineCtrl::startSyncAll(bool isGetBack) {
    std::optional<OfflineSyncGate::Pass> pass = syncGate()->enter();
    if (!pass || isClosed())
        return false;
    return launchExclusive(syncKey, syncAllHolding(std::move(*pass), isGetBack), Loading::Overlay);
}

bool OrderViewOfflineCtrl::startSyncOne(qint64 id) {
    std::optional<OfflineSyncGate::Pass> pass = syncGate()->enter();
    if (!pass || isClosed())
        return false;
    return launchExclusive(syncKey, syncOneHolding(std::move(*pass), id), Loading::Overlay);
}

Action<> OrderViewOfflineCtrl::syncAllHolding(OfflineSyncGate::Pass pass, bool isGetBack) {
    Q_UNUSED(pass) // held until the sync ends
    co_await syncMultilOrder(isGetBack);
}

Action<> OrderViewOfflineCtrl::syncOneHolding(OfflineSyncGate::Pass pass, qint64 id) {
    Q_UNUSED(pass) // held until the sync ends
    co_await orderAsync(id);
}

Action<> OrderViewOfflineCtrl::syncMultilOrder(bool isGetBack) {
    const QList<qint64> ids = m_offlineRepository.waitingOrderIds().dataOrThrow();
    QList<OrderOfflineDetailResponse> orders;
    int withoutPayment = 0;
    for (qint64 id : ids) {
        OrderOfflineDetailResponse detail;
        try {
            detail = (co_await m_offlineRepository.getOrderOfflineDetail(id)).dataOrThrow();
        } catch (const ResponseRefused&) {
            continue; // gone meanwhile: it stays as it is
        }
        if (detail.payments.isEmpty()) {
            ++withoutPayment;
            continue;
        }
        orders.append(std::move(detail));
    }
    co_await sendOrders(std::move(orders), withoutPayment, isGetBack);
}

Action<> OrderViewOfflineCtrl::orderAsync(qint64 id) {
    auto reply = co_await m_offlineRepository.getOrderOfflineDetail(id);
    QList<OrderOfflineDetailResponse> orders;
    int withoutPayment = 0;
    // An order gone meanwhile sends nothing; the sync still reports and refreshes.
    try {
        OrderOfflineDetailResponse detail = std::move(reply).dataOrThrow();
        if (detail.payments.isEmpty())
            ++withoutPayment;
        else
            orders.append(std::move(detail));
    } catch (const ResponseRefused&) {
    }
    co_await sendOrders(std::move(orders), withoutPayment, true);
}

Action<> OrderViewOfflineCtrl::sendOrders(QList<OrderOfflineDetailResponse> orders, int withoutPayment,
                                          bool isGetBack) {
    QList<OrderModelBE> bills;
    QStringList keys;
    bills.reserve(orders.size());
    keys.reserve(orders.size());
    for (const OrderOfflineDetailResponse& order : orders) {
        bills.append(order.mapToOrderModelBE());
        keys.append(order.order.syncIdentity());
    }
    // Without an answer (time-out, lost connection) the action ends here and no order changes:
    // the server may hold the bills, and the next sync sends the same orders, with the same keys,
    // again.
    m_syncExpired.reset();
    const BaseResponseBoList<SyncResult> answer =
        co_await m_offToOnlineRepository.asyncOrderToOnline(bills, keys);
    QList<qint64> sentIds;
    for (const OrderOfflineDetailResponse& order : std::as_const(orders))
        sentIds.append(order.order.id.value_or(0));
    co_await checkOrderSync(std::move(orders), answer);
    // Counted from the store, whatever the results said: an order still waiting was not synced.
    int leftWaiting = 0;
    for (qint64 id : m_offlineRepository.waitingOrderIds().dataOrThrow())
        if (sentIds.contains(id))
            ++leftWaiting;
    backFunc(answer, withoutPayment, isGetBack, leftWaiting);
}

Action<> OrderViewOfflineCtrl::checkOrderSync(QList<OrderOfflineDetailResponse> sent,
                                              BaseResponseBoList<SyncResult> answer) {
    // An answer without results says nothing about any order.
    if (answer.data.isEmpty())
        co_return;
    bool taken = true;
    try {
        answer.throwIfRefused();
    } catch (const ResponseRefused&) {
        taken = false; // the bills the results name are still marked
    }
    bool allRead = true;
    bool keyed = false;
    for (const SyncResult& result : std::as_const(answer.data)) {
        allRead = allRead && result.result.has_value();
        keyed = keyed || (result.result && result.result->billInfo.offlineKey);
    }
    for (const OrderOfflineDetailResponse& order : std::as_const(sent)) {
        const qint64 id = order.order.id.value_or(0);
        const QString key = order.order.syncIdentity();
        const OrderSyncResponse* last = nullptr;
        for (const SyncResult& result : std::as_const(answer.data)) {
            if (!result.result || result.result->billInfo.code != order.order.code2)
                continue;
            const std::optional<QString>& named = result.result->billInfo.offlineKey;
            if (!named || *named == key)
                last = &*result.result;
        }
        if (last)
            co_await applyResult(order, *last);
        else if (taken && allRead && !keyed)
            changeActiveOrder(id);
    }
}

Action<> OrderViewOfflineCtrl::applyResult(OrderOfflineDetailResponse order, OrderSyncResponse result) {
    const qint64 id = order.order.id.value_or(0);
    const bool accepted = result.status.value_or(true);
    if (!accepted || result.billInfo.offlineKey) {
        changeActiveOrder(id, accepted, result.message);
        co_return;
    }
    // Taken by its number alone: the server may be answering for an earlier order with this
    // number (before a logout, or from another device), which is not this one. Only a bill read
    // back that is another order's says so; a result without a bill to read, a refused read or a
    // bill that cannot be told apart leaves the order on the device for the cashier to look for.
    const std::optional<qint64> billId = billIdOf(result.billInfo.id);
    if (!billId) {
        markNotConfirmed(order);
        co_return;
    }
    std::optional<OrderModelBE> bill;
    try {
        BaseResponsePos<OrderModelBE> held = co_await m_billRepository.getBillDetail(*billId);
        bill = std::move(held).dataOrThrow();
    } catch (const ResponseRefused&) {
        bill = std::nullopt; // a refusal names no other bill
    } catch (const RequestError& error) {
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
        // The login expired: the order waits, and the sync says why once it has ended.
        if (error.kind() == RequestError::Kind::HttpStatus && error.httpStatus() == 401)
            m_syncExpired = error;
        // No answer: unknown for now, it stays waiting and goes with the next sync. A reply that
        // is no bill answers the same way each time: it is not waited for.
        if (error.kind() != RequestError::Kind::Decode)
            co_return;
    }
    switch (bill ? order.heldAs(*bill) : OrderOfflineDetailResponse::Held::Unknown) {
    case OrderOfflineDetailResponse::Held::ThisOrder:
        changeActiveOrder(id);
        break;
    case OrderOfflineDetailResponse::Held::AnotherOrder:
        changeActiveOrder(
            id, false,
            kmt::tr(QStringLiteral("bills_syncNumberHeld"), {{QStringLiteral("code"), order.order.code2}}));
        break;
    case OrderOfflineDetailResponse::Held::Unknown:
        markNotConfirmed(order);
        break;
    }
}

void OrderViewOfflineCtrl::markNotConfirmed(const OrderOfflineDetailResponse& order) {
    m_offlineRepository
        .changeActivateOrder(
            kNotConfirmed,
            kmt::tr(QStringLiteral("bills_syncNotConfirmed"), {{QStringLiteral("code"), order.order.code2}}),
            order.order.id.value_or(0))
        .throwIfRefused();
}

void OrderViewOfflineCtrl::changeActiveOrder(qint64 id, std::optional<bool> status,
                                             std::optional<QString> errorMessage) {
    const int active = status.value_or(true) ? kSynced : kFailed;
    m_offlineRepository.changeActivateOrder(active, errorMessage, id).throwIfRefused();
}

void OrderViewOfflineCtrl::backFunc(const BaseResponseBoList<SyncResult>& answer, int withoutPayment,
                                    bool isGetBack, int leftWaiting) {
    if (m_owner->isShowListOffline()) {
        refreshPage();
        if (quantityOffline() == 0 && isGetBack)
            m_owner->goBack();
    } else {
        getQuantityListOrderOffline();
        m_owner->refresh();
    }
    // A refusal is shown by the runner with the server's first message.
    answer.throwIfRefused();
    // "Done" only when nothing sent is still waiting; an expired login says so first, since the
    // next sync fails the same way until the user logs in again.
    if (m_syncExpired) {
        const RequestError expired = *m_syncExpired;
        m_syncExpired.reset();
        onRequestError(expired);
    } else if (withoutPayment > 0)
        showSnackBar(kmt::tr(QStringLiteral("bills_syncNoPayment"),
                             {{QStringLiteral("number"), QString::number(withoutPayment)}}),
                     defaultSnackBarMs, false);
    else if (leftWaiting > 0)
        showSnackBar(kmt::tr(QStringLiteral("bills_syncLeftWaiting"),
                             {{QStringLiteral("number"), QString::number(leftWaiting)}}),
                     defaultSnackBarMs, false);
    else
        showSnackBar(kmt::tr(QStringLiteral("bills_noteSyncBill")), defaultSnackBarMs, true);
}

void OrderViewOfflineCtrl::deleteOrder(const QVariant& row) {
    if (row.metaType() != QMetaType::fromType<OrderResponse>() || !feedback())
        return;
    const OrderResponse order = row.value<OrderResponse>();
    QPointer<OrderViewOfflineCtrl> self(this);
    feedback()->showDialogConfirm(
        kmt::tr(QStringLiteral("bills_noteDeleteBillOffline"), {{QStringLiteral("code"), order.code2}}),
        QStringLiteral("bills_accept"), [self, order] {
            if (self && !self->isClosed())
                self->deleteOrderNow(order);
        });
}

void OrderViewOfflineCtrl::deleteOrderNow(const OrderResponse& row) {
    try {
        m_offlineRepository.deleteByOrderId(row.id).throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        showRefusal(refusal);
        return;
    }
    if (m_owner->isShowListOffline()) {
        refreshPage();
    } else {
        getQuantityListOrderOffline();
        m_owner->refresh();
    }
}

} // namespace kmt::bill

#include "moc_order_view_offline_ctrl.cpp"
