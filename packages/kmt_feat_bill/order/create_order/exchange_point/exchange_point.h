#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"
#include "kmt_feat_bill/order/models/order_arguments.h"
#include "kmt_feat_bill/order/models/order_requests.h"
#include "kmt_feat_bill/order/models/order_responses.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace kmt {
class AppBox;
class Navigator;
} // namespace kmt

namespace kmt::bill {

class OrderCustomer;

// The point-exchange sheet, opened and awaited by the order page's points button. The program
// opens it through the navigator by its route name; tests answer it directly.
class ExchangePointSheet {
public:
    virtual ~ExchangePointSheet() = default;
    // The exchange the cashier confirmed; none when the sheet closed without one.
    virtual QCoro::Task<std::optional<SavePointRequest>> openExchangePoint(CardArgument argument) = 0;
};

class NavigatorExchangePointSheet : public ExchangePointSheet {
public:
    explicit NavigatorExchangePointSheet(Navigator* navigator) : m_navigator(navigator) {}
    QCoro::Task<std::optional<SavePointRequest>> openExchangePoint(CardArgument argument) override;

private:
    Navigator* m_navigator;
};

// One exchange of the chosen customer's points for money on the card: opens the sheet, sends what
// it closes with, and on the server's success shows the new balances on the order page. Made for
// one exchange by the order page, which runs it as its own action (one at a time) and shows the
// failures of its requests; it closes with the page. It reaches only the page's customer.
class ExchangePoint : public kmt::BaseController {
    Q_OBJECT
public:
    ExchangePoint(BaseRequest* request, const AppBox* appBox, std::shared_ptr<ExchangePointSheet> sheet,
                  QObject* parent = nullptr);

    CardVoucherRepository cardVoucherRepository;

    static CardArgument cardArgumentOf(const CustomerResponse& customer);

    // The sheet over the customer's card, then the exchange it closes with, if any.
    Action<> exchangePoint(CustomerResponse customer, OrderCustomer& page);
    // Sends the exchange; on success the page's customer loses the points and gains the amount.
    // A refusal shows the server's messages and changes nothing.
    Action<> savePoint(SavePointRequest request, OrderCustomer& page);
    // The exchange sent last, kept when its answer never came.
    const std::optional<SavePointRequest>& unanswered() const { return m_unanswered; }

private:
    const AppBox* m_appBox;
    std::shared_ptr<ExchangePointSheet> m_sheet;
    std::optional<SavePointRequest> m_unanswered;
};

} // namespace kmt::bill
