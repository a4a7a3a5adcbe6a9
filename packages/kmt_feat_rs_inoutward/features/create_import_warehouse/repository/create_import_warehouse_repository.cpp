/*
 * Sends the calls of a new goods receipt through the base repository's send helpers. The three
 * list reads are GETs with their query in jsonMap; the two writes carry their model as finished
 * JSON text in bodyText. Each method fills its own SendArgs and moves it into a single awaited
 * send, so no state is kept between calls. Requests are taken by value, so the coroutine owns its
 * copy however long the caller's object lives.
 */
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/repository/create_import_warehouse_repository.h"

#include "kmt_feat_rs_inoutward/features/warehouse/repository/warehouse_repository.h"

namespace kmt::rs_inoutward {

QCoro::Task<BaseResponseBoList<CustomerResponse>>
CreateImportWarehouseRepository::getCustomers(CustomerParam param) {
    SendArgs args;
    args.jsonMap = param.toJson();
    co_return co_await sendList<CustomerResponse>(WarehouseUrl::customers, RequestMethod::GET,
                                                  std::move(args));
}

QCoro::Task<BaseResponseBoList<ProductGroups>>
CreateImportWarehouseRepository::getProductGroups(ProductRequestList request) {
    SendArgs args;
    args.jsonMap = request.toJson();
    co_return co_await sendList<ProductGroups>(WarehouseUrl::productGroups, RequestMethod::GET,
                                               std::move(args));
}

QCoro::Task<BaseResponseBoList<OrderProductMB>>
CreateImportWarehouseRepository::getProducts(ProductRequestList request) {
    SendArgs args;
    args.jsonMap = request.toJson();
    co_return co_await sendListOnWorker<OrderProductMB>(WarehouseUrl::products, RequestMethod::GET,
                                                        std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
CreateImportWarehouseRepository::enableInventoryTracking(EnableInventoryTrackingRequest request) {
    SendArgs args;
    args.bodyText = request.toJsonText();
    co_return co_await sendPos<QJsonValue>(WarehouseUrl::enableInventoryTracking, RequestMethod::PUT,
                                           std::move(args));
}

// Two calls send two POSTs, even for an equal request; a caller whose answer got lost must look
// for the receipt before calling again.
QCoro::Task<BaseResponsePos<QJsonValue>>
CreateImportWarehouseRepository::createInWard(InWardRequest request) {
    SendArgs args;
    args.bodyText = request.toJsonText();
    co_return co_await sendPos<QJsonValue>(WarehouseUrl::create, RequestMethod::POST, std::move(args));
}

} // namespace kmt::rs_inoutward
