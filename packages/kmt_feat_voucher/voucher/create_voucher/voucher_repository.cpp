/*
 * Sends a discount code's create, update and delete as one request each and returns the reply as
 * it came, so raising a refusal is left to the caller.
 */
#include "kmt_feat_voucher/voucher/create_voucher/voucher_repository.h"

namespace kmt::voucher {

QCoro::Task<BaseResponsePos<QJsonValue>> VoucherRepository::createUpdateOrder(CreateVoucherRequest request) {
    SendArgs args;
    args.bodyText = json::toText(request);
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(createPath), RequestMethod::POST,
                                           std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> VoucherRepository::updateVoucher(CreateVoucherRequest request) {
    SendArgs args;
    args.bodyText = json::toText(request);
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(updatePath), RequestMethod::PUT,
                                           std::move(args));
}

// Sends no body: the id is the last part of the path, so id 42 goes to deletePath followed by
// "/42".
QCoro::Task<BaseResponsePos<QJsonValue>> VoucherRepository::deleteVoucher(qint64 id) {
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(deletePath) + u'/' + QString::number(id),
                                           RequestMethod::PUT);
}

} // namespace kmt::voucher
