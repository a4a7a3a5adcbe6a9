#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_company/company_manage/model/company.h"

#include <QList>
#include <QVariantMap>

#include <optional>

namespace kmt::company {

// The store form (phones): the store to edit, none for a new store.
struct DetailCompanyArgs {
    static constexpr QLatin1String companyKey{"company"};

    std::optional<Company> company;

    QVariantMap toArgs() const {
        if (!company)
            return {};
        return {{companyKey, QVariant::fromValue(*company)}};
    }
    static DetailCompanyArgs fromArgs(const QVariantMap& args) {
        const QVariant value = args.value(companyKey);
        if (value.metaType() != QMetaType::fromType<Company>())
            return {};
        return {.company = value.value<Company>()};
    }
};

// The store package's routes. "/company_manage" (kmt::route_names::companyManage, from the
// Settings tab) takes no argument; "/detail_company" exists on phones only (tablets show the form
// beside the list).
struct RoutePageCompanyManage {
    static inline const QString companyManage = kmt::route_names::companyManage;
    static inline const QString detailCompany = QStringLiteral("/detail_company");
    static QList<kmt::Route> route();
};

} // namespace kmt::company
