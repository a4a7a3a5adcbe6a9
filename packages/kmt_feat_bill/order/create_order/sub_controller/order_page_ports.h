#pragma once

// What the order page's helpers may reach: a few small interfaces, each for one concern. A helper
// is handed only those it uses (the page controller's initControllers() wires them) and never the
// page controller itself, so what a helper may change can be read from its constructor. The page
// controller implements the page's side; where one helper needs another, it asks through the
// helper's side (OrderHelperLinks forwards to the helper that does it).

#include "kmt_core/base_controller/action.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/base_refresh_controller.h"
#include "kmt_feat_bill/order/calc/order_calc_state.h"
#include "kmt_feat_bill/order/data/order_product/order_product_offline.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"
#include "kmt_feat_bill/order/models/order_model_be/product_be.h"
#include "kmt_feat_bill/order/models/order_requests.h"
#include "kmt_feat_bill/order/models/order_responses.h"
#include "kmt_shared_dep/model/argument_model.h"
#include "kmt_shared_dep/model/order_model_mb.h"
#include "kmt_shared_dep/model/payment_mb.h"
#include "kmt_shared_dep/model/product_groups.h"
#include "kmt_shared_dep/model/table_to_order_model.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QVariant>

#include <functional>
#include <optional>

namespace kmt {
class Feedback;
} // namespace kmt

namespace kmt::bill {

// ---- The page's side ---------------------------------------------------------------------------

// The order's lines: the arithmetic's state (order, grid, cart, vouchers, company flags) with the
// page's reduction note line, the grid and the cart that show them, the grid's paging, and the
// snapshot comparison every change of the order ends in.
class OrderLines {
public:
    virtual ~OrderLines() = default;
    virtual OrderCalcState& orderCalc() = 0;
    // The VAT-reduction note ("SPGC") added to a bill's lines.
    virtual OrderProductMB& vatNoteLine() = 0;
    // Hands the changed grid and cart rows to the views; after beginGridEdit() only the grid
    // rows marked with markGridRow() are compared.
    virtual void publish() = 0;
    virtual void beginGridEdit() = 0;
    virtual void markGridRow(qsizetype row) = 0;
    // The grid row of a product unit, or -1.
    virtual qsizetype gridIndexOf(qint64 productProductUnitId) = 0;
    // What the bill the server holds has of a product unit on its lines without toppings (0 while
    // the order is not saved): the stock the server reports is what is left after that bill, so
    // the bill's own quantity never counts against it.
    virtual double savedQuantityOf(qint64 productProductUnitId) const = 0;
    virtual void appendToGrid(OrderProductMB product) = 0;
    // Takes `rows` whole as the grid when the grid is empty and no product unit repeats in them
    // (`rows` is then left empty); otherwise changes nothing and answers false.
    virtual bool takeWholeGrid(QList<OrderProductMB>& rows) = 0;
    // The same for rows made when read (GridRows::makeLater): their product units decide, and no
    // row is made.
    virtual bool takeWholeGrid(GridRows& rows) = 0;
    virtual void checkUpdate() = 0;
    // The grid's paging: page 0 of a new generation, the page index as it stands, and whether a
    // page of `rows` may still be shown and then taken.
    virtual BaseRefreshController::PageTicket newGridTicket() = 0;
    virtual int gridPageIndex() const = 0;
    virtual bool takeGridPage(const BaseRefreshController::PageTicket& ticket, qsizetype rows) = 0;
};

// The order's customer: the one chosen, the shop's walk-in one, and telling the views.
class OrderCustomer {
public:
    virtual ~OrderCustomer() = default;
    virtual CustomerResponse& chosenCustomer() = 0;
    virtual CustomerResponse& walkInCustomer() = 0;
    virtual void publishCustomer() = 0;
};

// What the page shows and runs for a helper: its snack bars and dialogs, the actions it runs (tied
// to the page's life), and its close.
class OrderPageMessages {
public:
    virtual ~OrderPageMessages() = default;
    virtual void showSnackBar(const QString& text, int durationMs, std::optional<bool> isSuccess) = 0;
    virtual void showRefusal(const ResponseRefused& refusal) = 0;
    virtual Feedback* feedback() const = 0;
    virtual void launch(Action<> action, Loading loading = Loading::None) = 0;
    virtual bool launchExclusive(const QString& key, Action<> action, Loading loading = Loading::None) = 0;
    // One load of the start-up or of a change of customer: its failure is shown and the steps after
    // it still run.
    virtual Action<> startUpStep(Action<> load) = 0;
    virtual void closePage(const QVariant& result) = 0;
    virtual bool isClosed() const = 0;
};

// The page's state a helper reads: where it runs, the clock, the company's modes as the page
// applies them, the table, and where the page goes after a save.
class OrderPageState {
public:
    virtual ~OrderPageState() = default;
    virtual bool isOffline() const = 0;
    virtual bool isTablet() const = 0;
    virtual QDateTime now() const = 0;
    // The VAT mode ("invoiceType"), the kitchen flow, and whether a saved order is being edited.
    virtual int vatMode() const = 0;
    virtual bool kitchenFlow() const = 0;
    virtual bool editingSavedOrder() const = 0;
    // Whether an edited order's quantities changed since it was loaded.
    virtual bool quantitiesChanged() const = 0;
    virtual int orderDeliveryType() const = 0;
    virtual QString orderDateText() const = 0;
    virtual TableToOrderModel& orderTable() = 0;
    virtual bool goesBackAfterSave() const = 0;
    virtual void setGoesBackAfterSave(bool back) = 0;
    // The panel instead of the product step (false), or back to the products (true).
    virtual void setSelectingProducts(bool selecting) = 0;
};

// What loading an order into the page sets: the table shown, the company's modes under the bill's
// VAT mode, edit mode, delivery type, date, and the snapshot edit mode compares against.
class OrderPageSetup {
public:
    virtual ~OrderPageSetup() = default;
    virtual void publishTable() = 0;
    virtual bool vatReductionPerLine() const = 0;
    virtual bool vatReductionPerOrder() const = 0;
    virtual void setCompanyFlags(int invoiceType, bool discountVatLine, bool discountVatOrder,
                                 bool kitchen) = 0;
    virtual void setUpdateMode(bool update) = 0;
    virtual void setDeliveryType(int type) = 0;
    virtual void setDateOrderText(const QString& text) = 0;
    virtual bool hasSnapshot() const = 0;
    virtual void takeSnapshot() = 0;
    // The quantities of the lines as the order was loaded (the kitchen's print types follow them).
    virtual QMap<qint64, double>& loadedQuantities() = 0;
    // Drops the snapshot and the loaded quantities (an order loaded again takes new ones).
    virtual void forgetSnapshot() = 0;
};

// The print run after a save: its print types in insertion order (0 provisional bill, 1 receipt,
// 2 kitchen ticket, 3 cancel notice), the run itself, and the fresh order after it.
class OrderPrinting {
public:
    virtual ~OrderPrinting() = default;
    virtual QList<int>& printTypes() = 0;
    virtual Action<> actionPrintOrder(OrderModelMB order, bool save, bool isCancelDish,
                                      std::optional<OrderProductMB> product) = 0;
    virtual Action<> resetOrder() = 0;
};

// The product step's own controls: the grid's query, the cart's count and amount, and the views
// the grid asks the page for.
class OrderProductStep {
public:
    virtual ~OrderProductStep() = default;
    virtual ProductRequestList& productQuery() = 0;
    virtual int cartCount() const = 0;
    virtual double cartAmount() const = 0;
    virtual void setCartFigures(int count, double amount) = 0;
    virtual void askVatRate(int gridRow, const QString& productName) = 0;
    virtual void askLineEditor(qint64 productProductUnitId) = 0;
    virtual void askToppingPicker(qint64 productProductUnitId, bool fromCart) = 0;
    // The phone's group strip is asked to show position `position`.
    virtual void showGroupAt(int position) = 0;
};

// The group strip's entries.
class OrderCategories {
public:
    virtual ~OrderCategories() = default;
    virtual QList<ProductGroups>& categories() = 0;
    virtual void publishCategories() = 0;
};

// ---- The helpers' side -------------------------------------------------------------------------

// The cart and the grid's loads (ProductHandlingCtrlImp).
class CartLines {
public:
    virtual ~CartLines() = default;
    virtual void updateAmountProduct(const OrderProductMB& line) = 0;
    virtual void removeProd(OrderProductMB line) = 0;
    virtual Action<> getListProduct(std::optional<BaseRefreshController::PageTicket> ticket) = 0;
    virtual void getListProductCreateOrder(const OrderModelMB& order) = 0;
    virtual void updateListSelected(QList<OrderProductMB> lines, bool isSelected) = 0;
    virtual void getListAfterApplyFilter() = 0;
    // A local id for a line of this page: negative, unique per page.
    virtual qint64 nextLocalId() = 0;
    // The lines of the next bill request, made from the cart by convertListProductRequest().
    virtual void convertListProductRequest() = 0;
    virtual const QList<ProductBE>& billLines() const = 0;
    virtual const QList<OrderProductOffline>& offlineBillLines() const = 0;
};

// Withdrawing promotions and vouchers a changed cart no longer earns (RemoveVoucherCtrl).
class PromotionWithdrawal {
public:
    virtual ~PromotionWithdrawal() = default;
    virtual void removeListPromotion(OrderProductMB& line) = 0;
    virtual void removeType102WithCondition() = 0;
    virtual void removeVoucherType200(const OrderProductMB& line) = 0;
    virtual void removeListVoucherType102() = 0;
};

// The customer's promotion programmes (PromotionHanlingCtrl).
class PromotionCatalogue {
public:
    virtual ~PromotionCatalogue() = default;
    // Fetches what the gift conditions name and attaches them (after every page of the grid).
    virtual Action<> getDataProd() = 0;
    virtual void gotoVoucherPage(std::optional<OrderProductMB> product, bool isType200,
                                 std::optional<QList<OrderProductMB>> listProdPromotionOrder) = 0;
    // Forgets the loaded gift conditions and the group candidates (another customer's come next).
    virtual void forgetGiftConditions() = 0;
};

// Cancelling a dish the kitchen already has (CancelDishHanlingCtrl).
class KitchenCancel {
public:
    virtual ~KitchenCancel() = default;
    virtual void checkRemoveProd(const OrderProductMB& line, double quantityTemp) = 0;
};

// Loading, saving and cancelling the order (OrderHandlingCtrlImp).
class OrderSaving {
public:
    virtual ~OrderSaving() = default;
    virtual Action<> importOrder(bool save, bool isCancelDish, std::optional<PaymentMB> payment,
                                 std::optional<OrderProductMB> product) = 0;
    virtual void cancelOrder() = 0;
    virtual void getDataArgument(const ArgumentModel& argument) = 0;
};

// The order's customer and the group strip as the server or the offline boxes give them
// (CustomerAndCategoryHanlingCtrl).
class CustomerAndGroups {
public:
    virtual ~CustomerAndGroups() = default;
    virtual Action<> getInfoCustomer(qint64 customerId) = 0;
    virtual void addListCategory(QList<ProductGroups> list) = 0;
};

// Orders stored without the server (CreateOrderOffCtrImp).
class OfflineOrders {
public:
    virtual ~OfflineOrders() = default;
    virtual bool hasBoxes() const = 0;
    virtual bool isStoredOffline(std::optional<qint64> id) const = 0;
    virtual Action<> createOrderOff(OrderModelBE bill, PaymentMB payment, bool save) = 0;
};

} // namespace kmt::bill
