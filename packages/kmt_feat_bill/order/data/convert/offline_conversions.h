#pragma once

// Conversions between the offline records and the shared order models. Each builds a new value
// from its source and touches no box.

#include "kmt_feat_bill/order/data/customer/customer_bo.h"
#include "kmt_feat_bill/order/data/order/order_model_offline.h"
#include "kmt_feat_bill/order/data/order_payment/payment_offline.h"
#include "kmt_feat_bill/order/data/order_product/order_product_offline.h"
#include "kmt_feat_bill/order/data/product/product_offline.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"
#include "kmt_feat_bill/order/models/order_response.h"
#include "kmt_feat_bill/order/models/order_responses.h"
#include "kmt_shared_dep/model/order_model_mb.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/model/payment_mb.h"
#include "kmt_shared_dep/model/product_groups.h"
#include "kmt_shared_dep/model/product_topping_mb.h"

namespace kmt::bill {

// An order line as stored offline: its unit price is the sale price, its toppings nest inside
// it, and a line read from JSON keeps the id it had offline ("idProductOffline").
OrderProductOffline mapToOrderProductRequestOffline(const OrderProductMB& line);
// A topping of a line, nested in the stored line; it never gets an id of its own.
OrderProductOffline mapToProductToppingOff(const ProductToppingMB& topping);
// The cash fields of a payment; the card amount, creator and updater are not kept.
PaymentOffline mapToBillPaymentOfflineDb(const PaymentMB& payment);

// The order's header as stored offline (the lines and the payment are stored beside it). A new
// order has no id and no number: the store gives both when it saves.
OrderModelOffline mapToOrderModelOffline(const OrderModelMB& order);

// The order's bill date ("yyyy-MM-dd HH:mm:ss"); none when the stored text is empty or no such
// date, so a list row built from the order keeps its other fields without a date.
std::optional<QDateTime> billDateOf(const OrderModelOffline& order);

// A catalogue item as an order line (quantity 1 and the line's other defaults).
OrderProductMB mapToOrderProductMB(const ProductOffline& product);
OrderProductMB mapToOrderProductMB(ProductOffline&& product);
ProductGroups mapToProductGroupMB(const ProductGroupOffline& group);

// A stored line and its toppings back as an order line, and a stored payment back as the order's.
OrderProductMB mapToOrderProductMB(const OrderProductOffline& line);
ProductToppingMB mapToProductToppingMB(const OrderProductOffline& topping);
PaymentMB mapToPaymentMB(const PaymentOffline& payment);

// The server's bill as stored offline. The note and the buyer ride along so that an offline bill
// keeps them until it is synced.
OrderModelOffline mapToOrderModelOffline(const OrderModelBE& bill);
// A stored order back as the server's bill, for the offline bill detail and the sync; its code is
// the offline number. The caller fills the lines and the payment.
OrderModelBE mapToOrderModelBE(const OrderModelOffline& order);
// A stored line (and its toppings) as a bill line; it has no server id yet.
ProductBE mapToOrderProductBE(const OrderProductOffline& line);
PaymentBE mapToOrderPaymentBE(const PaymentOffline& payment);
// A stored order as a row of the bill list, marked with its sync state; no payment method, no
// amounts beyond the total, no vouchers, no card.
OrderResponse mapToOrderResponseBE(const OrderModelOffline& order);

// The downloaded customer as the picker's customer: not a card holder, no balances.
CustomerResponse mapToCustomerBE(const CustomerBo& customer);
ToppingResponse mapToToppingResponse(const GroupTopping& group);

} // namespace kmt::bill
