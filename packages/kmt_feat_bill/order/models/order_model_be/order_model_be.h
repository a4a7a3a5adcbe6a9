#pragma once

// The bill as the server receives and returns it: the body of the create and update calls, the
// data of their answers and of the bill detail. The order screens never work on it directly;
// mapToOrderModelMB turns it into the shared order.

#include "kmt_core/utils/micro_date_time.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_bill/order/models/customer_card.h"
#include "kmt_feat_bill/order/models/order_model_be/payment_be.h"
#include "kmt_feat_bill/order/models/order_model_be/product_be.h"
#include "kmt_shared_dep/model/order_model_mb.h"
#include "kmt_shared_dep/model/voucher.h"

namespace kmt::bill {

// Reading: missing and null keys take the defaults below; a value of another kind fails the whole
// read, except "createTime", where a text that is no date-time reads as no time. Writing keeps the
// server's key order (json::toText); `isReprint` and `errorMessage` never travel in JSON.
struct OrderModelBE {
    std::optional<qint64> id; // none for a bill being created
    QString code;
    QString code2;
    qint64 comId = 0;
    int status = 0;
    qint64 customerId = 0;
    QString customerName;
    std::optional<QString> buyerName;
    qint64 creatorId = 0;
    QString creatorName;
    std::optional<MicroDateTime> createTime;
    int deliveryType = 0;
    double quantity = 0;
    double amount = 0;
    double discountAmount = 0;
    double totalPreTax = 0;
    int vatRate = 0;
    double vatAmount = 0;
    double totalAmount = 0;
    std::optional<qint64> areaUnitId;
    QString areaName;
    QString areaUnitName;
    QString taxAuthorityCode;
    std::optional<qint64> reservationId;
    int typeInv = 0;
    double productDiscountAmount = 0;
    QString description;
    std::optional<QString> billDate; // passed through as the server gives it
    std::optional<PaymentBE> payment;
    QList<ProductBE> products;
    bool isReprint = false;              // printed again from the bill detail
    std::optional<QString> errorMessage; // an offline bill's sync error
    std::optional<int> statusInvoice;
    std::optional<double> discountVatAmount;
    std::optional<int> discountVatRate;
    std::optional<bool> haveDiscountVat;
    QList<Voucher> vouchers;
    std::optional<CustomerCard> customerCard;

    // The JSON keys in the server's order; the two local fields last.
    static constexpr auto fields() {
        using M = OrderModelBE;
        return std::tuple{field("id", &M::id),
                          field("code", &M::code),
                          field("code2", &M::code2),
                          field("comId", &M::comId),
                          field("status", &M::status),
                          field("customerId", &M::customerId),
                          field("customerName", &M::customerName),
                          field("buyerName", &M::buyerName),
                          field("creatorId", &M::creatorId),
                          field("creatorName", &M::creatorName),
                          field("createTime", &M::createTime),
                          field("deliveryType", &M::deliveryType),
                          field("quantity", &M::quantity),
                          field("amount", &M::amount),
                          field("discountAmount", &M::discountAmount),
                          field("totalPreTax", &M::totalPreTax),
                          field("vatRate", &M::vatRate),
                          field("vatAmount", &M::vatAmount),
                          field("totalAmount", &M::totalAmount),
                          field("areaUnitId", &M::areaUnitId),
                          field("areaName", &M::areaName),
                          field("areaUnitName", &M::areaUnitName),
                          field("taxAuthorityCode", &M::taxAuthorityCode),
                          field("reservationId", &M::reservationId),
                          field("typeInv", &M::typeInv),
                          field("productDiscountAmount", &M::productDiscountAmount),
                          field("description", &M::description),
                          field("billDate", &M::billDate),
                          field("statusInvoice", &M::statusInvoice),
                          field("haveDiscountVat", &M::haveDiscountVat),
                          field("discountVatRate", &M::discountVatRate),
                          field("discountVatAmount", &M::discountVatAmount),
                          field("payment", &M::payment),
                          field("products", &M::products),
                          field("vouchers", &M::vouchers),
                          field("customerCard", &M::customerCard),
                          field(&M::isReprint),
                          field(&M::errorMessage)};
    }

    static OrderModelBE fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // The JSON text in the server's key order, nested records included.
    QByteArray toJsonText() const;
    bool operator==(const OrderModelBE&) const;

    // The shared order of this bill. The special lines stay among its lines; the voucher line
    // ("SP1") gives vatRateVoucher, the first order-discount line ("SPCK") discountAmountOrder and
    // discountVatRateOrder. Throws JsonError when a line's voucher id is not a whole number.
    OrderModelMB mapToOrderModelMB() const;
};

} // namespace kmt::bill
