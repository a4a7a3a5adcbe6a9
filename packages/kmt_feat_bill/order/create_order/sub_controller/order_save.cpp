// The save of the order page and the actions on a saved bill.

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/create_order/controller/order_page_sheets.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/utils/order_utils.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace kmt::bill {

OrderHandlingCtrlImp::OrderHandlingCtrlImp(Ports ports, Services services)
    // Like the page's own repository, not cancelled when the page closes.
    : orderRepository(services.features.request, nullptr), m_page(ports), m_services(std::move(services)) {}

Action<> OrderHandlingCtrlImp::importOrder(bool save, bool isCancelDish, std::optional<PaymentMB> payment,
                                           std::optional<OrderProductMB> product) {
    if (m_page.state.isOffline()) {
        OfflineOrders& offline = m_page.offline;
        // Without the offline boxes, or for a bill the server holds, the order stays on the page
        // to be saved once the connection is back.
        const std::optional<qint64> id = m_page.lines.orderCalc().orderModel.id;
        if (!offline.hasBoxes() || (id.value_or(0) != 0 && !offline.isStoredOffline(id))) {
            if (Feedback* f = m_page.messages.feedback())
                f->showDialogNoInternet({});
            co_return;
        }
        // Stored offline, an order the server may already hold would be synced as a second bill.
        if (m_unanswered) {
            showSaveStateUnknown();
            co_return;
        }
        m_page.cart.convertListProductRequest();
        initData(save, payment);
        co_await offline.createOrderOff(orderModelRequest, payment.value_or(PaymentMB()), save);
        co_return;
    }
    if (m_unanswered) {
        // Named, not a temporary of the awaited call: it lives in this frame until the call ends.
        std::function<void()> sendAgain = [this, save, isCancelDish, payment, product] {
            m_page.messages.launchExclusive(
                QStringLiteral("save"), importOrder(save, isCancelDish, payment, product), Loading::Overlay);
        };
        const bool settled = co_await settleUnansweredSave(std::move(sendAgain));
        if (settled)
            co_return;
    }
    m_page.cart.convertListProductRequest();
    initData(save, payment);
    const QList<VoucherErrorModel> errors = co_await checkValidOrder();
    if (!errors.isEmpty())
        co_return;
    co_await createUpdateOrder(isCancelDish, orderModelRequest, std::move(product), save);
}

void OrderHandlingCtrlImp::initData(bool save, const std::optional<PaymentMB>& payment) {
    const OrderCalcState& calc = m_page.lines.orderCalc();
    const OrderPageState& state = m_page.state;
    TableToOrderModel& table = m_page.state.orderTable();
    const OrderModelMB& order = calc.orderModel;
    const FeatureServices& features = m_services.features;
    OrderModelBE bill;
    bill.id = order.id;
    bill.comId = features.appBox && features.appBox->isOpen() ? features.appBox->comId().value_or(0) : 0;
    bill.status = save ? 0 : 1;
    if (order.customerId == 0) {
        const CustomerResponse& walkIn = m_page.customer.walkInCustomer();
        bill.customerId = walkIn.id;
        bill.customerName = walkIn.name;
    } else {
        bill.customerId = order.customerId;
        bill.customerName = order.customerName;
    }
    bill.buyerName = order.buyerName;
    bill.deliveryType = state.orderDeliveryType();
    bill.quantity = rounding(order.quantity, calc.company, true);
    bill.amount = calc.amountBeforeVoucher;
    bill.discountAmount = order.discountAmount + order.discountAmountOrder.value_or(0);
    bill.totalPreTax = order.totalPreTax;
    bill.vatAmount = order.vatAmount;
    bill.totalAmount = order.totalAmount;
    const int vatMode = state.vatMode();
    bill.vatRate = vatMode == VatMode::none ? -1 : vatMode == VatMode::perLine ? 0 : order.vatRate;
    if (state.orderDeliveryType() == 1) {
        bill.areaUnitId = table.areaUnitId;
        bill.reservationId = table.reservationId;
    }
    bill.areaName = table.areaName.value_or(QString());
    bill.areaUnitName = table.areaUnitName.value_or(QString());
    const Clock* clock = m_services.clock ? m_services.clock : &Clock::system();
    bill.taxAuthorityCode = TaxAuthorityCodeIssuer(features.appBox, clock).generateTaxAuthorityCode();
    bill.typeInv = vatMode;
    bill.productDiscountAmount = order.productDiscountAmount;
    bill.description = order.description;
    bill.billDate = state.orderDateText();
    if (save)
        bill.payment = PaymentBE();
    else if (payment)
        bill.payment = mapToOrderPaymentRequest(*payment);
    bill.products = m_page.cart.billLines();
    if (order.discountVatAmount)
        bill.discountVatAmount = std::abs(*order.discountVatAmount);
    bill.discountVatRate = order.discountVatRate;
    bill.haveDiscountVat = order.haveDiscountVat;
    bill.vouchers = calc.listVoucher;
    orderModelRequest = bill;
}

Action<QList<VoucherErrorModel>> OrderHandlingCtrlImp::checkValidOrder() {
    VaildOrderModel model;
    model.customerId = orderModelRequest.customerId;
    for (const Voucher& voucher : std::as_const(orderModelRequest.vouchers))
        model.ids.append(voucher.id);
    BaseResponseBoList<VoucherErrorModel> reply = co_await m_services.repository.checkVaid(model);
    // Only the vouchers the check names stop the save, whatever its status: a refusal that names
    // none says nothing against the order's vouchers.
    const QList<VoucherErrorModel> errors = std::move(reply.data);
    if (!errors.isEmpty()) {
        m_page.messages.showSnackBar(messageVoucherError(errors), BaseController::defaultSnackBarMs, false);
    }
    co_return errors;
}

Action<> OrderHandlingCtrlImp::createUpdateOrder(bool isCancelDish, OrderModelBE bill,
                                                 std::optional<OrderProductMB> product, bool save) {
    // A bill the server already holds is updated, whatever mode the page is in: sent to create, the
    // same order would stand twice on the server (and twice in the kitchen).
    const OrderPageState& state = m_page.state;
    const bool isUpdate = state.editingSavedOrder() || bill.id.has_value();
    // What the server holds before a create goes out, so that a lost answer is never settled by a
    // bill that was there already.
    std::optional<qint64> heldBefore;
    if (!isUpdate)
        heldBefore = co_await billsHeldBefore(bill);
    std::optional<BaseResponsePos<OrderModelBE>> answered;
    bool lost = false;
    try {
        answered = co_await m_services.repository.createUpdateOrder(bill, isUpdate);
    } catch (const RequestError& error) {
        // Sent, and maybe taken: only a write that never left, a closed page (it asks nothing
        // more) or a refused login (the server took nothing) leave no doubt.
        if (!error.mayHaveBeenTaken())
            throw;
        m_unanswered = UnansweredSave{bill, isUpdate, save, isCancelDish, product, heldBefore};
        lost = true;
    }
    if (lost) {
        // Not "no connection": the order may well be on the server, and typed again it would be
        // there twice. The next save asks the server first.
        if (Feedback* f = m_page.messages.feedback())
            f->showErrorMessage(kmt::tr(QStringLiteral("order_saveAnswerLost")));
        co_return;
    }
    BaseResponsePos<OrderModelBE> reply = std::move(*answered);
    // A refusal shows every message the server gave, not only its first; the page keeps the order.
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        const QString joined = messageNotification(reply);
        m_page.messages.showSnackBar(BaseController::failureTextOf(joined.isEmpty() ? reply.reason : joined),
                                     BaseController::defaultSnackBarMs, false);
        co_return;
    }
    co_await afterSaved(isCancelDish, std::move(reply).dataOrThrow(), std::move(product), save);
}

Action<> OrderHandlingCtrlImp::afterSaved(bool isCancelDish, OrderModelBE saved,
                                          std::optional<OrderProductMB> product, bool save) {
    const OrderPageState& state = m_page.state;
    if (state.editingSavedOrder() && (!state.kitchenFlow() || !state.quantitiesChanged()) && !isCancelDish) {
        backWithResult();
        co_return;
    }
    co_await passModel(isCancelDish, std::move(saved), std::move(product), save);
}

Action<bool> OrderHandlingCtrlImp::settleUnansweredSave(std::function<void()> sendAgain) {
    const UnansweredOutcome outcome = co_await learnUnansweredSave();
    if (outcome == UnansweredOutcome::Unknown)
        showSaveStateUnknown();
    if (outcome == UnansweredOutcome::MayBeEdited)
        askSendAgain(m_mayBeEditedCode, std::move(sendAgain));
    co_return outcome != UnansweredOutcome::NotHeld;
}

void OrderHandlingCtrlImp::askSendAgain(const QString& code, std::function<void()> sendAgain) {
    Feedback* f = m_page.messages.feedback();
    if (!f)
        return;
    // This helper lives as long as its owner: the answer reaches it only while the owner is open.
    const QPointer<BaseController> owner(&m_services.owner);
    f->showDialogConfirm(
        kmt::tr(QStringLiteral("order_saveMayBeEditedElsewhere"), {{QStringLiteral("code"), code}}),
        QStringLiteral("order_sendAgain"), [owner, this, sendAgain = std::move(sendAgain)] {
            if (!owner || owner->isClosed() || !m_unanswered)
                return;
            // The cashier looked: the bill on the server is not this order.
            m_unanswered.reset();
            sendAgain();
        });
}

Action<OrderHandlingCtrlImp::Lookup> OrderHandlingCtrlImp::lookUp(UnansweredSave sent) {
    Lookup lookup;
    try {
        SentBillSearch search = co_await findSentBill(std::move(sent));
        lookup.held = std::move(search.held);
        lookup.mayBeEdited = std::move(search.mayBeEdited);
    } catch (const RequestError& error) {
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
        co_return lookup;
    } catch (const ResponseRefused&) {
        co_return lookup;
    } catch (const UnansweredSave::LookupIncomplete&) {
        co_return lookup;
    }
    lookup.outcome = lookup.held          ? UnansweredOutcome::Held
                     : lookup.mayBeEdited ? UnansweredOutcome::MayBeEdited
                                          : UnansweredOutcome::NotHeld;
    co_return lookup;
}

Action<OrderHandlingCtrlImp::UnansweredOutcome> OrderHandlingCtrlImp::learnUnansweredSave() {
    const UnansweredSave sent = *m_unanswered;
    Lookup lookup = co_await lookUp(sent);
    if (lookup.outcome == UnansweredOutcome::Unknown)
        co_return UnansweredOutcome::Unknown;
    if (lookup.outcome == UnansweredOutcome::MayBeEdited) {
        // Neither taken nor ruled out: the save stays unanswered until the cashier says.
        m_mayBeEditedCode = lookup.mayBeEdited->code;
        co_return UnansweredOutcome::MayBeEdited;
    }
    m_unanswered.reset();
    if (!lookup.held)
        co_return UnansweredOutcome::NotHeld;
    m_page.messages.showSnackBar(kmt::tr(QStringLiteral("order_saveFoundOnServer")),
                                 BaseController::defaultSnackBarMs, true);
    // The save the answer belonged to goes on: its bill, its kind, its payment as sent.
    orderModelRequest = sent.bill;
    co_await afterSaved(sent.isCancelDish, std::move(*lookup.held), sent.product, sent.save);
    co_return UnansweredOutcome::Held;
}

void OrderHandlingCtrlImp::handOverUnansweredSave() {
    if (!m_unanswered || !m_services.keptSaves)
        return;
    const UnansweredSave& sent = *m_unanswered;
    // Outside the kitchen flow the server's bill is all there is to it: its receipt is for a
    // buyer who has gone.
    QList<int> tickets;
    if (m_page.state.kitchenFlow())
        tickets = UnansweredSave::kitchenTicketsOf(
            sent.isUpdate, sent.isCancelDish, m_page.lines.orderCalc().listProductOrder,
            m_page.setup.loadedQuantities(), m_page.printing.printTypes());
    m_services.keptSaves->keep(sent, std::move(tickets));
    m_unanswered.reset();
}

namespace {

// As between the tickets of a save.
constexpr int kKeptPrintPauseMs = 500;

// A kept save this page asks about: handed back for the next page unless the page learnt its
// fate, also when the page closes before the server answers.
struct KeptSaveClaim {
    QPointer<UnansweredBillSaves> saves;
    qint64 key = 0;
    bool learnt = false;
    ~KeptSaveClaim() {
        if (saves && !learnt)
            saves->release(key);
    }
};

} // namespace

Action<> OrderHandlingCtrlImp::settleKeptSaves() {
    const QPointer<UnansweredBillSaves> saves = m_services.keptSaves;
    const FeatureServices& features = m_services.features;
    if (!saves)
        co_return;
    // The company as the bill sent names it.
    const qint64 comId =
        features.appBox && features.appBox->isOpen() ? features.appBox->comId().value_or(0) : 0;
    for (const qint64 key : saves->claim(comId)) {
        KeptSaveClaim claim{saves, key};
        const std::optional<UnansweredBillSaves::Kept> kept = saves->kept(key);
        if (!kept)
            continue;
        Lookup lookup = co_await lookUp(kept->save);
        if (lookup.outcome == UnansweredOutcome::Unknown || !saves)
            continue;
        claim.learnt = true;
        saves->forget(key);
        if (!lookup.held) {
            // A bill that may be it, changed elsewhere, is no news that the order is not there.
            if (lookup.outcome != UnansweredOutcome::NotHeld)
                continue;
            // The cashier left with the order maybe saved: now she knows it is not.
            m_page.messages.showSnackBar(kmt::tr(QStringLiteral("order_earlierSaveNotOnServer")),
                                         BaseController::defaultSnackBarMs, false);
            continue;
        }
        m_page.messages.showSnackBar(kmt::tr(QStringLiteral("order_earlierSaveFoundOnServer")),
                                     BaseController::defaultSnackBarMs, true);
        OrderModelMB order = lookup.held->mapToOrderModelMB();
        if (features.appInfor)
            order.userId = features.appInfor->lastUser.id;
        bool ticketMissing = false;
        if (!m_services.sheets)
            continue;
        for (const int type : kept->kitchenTickets) {
            const bool printed = co_await m_services.sheets->openPreview(order, type);
            ticketMissing = ticketMissing || (type == 2 && !printed);
            co_await m_services.sheets->pause(kKeptPrintPauseMs);
        }
        if (ticketMissing)
            m_page.messages.showSnackBar(kmt::tr(QStringLiteral("order_kitchenTicketNotPrinted")),
                                         BaseController::defaultSnackBarMs, false);
    }
}

Action<std::optional<qint64>> OrderHandlingCtrlImp::billsHeldBefore(OrderModelBE bill) {
    qint64 highest = 0;
    try {
        for (int page = 0; page < UnansweredSave::maxMarkPages; ++page) {
            BaseResponseBoList<OrderResponse> day =
                co_await orderRepository.getListOrderFromBE(UnansweredSave::markRequest(bill, page));
            const QList<OrderResponse> rows = std::move(day).dataOrThrow();
            for (const OrderResponse& row : rows)
                highest = std::max(highest, row.id);
            if (rows.size() < UnansweredSave::markPageSize || UnansweredSave::reachesBelow(rows, bill))
                break;
        }
    } catch (const ResponseRefused&) {
        // A login that may not read the bill list still sells: its lost answers are settled by
        // the bill's fields alone.
        co_return std::nullopt;
    }
    co_return highest;
}

Action<OrderHandlingCtrlImp::SentBillSearch> OrderHandlingCtrlImp::findSentBill(UnansweredSave sent) {
    SentBillSearch search;
    if (sent.isUpdate && sent.bill.id) {
        BaseResponsePos<OrderModelBE> reply = co_await orderRepository.getBillDetail(*sent.bill.id);
        OrderModelBE held = std::move(reply).dataOrThrow();
        if (UnansweredSave::holdsSentUpdate(held, sent.bill))
            search.held = std::move(held);
        co_return search;
    }
    if (UnansweredSave::hasOwnCode(sent.bill)) {
        BaseResponseBoList<OrderResponse> found =
            co_await orderRepository.getListOrderFromBE(UnansweredSave::codeRequest(sent.bill));
        search.held = co_await sentBillAmong(std::move(found).dataOrThrow(), sent);
        if (search.held)
            co_return search;
    }
    // Bills that may be the one sent, changed since at another till: read only once the day holds
    // none that is it.
    QList<qint64> edited;
    // Not found by its code: the server's search may not cover it. Only the whole day's list rules
    // the bill out. Bills added meanwhile push the rest onto later pages, read still; a bill that
    // left the day pulls them onto pages already read, so the day is then read again.
    for (int round = 0; round < UnansweredSave::maxDayReads; ++round) {
        std::optional<qint64> firstCount;
        bool shrank = false;
        for (int page = 0; page < UnansweredSave::maxDayPages; ++page) {
            BaseResponseBoList<OrderResponse> day =
                co_await orderRepository.getListOrderFromBE(UnansweredSave::dayRequest(sent.bill, page));
            const qint64 count = day.count;
            const QList<OrderResponse> rows = std::move(day).dataOrThrow();
            if (!firstCount)
                firstCount = count;
            shrank = shrank || count < *firstCount;
            const qsizetype read = qsizetype(page) * UnansweredSave::dayPageSize + rows.size();
            search.held = co_await sentBillAmong(rows, sent);
            if (search.held)
                co_return search;
            for (const OrderResponse& row : rows)
                if (UnansweredSave::mayBeEditedBill(row, sent.bill, sent.heldBefore) &&
                    !edited.contains(row.id))
                    edited.append(row.id);
            if (rows.size() < UnansweredSave::dayPageSize || (count > 0 && read >= count)) {
                if (!shrank) {
                    search.mayBeEdited = co_await editedBillAmong(edited, sent);
                    co_return search;
                }
                break;
            }
            if (page + 1 == UnansweredSave::maxDayPages)
                throw UnansweredSave::LookupIncomplete{};
        }
    }
    throw UnansweredSave::LookupIncomplete{};
}

Action<std::optional<OrderModelBE>> OrderHandlingCtrlImp::sentBillAmong(QList<OrderResponse> rows,
                                                                        UnansweredSave sent) {
    for (const OrderResponse& row : std::as_const(rows)) {
        if (!UnansweredSave::mayBeSentBill(row, sent.bill, sent.heldBefore))
            continue;
        BaseResponsePos<OrderModelBE> reply = co_await orderRepository.getBillDetail(row.id);
        OrderModelBE held = std::move(reply).dataOrThrow();
        if (UnansweredSave::holdsSentBill(held, sent.bill, sent.heldBefore))
            co_return held;
    }
    co_return std::nullopt;
}

Action<std::optional<OrderModelBE>> OrderHandlingCtrlImp::editedBillAmong(QList<qint64> ids,
                                                                          UnansweredSave sent) {
    for (const qint64 id : std::as_const(ids)) {
        BaseResponsePos<OrderModelBE> reply = co_await orderRepository.getBillDetail(id);
        OrderModelBE held = std::move(reply).dataOrThrow();
        if (UnansweredSave::mayBeSentBillEditedElsewhere(held, sent.bill, sent.heldBefore))
            co_return held;
    }
    co_return std::nullopt;
}

void OrderHandlingCtrlImp::showSaveStateUnknown() {
    m_page.messages.showSnackBar(kmt::tr(QStringLiteral("order_saveStateUnknown")),
                                 BaseController::defaultSnackBarMs, false);
}

void OrderHandlingCtrlImp::backWithResult() {
    const std::optional<qint64> id = orderModelRequest.id;
    m_page.messages.closePage(id ? QVariant(*id) : QVariant());
    m_page.messages.showSnackBar(kmt::tr(QStringLiteral("bills_updateOrderSuccess")),
                                 BaseController::defaultSnackBarMs, true);
}

Action<> OrderHandlingCtrlImp::passModel(bool isCancelDish, OrderModelBE saved,
                                         std::optional<OrderProductMB> product, bool save) {
    // The bill as the server saved it, its code included: a receipt printed right after a payment
    // carries the bill number, as its reprint does.
    OrderModelMB order = saved.mapToOrderModelMB();
    if (m_services.features.appInfor)
        order.userId = m_services.features.appInfor->lastUser.id;
    // The prints run on their own; the reservation is updated meanwhile.
    m_page.messages.launchExclusive(
        QStringLiteral("print"),
        m_page.printing.actionPrintOrder(std::move(order), save, isCancelDish, std::move(product)));
    co_await updateRevervation();
}

Action<> OrderHandlingCtrlImp::updateRevervation() {
    // A table tapped with no reservation handed on carries 0, which names no reservation: the
    // server would only answer that it has none.
    const auto given = [](std::optional<qint64> id) { return id.value_or(0) > 0 ? id : std::nullopt; };
    const std::optional<qint64> tableReservation = given(m_page.state.orderTable().reservationId);
    if (!given(orderModelRequest.reservationId) && !tableReservation)
        co_return;
    const FeatureServices& features = m_services.features;
    ReservationRequest request;
    request.id = tableReservation ? tableReservation : given(orderModelRequest.reservationId);
    request.comId = features.appBox && features.appBox->isOpen() ? features.appBox->comId().value_or(0) : 0;
    request.status = ReservationRequest::statusServed;
    // Its answer changes nothing on the page: the bill is saved either way. An answer that never
    // came is no failure of the save: the booking may be served already, and being told "served"
    // once more leaves it as it is, so the change goes once again before anything is said.
    bool lost = false;
    try {
        co_await m_services.repository.updateReservation(request);
    } catch (const RequestError& error) {
        if (!error.mayHaveBeenTaken())
            throw;
        lost = true;
    }
    if (lost)
        co_await m_services.repository.updateReservation(request);
}

// ---- a saved bill: complete, cancel ------------------------------------------------------------

Action<> OrderHandlingCtrlImp::handlingOrder() {
    // A completion of this bill that got no answer is looked for first: paid on the server, the
    // payment is not asked again.
    using Outcome = UnansweredBillActions::Outcome;
    const qint64 billId = m_page.lines.orderCalc().orderModel.id.value_or(0);
    const UnansweredBillActions::Settled settled =
        co_await m_billActions.settle(orderRepository, billId, UnansweredBillActions::Kind::Done);
    if (settled.outcome == Outcome::Unknown) {
        m_page.messages.showSnackBar(UnansweredBillActions::unknownText(UnansweredBillActions::Kind::Done),
                                     BaseController::defaultSnackBarMs, false);
        co_return;
    }
    if (settled.outcome == Outcome::Taken) {
        m_page.messages.closePage({});
        m_page.messages.showSnackBar(UnansweredBillActions::takenText(UnansweredBillActions::Kind::Done),
                                     BaseController::defaultSnackBarMs, true);
        co_return;
    }
    PaymentArgument argument;
    argument.totalAmount = m_page.lines.orderCalc().orderModel.totalAmount;
    argument.isPayOff = false;
    argument.haveCard = false;
    argument.cardMoney = 0;
    std::optional<PaymentMB> payment;
    if (m_services.sheets)
        payment = co_await m_services.sheets->openPayment(argument);
    if (!payment || m_page.messages.isClosed())
        co_return;
    co_await doneOrder(*payment);
}

Action<> OrderHandlingCtrlImp::doneOrder(PaymentMB payment) {
    const OrderModelMB& order = m_page.lines.orderCalc().orderModel;
    HandlingOrderRequest request;
    request.billId = order.id.value_or(0);
    request.billCode = order.code.value_or(QString());
    request.paymentMethod = payment.paymentMethod.value_or(QString());
    request.amount = payment.amount;
    request.cardAmount = payment.cardAmount;
    request.refund = payment.refund;
    request.debt = payment.debt;
    request.paymentTime = m_page.state.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const UnansweredBillActions::Sent sent = UnansweredBillActions::done(request);
    const BaseResponsePos<QJsonValue> reply =
        co_await m_billActions.send(sent, orderRepository.updateBillDone(request));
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
        m_page.messages.closePage({});
        m_page.messages.showSnackBar(kmt::tr(isCancel ? QStringLiteral("order_cancelSuccess")
                                                      : QStringLiteral("order_updateStatusSuccess")),
                                     BaseController::defaultSnackBarMs, true);
        return;
    }
    m_page.messages.showSnackBar(BaseController::failureTextOf(kmt::tr(reason)),
                                 BaseController::defaultSnackBarMs, false);
}

void OrderHandlingCtrlImp::cancelOrder() {
    Feedback* f = m_page.messages.feedback();
    if (!f)
        return;
    // This helper lives as long as its owner: the answer reaches it only while the owner is open.
    const QPointer<BaseController> owner(&m_services.owner);
    f->showDialogConfirm(QStringLiteral("order_showPopupCancelBill"), QStringLiteral("label_confirm"),
                         [owner, this] {
                             if (owner && !owner->isClosed())
                                 m_page.messages.launchExclusive(QStringLiteral("save"), cancelOrderAction());
                         });
}

Action<> OrderHandlingCtrlImp::cancelOrderAction() {
    const OrderModelMB& order = m_page.lines.orderCalc().orderModel;
    CancelUpdateOrderRequest request;
    request.billId = order.id.value_or(0);
    request.billCode = order.code.value_or(QString());
    request.comId = 0;
    // Types a dish cancellation chose belong to a save that no longer happens.
    m_page.printing.printTypes().clear();
    // A cancel that got no answer and that the server took goes on as if its answer had come: sent
    // again, it is refused, and the kitchen's cancel notice would never print.
    using Outcome = UnansweredBillActions::Outcome;
    const UnansweredBillActions::Settled settled =
        co_await m_billActions.settle(orderRepository, request.billId, UnansweredBillActions::Kind::Cancel);
    if (settled.outcome == Outcome::Unknown) {
        m_page.messages.showSnackBar(UnansweredBillActions::unknownText(UnansweredBillActions::Kind::Cancel),
                                     BaseController::defaultSnackBarMs, false);
        co_return;
    }
    if (settled.outcome == Outcome::Taken) {
        co_await printOrder(true, QString(), request.billId);
        co_return;
    }
    const UnansweredBillActions::Sent sent = UnansweredBillActions::cancel(request.billId);
    const BaseResponsePos<QJsonValue> reply =
        co_await m_billActions.send(sent, orderRepository.updateBillCancel(request));
    bool cancelled = true;
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        cancelled = false;
    }
    co_await printOrder(cancelled, reply.reason, request.billId);
}

Action<> OrderHandlingCtrlImp::printOrder(bool cancelled, QString reason, qint64 billId) {
    if (!m_page.state.kitchenFlow()) {
        getBackAfterHandling(cancelled, reason, true);
        co_return;
    }
    if (!cancelled) {
        m_page.messages.showSnackBar(BaseController::failureTextOf(kmt::tr(reason)),
                                     BaseController::defaultSnackBarMs, false);
        co_return;
    }
    if (m_services.sheets) {
        OrderModelMB bill;
        bill.id = billId;
        co_await m_services.sheets->openPreview(bill, 3);
    }
    m_page.messages.showSnackBar(kmt::tr(QStringLiteral("order_cancelSuccess")),
                                 BaseController::defaultSnackBarMs, true);
}

} // namespace kmt::bill
