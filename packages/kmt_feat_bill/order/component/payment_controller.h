#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/models/order_arguments.h"
#include "kmt_shared_dep/model/payment_mb.h"

#include <QQmlEngine>

namespace kmt::bill {

// The payment sheet's figures: the money handed over, an optional part from the loyalty card,
// the debt, the method, and what is left to pay (positive: owed by the customer; negative: the
// change). Texts that do not read as numbers count as 0. Confirming closes the sheet with a
// PaymentMB, once; the refund form (a refund amount given) takes the same figures.
class PaymentController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(int, paymentMethodIndex, setPaymentMethodIndexValue)
    KMT_READONLY_PROPERTY(bool, isDebt, setIsDebt)
    KMT_READONLY_PROPERTY(bool, isPaymentByCard, setIsPaymentByCard)
    KMT_READONLY_PROPERTY(double, remainAmount, setRemainAmount)
    KMT_READONLY_PROPERTY(QString, moneyText, setMoneyText)
    KMT_READONLY_PROPERTY(QString, cardMoneyText, setCardMoneyText)
    KMT_PROPERTY(QString, otherMethodText, setOtherMethodText)
    // Set by the confirm that took the payment: the sheet then closes with it, and a close of the
    // sheet asks for nothing more.
    KMT_READONLY_PROPERTY(bool, answered, setAnswered)
    Q_PROPERTY(double totalAmount READ totalAmountValue CONSTANT)
    Q_PROPERTY(bool haveCard READ haveCard CONSTANT)
    Q_PROPERTY(bool isPayOff READ isPayOff CONSTANT)
    Q_PROPERTY(bool isRefund READ isRefund CONSTANT)
    // The refund form: the part of the payment the customer's card paid.
    Q_PROPERTY(double refundCardPart READ refundCardPart CONSTANT)
public:
    // The methods' names as translation ids, in the order the sheet offers them; the payment
    // carries the translated name.
    static const QStringList methods;
    static constexpr int otherMethod = 2;

    PaymentController(FeatureServices services, PaymentArgument argument,
                      std::optional<double> refundAmount = std::nullopt, QObject* parent = nullptr);

    void onInit() override;

    double totalAmount = 0;
    double cardMoney = 0;
    PaymentArgument argument;

    double totalAmountValue() const { return totalAmount; }
    bool haveCard() const { return argument.haveCard; }
    bool isPayOff() const { return argument.isPayOff; }
    bool isRefund() const { return m_refundAmount.has_value(); }
    double refundCardPart() const { return isRefund() ? cardMoney : 0; }

    void getDataArgument();
    void caculatorDebit();
    Q_INVOKABLE void setDebit(const QString& text);
    Q_INVOKABLE void switchDebit(bool on);
    Q_INVOKABLE void setPaymentByCard(const QString& text);
    Q_INVOKABLE void switchPaymentByCart(bool on);
    // A method box: chooses it and clears the other method's name.
    Q_INVOKABLE void selectMethod(int index);
    // The confirm button: the payment, or none when the other method has no name (refused).
    std::optional<PaymentMB> payment();
    // The confirm button: announces the payment and has the navigator close the sheet's page with
    // it from the event loop, not inside the button's own handler. A second press before the page
    // has gone does nothing, as does one after the sheet was closed without paying.
    Q_INVOKABLE void resultData();
    // The balance line: empty when nothing is left, else its translated text.
    Q_INVOKABLE QString balanceText() const;

Q_SIGNALS:
    void finished(const QVariant& payment);

private:
    static QString capped(const QString& text, std::optional<double> cap);

    FeatureServices m_services;
    std::optional<double> m_refundAmount;
};

} // namespace kmt::bill
