/*
 * Runs the bill detail: loads a server bill or an offline order, shapes its lines and totals, and
 * carries out pay, cancel, reprint and edit. Both loading paths meet in setOrderDetailLines, which
 * fills the line model and then signals the change. Paying and cancelling first settle an earlier
 * send that got no answer, then ask the cashier, send, and refresh what is shown. Detail load
 * numbers keep a late reply from replacing a bill opened after it. The list's controller, when
 * there is one, shares its record of unanswered sends and is refreshed after the actions.
 */
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl_imp.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/values/app_collection.h"
#include "kmt_feat_bill/order/component/order_line_view.h"
#include "kmt_feat_bill/order/data/convert/offline_conversions.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_bill/order/utils/order_utils.h"
#include "kmt_feat_bill/order/utils/unanswered_bill_action.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/model/vat_model.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace kmt::bill {

namespace {

// The line with this product code gives the discount its name; see productDiscountNameOf.
const QString kSpecialVoucherCode = QStringLiteral("SP1");

// These lines stay in the bill's products but are left out of the cards shown and of the copy
// handed to the edit page.
bool isSpecialLine(const ProductBE& line) {
    return line.feature == 3 || line.feature == 4;
}

// Turns the throw of a refused reply into a bool, because the callers go on to co_await and C++
// does not allow that inside a catch handler. Other exceptions pass through.
bool refused(const BaseResponsePos<QJsonValue>& reply) {
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        return true;
    }
    return false;
}

} // namespace

// ---- the state ---------------------------------------------------------------------------

DetailLine DetailLine::of(const ProductBE& line, int index, int typeInv, int businessType) {
    // Expects a line that updateProduct has been over: totalDiscount and totalAmount are taken as
    // found, not worked out here.
    DetailLine out;
    out.index = index;
    out.productName = line.productName;
    out.imageUrl = line.imageUrl;
    out.isPromotion = line.feature == 2;
    out.toppings = OrderLineView::toppingsText(line.toppings);
    out.unitPrice = line.unitPrice.value_or(0);
    out.quantity = line.quantity;
    out.unit = line.unit.value_or(QString());
    out.displayAmount = line.displayAmount;
    out.discountAmount = line.discountAmount;
    // Only typeInv 2 shows VAT line by line; typeInv 1 names its single rate in vatLabelOf
    // instead.
    out.showVat = typeInv == 2;
    out.vatText = OrderLineView::vatText(line.vatRate);
    // An amount of 200 at rate 10 gives 20. A rate of 0 or below counts as no VAT, so a negative
    // rate does not lower anything.
    out.vatAmount = line.vatRate > 0 ? line.displayAmount * line.vatRate / 100 : 0;
    out.showReduction = line.totalDiscount != 0;
    // The rate stands beside the label only on a line without toppings, as on the order page.
    out.reductionLabel = kmt::tr(QStringLiteral("order_discountVatDetail"));
    if (line.toppings.isEmpty())
        out.reductionLabel += QStringLiteral(" (") + QString::number(line.discountVatRate) +
                              kmt::tr(QStringLiteral("order_percentSpace")) + QLatin1Char(')');
    // The sign is dropped for display: -50 and 50 both show as 50, while a 0 hides the row through
    // showReduction.
    out.reduction = std::abs(line.totalDiscount);
    out.kitchenStatus = businessType == 0
                            ? OrderLineView::processStatus(line.processedQuantity, line.deliveredQuantity)
                            : QString();
    out.processingQuantity = line.processingQuantity;
    out.processedQuantity = line.processedQuantity;
    out.deliveredQuantity = line.deliveredQuantity;
    out.kitchenAmount = line.amount;
    out.totalAmount = line.totalAmount;
    // The total shows when it differs from the pre-tax figure: 100 against 108 shows, 100 against
    // 100 does not. A line whose shown amount is 0 has no total either way.
    out.showTotal = line.totalPreTax != line.totalAmount && typeInv == 2 && line.displayAmount != 0;
    out.gifts = OrderLineView::giftRows(line.voucherProducts.value_or(QList<VoucherProductMB>()));
    return out;
}

void OrderDetailCtrl::setOrderDetail(OrderModelBE bill) {
    // The signal comes last, so the properties QML reads again on it find the new bill and a
    // cleared error. The line cards are not touched here; setOrderDetailLines fills them
    // beforehand.
    m_orderDetail = std::move(bill);
    setLoadError(QString());
    Q_EMIT orderDetailChanged();
}

QString OrderDetailCtrl::vatLabelOf(const OrderModelBE& bill) {
    QString label = kmt::tr(QStringLiteral("bills_vatBillLabel"));
    if (bill.typeInv != 1)
        return label;
    const std::optional<VatModel> choice = AppCollection::findVATRate(bill.vatRate);
    return label + QStringLiteral(" (") + (choice ? choice->label : QString::number(bill.vatRate) + u'%') +
           QLatin1Char(')');
}

QString OrderDetailCtrl::discountVatLabelOf(const OrderModelBE& bill) {
    QString label = kmt::tr(QStringLiteral("order_discountVatDetail"));
    // A missing rate counts as 0 and leaves the label bare, as does a rate outside the list or a
    // bill not marked as having the reduction.
    const int rate = bill.discountVatRate.value_or(0);
    const AppCollection::Choices rates = AppCollection::listTaxDeduction();
    const bool listed =
        std::any_of(rates.cbegin(), rates.cend(), [rate](const auto& entry) { return entry.first == rate; });
    if (rate != 0 && listed && bill.haveDiscountVat.value_or(false))
        label += QStringLiteral(" (") + QString::number(rate) +
                 kmt::tr(QStringLiteral("order_percentSpace")) + QLatin1Char(')');
    return label;
}

QString OrderDetailCtrl::paymentIconOf(const QString& paymentMethod) {
    // The bill holds the payment method as shown text, not as a key, so it is compared with the
    // translations. A text that matches neither gets the general icon.
    if (paymentMethod == kmt::tr(QStringLiteral("bills_banking")))
        return QStringLiteral("account_balance_wallet");
    if (paymentMethod == kmt::tr(QStringLiteral("bills_money")))
        return QStringLiteral("money");
    return QStringLiteral("payments");
}

QString OrderDetailCtrl::billDateText(const QString& written) {
    // The server writes its bills' dates in ISO form and the bills made here as the order keeps
    // them: both are shown one way. A text that holds no date is shown as it came.
    const QString shown =
        date_utils::changeDateString(written, QString::fromLatin1(date_utils::patternDateTimeBE));
    return shown.isEmpty() ? written : shown;
}

QVariantMap OrderDetailCtrl::billView() const {
    const OrderModelBE& b = m_orderDetail;
    // A bill without a payment record shows the defaults of an empty payment. isAmountZero stays
    // false for it, as that needs a real record with amount 0.
    const PaymentBE payment = b.payment.value_or(PaymentBE());
    // lineCount counts the cards shown, while hasLines looks at the bill's own products: a bill
    // with nothing but special lines has a count of 0 and hasLines true.
    return {{QStringLiteral("id"), b.id.value_or(0)},
            {QStringLiteral("code"), b.code},
            {QStringLiteral("status"), b.status},
            {QStringLiteral("billDate"), billDateText(b.billDate.value_or(QString()))},
            {QStringLiteral("customerName"), b.customerName},
            {QStringLiteral("buyerName"), b.buyerName.value_or(QString())},
            {QStringLiteral("taxAuthorityCode"), b.taxAuthorityCode},
            {QStringLiteral("errorMessage"), b.errorMessage.value_or(QString())},
            {QStringLiteral("paymentMethod"), payment.paymentMethod.value_or(QString())},
            {QStringLiteral("deliveryType"), b.deliveryType},
            {QStringLiteral("areaName"), b.areaName},
            {QStringLiteral("areaUnitName"), b.areaUnitName},
            {QStringLiteral("amount"), b.amount},
            {QStringLiteral("discountAmount"), b.discountAmount},
            {QStringLiteral("totalPreTax"), b.totalPreTax},
            {QStringLiteral("vatAmount"), b.vatAmount},
            {QStringLiteral("vatRate"), b.vatRate},
            {QStringLiteral("typeInv"), b.typeInv},
            {QStringLiteral("discountVatAmount"), b.discountVatAmount.value_or(0)},
            {QStringLiteral("vatLabel"), vatLabelOf(b)},
            {QStringLiteral("discountVatLabel"), discountVatLabelOf(b)},
            {QStringLiteral("paymentIcon"), paymentIconOf(payment.paymentMethod.value_or(QString()))},
            {QStringLiteral("totalAmount"), b.totalAmount},
            {QStringLiteral("payAmount"), payment.amount},
            {QStringLiteral("payCard"), payment.cardAmount},
            {QStringLiteral("payDebt"), payment.debt},
            {QStringLiteral("payRefund"), payment.refund},
            {QStringLiteral("isAmountZero"), b.payment ? payment.amount == 0 : false},
            {QStringLiteral("lineCount"), int(m_listProduct.size())},
            {QStringLiteral("hasLines"), !b.products.isEmpty()},
            {QStringLiteral("description"), b.description}};
}

QVariantMap OrderDetailCtrl::actionBarOf(int status, bool isOrderOffline) {
    // An offline order gets the same bar whatever its status. It has no menu button, in step with
    // menuRows, which is empty for it, so reprint is offered as the second button.
    if (isOrderOffline)
        return {{QStringLiteral("main"), QStringLiteral("bills_addNewBill")},
                {QStringLiteral("second"), QStringLiteral("bills_rePrint")},
                {QStringLiteral("more"), false}};
    // Status 0 offers complete, status 1 a new bill, both with the menu; status 2 offers a new
    // bill without the menu.
    return {{QStringLiteral("main"),
             status == 0 ? QStringLiteral("bills_complete") : QStringLiteral("bills_addNewBill")},
            {QStringLiteral("second"), QString()},
            {QStringLiteral("more"), status != 2}};
}

QVariantMap OrderDetailCtrl::actionBar() const {
    return actionBarOf(status(), isOrderOffline());
}

QStringList OrderDetailCtrl::menuRowsOf(const OrderModelBE& bill) {
    QStringList rows;
    if (bill.status == 0)
        rows << QStringLiteral("bills_editBill") << QStringLiteral("bills_addNewBill");
    // A bill without a payment record gets the pay row too, in line with amountToPay, which then
    // asks for its whole total.
    if (!bill.payment || bill.payment->debt != 0)
        rows << QStringLiteral("bills_pay");
    if (bill.status != 2)
        rows << QStringLiteral("bills_rePrint") << QStringLiteral("bills_cancelBill");
    return rows;
}

QStringList OrderDetailCtrl::menuRows() const {
    return isOrderOffline() ? QStringList() : menuRowsOf(m_orderDetail);
}

void OrderDetailCtrl::runAction(const QString& key) {
    // Both keys lead to one action: handlingOrderOf chooses between completing and paying off by
    // the bill's status, not by the key. A key not named in this chain does nothing.
    if (key == QLatin1String("bills_complete") || key == QLatin1String("bills_pay"))
        handlingOrder();
    else if (key == QLatin1String("bills_addNewBill"))
        addNewOrder();
    else if (key == QLatin1String("bills_rePrint"))
        rePrint();
    else if (key == QLatin1String("bills_cancelBill"))
        cancelOrder();
    else if (key == QLatin1String("bills_editBill"))
        editOrder();
}

// ---- loading -----------------------------------------------------------------------------

OrderDetailCtrlImp::OrderDetailCtrlImp(const FeatureServices& services, const OfflineBoxStore* boxes,
                                       AppConfig* appConfig, const Clock* clock,
                                       std::optional<ArgumentToOrderDetail> argument,
                                       std::unique_ptr<OrderDetailSheets> sheets, QObject* parent)
    : OrderDetailCtrl(services.request, parent), m_services(services), m_appConfig(appConfig),
      m_clock(clock ? clock : &Clock::system()), m_argument(argument),
      m_sheets(sheets ? std::move(sheets)
                      : std::make_unique<NavigatorOrderDetailSheets>(services.navigator, services.tablet)),
      m_repository(services.request, this), m_offline(this, boxes) {}

OrderDetailCtrlImp::~OrderDetailCtrlImp() = default;

void OrderDetailCtrlImp::onInit() {
    OrderDetailCtrl::onInit();
    launch(getDetail(), Loading::Flag);
}

OrderViewCtrl* OrderDetailCtrlImp::listCtrl() const {
    // m_orderViewCtrl goes before the registry when it is set. Null is an ordinary answer, for a
    // detail without a list, so the callers test it.
    if (m_orderViewCtrl)
        return m_orderViewCtrl;
    if (m_services.registry)
        return m_services.registry->find<OrderViewCtrl>();
    return nullptr;
}

std::shared_ptr<UnansweredBillActions> OrderDetailCtrlImp::billActions() const {
    // The list's record comes first, so that a send left unanswered on one page can be settled
    // from the other; the own record serves when there is no list or it has none. Callers hold the
    // shared_ptr across their waits, which keeps the record alive even if the list goes away.
    if (OrderViewCtrl* list = listCtrl())
        if (std::shared_ptr<UnansweredBillActions> shared = list->billActions())
            return shared;
    return m_ownBillActions;
}

Action<> OrderDetailCtrlImp::startListRefresh() {
    // The refresh is started and not awaited, so the action that called this goes on to its text
    // without waiting for the list.
    if (OrderViewCtrl* list = listCtrl())
        list->refresh();
    co_return;
}

Action<> OrderDetailCtrlImp::getDetail() {
    if (m_argument)
        co_await getData(*m_argument);
}

Action<> OrderDetailCtrlImp::getData(ArgumentToOrderDetail argument) {
    // Set before the load, because the action bar and the menu read this flag again only when
    // orderDetailChanged comes with the new bill.
    setIsOrderOffline(argument.isOrderOffline);
    // On the server path a billId of 0 means no bill, and getOrderDetail then returns without a
    // request.
    if (argument.isOrderOffline)
        co_await m_offline.getOrderDetailFromBox(argument.billId);
    else
        co_await getOrderDetail(argument.billId ? std::optional<qint64>(argument.billId) : std::nullopt);
}

Action<> OrderDetailCtrlImp::getOrderDetail(std::optional<qint64> billId) {
    // Returns before a load number is taken, so a call that loads nothing does not outdate a load
    // still running.
    if (!billId || (m_appConfig && m_appConfig->isOffline()))
        co_return;
    const quint64 load = beginDetailLoad();
    const BaseResponsePos<OrderModelBE> reply = co_await m_repository.getBillDetail(*billId);
    // If bill 7 is opened and then bill 9, the second load holds the newer number; should the
    // reply for 7 come last, it is dropped here.
    if (!isLatestDetailLoad(load))
        co_return;
    // Only the reading of the reply stands inside the try. An error thrown by the request itself
    // leaves this coroutine.
    try {
        OrderModelBE bill = reply.dataOrThrow();
        setOrderDetailLines(std::move(bill));
    } catch (const ResponseRefused& refusal) {
        // A failed load says so, on the page and in the snack bar, rather than leaving the last bill.
        showLoadFailure(refusal.text());
    }
}

void OrderDetailCtrlImp::setOrderDetailLines(OrderModelBE bill) {
    // The order of steps matters. updateProduct works out the totals that DetailLine::of copies,
    // and m_orderDetail must hold the new bill before getListProduct, which reads its typeInv.
    // setOrderDetail comes last, because its signal makes QML read the line count and the discount
    // name's companions again.
    QList<ProductBE> lines = bill.products;
    updateProduct(lines);
    bill.products = lines;
    m_orderDetail = bill;
    getListProduct(lines);
    setOrderDetail(std::move(bill));
}

void OrderDetailCtrlImp::showLoadFailure(const QString& text) {
    // An empty loadError means a bill is shown, so a refusal without a text gets a general one
    // here; otherwise the page could not tell that the load failed.
    setLoadError(text.isEmpty() ? kmt::tr(QStringLiteral("bills_detailLoadFailed")) : text);
    showSnackBar(failureTextOf(text), defaultSnackBarMs, false);
}

QCoro::Task<> OrderDetailOfflineCtrl::getOrderDetailFromBox(qint64 id) {
    // The number comes from the page's controller, so offline and server loads outdate each other.
    const quint64 load = orderDetailCtrl->beginDetailLoad();
    BaseResponseBox<OrderOfflineDetailResponse> reply = co_await offlineRepository.getOrderOfflineDetail(id);
    if (!orderDetailCtrl->isLatestDetailLoad(load))
        co_return;
    OrderOfflineDetailResponse detail;
    try {
        detail = std::move(reply).dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        // The store's own text ("Mã lỗi :..."); a read that found nothing says the load failed.
        const QString text =
            refusal.text().isEmpty() ? kmt::tr(QStringLiteral("bills_detailLoadFailed")) : refusal.text();
        if (orderDetailCtrl->feedback())
            orderDetailCtrl->feedback()->showErrorMessage(text);
        orderDetailCtrl->setLoadError(text);
        co_return;
    }
    OrderModelBE bill = mapToOrderModelBE(detail.order);
    // The first payment that belongs to this bill is taken and the rest are passed over; without a
    // match, payment stays as the conversion left it.
    for (const PaymentOffline& p : detail.payments)
        if (p.billId == id) {
            bill.payment = mapToOrderPaymentBE(p);
            break;
        }
    // Clears whatever lines the conversion gave, so that the ones appended below do not stand
    // twice.
    bill.products.clear();
    for (const OrderProductOffline& line : detail.products) {
        ProductBE shown = mapToOrderProductBE(line);
        // The conversion leaves the shown amount at 0, as the sync sends it; a waiting order's
        // detail shows what the server would: the line's amount with its toppings'.
        shown.displayAmount = line.amount;
        // A line of 50 with toppings of 5 and 10 shows 65. The sum must be complete before
        // setOrderDetailLines, where VAT and total are worked out from it.
        for (const ProductToppingMB& topping : std::as_const(shown.toppings))
            shown.displayAmount += topping.amount;
        bill.products.append(std::move(shown));
    }
    orderDetailCtrl->setOrderDetailLines(std::move(bill));
}

void OrderDetailCtrlImp::updateProduct(QList<ProductBE>& lines) {
    for (ProductBE& line : lines) {
        // The shown figures replace the ones that came with the line. An amount of 200 at rate 10
        // with a reduction of 4 gives 200 + 20 - 4 = 216. A second run changes nothing, since the
        // three inputs are not written here.
        line.totalDiscount = line.displayTotalDiscount;
        const double vat = line.vatRate > 0 ? line.displayAmount * line.vatRate / 100 : 0;
        line.totalAmount = line.displayAmount + vat - line.displayTotalDiscount;
        // The mark has to be set before getListProduct builds the gift rows from these lines.
        if (line.voucherProducts)
            for (VoucherProductMB& gift : *line.voucherProducts)
                gift.isPromotion = true;
    }
}

QString OrderDetailCtrlImp::productDiscountNameOf(const QList<ProductBE>& lines) {
    // The first match wins. Without one the name is empty, which also clears the name of the bill
    // shown before.
    for (const ProductBE& line : lines)
        if (line.productCode == kSpecialVoucherCode)
            return line.productName;
    return {};
}

int OrderDetailCtrlImp::businessType() const {
    // Without app data or a known type the answer is 0, the type whose lines show the kitchen's
    // progress.
    return m_services.appInfor ? m_services.appInfor->lastCompany.businessType.value_or(0) : 0;
}

void OrderDetailCtrlImp::getListProduct(QList<ProductBE> lines) {
    // Looked up in the full list, before the special lines are dropped, since the line with the
    // name may be one of them.
    setProductDiscountName(productDiscountNameOf(lines));
    m_listProduct.clear();
    for (const ProductBE& line : lines)
        if (!isSpecialLine(line))
            m_listProduct.append(line);
    QList<DetailLine> shown;
    // The index counts the shown lines and fits m_listProduct, not the bill's products: behind a
    // leading special line, the bill's second product has index 0.
    for (int i = 0; i < m_listProduct.size(); ++i)
        shown.append(DetailLine::of(m_listProduct.at(i), i, m_orderDetail.typeInv, businessType()));
    // The rows are replaced inside the same model object, because the lines property is CONSTANT
    // and QML would not notice another model.
    m_lines->replace(std::move(shown));
}

// ---- complete and pay off ----------------------------------------------------------------

double OrderDetailCtrlImp::amountToPay(const OrderModelBE& bill) {
    // A payment without debt asks for the whole bill. A bill without a payment record has paid
    // nothing: the whole bill is due too, as the bill list asks, never 0 (the bill would be
    // completed with nothing taken).
    const double debt = bill.payment ? bill.payment->debt : 0;
    // With a total of 100, a debt of 30 asks for 30; a debt of 0 or no payment record asks for
    // 100.
    return debt == 0 ? bill.totalAmount : debt;
}

PayDebt OrderDetailCtrlImp::payDebtOf(const OrderModelBE& bill, const PaymentMB& payment) {
    PayDebt out;
    out.id = bill.id.value_or(0);
    out.amount = payment.amount;
    out.cardAmount = payment.cardAmount;
    out.paymentMethod = payment.paymentMethod.value_or(QString());
    return out;
}

void OrderDetailCtrlImp::handlingOrder() {
    launchExclusive(billActionKey, handlingOrderOf());
}

Action<> OrderDetailCtrlImp::handlingOrderOf() {
    // Copied because a load that ends during the waits below replaces m_orderDetail; the settling,
    // the amount asked for and the voucher check all read this copy.
    const OrderModelBE bill = m_orderDetail;
    // A completion or pay-off of this bill that got no answer is looked for first: taken by the
    // server, it is not paid a second time.
    using Kind = UnansweredBillActions::Kind;
    using Outcome = UnansweredBillActions::Outcome;
    const Kind kind = bill.status != 0 ? Kind::PayOff : Kind::Done;
    // Remembers which load was on the pane at the start, so refreshDataAfterUpdate can tell
    // whether another bill was opened meanwhile.
    const quint64 since = detailLoads();
    const std::shared_ptr<UnansweredBillActions> actions = billActions();
    const UnansweredBillActions::Settled settled =
        co_await actions->settle(m_repository, bill.id.value_or(0), kind);
    // Nobody can say yet whether the earlier send was taken, so nothing more is sent: paying now
    // could charge the bill twice.
    if (settled.outcome == Outcome::Unknown) {
        showSnackBar(UnansweredBillActions::unknownText(kind), defaultSnackBarMs, false);
        co_return;
    }
    if (settled.outcome == Outcome::Taken) {
        const QString shown = UnansweredBillActions::takenText(kind);
        if (kind == Kind::Done)
            co_await afterDone(bill.id, since, shown);
        else
            co_await afterPayOff(bill.id, since, shown);
        co_return;
    }
    PaymentArgument argument;
    argument.totalAmount = amountToPay(bill);
    // Follows the debt and not the status: a missing payment record counts as no debt, so such a
    // bill is not a pay-off even though its whole total is asked for.
    argument.isPayOff = (bill.payment ? bill.payment->debt : 0) > 0;
    argument.haveCard = bill.customerCard && bill.customerCard->cardInformation.has_value();
    if (bill.customerCard)
        argument.cardMoney = bill.customerCard->moneyBalance;
    const std::optional<PaymentMB> payment = co_await m_sheets->openPayment(argument);
    // A sheet closed without a payment ends the action with nothing sent.
    if (!payment)
        co_return;
    // The voucher check takes a row of the bill list, so one is made with just the customer and
    // the vouchers; its other members keep their defaults.
    OrderResponse row;
    row.customerId = bill.customerId;
    row.vouchers = bill.vouchers;
    if (OrderViewCtrl* list = listCtrl()) {
        const QList<VoucherErrorModel> errors = co_await list->checkValidOrder(row);
        // A refused voucher stops the action before any money is sent.
        if (!errors.isEmpty())
            co_return;
    }
    if (bill.status != 0)
        co_await payDebt(*payment);
    else
        co_await doneOrder(*payment);
}

Action<> OrderDetailCtrlImp::doneOrder(PaymentMB payment) {
    const OrderModelBE bill = m_orderDetail;
    const quint64 since = detailLoads();
    HandlingOrderRequest request;
    request.billId = bill.id.value_or(0);
    request.billCode = bill.code;
    request.paymentMethod = payment.paymentMethod.value_or(QString());
    request.amount = payment.amount;
    request.cardAmount = payment.cardAmount;
    request.refund = payment.refund;
    request.debt = payment.debt;
    const QDateTime time = bill.createTime ? bill.createTime->dateTime : m_clock->now();
    request.paymentTime = date_utils::formatDateTimeToStringBE(time).value_or(QString());
    const std::shared_ptr<UnansweredBillActions> actions = billActions();
    // Describes what is being sent and goes to send together with the call, so that settle has
    // something to look for if no answer comes.
    const UnansweredBillActions::Sent sent = UnansweredBillActions::done(request);
    const BaseResponsePos<QJsonValue> reply =
        co_await actions->send(sent, m_repository.updateBillDone(request));
    const bool done = !refused(reply);
    const QString text = messageNotification(reply);
    if (done) {
        // The text in its own statement: g++ 12 frees a temporary among a co_await's arguments
        // twice.
        const QString shown = text.isEmpty() ? kmt::tr(QStringLiteral("label_success")) : text;
        co_await afterDone(bill.id, since, shown);
        co_return;
    }
    // After a refusal the detail stays open as it was and only the list is refreshed, so the
    // cashier can try again from the same page.
    co_await startListRefresh();
    showSnackBar(failureTextOf(text), defaultSnackBarMs, false);
}

Action<> OrderDetailCtrlImp::afterDone(std::optional<qint64> billId, quint64 since, QString text) {
    // Shared by a completion just answered and by an earlier one found taken, so both end alike.
    // The bill is read again before the text appears.
    co_await refreshDataAfterUpdate(billId, since);
    co_await startListRefresh();
    showSnackBar(text, defaultSnackBarMs, true);
    // Last: on phones leaving closes this page and its controller, which ends the action.
    m_sheets->leave();
}

Action<> OrderDetailCtrlImp::payDebt(PaymentMB payment) {
    const OrderModelBE bill = m_orderDetail;
    const quint64 since = detailLoads();
    const PayDebt body = payDebtOf(bill, payment);
    const std::shared_ptr<UnansweredBillActions> actions = billActions();
    const UnansweredBillActions::Sent sent = UnansweredBillActions::payOff(body, bill);
    const BaseResponsePos<QJsonValue> reply = co_await actions->send(sent, m_repository.payOffDebt(body));
    const bool paid = !refused(reply);
    // first() must not be called on an empty list, hence the test before it.
    const QString first = reply.message.isEmpty() ? QString() : reply.message.first().message;
    // A reply without a message still says how it went.
    if (paid) {
        const QString shown = first.isEmpty() ? kmt::tr(QStringLiteral("label_success")) : first;
        co_await afterPayOff(bill.id, since, shown);
        co_return;
    }
    // Unlike a refused completion, a refused pay-off also reads the bill again, so the pane can
    // show the debt the server holds now.
    co_await refreshDataAfterUpdate(bill.id, since);
    co_await startListRefresh();
    showSnackBar(failureTextOf(first), defaultSnackBarMs, false);
}

Action<> OrderDetailCtrlImp::afterPayOff(std::optional<qint64> billId, quint64 since, QString text) {
    // Ends like afterDone except that the page stays open on the refreshed bill.
    co_await refreshDataAfterUpdate(billId, since);
    co_await startListRefresh();
    showSnackBar(text, defaultSnackBarMs, true);
}

// ---- cancel ------------------------------------------------------------------------------

QString OrderDetailCtrlImp::cancelQuestion(const OrderModelBE& bill) {
    QString text = kmt::tr(QStringLiteral("order_showPopupCancelBill"));
    // Status 1 adds the invoice warning as a paragraph of its own; a missing invoice status counts
    // as 0 and leaves the plain question.
    if (bill.statusInvoice.value_or(0) == 1)
        text += QStringLiteral("\n\n") + kmt::tr(QStringLiteral("order_warningCancelInvoice"));
    return text;
}

void OrderDetailCtrlImp::cancelOrder() {
    launchExclusive(billActionKey, cancelOrderOf());
}

Action<> OrderDetailCtrlImp::cancelOrderOf() {
    const OrderModelBE bill = m_orderDetail;
    // A cancel of this bill that got no answer and that the server took goes on as if its answer
    // had come, before any refund is asked: sent again, it is refused, and the kitchen's cancel
    // notice would never print.
    using Outcome = UnansweredBillActions::Outcome;
    const quint64 since = detailLoads();
    const std::shared_ptr<UnansweredBillActions> actions = billActions();
    const UnansweredBillActions::Settled settled =
        co_await actions->settle(m_repository, bill.id.value_or(0), UnansweredBillActions::Kind::Cancel);
    if (settled.outcome == Outcome::Unknown) {
        showSnackBar(UnansweredBillActions::unknownText(UnansweredBillActions::Kind::Cancel),
                     defaultSnackBarMs, false);
        co_return;
    }
    if (settled.outcome == Outcome::Taken) {
        const QString shown = UnansweredBillActions::takenText(UnansweredBillActions::Kind::Cancel);
        co_await afterCancel(bill.id.value_or(0), since, shown);
        co_return;
    }
    CancelUpdateOrderRequest request;
    request.billId = bill.id.value_or(0);
    // This company id serves a bill that is not completed; for a completed one it is replaced
    // below, once the refund has been agreed.
    request.comId = m_services.appBox ? m_services.appBox->comId().value_or(0) : 0;
    request.billCode = bill.code;
    request.paymentMethod = QString();
    // Only a completed bill goes through the refund sheet; for other statuses the question comes
    // at once and the payment method stays empty.
    if (bill.status == 1) {
        const PaymentBE paid = bill.payment.value_or(PaymentBE());
        // What the shop took, the card's part with the cash kept, and in the field the cash to give
        // back: a sheet of the cash part alone does not add up to a bill paid in part by card.
        PaymentArgument argument;
        // With 100 paid in cash, 20 handed back and 50 by card, the total is 100 - 20 + 50 = 130
        // and the field opens at 80.
        argument.totalAmount = paid.amount - paid.refund + paid.cardAmount;
        argument.cardMoney = paid.cardAmount;
        const std::optional<PaymentMB> refund =
            co_await m_sheets->openRefund(argument, paid.amount - paid.refund);
        if (!refund)
            co_return;
        request.comId = m_services.appInfor ? m_services.appInfor->lastCompany.id.value_or(0) : 0;
        request.paymentMethod = refund->paymentMethod.value_or(QString());
    }
    if (!feedback())
        co_return;
    // The answer may come after the page has gone: the QPointer turns null once the controller is
    // destroyed, and isClosed covers one that is closed but still exists.
    QPointer<OrderDetailCtrlImp> self(this);
    // The dialog is not awaited, so this coroutine ends while the question is open. That is why
    // the lambda holds its own copy of the request and the confirmed cancel is launched as a new
    // action under the same key.
    feedback()->showDialogConfirm(
        cancelQuestion(bill), QStringLiteral("order_confirmOrder"), [self, request] {
            if (self && !self->isClosed())
                self->launchExclusive(billActionKey, self->actionCancelOrder(request));
        });
}

Action<> OrderDetailCtrlImp::actionCancelOrder(CancelUpdateOrderRequest request) {
    const int status = m_orderDetail.status;
    const quint64 since = detailLoads();
    const std::shared_ptr<UnansweredBillActions> actions = billActions();
    const UnansweredBillActions::Sent sent = UnansweredBillActions::cancel(request.billId);
    BaseResponsePos<QJsonValue> reply;
    if (status == 1)
        reply = co_await actions->send(sent, m_repository.cancelCompletedBill(request));
    else
        reply = co_await actions->send(sent, m_repository.updateBillCancel(request));
    const bool cancelled = !refused(reply);
    const QString text = messageNotification(reply);
    if (!cancelled) {
        // A refused cancel has changed nothing, so neither the detail nor the list is read again.
        showSnackBar(failureTextOf(text), defaultSnackBarMs, false);
        co_return;
    }
    const QString shown = text.isEmpty() ? kmt::tr(QStringLiteral("label_success")) : text;
    co_await afterCancel(request.billId, since, shown);
}

Action<> OrderDetailCtrlImp::afterCancel(qint64 billId, quint64 since, QString text) {
    const std::optional<OrderModelBE> cancelledBill = co_await refreshDataAfterUpdate(billId, since);
    if (OrderViewCtrl* list = listCtrl()) {
        // Awaited, unlike startListRefresh, so the reload has finished before the list is asked to
        // print this bill.
        co_await list->reloadList();
        // The cancelled bill itself decides, whichever bill the pane shows by now; when it could
        // not be read again the server still took the cancel, and the kitchen hears it.
        if (!cancelledBill || cancelledBill->status == 2)
            co_await list->printOrder(billId);
    }
    showSnackBar(text, defaultSnackBarMs, true);
}

Action<std::optional<OrderModelBE>> OrderDetailCtrlImp::refreshDataAfterUpdate(std::optional<qint64> billId,
                                                                               quint64 since) {
    // Returns the bill as read again, or nullopt when there is no id, the app is offline or the
    // read fails. Callers must take nullopt as not known, not as a failed action.
    OrderViewCtrl* list = listCtrl();
    if (m_services.tablet && list)
        co_await list->reloadList();
    if (!billId || (m_appConfig && m_appConfig->isOffline()))
        co_return std::nullopt;
    // A bill chosen meanwhile keeps the pane; this one is still read for the action.
    const std::optional<quint64> load =
        isLatestDetailLoad(since) ? std::optional<quint64>(beginDetailLoad()) : std::nullopt;
    try {
        const BaseResponsePos<OrderModelBE> reply = co_await m_repository.getBillDetail(*billId);
        OrderModelBE bill = reply.dataOrThrow();
        // An empty load means another bill was opened before this read, and an outdated number
        // means one was opened during it. In both cases the pane is left alone and the bill is
        // still returned.
        if (load && isLatestDetailLoad(*load))
            setOrderDetailLines(bill);
        co_return bill;
    } catch (const ResponseRefused&) {
        // The bill stays as shown; the action's own text follows.
    } catch (const RequestError& error) {
        // A cancelled request has to end the calling action as well, so it is thrown on. Other
        // request errors are dropped, because the outcome of the action is already known and its
        // text must still be shown.
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
    }
    co_return std::nullopt;
}

// ---- reprint, edit, new ------------------------------------------------------------------

void OrderDetailCtrlImp::rePrint() {
    // Launched without billActionKey, so a reprint does not take the turn of a pay or cancel
    // action.
    launch(rePrintOf());
}

Action<> OrderDetailCtrlImp::rePrintOf() {
    // Works on the held bill and not on a copy: it stays without its default lines and marked as a
    // reprint until the next load replaces it. The line cards are not rebuilt.
    QList<ProductBE> kept;
    for (const ProductBE& line : m_orderDetail.products)
        if (!line.isDefault)
            kept.append(line);
    m_orderDetail.products = kept;
    m_orderDetail.isReprint = true;
    Q_EMIT orderDetailChanged();
    const OrderModelMB order = m_orderDetail.mapToOrderModelMB();
    const int type = m_orderDetail.status == 1 ? printPayment : printProvisional;
    co_await m_sheets->openPrint(order, type);
}

void OrderDetailCtrlImp::editOrder() {
    launch(updateOrder());
}

Action<> OrderDetailCtrlImp::updateOrder() {
    const OrderModelBE bill = m_orderDetail;
    if (OrderViewCtrl* list = listCtrl()) {
        // The list's controller has the say on whether the bill may be edited; a no ends the
        // action before the edit page opens.
        const bool allowed = co_await list->checkUpdateOrder(bill.id.value_or(0));
        if (!allowed)
            co_return;
    }
    // Only the copy loses its special lines; the bill on the pane keeps them. The name of the
    // discount line still reaches the edit page, through discountName.
    OrderModelBE copy = bill;
    QList<ProductBE> lines;
    for (const ProductBE& line : copy.products)
        if (!isSpecialLine(line))
            lines.append(line);
    copy.products = lines;
    ArgumentModel argument;
    argument.item = copy.mapToOrderModelMB();
    TableToOrderModel table;
    table.areaName = copy.areaName;
    table.areaUnitId = copy.areaUnitId;
    table.areaUnitName = copy.areaUnitName;
    table.reservationId = copy.reservationId;
    argument.table = table;
    argument.discountName = productDiscountName();
    const QVariant result = co_await m_sheets->openEditOrder(argument);
    bool ok = false;
    const qint64 id = result.toLongLong(&ok);
    // The edit page answers with a bill id as a number, and an invalid QVariant means there was no
    // result. toLongLong would also accept a text such as "12", so a QString is turned away by its
    // type.
    if (!result.isValid() || !ok || result.metaType().id() == QMetaType::QString)
        co_return;
    // Loads the id that was handed back, which need not be the one that was opened.
    co_await getOrderDetail(id);
    co_await startListRefresh();
}

void OrderDetailCtrlImp::addNewOrder() {
    // The lambda captures nothing and takes the sheets as a parameter on purpose: a coroutine
    // keeps its parameters in its own frame, whereas captures live in the temporary lambda and
    // would be gone once it is suspended.
    launch([](OrderDetailSheets* sheets) -> Action<> { co_await sheets->openCreateOrder(); }(m_sheets.get()));
}

} // namespace kmt::bill

#include "moc_order_detail_ctrl_imp.cpp"
