/*
 * Ties the voucher package's route names to their pages and controllers, and carries a promotion
 * through a route's argument map. Each entry of the table gives a path, its page files and a
 * factory that builds the controller from the registry's services and the route's arguments. The
 * promotion's create, detail and edit routes share one factory, and the argument map alone tells
 * it which promotion, if any, it works on. The package block at the end hands the whole table to
 * the application's context.
 */
#include "kmt_feat_voucher/routes/route_page_voucher.h"

#include "kmt_core/package/package_context.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_feat_voucher/promotion/product_list/product_list_ctrl.h"
#include "kmt_feat_voucher/promotion/voucher_apply/promotion_apply_ctrl.h"
#include "kmt_feat_voucher/promotion/voucher_detail/voucher_detail_ctrl.h"
#include "kmt_feat_voucher/voucher/apply_voucher/apply_voucher_ctrl.h"
#include "kmt_feat_voucher/voucher/create_voucher/create_voucher_ctrl.h"
#include "kmt_feat_voucher/voucher/management/management_voucher_ctrl.h"
#include "kmt_feat_voucher/voucher/voucher_management/voucher_management_ctrl.h"
#include "kmt_shared_dep/config/app_config.h"

#include <QUrl>

namespace kmt::voucher {

namespace {

// The name is taken as Latin-1 and joined to the folder: "VoucherDetailPage.qml" becomes
// "qrc:/Kmt/Feat/Voucher/ui/VoucherDetailPage.qml".
QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Voucher/ui/") + QLatin1String(file));
}

// Written by toArgs() and read by fromArgs(); both must use the same key or the promotion is lost
// on the way.
const QString kVoucherKey = QStringLiteral("voucher");

// Without a voucher in the arguments the controller gets an empty optional, which stands for a new
// promotion. Nothing here tells detail from edit; those routes differ in their pages.
kmt::BaseController* promotionEditor(kmt::Registry& registry, const QVariantMap& args) {
    return new promotion::VoucherDetailControllerImp(FeatureServices::from(registry), registry.find<Clock>(),
                                                     PromotionArgs::fromArgs(args).voucher);
}

} // namespace

QVariantMap PromotionArgs::toArgs() const {
    // No entry at all for "none", rather than an empty one: fromArgs() then finds no key and
    // leaves its optional empty.
    if (!voucher)
        return {};
    return {{kVoucherKey, QVariant::fromValue(*voucher)}};
}

PromotionArgs PromotionArgs::fromArgs(const QVariantMap& args) {
    PromotionArgs out;
    const QVariant v = args.value(kVoucherKey);
    // A missing key yields an invalid variant, which cannot convert, and neither can a value of an
    // unrelated type. Both end as "no promotion" instead of a default-made one.
    if (v.canConvert<promotion::VoucherResponse>())
        out.voucher = v.value<promotion::VoucherResponse>();
    return out;
}

QList<kmt::Route> RoutePageVoucher::route() {
    return {
        {voucher, page("VoucherManagementPage.qml"), page("VoucherManagementPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new VoucherManagementCtrlImp(FeatureServices::from(registry), registry.find<AppConfig>());
         },
         kmt::registerAs<VoucherManagementCtrl>()},
        {voucherCreate,
         page("CreateVoucherPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new CreateVoucherCtrlImp(FeatureServices::from(registry), registry.find<Clock>(),
                                             ArgumentToVoucherDetail::fromArgs(args));
         },
         kmt::registerAs<CreateVoucherCtrl>()},
        {voucherApply,
         page("ApplyVoucherPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // Only the code is passed on, not the argument's tag; opened without arguments, the
             // sheet gets no code.
             return new ApplyVoucherCtrlImp(FeatureServices::from(registry), registry.find<AppConfig>(),
                                            ArgumentToVoucherDetail::fromArgs(args).voucher);
         },
         kmt::registerAs<ApplyVoucherCtrl>()},
        {voucherManagement, page("ManagementVoucherPage.qml"), page("ManagementVoucherPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             // This entry and the promotion's sheet have no registerAs, so the table does not
             // register their controllers under a type.
             return new ManagementVoucherCtrl(FeatureServices::from(registry), registry.find<AppConfig>());
         }},
        {promotionCreate, page("VoucherCreatePage.qml"), page("VoucherCreatePageW.qml"), promotionEditor,
         kmt::registerAs<promotion::VoucherDetailController>()},
        {promotionDetail, page("VoucherDetailPage.qml"), page("VoucherDetailPageW.qml"), promotionEditor,
         kmt::registerAs<promotion::VoucherDetailController>()},
        {promotionEdit, page("VoucherCreatePage.qml"), page("VoucherCreatePageW.qml"), promotionEditor,
         kmt::registerAs<promotion::VoucherDetailController>()},
        {promotionApply,
         page("PromotionApplyPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // A bare route gives this controller a default VoucherResponse, because an empty
             // optional is not passed through here as it is for the code's sheet.
             return new promotion::PromotionApplyControllerImp(
                 FeatureServices::from(registry),
                 PromotionArgs::fromArgs(args).voucher.value_or(promotion::VoucherResponse{}));
         }},
        {promotionProductList, page("ProductListPage.qml"), page("ProductListPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new promotion::ProductListControllerImp(FeatureServices::from(registry),
                                                            registry.find<Clock>(),
                                                            promotion::ProductListArgs::fromArgs(args));
         },
         kmt::registerAs<promotion::ProductListController>()},
    };
}

} // namespace kmt::voucher

KMT_PACKAGE(kmt_feat_voucher) {
    // Collected in one list first, so that the optional development route and the regular table
    // are added by a single call.
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_voucher` logs in with the account of the
    // environment and opens the voucher management page.
    routes.append(kmt::standaloneRoute(kmt::voucher::RoutePageVoucher::voucherManagement));
#endif
    routes.append(kmt::voucher::RoutePageVoucher::route());
    context.addRoutes(routes);
}
