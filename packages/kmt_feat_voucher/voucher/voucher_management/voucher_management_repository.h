#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_voucher/voucher/model/voucher_models.h"

namespace kmt::voucher {

// The company's discount codes on the server, a page at a time.
class VoucherManagementRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    static constexpr auto pagingPath = "/api/client/page/voucher/get-with-paging";

    // One page; the request's fields go as query parameters, "type" always 1.
    QCoro::Task<BaseResponseBoList<VoucherModel>> getListVoucher(VoucherRequest request);
};

} // namespace kmt::voucher
