#pragma once

#include "kmt_core/base_repository/multipart_form.h"
#include "kmt_core/utils/json_bytes_fwd.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_product/models/product_group_models.h"
#include "kmt_shared_dep/model/processing_area_model.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kmt::product {

// One unit of the company's shared unit list.
struct UnitResponse {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
public:
    qint64 id = 0;
    qint64 comId = 0;
    QString name;
    QString description;

    static constexpr auto fields() {
        using M = UnitResponse;
        return std::tuple{field("id", &M::id), field("comId", &M::comId), field("name", &M::name),
                          field("description", &M::description)};
    }
    static UnitResponse fromJson(const QJsonObject& json) { return json::readModel<UnitResponse>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const UnitResponse& other) const { return fields::equal(*this, other); }
};

// A topping attached to a product, sent back on a save.
struct ToppingOfProductRequest {
    std::optional<qint64> id;
    std::optional<bool> isTopping;

    static constexpr auto fields() {
        using M = ToppingOfProductRequest;
        return std::tuple{field("id", &M::id), field("isTopping", &M::isTopping)};
    }
};

// A topping offered with a product, as the product calls return it.
struct ToppingOfProductResponseList {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> imageUrl;
    std::optional<double> salePrice;
    // The server's flag of the entry, sent back unchanged.
    std::optional<bool> isTopping;
    bool isSelected = false;

    static constexpr auto fields() {
        using M = ToppingOfProductResponseList;
        return std::tuple{field("id", &M::id),
                          field("name", &M::name),
                          field("imageUrl", &M::imageUrl),
                          field("salePrice", &M::salePrice),
                          field("isTopping", &M::isTopping),
                          field(&M::isSelected)};
    }
    // fromJson is readModel alone: read field by field from a reply's bytes (json_bytes.h).
    static constexpr bool kReadsAsDeclared = true;
    static ToppingOfProductResponseList fromJson(const QJsonObject& json) {
        return json::readModel<ToppingOfProductResponseList>(json);
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const ToppingOfProductResponseList& other) const { return fields::equal(*this, other); }
    ToppingOfProductRequest mapToToppingOfProductRequest() const { return {id, isTopping}; }
};

struct ConversionUnitForm;
struct ConversionUnitListForm;

// One extra sale unit of a product. Every field but the rate stays absent when its key is.
// The rate is read from the text form of whatever stands under "convertRate" (a number or a
// text holding one); a unit without a readable rate fails the whole read, since a unit skipped
// here would be dropped from the product at its next save.
struct ConversionUnit {
    std::optional<QString> barcode;
    std::optional<qint64> id;
    double convertRate = 0;
    // 0 multiply, 1 divide.
    std::optional<int> formula;
    std::optional<double> purchasePrice;
    std::optional<double> salePrice;
    std::optional<bool> directSale;
    std::optional<QString> description;
    std::optional<bool> isPrimary;
    std::optional<QString> unitName;
    std::optional<qint64> productUnitId;
    std::optional<double> onHand;
    std::optional<ProcessingAreaModel> processingArea;

    static constexpr auto fields() {
        using M = ConversionUnit;
        return std::tuple{field("barcode", &M::barcode),
                          field("id", &M::id),
                          field("convertRate", &M::convertRate),
                          field("formula", &M::formula),
                          field("purchasePrice", &M::purchasePrice),
                          field("salePrice", &M::salePrice),
                          field("directSale", &M::directSale),
                          field("description", &M::description),
                          field("isPrimary", &M::isPrimary),
                          field("unitName", &M::unitName),
                          field("productUnitId", &M::productUnitId),
                          field("onHand", &M::onHand),
                          field("processingArea", &M::processingArea)};
    }
    // Throws JsonError (also for a missing or unreadable "convertRate").
    static ConversionUnit fromJson(const QJsonObject& json);
    // The same reading straight from a reply's bytes (json_bytes.h).
    static ConversionUnit fromJsonBytes(const json::BytesValue& o);
    bool operator==(const ConversionUnit& other) const { return fields::equal(*this, other); }

    // The form writer (the product's save): prices 0.0 when absent, the area as its id.
    ConversionUnitForm form() const;
    QJsonObject toJson() const;
    // The list writer: prices 0.0 when absent, the area as an object, "isPrimary" kept.
    ConversionUnitListForm listForm() const;
    QJsonObject toJsonConvert() const;
};

// ConversionUnit as the product form sends it, in the form's key order.
struct ConversionUnitForm {
    std::optional<qint64> id;
    std::optional<QString> unitName;
    double convertRate = 0;
    std::optional<int> formula;
    double purchasePrice = 0;
    std::optional<QString> barcode;
    double salePrice = 0;
    std::optional<bool> directSale;
    std::optional<QString> description;
    std::optional<qint64> productUnitId;
    std::optional<double> onHand;
    std::optional<qint64> processingArea;

    static constexpr auto fields() {
        using M = ConversionUnitForm;
        return std::tuple{field("id", &M::id),
                          field("unitName", &M::unitName),
                          field("convertRate", &M::convertRate),
                          field("formula", &M::formula),
                          field("purchasePrice", &M::purchasePrice),
                          field("barcode", &M::barcode),
                          field("salePrice", &M::salePrice),
                          field("directSale", &M::directSale),
                          field("description", &M::description),
                          field("productUnitId", &M::productUnitId),
                          field("onHand", &M::onHand),
                          field("processingArea", &M::processingArea)};
    }
};

// ConversionUnit as the product records write it, in that key order.
struct ConversionUnitListForm {
    std::optional<qint64> id;
    std::optional<qint64> productUnitId;
    std::optional<QString> unitName;
    double convertRate = 0;
    std::optional<int> formula;
    std::optional<QString> barcode;
    double purchasePrice = 0;
    double salePrice = 0;
    std::optional<bool> directSale;
    std::optional<QString> description;
    std::optional<bool> isPrimary;
    std::optional<double> onHand;
    std::optional<ProcessingAreaModel> processingArea;

    static constexpr auto fields() {
        using M = ConversionUnitListForm;
        return std::tuple{field("id", &M::id),
                          field("productUnitId", &M::productUnitId),
                          field("unitName", &M::unitName),
                          field("convertRate", &M::convertRate),
                          field("formula", &M::formula),
                          field("barcode", &M::barcode),
                          field("purchasePrice", &M::purchasePrice),
                          field("salePrice", &M::salePrice),
                          field("directSale", &M::directSale),
                          field("description", &M::description),
                          field("isPrimary", &M::isPrimary),
                          field("onHand", &M::onHand),
                          field("processingArea", &M::processingArea)};
    }
};

// The product as the editor and the lists hold it; the fields are declared in the order the
// record writes its keys.
struct ProductListModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString barcode MEMBER barcode)
    Q_PROPERTY(QString unit MEMBER unit)
    Q_PROPERTY(double salePrice MEMBER salePrice)
    Q_PROPERTY(bool inventoryTracking MEMBER inventoryTracking)
    Q_PROPERTY(QVariant inventoryCount READ inventoryCountValue)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(int unitCount READ unitCount)
    // The units as the product list shows them: {name, onHand, salePrice, isPrimary}.
    Q_PROPERTY(QVariantList unitRows READ unitRows)
public:
    qint64 id = 0;
    qint64 comId = 0;
    // Only ever read: the code the user edits and sends is code2.
    QString code;
    QString code2;
    QString name;
    QString barcode;
    qint64 unitId = 0;
    QString unit;
    double purchasePrice = 0;
    double salePrice = 0;
    // A VAT code; -4: no rate chosen.
    std::optional<int> vatRate;
    // Read, never written by this record.
    std::optional<int> discountVatRate;
    bool inventoryTracking = false;
    std::optional<double> inventoryCount;
    QList<ProductGroupModel> groups;
    QString description;
    QString updateTime;
    QString createTime;
    QString imageUrl;
    QList<ConversionUnit> conversionUnits;
    std::optional<bool> isTopping;
    QList<ToppingOfProductResponseList> toppings;
    std::optional<ProcessingAreaModel> processingArea;

    static constexpr auto fields() {
        using M = ProductListModel;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("code", &M::code),
                          field("code2", &M::code2),
                          field("name", &M::name),
                          field("barcode", &M::barcode),
                          field("unitId", &M::unitId),
                          field("unit", &M::unit),
                          field("purchasePrice", &M::purchasePrice),
                          field("salePrice", &M::salePrice),
                          field("vatRate", &M::vatRate),
                          field("discountVatRate", &M::discountVatRate).readOnly(),
                          field("inventoryTracking", &M::inventoryTracking),
                          field("inventoryCount", &M::inventoryCount),
                          field("groups", &M::groups),
                          field("description", &M::description),
                          field("updateTime", &M::updateTime),
                          field("createTime", &M::createTime),
                          field("imageUrl", &M::imageUrl),
                          field("conversionUnits", &M::conversionUnits),
                          field("isTopping", &M::isTopping),
                          field("toppings", &M::toppings),
                          field("processingArea", &M::processingArea)};
    }
    // fromJson is readModel alone: read field by field from a reply's bytes (json_bytes.h).
    static constexpr bool kReadsAsDeclared = true;
    static ProductListModel fromJson(const QJsonObject& json);
    // 22 keys; the conversion units through their form writer.
    QJsonObject toJson() const;
    bool operator==(const ProductListModel& other) const { return fields::equal(*this, other); }

    QVariant inventoryCountValue() const { return inventoryCount ? QVariant(*inventoryCount) : QVariant(); }
    int unitCount() const { return int(conversionUnits.size()); }
    QVariantList unitRows() const;
};

// The product as the list, by-id and by-barcode calls return it.
struct ProductItemResponseList {
    qint64 id = 0;
    qint64 comId = 0;
    QString code;
    QString code2;
    QString name;
    QString barcode;
    std::optional<qint64> unitId;
    std::optional<QString> unit;
    double purchasePrice = 0;
    double salePrice = 0;
    std::optional<int> vatRate;
    std::optional<int> discountVatRate;
    bool inventoryTracking = false;
    std::optional<double> inventoryCount;
    QList<ProductGroupModel> groups;
    QString description;
    QString updateTime;
    QString createTime;
    QString imageUrl;
    QList<ConversionUnit> conversionUnits;
    std::optional<bool> isTopping;
    QList<ToppingOfProductResponseList> toppings;
    std::optional<ProcessingAreaModel> processingArea;
    bool isDefault = false;
    // A picker's tick; never travels.
    bool isSelected = false;

    static constexpr auto fields() {
        using M = ProductItemResponseList;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("code", &M::code),
                          field("code2", &M::code2),
                          field("name", &M::name),
                          field("barcode", &M::barcode),
                          field("unitId", &M::unitId),
                          field("unit", &M::unit),
                          field("purchasePrice", &M::purchasePrice),
                          field("salePrice", &M::salePrice),
                          field("vatRate", &M::vatRate),
                          field("discountVatRate", &M::discountVatRate),
                          field("inventoryTracking", &M::inventoryTracking),
                          field("inventoryCount", &M::inventoryCount),
                          field("groups", &M::groups),
                          field("description", &M::description),
                          field("updateTime", &M::updateTime),
                          field("createTime", &M::createTime),
                          field("imageUrl", &M::imageUrl),
                          field("conversionUnits", &M::conversionUnits),
                          field("isTopping", &M::isTopping),
                          field("toppings", &M::toppings),
                          field("processingArea", &M::processingArea),
                          field("isDefault", &M::isDefault),
                          field(&M::isSelected)};
    }
    static ProductItemResponseList fromJson(const QJsonObject& json);
    // 24 keys; the conversion units through their list writer.
    QJsonObject toJson() const;
    bool operator==(const ProductItemResponseList& other) const { return fields::equal(*this, other); }

    // The record the editor and the lists hold: an absent unit id is 0 and an absent unit "";
    // the default flag and the tick are dropped; groups keep id, name and description.
    ProductListModel mapToProductListModel() const;
};

// The product as the editor sends it on create and update; built for one save.
struct ProductRequest {
    // Absent for a new product; sent by the update only.
    std::optional<qint64> id;
    qint64 comId = 0;
    QString code2;
    QString name;
    QString unit;
    std::optional<qint64> unitId;
    std::optional<double> purchasePrice;
    std::optional<double> salePrice;
    // Always sent; -4 when no rate was chosen.
    int vatRate = -4;
    std::optional<int> discountVatRate;
    QString barcode;
    std::optional<double> inventoryCount;
    QString description;
    QList<qint64> groups;
    bool inventoryTracking = false;
    // A picture on disk, sent as the "images" file part.
    std::optional<QString> imageFile;
    QList<ConversionUnit> conversionUnits;
    bool isTopping = false;
    QList<ToppingOfProductResponseList> toppings;
    std::optional<qint64> processingArea;

    // The form's entries in their order; the update map holds "id", the create map does not.
    // Fails (RequestError-free: none) when the picture cannot be read.
    QList<QPair<QString, QVariant>> toJsonWithImage() const;
    QList<QPair<QString, QVariant>> toJsonCreateWithImage() const;

    // The multipart bodies of update and create.
    MultipartForm updateForm() const;
    MultipartForm createForm() const;

private:
    QList<QPair<QString, QVariant>> entries(bool withId) const;
};

// The paging query of the product lists.
struct ProductRequestList {
    int page = 0;
    int size = 10;
    std::optional<qint64> groupId;
    QString sort;
    QString keyword;
    std::optional<bool> isTopping;

    static constexpr auto fields() {
        using M = ProductRequestList;
        return std::tuple{field("page", &M::page),       field("size", &M::size),
                          field("groupId", &M::groupId), field("sort", &M::sort),
                          field("keyword", &M::keyword), field("isTopping", &M::isTopping)};
    }
    // The query's entries; the keyword without surrounding blanks, an unset group or topping
    // filter as null (sent as the bare name).
    QList<QPair<QString, QJsonValue>> toJson() const;
};

// One tab of the product management hosts: 0 products, 1 product groups, 2 topping groups.
struct ProductFilterModel {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(int position MEMBER position)
public:
    QString title;
    QString icon;
    int type = 0;
    int position = 0;
    bool operator==(const ProductFilterModel&) const = default;
};

} // namespace kmt::product
