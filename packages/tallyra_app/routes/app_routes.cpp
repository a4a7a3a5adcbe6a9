#include "tallyra_app/routes/app_routes.h"

#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/date_filter/date_filter_controller.h"
#include "kmt_core/route/route_names.h"
#include "kmt_shared_dep/routes/camera_scanner_route.h"
#include "tallyra_app/page/page_builder_controller.h"
#include "tallyra_app/setting/controller/setting_ctrl.h"

namespace tallyra {

namespace {

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Tallyra/App/ui/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> appRoutes() {
    // The splash's work is the SplashController's, which outlives the page: its page's own
    // controller is plain.
    return {
        {kmt::route_names::pageBuilder,
         page("PageBuilderPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new PageBuilderController(PageBuilderServices::from(registry),
                                              registry.find<kmt::BaseRequest>());
         }},
        {kmt::route_names::splash, page("SplashPage.qml")},
        // The date-filter sheet that lists, reports and documents open through
        // DateFilterManager::pickTime.
        kmt::dateFilterRoute(),
        // The camera barcode scanner's view (kmt::CameraBarcodeScanner), where one is registered.
        kmt::cameraScannerRoute(),
        // The Settings tab, shown inside the main page.
        {kmt::route_names::settingTab,
         QUrl(QStringLiteral("qrc:/Tallyra/App/setting/ui/mobile/SettingPageM.qml")),
         QUrl(QStringLiteral("qrc:/Tallyra/App/setting/ui/windows/SettingPageW.qml")),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new SettingCtrlImp(&registry);
         },
         kmt::registerAs<SettingCtrl>()},
    };
}

} // namespace tallyra
