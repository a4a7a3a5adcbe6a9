#pragma once

#include "kmt_shared_dep/model/order_product_mb.h"

#include <QMetaType>

namespace kmt::bill {

// What the cart hands the topping picker and the copies sheet, and what the picker hands back.
// The cart itself is not carried: the pickers find the order page's controller, which owns it.
struct ToppingArgument {
    OrderProductMB product;                           // the line or product to configure
    std::optional<QList<OrderProductMB>> listProduct; // the copies sheet: the product's cart lines
    bool isUpdateTopping = false;                     // a cart line's toppings are edited
    bool isAddMoreProduct = false;                    // a further copy of a product in the cart
    bool isUpdateFromCreateOrder = false;             // a line edited from the order panel
};

} // namespace kmt::bill

Q_DECLARE_METATYPE(kmt::bill::ToppingArgument)
