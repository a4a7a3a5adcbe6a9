/*
 * Builds the single route of the loyalty-point exchange, whose factory rebuilds the customer's
 * card from JSON and hands it to a new controller with two of the feature services.
 */
#include "kmt_feat_bill/routes/route_page_order_points.h"

#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/create_order/exchange_point/exchange_point_ctrl.h"

#include <QUrl>

namespace kmt::bill {

namespace {

QUrl pointPage(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/exchange_point/") +
                QLatin1String(file));
}

} // namespace

QList<kmt::Route> RoutePageOrderPoints::route() {
    return {
        {exchangePoint, pointPage("ExchangePointPage.qml"), pointPage("ExchangePointPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             const FeatureServices services = FeatureServices::from(registry);
             // Only the request and navigator services are passed on. A card that does not read
             // throws JsonError, so no controller is returned.
             return new ExchangePointCtrlImp(ExchangePointArgs::fromArgs(args).card, services.request,
                                             services.navigator);
         },
         kmt::registerAs<ExchangePointCtrl>()},
    };
}

} // namespace kmt::bill
