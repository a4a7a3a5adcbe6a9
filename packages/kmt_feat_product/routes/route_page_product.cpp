/*
 * Maps the product package's route names to QML pages and controller factories, and registers them
 * with the package's services. When a route opens, its factory takes ProductServices from the
 * registry, decodes the argument map with the matching fromArgs and builds the controller.
 * ModelTransfer is the one argument type whose conversion lives here, because it needs the full
 * UnitOfProductCtrl type that its header only forward-declares.
 */
#include "kmt_feat_product/routes/route_page_product.h"

#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_feat_product/controller/product_ctrl.h"
#include "kmt_feat_product/controller/product_detail_ctrl.h"
#include "kmt_feat_product/controller/product_group_ctrl.h"
#include "kmt_feat_product/controller/product_manage_ctrl.h"
#include "kmt_feat_product/controller/product_processing_area_ctrl.h"
#include "kmt_feat_product/controller/product_topping_ctrl.h"
#include "kmt_feat_product/controller/product_unit_ctrl.h"
#include "kmt_feat_product/controller/unit_detail_ctrl.h"
#include "kmt_feat_product/controller/unit_of_product_ctrl.h"
#include "kmt_feat_product/platform/image_picker.h"

#include <QUrl>

namespace kmt::product {

namespace {

// File names are read as Latin-1, so "ProductPage.qml" becomes
// "qrc:/Kmt/Feat/Product/ui/ProductPage.qml".
QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Product/ui/") + QLatin1String(file));
}

} // namespace

QVariantMap ModelTransfer::toArgs() const {
    // These two keys are written even when empty. A section that has been destroyed makes the
    // QPointer null, and a null QObject pointer is what travels.
    QVariantMap args{{baseUnitNameKey, baseUnitName},
                     {conversionUnitsKey, QVariant::fromValue<QObject*>(conversionUnits.data())}};
    // The optional fields leave their key out when unset, and fromArgs reads that absence back as
    // none.
    if (productId)
        args.insert(productIdKey, *productId);
    if (productUnitModel)
        args.insert(productUnitModelKey, QVariant::fromValue(*productUnitModel));
    if (indexOfProductUnitModel)
        args.insert(indexKey, qint64(*indexOfProductUnitModel));
    return args;
}

ModelTransfer ModelTransfer::fromArgs(const QVariantMap& args) {
    ModelTransfer transfer;
    // Checking for the key matters because toLongLong on a missing value gives 0, which would look
    // like a real product id.
    if (args.contains(productIdKey))
        transfer.productId = args.value(productIdKey).toLongLong();
    transfer.baseUnitName = args.value(baseUnitNameKey).toString();
    // A missing key or an object of another class ends as null here, since qobject_cast returns
    // null for both.
    transfer.conversionUnits =
        qobject_cast<UnitOfProductCtrl*>(args.value(conversionUnitsKey).value<QObject*>());
    // A missing key yields an invalid QVariant, which cannot convert, so no separate contains
    // check is needed.
    if (args.value(productUnitModelKey).canConvert<ConversionUnit>())
        transfer.productUnitModel = args.value(productUnitModelKey).value<ConversionUnit>();
    // Index 0 is the first unit of the list, so a missing index must stay none and not fall back
    // to 0.
    if (args.contains(indexKey))
        transfer.indexOfProductUnitModel = args.value(indexKey).toLongLong();
    return transfer;
}

// An entry holds the route name, a page, a second page for the larger layouts ({} where there is
// none), the controller factory and, except for the management route, the interface the controller
// is registered as.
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
             // Without an id in the arguments fromArgs gives 0, which opens the form for a new
             // group.
             return new ProductGroupDetailCtrlImp(ProductServices::from(registry),
                                                  GroupDetailArgs::fromArgs(args).id);
         },
         kmt::registerAs<ProductGroupDetailCtrl>()},
        {prodDetail,
         page("ProductDetailPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new ProductDetailCtrlImp(ProductServices::from(registry),
                                             ProductDetailArgs::fromArgs(args).id);
         },
         kmt::registerAs<ProductDetailCtrl>()},
        {productUnit, page("ProductUnitPage.qml"), page("ProductUnitPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new ProductUnitCtrlImp(ProductServices::from(registry), ModelTransfer::fromArgs(args));
         },
         kmt::registerAs<ProductUnitCtrl>()},
        {unitDetail, page("UnitDetailPage.qml"), page("UnitDetailPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new UnitDetailCtrlImp(ProductServices::from(registry));
         },
         kmt::registerAs<UnitDetailCtrl>()},
        {productTopping,
         page("ProductToppingRoutePage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new ProductToppingCtrlImp(ProductServices::from(registry));
         },
         kmt::registerAs<ProductToppingCtrl>()},
        {productToppingDetail,
         page("ProductToppingDetailPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // The id stays optional here: a missing or null id reaches the controller as none,
             // not as 0.
             return new ProductToppingDetailCtrlImp(ProductServices::from(registry),
                                                    ToppingDetailArgs::fromArgs(args).id);
         },
         kmt::registerAs<ProductToppingDetailCtrl>()},
        {productProcessingArea, page("ProductProcessingAreaPage.qml"), page("ProductProcessingAreaPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new ProductProcessingAreaCtrlImp(ProductServices::from(registry),
                                                     ProcessingAreaPickerArgs::fromArgs(args).initialArea);
         },
         kmt::registerAs<ProductProcessingAreaCtrl>()},
        {productManagement, page("ProductManagementPage.qml"), page("ProductWindowsManagementPage.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             // One route serves two controllers. The services are read once, so the layout that
             // picks the class is the same one the controller receives.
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
    // Appended after the standalone route, where development builds have one, so that route stays
    // first in the list.
    routes.append(kmt::product::RoutePageProduct::route());
    context.addService<kmt::product::ProductImageCache>();
#if !defined(Q_OS_ANDROID) && !defined(Q_OS_IOS)
    // Desktop systems pick product pictures with the system's file dialog.
    context.addService<kmt::product::WidgetImageFileDialog>();
#endif
    // Runs last, once the list is complete and the services the package adds are registered.
    context.addRoutes(routes);
}
