/*
 * Builds the route table of the order page's customer, group and barcode pickers, each with two
 * QML pages. The factories share one offline store pointer, captured when the table is built,
 * while connectivity, the scanner and the other services are looked up in the registry on each
 * factory call.
 */
#include "kmt_feat_bill/routes/route_page_order_pickers.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/calc/order_calc_state.h"
#include "kmt_feat_bill/order/create_order/pickers/category_ctrl.h"
#include "kmt_feat_bill/order/create_order/pickers/create_order_with_barcode_ctrl.h"
#include "kmt_feat_bill/order/create_order/pickers/select_customer_ctrl.h"
#include "kmt_shared_dep/platform/barcode_scanner.h"

#include <QUrl>

namespace kmt::bill {

namespace {

QUrl pickerPage(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/pickers/ui/") + QLatin1String(file));
}

// Checks registration before the lookup, so pickers get a null pointer when no ConfigTY is
// registered.
ConfigTY* connectivityOf(kmt::Registry& registry) {
    return registry.isRegistered<ConfigTY>() ? registry.find<ConfigTY>() : nullptr;
}

} // namespace

// The lambdas copy the pointer, not the store, so the store must outlive every use of the returned
// routes.
QList<kmt::Route> RoutePageOrderPickers::route(const OfflineBoxStore* boxes) {
    return {
        {selectCustomer, pickerPage("SelectCustomerPage.qml"), pickerPage("SelectCustomerPageW.qml"),
         [boxes](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new SelectCustomerCtrl(FeatureServices::from(registry), connectivityOf(registry), boxes);
         },
         kmt::registerAs<SelectCustomerCtrl>()},
        {categoryPicker, pickerPage("CategoryPage.qml"), pickerPage("CategoryPageW.qml"),
         [boxes](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // An absent or null "groupId" arrives as an empty optional, meaning all groups; an id
             // of 0 is still passed as an id.
             return new CategoryCtrl(FeatureServices::from(registry), connectivityOf(registry), boxes,
                                     CategoryPickerArgs::fromArgs(args).groupId);
         },
         kmt::registerAs<CategoryCtrl>()},
        {createOrderWithBarcode, pickerPage("CreateOrderWithBarcodePage.qml"),
         pickerPage("CreateOrderWithBarcodePageW.qml"),
         [boxes](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             const FeatureServices services = FeatureServices::from(registry);
             // Desktops have no camera scanner: a hand-held reader types into the code field.
             BarcodeScanner* scanner =
                 registry.isRegistered<BarcodeScanner>() ? registry.find<BarcodeScanner>() : nullptr;
             // The quantity scale comes from the last company's settings and is fixed for this
             // controller once read; without app info it falls back to 6.
             const int scale =
                 services.appInfor ? OrderCompany::of(services.appInfor->lastCompany).roundScaleQuantity : 6;
             // The cart lines are rebuilt from JSON in their original order. A missing "lines"
             // entry gives an empty list, and one unreadable line throws JsonError for the whole
             // sheet.
             return new CreateOrderWithBarcodeCtrImp(services, connectivityOf(registry), boxes, scanner,
                                                     BarcodeSheetArgs::fromArgs(args).lines, scale);
         },
         kmt::registerAs<CreateOrderWithBarcodeController>()},
    };
}

} // namespace kmt::bill
