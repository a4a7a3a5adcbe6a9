#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_invoice/invoice/model/invoice_models.h"

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace kmt::invoice {

// The invoice routes. "/invoices" (the home entry's) takes no argument. "/edit_invoice" (the
// editor, with an InvoiceEditArgs) and "/invoice_pdf" (the PDF page, with an InvoicePdfArgs) are
// opened by the detail. "/invoice_detail" is the detail as a page of its own (phones), with an
// InvoiceDetailArgs; tablets embed it in the list's pane.
struct RoutePageInvoice {
    static inline const QString invoices = kmt::route_names::invoices;
    static inline const QString editInvoice = QStringLiteral("/edit_invoice");
    static inline const QString invoicePdf = QStringLiteral("/invoice_pdf");
    static inline const QString invoiceDetail = QStringLiteral("/invoice_detail");
    static QList<kmt::Route> route();
};

// The detail's invoice id. A missing or unreadable id reads as 0 (an empty detail).
struct InvoiceDetailArgs {
    static constexpr QLatin1String idKey{"id"};

    qint64 id = 0;

    QVariantMap toArgs() const { return {{idKey, id}}; }
    static InvoiceDetailArgs fromArgs(const QVariantMap& args) {
        bool ok = false;
        const qint64 id = args.value(idKey).toLongLong(&ok);
        return {.id = ok ? id : 0};
    }
};

// The editor's invoice, as the detail holds it. A missing or unreadable one reads as a new invoice.
struct InvoiceEditArgs {
    static constexpr QLatin1String invoiceKey{"invoice"};

    InvoiceResponse invoice;

    QVariantMap toArgs() const { return {{invoiceKey, QVariant::fromValue(invoice)}}; }
    static InvoiceEditArgs fromArgs(const QVariantMap& args) {
        const QVariant value = args.value(invoiceKey);
        return {.invoice =
                    value.canConvert<InvoiceResponse>() ? value.value<InvoiceResponse>() : InvoiceResponse()};
    }
};

// The PDF page's arguments: the written file and the invoice id as decimal text.
struct InvoicePdfArgs {
    static constexpr QLatin1String filePathKey{"filePath"};
    static constexpr QLatin1String idInvoiceKey{"idInvoice"};

    QString filePath;
    QString idInvoice;

    QVariantMap toArgs() const { return {{filePathKey, filePath}, {idInvoiceKey, idInvoice}}; }
    static InvoicePdfArgs fromArgs(const QVariantMap& args) {
        return {.filePath = args.value(filePathKey).toString(),
                .idInvoice = args.value(idInvoiceKey).toString()};
    }
};

} // namespace kmt::invoice
