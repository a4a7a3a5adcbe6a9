/*
 * Sends the staff requests through the senders of BaseRepository. The paged lists go out as GET
 * with a parameter map and use the worker variant; adding and editing put the request as JSON text
 * in the body. Nothing is checked for refusal here: the reply goes back as it came, and the caller
 * has to look at it, for instance with throwIfRefused().
 */
#include "kmt_feat_employee/feature/staff/repository/staff_repository.h"

namespace kmt::employee {

QCoro::Task<BaseResponseBoList<StaffResponse>> StaffRepository::getStaffs(BaseRequestList request) {
    SendArgs args;
    // Trimmed here, so callers may pass raw search text: " an " is sent as "an".
    args.jsonMap = RequestMap({{QStringLiteral("page"), request.page},
                               {QStringLiteral("size"), request.size},
                               {QStringLiteral("sort"), request.sort},
                               {QStringLiteral("keyword"), request.keyword.trimmed()}});
    co_return co_await sendListOnWorker<StaffResponse>(StaffUrl::getWithPaging, RequestMethod::GET,
                                                       std::move(args));
}

QCoro::Task<BaseResponsePos<StaffResponse>> StaffRepository::getDetailStaff(qint64 id) {
    co_return co_await sendPos<StaffResponse>(StaffUrl::byId(id), RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<QJsonValue>> StaffRepository::addStaff(CreateStaffRequest request) {
    SendArgs args;
    args.bodyText = json::toText(request);
    co_return co_await sendPos<QJsonValue>(StaffUrl::create, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> StaffRepository::editStaff(EditStaffRequest request) {
    SendArgs args;
    args.bodyText = json::toText(request);
    co_return co_await sendPos<QJsonValue>(StaffUrl::update, RequestMethod::PUT, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> StaffRepository::deleteStaff(qint64 id) {
    // Deleting is a PUT whose target is named by the id in the path; no body is given.
    co_return co_await sendPos<QJsonValue>(StaffUrl::remove(id), RequestMethod::PUT);
}

QCoro::Task<BaseResponseBoList<CompanyRespone>> StaffRepository::getCompaniesPaging(CompanyRequest request) {
    SendArgs args;
    // Unlike getStaffs, the keyword goes out untrimmed; the picker trims it when a search starts.
    args.jsonMap = RequestMap(json::writeEntries(request));
    co_return co_await sendListOnWorker<CompanyRespone>(StaffUrl::companies, RequestMethod::GET,
                                                        std::move(args));
}

} // namespace kmt::employee
