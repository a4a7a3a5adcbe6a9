#pragma once

#include <vector>

#include "kmt_core/base_repository/base_box_repository.h"
#include "kmt_core/models/base_response.h"
#include "kmt_feat_bill/order/data/customer/customer_bo.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/data/product/product_offline.h"

namespace kmt::bill {

// The order page's reads of the offline catalogue, and the writes that fill it from the
// downloads. Only the current company's records (application box "key_com_id") are read.
class OfflineRepository : public kmt::BaseBoxRepository {
public:
    explicit OfflineRepository(const OfflineBoxStore* boxes);

    // Products whose name or barcode contains the key (case-insensitive), of the group when
    // `groupId` is not 0, in ascending product-unit order; no paging.
    BaseResponseBox<BaseResponseWithTotalRecords<ProductOffline>>
    getListProduct(const BaseRequestWithItem& request) const;
    // Groups by name (case and accents folded, "đ" as "d"), whose name or code contains the key;
    // the first `pageSize`.
    BaseResponseBox<BaseResponseWithTotalRecords<ProductGroupOffline>>
    getListProductGroup(const BaseRequestWithItem& request) const;
    // Customers, newest change first (those without an update time last), whose name, phone,
    // code or tax code contains the key; the first `pageSize`.
    BaseResponseBox<BaseResponseWithTotalRecords<CustomerBo>>
    getListCustomer(const BaseRequestWithItem& request) const;

    // The voucher line "SP1", the note line "SPGC", the product unit with toppings; an empty
    // product when none matches.
    BaseResponseBox<ProductOffline> getProductDefault() const;
    BaseResponseBox<ProductOffline> getProductNote() const;
    BaseResponseBox<ProductOffline> getProductOffline(qint64 productProductUnitId) const;

    // Stores a download, each element under its key (replacing an entry with the same key), in one
    // transaction. Awaited by the caller; a failure is status 5.
    BaseResponseBox<QString> putProducts(const QList<ProductOffline>& products) const;
    BaseResponseBox<QString> putProductGroups(const QList<ProductGroupOffline>& groups) const;
    BaseResponseBox<QString> putCustomers(const QList<CustomerBo>& customers) const;

private:
    // The company's products as read, and the order to take them in: ascending unit id, ties as
    // read. The records stay where they are; only their positions are sorted.
    struct OrderedProducts {
        QList<ProductOffline> rows;
        std::vector<qsizetype> order;
    };
    OrderedProducts companyProducts() const;
    ProductOffline firstProduct(const std::function<bool(const ProductOffline&)>& match) const;

    const OfflineBoxStore* m_boxes;
};

} // namespace kmt::bill
