#pragma once

#include "kmt_core/base_controller/action.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"
#include "kmt_feat_bill/order/create_order/sub_controller/order_page_ports.h"
#include "kmt_feat_bill/order/models/order_arguments.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/model/voucher.h"

#include <functional>
#include <memory>

namespace kmt::bill {

class OrderVoucherSheets;

// The customer's promotions on the order page. It loads the programmes the server offers for the
// bill and its customer: the bill-value ones (type 100) become the page's automatic promotions;
// the conditions of the gift ones (102 and 200) are collected, the products and groups they name
// are fetched, and the conditions are attached to those products in the grid and the cart. It
// opens the voucher page, for the whole order or for one line's buy-and-get promotion, and applies
// what the page returns.
//
// Every load starts from empty lists, so no condition of a previous load or customer survives.
// Type-102 gift candidates are copies of the given product under a random id below 900000, the
// real unit in `idOld`; a candidate named by unit replaces the one of the same unit, one whose
// condition names groups is added by every fetch.
class PromotionHanlingCtrl {
public:
    // The lines and the grid it marks, the customer whose programmes count, the page's actions and
    // clock, and the helpers that number a gift line, refigure a line and withdraw gifts.
    struct Ports {
        OrderLines& lines;
        OrderCustomer& customer;
        OrderPageMessages& messages;
        const OrderPageState& state;
        CartLines& cart;
        PromotionWithdrawal& withdrawal;
    };
    // `vouchers` opens the voucher page (none opens nothing); `owner` is the controller whose
    // close cancels its requests.
    PromotionHanlingCtrl(Ports ports, const FeatureServices& features,
                         std::shared_ptr<OrderVoucherSheets> vouchers, BaseController& owner);
    CardVoucherRepository cardVoucherRepository;

    // The programmes of the last load, as the server listed them.
    QList<Voucher> listVoucherLoaded;
    // Catalogue products named by unit in a type-200 condition, one per product unit.
    QList<OrderProductMB> listProductType200;
    // Products whose group a type-200 condition names (emptied by every product fetch).
    QList<OrderProductMB> listProductGroupType200;
    // The type-102 gift candidates.
    QList<OrderProductMB> listProductType102;
    // Every condition of the loaded gift programmes, with its programme, customer and fixed flag.
    QList<Conditions> listConditionPromotion;
    // Product units and groups those conditions name (get before buy, per condition).
    QList<qint64> listProductIds;
    QList<qint64> listGroupIds;

    Action<> getDataInit();
    // Loads the programmes for `customerId` (0: none) when the company applies vouchers.
    Action<> getVoucherPromotion(qint64 customerId = 0);
    void addListVoucherOrder();
    Action<> getTypeVoucher(qint64 customerId);
    void getListProdVoucher(const QList<Voucher>& vouchers, qsizetype index, qint64 customerId);
    // Fetches the products and groups the gift conditions name and attaches the conditions (also
    // after every page of the grid).
    Action<> getDataProd();
    // What getDataProd does with the two answers: attach the conditions to the fetched products,
    // then to the grid and cart entries of the same product units. Touches only those entries.
    void applyFetched(QList<OrderProductMB> products, const QList<VoucherProdGroup>& groups);
    ProductVoucherRequest initRequest(const QList<qint64>& ids) const;

    void addListProduct(QList<OrderProductMB>& products, bool isProdGroup = false);
    void addData(const QList<OrderProductMB>& target);
    void updateCondition(QList<OrderProductMB>& products);
    void addListPromotion(QList<OrderProductMB>& products, Conditions& condition);
    void addList(OrderProductMB& product, const Conditions& condition, bool getMatch);
    void addListCondition(OrderProductMB& product) const;
    void updateConditionProd(const Conditions& condition, OrderProductMB& product);
    void addListProGroup(const Conditions& condition, OrderProductMB& product, bool getGroup);
    void addListConditionGroup(OrderProductMB& product) const;
    void addListProductPromotionOrder(const OrderProductMB& product, const Conditions& condition);
    void addListConditionOrder(OrderProductMB& copy) const;

    // Opens the voucher page for the order (no product) or for one line's buy-and-get promotion
    // (`isType200`) and applies its result; a page closed without one changes nothing.
    void gotoVoucherPage(std::optional<OrderProductMB> product = std::nullopt, bool isType200 = false,
                         std::optional<QList<OrderProductMB>> listProdPromotionOrder = std::nullopt);
    Action<> gotoVoucherPageAction(std::optional<OrderProductMB> product, bool isType200,
                                   std::optional<QList<OrderProductMB>> listProdPromotionOrder);
    // What the page applies once it closed with `result`.
    void applyVoucherResult(const VoucherArgument& result, std::optional<OrderProductMB> product);
    void updateGroupProd(OrderProductMB& product) const;
    VoucherArgument initData(bool isType200, std::optional<OrderProductMB>& product,
                             std::optional<QList<OrderProductMB>> listProdPromotionOrder);
    static void updateVoucherProd(OrderProductMB& product);
    QList<OrderProductMB> list(std::optional<OrderProductMB>& product, bool isType200,
                               std::optional<QList<OrderProductMB>> given);
    static QList<OrderProductMB> listPromotionMulti(const QList<OrderProductMB>& source,
                                                    const OrderProductMB& line);
    static QList<OrderProductMB> listPromotionGroupMulti(const QList<OrderProductMB>& source,
                                                         const OrderProductMB& line);
    void addProductPromotion(const VoucherArgument& result);
    void addListProductCreateOrder(const OrderProductMB& gift);
    // The line (found in the cart by identity) with the page's gifts.
    void updateProdWithPromotion(const VoucherArgument& result, OrderProductMB& product);
    void updateInfoProductVoucher(OrderProductMB& product, const QList<OrderProductMB>& gifts);
    double getTotalAmount(const QList<OrderProductMB>& gifts) const;
    // Forgets the gift conditions and the group candidates of the last load.
    void forgetGiftConditions();

private:
    bool voucherApplies() const;

    Ports m_page;
    FeatureServices m_features;
    std::shared_ptr<OrderVoucherSheets> m_vouchers;
};

// Applies a voucher choice to the order, names the voucher line and has the arithmetic recompute;
// opens the voucher page from the panel's voucher block. Callers make one for each use.
class GetVoucherCtrl {
public:
    using ProductCallback = std::function<void()>;

    void applyVoucher(OrderLines& lines, const std::optional<VoucherArgument>& voucherArgument = {},
                      std::optional<qint64> productProductUnitId = std::nullopt,
                      const ProductCallback& funcProdWithPromotion = {});
    void setDiscountVoucher(OrderLines& lines, const std::optional<VoucherArgument>& voucherArgument);
    static void addListVoucher(QList<Voucher>& applied, Voucher voucher,
                               std::optional<qint64> productProductUnitId);
    static void deleteOldVouchers(OrderCalcState& calc);
    // The voucher page for the whole order, with the cart's gift lines.
    void getVoucher(OrderLines& lines, PromotionCatalogue& promotions);
};

// Withdraws promotions and vouchers that a changed cart no longer earns.
class RemoveVoucherCtrl {
public:
    // The lines it withdraws from, and the programmes whose loaded conditions a new customer drops.
    RemoveVoucherCtrl(OrderLines& lines, PromotionCatalogue& promotions)
        : m_lines(lines), m_promotions(promotions) {}

    // A line's quantity changed: its buy-and-get promotion leaves when the line no longer earns it.
    void removeListPromotion(OrderProductMB& line);
    // Lines whose condition's value range excludes the promotion base leave the cart.
    void removeType102WithCondition();
    void removeVoucherType200(const OrderProductMB& line);
    void removeListVoucherType102();
    // Before another customer's promotions: all promotion state goes.
    void removeListProdVoucher();

private:
    OrderLines& m_lines;
    PromotionCatalogue& m_promotions;
};

} // namespace kmt::bill
