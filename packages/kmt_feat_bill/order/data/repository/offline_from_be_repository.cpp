#include "kmt_feat_bill/order/data/repository/offline_from_be_repository.h"

#include "kmt_core/base_repository/bytes_list.h"

namespace kmt::bill {

// The catalogue comes unpaged (every product, group and customer of the company at once): it is
// read off the GUI thread, straight from the reply's bytes, so the download never freezes the screen.

QCoro::Task<BaseResponseBoList<ProductOffline>> OfflineFromBERepository::getListProductOffline() {
    return sendListFromBytes<ProductOffline>(QString::fromLatin1(kProductsPath), RequestMethod::GET);
}

QCoro::Task<BaseResponseBoList<ProductGroupOffline>> OfflineFromBERepository::getListProductGroupOffline() {
    return sendListFromBytes<ProductGroupOffline>(QString::fromLatin1(kProductGroupsPath),
                                                  RequestMethod::GET);
}

QCoro::Task<BaseResponseBoList<CustomerBo>> OfflineFromBERepository::getCustomersOffline() {
    return sendListFromBytes<CustomerBo>(QString::fromLatin1(kCustomersPath), RequestMethod::GET);
}

} // namespace kmt::bill
