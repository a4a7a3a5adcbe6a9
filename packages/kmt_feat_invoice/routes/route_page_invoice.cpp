/*
 * Describes the invoice pages to the navigator and hands them, with the services they share, to
 * the package context. Each route joins its QML page, and for two of them a second page file, to a
 * factory that builds the controller and to a function that registers it. A factory takes its
 * services from the registry and reads the page's loose argument map through the matching Args
 * type, so defaults for missing values are settled before the controller exists. The package block
 * at the end adds the services and then the routes.
 */
#include "kmt_feat_invoice/routes/route_page_invoice.h"

#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_feat_invoice/invoice/edit_invoice/invoices_edit_ctrl.h"
#include "kmt_feat_invoice/invoice/invoice_detail/invoice_email_list.h"
#include "kmt_feat_invoice/invoice/invoice_detail/invoices_detail_ctrl.h"
#include "kmt_feat_invoice/invoice/list_invoice/invoices_ctrl.h"
#include "kmt_feat_invoice/invoice/view_pdf/invoice_view_controller.h"
#include "kmt_shared_dep/platform/file_share.h"

#include <QUrl>

namespace kmt::invoice {

namespace {

// Joins a path below the invoice folder to the resource prefix: "view_pdf/PdfViewerPage.qml"
// becomes "qrc:/Kmt/Feat/Invoice/invoice/view_pdf/PdfViewerPage.qml". The argument is read as
// Latin-1, so a UTF-8 name with accents would come out wrong.
QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> RoutePageInvoice::route() {
    return {
        {invoices, page("list_invoice/ListInvoicePage.qml"), page("list_invoice/ListInvoicePageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new InvoicesCtrlImp(InvoiceServices::from(registry));
         },
         kmt::registerAs<InvoicesCtrl>()},
        {invoiceDetail,
         page("invoice_detail/InvoiceDetailPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new InvoicesDetailCtrlImp(InvoiceServices::from(registry),
                                              InvoiceDetailArgs::fromArgs(args).id);
         },
         // Under the id's text: several details may live at once, each found by its invoice.
         [](kmt::Registry& registry, kmt::BaseController* controller, const QString&) {
             // The cast yields null for a controller of another type, which is then left
             // unregistered. Invoice 7 goes in under "7", so a second detail does not take its
             // place.
             if (auto* detail = dynamic_cast<InvoicesDetailCtrl*>(controller))
                 registry.put<InvoicesDetailCtrl>(detail, QString::number(detail->invoiceId()));
         }},
        {editInvoice, page("edit_invoice/InvoiceEditPage.qml"), page("edit_invoice/InvoiceEditPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new InvoicesEditCtrlImp(InvoiceServices::from(registry),
                                            InvoiceEditArgs::fromArgs(args).invoice);
         },
         kmt::registerAs<InvoicesEditCtrl>()},
        {invoicePdf,
         page("view_pdf/PdfViewerPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // This controller needs just the request object, not the whole service set; where
             // sharing goes is looked up separately.
             return new InvoiceViewControllerImp(InvoiceServices::from(registry).request,
                                                 InvoicePdfArgs::fromArgs(args),
                                                 InvoiceSharing::from(registry));
         },
         kmt::registerAs<InvoiceViewController>()},
    };
}

} // namespace kmt::invoice

KMT_PACKAGE(kmt_feat_invoice) {
    // The e-mail sheet's addresses live for the whole run.
    context.addService<kmt::invoice::InvoiceEmailList>();
    // Sharing of the PDF page: the share sheet where the system has one, the address launcher.
    context.addService<kmt::FileShare>();
    context.addService<kmt::UrlLauncher>();
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_invoice` logs in with the account of the
    // environment and opens the invoice list.
    routes.append(kmt::standaloneRoute(kmt::invoice::RoutePageInvoice::invoices));
#endif
    // Appended after the development route, so that one stands first in the list when it is built
    // in.
    routes.append(kmt::invoice::RoutePageInvoice::route());
    context.addRoutes(routes);
}
