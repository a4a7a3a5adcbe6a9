#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_area/features/table/model/area_models.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"

#include <QJsonValue>

namespace kmt::area {

// The floor's server calls. The server calls a table an "area unit".
struct TableUrl {
    static inline const QString floor = QStringLiteral("/api/client/page/area/get-all-with-paging");
    static inline const QString createArea = QStringLiteral("/api/client/page/area/create");
    static inline const QString updateArea = QStringLiteral("/api/client/page/area/update");
    static inline const QString deleteArea = QStringLiteral("/api/client/page/area/delete");
    static inline const QString createTable = QStringLiteral("/api/client/page/area-unit/create");
    static inline const QString updateTable = QStringLiteral("/api/client/page/area-unit/update");
    static inline const QString deleteTable = QStringLiteral("/api/client/page/area-unit/delete");
    // Followed by the bill id in decimal.
    static inline const QString billById = QStringLiteral("/api/client/page/bill/by-id/");
};

// The tables page's one way to the server; the controller that owns it cancels its requests when
// it closes. Deletes are POSTs with a JSON body, not HTTP DELETEs.
class TableRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponseBoList<AreaResponse>> getAreaWithPaging(AreaPagingRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> createArea(AreaBaseRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> updateArea(AreaBaseRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteArea(AreaBaseRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> createTable(AreaBaseRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> updateTable(AreaBaseRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteTable(AreaBaseRequest request);
    // The whole server bill: the order page gets its lines with their ids, toppings, kitchen
    // quantities and vouchers, so that a save edits what is there.
    QCoro::Task<BaseResponsePos<bill::OrderModelBE>> getBillDetail(qint64 id);

private:
    QCoro::Task<BaseResponsePos<QJsonValue>> write(QString path, RequestMethod method,
                                                   AreaBaseRequest request);
};

} // namespace kmt::area
