#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/model/import_warehouse_models.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/model/product_groups.h"

#include <QJsonValue>

namespace kmt::rs_inoutward {

// The five calls of a new goods receipt: suppliers, product groups, products by page, switching
// stock tracking on and creating the receipt. The supplier picker uses it too.
class CreateImportWarehouseRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponseBoList<CustomerResponse>> getCustomers(CustomerParam param);
    // Every group of the company; the paging keys only ride along.
    QCoro::Task<BaseResponseBoList<ProductGroups>> getProductGroups(ProductRequestList request);
    QCoro::Task<BaseResponseBoList<OrderProductMB>> getProducts(ProductRequestList request);
    QCoro::Task<BaseResponsePos<QJsonValue>> enableInventoryTracking(EnableInventoryTrackingRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> createInWard(InWardRequest request);
};

} // namespace kmt::rs_inoutward
