/*
 * Turns server replies into products and conversion units, and turns these back into JSON, list
 * models and multipart forms. Most reading and writing follows the field lists of the types; the
 * code here handles what differs. A conversion unit's rate may arrive as a number or as text, and
 * a unit goes out in two shapes, form() and listForm(), depending on who receives it.
 * ProductRequest builds one ordered list of entries that both its create and update forms are made
 * from.
 */
#include "kmt_feat_product/models/product_models.h"

#include "kmt_core/utils/json_bytes.h"

#include <QJsonArray>

namespace kmt::product {

// ---- ConversionUnit ------------------------------------------------------------------------

namespace {

const QLatin1StringView rateKey("convertRate");

// Parses in the C locale, whatever the user's language: "2.5" gives 2.5, while "2,5" and an empty
// text throw. Throwing keeps a broken rate from being read as 0.
double rateOfText(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        throw JsonError(QStringLiteral("\"convertRate\": not a number: ") + text);
    return value;
}

} // namespace

// Brings the rate to a number first, then lets the field list read the rest. A rate of 12 and the
// text " 12 " both end as 12.0; a missing rate or another kind of value throws.
ConversionUnit ConversionUnit::fromJson(const QJsonObject& json) {
    const QJsonValue rate = json.value(rateKey);
    QString text;
    if (rate.isDouble())
        text = QString::number(rate.toDouble(), 'g', 17);
    else if (rate.isString())
        text = rate.toString().trimmed();
    else if (json::isAbsent(rate))
        throw JsonError(QStringLiteral("\"convertRate\": missing"));
    else
        json::failKind(rateKey, "number", rate);
    const double value = rateOfText(text);
    // The rate is replaced in a copy, because the caller's object is const and the model reader
    // expects a number under this key.
    QJsonObject copy = json;
    copy.insert(rateKey, value);
    return json::readModel<ConversionUnit>(copy);
}

ConversionUnit ConversionUnit::fromJsonBytes(const json::BytesValue& o) {
    // As fromJson reads it, without the unit's Qt map: a number is its own value (the 17 digits
    // fromJson writes it in read back to the same double).
    return json::bytes::readModelOwning<ConversionUnit>(
        o, "convertRate", &ConversionUnit::convertRate, [](const json::BytesValue* rate) {
            if (rate && rate->IsNumber())
                return rate->GetDouble();
            // Trimmed and parsed as in fromJson; the two readers must accept the same rates, so
            // change them together.
            if (rate && rate->IsString())
                return rateOfText(json::bytes::textOf(*rate).trimmed());
            if (json::bytes::isAbsent(rate))
                throw JsonError(QStringLiteral("\"convertRate\": missing"));
            json::bytes::failKind(rateKey, "number", rate);
        });
}

// The shape used for saving: toJson and ProductRequest::entries both send it. Absent prices become
// 0, and isPrimary is not copied.
ConversionUnitForm ConversionUnit::form() const {
    ConversionUnitForm out;
    out.id = id;
    out.unitName = unitName;
    out.convertRate = convertRate;
    out.formula = formula;
    out.purchasePrice = purchasePrice.value_or(0.0);
    out.barcode = barcode;
    out.salePrice = salePrice.value_or(0.0);
    out.directSale = directSale;
    out.description = description;
    out.productUnitId = productUnitId;
    out.onHand = onHand;
    // Only the area's id is sent; without an area the form's field keeps its default.
    if (processingArea)
        out.processingArea = processingArea->id;
    return out;
}

QJsonObject ConversionUnit::toJson() const {
    return json::writeModel(form());
}

// Unlike form(), this keeps isPrimary and the whole processing area, name included. Absent prices
// become 0 here as well.
ConversionUnitListForm ConversionUnit::listForm() const {
    ConversionUnitListForm out;
    out.id = id;
    out.productUnitId = productUnitId;
    out.unitName = unitName;
    out.convertRate = convertRate;
    out.formula = formula;
    out.barcode = barcode;
    out.purchasePrice = purchasePrice.value_or(0.0);
    out.salePrice = salePrice.value_or(0.0);
    out.directSale = directSale;
    out.description = description;
    out.isPrimary = isPrimary;
    out.onHand = onHand;
    out.processingArea = processingArea;
    return out;
}

QJsonObject ConversionUnit::toJsonConvert() const {
    return json::writeModel(listForm());
}

// ---- ProductListModel / ProductItemResponseList --------------------------------------------

ProductListModel ProductListModel::fromJson(const QJsonObject& json) {
    return json::readModel<ProductListModel>(json);
}

QJsonObject ProductListModel::toJson() const {
    // The units are written again in their form() shape, and insert replaces whatever the field
    // list put under the same key.
    QJsonObject out = json::writeModel(*this);
    QJsonArray units;
    for (const ConversionUnit& unit : conversionUnits)
        units.append(unit.toJson());
    out.insert(QLatin1StringView("conversionUnits"), units);
    return out;
}

ProductItemResponseList ProductItemResponseList::fromJson(const QJsonObject& json) {
    return json::readModel<ProductItemResponseList>(json);
}

QJsonObject ProductItemResponseList::toJson() const {
    // Same replacement as in ProductListModel::toJson, but with the units in their listForm()
    // shape.
    QJsonObject out = json::writeModel(*this);
    QJsonArray units;
    for (const ConversionUnit& unit : conversionUnits)
        units.append(unit.toJsonConvert());
    out.insert(QLatin1StringView("conversionUnits"), units);
    return out;
}

// Copies field by field into the list's model, so a field added to both types must be added here
// too or it is lost.
ProductListModel ProductItemResponseList::mapToProductListModel() const {
    ProductListModel out;
    out.id = id;
    out.comId = comId;
    out.code = code;
    out.code2 = code2;
    out.name = name;
    out.barcode = barcode;
    // The list model has no absent unit: a product without one gets id 0 and an empty name.
    out.unitId = unitId.value_or(0);
    out.unit = unit.value_or(QString());
    out.purchasePrice = purchasePrice;
    out.salePrice = salePrice;
    out.vatRate = vatRate;
    out.discountVatRate = discountVatRate;
    out.inventoryTracking = inventoryTracking;
    out.inventoryCount = inventoryCount;
    out.groups.reserve(groups.size());
    for (const ProductGroupModel& group : groups) {
        // What travels of a group: id (0 when it had none), name and description.
        ProductGroupModel copy;
        copy.id = group.id.value_or(0);
        copy.name = group.name;
        copy.description = group.description;
        out.groups.append(copy);
    }
    out.description = description;
    out.updateTime = updateTime;
    out.createTime = createTime;
    out.imageUrl = imageUrl;
    out.conversionUnits = conversionUnits;
    out.isTopping = isTopping;
    out.toppings.reserve(toppings.size());
    for (const ToppingOfProductResponseList& topping : toppings) {
        ToppingOfProductResponseList copy = topping;
        // A tick belongs to the picker that set it and is not carried into the new model.
        copy.isSelected = false;
        out.toppings.append(copy);
    }
    // An absent area stays absent; an area without a name gets an empty one.
    if (processingArea) {
        ProcessingAreaModel area;
        area.id = processingArea->id;
        area.name = processingArea->name.value_or(QString());
        out.processingArea = area;
    }
    return out;
}

// ---- ProductRequest ------------------------------------------------------------------------

namespace {

// An absent value becomes an invalid QVariant, which keeps "not given" apart from a real 0.
template <typename T>
QVariant optionalValue(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

// Lists the request's parts in a fixed order; withId is the only difference between update and
// create. Entries are added even when their value is absent or their list is empty.
QList<QPair<QString, QVariant>> ProductRequest::entries(bool withId) const {
    // The conversion units travel as one JSON array in text form under a single name, each unit in
    // its form() shape.
    QByteArray units;
    {
        JsonText out;
        out.beginArray();
        for (const ConversionUnit& unit : conversionUnits)
            json::writeText(out, unit.form());
        out.endArray();
        units = out.take();
    }
    // Toppings are packed the same way, each first reduced to its request shape.
    QByteArray toppingTexts;
    {
        JsonText out;
        out.beginArray();
        for (const ToppingOfProductResponseList& topping : toppings)
            json::writeText(out, topping.mapToToppingOfProductRequest());
        out.endArray();
        toppingTexts = out.take();
    }
    // Group ids stay a list of values, unlike the units and toppings, which are turned into JSON
    // text.
    QVariantList groupIds;
    for (qint64 group : groups)
        groupIds.append(group);
    // Stays invalid when no picture was chosen.
    QVariant image;
    if (imageFile) {
        // An unreadable picture still names its part: the server then refuses the empty file,
        // instead of the product being saved without the picture the user chose.
        auto file = MultipartFile::read(*imageFile);
        image = QVariant::fromValue(file ? *file : MultipartFile{*imageFile, {}});
    }

    QList<QPair<QString, QVariant>> out;
    // An update lists the id first, even when it is absent; a create has no such entry at all.
    if (withId)
        out.append({QStringLiteral("id"), optionalValue(id)});
    out.append({QStringLiteral("comId"), comId});
    out.append({QStringLiteral("code2"), code2});
    out.append({QStringLiteral("name"), name});
    out.append({QStringLiteral("unit"), unit});
    out.append({QStringLiteral("unitId"), optionalValue(unitId)});
    out.append({QStringLiteral("purchasePrice"), optionalValue(purchasePrice)});
    out.append({QStringLiteral("salePrice"), optionalValue(salePrice)});
    out.append({QStringLiteral("vatRate"), vatRate});
    out.append({QStringLiteral("discountVatRate"), optionalValue(discountVatRate)});
    out.append({QStringLiteral("barcode"), barcode});
    out.append({QStringLiteral("inventoryCount"), optionalValue(inventoryCount)});
    out.append({QStringLiteral("description"), description});
    out.append({QStringLiteral("groups"), groupIds});
    out.append({QStringLiteral("conversionUnits"), QString::fromUtf8(units)});
    out.append({QStringLiteral("inventoryTracking"), inventoryTracking});
    out.append({QStringLiteral("images"), image});
    out.append({QStringLiteral("isTopping"), isTopping});
    out.append({QStringLiteral("toppings"), QString::fromUtf8(toppingTexts)});
    out.append({QStringLiteral("processingArea"), optionalValue(processingArea)});
    return out;
}

QList<QPair<QString, QVariant>> ProductRequest::toJsonWithImage() const {
    return entries(true);
}

QList<QPair<QString, QVariant>> ProductRequest::toJsonCreateWithImage() const {
    return entries(false);
}

namespace {

// Adds the parts in the order of the list, so entries() alone decides the order of the form.
MultipartForm formOf(const QList<QPair<QString, QVariant>>& entries) {
    MultipartForm form;
    for (const auto& [name, value] : entries)
        form.add(name, value);
    return form;
}

} // namespace

MultipartForm ProductRequest::updateForm() const {
    return formOf(toJsonWithImage());
}

MultipartForm ProductRequest::createForm() const {
    return formOf(toJsonCreateWithImage());
}

// ---- ProductRequestList --------------------------------------------------------------------

QList<QPair<QString, QJsonValue>> ProductRequestList::toJson() const {
    // Trims a copy, so the keyword held by the caller keeps its spaces: " tea " is sent as "tea".
    ProductRequestList sent = *this;
    sent.keyword = keyword.trimmed();
    return json::writeEntries(sent);
}

// Rows for display, in the order of conversionUnits. Absent values get a default: an empty name, 0
// for stock and price, and false for isPrimary.
QVariantList ProductListModel::unitRows() const {
    QVariantList out;
    for (const ConversionUnit& unit : conversionUnits)
        out.append(QVariantMap{{QStringLiteral("name"), unit.unitName.value_or(QString())},
                               {QStringLiteral("onHand"), unit.onHand.value_or(0)},
                               {QStringLiteral("salePrice"), unit.salePrice.value_or(0)},
                               {QStringLiteral("isPrimary"), unit.isPrimary.value_or(false)}});
    return out;
}

} // namespace kmt::product

#include "moc_product_models.cpp"
