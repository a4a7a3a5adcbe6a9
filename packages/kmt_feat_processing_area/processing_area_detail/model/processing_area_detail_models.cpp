/*
 * Converts between the server's JSON and the form's models, and builds the bodies and queries of
 * the area calls. Product rows get their folded search name while being read, and the hash here
 * goes with their equality, so that products can be compared as sets.
 */
#include "kmt_feat_processing_area/processing_area_detail/model/processing_area_detail_models.h"

#include "kmt_core/utils/json.h"
#include "kmt_shared_dep/utils/formatter/diacritics.h"

#include <QJsonArray>

namespace kmt::processing_area {

ProductAreaModel ProductAreaModel::fromJson(const QJsonObject& json) {
    ProductAreaModel out = json::readModel<ProductAreaModel>(json);
    // The folded name is derived here and not read from the JSON. A product built another way has
    // to set it itself, or a local search will not find it.
    out.searchName = fold(out.name);
    return out;
}

QJsonObject ProductAreaModel::toJson() const {
    return json::writeModel(*this);
}

QJsonObject AreaRow::toJson() const {
    QJsonObject out{{QStringLiteral("id"), area.id}, {QStringLiteral("comId"), area.comId}};
    // An area without a name leaves the key out and does not write null.
    if (area.name)
        out.insert(QStringLiteral("name"), *area.name);
    return out;
}

QString ProductAreaModel::fold(const QString& text) {
    // For example, "  Café " becomes "cafe".
    return removeDiacritics(text.trimmed().toLower());
}

// Covers the same fields as operator== and leaves out isSelected. Hashing a field that equality
// ignores would give equal products different hashes and break the sets isDataChanged compares.
size_t qHash(const ProductAreaModel& product, size_t seed) {
    return qHashMulti(seed, product.id, product.comId, product.processingAreaId, product.productProductUnitId,
                      product.code2, product.name, product.unit, product.searchName);
}

ProcessingAreaDetail ProcessingAreaDetail::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    ProcessingAreaDetail out;
    // Without the key the area stays empty, and fetchAreaDetail then leaves the form unchanged.
    if (r.has(u"processingArea"))
        out.processingArea = AreaModel::fromJson(json::toObject(r.raw(u"processingArea"), u"processingArea"));
    out.processingAreaProductItemResponses =
        r.models<ProductAreaModel>(u"processingAreaProductItemResponses");
    return out;
}

RequestMap CreateUpdateAreaRequest::toBody() const {
    // The units go as a plain array of numbers, for example [11, 12], in the order of the list.
    QJsonArray products;
    for (const qint64 unit : listProduct)
        products.append(unit);
    return RequestMap({{QStringLiteral("id"), id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("comId"), comId},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("setting"), int(setting)},
                       {QStringLiteral("active"), int(active)},
                       {QStringLiteral("listProduct"), products}});
}

RequestMap ProductAreaRequest::toQuery() const {
    return RequestMap({{QStringLiteral("comId"), comId},
                       {QStringLiteral("size"), size},
                       {QStringLiteral("page"), page},
                       {QStringLiteral("isCountAll"), isCountAll},
                       {QStringLiteral("keyword"), keyword}});
}

// An empty name is sent as it is; the check of a lost delete uses that to list the company's
// areas.
RequestMap AreaListRequest::toQuery() const {
    return RequestMap({{QStringLiteral("comId"), comId},
                       {QStringLiteral("page"), page},
                       {QStringLiteral("size"), size},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("setting"), QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("active"), QJsonValue(QJsonValue::Null)}});
}

} // namespace kmt::processing_area

#include "moc_processing_area_detail_models.cpp"
