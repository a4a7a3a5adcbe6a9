#include "kmt_feat_product/routes/route_page_product.h"

#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_feat_product/controller/product_ctrl.h"
#include "kmt_feat_product/controller/product_group_ctrl.h"
#include "kmt_feat_product/controller/product_manage_ctrl.h"

#include <QUrl>

namespace kmt::product {

namespace {

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Product/ui/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> RoutePageProduct::route() {
    return {
        {product,
         page("ProductPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new ProductCtrlImp(ProductServices::from(registry));
         },
         kmt::registerAs<ProductCtrl>()},
        {libraryDetail,
         page("ProductGroupDetailRoutePage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new ProductGroupDetailCtrlImp(ProductServices::from(registry),
                                                  GroupDetailArgs::fromArgs(args).id);
         },
         kmt::registerAs<ProductGroupDetailCtrl>()},
        {productManagement, page("ProductManagementPage.qml"), page("ProductWindowsManagementPage.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             const ProductServices services = ProductServices::from(registry);
             if (services.tablet)
                 return new ProductWindowManageCtrlImp(services);
             return new ProductManageCtrlImp(services);
         }},
    };
}

} // namespace kmt::product

KMT_PACKAGE(kmt_feat_product) {
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_product` logs in with the account of the
    // environment and opens the management page.
    routes.append(kmt::standaloneRoute(kmt::product::RoutePageProduct::productManagement));
#endif
    routes.append(kmt::product::RoutePageProduct::route());
    context.addRoutes(routes);
}
