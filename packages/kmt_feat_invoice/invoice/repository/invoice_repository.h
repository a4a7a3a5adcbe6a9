#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_invoice/invoice/model/invoice_models.h"

#include <QJsonValue>
#include <QStringList>

namespace kmt::invoice {

// The invoice calls; every path begins with "/api/client/page/".
struct InvoiceUrl {
    static inline const QString list = QStringLiteral("/api/client/page/invoice/get-with-paging");
    static inline const QString byIdPrefix = QStringLiteral("/api/client/page/invoice/by-id/");
    static inline const QString customers = QStringLiteral("/api/client/page/customer/get-all-with-paging");
    static inline const QString publish = QStringLiteral("/api/client/page/invoice/publish");
    static inline const QString modifyPrefix = QStringLiteral("/api/client/page/invoice/modify/");
    static inline const QString viewPdf = QStringLiteral("/api/client/page/invoice/view-pdf");
    static inline const QString sendMail = QStringLiteral("/api/client/page/invoice/send-mail");

    static QString urlGetInvoice(qint64 id) { return byIdPrefix + QString::number(id); }
    static QString urlEditInvoice(qint64 id) { return modifyPrefix + QString::number(id); }
};

// Each invoice controller makes its own, so that its close cancels its requests.
class InvoiceRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // The query's six keys in order; a null "taxCheckStatus" goes as the bare key.
    QCoro::Task<BaseResponseBoList<InvoiceResponse>> getListInvoices(InvoiceParams params);
    QCoro::Task<BaseResponsePos<InvoiceResponse>> getInvoiceDetail(qint64 id);
    QCoro::Task<BaseResponseBoList<CustomerResponse>> getCustomers(CustomerParam param);
    // The body is a JSON array with one {"invoiceId", "invoiceIKey"} per invoice.
    QCoro::Task<BaseResponsePos<QJsonValue>> publishInvoice(QList<InvoiceRequestPublish> items);
    QCoro::Task<BaseResponsePos<QJsonValue>> editInvoice(InvoiceEditRequest request);
    // "data" is the PDF as Base64 text, absent when there is none.
    QCoro::Task<BaseResponsePos<QJsonValue>> getInvoicePdf(InvoiceResponse invoice);
    QCoro::Task<BaseResponsePos<QJsonValue>> sendEmail(InvoiceResponse invoice, QStringList emails);
};

} // namespace kmt::invoice
