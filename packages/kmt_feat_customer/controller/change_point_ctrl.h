#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_customer/model/customer_models.h"
#include "kmt_feat_customer/model/customer_point_models.h"
#include "kmt_feat_customer/repository/customer_repository.h"
#include "kmt_feat_customer/values/customer_services.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace kmt::customer {

// The sheet of one change of a customer's loyalty account: top up money, add points, subtract
// points or exchange points for money. One controller per opening; it starts empty.
class ChangePointController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the customer detail")
    // The point field was tapped last (true at start); the money field clears it.
    KMT_PROPERTY(bool, isPoint, setIsPoint)
    // "point" / "money" -> the message under that field, after a confirm was tried.
    KMT_PROPERTY(QVariantMap, formErrors, setFormErrors)
    // The action's type, -1 when none is set.
    Q_PROPERTY(int typeAction READ typeActionValue CONSTANT)
    Q_PROPERTY(bool showPointField READ showPointField CONSTANT)
    Q_PROPERTY(bool showMoneyField READ showMoneyField CONSTANT)
    Q_PROPERTY(bool showBalance READ showBalance CONSTANT)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY balancesChanged)
    // The points the customer holds: the most a subtraction or an exchange takes.
    Q_PROPERTY(double pointBalance READ pointBalanceValue NOTIFY balancesChanged)
    // The sheet's picture, under the assets' "icon_figma" folder.
    Q_PROPERTY(QString picture READ picture CONSTANT)
    // The keypad under the fields edits the points (else the money).
    Q_PROPERTY(bool pointKeypad READ pointKeypad NOTIFY isPointChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(kmt::TextEditingController* pointInput READ pointInput CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* moneyInput READ moneyInput CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* noteInput READ noteInput CONSTANT)
public:
    explicit ChangePointController(BaseRequest* request, CustomerResponse customer,
                                   QObject* parent = nullptr);

    const CustomerResponse& customerResponseArg() const { return m_customer; }
    std::optional<int> typeAction() const {
        return m_customer.actionModel ? std::optional<int>(m_customer.actionModel->type) : std::nullopt;
    }
    int typeActionValue() const { return typeAction().value_or(-1); }
    bool showPointField() const;
    bool showMoneyField() const;
    bool showBalance() const;
    QString balanceText() const;
    qint64 pointBalance() const { return m_customer.pointBalance; }
    double pointBalanceValue() const { return double(m_customer.pointBalance); }
    QString picture() const;
    bool pointKeypad() const { return isPoint() && typeAction() != 0; }
    bool saving() const { return isBusy(QStringLiteral("save")); }

    TextEditingController* pointInput() const { return m_point; }
    TextEditingController* moneyInput() const { return m_money; }
    TextEditingController* noteInput() const { return m_note; }

    Q_INVOKABLE QString errorOf(const QString& field) const { return formErrors().value(field).toString(); }
    Q_INVOKABLE void tapPoint() { setIsPoint(true); }
    Q_INVOKABLE void tapMoney() { setIsPoint(false); }
    Q_INVOKABLE virtual void confirmBtn() {}

Q_SIGNALS:
    // The change was saved; the sheet closes.
    void saved();
    // The balances were read back from the server.
    void balancesChanged();

protected:
    CustomerResponse m_customer;
    TextEditingController* m_point;
    TextEditingController* m_money;
    TextEditingController* m_note;
};

// A points or balance change whose answer was lost: what was sent and the balances it was sent
// on, kept by the customer's detail (under the customer's id) so that a sheet opened again finds it.
struct SentPointChange {
    SavePointRequest request;
    qint64 pointsBefore = 0;
    double moneyBefore = 0.0;
};
using UnansweredPointChanges = UnansweredWrites<SentPointChange, qint64>;

class ChangePointControllerImp : public ChangePointController {
    Q_OBJECT
public:
    // `done` receives the changed customer after a save. `unanswered` keeps a change whose answer
    // was lost beyond this sheet (the detail's); none keeps it in the sheet.
    ChangePointControllerImp(CustomerServices services, CustomerResponse customer,
                             std::function<void(CustomerResponse)> done, QObject* parent = nullptr,
                             UnansweredPointChanges* unanswered = nullptr);

    void onInit() override;
    Q_INVOKABLE void confirmBtn() override;

    // The phrase the confirmation names, from the fields as shown.
    QString actionPhrase() const;
    SavePointRequest buildRequest(int type) const;
    void updateAmount();
    Action<> savePoint(int type);
    void passData(const SavePointRequest& request, const QString& reason);

private:
    void initKeyboard();
    void moveBalances(const SavePointRequest& request);
    void onPointEdited();
    // The money of `points` at the card's redeem value; none without a card or a redeem value.
    std::optional<double> redeemed(double points) const;
    // Reads the customer back after a change whose answer was lost: the balances moved by the
    // change sent are Taken, as they stood NotTaken; moved by another sum, the sheet shows them
    // and the user decides (Unknown, and the change is no longer kept).
    Action<WriteFate> findSentChange(SentPointChange sent);
    UnansweredPointChanges& unanswered() {
        return m_unansweredShared ? *m_unansweredShared : m_unansweredOwn;
    }

    CustomerServices m_services;
    CustomerRepository m_repository;
    std::function<void(CustomerResponse)> m_done;
    UnansweredPointChanges* m_unansweredShared;
    UnansweredPointChanges m_unansweredOwn;
    // The customer as read back by the last check, and whether her balances had moved otherwise.
    std::optional<CustomerResponse> m_readBack;
    bool m_movedOtherwise = false;
};

} // namespace kmt::customer
