#pragma once

#include "kmt_feat_bill/order/models/discount_vat_model.h"
#include "kmt_feat_bill/order/models/order_arguments.h"
#include "kmt_feat_bill/order/pick_topping/model/topping_argument.h"
#include "kmt_shared_dep/model/order_product_mb.h"

#include <QCoroTask>

#include <optional>

namespace kmt {
class Navigator;
}

namespace kmt::bill {

// The editors the order page opens over itself and waits for: the money sheet, the VAT-reduction
// page, the line editor, the topping picker and the copies sheet. Each works on its own copy and
// answers with it only when it closes with it; none means closed without a result. The program
// opens them through the navigator by their route names; tests answer them directly.
class OrderEditSheets {
public:
    virtual ~OrderEditSheets() = default;
    virtual QCoro::Task<std::optional<UpdateMoneyOrderModel>> openMoney(UpdateMoneyOrderModel model,
                                                                        QString title) = 0;
    virtual QCoro::Task<std::optional<DiscountVatModel>> openDiscountVat(DiscountVatModel model) = 0;
    virtual QCoro::Task<std::optional<OrderProductMB>> openLineEditor(OrderProductMB line) = 0;
    virtual QCoro::Task<std::optional<ToppingArgument>> openPickTopping(ToppingArgument argument) = 0;
    // The copies sheet of a product in the cart; ends when it closes.
    virtual QCoro::Task<> openToppingOther(ToppingArgument argument) = 0;
};

// Closes the top `routes` pages, the first with `result`, once the current event (a tap, a key)
// has been handled: an editor's page must not be destroyed inside its own signal handler.
void closeEditorLater(Navigator* navigator, const QVariant& result, int routes = 1);

// The program's: every editor by its route name.
class NavigatorOrderEditSheets : public OrderEditSheets {
public:
    explicit NavigatorOrderEditSheets(Navigator* navigator) : m_navigator(navigator) {}

    QCoro::Task<std::optional<UpdateMoneyOrderModel>> openMoney(UpdateMoneyOrderModel model,
                                                                QString title) override;
    QCoro::Task<std::optional<DiscountVatModel>> openDiscountVat(DiscountVatModel model) override;
    QCoro::Task<std::optional<OrderProductMB>> openLineEditor(OrderProductMB line) override;
    QCoro::Task<std::optional<ToppingArgument>> openPickTopping(ToppingArgument argument) override;
    QCoro::Task<> openToppingOther(ToppingArgument argument) override;

private:
    Navigator* m_navigator;
};

} // namespace kmt::bill
