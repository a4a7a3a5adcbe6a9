#include "tallyra_app/routes/app_routes.h"

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/date_filter/date_filter_controller.h"
#include "kmt_core/route/registry.h"

namespace tallyra {

namespace {

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Tallyra/App/ui/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> appRoutes() {
    // Start-up stands in for the splash until the start-up sequence lands.
    return {
        {kmt::route_names::splash,
         page("PlaceholderPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap&) {
             return new kmt::BaseController(registry.find<kmt::BaseRequest>());
         }},
        // The date-filter sheet that lists, reports and documents open through
        // DateFilterManager::pickTime.
        kmt::dateFilterRoute(),
    };
}

} // namespace tallyra
