#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_voucher/voucher/model/voucher_models.h"

namespace kmt::voucher {

// A discount code's create, update and delete; only the replies' status and message count.
class VoucherRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    static constexpr auto createPath = "/api/client/page/voucher/create";
    static constexpr auto updatePath = "/api/client/page/voucher/update";
    static constexpr auto deletePath = "/api/client/page/voucher/delete";

    QCoro::Task<BaseResponsePos<QJsonValue>> createUpdateOrder(CreateVoucherRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> updateVoucher(CreateVoucherRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteVoucher(qint64 id);
};

} // namespace kmt::voucher
