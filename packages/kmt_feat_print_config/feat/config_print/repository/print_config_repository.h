#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_print_config/feat/config_print/models/print_config_response.h"

namespace kmt::print {

// The server's print templates of a company.
class PrintConfigRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    static constexpr auto getPrintConfigPath = "/api/client/page/config/get-print-config/";
    static constexpr auto updateListPrintConfigPath = "/api/client/page/config/update-list-print-config";

    // The path of the company's templates (`ApiUrl.urlGetPrintConfig`).
    static QString urlGetPrintConfig(qint64 companyId);

    // Every row of every type ("type" -1). A row that does not read fails the call (RequestError).
    QCoro::Task<BaseResponseBoList<PrintConfigResponse>> getPrintConfig(qint64 companyId);
    // Writes the given rows, sent as one JSON list in the rows' key order.
    QCoro::Task<BaseResponsePos<QJsonValue>> updateListPrintConfig(QList<PrintConfigResponse> list);
};

} // namespace kmt::print
