/*
 * Reads and changes the orders kept on the device, whose lines and payments lie in two further
 * boxes looked up by order id. The work runs in lambdas handed to baseBoxRepository, which answers
 * with an envelope. The lists get the current company's orders from inherited helpers, while the
 * calls for a single order compare comId themselves. The field `active` ties the sync calls
 * together: waitingOrderIds and countWaiting select on it, and changeActivateOrder writes it.
 */
#include "kmt_feat_bill/order/data/repository/order_offline_repository.h"

namespace kmt::bill {

namespace {

// Every sync state the bill list knows: 1 waiting, 0 synced, 2 failed.
constexpr int kSyncWaiting = 1;

} // namespace

OrderOfflineRepository::OrderOfflineRepository(const OfflineBoxStore* boxes)
    : BaseBoxRepository(boxes->appBox()), m_boxes(boxes) {}

BaseResponseBox<BaseResponseWithTotalRecords<OrderModelOffline>>
OrderOfflineRepository::getListOrderOffline(const OrderOfflineRequest& request) const {
    // The filter keeps the order of the sorted list, so a status tab shows its orders in the same
    // sequence as the full list.
    return baseBoxRepository<BaseResponseWithTotalRecords<OrderModelOffline>>([&] {
        BaseResponseWithTotalRecords<OrderModelOffline> out;
        for (OrderModelOffline& order : sortListCreateRecent<OrderModelOffline>(m_boxes->orders())) {
            const int orderStatus = order.status;
            if (!request.status.has_value() || *request.status == orderStatus)
                out.listResult.append(std::move(order));
        }
        return out;
    });
}

BaseResponseBox<OrderOfflineDetailResponse> OrderOfflineRepository::orderOfflineDetail(qint64 id) const {
    // This lambda returns the envelope itself, not the bare value as the others do, because a
    // missing order has to come back as a failure with its own message.
    return baseBoxRepository<OrderOfflineDetailResponse>(
        [&]() -> BaseResponseBox<OrderOfflineDetailResponse> {
            const auto order = m_boxes->orders().getAs<OrderModelOffline>(QString::number(id));
            // Another company's order gives the same failure as an id that is not stored, and its
            // lines and payments are never read.
            if (!order || order->comId != m_boxes->appBox()->comId())
                return BaseResponseBox<OrderOfflineDetailResponse>::failure(
                    QStringLiteral("no offline order %1").arg(id));
            OrderOfflineDetailResponse out;
            out.order = *order;
            out.products = m_boxes->orderLines().valuesWithAs<OrderProductOffline>(id);
            out.payments = m_boxes->payments().valuesWithAs<PaymentOffline>(id);
            return BaseResponseBox<OrderOfflineDetailResponse>::success(std::move(out));
        });
}

QCoro::Task<BaseResponseBox<OrderOfflineDetailResponse>>
OrderOfflineRepository::getOrderOfflineDetail(qint64 id) const {
    // Nothing is awaited here: the read is the synchronous one, offered as a task for callers that
    // co_await it.
    co_return orderOfflineDetail(id);
}

BaseResponseBox<QList<qint64>> OrderOfflineRepository::waitingOrderIds() const {
    return baseBoxRepository<QList<qint64>>([&] {
        QList<qint64> ids;
        for (const OrderModelOffline& order : getBoxByComId<OrderModelOffline>(m_boxes->orders()))
            if (order.active == kSyncWaiting)
                ids.append(order.id.value_or(0));
        return ids;
    });
}

BaseResponseBox<int> OrderOfflineRepository::countWaiting() const {
    return baseBoxRepository<int>([&] {
        int count = 0;
        // Must stay the same test as in waitingOrderIds, or the count and the list of ids would
        // disagree.
        for (const OrderModelOffline& order : getBoxByComId<OrderModelOffline>(m_boxes->orders()))
            if (order.active == kSyncWaiting)
                ++count;
        return count;
    });
}

BaseResponseBox<bool> OrderOfflineRepository::changeActivateOrder(int active,
                                                                  const std::optional<QString>& errorMessage,
                                                                  qint64 id) const {
    return baseBoxRepository<bool>([&] {
        Box& orders = m_boxes->orders();
        const QString key = QString::number(id);
        auto order = orders.getAs<OrderModelOffline>(key);
        // False tells the caller that nothing was written; without this check the put below would
        // have no record to change.
        if (!order || order->comId != m_boxes->appBox()->comId())
            return false;
        order->active = active;
        order->errorMessage = errorMessage;
        // The whole record is written back under its id, so fields other than the sync state and
        // its message keep the values just read.
        orders.put(key, QVariant::fromValue(*order));
        return true;
    });
}

BaseResponseBox<bool> OrderOfflineRepository::deleteByOrderId(qint64 id) const {
    return baseBoxRepository<bool>([&] {
        bool removed = false;
        // One transaction covers the three boxes, so lines or payments are not left behind without
        // their order.
        m_boxes->store()->writeTogether([&] {
            Box& orders = m_boxes->orders();
            const QString key = QString::number(id);
            const auto order = orders.getAs<OrderModelOffline>(key);
            // Leaves only the inner lambda: `removed` stays false, and the lines and payments of
            // another company's order are not touched.
            if (!order || order->comId != m_boxes->appBox()->comId())
                return;
            orders.remove(key);
            m_boxes->orderLines().removeWith(id);
            m_boxes->payments().removeWith(id);
            removed = true;
        });
        return removed;
    });
}

} // namespace kmt::bill
