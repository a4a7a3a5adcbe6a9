/*
 * Keeps the server paths for processing areas and their products in one place, and declares the
 * repository that fetches the area list.
 */
#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_processing_area/processing_area_detail/model/processing_area_detail_models.h"

namespace kmt::processing_area {

struct ProcessingAreaUrl {
    static inline const QString list = QStringLiteral("/api/client/page/processing-area/get-with-paging");
    // Followed by "/" and the area id.
    static inline const QString find = QStringLiteral("/api/client/page/processing-area/find");
    static inline const QString create = QStringLiteral("/api/client/page/processing-area/create");
    static inline const QString update = QStringLiteral("/api/client/page/processing-area/update");
    // Followed by "/" and the area id; no body.
    static inline const QString remove = QStringLiteral("/api/client/page/processing-area/delete");
    static inline const QString products =
        QStringLiteral("/api/client/page/product-processing-area/get-with-paging");
};

// The area list's call.
class ProcessingAreaRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // The request is taken by value because this is a coroutine: its frame then owns the data,
    // which stays valid after the caller's own object changes or goes away.
    QCoro::Task<BaseResponseBoList<AreaRow>> getProcessingAreaList(AreaListRequest request);
};

} // namespace kmt::processing_area
