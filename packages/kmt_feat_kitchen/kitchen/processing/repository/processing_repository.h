#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_kitchen/kitchen/processing/model/processing_models.h"

#include <QJsonValue>

namespace kmt::kitchen {

struct ProcessingUrl {
    static inline const QString queue = QStringLiteral("/api/client/page/processing-area/get-for-processing");
    static inline const QString updateStatus =
        QStringLiteral("/api/client/page/processing-area/update-status");
};

// The kitchen's two calls: a page of the queue by status and type, and one status change. A
// request that gets no answer throws RequestError (the controller ends its indicators and keeps
// its lines); a refusal is the server's envelope with "status" false.
class ProcessingRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponseBoList<ProcessingModel>> getAll(ProcessingRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> updateStatus(ProcessingUpdateRequest request);
};

} // namespace kmt::kitchen
