#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/package/package_context.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_setting/feature/device_name/controller/device_name_ctrl.h"

#include <QUrl>

// The settings pages: store and display configuration, e-invoice link, password, device name,
// version history.
KMT_PACKAGE(kmt_feat_setting) {
    QList<kmt::Route> routes;
    routes.append({kmt::route_names::deviceName,
                   QUrl(QStringLiteral("qrc:/Kmt/Feat/Setting/feature/device_name/ui/DeviceNamePage.qml")),
                   {},
                   [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
                       return new kmt::setting::DeviceNameCtrlImp(
                           registry.find<kmt::BaseRequest>(), registry.find<kmt::AppInfor>(),
                           registry.find<kmt::AppBox>(), registry.find<kmt::Navigator>());
                   },
                   kmt::registerAs<kmt::setting::DeviceNameCtrl>()});
    context.addRoutes(routes);
}
