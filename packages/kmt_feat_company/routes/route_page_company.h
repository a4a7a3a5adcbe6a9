#pragma once

#include "kmt_core/route/navigator.h"

#include <QList>

namespace kmt::company {

// The store package's routes. "/company_manage" takes no argument; "/detail_company" (phone
// layout) takes {"company": Company} for an existing store and nothing for a new one.
struct RoutePageCompanyManage {
    static inline const QString companyManage = QStringLiteral("/company_manage");
    static inline const QString detailCompany = QStringLiteral("/detail_company");
    static QList<kmt::Route> route();
};

} // namespace kmt::company
