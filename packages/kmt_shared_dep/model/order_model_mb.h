#pragma once

// The order (bill) as every feature passes it around: the order page, the order arithmetic, the
// offline store, the bill list and detail, the tables page and printing all share this record.
// It computes nothing; the order arithmetic keeps its totals current.

#include "kmt_core/utils/model_fields.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/model/payment_mb.h"
#include "kmt_shared_dep/model/vat_model.h"
#include "kmt_shared_dep/model/voucher.h"

namespace kmt {

// A default-constructed order is a new order (without a line list). An order read from JSON differs from a
// new one in that `code` reads "", `areaId` and `userId` 0, and `products` an empty list when missing.
//
// Five fields never travel in JSON (`vatRateVoucher`, `voucherAmount`, `discountVatRateOrder`,
// `discountAmountOrder`, `discountPercentOrder`): a copy through JSON comes back without them.
// When `discountPercentOrder` is set, `discountAmountOrder` is the discount base times it / 100;
// otherwise it is an amount typed directly.
struct OrderModelMB {
    Q_GADGET
    Q_PROPERTY(QVariant id READ qmlId)
    Q_PROPERTY(QString code READ qmlCode)
    Q_PROPERTY(QString code2 MEMBER code2)
    Q_PROPERTY(QString customerName MEMBER customerName)
    Q_PROPERTY(QString buyerName MEMBER buyerName)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString areaName MEMBER areaName)
    Q_PROPERTY(QString areaUnitName MEMBER areaUnitName)
    Q_PROPERTY(QVariant billDate READ qmlBillDate)
    Q_PROPERTY(int deliveryType MEMBER deliveryType)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(double quantity MEMBER quantity)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(double productDiscountAmount MEMBER productDiscountAmount)
    Q_PROPERTY(double discountAmount MEMBER discountAmount)
    Q_PROPERTY(double totalPreTax MEMBER totalPreTax)
    Q_PROPERTY(int vatRate MEMBER vatRate)
    Q_PROPERTY(double vatAmount MEMBER vatAmount)
    Q_PROPERTY(double totalAmount MEMBER totalAmount)
    Q_PROPERTY(QVariant discountVatAmount READ qmlDiscountVatAmount)

public:
    std::optional<qint64> id; // none until the server saved the bill
    std::optional<PaymentMB> payment;
    std::optional<QList<OrderProductMB>> products;
    std::optional<QString> code;
    QString code2;
    qint64 comId = 0;
    std::optional<QDateTime> createTime;
    std::optional<qint64> areaId;
    std::optional<qint64> areaUnitId; // the table
    std::optional<qint64> reservationId;
    qint64 customerId = 0; // 0: no customer
    QString customerName;
    QString taxAuthorityCode;
    std::optional<QString> billDate;
    int deliveryType = 0;
    double discountAmount = 0;
    double totalPreTax = 0;
    int vatRate = VatModel::notSet;
    double vatAmount = 0;
    double quantity = 0;
    double amount = 0;
    double totalAmount = 0;
    int status = 0;
    int statusInvoice = 0;
    QString invoiceErrorMessage;
    std::optional<qint64> userId;
    int typeInv = 0;
    double productDiscountAmount = 0;
    QString areaName;
    QString areaUnitName;
    QString description;
    bool isReprint = false;        // printed again from a saved bill
    bool keyFromTablePage = false; // read by the tables page when it decides to reopen the order
    std::optional<int> discountVatRate;
    std::optional<double> discountVatAmount;
    std::optional<int> vatRateVoucher;         // not in JSON
    std::optional<double> voucherAmount;       // not in JSON
    std::optional<int> discountVatRateOrder;   // not in JSON
    std::optional<double> discountAmountOrder; // not in JSON
    std::optional<int> discountPercentOrder;   // not in JSON
    std::optional<bool> haveDiscountVat;
    QString buyerName;
    QList<Voucher> vouchers;

    static constexpr auto fields() {
        using M = OrderModelMB;
        return std::tuple{field("id", &M::id),
                          field("payment", &M::payment),
                          field("products", &M::products).orEmpty().noneAsEmpty(),
                          field("code", &M::code).orEmpty(),
                          field("code2", &M::code2),
                          field("comId", &M::comId),
                          field("createTime", &M::createTime),
                          field("areaId", &M::areaId).orEmpty(),
                          field("areaUnitId", &M::areaUnitId),
                          field("reservationId", &M::reservationId),
                          field("customerId", &M::customerId),
                          field("customerName", &M::customerName),
                          field("buyerName", &M::buyerName),
                          field("taxAuthorityCode", &M::taxAuthorityCode),
                          field("billDate", &M::billDate),
                          field("deliveryType", &M::deliveryType),
                          field("discountAmount", &M::discountAmount),
                          field("totalPreTax", &M::totalPreTax),
                          field("vatRate", &M::vatRate),
                          field("vatAmount", &M::vatAmount),
                          field("amount", &M::amount),
                          field("quantity", &M::quantity),
                          field("totalAmount", &M::totalAmount),
                          field("status", &M::status),
                          field("statusInvoice", &M::statusInvoice),
                          field("invoiceErrorMessage", &M::invoiceErrorMessage),
                          field("userId", &M::userId).orEmpty(),
                          field("typeInv", &M::typeInv),
                          field("productDiscountAmount", &M::productDiscountAmount),
                          field("areaName", &M::areaName),
                          field("areaUnitName", &M::areaUnitName),
                          field("description", &M::description),
                          field("isReprint", &M::isReprint),
                          field("keyFromTablePage", &M::keyFromTablePage),
                          field("haveDiscountVat", &M::haveDiscountVat),
                          field("discountVatRate", &M::discountVatRate),
                          field("discountVatAmount", &M::discountVatAmount),
                          field("vouchers", &M::vouchers),
                          field(&M::vatRateVoucher),
                          field(&M::voucherAmount),
                          field(&M::discountVatRateOrder),
                          field(&M::discountAmountOrder),
                          field(&M::discountPercentOrder)};
    }

    static OrderModelMB fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // The JSON text of toJson(), keys in the order above, written without building a tree.
    QByteArray toJsonText() const;

    // The order's JSON text. Equal orders give equal text, so comparing the text taken when an
    // order is opened with the current one tells whether anything that is saved has changed.
    QByteArray fingerprint() const;

    // The lines, or none when the order has no line list yet.
    const QList<OrderProductMB>& lines() const;

    bool operator==(const OrderModelMB&) const;

    QVariant qmlId() const;
    QString qmlCode() const { return code.value_or(QString()); }
    QVariant qmlBillDate() const;
    QVariant qmlDiscountVatAmount() const;
};

} // namespace kmt
