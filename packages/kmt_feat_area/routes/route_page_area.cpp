#include "kmt_feat_area/routes/route_page_area.h"

#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_feat_area/features/reservation/controller/reservation_ctrl.h"
#include "kmt_feat_area/features/table/controller/table_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order.h"

#include <QUrl>

namespace kmt::area {

namespace {

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Area/features/table/ui/") + QLatin1String(file));
}

QUrl reservationPage(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Area/features/reservation/ui/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> RoutePageArea::route() {
    return {
        {table, page("TablePage.qml"), page("TablePageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // The order page hands its argument record when it asks for a table.
             const bool picking = args.value(bill::CreateOrderArgs::givenKey).toBool();
             return new TableCtrlImp(AreaServices::from(registry), picking);
         },
         kmt::registerAs<TableCtrl>()},
        {reservation, reservationPage("ReservationPage.qml"), reservationPage("ReservationPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new ReservationCtrlImp(AreaServices::from(registry));
         },
         kmt::registerAs<ReservationCtrl>()},
        // The phone form borrows the list's controller; the list page stays below it.
        {createReservation,
         reservationPage("CreateReservationPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new CreateReservationCtrl(registry.find<ReservationCtrl>());
         }},
    };
}

} // namespace kmt::area

KMT_PACKAGE(kmt_feat_area) {
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_area` logs in with the account of the
    // environment and opens the reservations.
    routes.append(kmt::standaloneRoute(kmt::area::RoutePageArea::reservation));
#endif
    routes.append(kmt::area::RoutePageArea::route());
    context.addRoutes(routes);
}
