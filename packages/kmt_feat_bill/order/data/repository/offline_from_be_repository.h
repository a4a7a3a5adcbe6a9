#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_bill/order/data/customer/customer_bo.h"
#include "kmt_feat_bill/order/data/product/product_offline.h"

namespace kmt::bill {

// The downloads that fill the offline catalogue. An element that does not read fails the whole
// call (RequestError, decode), so nothing of that kind is stored.
class OfflineFromBERepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    static constexpr auto kProductsPath = "/api/client/page/product/get-all-for-offline";
    static constexpr auto kProductGroupsPath = "/api/client/page/product-group/get-all-for-offline";
    static constexpr auto kCustomersPath = "/api/client/page/customer/get-all-for-offline";

    QCoro::Task<BaseResponseBoList<ProductOffline>> getListProductOffline();
    QCoro::Task<BaseResponseBoList<ProductGroupOffline>> getListProductGroupOffline();
    QCoro::Task<BaseResponseBoList<CustomerBo>> getCustomersOffline();
};

} // namespace kmt::bill
