/*
 * Builds the route table of the order page's editors, pairing route names with QML pages and
 * controller factories. Each factory reads its argument map back through the matching Args struct,
 * takes services from the registry and returns a new controller that nothing here deletes. The
 * line editor and both topping routes also receive the open order page's controller, so they
 * depend on what the registry holds when the factory runs.
 */
#include "kmt_feat_bill/routes/route_page_order_edit.h"

#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/product_detail/order_product_detail_ctrl.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/discount_vat/controller/discount_vat_ctrl.h"
#include "kmt_feat_bill/order/pick_topping/controller/pick_topping_ctrl.h"

#include <QUrl>

namespace kmt::bill {

namespace {

// The path is relative and has no leading slash, since the prefix ends in one:
// "discount_vat/ui/DiscountVatPage.qml" gives
// "qrc:/Kmt/Feat/Bill/order/discount_vat/ui/DiscountVatPage.qml".
QUrl editPage(const char* path) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Bill/order/") + QLatin1String(path));
}

// The order page these editors serve, when one is open.
CreateOrderCtrl* orderPage(kmt::Registry& registry) {
    // Reached through the interface its route registers it under, as every other page reaches it.
    return registry.find<CreateOrderCtrl>();
}

PickToppingServices toppingServices(kmt::Registry& registry) {
    // Connectivity and the offline boxes are optional: when either is not registered, its field
    // keeps the value PickToppingServices starts with.
    PickToppingServices s;
    s.features = FeatureServices::from(registry);
    if (registry.isRegistered<ConfigTY>())
        s.connectivity = registry.find<ConfigTY>();
    if (registry.isRegistered<OfflineBoxStore>())
        s.boxes = registry.find<OfflineBoxStore>();
    s.createOrder = orderPage(registry);
    return s;
}

} // namespace

QList<kmt::Route> RoutePageOrderEdit::route() {
    return {
        {updateMoney,
         editPage("create_order/update_money/UpdateMoney.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // A missing model or title does not fail here: QVariant yields a default-constructed
             // model and an empty title.
             const UpdateMoneyArgs a = UpdateMoneyArgs::fromArgs(args);
             return new UpdateMoneytCtrl(FeatureServices::from(registry), a.model, a.title);
         }},
        {discountVat,
         editPage("discount_vat/ui/DiscountVatPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new DiscountVatCtrlImp(FeatureServices::from(registry),
                                           DiscountVatArgs::fromArgs(args).model);
         },
         kmt::registerAs<DiscountVatCtrl>()},
        {productDetail,
         editPage("create_order/product_detail/QuickCreateProductOrderPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // The line is rebuilt from JSON, so edits do not touch the caller's line; an
             // unreadable one throws JsonError and no controller is returned.
             return new OrderProductDetailCtrlImp(FeatureServices::from(registry),
                                                  LineEditorArgs::fromArgs(args).line, orderPage(registry));
         },
         kmt::registerAs<OrderProductDetailCtrl>()},
        {pickTopping, editPage("pick_topping/ui/PickToppingPage.qml"),
         editPage("pick_topping/ui/PickToppingPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // The optional is passed on as it is, so the controller can tell a missing argument
             // from an empty one.
             return new PickToppingCtrlImp(toppingServices(registry), ToppingArgs::fromArgs(args).argument);
         },
         kmt::registerAs<PickToppingCtrl>()},
        {toppingOther,
         editPage("pick_topping/ui/ToppingOtherPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // Unlike the picker above, this controller gets a plain ToppingArgument, so a missing
             // or wrongly typed one becomes a default-constructed value.
             return new ToppingOtherCtrlImp(toppingServices(registry),
                                            ToppingArgs::fromArgs(args).argument.value_or(ToppingArgument()));
         },
         kmt::registerAs<ToppingOtherCtrl>()},
    };
}

} // namespace kmt::bill
