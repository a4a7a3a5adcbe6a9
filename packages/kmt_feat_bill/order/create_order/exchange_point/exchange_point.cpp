/*
 * Runs an exchange of card points for money: exchangePoint() opens the sheet over the customer's
 * balances, completes the request it closes with, and hands it to savePoint(), which sends it and
 * settles the outcome. A request error is thrown on to the caller, a refusal only shows the
 * server's messages, and a success adjusts the page's customer in place and publishes it.
 */
#include "kmt_feat_bill/order/create_order/exchange_point/exchange_point.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/route/navigator.h"
#include "kmt_feat_bill/order/create_order/exchange_point/exchange_point_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/order_page_ports.h"
#include "kmt_feat_bill/order/utils/order_utils.h"
#include "kmt_feat_bill/routes/route_page_order_points.h"

namespace kmt::bill {

QCoro::Task<std::optional<SavePointRequest>>
NavigatorExchangePointSheet::openExchangePoint(CardArgument argument) {
    const QVariantMap args = ExchangePointArgs{std::move(argument)}.toArgs();
    const QVariant result = co_await m_navigator->toNamed(RoutePageOrderPoints::exchangePoint, args);
    if (result.metaType() != QMetaType::fromType<SavePointRequest>())
        co_return std::nullopt;
    co_return result.value<SavePointRequest>();
}

ExchangePoint::ExchangePoint(BaseRequest* request, const AppBox* appBox,
                             std::shared_ptr<ExchangePointSheet> sheet, QObject* parent)
    : BaseController(request, parent), cardVoucherRepository(request, this), m_appBox(appBox),
      m_sheet(std::move(sheet)) {}

CardArgument ExchangePoint::cardArgumentOf(const CustomerResponse& customer) {
    CardArgument argument;
    argument.pointBalance = customer.pointBalance;
    argument.moneyBalance = customer.moneyBalance;
    argument.cardInformation = customer.cardInformation;
    return argument;
}

// The customer is a copy, so the id sent belongs to the card the sheet was opened for, even if the
// page's choice changes meanwhile.
Action<> ExchangePoint::exchangePoint(CustomerResponse customer, OrderCustomer& page) {
    if (!m_sheet)
        co_return;
    const CardArgument argument = cardArgumentOf(customer);
    std::optional<SavePointRequest> request = co_await m_sheet->openExchangePoint(argument);
    if (!request)
        co_return;
    // The company id falls back to 0 when there is no app box, it is not open, or it holds no id.
    request->comId = m_appBox && m_appBox->isOpen() ? m_appBox->comId().value_or(0) : 0;
    request->customerIds = {customer.id};
    co_await savePoint(*request, page);
}

Action<> ExchangePoint::savePoint(SavePointRequest request, OrderCustomer& page) {
    std::optional<BaseResponsePos<QJsonValue>> answered;
    try {
        answered = co_await cardVoucherRepository.exchangePoint(request);
    } catch (const RequestError& error) {
        // Sent, and maybe taken: only a closed page or a refused login leave no doubt.
        if (error.mayHaveBeenTaken())
            m_unanswered = request;
        // Rethrown so that the code running the action can report it; nothing below runs and the
        // balances stay as they were.
        throw;
    }
    const BaseResponsePos<QJsonValue> reply = std::move(*answered);
    bool saved = true;
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        // A refusal is an answer, so it becomes a flag handled below instead of leaving the action
        // as an exception, as a RequestError does.
        saved = false;
    }
    if (!saved) {
        showSnackBar(failureTextOf(messageNotification(reply)), defaultSnackBarMs, false);
        co_return;
    }
    // The page may have changed its customer while the request was on its way: only the one
    // whose card was exchanged is updated. A closed page (this exchange closed with it) is left.
    CustomerResponse& customer = page.chosenCustomer();
    if (!isClosed() && customer.id == request.customerIds.value(0)) {
        // The new balances are worked out from the request, not read from the reply: 500 points
        // and 20000 money, with 100 points exchanged for 10000, become 400 and 30000. The
        // reference points at the page's own customer, so publishing must follow both changes.
        customer.pointBalance -= request.point;
        customer.moneyBalance += request.amount;
        page.publishCustomer();
    }
    showSnackBar(QStringLiteral("order_pointExchangeSuccess"), defaultSnackBarMs, true);
}

} // namespace kmt::bill

#include "moc_exchange_point.cpp"
