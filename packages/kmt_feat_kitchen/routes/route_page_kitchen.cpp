/*
 * Hands the kitchen screen to the app: a single route joins a phone page and a window page with
 * the factory of their shared controller, and the package hook passes the route list to the
 * context.
 */
#include "kmt_feat_kitchen/routes/route_page_kitchen.h"

#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_feat_kitchen/kitchen/processing/controller/processing_ctrl.h"

#include <QUrl>

namespace kmt::kitchen {

namespace {

QUrl managePage(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Kitchen/kitchen/processing_manage/ui/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> RoutePageKitchen::route() {
    return {
        {kitchenProcessing, managePage("mobile/ProcessingManagePageM.qml"),
         managePage("window/ProcessingManagePageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             // The services come from the registry handed in with the call, so the route itself
             // keeps no state between openings.
             return new ProcessingCtrlImp(FeatureServices::from(registry));
         },
         kmt::registerAs<ProcessingCtrl>()},
    };
}

} // namespace kmt::kitchen

KMT_PACKAGE(kmt_feat_kitchen) {
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_kitchen` logs in with the account of the
    // environment and opens the kitchen.
    routes.append(kmt::standaloneRoute(kmt::kitchen::RoutePageKitchen::kitchenProcessing));
#endif
    // In development builds the standalone route stands ahead of this one in the list.
    routes.append(kmt::kitchen::RoutePageKitchen::route());
    context.addRoutes(routes);
}
