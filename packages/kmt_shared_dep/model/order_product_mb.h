#pragma once

// One line of an order. The same record is the catalogue entry of the order page's product grid
// (a product read straight into a line of quantity 1), a gift line nested in a line
// (`voucherProducts`) and a product of a voucher's product group.

#include "kmt_core/utils/model_fields.h"
#include "kmt_shared_dep/model/conditions.h"
#include "kmt_shared_dep/model/processing_area_model.h"
#include "kmt_shared_dep/model/product_groups.h"
#include "kmt_shared_dep/model/product_topping_mb.h"

#include <QMap>
#include <QVariant>

namespace kmt {

// Kinds of line (`feature`), as the order arithmetic marks them.
namespace LineFeature {
constexpr int product = 1;  // a product sold
constexpr int gift = 2;     // a gift of a promotion
constexpr int discount = 3; // the order's discount and voucher lines
constexpr int vatNote = 4;  // the VAT-reduction note line
} // namespace LineFeature

// A default-constructed line is a new line; set the fields it is given one by one (g++ 12 warns
// about designated initialisers that leave fields out). A line read from JSON differs from a new one in three
// places: `comId` reads 0, `listCondition` an empty list, and `unitPrice` falls back to "salePrice", then 0.
//
// `quantity`, `totalQuantity`, `isSelected`, `totalAmountTopping`, `totalAmountMax` and
// `amountTopping` are what views follow: whoever holds the line (a list model, a controller)
// signals their change.
struct OrderProductMB {
    Q_GADGET
    Q_PROPERTY(QVariant id READ qmlId)
    Q_PROPERTY(qint64 productProductUnitId MEMBER productProductUnitId)
    Q_PROPERTY(QString productCode MEMBER productCode)
    Q_PROPERTY(QString productName MEMBER productName)
    Q_PROPERTY(QVariant unitId READ qmlUnitId)
    Q_PROPERTY(QVariant unit READ qmlUnit)
    Q_PROPERTY(QVariant unitPrice READ qmlUnitPrice)
    Q_PROPERTY(double salePrice MEMBER salePrice)
    Q_PROPERTY(int vatRate MEMBER vatRate)
    Q_PROPERTY(int discountVatRate MEMBER discountVatRate)
    Q_PROPERTY(double totalDiscount MEMBER totalDiscount)
    Q_PROPERTY(double displayTotalDiscount MEMBER displayTotalDiscount)
    Q_PROPERTY(double inventoryCount MEMBER inventoryCount)
    Q_PROPERTY(bool inventoryTracking MEMBER inventoryTracking)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(int feature MEMBER feature)
    Q_PROPERTY(double quantity MEMBER quantity)
    Q_PROPERTY(double totalQuantity MEMBER totalQuantity)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
    Q_PROPERTY(QVariant discountPercent READ qmlDiscountPercent)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(double totalAmount MEMBER totalAmount)
    Q_PROPERTY(double totalPreTax MEMBER totalPreTax)
    Q_PROPERTY(double discountAmount MEMBER discountAmount)
    Q_PROPERTY(double vatAmount MEMBER vatAmount)
    Q_PROPERTY(int position MEMBER position)
    Q_PROPERTY(bool isAddProduct MEMBER isAddProduct)
    Q_PROPERTY(double totalAmountTopping MEMBER totalAmountTopping)
    Q_PROPERTY(double totalAmountMax MEMBER totalAmountMax)
    Q_PROPERTY(double amountTopping MEMBER amountTopping)
    Q_PROPERTY(bool haveTopping MEMBER haveTopping)
    Q_PROPERTY(bool isTopping MEMBER isTopping)
    Q_PROPERTY(bool isPromotion MEMBER isPromotion)
    Q_PROPERTY(bool isKitchenFlow MEMBER isKitchenFlow)
    Q_PROPERTY(QVariantList toppings READ qmlToppings)
    Q_PROPERTY(double notifiedQuantity MEMBER notifiedQuantity)
    Q_PROPERTY(QVariant processingAreaName READ qmlProcessingAreaName)
    Q_PROPERTY(QVariantList voucherProducts READ qmlVoucherProducts)

public:
    std::optional<qint64> id;
    qint64 productProductUnitId = 0;
    std::optional<qint64> productId;
    qint64 comId = 1;
    QString productCode;
    QString code2;
    QString productName;
    std::optional<qint64> unitId;
    std::optional<qint64> groupId;
    std::optional<QString> unit;
    std::optional<double> unitPrice;
    double purchasePrice = 0;
    double salePrice = 0;
    QString barcode;
    QString barcode2;
    int vatRate = -1;
    int discountVatRate = 0;
    double totalDiscount = 0;
    double displayTotalDiscount = 0;
    double inventoryCount = 0;
    QString description;
    bool active = false;
    QString imageUrl;
    QList<ProductGroups> groups;
    bool inventoryTracking = false;
    int feature = LineFeature::product;
    std::optional<bool> haveDiscountVat;
    double quantity = 1;
    double totalQuantity = 0;
    bool isSelected = false;
    std::optional<int> discountPercent; // read from "discount_percent", never written
    double amount = 0;
    double totalAmount = 0;
    double totalPreTax = 0;
    double discountAmount = 0;
    double vatAmount = 0;
    int position = 0;          // read, never written
    bool isAddProduct = false; // read, never written
    double totalAmountTopping = 0;
    double totalAmountMax = 0;
    double amountTopping = 0;
    bool haveTopping = false;
    bool isTopping = false;
    bool isPromotion = false;
    std::optional<qint64> parentProductId;
    qint64 idUpdateTopping = 0;
    bool isKitchenFlow = false; // not in JSON
    bool requiredOptional = false;
    QList<ProductToppingMB> toppings;
    qint64 idProductOffline = 0; // read, never written
    double notifiedQuantity = 0;
    double processingQuantity = 0;
    double processedQuantity = 0;
    double canceledQuantity = 0;
    double deliveredQuantity = 0;
    std::optional<ProcessingAreaModel> processingArea;
    std::optional<Conditions> conditions;
    std::optional<QList<Conditions>> listCondition;
    QList<OrderProductMB> voucherProducts;
    std::optional<qint64> idAddPromotion;
    qint64 idOld = 0;
    bool isDefault = false;
    bool isPrimary = false;
    std::optional<qint64> voucherId = 0;
    std::optional<double> returnQuantity = 0;

    static constexpr auto fields() {
        using M = OrderProductMB;
        return std::tuple{field("id", &M::id),
                          field("productProductUnitId", &M::productProductUnitId),
                          field("productId", &M::productId),
                          field("comId", &M::comId).orEmpty(),
                          field("productCode", &M::productCode),
                          field("code2", &M::code2),
                          field("productName", &M::productName),
                          field("unitId", &M::unitId),
                          field("groupId", &M::groupId),
                          field("unitPrice", &M::unitPrice),
                          field("unit", &M::unit),
                          field("purchasePrice", &M::purchasePrice),
                          field("salePrice", &M::salePrice),
                          field("barcode", &M::barcode),
                          field("barcode2", &M::barcode2),
                          field("vatRate", &M::vatRate),
                          field("discountVatRate", &M::discountVatRate),
                          field("totalDiscount", &M::totalDiscount),
                          field("displayTotalDiscount", &M::displayTotalDiscount),
                          field("inventoryCount", &M::inventoryCount),
                          field("description", &M::description),
                          field("active", &M::active),
                          field("imageUrl", &M::imageUrl),
                          field("groups", &M::groups),
                          field("inventoryTracking", &M::inventoryTracking),
                          field("feature", &M::feature),
                          field("haveDiscountVat", &M::haveDiscountVat),
                          field("isSelected", &M::isSelected),
                          field("quantity", &M::quantity),
                          field("totalQuantity", &M::totalQuantity),
                          field("discount_percent", &M::discountPercent).readOnly(),
                          field("amount", &M::amount),
                          field("totalAmount", &M::totalAmount),
                          field("totalPreTax", &M::totalPreTax),
                          field("discountAmount", &M::discountAmount),
                          field("vatAmount", &M::vatAmount),
                          field("position", &M::position).readOnly(),
                          field("isAddProduct", &M::isAddProduct).readOnly(),
                          field("totalAmountTopping", &M::totalAmountTopping),
                          field("totalAmountMax", &M::totalAmountMax),
                          field("amountTopping", &M::amountTopping),
                          field("haveTopping", &M::haveTopping),
                          field("parentProductId", &M::parentProductId),
                          field("idUpdateTopping", &M::idUpdateTopping),
                          field("isTopping", &M::isTopping),
                          field("isPromotion", &M::isPromotion),
                          field(&M::isKitchenFlow),
                          field("requiredOptional", &M::requiredOptional),
                          field("toppings", &M::toppings),
                          field("idProductOffline", &M::idProductOffline).readOnly(),
                          field("notifiedQuantity", &M::notifiedQuantity),
                          field("processingQuantity", &M::processingQuantity),
                          field("processedQuantity", &M::processedQuantity),
                          field("canceledQuantity", &M::canceledQuantity),
                          field("deliveredQuantity", &M::deliveredQuantity),
                          field("processingArea", &M::processingArea),
                          field("conditions", &M::conditions),
                          field("listCondition", &M::listCondition).orEmpty(),
                          field("idAddPromotion", &M::idAddPromotion),
                          field("idOld", &M::idOld),
                          field("voucherProducts", &M::voucherProducts),
                          field("isDefault", &M::isDefault),
                          field("isPrimary", &M::isPrimary),
                          field("voucherId", &M::voucherId).orEmpty(),
                          field("returnQuantity", &M::returnQuantity).orEmpty()};
    }

    // Read by the fields, except that a missing "unitPrice" falls back to "salePrice".
    static OrderProductMB fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    // A topping with this line's figures: its price is the line's sale price, its quantity the
    // line's current quantity, and it has no id.
    ProductToppingMB mapToProductToppingMB() const;
    // The bill form of a gift line: its price is the line's sale price; the processing area stays.
    VoucherProductMB mapToVoucherProductMB() const;

    bool operator==(const OrderProductMB&) const;

    QVariant qmlId() const;
    QVariant qmlUnitId() const;
    QVariant qmlUnit() const;
    QVariant qmlUnitPrice() const;
    QVariant qmlDiscountPercent() const;
    QVariant qmlProcessingAreaName() const;
    QVariantList qmlToppings() const;
    QVariantList qmlVoucherProducts() const;
};

// The kitchen quantities of a list of lines, by product unit: the current quantity of every line
// and gift line of kind 1 or 2 that has a processing area. Toppings never count. Comparing the map
// of an order as opened with the map after an edit tells which dishes were added, increased,
// decreased or removed.
QMap<qint64, double> toMapQuantity(const QList<OrderProductMB>& lines);

} // namespace kmt
