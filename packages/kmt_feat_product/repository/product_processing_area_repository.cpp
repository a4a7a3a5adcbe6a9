/*
 * Builds the processing area query and sends it as a paged GET, reading the rows as
 * ProcessingAreaModel.
 */
#include "kmt_feat_product/repository/product_processing_area_repository.h"

namespace kmt::product {

// An unset name or active goes in as a JSON null, so its key stays in the map. A set active goes
// as an integer, and "setting" is null on every call.
RequestMap ProductProcessingAreaRepository::areaQuery(const AreaRequest& request) {
    return RequestMap(
        {{QStringLiteral("comId"), request.comId},
         {QStringLiteral("page"), request.page},
         {QStringLiteral("size"), request.size},
         {QStringLiteral("name"), request.name ? QJsonValue(*request.name) : QJsonValue()},
         {QStringLiteral("setting"), QJsonValue()},
         {QStringLiteral("active"), request.active ? QJsonValue(int(*request.active)) : QJsonValue()}});
}

QCoro::Task<BaseResponseBoList<ProcessingAreaModel>>
ProductProcessingAreaRepository::getProcessingAreaList(AreaRequest request) {
    SendArgs args;
    args.jsonMap = areaQuery(request);
    co_return co_await sendListOnWorker<ProcessingAreaModel>(ProcessingAreaUrl::getWithPaging,
                                                             RequestMethod::GET, std::move(args));
}

} // namespace kmt::product
