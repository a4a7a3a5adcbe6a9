#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_rs_inoutward/features/warehouse/model/warehouse_models.h"

namespace kmt::rs_inoutward {

// The stock-document calls: under "/api/page/rs-inoutward/", without the "client" segment of the
// catalogue and customer calls.
struct WarehouseUrl {
    static inline const QString getAll = QStringLiteral("/api/page/rs-inoutward/get-all-transactions");
    static inline const QString byIdPrefix = QStringLiteral("/api/page/rs-inoutward/by-id/");
    static inline const QString create = QStringLiteral("/api/page/rs-inoutward/create");
    static inline const QString customers = QStringLiteral("/api/client/page/customer/get-all-with-paging");
    static inline const QString productGroups =
        QStringLiteral("/api/client/page/product-group/get-all-for-offline");
    static inline const QString products = QStringLiteral("/api/client/page/product/get-with-paging");
    static inline const QString enableInventoryTracking =
        QStringLiteral("/api/client/page/product/enable-inventory-tracking");

    static QString urlGetWarehouseDetail(qint64 id) { return byIdPrefix + QString::number(id); }
};

// Each list controller makes its own, so that its close cancels its requests.
class WarehouseRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;
    QCoro::Task<BaseResponsePos<WarehouseModel>> getWarehouse(WarehouseRequest request);
};

class WarehouseDetailRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;
    QCoro::Task<BaseResponsePos<WarehouseDetailModel>> getWarehouseDetail(qint64 id);
};

} // namespace kmt::rs_inoutward
