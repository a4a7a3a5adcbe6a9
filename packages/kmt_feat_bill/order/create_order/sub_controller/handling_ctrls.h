#pragma once

#include "kmt_core/base_controller/action.h"
#include "kmt_feat_bill/order/create_order/sub_controller/order_offline_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/promotion_ctrls.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"
#include "kmt_feat_bill/order/models/order_responses.h"
#include "kmt_feat_bill/order/repository/order_repository.h"
#include "kmt_shared_dep/model/argument_model.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/model/product_groups.h"

#include <functional>

namespace kmt::bill {

class CreateOrderCtrlImp;

// Loads an order into the page (the route argument, the order's lines and vouchers, the snapshot
// edit mode compares against) and saves it: the bill built from the order, the server's voucher
// check, create or update, the prints, the reservation; and the actions on a saved bill (complete
// with a payment, cancel).
class OrderHandlingCtrlImp {
public:
    explicit OrderHandlingCtrlImp(CreateOrderCtrlImp& pageCtrl);
    CreateOrderCtrlImp& pageCtrl;
    // The bill last built by initData.
    OrderModelBE orderModelRequest;
    OrderRepository orderRepository;

    // The save: lines, bill, voucher check, create or update. Offline the order stays on the page
    // (the no-connection dialog says so).
    Action<> importOrder(bool save, bool isCancelDish = false,
                         std::optional<PaymentMB> payment = std::nullopt,
                         std::optional<OrderProductMB> product = std::nullopt);
    // Builds orderModelRequest from the order and the page.
    void initData(bool save, const std::optional<PaymentMB>& payment);
    // The vouchers the server refuses (shown); empty when all are good.
    Action<QList<VoucherErrorModel>> checkValidOrder();
    Action<> createUpdateOrder(bool isCancelDish, OrderModelBE bill, std::optional<OrderProductMB> product,
                               bool save);
    Action<> passModel(bool isCancelDish, OrderModelBE saved, std::optional<OrderProductMB> product,
                       bool save);
    void backWithResult();
    Action<> updateRevervation();
    // Completing and cancelling a saved bill.
    Action<> handlingOrder();
    Action<> doneOrder(PaymentMB payment);
    void cancelOrder();
    Action<> cancelOrderAction();
    Action<> printOrder(bool cancelled, QString reason, qint64 billId);
    void getBackAfterHandling(bool ok, const QString& reason, bool isCancel = true);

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

// Lowering or removing a dish the kitchen already has: the cancel dialog says how much is
// cancelled, the bill is saved at once with a cancel notice (and a kitchen ticket when other
// dishes wait), and the saved order is loaded again.
class CancelDishHanlingCtrl {
public:
    explicit CancelDishHanlingCtrl(CreateOrderCtrlImp& pageCtrl) : pageCtrl(pageCtrl) {}
    CreateOrderCtrlImp& pageCtrl;

    // The quantity the dialog offers for a line notified `notified` times when `quantityTemp` is
    // wanted: the difference, all that was notified when there is no difference or it is negative.
    static double offeredQuantity(double notified, double quantityTemp);
    // `answered` (the line editor's) hears the dialog's result first: the line, or none.
    using CancelAnswer = std::function<void(const std::optional<OrderProductMB>&)>;
    void checkRemoveProd(const OrderProductMB& line, double quantityTemp, CancelAnswer answered = {});
    Action<> checkRemoveProdAction(OrderProductMB line, double quantityTemp, CancelAnswer answered = {});
    void cancelProductKitchen(const OrderProductMB& line);
    Action<> actionOrder(OrderProductMB line);
    Action<> cancelDish(std::optional<OrderProductMB> line, OrderModelMB saved);
};

} // namespace kmt::bill
