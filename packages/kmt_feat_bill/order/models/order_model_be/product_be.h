#pragma once

#include "kmt_core/utils/model_fields.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/model/processing_area_model.h"
#include "kmt_shared_dep/model/product_topping_mb.h"

namespace kmt::bill {

// The codes of the special catalogue lines that travel among a bill's lines, compared exactly.
namespace SpecialCode {
inline const QString voucher = QStringLiteral("SP1");        // the voucher discount
inline const QString orderDiscount = QStringLiteral("SPCK"); // the order-level discount
inline const QString vatNote = QStringLiteral("SPGC");       // the VAT-reduction note
} // namespace SpecialCode

// One line of a server bill.
struct ProductBE {
    std::optional<qint64> id;
    qint64 productProductUnitId = 0;
    std::optional<qint64> productId;
    QString productName;
    QString productCode;
    double quantity = 0;
    std::optional<qint64> unitId;
    std::optional<QString> unit;
    std::optional<double> unitPrice;
    double amount = 0;
    double displayAmount = 0;
    double discountAmount = 0;
    int discountVatRate = 0;
    double totalDiscount = 0;
    double displayTotalDiscount = 0;
    double totalPreTax = 0;
    int vatRate = 0;
    double vatAmount = 0;
    double totalAmount = 0;
    int feature = 0;
    int position = 0;
    QString imageUrl;
    bool isTopping = false;
    std::optional<qint64> parentProductId;
    bool haveTopping = false;
    bool inventoryTracking = false;
    double inventoryCount = 0;
    QList<ProductToppingMB> toppings;
    double notifiedQuantity = 0;
    double processingQuantity = 0;
    double processedQuantity = 0;
    double canceledQuantity = 0;
    double deliveredQuantity = 0;
    std::optional<ProcessingAreaModel> processingArea;
    // Read as an empty list when missing; a line built in code without a list writes null.
    std::optional<QList<VoucherProductMB>> voucherProducts;
    bool isDefault = false;
    // Taken as it comes: its kind is checked only when the line becomes an order line.
    QJsonValue voucherId = 0;

    static constexpr auto fields() {
        using M = ProductBE;
        return std::tuple{field("id", &M::id),
                          field("productProductUnitId", &M::productProductUnitId),
                          field("productId", &M::productId),
                          field("productName", &M::productName),
                          field("productCode", &M::productCode),
                          field("quantity", &M::quantity),
                          field("unitId", &M::unitId),
                          field("unit", &M::unit),
                          field("unitPrice", &M::unitPrice),
                          field("amount", &M::amount),
                          field("displayAmount", &M::displayAmount),
                          field("discountAmount", &M::discountAmount),
                          field("discountVatRate", &M::discountVatRate),
                          field("totalDiscount", &M::totalDiscount),
                          field("displayTotalDiscount", &M::displayTotalDiscount),
                          field("totalPreTax", &M::totalPreTax),
                          field("vatRate", &M::vatRate),
                          field("vatAmount", &M::vatAmount),
                          field("totalAmount", &M::totalAmount),
                          field("feature", &M::feature),
                          field("position", &M::position),
                          field("imageUrl", &M::imageUrl),
                          field("isTopping", &M::isTopping),
                          field("parentProductId", &M::parentProductId),
                          field("haveTopping", &M::haveTopping),
                          field("inventoryTracking", &M::inventoryTracking),
                          field("inventoryCount", &M::inventoryCount),
                          field("toppings", &M::toppings),
                          field("notifiedQuantity", &M::notifiedQuantity),
                          field("processingQuantity", &M::processingQuantity),
                          field("processedQuantity", &M::processedQuantity),
                          field("canceledQuantity", &M::canceledQuantity),
                          field("deliveredQuantity", &M::deliveredQuantity),
                          field("processingArea", &M::processingArea),
                          field("voucherProducts", &M::voucherProducts).orEmpty(),
                          field("isDefault", &M::isDefault),
                          field("voucherId", &M::voucherId)};
    }

    static ProductBE fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const ProductBE&) const;

    // The voucher id as a whole number; throws JsonError when the server sent anything else.
    qint64 voucherIdValue() const;

    // The order line of this bill line: selected, discount percent 0, its sale price the bill's
    // unit price (0 when none), the amount shown the bill's displayAmount. Throws JsonError when
    // the voucher id is not a whole number.
    OrderProductMB mapToOrderProductMB() const;
};

// The bill line of an order line (the image address is not sent).
ProductBE mapToOrderProductRequest(const OrderProductMB& line);

} // namespace kmt::bill
