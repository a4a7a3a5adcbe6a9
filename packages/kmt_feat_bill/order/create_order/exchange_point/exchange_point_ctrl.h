#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_bill/order/models/order_arguments.h"
#include "kmt_feat_bill/order/models/order_requests.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QMetaType>
#include <QQmlEngine>

namespace kmt {
class Navigator;
}

namespace kmt::bill {

// The point-exchange sheet's state: the customer's card, the points and the money typed, and which
// of the two fields (and so which keypad) is active.
class ExchangePointCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The money field is the active one: its keypad is shown.
    KMT_PROPERTY(bool, isInputMoney, setIsInputMoney)
    Q_PROPERTY(kmt::TextEditingController* pointController READ pointController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* moneyController READ moneyController CONSTANT)
    // The customer's points (a whole number).
    Q_PROPERTY(double pointBalance READ pointBalanceValue CONSTANT)
    // The money value of one point; 0 without card information.
    Q_PROPERTY(double redeemValue READ redeemValue CONSTANT)
    // The points keypad's and field's cap: the balance as money text.
    Q_PROPERTY(QString pointMaxValue READ pointMaxValue CONSTANT)
public:
    explicit ExchangePointCtrl(CardArgument cardArgument, BaseRequest* request = nullptr,
                               QObject* parent = nullptr);

    CardArgument cardArgument;

    TextEditingController* pointController() const { return m_point; }
    TextEditingController* moneyController() const { return m_money; }
    qint64 pointBalance() const { return cardArgument.pointBalance; }
    double pointBalanceValue() const { return double(cardArgument.pointBalance); }
    double redeemValue() const;
    QString pointMaxValue() const;

protected:
    TextEditingController* m_point;
    TextEditingController* m_money;
};

// The sheet's behaviour: typed points fill the money field, and the confirm key of either keypad
// validates the exchange and closes the sheet with a SavePointRequest (type 3; the caller fills
// the company and the customer). The sheet never calls the server.
class ExchangePointCtrlImp : public kmt::bill::ExchangePointCtrl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    ExchangePointCtrlImp(CardArgument cardArgument, BaseRequest* request = nullptr,
                         Navigator* navigator = nullptr, QObject* parent = nullptr);

    // The sheet is (re)built: the points field is the active one, the caret after each text.
    Q_INVOKABLE void initKeyboard();
    // Each change of the points: the money field shows points × the redeem value, never more than
    // the whole balance is worth.
    Q_INVOKABLE void exChangePoint(const QString& text);
    // The confirm key of either keypad.
    Q_INVOKABLE void savePoint();
    // The sheet's close button: closes without a result.
    Q_INVOKABLE void dismiss();

    // What the confirm key would send: the typed points (truncated), the typed money held to
    // points × the redeem value when the card has one.
    SavePointRequest request() const;

    static constexpr int exchangeType = 3;

Q_SIGNALS:
    // The sheet closed: a SavePointRequest, or an invalid value.
    void finished(const QVariant& result);

private:
    void close(const QVariant& result);
    void closeWith(const SavePointRequest& request);

    Navigator* m_navigator;
    bool m_closed = false;
};

} // namespace kmt::bill

Q_DECLARE_METATYPE(kmt::bill::SavePointRequest)
