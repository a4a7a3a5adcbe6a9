// The save of the order page and the actions on a saved bill.

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_page_sheets.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/order/utils/order_utils.h"

#include <QPointer>

#include <cmath>

namespace kmt::bill {

OrderHandlingCtrlImp::OrderHandlingCtrlImp(CreateOrderCtrlImp& pageCtrl)
    : pageCtrl(pageCtrl), orderRepository(pageCtrl.services.features.request, &pageCtrl) {}

Action<> OrderHandlingCtrlImp::importOrder(bool save, bool isCancelDish, std::optional<PaymentMB> payment,
                                           std::optional<OrderProductMB> product) {
    if (pageCtrl.isOffline()) {
        CreateOrderOffCtrImp& offline = *pageCtrl.createOrderOffCtrl;
        // Without the offline boxes, or for a bill the server holds, the order stays on the page
        // to be saved once the connection is back.
        const std::optional<qint64> id = pageCtrl.calc.orderModel.id;
        if (!offline.hasBoxes() || (id.value_or(0) != 0 && !offline.isStoredOffline(id))) {
            if (Feedback* f = pageCtrl.feedback())
                f->showDialogNoInternet({});
            co_return;
        }
        pageCtrl.productHandlingCtrl->convertListProductRequest();
        initData(save, payment);
        co_await offline.createOrderOff(orderModelRequest, payment.value_or(PaymentMB()), save);
        co_return;
    }
    pageCtrl.productHandlingCtrl->convertListProductRequest();
    initData(save, payment);
    const QList<VoucherErrorModel> errors = co_await checkValidOrder();
    if (!errors.isEmpty())
        co_return;
    co_await createUpdateOrder(isCancelDish, orderModelRequest, std::move(product), save);
}

void OrderHandlingCtrlImp::initData(bool save, const std::optional<PaymentMB>& payment) {
    const OrderModelMB& order = pageCtrl.calc.orderModel;
    const FeatureServices& features = pageCtrl.services.features;
    OrderModelBE bill;
    bill.id = order.id;
    bill.comId = features.appBox && features.appBox->isOpen() ? features.appBox->comId().value_or(0) : 0;
    bill.status = save ? 0 : 1;
    if (order.customerId == 0) {
        bill.customerId = pageCtrl.customerDefault.id;
        bill.customerName = pageCtrl.customerDefault.name;
    } else {
        bill.customerId = order.customerId;
        bill.customerName = order.customerName;
    }
    bill.buyerName = order.buyerName;
    bill.deliveryType = pageCtrl.deliveryType();
    bill.quantity = rounding(order.quantity, pageCtrl.calc.company, true);
    bill.amount = pageCtrl.calc.amountBeforeVoucher;
    bill.discountAmount = order.discountAmount + order.discountAmountOrder.value_or(0);
    bill.totalPreTax = order.totalPreTax;
    bill.vatAmount = order.vatAmount;
    bill.totalAmount = order.totalAmount;
    const int vatMode = pageCtrl.invoiceType();
    bill.vatRate = vatMode == VatMode::none ? -1 : vatMode == VatMode::perLine ? 0 : order.vatRate;
    if (pageCtrl.deliveryType() == 1) {
        bill.areaUnitId = pageCtrl.table.areaUnitId;
        bill.reservationId = pageCtrl.table.reservationId;
    }
    bill.areaName = pageCtrl.table.areaName.value_or(QString());
    bill.areaUnitName = pageCtrl.table.areaUnitName.value_or(QString());
    const Clock* clock = pageCtrl.services.clock ? pageCtrl.services.clock : &Clock::system();
    bill.taxAuthorityCode = TaxAuthorityCodeIssuer(features.appBox, clock).generateTaxAuthorityCode();
    bill.typeInv = vatMode;
    bill.productDiscountAmount = order.productDiscountAmount;
    bill.description = order.description;
    bill.billDate = pageCtrl.dateOrder();
    if (save)
        bill.payment = PaymentBE();
    else if (payment)
        bill.payment = mapToOrderPaymentRequest(*payment);
    bill.products = pageCtrl.productHandlingCtrl->requestLines;
    if (order.discountVatAmount)
        bill.discountVatAmount = std::abs(*order.discountVatAmount);
    bill.discountVatRate = order.discountVatRate;
    bill.haveDiscountVat = order.haveDiscountVat;
    bill.vouchers = pageCtrl.calc.listVoucher;
    orderModelRequest = bill;
}

Action<QList<VoucherErrorModel>> OrderHandlingCtrlImp::checkValidOrder() {
    VaildOrderModel model;
    model.customerId = orderModelRequest.customerId;
    for (const Voucher& voucher : std::as_const(orderModelRequest.vouchers))
        model.ids.append(voucher.id);
    BaseResponseBoList<VoucherErrorModel> reply = co_await pageCtrl.createOrderRepository.checkVaid(model);
    const QList<VoucherErrorModel> errors = std::move(reply).dataOrThrow();
    if (!errors.isEmpty()) {
        pageCtrl.showSnackBar(messageVoucherError(errors), BaseController::defaultSnackBarMs, false);
    }
    co_return errors;
}

Action<> OrderHandlingCtrlImp::createUpdateOrder(bool isCancelDish, OrderModelBE bill,
                                                 std::optional<OrderProductMB> product, bool save) {
    // A bill the server already holds is updated, whatever mode the page is in: sending it to
    // create would make a second bill of the same order.
    const bool isUpdate = pageCtrl.isUpdate() || bill.id.has_value();
    BaseResponsePos<OrderModelBE> reply =
        co_await pageCtrl.createOrderRepository.createUpdateOrder(bill, isUpdate);
    // A refusal shows every message the server gave, not only its first; the page keeps the order.
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        const QString joined = messageNotification(reply);
        pageCtrl.showSnackBar(BaseController::failureTextOf(joined.isEmpty() ? reply.reason : joined),
                              BaseController::defaultSnackBarMs, false);
        co_return;
    }
    OrderModelBE saved = std::move(reply).dataOrThrow();
    if (pageCtrl.isUpdate() && (!pageCtrl.isKitchen() || !pageCtrl.isChangeQuantity) && !isCancelDish) {
        backWithResult();
        co_return;
    }
    co_await passModel(isCancelDish, std::move(saved), std::move(product), save);
}

void OrderHandlingCtrlImp::backWithResult() {
    const std::optional<qint64> id = orderModelRequest.id;
    pageCtrl.closePage(id ? QVariant(*id) : QVariant());
    pageCtrl.showSnackBar(kmt::tr(QStringLiteral("bills_updateOrderSuccess")),
                          BaseController::defaultSnackBarMs, true);
}

Action<> OrderHandlingCtrlImp::passModel(bool isCancelDish, OrderModelBE saved,
                                         std::optional<OrderProductMB> product, bool save) {
    OrderModelMB order = saved.mapToOrderModelMB();
    order.code.reset();
    if (pageCtrl.services.features.appInfor)
        order.userId = pageCtrl.services.features.appInfor->lastUser.id;
    // The prints run on their own; the reservation is updated meanwhile.
    pageCtrl.launchExclusive(
        QStringLiteral("print"),
        pageCtrl.actionPrintOrder(std::move(order), save, isCancelDish, std::move(product)));
    co_await updateRevervation();
}

Action<> OrderHandlingCtrlImp::updateRevervation() {
    if (!orderModelRequest.reservationId && !pageCtrl.table.reservationId)
        co_return;
    const FeatureServices& features = pageCtrl.services.features;
    ReservationRequest request;
    request.id =
        pageCtrl.table.reservationId ? pageCtrl.table.reservationId : orderModelRequest.reservationId;
    request.comId = features.appBox && features.appBox->isOpen() ? features.appBox->comId().value_or(0) : 0;
    request.status = ReservationRequest::statusServed;
    // Its answer changes nothing on the page: the bill is saved either way.
    co_await pageCtrl.createOrderRepository.updateReservation(request);
}

// ---- a saved bill: complete, cancel ------------------------------------------------------------

Action<> OrderHandlingCtrlImp::handlingOrder() {
    PaymentArgument argument;
    argument.totalAmount = pageCtrl.calc.orderModel.totalAmount;
    argument.isPayOff = false;
    argument.haveCard = false;
    argument.cardMoney = 0;
    std::optional<PaymentMB> payment;
    if (pageCtrl.services.sheets)
        payment = co_await pageCtrl.services.sheets->openPayment(argument);
    if (!payment || pageCtrl.isClosed())
        co_return;
    co_await doneOrder(*payment);
}

Action<> OrderHandlingCtrlImp::doneOrder(PaymentMB payment) {
    const OrderModelMB& order = pageCtrl.calc.orderModel;
    HandlingOrderRequest request;
    request.billId = order.id.value_or(0);
    request.billCode = order.code.value_or(QString());
    request.paymentMethod = payment.paymentMethod.value_or(QString());
    request.amount = payment.amount;
    request.cardAmount = payment.cardAmount;
    request.refund = payment.refund;
    request.debt = payment.debt;
    request.paymentTime = pageCtrl.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const BaseResponsePos<QJsonValue> reply = co_await orderRepository.updateBillDone(request);
    bool done = true;
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        done = false;
    }
    getBackAfterHandling(done, reply.reason, false);
}

void OrderHandlingCtrlImp::getBackAfterHandling(bool ok, const QString& reason, bool isCancel) {
    if (ok) {
        pageCtrl.closePage();
        pageCtrl.showSnackBar(kmt::tr(isCancel ? QStringLiteral("order_cancelSuccess")
                                               : QStringLiteral("order_updateStatusSuccess")),
                              BaseController::defaultSnackBarMs, true);
        return;
    }
    pageCtrl.showSnackBar(BaseController::failureTextOf(kmt::tr(reason)), BaseController::defaultSnackBarMs,
                          false);
}

void OrderHandlingCtrlImp::cancelOrder() {
    Feedback* f = pageCtrl.feedback();
    if (!f)
        return;
    QPointer<CreateOrderCtrlImp> self(&pageCtrl);
    f->showDialogConfirm(
        QStringLiteral("order_showPopupCancelBill"), QStringLiteral("label_confirm"), [self] {
            if (self && !self->isClosed())
                self->launchExclusive(QStringLiteral("save"), self->orderHandlingCtrl->cancelOrderAction());
        });
}

Action<> OrderHandlingCtrlImp::cancelOrderAction() {
    const OrderModelMB& order = pageCtrl.calc.orderModel;
    CancelUpdateOrderRequest request;
    request.billId = order.id.value_or(0);
    request.billCode = order.code.value_or(QString());
    request.comId = 0;
    // Types a dish cancellation chose belong to a save that no longer happens.
    pageCtrl.typePrints.clear();
    const BaseResponsePos<QJsonValue> reply = co_await orderRepository.updateBillCancel(request);
    bool cancelled = true;
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        cancelled = false;
    }
    co_await printOrder(cancelled, reply.reason, request.billId);
}

Action<> OrderHandlingCtrlImp::printOrder(bool cancelled, QString reason, qint64 billId) {
    if (!pageCtrl.isKitchen()) {
        getBackAfterHandling(cancelled, reason, true);
        co_return;
    }
    if (!cancelled) {
        pageCtrl.showSnackBar(BaseController::failureTextOf(kmt::tr(reason)),
                              BaseController::defaultSnackBarMs, false);
        co_return;
    }
    if (pageCtrl.services.sheets) {
        OrderModelMB bill;
        bill.id = billId;
        co_await pageCtrl.services.sheets->openPreview(bill, 3);
    }
    pageCtrl.showSnackBar(kmt::tr(QStringLiteral("order_cancelSuccess")), BaseController::defaultSnackBarMs,
                          true);
}

} // namespace kmt::bill
