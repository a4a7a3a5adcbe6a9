#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"

#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"

namespace kmt::bill {

// ---- OrderHandlingCtrlImp ----------------------------------------------------------------------

void OrderHandlingCtrlImp::getDataArgument(const ArgumentModel& argument) {
    // Without a table the argument is the bill list's "new order": nothing to load.
    if (!argument.table)
        return;
    pageCtrl.table = *argument.table;
    pageCtrl.calc.orderModel.areaUnitId = argument.table->areaUnitId;
    pageCtrl.backAfterSave = argument.fromTablePage.value_or(false);
    pageCtrl.setIsSelectProduct(false);
    pageCtrl.publishTable();
    if (argument.item) {
        // A saved bill keeps the VAT mode it was made under: recomputing it under the shop's
        // present mode would change its VAT and total though nobody touched it.
        const int billMode = argument.item->typeInv;
        if (billMode != pageCtrl.invoiceType()) {
            const bool noVat = billMode == VatMode::none;
            pageCtrl.setCompanyFlags(billMode, noVat && pageCtrl.isDiscountVatLine(),
                                     noVat && pageCtrl.isDiscountVatOrder(), pageCtrl.isKitchen());
        }
        pageCtrl.setUpdateMode(argument.item->status == 0);
        if (argument.discountName)
            pageCtrl.calc.productVoucher.productName = *argument.discountName;
        updateOrder(*argument.item);
    }
    getDeliveryType(argument);
}

void OrderHandlingCtrlImp::getDeliveryType(const ArgumentModel& argument) {
    int type = 2;
    if (argument.item)
        type = argument.item->deliveryType;
    else if (argument.table && argument.table->areaUnitId)
        type = 1;
    pageCtrl.setDeliveryType(type);
}

void OrderHandlingCtrlImp::updateOrder(OrderModelMB order) {
    pageCtrl.setIsSelectProduct(false);
    const qint64 customerId = order.customerId;
    const std::optional<QString> billDate = order.billDate;
    updateArgument(std::move(order));
    pageCtrl.launch(pageCtrl.customerAndCategoryHanlingCtrl->getInfoCustomer(customerId));
    pageCtrl.setDateOrderText(billDate && !billDate->isEmpty()
                                  ? *billDate
                                  : pageCtrl.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void OrderHandlingCtrlImp::updateArgument(OrderModelMB order) {
    UpdateOrderModel::updateOrderArgument(pageCtrl.calc, order);
    if (order.products)
        order.products->removeIf([](const OrderProductMB& line) { return line.isDefault; });
    pageCtrl.calc.orderModel = order;
    addVoucherArg(order);
    pageCtrl.productHandlingCtrl->getListProductCreateOrder(order);
    getOldModel();
    pageCtrl.publish();
}

void OrderHandlingCtrlImp::addVoucherArg(OrderModelMB& order) {
    for (Voucher voucher : order.vouchers) {
        for (const OrderProductMB& line : order.lines()) {
            voucher.isSelected = true;
            for (const OrderProductMB& gift : line.voucherProducts)
                if (gift.voucherId && *gift.voucherId == voucher.id) {
                    voucher.productUnitIds.append(line.productProductUnitId);
                    break;
                }
        }
        pageCtrl.calc.listVoucher.append(voucher);
    }
}

void OrderHandlingCtrlImp::getOldModel() {
    if (!pageCtrl.oldOrderJson || pageCtrl.oldOrderJson->isEmpty())
        pageCtrl.takeSnapshot();
    if (pageCtrl.oldQuantityMap.isEmpty())
        pageCtrl.oldQuantityMap = toMapQuantity(pageCtrl.calc.listProductOrder);
}

// ---- CustomerAndCategoryHanlingCtrl ------------------------------------------------------------

Action<> CustomerAndCategoryHanlingCtrl::getDataInit() {
    co_await pageCtrl.startUpStep(getListCategory());
    co_await pageCtrl.startUpStep(getCustomerDefault());
}

Action<> CustomerAndCategoryHanlingCtrl::getListCategory() {
    BaseResponseBoList<ProductGroups> reply =
        co_await pageCtrl.createOrderRepository.getListAllProductGroup();
    QList<ProductGroups> groups;
    try {
        groups = std::move(reply).dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        // The strip still offers "all products"; the page goes on with its other loads.
        pageCtrl.showRefusal(refusal);
    }
    addListCategory(std::move(groups));
}

void CustomerAndCategoryHanlingCtrl::addListCategory(QList<ProductGroups> list) {
    ProductGroups all;
    all.comId = 0;
    all.name = kmt::tr(QStringLiteral("order_allGroups"));
    pageCtrl.listCategory.clear();
    pageCtrl.listCategory.append(all);
    pageCtrl.listCategory.append(CreateOrderCtrlImp::sortListCreate(list));
    pageCtrl.publishCategories();
}

Action<> CustomerAndCategoryHanlingCtrl::getCustomerDefault() {
    CustomerRequest request;
    request.type = 1;
    QList<CustomerResponse> customers;
    try {
        customers = (co_await pageCtrl.createOrderRepository.getCustomers(request)).dataOrThrow();
    } catch (const ResponseRefused&) {
        // A refusal is an empty page: the walk-in customer stays as it was, quietly.
        co_return;
    }
    if (customers.isEmpty())
        co_return;
    CustomerResponse walkIn;
    walkIn.type = 1;
    for (const CustomerResponse& c : customers)
        if (c.code == CustomerResponse::walkInCode) {
            walkIn = c;
            break;
        }
    pageCtrl.customerDefault = walkIn;
    pageCtrl.publishCustomer();
}

Action<> CustomerAndCategoryHanlingCtrl::getInfoCustomer(qint64 customerId) {
    BaseResponsePos<CustomerResponse> reply =
        co_await pageCtrl.createOrderRepository.getInfoCustomer(customerId);
    try {
        pageCtrl.customer = std::move(reply).dataOrThrow();
        pageCtrl.publishCustomer();
    } catch (const ResponseRefused&) {
        // An unknown customer leaves the order's buyer as it was loaded; nothing to tell.
    }
}

} // namespace kmt::bill
