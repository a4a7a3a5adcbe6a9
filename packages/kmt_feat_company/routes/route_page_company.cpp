/*
 * Offers the store list and the store form as routes, each pairing its QML pages with a factory
 * that builds the controller from the registry and, for the form, from the navigation arguments.
 * The package entry point collects them and hands them to the context, in development builds
 * behind a standalone route that starts at the list.
 */
#include "kmt_feat_company/routes/route_page_company.h"

#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_feat_company/company_manage/sub_controller/company_ctrl.h"
#include "kmt_feat_company/company_manage/sub_controller/details_company_ctrl.h"

#include <QUrl>

namespace kmt::company {

namespace {

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Company/company_manage/ui/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> RoutePageCompanyManage::route() {
    return {
        {companyManage, page("CompanyPage.qml"), page("CompanyManageWindowPage.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new CompanyCtrlImp(CompanyServices::from(registry));
         },
         kmt::registerAs<CompanyCtrl>()},
        {detailCompany,
         page("DetailCompanyPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // Arguments without a Company under their key give an empty optional here, so the
             // form then opens for a new store.
             return new DetailsCompanyCtrlImp(CompanyServices::from(registry),
                                              DetailCompanyArgs::fromArgs(args).company);
         },
         kmt::registerAs<DetailsCompanyCtrl>()},
    };
}

} // namespace kmt::company

KMT_PACKAGE(kmt_feat_company) {
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_company` logs in with the account of the
    // environment and opens the store list.
    routes.append(kmt::standaloneRoute(kmt::company::RoutePageCompanyManage::companyManage));
#endif
    routes.append(kmt::company::RoutePageCompanyManage::route());
    context.addRoutes(routes);
}
