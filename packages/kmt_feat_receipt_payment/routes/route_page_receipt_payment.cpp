/*
 * Declares the cash book's two pages and adds them to the application's routes. Each entry joins a
 * route name to its QML page, a factory that builds the controller from the registry's services,
 * and a registration under the controller's base class, not its Imp. The package block at the end
 * collects the entries and hands them over in one call.
 */
#include "kmt_feat_receipt_payment/routes/route_page_receipt_payment.h"

#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_feat_receipt_payment/feat/controller/create_receipt_payment_ctrl.h"
#include "kmt_feat_receipt_payment/feat/controller/receipt_payment_ctrl.h"

#include <QUrl>

namespace kmt::receipt_payment {

namespace {

// Takes a bare file name; all pages lie in the same resource folder.
QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/ReceiptPayment/feat/ui/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> RoutePageReceiptPayment::route() {
    return {
        {receiptPayment, page("ReceiptPaymentPage.qml"), page("ReceiptPaymentWindowsPage.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             // The route's arguments are ignored, as the cash book opens without any.
             return new ReceiptPaymentCtrlImp(ReceiptPaymentServices::from(registry));
         },
         kmt::registerAs<ReceiptPaymentCtrl>()},
        {createReceiptPayment,
         page("CreateReceiptPaymentPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // fromArgs reads back the map that the opener made with toArgs.
             return new CreateReceiptPaymentCtrlImp(ReceiptPaymentServices::from(registry),
                                                    ReceiptPaymentByIdRequest::fromArgs(args));
         },
         kmt::registerAs<CreateReceiptPaymentCtrl>()},
    };
}

} // namespace kmt::receipt_payment

KMT_PACKAGE(kmt_feat_receipt_payment) {
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_receipt_payment` logs in with the account
    // of the environment and opens the cash book.
    routes.append(kmt::standaloneRoute(kmt::receipt_payment::RoutePageReceiptPayment::receiptPayment));
#endif
    // Comes after the standalone route where that one is built in, so the list begins with it.
    routes.append(kmt::receipt_payment::RoutePageReceiptPayment::route());
    context.addRoutes(routes);
}
