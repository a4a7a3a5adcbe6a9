#include "kmt_feat_bill/order/data/repository/offline_from_be_repository.h"

namespace kmt::bill {

QCoro::Task<BaseResponseBoList<ProductOffline>> OfflineFromBERepository::getListProductOffline() {
    return sendList<ProductOffline>(QString::fromLatin1(kProductsPath), RequestMethod::GET);
}

QCoro::Task<BaseResponseBoList<ProductGroupOffline>> OfflineFromBERepository::getListProductGroupOffline() {
    return sendList<ProductGroupOffline>(QString::fromLatin1(kProductGroupsPath), RequestMethod::GET);
}

QCoro::Task<BaseResponseBoList<CustomerBo>> OfflineFromBERepository::getCustomersOffline() {
    return sendList<CustomerBo>(QString::fromLatin1(kCustomersPath), RequestMethod::GET);
}

} // namespace kmt::bill
