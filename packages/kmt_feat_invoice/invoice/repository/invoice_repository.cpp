/*
 * Sends the invoice requests and hands back the awaited replies, typed by the record each one
 * carries. The queries and the mail request pass their values as a key map, while publish and edit
 * pass a finished JSON text made by the models. Nothing is kept between calls, so they need no
 * order among themselves.
 */
#include "kmt_feat_invoice/invoice/repository/invoice_repository.h"

namespace kmt::invoice {

// The query is taken by value, as are the arguments of the other calls: a coroutine keeps its
// parameters in its own frame, whereas a reference could dangle while the reply is awaited.
QCoro::Task<BaseResponseBoList<InvoiceResponse>> InvoiceRepository::getListInvoices(InvoiceParams params) {
    SendArgs args;
    args.jsonMap = params.toJson();
    co_return co_await sendListOnWorker<InvoiceResponse>(InvoiceUrl::list, RequestMethod::GET,
                                                         std::move(args));
}

QCoro::Task<BaseResponsePos<InvoiceResponse>> InvoiceRepository::getInvoiceDetail(qint64 id) {
    co_return co_await sendPos<InvoiceResponse>(InvoiceUrl::urlGetInvoice(id), RequestMethod::GET);
}

QCoro::Task<BaseResponseBoList<CustomerResponse>> InvoiceRepository::getCustomers(CustomerParam param) {
    SendArgs args;
    args.jsonMap = param.toJson();
    co_return co_await sendList<CustomerResponse>(InvoiceUrl::customers, RequestMethod::GET, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
InvoiceRepository::publishInvoice(QList<InvoiceRequestPublish> items) {
    SendArgs args;
    args.bodyText = InvoiceRequestPublish::listToJsonText(items);
    co_return co_await sendPos<QJsonValue>(InvoiceUrl::publish, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> InvoiceRepository::editInvoice(InvoiceEditRequest request) {
    SendArgs args;
    args.bodyText = request.toJsonText();
    // The id goes out twice, in the path and in the body; both come from the same request and so
    // agree.
    co_return co_await sendPos<QJsonValue>(InvoiceUrl::urlEditInvoice(request.id), RequestMethod::PUT,
                                           std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> InvoiceRepository::getInvoicePdf(InvoiceResponse invoice) {
    SendArgs args;
    args.jsonMap =
        RequestMap{{QStringLiteral("invoiceId"), invoice.id}, {QStringLiteral("ikey"), invoice.ikey}};
    co_return co_await sendPos<QJsonValue>(InvoiceUrl::viewPdf, RequestMethod::GET, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> InvoiceRepository::sendEmail(InvoiceResponse invoice,
                                                                      QStringList emails) {
    SendArgs args;
    // The addresses travel as one comma-joined string: "a" and "b" become "a,b", and an empty list
    // gives an empty string.
    args.jsonMap = RequestMap{{QStringLiteral("invoiceId"), invoice.id},
                              {QStringLiteral("ikey"), invoice.ikey},
                              {QStringLiteral("emails"), emails.join(QLatin1Char(','))}};
    co_return co_await sendPos<QJsonValue>(InvoiceUrl::sendMail, RequestMethod::POST, std::move(args));
}

} // namespace kmt::invoice
