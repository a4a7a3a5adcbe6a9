#pragma once

#include "kmt_feat_bill/order/models/order_arguments.h"
#include "kmt_shared_dep/model/order_model_mb.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/model/payment_mb.h"

#include <QCoroTask>

#include <optional>

namespace kmt {
class Navigator;
}

namespace kmt::bill {

// The sheets the order page opens and waits for, and the pause between two prints. The program
// opens them through the navigator by their route names; tests answer them directly.
class OrderPageSheets {
public:
    virtual ~OrderPageSheets() = default;
    // The payment sheet; none when it closed without a payment.
    virtual QCoro::Task<std::optional<PaymentMB>> openPayment(PaymentArgument argument) = 0;
    // The print preview of a saved order with one print type; ends when its sheet closes, with
    // whether every ticket it showed went out (false when it closed with one still unprinted).
    virtual QCoro::Task<bool> openPreview(OrderModelMB order, int typePrint) = 0;
    // The cancel-dish dialog over a line with the quantity offered; the line as the dialog
    // changed it, or none when it closed without a cancellation.
    virtual QCoro::Task<std::optional<OrderProductMB>> openCancelDish(OrderProductMB line,
                                                                      double quantity) = 0;
    // The pause after a print, so a printer finishes one ticket before the next.
    virtual QCoro::Task<> pause(int ms) = 0;
};

// The program's: every sheet by its route name, the pause on a timer.
class NavigatorOrderPageSheets : public OrderPageSheets {
public:
    explicit NavigatorOrderPageSheets(Navigator* navigator) : m_navigator(navigator) {}

    QCoro::Task<std::optional<PaymentMB>> openPayment(PaymentArgument argument) override;
    QCoro::Task<bool> openPreview(OrderModelMB order, int typePrint) override;
    QCoro::Task<std::optional<OrderProductMB>> openCancelDish(OrderProductMB line, double quantity) override;
    QCoro::Task<> pause(int ms) override;

private:
    Navigator* m_navigator;
};

} // namespace kmt::bill
