#pragma once

// The server calls about existing bills: the bill list, a bill's detail, the complete, cancel and
// debt calls, the check before a change, the voucher check and the unread count. Each answers the
// server's envelope, also when the server refuses; without an envelope the call throws
// RequestError to the controller that asked.

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_bill/order/models/bill_requests.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"
#include "kmt_feat_bill/order/models/order_requests.h"
#include "kmt_feat_bill/order/models/order_response.h"
#include "kmt_feat_bill/order/models/order_responses.h"

namespace kmt::bill {

namespace OrderViewUrl {
inline const QString listBill = QStringLiteral("/api/client/page/bill/get-with-paging");
inline const QString billById = QStringLiteral("/api/client/page/bill/by-id/");
inline const QString cancelBill = QStringLiteral("/api/client/page/bill/cancel-by-id");
inline const QString cancelCompletedBill = QStringLiteral("/api/client/page/bill/complete/cancel-by-id");
inline const QString doneBill = QStringLiteral("/api/client/page/bill/done-by-id");
inline const QString checkBillUpdate = QStringLiteral("/api/client/page/bill/check-bill-update");
inline const QString payOffDebt = QStringLiteral("/api/client/page/bill/pay-off-debt");
inline const QString checkValid = QStringLiteral("/api/client/page/voucher/check-valid");
inline const QString countUnread = QStringLiteral("/api/client/page/notification/count-unread");
inline const QString syncOffline = QStringLiteral("/api/client/page/offline-bill/sync");
} // namespace OrderViewUrl

class OrderRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // One page of the bill list; the rows are read off the GUI thread.
    QCoro::Task<BaseResponseBoList<OrderResponse>> getListOrderFromBE(OrderRequest request);
    QCoro::Task<BaseResponsePos<OrderModelBE>> getBillDetail(qint64 id);
    QCoro::Task<BaseResponsePos<QJsonValue>> updateBillCancel(CancelUpdateOrderRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> cancelCompletedBill(CancelUpdateOrderRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> updateBillDone(HandlingOrderRequest request);
    // Status true: the bill may still be changed.
    QCoro::Task<BaseResponsePos<QJsonValue>> checkUpdateOrder(CancelUpdateOrderRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> payOffDebt(PayDebt payDebt);
    // One element per voucher that is no longer valid; empty when all are.
    QCoro::Task<BaseResponseBoList<VoucherErrorModel>> checkVaid(VaildOrderModel model);
    // The unread count in `data`; none when the reply carries no number.
    QCoro::Task<BaseResponsePos<int>> notificationCount();
};

} // namespace kmt::bill
