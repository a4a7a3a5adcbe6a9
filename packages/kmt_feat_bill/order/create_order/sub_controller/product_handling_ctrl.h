#pragma once

#include "kmt_core/base_controller/base_refresh_controller.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"
#include "kmt_feat_bill/order/create_order/sub_controller/order_page_ports.h"
#include "kmt_feat_bill/order/data/order_product/order_product_offline.h"
#include "kmt_feat_bill/order/models/order_model_be/product_be.h"
#include "kmt_shared_dep/model/order_model_mb.h"

#include <memory>
#include <optional>

namespace kmt::bill {

class OrderEditSheets;

// The quantity box of a tile or a cart line: the text typed, and what the box shows afterwards
// (the stock, when the quantity was clamped to it).
struct QuantityField {
    QString text;
};

// The grid and the cart of the order page: taps and typed quantities become cart lines, every
// quantity meets the stock check, lines are removed, a saved order's lines are loaded, and the
// cart becomes the bill's lines. The grid and the cart are the page's own lists (its `OrderLines`);
// a line without toppings stands in both under its product unit, the cart's figures copied back
// into the grid after each change (UpdateProduct::getListAfterApplyFilter). Every change ends in
// the order arithmetic and the page's publish().
class ProductHandlingCtrlImp {
public:
    // The lines and the grid, the product step's controls, the page's messages and state, and the
    // helpers that cancel a kitchen dish, withdraw promotions and attach the programmes' conditions.
    struct Ports {
        OrderLines& lines;
        OrderProductStep& step;
        OrderPageMessages& messages;
        OrderPageState& state;
        KitchenCancel& kitchen;
        PromotionWithdrawal& withdrawal;
        PromotionCatalogue& promotions;
    };

    // `repository` asks the server for the grid's pages (the page's); `editSheets` opens the line
    // editor and the topping pages (none opens nothing).
    ProductHandlingCtrlImp(Ports ports, const FeatureServices& features, CreateOrderRepository& repository,
                           std::shared_ptr<OrderEditSheets> editSheets)
        : m_page(ports), m_features(features), m_repository(repository), m_editSheets(std::move(editSheets)) {
    }

    // The position the phone's group strip was last asked to show (-1: never).
    int groupScrollPosition = -1;

    // The lines of the next bill request, online and offline.
    QList<ProductBE> requestLines;
    QList<OrderProductOffline> offlineRequestLines;

    Action<> getDataInit();
    // One page of the grid: the ticket's page (its generation decides whether it is still shown),
    // else the page index as it stands.
    Action<> getListProduct(std::optional<BaseRefreshController::PageTicket> ticket = std::nullopt);
    Action<> getProductNote();
    void updateListSelected(QList<OrderProductMB> lines, bool isSelected = false);

    // A tap on grid tile `index` (a row of the grid as the page shows it, the add tile included).
    void selectProductCreateOrder(int index, QuantityField& field);
    // A quantity typed or stepped for `line` (a grid product or a cart line, found by identity).
    void setQuantity(QuantityField& field, OrderProductMB line, bool isIncrement = false,
                     bool isSelectToppingOther = false);
    void setOverStock(OrderProductMB line, double quantity, QuantityField& field, bool isIncrement);
    void setItemFunc(bool isIncrement, OrderProductMB line, double quantity);
    void assignData(QuantityField& field, double value) const;

    void updateAmountProduct(const OrderProductMB& line);
    // Rebuilds the cart from the chosen grid products; `changedUnits` are the product units just
    // chosen or changed, the others being those the cart already holds.
    void updateListProductCreateOrder(const QList<qint64>& changedUnits = {});
    // The cart's lines into the grid, so the grid shows the cart's quantities.
    void getListAfterApplyFilter();
    // A topping product's grid entry counts all its cart lines.
    void setQuantityProdHaveTopping(const OrderProductMB& line);
    void addListProductCreateOrder(OrderProductMB line);
    void getProductToCreateOrder();
    void actionRemove(const OrderProductMB& line);
    void removeProd(OrderProductMB line);
    void removeProdCreateOrder(const OrderProductMB& line);
    void productDetail(const OrderProductMB& line);
    // The line editor closed: with the edited line, or without one.
    void productDetailResult(const std::optional<OrderProductMB>& result);
    void setTopping(const OrderProductMB& line);
    void addTopping(const OrderProductMB& line, bool isAddMoreProduct = false,
                    bool isUpdateFromCreateOrder = false, bool isUpdateTopping = false);
    // The topping picker closed with `result`, the product with its chosen toppings; `updating`
    // when it edited `line` rather than adding a new variant.
    void createTopping(const OrderProductMB& line, OrderProductMB result, bool updating);
    // The VAT rate typed for a product whose rate is set at the tap (rate -3 in VAT mode 2): the
    // stock check on its current quantity, then the rate; false when the stock refused it.
    bool checkOverStock(int gridIndex, const QString& text);
    void updateProductVatOther(int gridIndex, int vatRate);

    void getListProductCreateOrder(const OrderModelMB& order);
    void updateProductArg(OrderProductMB& line);
    void updateProductVoucherArg(OrderProductMB& line, qint64 customerId, double orderAmount);
    void updateListVoucherProd(qint64 customerId, QList<OrderProductMB>& gifts, OrderProductMB& line);

    void addCart();
    void calculatorOrder();
    void scrollerToItem(int index);
    bool enableProductGroup() const;

    // The lines of a save: the cart's copies, the special lines, numbered.
    void convertListProductRequest();
    void addProdDefaultToCreateOrderRequest();
    void setProductTaxReduction(const OrderModelMB& order);

    // A local id for a line of this page: negative, never a real unit's id, unique per page.
    qint64 nextLocalId();

    // The grid product behind grid row `index` as the page shows it (none for the add tile).
    OrderProductMB* gridProduct(int index);

    // The line editor, the topping picker and the copies sheet, each awaited (their routes close
    // with a result or none).
    Action<> openLineEditor(OrderProductMB line);
    Action<> openPickTopping(OrderProductMB line, bool isAddMoreProduct, bool isUpdateFromCreateOrder,
                             bool isUpdateTopping);
    Action<> openToppingOther(OrderProductMB line);

private:
    Action<> openAddProduct();
    // Writes `line` back where it stands: its cart entry (by identity) and, for a line without
    // toppings, its grid product.
    void storeLine(const OrderProductMB& line);

    Ports m_page;
    FeatureServices m_features;
    CreateOrderRepository& m_repository;
    std::shared_ptr<OrderEditSheets> m_editSheets;
    qint64 m_lastLocalId = 0;
};

} // namespace kmt::bill
