#include "kmt_feat_rs_inoutward/features/warehouse/repository/warehouse_repository.h"

namespace kmt::rs_inoutward {

QCoro::Task<BaseResponsePos<WarehouseModel>> WarehouseRepository::getWarehouse(WarehouseRequest request) {
    SendArgs args;
    args.jsonMap = request.toJson();
    co_return co_await sendPos<WarehouseModel>(WarehouseUrl::getAll, RequestMethod::GET, std::move(args));
}

QCoro::Task<BaseResponsePos<WarehouseDetailModel>> WarehouseDetailRepository::getWarehouseDetail(qint64 id) {
    co_return co_await sendPos<WarehouseDetailModel>(WarehouseUrl::urlGetWarehouseDetail(id),
                                                     RequestMethod::GET);
}

} // namespace kmt::rs_inoutward
