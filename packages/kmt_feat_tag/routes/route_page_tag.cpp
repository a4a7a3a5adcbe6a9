/*
 * Declares the card package's routes and adds them to the application's context when the package
 * registers. A route pairs its path and QML pages with a factory that builds the controller from
 * the services in the registry, and with the base type the controller is registered as. The detail
 * route finds the list and management controllers under those base types, which links its page to
 * them.
 */
#include "kmt_feat_tag/routes/route_page_tag.h"

#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_core/route/registry.h"
#include "kmt_feat_tag/feat/tag/controller/tag_ctrl.h"
#include "kmt_feat_tag/feat/tag_detail/controller/tag_detail_ctrl.h"
#include "kmt_feat_tag/feat/tag_manage/controller/tag_manage_ctrl.h"
#include "kmt_feat_tag/feat/tag_policy/controller/tag_policy_ctrl.h"
#include "kmt_feat_tag/feat/tag_sort/controller/tag_sort_ctrl.h"

#include <QUrl>

namespace kmt::tag {

namespace {

QUrl page(const char* file) {
    // The file is appended as given, so it starts without a slash: "feat/tag/ui/TagPage.qml" lands
    // right behind "Tag/".
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Tag/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> RoutePageTag::route() {
    return {
        {tag, page("feat/tag/ui/TagPage.qml"), page("feat/tag/ui/TagPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new TagCtrlImp(TagServices::from(registry));
         },
         kmt::registerAs<TagCtrl>()},
        {tagDetail,
         page("feat/tag_detail/ui/TagDetailPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // A page of its own: a save closes it, on any screen.
             TagServices services = TagServices::from(registry);
             // Changed in this route's own copy of the services; the other factories each take
             // theirs from the registry.
             services.tablet = false;
             auto* detail = new TagDetailCtrlImp(services, TagDetailArgument::fromArgs(args));
             detail->setListPane(registry.find<TagCtrl>());
             detail->setManage(registry.find<TagManageCtrl>());
             return detail;
         },
         kmt::registerAs<TagDetailCtrl>()},
        {tagSort,
         page("feat/tag_sort/ui/TagSortPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             // True marks a page of its own: inSheet() is then false, and a saved order goes back
             // through the navigator instead of emitting saved.
             return new TagSortCtrlImp(TagServices::from(registry), true);
         },
         kmt::registerAs<TagSortCtrl>()},
        {tagPolicy, page("feat/tag_policy/ui/TagPolicy.qml"), page("feat/tag_policy/ui/TagPolicyW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             // Nothing opens the page alone but a developer: it brings its own controller.
             return new TagPolicyCtrlImp(TagServices::from(registry), registry.find<kmt::Clock>());
         },
         kmt::registerAs<TagPolicyCtrl>()},
        {tagSetting, page("feat/tag_manage/ui/TagManagePage.qml"), page("feat/tag_manage/ui/TagManageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new TagManageCtrlImp(TagServices::from(registry));
         },
         kmt::registerAs<TagManageCtrl>()},
    };
}

} // namespace kmt::tag

KMT_PACKAGE(kmt_feat_tag) {
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_tag` logs in with the account of the
    // environment and opens the card management page.
    routes.append(kmt::standaloneRoute(kmt::tag::RoutePageTag::tagSetting));
#endif
    routes.append(kmt::tag::RoutePageTag::route());
    context.addRoutes(routes);
}
