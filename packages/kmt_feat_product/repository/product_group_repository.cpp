/*
 * Sends the product group calls and has the base repository read each answer into the record named
 * by the template argument. Lists go out as GET, the paged ones with a query map; create, edit and
 * delete carry their request as JSON text in the body.
 */
#include "kmt_feat_product/repository/product_group_repository.h"

namespace kmt::product {

namespace {

// The keyword is trimmed here for both paged calls, so " tea " is searched as "tea". A keyword of
// blanks alone becomes an empty string, and its key stays in the map.
RequestMap pageQuery(const BaseRequestList& request) {
    return RequestMap({{QStringLiteral("page"), request.page},
                       {QStringLiteral("size"), request.size},
                       {QStringLiteral("sort"), request.sort},
                       {QStringLiteral("keyword"), request.keyword.trimmed()}});
}

} // namespace

QCoro::Task<BaseResponseBoList<ProductGroupResponse>>
ProductGroupRepository::getListProductGroup(BaseRequestList request) {
    SendArgs args;
    args.jsonMap = pageQuery(request);
    co_return co_await sendListOnWorker<ProductGroupResponse>(ProductGroupUrl::getWithPaging,
                                                              RequestMethod::GET, std::move(args));
}

// Asks the same address with the same query as getListProductGroup; only the row type differs, so
// a change to the paging keys reaches both.
QCoro::Task<BaseResponseBoList<ProductGroupModel>>
ProductGroupRepository::getListProductGroupModel(BaseRequestList request) {
    SendArgs args;
    args.jsonMap = pageQuery(request);
    co_return co_await sendListOnWorker<ProductGroupModel>(ProductGroupUrl::getWithPaging, RequestMethod::GET,
                                                           std::move(args));
}

QCoro::Task<BaseResponseBoList<ProductGroupResponse>> ProductGroupRepository::getListAllProductGroup() {
    co_return co_await sendListOnWorker<ProductGroupResponse>(ProductGroupUrl::getAll, RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<ProductGroupResponse>> ProductGroupRepository::getProductGroupById(qint64 id) {
    // The id is the last path segment: 42 gives ".../by-id/42".
    const QString path = ProductGroupUrl::byId + u'/' + QString::number(id);
    co_return co_await sendPos<ProductGroupResponse>(path, RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<ProductGroupResponse>>
ProductGroupRepository::createProductGroup(ProductGroupRequest request) {
    SendArgs args;
    // Create and edit take the same request type but write it differently, so toJsonCreate and
    // toJsonUpdate must not be swapped.
    args.bodyText = request.toJsonCreate();
    co_return co_await sendPos<ProductGroupResponse>(ProductGroupUrl::create, RequestMethod::POST,
                                                     std::move(args));
}

QCoro::Task<BaseResponsePos<ProductGroupResponse>>
ProductGroupRepository::editProductGroup(ProductGroupRequest request) {
    SendArgs args;
    args.bodyText = request.toJsonUpdate();
    co_return co_await sendPos<ProductGroupResponse>(ProductGroupUrl::update, RequestMethod::PUT,
                                                     std::move(args));
}

QCoro::Task<BaseResponsePos<ProductGroupResponse>>
ProductGroupRepository::deleteProductGroup(DeleteProductGroupRequest request) {
    SendArgs args;
    // The group to delete is named in the body, not in the path, and the call goes out as POST.
    args.bodyText = json::toText(request);
    co_return co_await sendPos<ProductGroupResponse>(ProductGroupUrl::remove, RequestMethod::POST,
                                                     std::move(args));
}

} // namespace kmt::product
