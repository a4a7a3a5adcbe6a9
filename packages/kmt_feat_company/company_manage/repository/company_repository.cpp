/*
 * Carries the three store calls over the base repository's two senders: sendList for the answers
 * that hold owners with their stores, sendPos for a save. Nothing is kept between calls, and each
 * one hands the awaited response back as it came, so reading the data or a refusal is left to the
 * caller.
 */
#include "kmt_feat_company/company_manage/repository/company_repository.h"

#include "kmt_feat_company/company_manage/values/api_url.h"

namespace kmt::company {

QCoro::Task<BaseResponseBoList<CompanyOwner>>
CompanyRepository::getListCompanyWithPaging(BaseRequestList request) {
    SendArgs args;
    // The keyword is trimmed here, so " shop " searches for "shop" and a keyword of spaces alone
    // becomes an empty one.
    args.jsonMap = RequestMap({{QStringLiteral("page"), request.page},
                               {QStringLiteral("size"), request.size},
                               {QStringLiteral("sort"), request.sort},
                               {QStringLiteral("keyword"), request.keyword.trimmed()}});
    co_return co_await sendList<CompanyOwner>(ApiUrlCompanyManage::getWithPaging, RequestMethod::GET,
                                              std::move(args));
}

QCoro::Task<BaseResponseBoList<CompanyOwner>> CompanyRepository::getListCompanyOwner(qint64 userId) {
    co_return co_await sendList<CompanyOwner>(ApiUrlCompanyManage::urlGetCompanyOwner(userId),
                                              RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<QJsonValue>> CompanyRepository::updateCompany(CompanyBaseRequest request,
                                                                          bool isCreate) {
    SendArgs args;
    args.bodyText = request.toText();
    co_return co_await sendPos<QJsonValue>(
        isCreate ? ApiUrlCompanyManage::create : ApiUrlCompanyManage::update,
        isCreate ? RequestMethod::POST : RequestMethod::PUT, std::move(args));
}

} // namespace kmt::company
