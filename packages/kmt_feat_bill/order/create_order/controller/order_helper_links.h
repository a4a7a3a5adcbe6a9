#pragma once

#include "kmt_feat_bill/order/create_order/sub_controller/order_page_ports.h"

namespace kmt::bill {

class CreateOrderCtrl;

// The helpers' side of the order page's ports: each call goes to the helper that does it. The
// helpers need one another in a circle (the cart asks the kitchen-cancel dialog, which saves the
// order, which reads the cart), so none can be handed another at its construction; they are
// handed these links instead, which find the helper when called (all are made by then).
class OrderHelperLinks final : public CartLines,
                               public PromotionWithdrawal,
                               public PromotionCatalogue,
                               public KitchenCancel,
                               public OrderSaving,
                               public CustomerAndGroups,
                               public OfflineOrders {
public:
    explicit OrderHelperLinks(CreateOrderCtrl& page) : m_page(page) {}

    // CartLines
    void updateAmountProduct(const OrderProductMB& line) override;
    void removeProd(OrderProductMB line) override;
    Action<> getListProduct(std::optional<BaseRefreshController::PageTicket> ticket) override;
    void getListProductCreateOrder(const OrderModelMB& order) override;
    void updateListSelected(QList<OrderProductMB> lines, bool isSelected) override;
    void getListAfterApplyFilter() override;
    qint64 nextLocalId() override;
    void convertListProductRequest() override;
    const QList<ProductBE>& billLines() const override;
    const QList<OrderProductOffline>& offlineBillLines() const override;

    // PromotionWithdrawal
    void removeListPromotion(OrderProductMB& line) override;
    void removeType102WithCondition() override;
    void removeVoucherType200(const OrderProductMB& line) override;
    void removeListVoucherType102() override;

    // PromotionCatalogue
    Action<> getDataProd() override;
    void gotoVoucherPage(std::optional<OrderProductMB> product, bool isType200,
                         std::optional<QList<OrderProductMB>> listProdPromotionOrder) override;
    void forgetGiftConditions() override;

    // KitchenCancel
    void checkRemoveProd(const OrderProductMB& line, double quantityTemp) override;

    // OrderSaving
    Action<> importOrder(bool save, bool isCancelDish, std::optional<PaymentMB> payment,
                         std::optional<OrderProductMB> product) override;
    void cancelOrder() override;
    void getDataArgument(const ArgumentModel& argument) override;

    // CustomerAndGroups
    Action<> getInfoCustomer(qint64 customerId) override;
    void addListCategory(QList<ProductGroups> list) override;

    // OfflineOrders
    bool hasBoxes() const override;
    bool isStoredOffline(std::optional<qint64> id) const override;
    Action<> createOrderOff(OrderModelBE bill, PaymentMB payment, bool save) override;

private:
    CreateOrderCtrl& m_page;
};

} // namespace kmt::bill
