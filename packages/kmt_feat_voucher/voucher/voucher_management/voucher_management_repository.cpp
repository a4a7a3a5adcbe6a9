/*
 * Fetches one page of discount codes with a GET; the request is taken by value, so the coroutine
 * owns its copy and can set the type without touching the caller's.
 */
#include "kmt_feat_voucher/voucher/voucher_management/voucher_management_repository.h"

namespace kmt::voucher {

QCoro::Task<BaseResponseBoList<VoucherModel>>
VoucherManagementRepository::getListVoucher(VoucherRequest request) {
    request.type = int(VoucherTypeEnum::voucher);
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(request));
    co_return co_await sendListOnWorker<VoucherModel>(QString::fromLatin1(pagingPath), RequestMethod::GET,
                                                      std::move(args));
}

} // namespace kmt::voucher
