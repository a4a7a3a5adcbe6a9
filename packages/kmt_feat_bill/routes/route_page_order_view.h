#pragma once

// The sheets' arguments come with the bill pages' routes: the print preview's is the bill list's too.
#include "kmt_feat_bill/order/component/order_sheets.h"
#include "kmt_feat_bill/order/models/bill_requests.h"

#include <QLatin1String>
#include <QVariantMap>

// The pages the bill list opens by name. The list itself is kmt::route_names::orderView (and
// orderViewOffline): the main page embeds it.
namespace kmt::bill::RoutePageOrderView {

// The bill detail, with kmt::bill::ArgumentToOrderDetail.
inline constexpr QLatin1String orderDetail("/orderDetail");
// The print preview, with kmt::bill::PreviewArgs; the printing package serves it.
inline constexpr QLatin1String previewPage("/previewPage");
// The bill filter over the current query (kmt::bill::BillFilterArgs); closes with an OrderRequest
// or the removal text.
inline constexpr QLatin1String orderFilter("/orderFilter");

} // namespace kmt::bill::RoutePageOrderView

namespace kmt::bill {

// The bill filter's argument: the query the list shows now, whose dates the sheet starts from.
struct BillFilterArgs {
    static constexpr QLatin1String currentKey{"current"};

    OrderRequest current;

    QVariantMap toArgs() const { return {{currentKey, QVariant::fromValue(current)}}; }
    static BillFilterArgs fromArgs(const QVariantMap& args) {
        BillFilterArgs out;
        const QVariant current = args.value(currentKey);
        if (current.metaType() == QMetaType::fromType<OrderRequest>())
            out.current = current.value<OrderRequest>();
        return out;
    }
};

} // namespace kmt::bill
