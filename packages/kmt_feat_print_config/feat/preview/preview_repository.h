#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_print_config/feat/preview/print_info_model.h"

namespace kmt::print {

// The server's kitchen tickets of a saved bill, one per processing area.
class PreviewRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    static constexpr auto getListPrintInfoPath = "/api/client/common/print-template/get-by-processing-area";

    QCoro::Task<BaseResponseBoList<PrintInfoModel>> getListPrintInfo(PrintInfoRequest request);
};

} // namespace kmt::print
