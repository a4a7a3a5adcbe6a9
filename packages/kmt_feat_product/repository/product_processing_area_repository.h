#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/models/base_response.h"
#include "kmt_shared_dep/model/area_model.h"
#include "kmt_shared_dep/model/processing_area_model.h"

namespace kmt::product {

struct ProcessingAreaUrl {
    static inline const QString getWithPaging =
        QStringLiteral("/api/client/page/processing-area/get-with-paging");
};

// The processing areas a product or a unit can be given.
class ProductProcessingAreaRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // The query's keys in their order: "comId", "page", "size", "name", "setting" (bare), "active".
    static RequestMap areaQuery(const AreaRequest& request);
    QCoro::Task<BaseResponseBoList<ProcessingAreaModel>> getProcessingAreaList(AreaRequest request);
};

} // namespace kmt::product
