#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/calc/order_calc_state.h"
#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"
#include "kmt_feat_bill/order/create_order/sub_controller/order_page_ports.h"
#include "kmt_feat_bill/order/models/order_arguments.h"
#include "kmt_feat_bill/order/models/order_requests.h"
#include "kmt_feat_bill/order/models/order_responses.h"
#include "kmt_shared_dep/model/argument_model.h"
#include "kmt_shared_dep/model/product_groups.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <memory>

namespace kmt {
class Clock;
class ConfigTY;
} // namespace kmt

namespace kmt::bill {

class ProductHandlingCtrlImp;
class OrderHandlingCtrlImp;
class CreateOrderOffCtrImp;
class CustomerAndCategoryHanlingCtrl;
class CancelDishHanlingCtrl;
class PromotionHanlingCtrl;
class RemoveVoucherCtrl;
class OrderHelperLinks;
class OrderPageSheets;
class OrderPickerSheets;
class OfflineBoxStore;
class OrderEditSheets;
class OrderVoucherSheets;
class ExchangePointSheet;
class UnansweredBillSaves;
struct UpdateMoneyOrderModel;
struct DiscountVatModel;

// What the order page takes from the program.
struct CreateOrderServices {
    FeatureServices features;
    ConfigTY* connectivity = nullptr; // none: always online
    Clock* clock = nullptr;           // none: the system clock
    // The payment sheet, the print preview and the cancel-dish dialog; none opens nothing (a
    // payment counts as closed without paying, a print as printed).
    std::shared_ptr<OrderPageSheets> sheets;
    // The offline boxes: orders taken offline are stored there, and each online opening refreshes
    // the catalogue kept there. None: nothing is downloaded and an offline save is refused.
    const OfflineBoxStore* offlineBoxes = nullptr;
    // The customer, group and barcode pickers; none opens nothing.
    std::shared_ptr<OrderPickerSheets> pickers;
    // The money sheet, the VAT-reduction page, the line editor and the topping pages; none opens
    // nothing (the editors count as closed without a result).
    std::shared_ptr<OrderEditSheets> editSheets;
    // The voucher page; none opens nothing (counts as closed without a result).
    std::shared_ptr<OrderVoucherSheets> vouchers;
    // The point-exchange sheet of the customer block; none opens nothing.
    std::shared_ptr<ExchangePointSheet> pointSheet;
    // The program's saves whose answer never came and whose page closed before their fate was
    // known; none: such a save goes with its page.
    QPointer<UnansweredBillSaves> keptSaves;
};

// The order page's state: the order under edit, the product grid, the cart, the company's VAT
// and kitchen settings and the flags the page watches. The arithmetic works on `calc` (the grid
// and the cart are its lists); `publish()` hands the changed rows to the two list models, so the
// views rebuild only the rows that changed. It is the page's side of the helpers' ports.
class CreateOrderCtrl : public kmt::BaseSearchAppbarController,
                        public OrderLines,
                        public OrderCustomer,
                        public OrderPageMessages,
                        public OrderPageState,
                        public OrderPageSetup,
                        public OrderPrinting,
                        public OrderProductStep,
                        public OrderCategories {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(int, deliveryType, setDeliveryTypeValue)
    KMT_PROPERTY(bool, isShowSearch, setIsShowSearch)
    KMT_READONLY_PROPERTY(int, invoiceType, setInvoiceType)
    KMT_READONLY_PROPERTY(bool, isDiscountVatLine, setIsDiscountVatLine)
    KMT_READONLY_PROPERTY(bool, isDiscountVatOrder, setIsDiscountVatOrder)
    KMT_READONLY_PROPERTY(bool, isKitchen, setIsKitchen)
    // The company records who buys (the panel's buyer line).
    KMT_READONLY_PROPERTY(bool, isBuyer, setIsBuyer)
    KMT_READONLY_PROPERTY(int, countProductSelected, setCountProductSelected)
    KMT_READONLY_PROPERTY(double, amountProductSelected, setAmountProductSelected)
    KMT_PROPERTY(bool, isSelectProduct, setIsSelectProduct)
    KMT_READONLY_PROPERTY(bool, isUpdate, setIsUpdate)
    KMT_READONLY_PROPERTY(bool, isChangeOrder, setIsChangeOrder)
    KMT_READONLY_PROPERTY(QString, dateOrder, setDateOrder)
    // True when the page was opened with a route argument (the desktop's top button says "back").
    KMT_READONLY_PROPERTY(bool, hasArguments, setHasArguments)
    // The product group chosen in the strip; undefined: all.
    Q_PROPERTY(QVariant groupId READ groupIdValue NOTIFY groupIdChanged)
    // The grid's tiles (online an "add product" tile first) and the cart's shown lines.
    Q_PROPERTY(kmt::GadgetListModelBase* gridModel READ gridModel CONSTANT)
    Q_PROPERTY(kmt::GadgetListModelBase* cartModel READ cartModel CONSTANT)
    // Every line of the cart, the special ones included (the panel's title shows for them too).
    Q_PROPERTY(int cartLineCount READ cartLineCount NOTIFY cartChanged)
    Q_PROPERTY(QVariantList listCategory READ listCategoryValue NOTIFY listCategoryChanged)
    // The order's figures the panel shows: buyerName, deliveryType, quantity, amount, totalPreTax,
    // vatAmount, totalAmount, customerId, description, amountBeforeVoucher and lineCount.
    Q_PROPERTY(QVariantMap orderInfo READ orderInfo NOTIFY orderModelChanged)
    Q_PROPERTY(QVariantMap customer READ customerValue NOTIFY customerChanged)
    Q_PROPERTY(QVariantMap customerDefault READ customerDefaultValue NOTIFY customerChanged)
    // The customer whose promotions mark the tiles and lines: the chosen one, else the walk-in one.
    Q_PROPERTY(qint64 currentCustomerId READ currentCustomerId NOTIFY customerChanged)
    Q_PROPERTY(QVariantMap table READ tableValue NOTIFY tableChanged)
    Q_PROPERTY(bool isOffline READ isOffline NOTIFY offlineChanged)
public:
    CreateOrderCtrl(CreateOrderServices services, QObject* parent = nullptr);
    ~CreateOrderCtrl() override;

    // The order arithmetic's state: order, grid, cart, vouchers, company flags.
    OrderCalcState calc;
    OrderProductMB productNote; // "SPGC"
    CustomerResponse customer;
    CustomerResponse customerDefault;
    TableToOrderModel table;
    QList<ProductGroups> listCategory;
    std::optional<QByteArray> oldOrderJson;
    // The snapshot split for a cheap comparison: the order's text without its lines, and its
    // lines as they were (while the order still shares them, they are unchanged).
    QByteArray oldOrderHeadJson;
    std::optional<QList<OrderProductMB>> oldOrderLines;
    QMap<qint64, double> oldQuantityMap;
    bool isChangeQuantity = false;
    bool isOrderDiscount = true;
    bool backAfterSave = false;
    std::optional<qint64> groupId;
    ProductRequestList productRequest;
    std::optional<ArgumentModel> argument;
    // The print types of the current print run, in insertion order (0 provisional bill,
    // 1 receipt, 2 kitchen ticket, 3 cancel notice); emptied at the end of every run.
    QList<int> typePrints;

    CreateOrderRepository createOrderRepository;
    CreateOrderServices services;

    // The seven handling objects, each set once by initControllers().
    std::unique_ptr<ProductHandlingCtrlImp> productHandlingCtrl;
    std::unique_ptr<OrderHandlingCtrlImp> orderHandlingCtrl;
    std::unique_ptr<CreateOrderOffCtrImp> createOrderOffCtrl;
    std::unique_ptr<CustomerAndCategoryHanlingCtrl> customerAndCategoryHanlingCtrl;
    std::unique_ptr<CancelDishHanlingCtrl> cancelDishHanlingCtrl;
    std::unique_ptr<PromotionHanlingCtrl> promotionHanlingCtrl;
    std::unique_ptr<RemoveVoucherCtrl> removeVoucherCtrl;
    // The helpers' side of their ports, handed to each helper that needs another.
    std::unique_ptr<OrderHelperLinks> helperLinks;

    // The cart lines the panel lists: neither the voucher/discount lines nor the reduction note.
    QList<OrderProductMB> filteredListProduct() const;

    QVariant groupIdValue() const { return groupId ? QVariant(*groupId) : QVariant(); }
    GadgetListModel<OrderProductMB>* gridModel() const { return m_grid; }
    GadgetListModel<OrderProductMB>* cartModel() const { return m_cart; }
    int cartLineCount() const { return int(calc.listProductOrder.size()); }
    QVariantList listCategoryValue() const;
    QVariantMap orderInfo() const;
    QVariantMap customerValue() const { return customerMap(customer); }
    QVariantMap customerDefaultValue() const { return customerMap(customerDefault); }
    qint64 currentCustomerId() const { return customer.id != 0 ? customer.id : customerDefault.id; }
    QVariantMap tableValue() const;
    bool isOffline() const override;
    bool isTablet() const override { return services.features.tablet; }
    QDateTime now() const override;

    // Hands the state to the views: the grid and cart rows that changed, the order, the count.
    // After beginGridEdit() only the grid rows marked with markGridRow() are compared (a tap
    // touches a few rows of a grid that may hold thousands); otherwise every row is.
    void publish() override;
    void beginGridEdit() override { m_gridFull = false; }
    void markGridRow(qsizetype row) override { m_gridDirty.insert(row); }
    // The grid row of a product unit, or -1 (an index kept beside the grid).
    qsizetype gridIndexOf(qint64 productProductUnitId) override;
    // Empties the grid (a new search, group or refresh).
    void clearGrid();
    // Appends a product to the grid, keeping the index (a page merged in).
    void appendToGrid(OrderProductMB product) override;
    // A whole list into an empty grid (the offline catalogue): the list becomes the grid, with no
    // row moved.
    bool takeWholeGrid(QList<OrderProductMB>& rows) override;
    bool takeWholeGrid(GridRows& rows) override;
    void publishCustomer() override { Q_EMIT customerChanged(); }
    void publishCategories() override { Q_EMIT listCategoryChanged(); }
    void publishTable() override { Q_EMIT tableChanged(); }
    void setGroupId(std::optional<qint64> id);
    void setDeliveryType(int type) override;
    void setUpdateMode(bool update) override;
    void setDateOrderText(const QString& text) override { setDateOrder(text); }
    void setCompanyFlags(int invoiceType, bool discountVatLine, bool discountVatOrder, bool kitchen) override;
    void setCartFigures(int count, double amount) override {
        setCountProductSelected(count);
        setAmountProductSelected(amount);
    }
    void setChangeOrder(bool changed) { setIsChangeOrder(changed); }
    // Closes the page with `result` (the navigator's back); pageClosed tells the views and tests.
    void closePage(const QVariant& result = {}) override;
    // Compares the edited order with its snapshot; every change of the order ends here, the
    // changes made by the pages opened over it too.
    Q_INVOKABLE void checkUpdate() override = 0;

    // The grid's paging: page 0 of a new generation (search, group, refresh), the next page, and
    // whether a page of `rows` may still be shown and then taken, by the list kit's rules (the page
    // index moves only then; an empty next page ends the grid).
    PageTicket newGridTicket() override { return beginRefresh(); }
    PageTicket nextGridTicket() const { return beginLoadMore(); }
    bool isCurrentGridPage(const PageTicket& ticket) const { return isCurrentPage(ticket); }
    bool takeGridPage(const PageTicket& ticket, qsizetype rows) override;

    // The rest of the page's side of the helpers' ports (order_page_ports.h): its own state and
    // the base controller's messages and actions under the ports' names.
    OrderCalcState& orderCalc() override { return calc; }
    OrderProductMB& vatNoteLine() override { return productNote; }
    double savedQuantityOf(qint64 productProductUnitId) const override;
    int gridPageIndex() const override { return pageIndex(); }
    CustomerResponse& chosenCustomer() override { return customer; }
    CustomerResponse& walkInCustomer() override { return customerDefault; }
    void showSnackBar(const QString& text, int durationMs = defaultSnackBarMs,
                      std::optional<bool> isSuccess = std::nullopt) override {
        BaseController::showSnackBar(text, durationMs, isSuccess);
    }
    void showRefusal(const ResponseRefused& refusal) override { BaseController::showRefusal(refusal); }
    Feedback* feedback() const override { return BaseController::feedback(); }
    void launch(Action<> action, Loading loading = Loading::None) override {
        BaseController::launch(std::move(action), loading);
    }
    bool launchExclusive(const QString& key, Action<> action, Loading loading = Loading::None) override {
        return BaseController::launchExclusive(key, std::move(action), loading);
    }
    bool isClosed() const override { return BaseController::isClosed(); }
    int vatMode() const override { return invoiceType(); }
    bool kitchenFlow() const override { return isKitchen(); }
    bool editingSavedOrder() const override { return isUpdate(); }
    bool quantitiesChanged() const override { return isChangeQuantity; }
    int orderDeliveryType() const override { return deliveryType(); }
    QString orderDateText() const override { return dateOrder(); }
    TableToOrderModel& orderTable() override { return table; }
    bool goesBackAfterSave() const override { return backAfterSave; }
    void setGoesBackAfterSave(bool back) override { backAfterSave = back; }
    void setSelectingProducts(bool selecting) override { setIsSelectProduct(selecting); }
    bool vatReductionPerLine() const override { return isDiscountVatLine(); }
    bool vatReductionPerOrder() const override { return isDiscountVatOrder(); }
    bool hasSnapshot() const override { return oldOrderJson && !oldOrderJson->isEmpty(); }
    QMap<qint64, double>& loadedQuantities() override { return oldQuantityMap; }
    void forgetSnapshot() override;
    QList<int>& printTypes() override { return typePrints; }
    ProductRequestList& productQuery() override { return productRequest; }
    int cartCount() const override { return countProductSelected(); }
    double cartAmount() const override { return amountProductSelected(); }
    void askVatRate(int gridRow, const QString& productName) override {
        Q_EMIT vatRateAsked(gridRow, productName);
    }
    void askLineEditor(qint64 productProductUnitId) override { Q_EMIT lineEditorAsked(productProductUnitId); }
    void askToppingPicker(qint64 productProductUnitId, bool fromCart) override {
        Q_EMIT toppingPickerAsked(productProductUnitId, fromCart);
    }
    void showGroupAt(int position) override { Q_EMIT scrollGroupTo(position); }
    QList<ProductGroups>& categories() override { return listCategory; }

Q_SIGNALS:
    void groupIdChanged();
    void cartChanged();
    void listCategoryChanged();
    void orderModelChanged();
    void customerChanged();
    void tableChanged();
    void offlineChanged();
    // The arithmetic ran: the parts of the views that follow it (marks, VAT rows) rebuild.
    void updated();
    // The phone's group strip is asked to show position `position`.
    void scrollGroupTo(int position);
    // A product whose VAT rate is typed at the sale was tapped (grid row, its name): the page
    // asks for the rate and hands it to confirmVatRate.
    void vatRateAsked(int gridRow, const QString& productName);
    // The line editor and the topping picker of a line (by product unit) are asked for.
    void lineEditorAsked(qint64 productProductUnitId);
    void toppingPickerAsked(qint64 productProductUnitId, bool fromCart);
    void pageClosed(const QVariant& result);

private:
    static QVariantMap customerMap(const CustomerResponse& c);

    GadgetListModel<OrderProductMB>* m_grid = nullptr;
    GadgetListModel<OrderProductMB>* m_cart = nullptr;
    bool m_gridFull = true;
    bool m_gridReset = false;
    QSet<qsizetype> m_gridDirty;
    QHash<qint64, qsizetype> m_gridIndex;
    qsizetype m_gridIndexSize = -1;
};

// The order page's behaviour: start-up, the route argument, edit mode, the back controls, the
// grid's search, paging and group filter, the order date, the customer and the cart's taps.
class CreateOrderCtrlImp : public kmt::bill::CreateOrderCtrl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The page lies under its blocking overlay while this holds.
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY busyChanged)
public:
    CreateOrderCtrlImp(CreateOrderServices services, std::optional<ArgumentModel> argument = std::nullopt,
                       QObject* parent = nullptr);
    ~CreateOrderCtrlImp() override;

    void onInit() override;
    void onClose() override;

    void initControllers();
    Action<> initFunctionOnline();
    // One load of the start-up (or of a change of customer): a refusal or a dropped answer is shown
    // and the next step still runs, so one missing answer never leaves the page without its
    // settings or its bill, nor an order with another customer's figures.
    Action<> startUpStep(Action<> load) override;
    void getConfig();

    // The snapshot edit mode compares against: the order as it stands now.
    void takeSnapshot() override;
    Q_INVOKABLE void checkUpdate() override;
    // The back arrow, the desktop's top button and the back action buttons, and the back key and
    // Esc in both layouts. Does nothing while a save or its prints run.
    Q_INVOKABLE void checkBackButton();
    // Back to the page below, or, on the root page, to the page it replaced (after the tap).
    void leavePage(const QVariant& result = {});
    // The back controls' own steps, once no save is in doubt.
    void goBack();
    // Back with a save that got no answer: the server is asked first.
    Action<> backAfterUnansweredSave();
    Q_INVOKABLE void visibleSearch();
    Q_INVOKABLE void selectFilter(int index);
    Q_INVOKABLE void getCustomerDefault();
    // A chosen customer (the picker's result).
    void getCustomer(const CustomerResponse& c);
    // The customer picker, the phone's group picker and the barcode sheet; each applies what it
    // closes with and changes nothing when closed without a result.
    Q_INVOKABLE void getCustomerItem();
    Q_INVOKABLE void openCategoryPicker();
    Q_INVOKABLE void createOrderWithBarcode();
    // The table line of a table delivery: from the tables page the order goes back to it as the
    // table's pending order; otherwise the tables page opens to pick a table for this order.
    Q_INVOKABLE void gotoTablePage();
    // The barcode sheet's lines merged into the grid and the cart.
    void applyBarcodeLines(const QList<OrderProductMB>& lines);
    // The buyer's name typed in the buyer sheet.
    Q_INVOKABLE void setBuyerName(const QString& name);
    // A delivery-type radio.
    Q_INVOKABLE void selectDeliveryType(int type);
    // The phone's "add product" link and the empty-order block: back to the product step.
    Q_INVOKABLE void showProductStep() { setIsSelectProduct(true); }

    // The order date's picker: its range, and a chosen value (refused outside the range).
    Q_INVOKABLE QDateTime dateOrderMinimum() const;
    Q_INVOKABLE QDateTime dateOrderMaximum() const { return now(); }
    Q_INVOKABLE bool selectDateOrder(const QDateTime& chosen);
    // A day and a time ("HH:mm") chosen in the footer's date row; without a time the order keeps
    // its time of day. A moment still to come is now.
    Q_INVOKABLE bool selectDateOrderDay(const QDate& day, const QString& time = QString());
    // The note typed in the footer's note sheet, trimmed of surrounding blanks.
    Q_INVOKABLE void setDescription(const QString& text);

    // Grid and cart taps, for the views (rows of gridModel / cartModel).
    Q_INVOKABLE void tapProduct(int gridRow, const QString& quantityText);
    Q_INVOKABLE void setGridQuantity(int gridRow, const QString& text);
    Q_INVOKABLE void setCartQuantity(int cartRow, const QString& text);
    Q_INVOKABLE void removeCartLine(int cartRow);
    Q_INVOKABLE void openCartLine(int cartRow);
    Q_INVOKABLE void goToOrder();
    // The VAT rate typed for a product asked about by vatRateAsked; false when its stock refused.
    Q_INVOKABLE bool confirmVatRate(int gridRow, const QString& text);
    // The quantity of a line as its box writes it (the company's quantity decimals).
    Q_INVOKABLE QString quantityText(double quantity) const;

    // What cart row `cartRow` shows beyond its own fields (VAT row, total, marks, kitchen chip).
    Q_INVOKABLE QVariantMap lineView(int cartRow) const;
    // The "KM" mark of grid row `gridRow`: a promotion of the current customer is on it.
    Q_INVOKABLE bool tileHasPromotion(int gridRow) const;
    // The quantity a grid tile's box shows (0 when not chosen).
    Q_INVOKABLE QString tileQuantityText(int gridRow) const;
    // The phone title of the product step: the "BILL_ORDER" entry's name, else the "sell" text.
    Q_INVOKABLE QString productStepTitle() const;
    // Whether a display entry exists and is active, and its name.
    Q_INVOKABLE bool displayActive(const QString& code) const;
    Q_INVOKABLE QString displayName(const QString& code) const;

    static QList<ProductGroups>& sortListCreate(QList<ProductGroups>& groups);

    // The panel's save and pay buttons: refuses an order that cannot be saved (no table at a
    // table delivery, no line, a total that is no number), asks when it is worth nothing, then
    // saves it at once (`save`) or takes the payment first. One save or payment at a time.
    Q_INVOKABLE void checkOrder(bool save = false);
    void confirmPaymentMethod(bool save);
    // What the payment sheet is opened with for this order.
    PaymentArgument showPayment() const;
    // The menu of a bill opened from the tables page: pay and complete it, or cancel it.
    Q_INVOKABLE void handlingOrder();
    Q_INVOKABLE void cancelOrder();
    // A save, payment or bill action is in flight, or the prints after it: the order belongs to it
    // until it ends. Meanwhile no tap, typed text or sheet of the page changes the order: what was
    // sent is what the page clears once the server took it, and nothing added after the send is
    // cleared with it unbilled.
    bool isSaving() const;
    // Whether the page's change of the order is refused now: while a save owns it, and while a
    // save whose answer was lost is still to be settled by the next save (said).
    bool refusesChange();
    // Whether the main button has something to save: a new order always, an edited one once
    // changed.
    Q_INVOKABLE bool canSave() const { return !isUpdate() || isChangeOrder(); }
    // The action bar under the panel: "secondaryLabel" and "secondaryAction" ("back" or "save"),
    // "secondaryFlex", "mainLabel", "mainSave" (the main button saves without payment),
    // "mainEnabled", "showMore" and "menu" (the more sheet's entries as translation ids).
    Q_INVOKABLE QVariantMap actionButtons() const;
    // A button or menu entry of the bar: "back", "save", "pay", "order_cancelOrder",
    // "order_doneOrder", "order_payOrder".
    Q_INVOKABLE void runAction(const QString& action);

    // The prints after a successful save, one after another, then the reset or the close.
    Action<> actionPrintOrder(OrderModelMB order, bool save, bool isCancelDish = false,
                              std::optional<OrderProductMB> product = std::nullopt) override;
    // The types of an edited order in the kitchen flow: 2 for what was added or increased, 3 for
    // what was decreased or removed.
    void findTypePrints(const OrderModelMB& order);
    void sortListTypePrints();
    // Whether every ticket the preview showed went out.
    Action<bool> showPreviewPage(OrderModelMB order, int type);
    // `ticketMissing`: a kitchen ticket of the run closed unprinted, which the cashier is told
    // instead of the plain success.
    Action<> afterPrinterCreateOrder(bool save, bool ticketMissing = false);
    // The promotions a new order of this page starts with, after a save: those of the customer
    // just served, and whatever the cashier switched on or off for her, go with her order.
    Action<> takeNewOrderPromotions();
    // A new empty order; the delivery type, the edit mode, the group, the walk-in customer and
    // the snapshot stay.
    Action<> resetOrder() override;

    Action<> functionSearch() override;
    Action<> onRefresh() override;
    Action<> onLoadMore() override;

    // The footer's money lines (order discount, order VAT rate, total VAT, VAT reduction): whether
    // each shows, and its value and detail texts ("discountOrder", "vatOrder", "totalVat",
    // "discountVat", each {visible, value, detail}).
    Q_INVOKABLE QVariantMap moneyLines() const;
    // The order-discount line: the money sheet over the promotion base, then its result.
    Q_INVOKABLE void updateDiscountOrder();
    Action<> updateDiscountOrderAction();
    void applyDiscountOrder(const UpdateMoneyOrderModel& result);
    // The order VAT-rate line's picker chose `rate`.
    Q_INVOKABLE void selectVatOrder(int rate);
    // The total-VAT line: the money sheet with the order's VAT, then the typed VAT.
    Q_INVOKABLE void changeTotalVat();
    Action<> changeTotalVatAction();
    // The VAT-reduction line: the reduction page, then its result.
    Q_INVOKABLE void changeDiscountVatOrder();
    Action<> changeDiscountVatOrderAction();
    void applyDiscountVat(const DiscountVatModel& result);
    // The topping button of cart row `cartRow`: the picker over that line.
    Q_INVOKABLE void openCartLineToppings(int cartRow);

    // The voucher block of the panel ("KM/BH"): "visible", "title", "state" ("none", "chip" or
    // "error"), "names" (the applied vouchers' names), "showAmount", "amount" (the voucher
    // amount without its sign) and "amountDetail" (the voucher line's VAT name).
    Q_INVOKABLE QVariantMap voucherInfo() const;
    // The voucher block's tap: the voucher page for the whole order.
    Q_INVOKABLE void openVoucherPage();
    // The gift button of cart row `cartRow`: the voucher page for that line's buy-and-get
    // promotion.
    Q_INVOKABLE void openCartLineGift(int cartRow);
    // The customer block's points button: the exchange sheet over the chosen customer's card, then
    // the exchange it closes with. One exchange at a time (busy "exchangePoint").
    Q_INVOKABLE void exchangePoint();
    Action<> exchangePointAction();
    // An exchange whose answer never came (the server may have taken it): the customer, the card's
    // points as they stood and what was sent. The next exchange for that customer reads the
    // customer back first, so the points are not exchanged twice.
    struct UnansweredExchange {
        qint64 customerId = 0;
        qint64 pointBefore = 0;
        qint64 point = 0;
    };
    std::optional<UnansweredExchange> unansweredExchange;
    // Reads the customer of the unanswered exchange: true when the exchange is settled (taken,
    // said so, or not known, said so, nothing sent), false when it may be made.
    Action<bool> settleUnansweredExchange();

private:
    Action<> selectFilterAction(int index);
    Action<> reloadGridOfGroup();
    Action<> getCustomerDefaultAction();
    Action<> getCustomerAction(CustomerResponse c);
    Action<> paymentThenImport();
    Action<> getCustomerItemAction();
    Action<> openCategoryPickerAction();
    Action<> createOrderWithBarcodeAction();
    Action<> pickTableAction();
};

} // namespace kmt::bill
