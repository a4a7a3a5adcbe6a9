#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_box_repository.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/data/order/order_model_offline.h"
#include "kmt_feat_bill/order/data/order_payment/payment_offline.h"
#include "kmt_feat_bill/order/data/order_product/order_product_offline.h"

#include <QCoroTask>

namespace kmt::bill {

// An offline order as stored: the order, its lines (by position of storing) and its payments.
struct StoredOfflineOrder {
    OrderModelOffline order;
    QList<OrderProductOffline> lines;
    QList<PaymentOffline> payments;
};

// Stores the orders taken without the server. A save is one transaction: the order, its lines,
// its payment and, for a new order, its number and the company's counter are on disk together
// when the answer is a success, and nothing of it is when the answer is a failure.
class CreateOrderOfflineRepository : public kmt::BaseBoxRepository {
public:
    explicit CreateOrderOfflineRepository(const OfflineBoxStore* boxes);

    // Saves the order. An order without an id gets an unused random one below 900000; an order
    // without a number gets "DH" and the company's next number (the company is the order's, else
    // the current one). Saving an order again keeps its id and number and replaces its lines and
    // payment. The stored order is the answer's data.
    QCoro::Task<BaseResponseBox<OrderModelOffline>> saveOrder(OrderModelOffline order,
                                                              QList<OrderProductOffline> lines,
                                                              std::optional<PaymentOffline> payment);
    // saveOrder answering "Thành công!".
    QCoro::Task<BaseResponseBox<QString>>
    importBillOfflineDb(OrderModelOffline order, QList<OrderProductOffline> lines, PaymentOffline payment);
    // Deletes the stored lines of one order.
    BaseResponseBox<QString> deleteOldProduct(qint64 billId) const;

    // One stored order of the current company with its lines and payments; none when absent.
    BaseResponseBox<StoredOfflineOrder> getOrder(qint64 id) const;

private:
    StoredOfflineOrder save(OrderModelOffline order, QList<OrderProductOffline> lines,
                            std::optional<PaymentOffline> payment) const;
    void removeOldLines(qint64 billId) const;

    const OfflineBoxStore* m_boxes;
};

} // namespace kmt::bill
