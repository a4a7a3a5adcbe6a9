#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_bill/order/models/offline_sync_models.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"

namespace kmt::bill {

// The sync of offline orders: one request carrying every bill, answered with one result per bill
// the server names. A result that does not read is kept as none (it names no order for sure).
// Each bill also carries its order's key ("offlineKey", after the bill's own keys): the numbers
// repeat across logouts and devices, the key never does, so a server tells a resent order from a
// new one that reuses a number.
class OrderOffToOnlineRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    static inline const QString offlineKeyName = QStringLiteral("offlineKey");

    // `offlineKeys` pairs with `bills` by position; a bill without one is sent as it is.
    QCoro::Task<BaseResponseBoList<SyncResult>> asyncOrderToOnline(QList<OrderModelBE> bills,
                                                                   QStringList offlineKeys = {});

    // The request body: a JSON array of the bills, each in the server's key order followed by
    // its order's key.
    static QByteArray syncBody(const QList<OrderModelBE>& bills, const QStringList& offlineKeys = {});
};

} // namespace kmt::bill
