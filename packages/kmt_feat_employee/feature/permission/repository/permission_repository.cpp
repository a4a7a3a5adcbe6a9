/*
 * Sends the role requests over HTTP and hands the decoded answers back as coroutine results. Reads
 * go out as GET, the paged one with its query as a map; create posts a JSON body, and update puts
 * one. The methods keep nothing between calls, and none catches an error, so a failure thrown
 * while sending reaches the awaiting caller.
 */
#include "kmt_feat_employee/feature/permission/repository/permission_repository.h"

namespace kmt::employee {

// `request` is taken by value so that the coroutine holds its own copy across the suspension; a
// reference could outlive the caller's object.
QCoro::Task<BaseResponseBoList<PermissionRespone>>
PermissionRepository::getAllPermisisonPaging(PermissionRequest request) {
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(request));
    co_return co_await sendListOnWorker<PermissionRespone>(PermissionUrl::getWithPaging, RequestMethod::GET,
                                                           std::move(args));
}

QCoro::Task<BaseResponseBoList<PermissionAllRespone>> PermissionRepository::getAllPermisison() {
    co_return co_await sendList<PermissionAllRespone>(PermissionUrl::getAll, RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<PermissionRoleRespone>> PermissionRepository::getRoleById(qint64 id) {
    co_return co_await sendPos<PermissionRoleRespone>(PermissionUrl::getRoleById(id), RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<QJsonValue>>
PermissionRepository::createPermission(PermissionRoleRequest request) {
    SendArgs args;
    args.bodyText = request.toText();
    co_return co_await sendPos<QJsonValue>(PermissionUrl::create, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> PermissionRepository::editPermission(PermissionRoleRequest request) {
    SendArgs args;
    args.bodyText = request.toText();
    co_return co_await sendPos<QJsonValue>(PermissionUrl::update, RequestMethod::PUT, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> PermissionRepository::deleteRoleById(qint64 id) {
    // The delete is a PUT without a body: the id in the path alone names the role.
    co_return co_await sendPos<QJsonValue>(PermissionUrl::deleteRolebyId(id), RequestMethod::PUT);
}

} // namespace kmt::employee
