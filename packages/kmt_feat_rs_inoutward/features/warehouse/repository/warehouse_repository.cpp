#include "kmt_feat_rs_inoutward/features/warehouse/repository/warehouse_repository.h"

#include "kmt_core/base_repository/bytes_list.h"

namespace kmt::rs_inoutward {

QCoro::Task<BaseResponsePos<WarehouseModel>> WarehouseRepository::getWarehouse(WarehouseRequest request) {
    SendArgs args;
    args.jsonMap = request.toJson();
    // A page of thousands of documents: read from the reply's bytes on a worker.
    BaseRequest::RawAnswer answer =
        co_await baseSendRaw(WarehouseUrl::getAll, RequestMethod::GET, std::move(args));
    if (answer.failure)
        co_return decodeAnswer(*answer.failure, [](const QJsonObject& o) {
            return BaseResponsePos<WarehouseModel>::fromJson(
                o, [](const QJsonObject& d) { return WarehouseModel::fromJson(d); });
        });
    // The HTTP status goes to the worker as the request layer hands it on.
    const int httpStatus = answer.status;
    co_return co_await decodeBodyOnWorker(std::move(answer.body), httpStatus, [](const QByteArray& body) {
        return posFromBytes<WarehouseModel>(body);
    });
}

QCoro::Task<BaseResponsePos<WarehouseDetailModel>> WarehouseDetailRepository::getWarehouseDetail(qint64 id) {
    co_return co_await sendPos<WarehouseDetailModel>(WarehouseUrl::urlGetWarehouseDetail(id),
                                                     RequestMethod::GET);
}

} // namespace kmt::rs_inoutward
