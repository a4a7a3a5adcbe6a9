#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"

#include <QList>
#include <QVariantMap>

namespace kmt::product {

// The product editor (phones): the product's id, 0 for a new product.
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

// The product package's routes. "/product_management" (kmt::route_names::productManagement, the
// home page's tile) takes no argument; the editor, the unit editor and the topping pages are
// not in this version: the shell's table shows its "not available" page under their names.
struct RoutePageProduct {
    static inline const QString product = QStringLiteral("/product");
    static inline const QString prodDetail = kmt::route_names::prodDetail;
    static inline const QString libraryDetail = QStringLiteral("/library_detail");
    static inline const QString productManagement = kmt::route_names::productManagement;
    static inline const QString productUnit = QStringLiteral("/product_unit");
    static inline const QString productTopping = QStringLiteral("/product_topping");
    static inline const QString productToppingDetail = QStringLiteral("/product_topping_detail");
    static QList<kmt::Route> route();
};

} // namespace kmt::product
