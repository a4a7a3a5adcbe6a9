/*
 * Reads and changes which cards and customers a discount code is assigned to. The read turns its
 * request into a map of entries for a GET, while both writes post the same JSON body and differ
 * only in their path.
 */
#include "kmt_feat_voucher/voucher/apply_voucher/apply_voucher_repository.h"

namespace kmt::voucher {

namespace {

SendArgs body(const ApplyVoucherRequest& request) {
    SendArgs args;
    args.bodyText = json::toText(request);
    return args;
}

} // namespace

// The request is taken by value, so the coroutine owns its copy for as long as it is suspended.
QCoro::Task<BaseResponseBoList<ApplyVoucherModel>>
ApplyVoucherRepository::getListApplyVoucher(ApplyVoucherDetailRequest request) {
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(request));
    co_return co_await sendListOnWorker<ApplyVoucherModel>(QString::fromLatin1(detailPath),
                                                           RequestMethod::GET, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> ApplyVoucherRepository::applyVoucher(ApplyVoucherRequest request) {
    SendArgs args = body(request);
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(applyPath), RequestMethod::POST,
                                           std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
ApplyVoucherRepository::applyAllVoucher(ApplyVoucherRequest request) {
    SendArgs args = body(request);
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(applyAllPath), RequestMethod::POST,
                                           std::move(args));
}

} // namespace kmt::voucher
