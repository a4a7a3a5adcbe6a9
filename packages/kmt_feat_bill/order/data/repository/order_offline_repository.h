#pragma once

#include "kmt_core/base_repository/base_box_repository.h"
#include "kmt_core/models/base_response.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/models/offline_sync_models.h"

#include <QCoroTask>

namespace kmt::bill {

// The bill list's reads and writes of the orders taken without the server. Only the current
// company's orders (application box "key_com_id") are read, counted, sent or changed.
class OrderOfflineRepository : public kmt::BaseBoxRepository {
public:
    explicit OrderOfflineRepository(const OfflineBoxStore* boxes);

    // The company's orders, newest creation first, those of the request's status (all without one).
    BaseResponseBox<BaseResponseWithTotalRecords<OrderModelOffline>>
    getListOrderOffline(const OrderOfflineRequest& request) const;
    // The company's order with that id, its lines in box order and its payments; a failure
    // envelope when there is none.
    QCoro::Task<BaseResponseBox<OrderOfflineDetailResponse>> getOrderOfflineDetail(qint64 id) const;
    BaseResponseBox<OrderOfflineDetailResponse> orderOfflineDetail(qint64 id) const;
    // The ids of the company's orders waiting for sync, in box order.
    BaseResponseBox<QList<qint64>> waitingOrderIds() const;
    // How many of the company's orders wait for sync.
    BaseResponseBox<int> countWaiting() const;

    // Writes the sync state of the company's order `id`. An order that is no longer stored (deleted
    // while its sync was under way) stays deleted: nothing is written for it.
    BaseResponseBox<bool> changeActivateOrder(int active, const std::optional<QString>& errorMessage,
                                              qint64 id) const;
    // Removes the order with its lines and its payments, in one transaction.
    BaseResponseBox<bool> deleteByOrderId(qint64 id) const;

private:
    const OfflineBoxStore* m_boxes;
};

} // namespace kmt::bill
