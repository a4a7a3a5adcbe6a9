#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_rs_inoutward/features/discount/model/discount_model.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace kmt::rs_inoutward {

// The stock documents' routes. "/warehouse" (the home tile's) takes no argument; its add button
// opens "/selectProductImportWarehouse", the product picker with the goods-receipt form beside it
// on tablets, which on phones opens the form by "/createImportWarehouse". "/warehouse_detail"
// takes a WarehouseDetailArgs (none: the empty detail). The discount and supplier sheets are the
// form's own.
struct RoutePageRsInOutWard {
    static inline const QString warehouse = kmt::route_names::warehouse;
    static inline const QString warehouseDetail = QStringLiteral("/warehouse_detail");
    static inline const QString createImportWarehouse = QStringLiteral("/createImportWarehouse");
    static inline const QString selectProductImportWarehouse =
        QStringLiteral("/selectProductImportWarehouse");
    // Closes with a DiscountModel, or nothing.
    static inline const QString discount = QStringLiteral("/rsInoutwardDiscount");
    // Closes with a CustomerResponse, or nothing.
    static inline const QString selectSupplier = QStringLiteral("/rsInoutwardSupplier");
    static QList<kmt::Route> route();
};

// The document a detail page shows; 0 for none.
struct WarehouseDetailArgs {
    static constexpr QLatin1String idKey{"id"};

    qint64 id = 0;

    QVariantMap toArgs() const { return {{idKey, id}}; }
    static WarehouseDetailArgs fromArgs(const QVariantMap& args) { return {args.value(idKey).toLongLong()}; }
};

// What the discount sheet opens with.
struct DiscountArgs {
    static constexpr QLatin1String modelKey{"discount"};

    DiscountModel model;

    QVariantMap toArgs() const { return {{modelKey, QVariant::fromValue(model)}}; }
    static DiscountArgs fromArgs(const QVariantMap& args) {
        return {args.value(modelKey).value<DiscountModel>()};
    }
};

} // namespace kmt::rs_inoutward
