/*
 * Fetches a company's store configuration and owner information and saves a changed configuration,
 * each as one awaited request whose template argument picks the type of the answer's data.
 */
#include "kmt_core/token/repo/store_config_repository.h"

#include "kmt_core/values/api_url.h"

namespace kmt {

QCoro::Task<BaseResponsePos<StoreConfigResponse>> StoreConfigRepository::getConfigStore(qint64 companyId) {
    co_return co_await sendPos<StoreConfigResponse>(ApiUrl::urlGetCompanyInfo(companyId), RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<OwnerInfoResponse>> StoreConfigRepository::getOwnerInfo(qint64 companyId) {
    co_return co_await sendPos<OwnerInfoResponse>(ApiUrl::urlGetOwnerInfo(companyId), RequestMethod::GET);
}

// The configuration is taken by value, so the coroutine owns its copy and does not depend on the
// caller's object while it is suspended.
QCoro::Task<BaseResponsePos<QJsonValue>>
StoreConfigRepository::updateConfigStore(StoreConfigResponse config) {
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(config));
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(ApiUrl::updateInvoiceConfig),
                                           RequestMethod::PUT, std::move(args));
}

} // namespace kmt
