#pragma once

#include "kmt_shared_dep/model/order_model_mb.h"
#include "kmt_shared_dep/model/table_to_order_model.h"

namespace kmt {

// The route argument of the order page ("/createorder"). Empty: a new order.
struct ArgumentModel {
    std::optional<OrderModelMB> item;       // the order to open
    std::optional<TableToOrderModel> table; // the table, when one is given
    // True when the tables page opens the order page; false when the tables page hands back the
    // table the order page asked for.
    std::optional<bool> fromTablePage;
    // The name of the order's discount line, when the bill detail opens a bill for editing.
    std::optional<QString> discountName;
};

} // namespace kmt
