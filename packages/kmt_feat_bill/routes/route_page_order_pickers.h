#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_shared_dep/model/order_product_mb.h"

#include <QJsonArray>
#include <QVariantMap>

namespace kmt::bill {

class OfflineBoxStore;

// The order page's pickers: customer, product group (phones) and the barcode sheet.
class RoutePageOrderPickers {
public:
    // Closes with the chosen customer's JSON, or nothing.
    static constexpr QLatin1String selectCustomer{"/selectCustomer"};
    // Takes "groupId" (absent: all); closes with {"groupId": id or null} after apply, nothing after skip.
    static constexpr QLatin1String categoryPicker{"/categoryPicker"};
    // Takes "lines" (the cart's lines as a JSON array); closes with the sheet's lines as a JSON array.
    static constexpr QLatin1String createOrderWithBarcode{"/createOrderWithBarcode"};

    static QList<kmt::Route> route(const OfflineBoxStore* boxes);
};

// The group picker's argument.
struct CategoryPickerArgs {
    static constexpr QLatin1String groupIdKey{"groupId"};
    std::optional<qint64> groupId;

    QVariantMap toArgs() const {
        QVariantMap out;
        if (groupId)
            out.insert(groupIdKey, *groupId);
        return out;
    }
    static CategoryPickerArgs fromArgs(const QVariantMap& args) {
        CategoryPickerArgs out;
        const QVariant id = args.value(groupIdKey);
        if (id.isValid() && !id.isNull())
            out.groupId = id.toLongLong();
        return out;
    }
};

// The barcode sheet's argument: the cart's lines.
struct BarcodeSheetArgs {
    static constexpr QLatin1String linesKey{"lines"};
    QList<OrderProductMB> lines;

    QVariantMap toArgs() const {
        QJsonArray array;
        for (const OrderProductMB& line : lines)
            array.append(line.toJson());
        return {{linesKey, array}};
    }
    // Throws JsonError when a line does not read.
    static BarcodeSheetArgs fromArgs(const QVariantMap& args) {
        BarcodeSheetArgs out;
        for (const QJsonValue& v : args.value(linesKey).toJsonArray())
            out.lines.append(OrderProductMB::fromJson(v.toObject()));
        return out;
    }
};

} // namespace kmt::bill
