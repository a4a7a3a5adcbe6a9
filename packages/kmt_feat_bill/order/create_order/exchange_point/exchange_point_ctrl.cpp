#include "kmt_feat_bill/order/create_order/exchange_point/exchange_point_ctrl.h"

#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/create_order/controller/order_edit_sheets.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QPointer>

#include <cmath>

namespace kmt::bill {

namespace {

double numberOf(const QString& text) {
    const double value = CurrencyUtils::formatNumberCurrency(text);
    return std::isfinite(value) ? value : 0;
}

void caretToEnd(TextEditingController* text) {
    const int end = int(text->text().size());
    text->setSelection(end, end);
}

} // namespace

ExchangePointCtrl::ExchangePointCtrl(CardArgument argument, BaseRequest* request, QObject* parent)
    : BaseController(request, parent), cardArgument(std::move(argument)),
      m_point(new TextEditingController(this)), m_money(new TextEditingController(this)) {}

double ExchangePointCtrl::redeemValue() const {
    return cardArgument.cardInformation ? double(cardArgument.cardInformation->redeemValue) : 0.0;
}

QString ExchangePointCtrl::pointMaxValue() const {
    return CurrencyUtils::formatCurrencyForeign(double(cardArgument.pointBalance));
}

ExchangePointCtrlImp::ExchangePointCtrlImp(CardArgument argument, BaseRequest* request, Navigator* navigator,
                                           QObject* parent)
    : ExchangePointCtrl(std::move(argument), request, parent), m_navigator(navigator) {}

void ExchangePointCtrlImp::initKeyboard() {
    setIsInputMoney(false);
    caretToEnd(m_point);
    caretToEnd(m_money);
}

void ExchangePointCtrlImp::exChangePoint(const QString& text) {
    const double redeem = redeemValue();
    const double money = numberOf(text) * redeem;
    const double cap = double(cardArgument.pointBalance) * redeem;
    m_money->setText(CurrencyUtils::formatCurrencyForeign(money, cap, 0));
    caretToEnd(m_money);
}

SavePointRequest ExchangePointCtrlImp::request() const {
    SavePointRequest out;
    out.type = exchangeType;
    out.point = qint64(std::trunc(numberOf(m_point->text())));
    // A money text edited by hand is sent as typed, whatever the points.
    out.amount = std::max(numberOf(m_money->text()), 0.0);
    return out;
}

void ExchangePointCtrlImp::savePoint() {
    if (m_closed)
        return;
    if (m_point->text().trimmed().isEmpty()) {
        close(QVariant());
        return;
    }
    const SavePointRequest sent = request();
    // The keypad holds the balance as its cap while typing; a text that got past it (the
    // desktop's keyboard, a paste) is refused here rather than sent.
    if (sent.point <= 0 || sent.point > cardArgument.pointBalance) {
        showSnackBar(QStringLiteral("order_validatePointBalance"), defaultSnackBarMs, false);
        return;
    }
    // Only a card without a redeem value asks first; otherwise the sheet closes with the request,
    // an amount of 0 too (a customer without card information has no money shown).
    const bool noPolicy = cardArgument.cardInformation && cardArgument.cardInformation->redeemValue == 0;
    if (!noPolicy) {
        close(QVariant::fromValue(sent));
        return;
    }
    Feedback* f = feedback();
    if (!f)
        return;
    const QString message = kmt::tr(QStringLiteral("order_notificationCard"),
                                    {{QStringLiteral("cardName"), cardArgument.cardInformation->cardName}});
    QPointer<ExchangePointCtrlImp> self(this);
    f->showDialogConfirm(
        message, QStringLiteral("order_confirmOrder"),
        [self] {
            if (!self || self->isClosed() || self->m_closed)
                return;
            // Typed again: the dialog may have been open a while.
            self->closeWith(self->request());
        },
        {}, QStringLiteral("order_refuseOrder"), QStringLiteral("order_confirmExChangePoint"));
}

void ExchangePointCtrlImp::closeWith(const SavePointRequest& sent) {
    // Confirmed for a card without a redeem value: the money must be typed.
    if (sent.amount <= 0) {
        showSnackBar(QStringLiteral("order_validatePoint"), defaultSnackBarMs, false);
        return;
    }
    close(QVariant::fromValue(sent));
}

void ExchangePointCtrlImp::dismiss() {
    if (!m_closed)
        close(QVariant());
}

void ExchangePointCtrlImp::close(const QVariant& result) {
    m_closed = true;
    Q_EMIT finished(result);
    closeEditorLater(m_navigator, result);
}

} // namespace kmt::bill

#include "moc_exchange_point_ctrl.cpp"
