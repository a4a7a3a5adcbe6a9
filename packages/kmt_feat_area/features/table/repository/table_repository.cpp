/*
 * Sends the page's floor query, its area and table writes and its bill lookup through the base
 * repository. The six writes differ only in path and HTTP method and share write(), which turns
 * the request into the JSON body. The floor query has its own list call that reads the reply from
 * bytes.
 */
#include "kmt_feat_area/features/table/repository/table_repository.h"

#include "kmt_core/base_repository/bytes_list.h"

namespace kmt::area {

QCoro::Task<BaseResponseBoList<AreaResponse>> TableRepository::getAreaWithPaging(AreaPagingRequest request) {
    SendArgs args;
    args.jsonMap = request.toQuery();
    co_return co_await sendListFromBytes<AreaResponse>(TableUrl::floor, RequestMethod::GET, std::move(args));
}

// Path and request are taken by value because a coroutine keeps its parameters in its own frame;
// references could dangle once it suspends and the caller has moved on.
QCoro::Task<BaseResponsePos<QJsonValue>> TableRepository::write(QString path, RequestMethod method,
                                                                AreaBaseRequest request) {
    SendArgs args;
    args.jsonMap = request.toBody();
    co_return co_await sendPos<QJsonValue>(std::move(path), method, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> TableRepository::createArea(AreaBaseRequest request) {
    // Not a coroutine itself: it hands on the task of write(), which owns the moved request by
    // then, so nothing here has to outlive the call.
    return write(TableUrl::createArea, RequestMethod::POST, std::move(request));
}

QCoro::Task<BaseResponsePos<QJsonValue>> TableRepository::updateArea(AreaBaseRequest request) {
    return write(TableUrl::updateArea, RequestMethod::PUT, std::move(request));
}

QCoro::Task<BaseResponsePos<QJsonValue>> TableRepository::deleteArea(AreaBaseRequest request) {
    return write(TableUrl::deleteArea, RequestMethod::POST, std::move(request));
}

QCoro::Task<BaseResponsePos<QJsonValue>> TableRepository::createTable(AreaBaseRequest request) {
    return write(TableUrl::createTable, RequestMethod::POST, std::move(request));
}

QCoro::Task<BaseResponsePos<QJsonValue>> TableRepository::updateTable(AreaBaseRequest request) {
    return write(TableUrl::updateTable, RequestMethod::PUT, std::move(request));
}

QCoro::Task<BaseResponsePos<QJsonValue>> TableRepository::deleteTable(AreaBaseRequest request) {
    return write(TableUrl::deleteTable, RequestMethod::POST, std::move(request));
}

QCoro::Task<BaseResponsePos<bill::OrderModelBE>> TableRepository::getBillDetail(qint64 id) {
    // The id is part of the path, so no arguments go along: id 42 is appended as "42".
    co_return co_await sendPos<bill::OrderModelBE>(TableUrl::billById + QString::number(id),
                                                   RequestMethod::GET);
}

} // namespace kmt::area
