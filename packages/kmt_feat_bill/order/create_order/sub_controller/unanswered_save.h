#pragma once

// A save whose answer never came (the connection dropped, a time-out, a gateway error, a body
// that did not read): the server may have made or changed the bill all the same. Before the
// order is sent again, the page asks the server what it holds.

#include "kmt_feat_bill/order/models/bill_requests.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"
#include "kmt_shared_dep/model/order_product_mb.h"

#include <optional>

namespace kmt::bill {

// The bill as it was sent and how: create or update, saved or paid, and the dish cancellation it
// came from.
struct UnansweredSave {
    OrderModelBE bill;
    bool isUpdate = false;
    bool save = true;
    bool isCancelDish = false;
    std::optional<OrderProductMB> product;

    // A bill this program sent carries what it made itself: its tax-authority code (a new one
    // for every send, unique on this device unless the company lacks its parts and every bill
    // gets the default code) and its order date, to the second. A bill the server holds is the
    // one sent when these agree and so does what was sold: status, buyer, table, delivery, note,
    // total, lines (unit and quantity) and payment. What the server adds (ids, its code, times)
    // does not count.
    static bool holdsSentBill(const OrderModelBE& held, const OrderModelBE& sent);

    // The bill list page where a created bill would stand: the order date's day, the status sent,
    // the newest first; searched by its tax-authority code unless that is the default one.
    static OrderRequest lookupRequest(const OrderModelBE& sent);
    static constexpr int lookupPageSize = 20;
};

} // namespace kmt::bill
