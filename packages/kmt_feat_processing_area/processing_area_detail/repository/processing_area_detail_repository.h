#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_processing_area/processing_area/repository/processing_area_repository.h"
#include "kmt_feat_processing_area/processing_area_detail/model/processing_area_detail_models.h"

#include <QJsonValue>

namespace kmt::processing_area {

// The form's calls and the picker's. The detail carries the area's whole product list, so it is
// parsed and decoded off the GUI thread: the body goes to the worker, the envelope comes back.
class ProcessingAreaDetailRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponsePos<ProcessingAreaDetail>> getProcessingAreaDetail(qint64 id);
    QCoro::Task<BaseResponsePos<QJsonValue>> createArea(CreateUpdateAreaRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> updateArea(CreateUpdateAreaRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteArea(qint64 id);
    QCoro::Task<BaseResponseBoList<ProductAreaModel>> getListProductToAdd(ProductAreaRequest request);

    // The detail envelope decoded from a JSON map: what the worker runs, and what a test compares
    // the worker's result with.
    static BaseResponsePos<ProcessingAreaDetail> decodeDetail(const QJsonObject& answer);
};

} // namespace kmt::processing_area
