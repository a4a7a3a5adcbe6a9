#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/token/models/owner_info_response.h"
#include "kmt_core/token/models/store_config_response.h"

namespace kmt {

// A company's store configuration and owner information, and the saving of a changed configuration.
class StoreConfigRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponsePos<StoreConfigResponse>> getConfigStore(qint64 companyId);
    QCoro::Task<BaseResponsePos<OwnerInfoResponse>> getOwnerInfo(qint64 companyId);
    // The answer's data is kept as it came, undecoded.
    QCoro::Task<BaseResponsePos<QJsonValue>> updateConfigStore(StoreConfigResponse config);
};

} // namespace kmt
