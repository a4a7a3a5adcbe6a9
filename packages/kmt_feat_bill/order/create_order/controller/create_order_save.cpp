// The order page's save and payment buttons, and the prints after a save.

#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_page_sheets.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"

#include <QPointer>

#include <cmath>

namespace kmt::bill {

namespace {

const QString kSaveKey = QStringLiteral("save");
const QString kPrintKey = QStringLiteral("print");
constexpr int kPrintPauseMs = 500;

} // namespace

void CreateOrderCtrl::closePage(const QVariant& result) {
    if (services.features.navigator)
        services.features.navigator->back(result);
    Q_EMIT pageClosed(result);
}

bool CreateOrderCtrlImp::isSaving() const {
    return isBusy(kSaveKey) || isBusy(kPrintKey);
}

bool CreateOrderCtrlImp::refusesChange() {
    if (isSaving())
        return true;
    // A save whose answer was lost may stand on the server as it was sent: a line added now would
    // be cleared unbilled once the next save finds it there. That save comes first.
    if (orderHandlingCtrl && orderHandlingCtrl->hasUnansweredSave()) {
        showSnackBar(kmt::tr(QStringLiteral("order_saveUnansweredFirst")), defaultSnackBarMs, false);
        return true;
    }
    return false;
}

void CreateOrderCtrlImp::checkOrder(bool save) {
    // A save in flight, or the prints of the last one, still own the order.
    if (isSaving())
        return;
    if (deliveryType() == 1 && !table.areaUnitId) {
        showSnackBar(kmt::tr(QStringLiteral("order_tableEmpty")), defaultSnackBarMs, false);
        return;
    }
    if (calc.listProductOrder.isEmpty()) {
        showSnackBar(kmt::tr(QStringLiteral("order_noteListProd")), defaultSnackBarMs, false);
        return;
    }
    const double total = calc.orderModel.totalAmount;
    // A total that is no number would reach the server and the receipt as garbage.
    if (!std::isfinite(total)) {
        showSnackBar(kmt::tr(QStringLiteral("order_totalNotANumber")), defaultSnackBarMs, false);
        return;
    }
    if (total != 0) {
        confirmPaymentMethod(save);
        return;
    }
    QString word;
    if (save)
        word = kmt::tr(QStringLiteral("order_saveOrder")).toLower();
    else if (isUpdate())
        word = kmt::tr(QStringLiteral("order_update")).toLower();
    else
        word = kmt::tr(QStringLiteral("order_createOrder"));
    Feedback* f = feedback();
    if (!f)
        return;
    QPointer<CreateOrderCtrlImp> self(this);
    f->showDialogConfirm(
        kmt::tr(QStringLiteral("order_messageOrderNoValue"), {{QStringLiteral("save"), word}}),
        QStringLiteral("order_confirmOrder"), [self, save] {
            if (self && !self->isClosed())
                self->confirmPaymentMethod(save);
        });
}

void CreateOrderCtrlImp::confirmPaymentMethod(bool save) {
    if (save)
        launchExclusive(kSaveKey, orderHandlingCtrl->importOrder(true), Loading::Overlay);
    else
        launchExclusive(kSaveKey, paymentThenImport());
}

Action<> CreateOrderCtrlImp::paymentThenImport() {
    // A payment whose answer was lost may be on the server already: it is not taken again first.
    if (orderHandlingCtrl->hasUnansweredSave()) {
        QPointer<CreateOrderCtrlImp> self(this);
        // Named, not a temporary of the awaited call: it lives in this frame until the call ends.
        std::function<void()> sendAgain = [self] {
            if (self && !self->isClosed())
                self->launchExclusive(kSaveKey, self->paymentThenImport());
        };
        const bool settled = co_await orderHandlingCtrl->settleUnansweredSave(std::move(sendAgain));
        if (settled || isClosed())
            co_return;
    }
    std::optional<PaymentMB> payment;
    if (services.sheets)
        payment = co_await services.sheets->openPayment(showPayment());
    if (!payment || isClosed())
        co_return;
    co_await orderHandlingCtrl->importOrder(false, false, payment);
}

PaymentArgument CreateOrderCtrlImp::showPayment() const {
    PaymentArgument argument;
    argument.totalAmount = calc.orderModel.totalAmount;
    argument.isPayOff = false;
    argument.haveCard = (customer.type == 1 || customer.type == 2) && customer.cardInformation.has_value();
    argument.cardMoney = customer.moneyBalance;
    return argument;
}

void CreateOrderCtrlImp::handlingOrder() {
    launchExclusive(kSaveKey, orderHandlingCtrl->handlingOrder());
}

void CreateOrderCtrlImp::cancelOrder() {
    if (isSaving())
        return;
    orderHandlingCtrl->cancelOrder();
}

QVariantMap CreateOrderCtrlImp::actionButtons() const {
    const bool kitchen = isKitchen();
    const bool edit = isUpdate();
    const bool newOther = !kitchen && !edit;
    QStringList menu;
    if (edit && backAfterSave)
        menu = {QStringLiteral("order_cancelOrder"), QStringLiteral("order_doneOrder")};
    else
        menu = {QStringLiteral("order_payOrder")};
    return {{QStringLiteral("secondaryLabel"),
             newOther ? QStringLiteral("order_saveOrder") : QStringLiteral("order_back")},
            {QStringLiteral("secondaryAction"), newOther ? QStringLiteral("save") : QStringLiteral("back")},
            {QStringLiteral("secondaryFlex"), kitchen ? 1 : 2},
            {QStringLiteral("mainLabel"), kitchen ? QStringLiteral("label_notification")
                                          : edit  ? QStringLiteral("order_update")
                                                  : QStringLiteral("order_payOrder")},
            {QStringLiteral("mainSave"), kitchen || edit},
            {QStringLiteral("mainEnabled"), canSave()},
            {QStringLiteral("showMore"), kitchen ? (!edit || backAfterSave) : (edit && backAfterSave)},
            {QStringLiteral("menu"), menu}};
}

void CreateOrderCtrlImp::runAction(const QString& action) {
    if (action == QLatin1String("back"))
        checkBackButton();
    else if (action == QLatin1String("save"))
        checkOrder(true);
    else if (action == QLatin1String("pay") || action == QLatin1String("order_payOrder"))
        checkOrder(false);
    else if (action == QLatin1String("order_cancelOrder"))
        cancelOrder();
    else if (action == QLatin1String("order_doneOrder"))
        handlingOrder();
}

// ---- prints -------------------------------------------------------------------------------------

Action<> CreateOrderCtrlImp::actionPrintOrder(OrderModelMB order, bool save, bool isCancelDish,
                                              std::optional<OrderProductMB> product) {
    if (!isUpdate()) {
        if (save) {
            typePrints.append(isKitchen() ? 2 : 0);
        } else {
            // In the kitchen flow the server counts a paid order's dishes as told to the kitchen,
            // as it does for every save: their ticket goes out first, or a paid dish is never made.
            if (isKitchen() && !toMapQuantity(order.lines()).isEmpty())
                typePrints.append(2);
            typePrints.append(1);
        }
    } else if (!isCancelDish) {
        findTypePrints(order);
    }
    sortListTypePrints();
    const QList<int> types = typePrints;
    // A kitchen ticket whose preview closed before it went out: the order is saved all the same,
    // and the cashier is told the kitchen has no ticket of it.
    bool ticketMissing = false;
    for (int type : types) {
        const bool printed = co_await showPreviewPage(order, type);
        if (type == 2 && !printed)
            ticketMissing = true;
        if (services.sheets)
            co_await services.sheets->pause(kPrintPauseMs);
        if (type == 3)
            co_await cancelDishHanlingCtrl->cancelDish(product, order);
    }
    const bool kitchenTicket = types.contains(2);
    typePrints.clear();
    if (isKitchen() && isUpdate() && kitchenTicket) {
        closePage(order.id ? QVariant(*order.id) : QVariant());
        if (ticketMissing)
            showSnackBar(kmt::tr(QStringLiteral("order_kitchenTicketNotPrinted")), defaultSnackBarMs, false);
        else
            showSnackBar(kmt::tr(QStringLiteral("bills_notifyKitchenSuccess")), defaultSnackBarMs, true);
        co_return;
    }
    // An edited order whose run printed only a cancel notice stays as the cancellation reloaded
    // it; every run of a new order, the receipt of a paid one in the kitchen flow included, ends
    // with the page ready for the next order.
    if (isKitchen() && isUpdate())
        co_return;
    co_await afterPrinterCreateOrder(save, ticketMissing);
}

void CreateOrderCtrlImp::findTypePrints(const OrderModelMB& order) {
    if (!isKitchen() || order.lines().isEmpty())
        return;
    QMap<qint64, double> old = oldQuantityMap;
    const QMap<qint64, double> current = toMapQuantity(order.lines());
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        const auto before = old.constFind(it.key());
        int type = -1;
        if (before == old.cend() || *before < it.value())
            type = 2;
        else if (*before > it.value())
            type = 3;
        if (type >= 0 && !typePrints.contains(type))
            typePrints.append(type);
        old.remove(it.key());
        if (typePrints.contains(2) && typePrints.contains(3))
            break;
    }
    if (!typePrints.contains(3) && !old.isEmpty())
        typePrints.append(3);
}

void CreateOrderCtrlImp::sortListTypePrints() {
    if (typePrints.contains(3))
        std::sort(typePrints.begin(), typePrints.end());
}

Action<bool> CreateOrderCtrlImp::showPreviewPage(OrderModelMB order, int type) {
    if (!services.sheets)
        co_return true;
    co_return co_await services.sheets->openPreview(std::move(order), type);
}

Action<> CreateOrderCtrlImp::afterPrinterCreateOrder(bool save, bool ticketMissing) {
    co_await resetOrder();
    if (backAfterSave)
        closePage();
    if (ticketMissing)
        showSnackBar(kmt::tr(QStringLiteral("order_kitchenTicketNotPrinted")), defaultSnackBarMs, false);
    else
        showSnackBar(kmt::tr(save ? QStringLiteral("order_saveOrderSuccess")
                                  : QStringLiteral("order_createOrderSuccess")),
                     defaultSnackBarMs, true);
    if (isClosed() || backAfterSave)
        co_return;
    co_await takeNewOrderPromotions();
    if (isClosed())
        co_return;
    if (!isOffline()) {
        clearGrid();
        const PageTicket ticket = beginRefresh();
        co_await productHandlingCtrl->getListProduct(ticket);
    } else if (GetDataCtrl* data = createOrderOffCtrl->dataCtrl) {
        // A download may have finished since the page opened: the strip, the special lines and
        // the walk-in customer are read again with the grid.
        data->getAllFromBox();
    }
    productHandlingCtrl->addCart();
    productHandlingCtrl->getListAfterApplyFilter();
    setIsSelectProduct(true);
    publish();
}

Action<> CreateOrderCtrlImp::takeNewOrderPromotions() {
    // A customer's automatic promotion left on the page would discount every walk-in bill after
    // hers. Nothing of the last load is kept: a refused answer must not bring her list back.
    removeVoucherCtrl->removeListProdVoucher();
    promotionHanlingCtrl->listVoucherLoaded.clear();
    calc.productVoucher.productName.clear();
    calc.voucherName.clear();
    // Offline no promotion is loaded, as at an offline start. Online the new order takes what the
    // page's start took: the walk-in customer's, or, opened with an argument without a bill, the
    // programmes offered without a customer.
    if (!isOffline()) {
        const qint64 walkIn = argument && !argument->item ? 0 : customerDefault.id;
        co_await startUpStep(promotionHanlingCtrl->getVoucherPromotion(walkIn));
    }
    UpdateOrderModel::updateDiscountOrder(calc);
}

Action<> CreateOrderCtrlImp::resetOrder() {
    if (!isOffline())
        co_await productHandlingCtrl->getProductNote();
    clearGrid();
    calc.listProductOrder.clear();
    calc.orderModel = OrderModelMB();
    calc.orderModel.deliveryType = deliveryType();
    // The next order starts on the shop's rate as the first did (a one-rate shop's VAT row would
    // be blank and its bill sent with the "not set" rate).
    UpdateOrderModel::initVatRateOrder(calc);
    table = TableToOrderModel();
    customer = CustomerResponse();
    customer.type = 1;
    const QString nowText = now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    setDateOrder(nowText);
    calc.amountBeforeVoucher = 0;
    calc.amountVoucherWarned = 0;
    calc.listVoucher.clear();
    publishTable();
    publishCustomer();
    publish();
}

} // namespace kmt::bill
