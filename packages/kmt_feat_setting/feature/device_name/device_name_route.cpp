/*
 * Describes the device-name page as a route: its path, one QML page for each of two layouts, and a
 * factory that builds the controller from the registry's shared objects.
 */
#include "kmt_feat_setting/feature/device_name/device_name_route.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_setting/feature/device_name/controller/device_name_ctrl.h"

namespace kmt::setting {

kmt::Route deviceNameRoute() {
    return {kmt::route_names::deviceName,
            QUrl(QStringLiteral("qrc:/Kmt/Feat/Setting/feature/device_name/ui/DeviceNamePage.qml")),
            QUrl(QStringLiteral("qrc:/Kmt/Feat/Setting/feature/device_name/ui/DeviceNamePageW.qml")),
            [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
                // The lookups run when the factory is called, not when the route is made. The
                // controller gets no QObject parent, so its lifetime is up to the receiver.
                return new DeviceNameCtrlImp(registry.find<kmt::BaseRequest>(),
                                             registry.find<kmt::AppInfor>(), registry.find<kmt::AppBox>(),
                                             registry.find<kmt::Navigator>());
            },
            kmt::registerAs<DeviceNameCtrl>()};
}

} // namespace kmt::setting
