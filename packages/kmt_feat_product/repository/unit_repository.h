#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_product/models/product_models.h"
#include "kmt_feat_product/models/unit_models.h"

namespace kmt::product {

// The unit calls of the product editor: a new name in the company's unit list, and the delete of
// one saved conversion unit. The list itself comes from ProductRepository::getAllProductUnit.
class UnitRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // "data": the created unit.
    QCoro::Task<BaseResponsePos<UnitResponse>> createUnit(UnitRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteConversionUnit(DeleteUnitRequest request);
};

} // namespace kmt::product
