#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_company/company_manage/model/company.h"

namespace kmt::company {

// The store calls; requests belong to the controller that built it.
class CompanyRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponseBoList<CompanyOwner>> getListCompanyWithPaging(BaseRequestList request);
    QCoro::Task<BaseResponseBoList<CompanyOwner>> getListCompanyOwner(qint64 userId);
    // POST create when `isCreate`, else PUT update.
    QCoro::Task<BaseResponsePos<QJsonValue>> updateCompany(CompanyBaseRequest request, bool isCreate);
};

} // namespace kmt::company
