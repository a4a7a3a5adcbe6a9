/*
 * Keeps the payment sheet's figures consistent while the user edits them, and hands over the
 * result. The cash and card texts are the working state: the input handlers rewrite them and
 * finish in caculatorDebit, which derives the balance and the debt flag from them. payment() reads
 * the same texts and that balance into a PaymentMB, and resultData sends it out by signal and
 * through the navigator.
 */
#include "kmt_feat_bill/order/component/payment_controller.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/translate.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QPointer>

namespace kmt::bill {

const QStringList PaymentController::methods{QStringLiteral("order_methodCash"),
                                             QStringLiteral("order_methodBanking"),
                                             QStringLiteral("order_methodOther")};

PaymentController::PaymentController(FeatureServices services, PaymentArgument arg,
                                     std::optional<double> refundAmount, QObject* parent)
    : BaseController(services.request, parent), argument(arg), m_services(services),
      m_refundAmount(refundAmount) {
    m_paymentMethodIndex = 0;
    m_isDebt = false;
    m_isPaymentByCard = false;
    m_remainAmount = 0;
    m_answered = false;
    getDataArgument();
}

void PaymentController::onInit() {
    BaseController::onInit();
    getDataArgument();
}

void PaymentController::getDataArgument() {
    // A total that is no number is nothing to pay.
    totalAmount = std::isfinite(argument.totalAmount) ? argument.totalAmount : 0;
    cardMoney = argument.cardMoney.value_or(0);
    if (!std::isfinite(cardMoney))
        cardMoney = 0;
    if (m_refundAmount) {
        // The refund form: the total taken splits into the card's part, shown on its own, and the
        // cash to give back, in the field.
        setCardMoneyText(CurrencyUtils::formatCurrency(cardMoney));
        setMoneyText(CurrencyUtils::formatCurrency(std::isfinite(*m_refundAmount) ? *m_refundAmount : 0));
        caculatorDebit();
        return;
    }
    // Full cash is the starting offer, so the balance and debt flag keep the zero and false set in
    // the constructor.
    setMoneyText(CurrencyUtils::formatCurrency(totalAmount));
}

// Empty input stays empty instead of turning into a zero, so the field can be cleared while
// typing. The cap only lowers: 150000 with a cap of 100000 becomes 100000.
QString PaymentController::capped(const QString& text, std::optional<double> cap) {
    if (text.trimmed().isEmpty())
        return QString();
    double value = CurrencyUtils::formatNumberCurrency(text);
    if (cap && value > *cap)
        value = *cap;
    return CurrencyUtils::formatCurrency(value);
}

void PaymentController::caculatorDebit() {
    const double given = CurrencyUtils::formatNumberCurrency(moneyText());
    const double card = CurrencyUtils::formatNumberCurrency(cardMoneyText());
    // The sign carries the meaning: a total of 100000 with 20000 by card and 50000 in cash leaves
    // 30000 as debt, while 90000 in cash gives -10000, the change.
    const double remain = totalAmount - card - given;
    setRemainAmount(remain);
    setIsDebt(remain > 0);
}

void PaymentController::setDebit(const QString& text) {
    // Paying off a debt cannot take more than the total; otherwise the surplus is kept and shows
    // up as change.
    setMoneyText(capped(text, argument.isPayOff ? std::optional<double>(totalAmount) : std::nullopt));
    caculatorDebit();
}

void PaymentController::switchDebit(bool on) {
    setIsDebt(on);
    setRemainAmount(totalAmount);
    // Read before the branch below clears the card text.
    const double card = CurrencyUtils::formatNumberCurrency(cardMoneyText());
    if (on) {
        setMoneyText(QStringLiteral("0"));
        setCardMoneyText(QStringLiteral("0"));
        setIsPaymentByCard(false);
    } else {
        setMoneyText(CurrencyUtils::formatCurrencyForeign(card == totalAmount ? 0.0 : totalAmount));
    }
    // Recomputing from the texts also settles the flag: with a total of 0, switching debt on ends
    // with it off.
    caculatorDebit();
}

void PaymentController::setPaymentByCard(const QString& text) {
    // Neither the total nor the card's balance may be exceeded: with a total of 100000 and a
    // balance of 30000, typing 50000 gives 30000 by card and 70000 in cash.
    const double cap = std::min(totalAmount, cardMoney);
    setCardMoneyText(capped(text, cap));
    const double card = CurrencyUtils::formatNumberCurrency(cardMoneyText());
    if (card <= cardMoney) {
        const double rest = totalAmount - card;
        if (rest > 0) {
            setMoneyText(CurrencyUtils::formatCurrencyForeign(rest));
            setRemainAmount(0);
        } else {
            setMoneyText(QStringLiteral("0"));
            setRemainAmount(rest);
        }
    }
    caculatorDebit();
}

void PaymentController::switchPaymentByCart(bool on) {
    setIsPaymentByCard(on);
    const double a = std::min(cardMoney, totalAmount);
    if (on) {
        setCardMoneyText(CurrencyUtils::formatCurrencyForeign(a));
        // Cash fills what the card cannot cover, so this is 0 when the balance reaches the total.
        setMoneyText(CurrencyUtils::formatCurrencyForeign(totalAmount - a));
        setIsDebt(false);
        setRemainAmount(0);
    } else {
        setCardMoneyText(QStringLiteral("0"));
        setMoneyText(CurrencyUtils::formatCurrencyForeign(totalAmount));
        setIsDebt(false);
    }
    caculatorDebit();
}

void PaymentController::selectMethod(int index) {
    if (index < 0 || index >= methods.size())
        return;
    setPaymentMethodIndexValue(index);
    setOtherMethodText(QString());
}

std::optional<PaymentMB> PaymentController::payment() {
    if (paymentMethodIndex() == otherMethod && otherMethodText().trimmed().isEmpty()) {
        showSnackBar(kmt::tr(QStringLiteral("order_paymentMethodValidate")), defaultSnackBarMs, false);
        return std::nullopt;
    }
    // One signed balance feeds both fields below, so at most one is nonzero: -10000 becomes a
    // refund of 10000 and no debt.
    const double r = remainAmount();
    PaymentMB p;
    p.paymentMethod = paymentMethodIndex() == otherMethod
                          ? otherMethodText()
                          : kmt::tr(methods.value(paymentMethodIndex(), methods.first()));
    p.amount = CurrencyUtils::formatNumberCurrency(moneyText());
    p.cardAmount = CurrencyUtils::formatNumberCurrency(cardMoneyText());
    p.refund = r < 0 ? -r : 0;
    p.debtType = 0;
    p.debt = r > 0 ? r : 0;
    return p;
}

void PaymentController::resultData() {
    if (answered() || isClosed())
        return;
    const std::optional<PaymentMB> p = payment();
    // A refused payment leaves the answered flag unset, so the user can name the method and
    // confirm again.
    if (!p)
        return;
    // Set before the signal, so a slot that calls back into this method returns at once.
    setAnswered(true);
    const QVariant result = QVariant::fromValue(*p);
    Q_EMIT finished(result);
    if (!m_services.navigator)
        return;
    // Its page still on top: a page closed meanwhile (this controller closed with it) took its
    // own way back, and this one must not take the page under it too.
    QPointer<PaymentController> self(this);
    QPointer<Navigator> navigator(m_services.navigator);
    QMetaObject::invokeMethod(
        navigator,
        [self, navigator, result] {
            if (self && !self->isClosed() && navigator)
                navigator->back(result);
        },
        Qt::QueuedConnection);
}

QString PaymentController::balanceText() const {
    const double r = remainAmount();
    if (r == 0)
        return QString();
    const QString key = r > 0 ? QStringLiteral("order_orderDebt") : QStringLiteral("order_exchangeMoney");
    // The amount is shown without its sign because the label already tells debt from change.
    return kmt::tr(key) + QStringLiteral(": ") + CurrencyUtils::formatCurrency(std::abs(r)) +
           kmt::tr(QStringLiteral("order_vnd"));
}

} // namespace kmt::bill

#include "moc_payment_controller.cpp"
