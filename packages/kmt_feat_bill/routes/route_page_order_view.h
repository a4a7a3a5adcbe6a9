#pragma once

#include <QLatin1String>

// The pages the bill list opens by name. The list itself is kmt::route_names::orderView (and
// orderViewOffline): the main page embeds it.
namespace kmt::bill::RoutePageOrderView {

// The bill detail, with kmt::bill::ArgumentToOrderDetail.
inline constexpr QLatin1String orderDetail("/orderDetail");
// The payment sheet over a bill, with kmt::bill::PaymentArgument's keys; closes with a PaymentMB.
inline constexpr QLatin1String paymentSheet("/payBottomSheet");
// The print preview of a bill's cancel notice, with "billId" and "typePrint".
inline constexpr QLatin1String previewPage("/previewPage");
// The bill filter over the current query; closes with an OrderRequest or the removal text.
inline constexpr QLatin1String orderFilter("/orderFilter");

} // namespace kmt::bill::RoutePageOrderView
