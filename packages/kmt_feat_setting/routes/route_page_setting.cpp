/*
 * Declares the routes of the settings pages and adds them to the application's package context.
 * Each route joins a name, two page files and a factory that makes the page's controller when
 * called, taking what it needs from the registry. Most factories also tell the controller whether
 * it is embedded in a pane. The display-configuration detail depends on its list: it finds the
 * list's controller through the registry and starts from that controller's data.
 */
#include "kmt_feat_setting/routes/route_page_setting.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/config_ty/link_state.h"
#include "kmt_core/package/package_context.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_setting/feature/change_password/change_password_ctrl.h"
#include "kmt_feat_setting/feature/config/config_ctrl_imp.h"
#include "kmt_feat_setting/feature/config_account/config_account_ctrl.h"
#include "kmt_feat_setting/feature/device_name/device_name_route.h"
#include "kmt_feat_setting/feature/display_config/display_config_ctrl.h"
#include "kmt_feat_setting/feature/history_version/history_version_ctrl.h"

#include <QUrl>

namespace kmt::setting {

namespace {

// Takes a path below the feature folder, such as "config/ui/ConfigPage.qml", and makes the full
// resource URL. The path must be Latin-1.
QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Setting/feature/") + QLatin1String(file));
}

// A settings page sits in the Settings tab's pane (no app bar, stays after a save) only when the
// pane says so and the layout is the tablet's; otherwise it is a page of its own with its way back.
bool embeddedFor(Registry& registry, const QVariantMap& args) {
    const Navigator* navigator = registry.find<Navigator>();
    // The navigator is tested before it is asked for the layout, so without one the page counts as
    // a page of its own.
    return SettingPageArgs::fromArgs(args).embedded && navigator && navigator->tabletLayout();
}

} // namespace

QList<kmt::Route> RoutePageSetting::route() {
    QList<kmt::Route> routes;
    // Both page entries name the same file, unlike the routes that have a separate W page.
    routes.append({QString(route_names::configAccount), page("config_account/ui/ConfigAccountPage.qml"),
                   page("config_account/ui/ConfigAccountPage.qml"),
                   [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
                       auto* c =
                           new ConfigAccountCtrlImp(registry.find<BaseRequest>(), registry.find<AppInfor>(),
                                                    registry.find<Navigator>());
                       c->setEmbedded(embeddedFor(registry, args));
                       return c;
                   },
                   kmt::registerAs<ConfigAccountCtl>()});
    routes.append({QString(route_names::changePassword), page("change_password/ui/ChangePasswordPage.qml"),
                   page("change_password/ui/ChangePasswordPageW.qml"),
                   [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
                       auto* c = new ChangePasswordCtrImp(registry.find<BaseRequest>(),
                                                          registry.find<account::Login>());
                       // Two argument records are read from the same map here: the forced flag
                       // from ChangePasswordArgs and, through embeddedFor(), the pane flag from
                       // SettingPageArgs.
                       c->setChangePasswordFromLogin(ChangePasswordArgs::fromArgs(args).forced);
                       c->setEmbedded(embeddedFor(registry, args));
                       return c;
                   },
                   kmt::registerAs<ChangePasswordCtr>()});
    routes.append({QString(route_names::storeConfig), page("config/ui/ConfigPage.qml"),
                   page("config/ui/ConfigPageW.qml"),
                   [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
                       auto* c = new ConfigCtrlImp(registry.find<BaseRequest>(), registry.find<AppInfor>(),
                                                   registry.find<LinkState>(), registry.find<Navigator>());
                       c->setEmbedded(embeddedFor(registry, args));
                       return c;
                   },
                   kmt::registerAs<ConfigCtl>()});
    routes.append({QString(route_names::displayConfig), page("display_config/ui/DisplayConfigPage.qml"),
                   page("display_config/ui/DisplayConfigPageW.qml"),
                   [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
                       // The controller keeps the registry as a plain pointer, not a QPointer like
                       // its other collaborators, so the registry has to outlive it.
                       auto* c = new DisplayConfigCtrlImp(
                           registry.find<BaseRequest>(), registry.find<AppInfor>(), registry.find<ConfigTY>(),
                           registry.find<Navigator>(), &registry);
                       // The tablet page holds the list and its detail side by side.
                       const Navigator* navigator = registry.find<Navigator>();
                       // The layout alone decides here. The route ignores its arguments, so a pane
                       // flag passed to it has no effect.
                       c->setEmbedded(navigator && navigator->tabletLayout());
                       return c;
                   },
                   kmt::registerAs<DisplayConfigCtrl>()});
    routes.append({QString(displayConfigDetail), page("display_config/ui/DisplayConfigDetailPage.qml"),
                   page("display_config/ui/DisplayConfigDetailPage.qml"),
                   [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
                       // Made without a parent object, so whoever called the factory has to take
                       // care of its lifetime.
                       auto* c = new DisplayConfigDetailCtrlImp(registry.find<BaseRequest>(),
                                                                registry.find<Navigator>(), &registry);
                       // The entry chosen on the list page, from the list that page holds.
                       const QString code = DisplayConfigDetailArgs::fromArgs(args).code;
                       // Finding the list relies on the displayConfig route registering its
                       // controller under the DisplayConfigCtrl type. With no list registered, or
                       // no entry of that code, initData() is not called and the editor has
                       // nothing chosen.
                       if (auto* list = registry.find<DisplayConfigCtrl>()) {
                           // One copy supplies both the entry and the configuration around it, so
                           // the two belong to the same state of the list. Only top-level entries
                           // are searched; the code of a child finds nothing.
                           const DisplayConfigInfo info = list->displayConfigInfo();
                           for (const DisplayConfigModel& item : info.parents())
                               if (!code.isEmpty() && item.code == code)
                                   c->initData(item, info);
                       }
                       return c;
                   },
                   kmt::registerAs<DisplayConfigDetailCtrl>()});
    routes.append({QString(route_names::historyVersion), page("history_version/ui/HistoryVersionPage.qml"),
                   page("history_version/ui/HistoryVersionPageW.qml"),
                   [](kmt::Registry&, const QVariantMap&) -> kmt::BaseController* {
                       // This page shows built-in data only, so the factory needs neither the
                       // registry nor the arguments.
                       return new HistoryVersionCtrl();
                   }});
    return routes;
}

} // namespace kmt::setting

// The settings pages: store and display configuration, e-invoice link, password, device name,
// version history.
KMT_PACKAGE(kmt_feat_setting) {
    // In development builds the standalone route goes in ahead of the regular ones; in other
    // builds the list holds just those from route().
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_setting` logs in with the account of the
    // environment and opens the store configuration.
    routes.append(kmt::standaloneRoute(kmt::route_names::storeConfig));
#endif
    routes.append(kmt::setting::RoutePageSetting::route());
    context.addRoutes(routes);
    // The device-name route is built by its own feature, so it is not in the list that route()
    // returns.
    context.addRoutes({kmt::setting::deviceNameRoute()});
}
