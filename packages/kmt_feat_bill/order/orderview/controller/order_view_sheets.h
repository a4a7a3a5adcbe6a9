#pragma once

#include "kmt_feat_bill/order/models/bill_requests.h"
#include "kmt_feat_bill/order/models/order_arguments.h"
#include "kmt_shared_dep/model/payment_mb.h"

#include <QCoroTask>
#include <QVariant>

namespace kmt {
class Navigator;
}

namespace kmt::bill {

// The bill to show in the bill detail: a server bill, or an offline order by its offline id.
struct ArgumentToOrderDetail {
    qint64 billId = 0;
    bool isOrderOffline = false;

    QVariantMap toArgs() const;
    static ArgumentToOrderDetail fromArgs(const QVariantMap& args);
    bool operator==(const ArgumentToOrderDetail&) const = default;
};

// The pages and sheets the bill list opens and waits for. The program opens them through the
// navigator; tests answer them with the results the pages give.
class OrderViewSheets {
public:
    // The result of the filter page that removes the filter.
    static inline const QString filterRemoved = QStringLiteral("key_from_filter_page");

    virtual ~OrderViewSheets() = default;
    // The payment sheet; none when it closed without a payment.
    virtual QCoro::Task<std::optional<PaymentMB>> openPayment(PaymentArgument argument) = 0;
    // The cancel notice of a bill in the print preview; ends when its sheet closes.
    virtual QCoro::Task<> openCancelNotice(qint64 billId) = 0;
    // The bill filter over the current query: an OrderRequest, filterRemoved, or none (closed).
    virtual QCoro::Task<QVariant> openFilter(OrderRequest current) = 0;
    // The bill detail page; ends when it closes.
    virtual QCoro::Task<> openDetail(ArgumentToOrderDetail argument) = 0;
    // The order page for a new order.
    virtual QCoro::Task<> openCreateOrder() = 0;
    // The offline orders' own page (phones); ends when it closes.
    virtual QCoro::Task<> openOfflinePage() { co_return; }
};

// The program's: every page by its route name.
class NavigatorOrderViewSheets : public OrderViewSheets {
public:
    explicit NavigatorOrderViewSheets(Navigator* navigator) : m_navigator(navigator) {}

    QCoro::Task<std::optional<PaymentMB>> openPayment(PaymentArgument argument) override;
    QCoro::Task<> openCancelNotice(qint64 billId) override;
    QCoro::Task<QVariant> openFilter(OrderRequest current) override;
    QCoro::Task<> openDetail(ArgumentToOrderDetail argument) override;
    QCoro::Task<> openCreateOrder() override;
    QCoro::Task<> openOfflinePage() override;

private:
    Navigator* m_navigator;
};

} // namespace kmt::bill
