#pragma once

#include "kmt_core/base_controller/action.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"
#include "kmt_feat_bill/order/create_order/sub_controller/order_offline_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/order_page_ports.h"
#include "kmt_feat_bill/order/create_order/sub_controller/promotion_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/unanswered_save.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"
#include "kmt_feat_bill/order/models/order_responses.h"
#include "kmt_feat_bill/order/repository/order_repository.h"
#include "kmt_feat_bill/order/utils/unanswered_bill_action.h"
#include "kmt_shared_dep/model/argument_model.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/model/product_groups.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace kmt {
class Clock;
} // namespace kmt

namespace kmt::bill {

class OrderPageSheets;

// Loads an order into the page (the route argument, the order's lines and vouchers, the snapshot
// edit mode compares against) and saves it: the bill built from the order, the server's voucher
// check, create or update, the prints, the reservation; and the actions on a saved bill (complete
// with a payment, cancel).
class OrderHandlingCtrlImp {
public:
    // The order and its lines, the page's customer, messages, state and set-up, its print run, and
    // the helpers that make the bill's lines, load the customer and store an order offline.
    struct Ports {
        OrderLines& lines;
        OrderCustomer& customer;
        OrderPageMessages& messages;
        OrderPageState& state;
        OrderPageSetup& setup;
        OrderPrinting& printing;
        CartLines& cart;
        CustomerAndGroups& customers;
        OfflineOrders& offline;
    };
    // What it asks and opens: the program's services, the clock (none: the system's), the payment
    // sheet and the print preview (none opens nothing), the page's repository, and `owner`, the
    // controller whose close cancels its requests and ends its dialogs.
    struct Services {
        FeatureServices features;
        const Clock* clock = nullptr;
        std::shared_ptr<OrderPageSheets> sheets;
        CreateOrderRepository& repository;
        BaseController& owner;
        // Where a save whose fate the page could not learn goes when the page closes; none: it
        // goes with the page.
        QPointer<UnansweredBillSaves> keptSaves = nullptr;
    };

    OrderHandlingCtrlImp(Ports ports, Services services);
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
    // A save went out and no answer came back: the server may hold the bill. Until the server says
    // whether it does, the order is not sent again.
    bool hasUnansweredSave() const { return m_unanswered.has_value(); }
    // Asks the server for the bill of the unanswered save. Held: the save goes on as if its answer
    // had come (prints, reservation, close or reset) and true is answered. Not held: false, the
    // order may be sent. No answer: the cashier is told it is not known yet, true. A bill that may
    // be the one sent, changed at another till: true, and the cashier is asked whether to send the
    // order again (`sendAgain` then runs); cancelled, the save stays unanswered.
    Action<bool> settleUnansweredSave(std::function<void()> sendAgain);
    // The same question without a word to the cashier when it cannot be answered: held (the save
    // went on), not held (nothing is on the server), not known, or maybe held in a changed form
    // (the save stays unanswered).
    enum class UnansweredOutcome { Held, NotHeld, Unknown, MayBeEdited };
    Action<UnansweredOutcome> learnUnansweredSave();
    // The page closes: a save whose fate is still not known goes to the program's kept saves,
    // with the kitchen's tickets it owes.
    void handOverUnansweredSave();
    // The page opens online: the company's kept saves are asked about, one by one. Held, the
    // kitchen's tickets it owes print and the cashier is told; not held, the cashier is told the
    // order is not on the server; not known, it stays kept.
    Action<> settleKeptSaves();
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

private:
    // The bill of the unanswered save, when the server holds it; otherwise, for a create, a bill
    // that may be it changed at another till.
    struct SentBillSearch {
        std::optional<OrderModelBE> held;
        std::optional<OrderModelBE> mayBeEdited;
    };
    Action<SentBillSearch> findSentBill(UnansweredSave sent);
    // findSentBill with its fate: Unknown when the server could not be asked or the lookup could
    // not read all it needed.
    struct Lookup {
        UnansweredOutcome outcome = UnansweredOutcome::Unknown;
        std::optional<OrderModelBE> held;
        std::optional<OrderModelBE> mayBeEdited;
    };
    Action<Lookup> lookUp(UnansweredSave sent);
    Action<std::optional<OrderModelBE>> sentBillAmong(QList<OrderResponse> rows, UnansweredSave sent);
    Action<std::optional<OrderModelBE>> editedBillAmong(QList<qint64> ids, UnansweredSave sent);
    void askSendAgain(const QString& code, std::function<void()> sendAgain);
    // The highest bill id the server lists for the bill's day down to its order date; none when
    // the list is refused.
    Action<std::optional<qint64>> billsHeldBefore(OrderModelBE bill);
    // What follows a saved bill: back with its id for an edit the kitchen need not hear of, the
    // prints otherwise.
    Action<> afterSaved(bool isCancelDish, OrderModelBE saved, std::optional<OrderProductMB> product,
                        bool save);
    void showSaveStateUnknown();

    Ports m_page;
    Services m_services;
    std::optional<UnansweredSave> m_unanswered;
    // The number of the bill the last lookup found that may be the unanswered save, changed since.
    QString m_mayBeEditedCode;
    // A completion or cancel of the saved bill that got no answer.
    UnansweredBillActions m_billActions;
};

// The category strip and the walk-in customer.
class CustomerAndCategoryHanlingCtrl {
public:
    struct Ports {
        OrderPageMessages& messages;
        OrderCustomer& customer;
        OrderCategories& categories;
    };

    // `repository` asks the server (the page's, cancelled when it closes).
    CustomerAndCategoryHanlingCtrl(Ports ports, CreateOrderRepository& repository)
        : m_page(ports), m_repository(repository) {}

    Action<> getDataInit();
    Action<> getListCategory();
    void addListCategory(QList<ProductGroups> list);
    // The strip's order of the groups: descending by the lower-cased name.
    static QList<ProductGroups>& sortListCreate(QList<ProductGroups>& groups);
    Action<> getCustomerDefault();
    Action<> getInfoCustomer(qint64 customerId);

private:
    Ports m_page;
    CreateOrderRepository& m_repository;
};

// Lowering or removing a dish the kitchen already has: the cancel dialog says how much is
// cancelled, the bill is saved at once with a cancel notice (and a kitchen ticket when other
// dishes wait), and the saved order is loaded again.
class CancelDishHanlingCtrl {
public:
    // The cart and the order it changes, the page's messages, its print run, the reload of the
    // saved order (table, snapshot), and the helpers that lower a line and save the bill.
    struct Ports {
        OrderLines& lines;
        OrderPageMessages& messages;
        OrderPageState& state;
        OrderPageSetup& setup;
        OrderPrinting& printing;
        CartLines& cart;
        PromotionWithdrawal& promotions;
        OrderSaving& saving;
    };

    // `sheets` opens the cancel dialog; none cancels nothing.
    CancelDishHanlingCtrl(Ports ports, std::shared_ptr<OrderPageSheets> sheets)
        : m_page(ports), m_sheets(std::move(sheets)) {}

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

private:
    Ports m_page;
    std::shared_ptr<OrderPageSheets> m_sheets;
};

} // namespace kmt::bill
