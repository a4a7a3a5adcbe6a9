#include "tallyra_app/routes/app_routes.h"

#include "kmt_core/date_filter/date_filter_controller.h"

namespace tallyra {

namespace {

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Tallyra/App/ui/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> appRoutes() {
    // The splash's work is the SplashController's, which outlives the page; the pages' own
    // controllers are plain.
    return {
        {kmt::route_names::pageBuilder, page("PageBuilderPage.qml")},
        {kmt::route_names::splash, page("SplashPage.qml")},
        // The date-filter sheet that lists, reports and documents open through
        // DateFilterManager::pickTime.
        kmt::dateFilterRoute(),
    };
}

} // namespace tallyra
