/*
 * Declares the server paths of the staff feature and the repository whose coroutines call them.
 * The detail controller and the role picker each own a repository, built on the request service
 * they were given.
 */
#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_employee/feature/staff/model/staff_models.h"

namespace kmt::employee {

struct StaffUrl {
    static inline const QString getWithPaging = QStringLiteral("/api/client/page/employee/get-with-paging");
    static inline const QString create = QStringLiteral("/api/client/page/employee/create");
    static inline const QString update = QStringLiteral("/api/client/page/employee/update");
    static inline const QString companies = QStringLiteral("/api/client/page/company/get-with-paging");
    // The id is appended as decimal digits, so 42 ends the path in "by-id/42".
    static QString byId(qint64 id) {
        return QStringLiteral("/api/client/page/employee/by-id/") + QString::number(id);
    }
    static QString remove(qint64 id) {
        return QStringLiteral("/api/client/page/employee/delete/") + QString::number(id);
    }
};

// The staff calls and the role picker's company list.
class StaffRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // Requests are taken by value because a coroutine keeps its own copy of such parameters; a
    // reference could dangle once the call suspends.
    QCoro::Task<BaseResponseBoList<StaffResponse>> getStaffs(BaseRequestList request);
    QCoro::Task<BaseResponsePos<StaffResponse>> getDetailStaff(qint64 id);
    // The data of a write's reply stays raw JSON.
    QCoro::Task<BaseResponsePos<QJsonValue>> addStaff(CreateStaffRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> editStaff(EditStaffRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteStaff(qint64 id);
    QCoro::Task<BaseResponseBoList<CompanyRespone>> getCompaniesPaging(CompanyRequest request);
};

} // namespace kmt::employee
