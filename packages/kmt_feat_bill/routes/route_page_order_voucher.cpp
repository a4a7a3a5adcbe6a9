/*
 * Builds the routes of the voucher page and its gift picker, which both read their argument
 * through VoucherPageArgs. The pages are linked through the registry: the voucher controller
 * receives the order page's controller, and the gift picker receives both of those. Each lookup
 * runs inside the factory, so it sees what is registered at that moment.
 */
#include "kmt_feat_bill/routes/route_page_order_voucher.h"

#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/pick_product_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/voucher_ctrl.h"

#include <QUrl>

namespace kmt::bill {

namespace {

QUrl voucherQml(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/voucher/ui/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> RoutePageOrderVoucher::route() {
    return {
        {voucherPage, voucherQml("VoucherPage.qml"), voucherQml("VoucherPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // The order page, through the interface its route registers it under.
             CreateOrderCtrl* page =
                 registry.isRegistered<CreateOrderCtrl>() ? registry.find<CreateOrderCtrl>() : nullptr;
             // The page pointer is null when no order page is registered. A missing argument
             // becomes a default-constructed VoucherArgument.
             return new VoucherCtrlImp(FeatureServices::from(registry),
                                       VoucherPageArgs::fromArgs(args).argument, page);
         },
         kmt::registerAs<VoucherCtrl>()},
        {pickProductPromotion, voucherQml("PickProductPromotionPage.qml"),
         voucherQml("PickProductPromotionPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             CreateOrderCtrl* page =
                 registry.isRegistered<CreateOrderCtrl>() ? registry.find<CreateOrderCtrl>() : nullptr;
             // This finds the voucher page under VoucherCtrl, the interface named in the route
             // above; changing that registration without this lookup would leave the pointer null.
             VoucherCtrl* vouchers =
                 registry.isRegistered<VoucherCtrl>() ? registry.find<VoucherCtrl>() : nullptr;
             return new PickProductController(FeatureServices::from(registry),
                                              VoucherPageArgs::fromArgs(args).argument, page, vouchers);
         },
         kmt::registerAs<PickProductController>()},
    };
}

} // namespace kmt::bill
