/*
 * Creates a unit and deletes a conversion unit, both by sending the request as JSON text through
 * sendPos, with paths taken from ProductUrl.
 */
#include "kmt_feat_product/repository/unit_repository.h"

#include "kmt_feat_product/repository/product_repository.h"

namespace kmt::product {

QCoro::Task<BaseResponsePos<UnitResponse>> UnitRepository::createUnit(UnitRequest request) {
    SendArgs args;
    args.bodyText = json::toText(request);
    co_return co_await sendPos<UnitResponse>(ProductUrl::createUnit, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> UnitRepository::deleteConversionUnit(DeleteUnitRequest request) {
    SendArgs args;
    args.bodyText = json::toText(request);
    // The delete is a PUT whose body names the unit, unlike the topping-group delete, which puts
    // the id in its path.
    co_return co_await sendPos<QJsonValue>(ProductUrl::deleteConversionUnit, RequestMethod::PUT,
                                           std::move(args));
}

} // namespace kmt::product
