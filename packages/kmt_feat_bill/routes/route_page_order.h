#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_shared_dep/model/argument_model.h"

#include <QJsonObject>
#include <QList>
#include <QVariantMap>

namespace kmt::bill {

class OfflineBoxStore;

// The order page's argument. `given` says that an argument was handed over at all (the bill
// list's "new order" hands one with every field absent); the order and the table travel as their
// JSON, so the page works on its own copy.
struct CreateOrderArgs {
    static constexpr QLatin1String givenKey{"given"};
    static constexpr QLatin1String itemKey{"item"};
    static constexpr QLatin1String tableKey{"table"};
    static constexpr QLatin1String fromTablePageKey{"fromTablePage"};
    static constexpr QLatin1String discountNameKey{"discountName"};

    std::optional<ArgumentModel> argument;

    QVariantMap toArgs() const {
        QVariantMap out{{givenKey, argument.has_value()}};
        if (!argument)
            return out;
        if (argument->item)
            out.insert(itemKey, argument->item->toJson());
        if (argument->table)
            out.insert(tableKey, argument->table->toJson());
        if (argument->fromTablePage)
            out.insert(fromTablePageKey, *argument->fromTablePage);
        if (argument->discountName)
            out.insert(discountNameKey, *argument->discountName);
        return out;
    }
    // Throws JsonError when the order or the table does not read.
    static CreateOrderArgs fromArgs(const QVariantMap& args) {
        CreateOrderArgs out;
        if (!args.value(givenKey).toBool())
            return out;
        ArgumentModel a;
        if (args.contains(itemKey))
            a.item = OrderModelMB::fromJson(args.value(itemKey).toJsonObject());
        if (args.contains(tableKey))
            a.table = TableToOrderModel::fromJson(args.value(tableKey).toJsonObject());
        if (args.contains(fromTablePageKey))
            a.fromTablePage = args.value(fromTablePageKey).toBool();
        if (args.contains(discountNameKey))
            a.discountName = args.value(discountNameKey).toString();
        out.argument = a;
        return out;
    }
};

// The cancel-dish dialog's argument: the line whose dishes are cancelled and the quantity offered.
// The line travels as a value.
struct CancelDishArgs {
    static constexpr QLatin1String lineKey{"line"};
    static constexpr QLatin1String quantityKey{"quantity"};

    OrderProductMB line;
    double quantity = 0;

    QVariantMap toArgs() const { return {{lineKey, QVariant::fromValue(line)}, {quantityKey, quantity}}; }
    static CancelDishArgs fromArgs(const QVariantMap& args) {
        CancelDishArgs out;
        const QVariant line = args.value(lineKey);
        if (line.metaType() == QMetaType::fromType<OrderProductMB>())
            out.line = line.value<OrderProductMB>();
        out.quantity = args.value(quantityKey).toDouble();
        return out;
    }
};

// The order package's routes.
class RoutePageOrder {
public:
    static constexpr QLatin1String createOrder = route_names::createOrder;
    // The topping picker of a product on phones.
    static constexpr QLatin1String pickTopping{"/pickTopping"};
    // The cancel-dish dialog, with CancelDishArgs; closes with the changed line, or nothing.
    static constexpr QLatin1String cancelKitchen{"/cancelKitchen"};
    // The printing package's preview of an order (PreviewArgs): it prints and closes; the page
    // awaits it after every save.
    static constexpr QLatin1String printPreview{"/preview"};
    // The payment sheet (PaymentSheetArgs, opened through openPaymentSheet); closes with a PaymentMB,
    // or nothing when dismissed.
    static constexpr QLatin1String paymentSheet{"/payBottomSheet"};

    static QList<kmt::Route> route();
    // The bill list ("/orderView", "/orderViewOffline"), the bill detail and the bill filter.
    static QList<kmt::Route> orderViewRoutes(const OfflineBoxStore* boxes);
};

} // namespace kmt::bill
