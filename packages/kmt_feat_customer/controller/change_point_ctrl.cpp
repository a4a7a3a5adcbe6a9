/*
 * Runs one change of a customer's points and money, from typing to the updated balances. Edits of
 * the points are capped at the balance and, for an exchange, priced into money; a confirm checks
 * the visible fields, asks the user and then launches the save. The save first settles an earlier
 * change whose answer was lost, and only sends a new one when that change is known not to have
 * been taken. An accepted change is applied to the local copy of the customer, which is then
 * handed to the callback. The action type decides the fields, the texts and the sign of the
 * movement throughout.
 */
#include "kmt_feat_customer/controller/change_point_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "kmt_shared_dep/utils/validate/validate.h"

#include <QPointer>

#include <cmath>

namespace kmt::customer {

// The three inputs are children of the controller and are deleted with it.
ChangePointController::ChangePointController(BaseRequest* request, CustomerResponse customer, QObject* parent)
    : BaseController(request, parent), m_customer(std::move(customer)),
      m_point(new TextEditingController(this)), m_money(new TextEditingController(this)),
      m_note(new TextEditingController(this)) {
    setIsPoint(true);
}

// Without an action the type reads -1, which matches none of these tests, so no field is shown and
// nothing is validated.
bool ChangePointController::showPointField() const {
    const int type = typeActionValue();
    return type == 1 || type == 2 || type == 3;
}

bool ChangePointController::showMoneyField() const {
    const int type = typeActionValue();
    return type == 0 || type == 3;
}

// The balance is shown for the two types that take points away, the same two that onPointEdited()
// caps.
bool ChangePointController::showBalance() const {
    const int type = typeActionValue();
    return type == 2 || type == 3;
}

QString ChangePointController::balanceText() const {
    return CurrencyUtils::formatCurrency(QVariant::fromValue(m_customer.pointBalance));
}

QString ChangePointController::picture() const {
    switch (typeActionValue()) {
    case 0:
        return QStringLiteral("icon-add-money-01 1.png");
    case 1:
        return QStringLiteral("customer_add.png");
    case 2:
        return QStringLiteral("customer_subtract.png");
    case 3:
        return QStringLiteral("customer_exchange.png");
    default:
        return {};
    }
}

// ---- behaviour ---------------------------------------------------------------------------------

ChangePointControllerImp::ChangePointControllerImp(CustomerServices services, CustomerResponse customer,
                                                   std::function<void(CustomerResponse)> done,
                                                   QObject* parent, UnansweredPointChanges* unanswered)
    : ChangePointController(services.request, std::move(customer), parent), m_services(services),
      m_repository(services.request, this), m_done(std::move(done)), m_unansweredShared(unanswered) {}

void ChangePointControllerImp::onInit() {
    ChangePointController::onInit();
    initKeyboard();
}

void ChangePointControllerImp::initKeyboard() {
    // Every edit of the points counts, whichever keyboard made it: a desktop's own keys must not
    // send more points than the customer holds, nor an exchange priced on other points. The money
    // stays as the user typed it.
    connect(m_point, &TextEditingController::textChanged, this, &ChangePointControllerImp::onPointEdited);
}

// With 500 points held, typing 800 rewrites the text to 500. That fires textChanged again, and the
// second pass finds 500 not above 500, so it goes on to price an exchange on the capped number.
void ChangePointControllerImp::onPointEdited() {
    const int type = typeActionValue();
    if (type == 2 || type == 3) {
        const double points = CurrencyUtils::formatNumberCurrency(m_point->text());
        if (points > double(m_customer.pointBalance)) {
            m_point->setText(CurrencyUtils::formatCurrency(QVariant::fromValue(m_customer.pointBalance)));
            return; // the capped text comes back here
        }
    }
    if (type == 3)
        updateAmount();
}

// A redeem value of 0 is still a value and gives 0 money; only a missing card or a missing value
// gives none. At a value of 100, 30 points give 3000.
std::optional<double> ChangePointControllerImp::redeemed(double points) const {
    const std::optional<CardInformation>& card = m_customer.cardInformation;
    if (!card || !card->redeemValue)
        return std::nullopt;
    return points * double(*card->redeemValue);
}

// When no price can be worked out the money field is left as it is, so an amount typed by hand
// survives.
void ChangePointControllerImp::updateAmount() {
    const std::optional<double> money = redeemed(CurrencyUtils::formatNumberCurrency(m_point->text()));
    if (money)
        m_money->setText(CurrencyUtils::formatCurrencyForeign(*money));
}

QString ChangePointControllerImp::actionPhrase() const {
    const QString amount = QStringLiteral("amount");
    const QString point = QStringLiteral("point");
    switch (typeActionValue()) {
    case 0:
        return kmt::tr(QStringLiteral("customerDetail_rechargeMessage"), {{amount, m_money->text()}});
    case 1:
        return kmt::tr(QStringLiteral("customerDetail_addPointMessage"), {{point, m_point->text()}});
    case 2:
        return kmt::tr(QStringLiteral("customerDetail_minusPointMessage"), {{point, m_point->text()}});
    case 3:
        return kmt::tr(QStringLiteral("customerDetail_exchangeMessage"),
                       {{point, m_point->text()}, {amount, m_money->text()}});
    default:
        return {};
    }
}

void ChangePointControllerImp::confirmBtn() {
    // A change on its way: a second one would move the balance twice.
    if (saving())
        return;
    QVariantMap errors;
    // A hidden field is skipped, so it can never block the confirm with a message the user has no
    // place to see.
    const auto check = [&errors](bool shown, TextEditingController* input, const char* field,
                                 const char* label) {
        if (!shown)
            return;
        const QString error = validate::labelFieldError(input->text(), QLatin1String(label), true, 0);
        if (!error.isEmpty())
            errors.insert(QLatin1String(field), error);
    };
    check(showPointField(), m_point, "point", "order_pointExchange");
    check(showMoneyField(), m_money, "money", "customerDetail_amount");
    // Set even when empty, which clears the messages of an earlier failed confirm.
    setFormErrors(errors);
    if (!errors.isEmpty() || !feedback())
        return;
    const QString message = kmt::tr(QStringLiteral("customerDetail_messegeConfirmSavePoint"),
                                    {{QStringLiteral("amount"), actionPhrase()}});
    // The dialog may outlive the sheet; the guarded pointer turns null then, and a late
    // confirmation does nothing.
    QPointer<ChangePointControllerImp> self(this);
    const int type = typeActionValue();
    feedback()->showDialogConfirm(
        message, QStringLiteral("customer_confirmCustomer"),
        [self, type] {
            // The key "save" is the one saving() asks about, so the busy state set here is what
            // stops a second confirm.
            if (self)
                self->launchExclusive(QStringLiteral("save"), self->savePoint(type), Loading::Overlay);
        },
        {}, QStringLiteral("label_cancel"), QStringLiteral("label_notification"));
}

// Both amounts are filled whatever the type, and an empty field counts as 0. Points are rounded to
// the nearest whole number with halves away from zero, so a parsed 2.5 is sent as 3. Without an
// app box or a company id, comId is 0.
SavePointRequest ChangePointControllerImp::buildRequest(int type) const {
    SavePointRequest request;
    request.comId = m_services.appBox ? m_services.appBox->comId().value_or(0) : 0;
    request.customerIds = {m_customer.id};
    request.type = type;
    request.amount = m_money->text().isEmpty() ? 0.0 : CurrencyUtils::formatNumberCurrency(m_money->text());
    request.point = m_point->text().isEmpty()
                        ? 0
                        : qint64(std::llround(CurrencyUtils::formatNumberCurrency(m_point->text())));
    request.description = m_note->text();
    return request;
}

Action<> ChangePointControllerImp::savePoint(int type) {
    // A change whose answer was lost is looked for first: a top-up the server took is never
    // credited twice. Found, the sheet ends as if its answer had come, whatever it now holds: it
    // was typed again for a change that had gone through, and the new balance is shown.
    const qint64 customerId = m_customer.id;
    if (const std::optional<SentPointChange> kept = unanswered().pending(customerId)) {
        // Taken and Unknown both end the save below; only NotTaken falls through to sending what
        // the fields hold now.
        const WriteFate fate = co_await unanswered().settle(customerId, findSentChange(*kept));
        if (fate == WriteFate::Taken) {
            // The balances are copied from the server's figures, not computed with moveBalances(),
            // because they already include the change.
            CustomerResponse held = m_readBack.value_or(m_customer);
            m_customer.pointBalance = held.pointBalance;
            m_customer.moneyBalance = held.moneyBalance;
            m_customer.cardInformation = held.cardInformation;
            m_customer.reason = kmt::tr(QStringLiteral("customerDetail_pointChangeFoundOnServer"));
            Q_EMIT saved();
            if (m_done)
                m_done(m_customer);
            co_return;
        }
        if (fate == WriteFate::Unknown) {
            if (m_movedOtherwise && m_readBack) {
                // Someone else changed the balances meanwhile: the sheet shows them as they are and
                // the next confirm is the user's choice on them.
                unanswered().forget(customerId);
                // Later sends record these balances as their starting point, and the cap on typed
                // points follows them too.
                m_customer.pointBalance = m_readBack->pointBalance;
                m_customer.moneyBalance = m_readBack->moneyBalance;
                m_customer.cardInformation = m_readBack->cardInformation;
                Q_EMIT balancesChanged();
            }
            showSnackBar(kmt::tr(QStringLiteral("customerDetail_pointChangeStateUnknown")), defaultSnackBarMs,
                         false);
            co_return;
        }
    }
    const SavePointRequest request = buildRequest(type);
    // The balances are noted before sending, since findSentChange() can only judge a lost change
    // against where it started.
    const SentPointChange sent{request, m_customer.pointBalance, m_customer.moneyBalance};
    const BaseResponsePos<CustomerResponse> reply =
        co_await unanswered().send(customerId, sent, m_repository.getCardPolicy(request));
    // The refusal must be checked before passData(), or a change the server turned down would move
    // the local balances.
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // The sheet stays with everything typed; the server says why.
        showRefusalReason(refusal);
        co_return;
    }
    passData(request, reply.reason);
}

// For an exchange of 30 points into 3000 sent on 100 points and 0 money, reading back 70 and 3000
// means Taken, 100 and 0 NotTaken. Reading 70 and 0 makes the two figures disagree, which gives
// Unknown.
Action<WriteFate> ChangePointControllerImp::findSentChange(SentPointChange sent) {
    // Cleared before the read, so that a read that throws leaves no result of an earlier check for
    // savePoint() to act on.
    m_readBack.reset();
    m_movedOtherwise = false;
    BaseResponsePos<CustomerResponse> reply = co_await m_repository.getCustomerById(m_customer.id);
    const CustomerResponse held = std::move(reply).dataOrThrow();
    // Stored before the verdict because savePoint() needs these balances both for Taken and for
    // Unknown.
    m_readBack = held;
    // The sent numbers move the balances as moveBalances() does (hidden fields count 0).
    double points = 0;
    double money = 0;
    switch (sent.request.type) {
    case 0:
    case 1:
        points = double(sent.request.point);
        money = sent.request.amount;
        break;
    case 2:
        points = -double(sent.request.point);
        break;
    case 3:
        points = -double(sent.request.point);
        money = sent.request.amount;
        break;
    default:
        break;
    }
    const WriteFate byPoints = balanceFate(double(sent.pointsBefore), double(held.pointBalance), points);
    const WriteFate byMoney = balanceFate(sent.moneyBefore, held.moneyBalance, money);
    // A figure the change leaves alone reads Taken when unmoved: the one that moves decides.
    const bool pointsMove = !sameAmount(points, 0);
    const bool moneyMoves = !sameAmount(money, 0);
    WriteFate fate = WriteFate::Unknown;
    if (pointsMove && moneyMoves)
        fate = byPoints == byMoney ? byPoints : WriteFate::Unknown;
    else if (pointsMove)
        fate = byPoints == WriteFate::Taken && byMoney == WriteFate::Taken ? WriteFate::Taken : byPoints;
    else if (moneyMoves)
        fate = byMoney == WriteFate::Taken && byPoints == WriteFate::Taken ? WriteFate::Taken : byMoney;
    // Nothing moves: nothing can tell, and sending again moves nothing either.
    else
        fate = WriteFate::NotTaken;
    // Set only after a successful read, which lets savePoint() tell balances moved by another sum
    // from a customer that could not be read.
    m_movedOtherwise = fate == WriteFate::Unknown;
    co_return fate;
}

// The balances and the reason are set before the signal and the callback, so the callback receives
// the customer already changed.
void ChangePointControllerImp::passData(const SavePointRequest& request, const QString& reason) {
    moveBalances(request);
    m_customer.reason = reason;
    Q_EMIT saved();
    if (m_done)
        m_done(m_customer);
}

// Subtracting 50 from 200 points leaves 150 and does not touch the money, even if the request
// carries an amount. An unknown type moves nothing.
void ChangePointControllerImp::moveBalances(const SavePointRequest& request) {
    // The sent numbers move the balances (hidden fields count 0), the card's own figures with
    // them: the card tab shows those and an update sends them back.
    qint64 points = 0;
    double money = 0.0;
    switch (request.type) {
    case 0:
    case 1:
        points = request.point;
        money = request.amount;
        break;
    case 2:
        points = -request.point;
        break;
    case 3:
        points = -request.point;
        money = request.amount;
        break;
    default:
        break;
    }
    m_customer.pointBalance += points;
    m_customer.moneyBalance += money;
    // The card is taken by reference so the sums land in m_customer. A missing figure starts from
    // 0, and a customer without a card gets none.
    if (std::optional<CardInformation>& card = m_customer.cardInformation) {
        card->point = card->point.value_or(0) + points;
        card->amount = card->amount.value_or(0.0) + money;
    }
}

} // namespace kmt::customer

#include "moc_change_point_ctrl.cpp"
