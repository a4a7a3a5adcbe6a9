#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_product/models/product_models.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

namespace kmt::product {

// The product editor as a page: the product's id, 0 (or no id) for a new product.
struct ProductDetailArgs {
    static constexpr QLatin1String idKey{"id"};

    qint64 id = 0;

    QVariantMap toArgs() const { return {{idKey, id}}; }
    static ProductDetailArgs fromArgs(const QVariantMap& args) {
        return {.id = args.value(idKey).toLongLong()};
    }
};

// The group form (phones): the group's id, 0 for a new group. Closes with the success text.
struct GroupDetailArgs {
    static constexpr QLatin1String idKey{"id"};

    qint64 id = 0;

    QVariantMap toArgs() const { return {{idKey, id}}; }
    static GroupDetailArgs fromArgs(const QVariantMap& args) {
        return {.id = args.value(idKey).toLongLong()};
    }
};

// The processing-area picker (a sheet over the editor that opens it): the area chosen so far,
// none for no area.
struct ProcessingAreaPickerArgs {
    static constexpr QLatin1String initialAreaKey{"initialArea"};

    std::optional<ProcessingAreaModel> initialArea;

    QVariantMap toArgs() const {
        if (!initialArea)
            return {};
        return {{initialAreaKey, QVariant::fromValue(*initialArea)}};
    }
    static ProcessingAreaPickerArgs fromArgs(const QVariantMap& args) {
        ProcessingAreaPickerArgs out;
        if (args.value(initialAreaKey).canConvert<ProcessingAreaModel>())
            out.initialArea = args.value(initialAreaKey).value<ProcessingAreaModel>();
        return out;
    }
};

// What the picker closes with on "Xong": the chosen area, none to remove the area. A picker
// dismissed otherwise closes with nothing, and the editor keeps its area.
struct ProcessingAreaPickerResult {
    static constexpr QLatin1String selectedAreaKey{"selectedArea"};

    std::optional<ProcessingAreaModel> selectedArea;

    QVariant toResult() const {
        return QVariantMap{{selectedAreaKey, selectedArea ? QVariant::fromValue(*selectedArea) : QVariant()}};
    }
    // None when `result` is not a picker's answer.
    static std::optional<ProcessingAreaPickerResult> fromResult(const QVariant& result) {
        if (result.typeId() != QMetaType::QVariantMap || !result.toMap().contains(selectedAreaKey))
            return std::nullopt;
        ProcessingAreaPickerResult out;
        const QVariant area = result.toMap().value(selectedAreaKey);
        if (area.canConvert<ProcessingAreaModel>())
            out.selectedArea = area.value<ProcessingAreaModel>();
        return out;
    }
};

// A topping group's detail on phones: the group's id, none for a new group.
struct ToppingDetailArgs {
    static constexpr QLatin1String idKey{"id"};

    std::optional<qint64> id;

    QVariantMap toArgs() const {
        if (!id)
            return {};
        return {{idKey, *id}};
    }
    static ToppingDetailArgs fromArgs(const QVariantMap& args) {
        ToppingDetailArgs out;
        if (args.contains(idKey) && !args.value(idKey).isNull())
            out.id = args.value(idKey).toLongLong();
        return out;
    }
};

class UnitOfProductCtrl;

// The conversion-unit editor's argument: the product (none while new), the base unit's name as
// typed, the unit section whose list the editor writes into (shared, not copied), and for an edit
// the unit and its place in that list. Without one (a bare route) the editor has no base unit and
// no list, and its Done writes nowhere.
struct ModelTransfer {
    static constexpr QLatin1String productIdKey{"productId"};
    static constexpr QLatin1String baseUnitNameKey{"baseUnitName"};
    static constexpr QLatin1String conversionUnitsKey{"conversionUnits"};
    static constexpr QLatin1String productUnitModelKey{"productUnitModel"};
    static constexpr QLatin1String indexKey{"indexOfProductUnitModel"};

    std::optional<qint64> productId;
    QString baseUnitName;
    QPointer<UnitOfProductCtrl> conversionUnits;
    std::optional<ConversionUnit> productUnitModel;
    std::optional<qsizetype> indexOfProductUnitModel;

    QVariantMap toArgs() const;
    static ModelTransfer fromArgs(const QVariantMap& args);
};

// The product package's routes. "/product_management" (kmt::route_names::productManagement, the
// home page's tile) takes no argument; "/prod_detail" takes ProductDetailArgs and closes with a
// text after a save or a delete; "/product_unit" takes a ModelTransfer (a page on phones, a sheet
// over the editor on the larger layouts) and closes with the saved unit; "/unit_detail" (a sheet
// on every layout) closes with the created UnitResponse; "/product_processing_area" (a sheet)
// takes ProcessingAreaPickerArgs and closes with a ProcessingAreaPickerResult; "/product_topping"
// is the topping-group list as a page; "/product_topping_detail" takes ToppingDetailArgs and
// closes after a save or a delete.
struct RoutePageProduct {
    static inline const QString product = QStringLiteral("/product");
    static inline const QString prodDetail = kmt::route_names::prodDetail;
    static inline const QString libraryDetail = QStringLiteral("/library_detail");
    static inline const QString productManagement = kmt::route_names::productManagement;
    static inline const QString productUnit = QStringLiteral("/product_unit");
    static inline const QString unitDetail = QStringLiteral("/unit_detail");
    static inline const QString productTopping = QStringLiteral("/product_topping");
    static inline const QString productToppingDetail = QStringLiteral("/product_topping_detail");
    static inline const QString productProcessingArea = QStringLiteral("/product_processing_area");
    static QList<kmt::Route> route();
};

} // namespace kmt::product
