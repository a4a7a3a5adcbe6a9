/*
 * Server paths of the store requests: three fixed ones, and one built per user by appending the id
 * in decimal, so 0 gives a path ending in get-company-owner/0.
 */
#pragma once

#include <QString>

namespace kmt::company {

struct ApiUrlCompanyManage {
    static inline const QString getWithPaging = QStringLiteral("/api/page/company/get-with-paging");
    static inline const QString create = QStringLiteral("/api/page/company/create");
    static inline const QString update = QStringLiteral("/api/page/company/update");
    static QString urlGetCompanyOwner(qint64 userId) {
        return QStringLiteral("/api/page/company/get-company-owner/") + QString::number(userId);
    }
};

} // namespace kmt::company
