#pragma once

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_shared_dep/model/area_model.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::processing_area {

// One product unit of a processing area, and a row of the product picker. `searchName` is the
// name folded once when read (trimmed, lower-cased, without diacritics), so a local search
// compares without folding every row again. `isSelected` is the picker's tick; it takes no part
// in equality.
struct ProductAreaModel {
    Q_GADGET
    Q_PROPERTY(double id READ qmlId)
    Q_PROPERTY(double productProductUnitId READ qmlUnitId)
    Q_PROPERTY(QString code2 MEMBER code2)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString unit READ trimmedUnit)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
public:
    qint64 id = 0;
    qint64 comId = 0;
    qint64 processingAreaId = 0;
    qint64 productProductUnitId = 0;
    QString code2;
    QString name;
    QString unit;
    QString searchName;
    bool isSelected = false;

    static constexpr auto fields() {
        using M = ProductAreaModel;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("processingAreaId", &M::processingAreaId),
                          field("productProductUnitId", &M::productProductUnitId),
                          field("code2", &M::code2),
                          field("name", &M::name),
                          field("unit", &M::unit),
                          field(&M::searchName)};
    }
    static ProductAreaModel fromJson(const QJsonObject& json);
    // The JSON fields as read (the list kit's shape); the system never sends a product row.
    QJsonObject toJson() const;
    // The folded form of a name or of a search text.
    static QString fold(const QString& text);
    bool operator==(const ProductAreaModel& other) const { return fields::equal(*this, other); }

    double qmlId() const { return double(id); }
    double qmlUnitId() const { return double(productProductUnitId); }
    QString trimmedUnit() const { return unit.trimmed(); }
};

size_t qHash(const ProductAreaModel& product, size_t seed = 0);

// The detail call's answer: the area and its product units.
struct ProcessingAreaDetail {
    std::optional<AreaModel> processingArea;
    QList<ProductAreaModel> processingAreaProductItemResponses;

    static ProcessingAreaDetail fromJson(const QJsonObject& json);
};

// The body of create and update. "id" is null for a new area; the setting and the status go as
// their numbers.
struct CreateUpdateAreaRequest {
    std::optional<qint64> id;
    qint64 comId = 0;
    QString name;
    AreaSettingEnum setting = AreaSettingEnum::printer;
    AreaStatusEnum active = AreaStatusEnum::active;
    QList<qint64> listProduct;

    RequestMap toBody() const;
    bool operator==(const CreateUpdateAreaRequest&) const = default;
};

// The picker's page query.
struct ProductAreaRequest {
    qint64 comId = 0;
    int size = 10;
    int page = 0;
    bool isCountAll = true;
    QString keyword;

    RequestMap toQuery() const;
};

// The area list's query: "setting" and "active" always go as bare keys (no filter).
struct AreaListRequest {
    qint64 comId = 0;
    int page = 0;
    int size = 10;
    QString name;

    RequestMap toQuery() const;
};

// An area as a row of the list page.
struct AreaRow {
    Q_GADGET
    Q_PROPERTY(double id READ qmlId)
    Q_PROPERTY(QString name READ shownName)
public:
    AreaModel area;

    static AreaRow fromJson(const QJsonObject& json) { return {AreaModel::fromJson(json)}; }
    // The list kit's shape: the id and the name, the only fields the list shows.
    QJsonObject toJson() const;
    double qmlId() const { return double(area.id); }
    QString shownName() const { return area.name.value_or(QString()); }
    bool operator==(const AreaRow&) const = default;
};

} // namespace kmt::processing_area

Q_DECLARE_METATYPE(kmt::processing_area::ProductAreaModel)
Q_DECLARE_METATYPE(kmt::processing_area::AreaRow)
