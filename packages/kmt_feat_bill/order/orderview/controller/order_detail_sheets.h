#pragma once

#include "kmt_feat_bill/order/models/order_arguments.h"
#include "kmt_shared_dep/model/argument_model.h"
#include "kmt_shared_dep/model/order_model_mb.h"
#include "kmt_shared_dep/model/payment_mb.h"

#include <QCoroTask>
#include <QVariant>

namespace kmt {
class Navigator;
}

namespace kmt::bill {

// The pages and sheets the bill detail opens and waits for. The program opens them by route name;
// tests answer them with the results the pages give.
class OrderDetailSheets {
public:
    virtual ~OrderDetailSheets() = default;
    // The payment sheet; none when it closed without a payment.
    virtual QCoro::Task<std::optional<PaymentMB>> openPayment(PaymentArgument argument) = 0;
    // The payment sheet in its refund mode over `refundValue`; none when dismissed.
    virtual QCoro::Task<std::optional<PaymentMB>> openRefund(PaymentArgument argument,
                                                             double refundValue) = 0;
    // The print entry of the bill: type 1 the payment receipt, 0 the provisional bill.
    virtual QCoro::Task<> openPrint(OrderModelMB order, int typePrint) = 0;
    // The order page on a bill; its result is the saved bill's id (an int) or nothing.
    virtual QCoro::Task<QVariant> openEditOrder(ArgumentModel argument) = 0;
    // The order page for a new order (not waited for by the callers).
    virtual QCoro::Task<> openCreateOrder() = 0;
    // Leaves the detail page (phones; the side-by-side page has none to leave).
    virtual void leave() = 0;
};

// The program's: by the route names of route_page_order_view.h and the shell's.
class NavigatorOrderDetailSheets : public OrderDetailSheets {
public:
    NavigatorOrderDetailSheets(Navigator* navigator, bool tablet)
        : m_navigator(navigator), m_tablet(tablet) {}

    QCoro::Task<std::optional<PaymentMB>> openPayment(PaymentArgument argument) override;
    QCoro::Task<std::optional<PaymentMB>> openRefund(PaymentArgument argument, double refundValue) override;
    QCoro::Task<> openPrint(OrderModelMB order, int typePrint) override;
    QCoro::Task<QVariant> openEditOrder(ArgumentModel argument) override;
    QCoro::Task<> openCreateOrder() override;
    void leave() override;

private:
    Navigator* m_navigator;
    bool m_tablet;
};

} // namespace kmt::bill
