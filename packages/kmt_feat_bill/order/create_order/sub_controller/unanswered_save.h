#pragma once

// A save whose answer never came (the connection dropped, a time-out, a gateway error, a body
// that did not read): the server may have made or changed the bill all the same. Before the
// order is sent again, the page asks the server what it holds.

#include "kmt_feat_bill/order/models/bill_requests.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"
#include "kmt_feat_bill/order/models/order_response.h"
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

    // A bill of the day's list that may be the one sent: the same total and, where the list gives
    // them, the same buyer and order date. Only these are read in full.
    static bool mayBeSentBill(const OrderResponse& row, const OrderModelBE& sent);

    // A bill with a tax-authority code of its own is searched by it first: a server whose search
    // covers the code answers with that bill alone.
    static bool hasOwnCode(const OrderModelBE& sent);
    static OrderRequest codeRequest(const OrderModelBE& sent);
    static constexpr int codePageSize = 20;

    // Then the day's list itself, page by page (the order date's day, the status sent): a server
    // whose search does not cover the code, or the default code every bill of the company shares,
    // still lists the bill there, wherever the day's other bills put it.
    static OrderRequest dayRequest(const OrderModelBE& sent, int page);
    static constexpr int dayPageSize = 50;
    // A busier day than this many pages is not read to its end: the bill is neither found nor
    // ruled out.
    static constexpr int maxDayPages = 20;
    struct LookupIncomplete {};
};

} // namespace kmt::bill
