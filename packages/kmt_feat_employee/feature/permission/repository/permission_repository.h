/*
 * Declares the role endpoints and the repository that calls them. Each request method returns a
 * task to be awaited, giving either a list answer or a single one; the writes leave their result
 * as a raw QJsonValue, so the caller must interpret it.
 */
#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_employee/feature/permission/model/permission_models.h"

namespace kmt::employee {

// The fixed paths are inline statics, one object shared by the whole program, while paths with an
// id are built per call: getRoleById(42) ends in "by-id/42".
struct PermissionUrl {
    static inline const QString getWithPaging = QStringLiteral("/api/client/page/role/get-with-paging");
    static inline const QString getAll = QStringLiteral("/api/client/page/role/permission/get-all");
    static inline const QString create = QStringLiteral("/api/client/page/role/create");
    static inline const QString update = QStringLiteral("/api/client/page/role/update");
    static QString getRoleById(qint64 id) {
        return QStringLiteral("/api/client/page/role/by-id/") + QString::number(id);
    }
    static QString deleteRolebyId(qint64 id) {
        return QStringLiteral("/api/client/page/role/delete/") + QString::number(id);
    }
};

class PermissionRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponseBoList<PermissionRespone>> getAllPermisisonPaging(PermissionRequest request);
    QCoro::Task<BaseResponseBoList<PermissionAllRespone>> getAllPermisison();
    QCoro::Task<BaseResponsePos<PermissionRoleRespone>> getRoleById(qint64 id);
    QCoro::Task<BaseResponsePos<QJsonValue>> createPermission(PermissionRoleRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> editPermission(PermissionRoleRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteRoleById(qint64 id);
};

} // namespace kmt::employee
