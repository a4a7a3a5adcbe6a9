#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_voucher/voucher/apply_voucher/apply_voucher_models.h"

namespace kmt::voucher {

// A discount code's assignment to loyalty cards and customers on the server.
class ApplyVoucherRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    static constexpr auto detailPath = "/api/client/page/voucher/apply/detail";
    static constexpr auto applyPath = "/api/client/page/voucher/apply";
    static constexpr auto applyAllPath = "/api/client/page/voucher/apply-all";

    // One page of the cards or customers of the request's type, the assigned ones with their "id".
    QCoro::Task<BaseResponseBoList<ApplyVoucherModel>> getListApplyVoucher(ApplyVoucherDetailRequest request);
    // The single changes.
    QCoro::Task<BaseResponsePos<QJsonValue>> applyVoucher(ApplyVoucherRequest request);
    // Every row of the type by "checkAllType", the items as the rows that differ.
    QCoro::Task<BaseResponsePos<QJsonValue>> applyAllVoucher(ApplyVoucherRequest request);
};

} // namespace kmt::voucher
