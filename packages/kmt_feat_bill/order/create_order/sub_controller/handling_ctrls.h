#pragma once

#include "kmt_core/base_controller/action.h"
#include "kmt_shared_dep/model/argument_model.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/model/product_groups.h"

namespace kmt::bill {

class CreateOrderCtrlImp;

// Loads an order into the page: the route argument (table, order, delivery type), the order's
// lines and vouchers, and the snapshot edit mode compares against. Save, payment and the table
// choice join it with the save flow.
class OrderHandlingCtrlImp {
public:
    explicit OrderHandlingCtrlImp(CreateOrderCtrlImp& pageCtrl) : pageCtrl(pageCtrl) {}
    CreateOrderCtrlImp& pageCtrl;

    void getDataArgument(const ArgumentModel& argument);
    void getDeliveryType(const ArgumentModel& argument);
    void updateOrder(OrderModelMB order);
    void updateArgument(OrderModelMB order);
    void addVoucherArg(OrderModelMB& order);
    void getOldModel();
};

// The category strip and the walk-in customer.
class CustomerAndCategoryHanlingCtrl {
public:
    explicit CustomerAndCategoryHanlingCtrl(CreateOrderCtrlImp& pageCtrl) : pageCtrl(pageCtrl) {}
    CreateOrderCtrlImp& pageCtrl;

    Action<> getDataInit();
    Action<> getListCategory();
    void addListCategory(QList<ProductGroups> list);
    Action<> getCustomerDefault();
    Action<> getInfoCustomer(qint64 customerId);
};

// Offline order taking: its save and its order numbers come with the offline flow; until then
// the page only reads the offline boxes through it.
class CreateOrderOffCtrImp {
public:
    explicit CreateOrderOffCtrImp(CreateOrderCtrlImp& pageCtrl) : pageCtrl(pageCtrl) {}
    CreateOrderCtrlImp& pageCtrl;
};

// Lowering or removing a dish the kitchen already has: the cancel dialog decides. Until the
// dialog exists the line keeps its quantity (nothing the kitchen has is lost silently).
class CancelDishHanlingCtrl {
public:
    explicit CancelDishHanlingCtrl(CreateOrderCtrlImp& pageCtrl) : pageCtrl(pageCtrl) {}
    CreateOrderCtrlImp& pageCtrl;

    void checkRemoveProd(const OrderProductMB& line, double quantity);
};

// The customer's promotions. Until the promotion flow lands, its loads bring nothing and the
// applied vouchers stay as the arithmetic leaves them.
class PromotionHanlingCtrl {
public:
    explicit PromotionHanlingCtrl(CreateOrderCtrlImp& pageCtrl) : pageCtrl(pageCtrl) {}
    CreateOrderCtrlImp& pageCtrl;

    Action<> getDataInit();
    Action<> getVoucherPromotion(qint64 customerId);
    Action<> getDataProd();
};

// Withdraws promotions and vouchers that a changed cart no longer earns; until the voucher flow
// lands there are none to withdraw.
class RemoveVoucherCtrl {
public:
    explicit RemoveVoucherCtrl(CreateOrderCtrlImp& pageCtrl) : pageCtrl(pageCtrl) {}
    CreateOrderCtrlImp& pageCtrl;

    void removeListPromotion(const OrderProductMB& line);
    void removeType102WithCondition();
    void removeVoucherType200(const OrderProductMB& line);
    void removeListVoucherType102();
    void removeListProdVoucher();
};

} // namespace kmt::bill
