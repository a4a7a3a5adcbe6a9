/*
 * Sends the topping-group calls over HTTP and hands back the typed answer the base repository
 * awaits. The two list calls flatten their request into jsonMap and go through sendListOnWorker,
 * while create and edit put JSON text into bodyText and go through sendPos. Fetching one group and
 * deleting one carry the id in the path and send no arguments. Requests are taken by value, so the
 * coroutine frame owns them for as long as the call is suspended.
 */
#include "kmt_feat_product/repository/product_topping_repository.h"

namespace kmt::product {

// The prefix ends in a slash, so id 12 gives "/api/client/page/topping-group/by-id/12". The id is
// not checked: 0 is formatted like the rest.
QString ToppingGroupUrl::urlGetToppingGroupById(qint64 id) {
    return QStringLiteral("/api/client/page/topping-group/by-id/") + QString::number(id);
}

QString ToppingGroupUrl::urlDeleteToppingGroup(qint64 id) {
    return QStringLiteral("/api/client/page/topping-group/delete/") + QString::number(id);
}

QCoro::Task<BaseResponseBoList<ToppingGroupGetAllResponse>>
ProductToppingRepository::getListToppingWithPaging(ToppingGroupGetAllRequest request) {
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(request));
    co_return co_await sendListOnWorker<ToppingGroupGetAllResponse>(ToppingGroupUrl::getWithPaging,
                                                                    RequestMethod::GET, std::move(args));
}

QCoro::Task<BaseResponsePos<ToppingGroupModelResponse>>
ProductToppingRepository::getToppingGroupById(qint64 id) {
    const QString path = ToppingGroupUrl::urlGetToppingGroupById(id);
    co_return co_await sendPos<ToppingGroupModelResponse>(path, RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<QJsonValue>>
ProductToppingRepository::createToppingGroup(ToppingGroupModelRequest request) {
    SendArgs args;
    // Create and edit share one request model but serialise it differently; swapping toJsonCreate
    // with toJsonEdit would send the other call's body.
    args.bodyText = request.toJsonCreate();
    co_return co_await sendPos<QJsonValue>(ToppingGroupUrl::create, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
ProductToppingRepository::editToppingGroup(ToppingGroupModelRequest request) {
    SendArgs args;
    args.bodyText = request.toJsonEdit();
    co_return co_await sendPos<QJsonValue>(ToppingGroupUrl::update, RequestMethod::PUT, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> ProductToppingRepository::deleteToppingGroup(qint64 id) {
    const QString path = ToppingGroupUrl::urlDeleteToppingGroup(id);
    // The delete goes out as a PUT without a body, so the path alone names the group.
    co_return co_await sendPos<QJsonValue>(path, RequestMethod::PUT);
}

QCoro::Task<BaseResponseBoList<ToppingOfProductResponseList>>
ProductToppingRepository::getListTopping(ToppingOfProductRequestList request) {
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(request));
    co_return co_await sendListOnWorker<ToppingOfProductResponseList>(ToppingGroupUrl::allProductTopping,
                                                                      RequestMethod::GET, std::move(args));
}

} // namespace kmt::product
