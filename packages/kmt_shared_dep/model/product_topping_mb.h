#pragma once

// The slim line records that hang off an order line: a topping chosen for it (ProductToppingMB)
// and a gift line of a promotion in the server's bill form (VoucherProductMB). Inside an order
// being edited gifts are full OrderProductMB lines; mapToOrderProductMB and
// OrderProductMB::mapToProductToppingMB / mapToVoucherProductMB convert between the forms
// (include order_product_mb.h to call them).

#include "kmt_core/utils/model_fields.h"
#include "kmt_shared_dep/model/processing_area_model.h"

#include <QVariant>

namespace kmt {

struct OrderProductMB;

// The figures a topping and a gift line share, read and written under the same keys.
struct ToppingFigures {
    std::optional<qint64> id;
    qint64 productProductUnitId = 0;
    std::optional<qint64> productId;
    QString productName;
    QString productCode;
    double quantity = 0;
    double displayQuantity = 0;
    std::optional<qint64> unitId;
    std::optional<QString> unit;
    std::optional<double> unitPrice;
    double amount = 0;
    double discountAmount = 0;
    double totalPreTax = 0;
    int vatRate = 0;
    int discountVatRate = 0;
    double totalDiscount = 0;
    double vatAmount = 0;
    double totalAmount = 0;
    int feature = 0;
    int position = 0;
    QString imageUrl;
    bool isTopping = false;
    std::optional<qint64> parentProductId;
    bool inventoryTracking = false;
    double inventoryCount = 0;

    static constexpr auto fields() {
        using M = ToppingFigures;
        return std::tuple{field("id", &M::id),
                          field("productProductUnitId", &M::productProductUnitId),
                          field("productId", &M::productId),
                          field("productName", &M::productName),
                          field("productCode", &M::productCode),
                          field("quantity", &M::quantity),
                          field("displayQuantity", &M::displayQuantity),
                          field("unitId", &M::unitId),
                          field("unit", &M::unit),
                          field("unitPrice", &M::unitPrice),
                          field("amount", &M::amount),
                          field("discountAmount", &M::discountAmount),
                          field("totalPreTax", &M::totalPreTax),
                          field("vatRate", &M::vatRate),
                          field("discountVatRate", &M::discountVatRate),
                          field("totalDiscount", &M::totalDiscount),
                          field("vatAmount", &M::vatAmount),
                          field("totalAmount", &M::totalAmount),
                          field("feature", &M::feature),
                          field("position", &M::position),
                          field("imageUrl", &M::imageUrl),
                          field("isTopping", &M::isTopping),
                          field("parentProductId", &M::parentProductId),
                          field("inventoryTracking", &M::inventoryTracking),
                          field("inventoryCount", &M::inventoryCount)};
    }

    bool operator==(const ToppingFigures&) const;
};

// A topping of an order line. `quantity` is per unit of its line: the request that saves the bill
// multiplies it by the line's quantity.
struct ProductToppingMB : ToppingFigures {
    Q_GADGET
    Q_PROPERTY(QString productName MEMBER productName)
    Q_PROPERTY(QString productCode MEMBER productCode)
    Q_PROPERTY(qint64 productProductUnitId MEMBER productProductUnitId)
    Q_PROPERTY(double quantity MEMBER quantity)
    Q_PROPERTY(double displayQuantity MEMBER displayQuantity)
    Q_PROPERTY(QVariant unit READ qmlUnit)
    Q_PROPERTY(QVariant unitPrice READ qmlUnitPrice)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(double totalAmount MEMBER totalAmount)
    Q_PROPERTY(int vatRate MEMBER vatRate)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)

public:
    static ProductToppingMB fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // A new selected order line with this topping's figures; its price is the topping's unit price.
    OrderProductMB mapToOrderProductMB() const;
    bool operator==(const ProductToppingMB&) const;

    QVariant qmlUnit() const { return unit ? QVariant(*unit) : QVariant(); }
    QVariant qmlUnitPrice() const { return unitPrice ? QVariant(*unitPrice) : QVariant(); }
};

// A gift line of a promotion as the server's bill line carries it: the topping's fields with
// `isPromotion`, the voucher that gave it and the processing area that prepares it.
struct VoucherProductMB : ToppingFigures {
    bool isPromotion = false;
    qint64 voucherId = 0;
    std::optional<ProcessingAreaModel> processingArea;

    // The topping's fields with "isPromotion" after "isTopping", then the voucher and the area.
    static constexpr auto fields() {
        using M = VoucherProductMB;
        return std::tuple{field("id", &M::id),
                          field("productProductUnitId", &M::productProductUnitId),
                          field("productId", &M::productId),
                          field("productName", &M::productName),
                          field("productCode", &M::productCode),
                          field("quantity", &M::quantity),
                          field("displayQuantity", &M::displayQuantity),
                          field("unitId", &M::unitId),
                          field("unit", &M::unit),
                          field("unitPrice", &M::unitPrice),
                          field("amount", &M::amount),
                          field("discountAmount", &M::discountAmount),
                          field("totalPreTax", &M::totalPreTax),
                          field("vatRate", &M::vatRate),
                          field("discountVatRate", &M::discountVatRate),
                          field("totalDiscount", &M::totalDiscount),
                          field("vatAmount", &M::vatAmount),
                          field("totalAmount", &M::totalAmount),
                          field("feature", &M::feature),
                          field("position", &M::position),
                          field("imageUrl", &M::imageUrl),
                          field("isTopping", &M::isTopping),
                          field("isPromotion", &M::isPromotion),
                          field("parentProductId", &M::parentProductId),
                          field("inventoryTracking", &M::inventoryTracking),
                          field("inventoryCount", &M::inventoryCount),
                          field("voucherId", &M::voucherId),
                          field("processingArea", &M::processingArea)};
    }

    static VoucherProductMB fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // A new selected order line with this gift's figures, voucher and processing area.
    OrderProductMB mapToOrderProductMB() const;
    bool operator==(const VoucherProductMB&) const;
};

} // namespace kmt
