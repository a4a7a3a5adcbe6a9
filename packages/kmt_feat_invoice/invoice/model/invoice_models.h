#pragma once

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_customer/model/customer_models.h"
#include "kmt_shared_dep/model/customer_param.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::invoice {

// "status" of a cancelled invoice.
inline constexpr int kStatusCancelled = 5;

// One line of an invoice.
struct ProductInvoice {
    Q_GADGET
    QML_VALUE_TYPE(productInvoice)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double quantity MEMBER quantity)
    Q_PROPERTY(QString unit MEMBER unit)
    Q_PROPERTY(double totalAmount MEMBER totalAmount)
    Q_PROPERTY(int feature MEMBER feature)
public:
    qint64 id = 0;
    qint64 billId = 0;
    qint64 productId = 0;
    QString code;
    int position = 0;
    // 4: a line shown by its name alone.
    int feature = 0;
    QString name;
    double quantity = 0.0;
    QString unit;
    double unitPrice = 0.0;
    double discountAmount = 0.0;
    double totalPreTax = 0.0;
    int vatRate = 0;
    double vatAmount = 0.0;
    double totalAmount = 0.0;
    // JSON text of extra line data, kept as it came.
    std::optional<QString> extra;

    static constexpr auto fields() {
        using M = ProductInvoice;
        return std::tuple{field("id", &M::id),
                          field("billId", &M::billId),
                          field("productId", &M::productId),
                          field("code", &M::code),
                          field("position", &M::position),
                          field("feature", &M::feature),
                          field("name", &M::name),
                          field("quantity", &M::quantity),
                          field("unit", &M::unit),
                          field("unitPrice", &M::unitPrice),
                          field("discountAmount", &M::discountAmount),
                          field("totalPreTax", &M::totalPreTax),
                          field("vatRate", &M::vatRate),
                          field("vatAmount", &M::vatAmount),
                          field("totalAmount", &M::totalAmount),
                          field("extra", &M::extra)};
    }
    static ProductInvoice fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const ProductInvoice& other) const { return fields::equal(*this, other); }
};

// One electronic invoice as the server sends it. The fields are declared in the order the JSON
// form writes them; "refIkey" is read under that key and written as "refikey", and the lines and
// "amount" are read only.
struct InvoiceResponse {
    Q_GADGET
    QML_VALUE_TYPE(invoiceResponse)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString customerName MEMBER customerName)
    Q_PROPERTY(QString pattern MEMBER pattern)
    Q_PROPERTY(QString arisingDate MEMBER arisingDate)
    Q_PROPERTY(QString billCode MEMBER billCode)
    Q_PROPERTY(QString paymentMethod MEMBER paymentMethod)
    Q_PROPERTY(QString taxAuthorityCode MEMBER taxAuthorityCode)
    Q_PROPERTY(QString taxErrorMessage MEMBER taxErrorMessage)
    Q_PROPERTY(QString errorPublish MEMBER errorPublish)
    Q_PROPERTY(double totalAmount MEMBER totalAmount)
    Q_PROPERTY(double totalPreTax MEMBER totalPreTax)
    Q_PROPERTY(double discountAmount MEMBER discountAmount)
    Q_PROPERTY(double vatAmount MEMBER vatAmount)
    Q_PROPERTY(double amount MEMBER amount)
    // Absent values read as undefined in QML.
    Q_PROPERTY(QVariant no READ qmlNo)
    Q_PROPERTY(QVariant status READ qmlStatus)
    Q_PROPERTY(QVariant taxCheckStatus READ qmlTaxCheckStatus)
    Q_PROPERTY(bool isCancelled READ isCancelled)
public:
    std::optional<QDateTime> createTime;
    qint64 updater = 0;
    std::optional<QDateTime> updateTime;
    qint64 id = 0;
    qint64 companyId = 0;
    qint64 billId = 0;
    qint64 customerId = 0;
    QString customerName;
    QString customerAddress;
    QString customerTaxCode;
    QString taxCode;
    QString idNumber;
    QString customerPhone;
    QString pattern;
    // None until the invoice is issued.
    std::optional<qint64> no;
    // "dd/MM/yyyy"
    QString arisingDate;
    QString publishDate;
    QString paymentMethod;
    qint64 exchangeRate = 0;
    QString currencyUnit;
    double discountAmount = 0.0;
    double totalPreTax = 0.0;
    int vatRate = 0;
    double vatAmount = 0.0;
    double totalAmount = 0.0;
    int type = 0;
    // 5: cancelled.
    std::optional<int> status;
    // The tax authority's verdict: 1 valid, -1 under review, -2 not valid; none before the issue.
    std::optional<int> taxCheckStatus;
    QString taxAuthorityCode;
    QString taxErrorMessage;
    QString ikey;
    QString refIkey;
    QString extra;
    qint64 userId = 0;
    qint64 updateUserId = 0;
    QString errorPublish;
    QString billCode;
    int typeInv = 0;
    QList<ProductInvoice> invoiceProducts;
    double amount = 0.0;

    static constexpr auto fields() {
        using M = InvoiceResponse;
        return std::tuple{field("createTime", &M::createTime),
                          field("updater", &M::updater),
                          field("updateTime", &M::updateTime),
                          field("id", &M::id),
                          field("companyId", &M::companyId),
                          field("billId", &M::billId),
                          field("customerId", &M::customerId),
                          field("customerName", &M::customerName),
                          field("customerAddress", &M::customerAddress),
                          field("customerTaxCode", &M::customerTaxCode),
                          field("taxCode", &M::taxCode),
                          field("idNumber", &M::idNumber),
                          field("customerPhone", &M::customerPhone),
                          field("pattern", &M::pattern),
                          field("no", &M::no),
                          field("arisingDate", &M::arisingDate),
                          field("publishDate", &M::publishDate),
                          field("paymentMethod", &M::paymentMethod),
                          field("exchangeRate", &M::exchangeRate),
                          field("currencyUnit", &M::currencyUnit),
                          field("discountAmount", &M::discountAmount),
                          field("totalPreTax", &M::totalPreTax),
                          field("vatRate", &M::vatRate),
                          field("vatAmount", &M::vatAmount),
                          field("totalAmount", &M::totalAmount),
                          field("type", &M::type),
                          field("status", &M::status),
                          field("taxCheckStatus", &M::taxCheckStatus),
                          field("taxAuthorityCode", &M::taxAuthorityCode),
                          field("taxErrorMessage", &M::taxErrorMessage),
                          field("ikey", &M::ikey),
                          field("refIkey", &M::refIkey).readOnly(),
                          field("refikey", &M::refIkey).writeOnly(),
                          field("extra", &M::extra),
                          field("userId", &M::userId),
                          field("updateUserId", &M::updateUserId),
                          field("errorPublish", &M::errorPublish),
                          field("billCode", &M::billCode),
                          field("typeInv", &M::typeInv),
                          field("invoiceProducts", &M::invoiceProducts).readOnly(),
                          field("amount", &M::amount).readOnly()};
    }
    static InvoiceResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // The JSON form as text, in the declared key order.
    QByteArray toJsonText() const;
    bool operator==(const InvoiceResponse& other) const { return fields::equal(*this, other); }

    // Not issued yet: neither a verdict nor a number. Only such invoices are selected for a publish.
    bool isSelectable() const { return !taxCheckStatus && !no; }
    bool isCancelled() const { return status == kStatusCancelled; }

    QVariant qmlNo() const { return no ? QVariant(*no) : QVariant(); }
    QVariant qmlStatus() const { return status ? QVariant(*status) : QVariant(); }
    QVariant qmlTaxCheckStatus() const { return taxCheckStatus ? QVariant(*taxCheckStatus) : QVariant(); }
};

// The list query. The list keeps its filter in one with "dd/MM/yyyy" dates; the query sent is a
// fresh one with "yyyy-MM-dd" dates.
struct InvoiceParams {
    // None: every status (sent as the bare key).
    std::optional<int> taxCheckStatus;
    int page = 0;
    QString customerName;
    QString fromDate;
    QString toDate;
    int size = 10;

    static constexpr auto fields() {
        using M = InvoiceParams;
        return std::tuple{field("taxCheckStatus", &M::taxCheckStatus),
                          field("page", &M::page),
                          field("customerName", &M::customerName),
                          field("fromDate", &M::fromDate),
                          field("toDate", &M::toDate),
                          field("size", &M::size)};
    }
    RequestMap toJson() const;
    bool operator==(const InvoiceParams& other) const { return fields::equal(*this, other); }
};

// One item of the publish body.
struct InvoiceRequestPublish {
    qint64 invoiceId = 0;
    QString invoiceIKey;

    static constexpr auto fields() {
        using M = InvoiceRequestPublish;
        return std::tuple{field("invoiceId", &M::invoiceId), field("invoiceIKey", &M::invoiceIKey)};
    }
    bool operator==(const InvoiceRequestPublish& other) const { return fields::equal(*this, other); }
    // The publish body: a JSON array of the items, each in its key order.
    static QByteArray listToJsonText(const QList<InvoiceRequestPublish>& items);
};

// The body of the modify request.
struct InvoiceEditRequest {
    qint64 id = 0;
    qint64 customerId = 0;
    // "dd/MM/yyyy"
    QString arisingDate;
    QString paymentMethod;
    double discountAmount = 0.0;
    double totalPreTax = 0.0;
    int vatRate = 0;
    double vatAmount = 0.0;
    double totalAmount = 0.0;
    double amount = 0.0;

    static constexpr auto fields() {
        using M = InvoiceEditRequest;
        return std::tuple{field("id", &M::id),
                          field("customerId", &M::customerId),
                          field("arisingDate", &M::arisingDate),
                          field("paymentMethod", &M::paymentMethod),
                          field("discountAmount", &M::discountAmount),
                          field("totalPreTax", &M::totalPreTax),
                          field("vatRate", &M::vatRate),
                          field("vatAmount", &M::vatAmount),
                          field("totalAmount", &M::totalAmount),
                          field("amount", &M::amount)};
    }
    // Copied from an invoice, with its arising date.
    static InvoiceEditRequest from(const InvoiceResponse& invoice);
    QByteArray toJsonText() const;
};

// The buyer query of the invoice editor's picker: the customer list's query, written by the same
// encoder.
using CustomerParam = kmt::CustomerParam;

// The picker asks customers (type 1), so all five keys always go with a value.
inline CustomerParam buyerQuery() {
    CustomerParam query;
    query.type = 1;
    return query;
}

// A buyer of the invoice editor's picker: the customer package's customer record, read only here.
using CustomerResponse = kmt::customer::CustomerResponse;

// The status label of an invoice: its kind (1, -1, -2 or 0), its translated title and colours.
struct InvoiceTCTStatus {
    int status = 0;
    QString title;
    QColor textColor;
    QColor backgroundColor;
};

// What a status chip draws.
struct InvoiceStatus {
    Q_GADGET
    QML_VALUE_TYPE(invoiceStatus)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QColor textColor MEMBER textColor)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(int width READ chipWidth)
public:
    QString title;
    QColor textColor;
    QColor backgroundColor;

    static InvoiceStatus from(const InvoiceTCTStatus& status) {
        InvoiceStatus out;
        out.title = status.title;
        out.textColor = status.textColor;
        out.backgroundColor = status.backgroundColor;
        return out;
    }
    // The chip is 50 wide plus 5 for each character of the title.
    static int widthFor(const QString& title) { return 50 + 5 * int(title.size()); }
    int chipWidth() const { return widthFor(title); }
    bool operator==(const InvoiceStatus&) const = default;
};

} // namespace kmt::invoice

Q_DECLARE_METATYPE(kmt::invoice::InvoiceResponse)
Q_DECLARE_METATYPE(kmt::invoice::ProductInvoice)
Q_DECLARE_METATYPE(kmt::invoice::InvoiceStatus)
