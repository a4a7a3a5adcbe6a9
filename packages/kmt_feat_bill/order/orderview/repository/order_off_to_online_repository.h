#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"
#include "kmt_feat_bill/order/orderview/models/order_offline_models.h"

namespace kmt::bill {

// The sync of offline orders: one request carrying every bill, answered with one result per bill
// the server names. A result that does not read is kept as none (it names no order for sure).
class OrderOffToOnlineRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponseBoList<SyncResult>> asyncOrderToOnline(QList<OrderModelBE> bills);

    // The request body: a JSON array of the bills, each in the server's key order.
    static QByteArray syncBody(const QList<OrderModelBE>& bills);
};

} // namespace kmt::bill
