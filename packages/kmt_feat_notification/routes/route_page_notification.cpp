#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/package/package_context.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/clock.h"
#include "kmt_feat_notification/feature/notification/notification_list_ctrl_imp.h"

#include <QUrl>

namespace {

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Notification/feature/notification/ui/") + QLatin1String(file));
}

} // namespace

// The notification list: the main page shows this route inside its Notifications tab.
KMT_PACKAGE(kmt_feat_notification) {
    context.addRoutes({
        {kmt::route_names::notificationTab, page("NotificationPage.qml"), page("NotificationPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new kmt::notification::NotificationListCtrlImp(registry.find<kmt::BaseRequest>(),
                                                                   registry.find<kmt::AppInfor>(),
                                                                   registry.find<kmt::Clock>());
         },
         kmt::registerAs<kmt::notification::NotificationListCtrl>()},
    });
}
