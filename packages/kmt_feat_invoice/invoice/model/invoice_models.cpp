/*
 * Turns the invoice records into JSON, and two of them back, by handing each to the shared json
 * helpers. Those work from the field lists declared with the types, so a key is added or renamed
 * there and not here. The edit request is filled by hand from an invoice and then written in the
 * same way.
 */
#include "kmt_feat_invoice/invoice/model/invoice_models.h"

#include "kmt_core/utils/json.h"

namespace kmt::invoice {

ProductInvoice ProductInvoice::fromJson(const QJsonObject& json) {
    return json::readModel<ProductInvoice>(json);
}

QJsonObject ProductInvoice::toJson() const {
    return json::writeModel(*this);
}

InvoiceResponse InvoiceResponse::fromJson(const QJsonObject& json) {
    return json::readModel<InvoiceResponse>(json);
}

QJsonObject InvoiceResponse::toJson() const {
    return json::writeModel(*this);
}

QByteArray InvoiceResponse::toJsonText() const {
    return json::toText(*this);
}

RequestMap InvoiceParams::toJson() const {
    return RequestMap(json::writeEntries(*this));
}

QByteArray InvoiceRequestPublish::listToJsonText(const QList<InvoiceRequestPublish>& items) {
    JsonText out;
    out.beginArray();
    for (const InvoiceRequestPublish& item : items)
        json::writeText(out, item);
    out.endArray();
    return out.take();
}

InvoiceEditRequest InvoiceEditRequest::from(const InvoiceResponse& invoice) {
    // Copied field by field: a field added to the request keeps its default until a line for it is
    // added here too.
    InvoiceEditRequest out;
    out.id = invoice.id;
    out.customerId = invoice.customerId;
    out.arisingDate = invoice.arisingDate;
    out.paymentMethod = invoice.paymentMethod;
    out.discountAmount = invoice.discountAmount;
    out.totalPreTax = invoice.totalPreTax;
    out.vatRate = invoice.vatRate;
    out.vatAmount = invoice.vatAmount;
    out.totalAmount = invoice.totalAmount;
    out.amount = invoice.amount;
    return out;
}

QByteArray InvoiceEditRequest::toJsonText() const {
    return json::toText(*this);
}

} // namespace kmt::invoice

#include "moc_invoice_models.cpp"
