#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_customer/controller/change_point_ctrl.h"
#include "kmt_feat_customer/controller/tab_history_ctrl.h"
#include "kmt_feat_customer/model/customer_models.h"
#include "kmt_feat_customer/repository/customer_repository.h"
#include "kmt_feat_customer/values/customer_services.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::customer {

class CustomerCtrl;

// The inputs of the customer form. The page shows all but the second code and the district,
// which keep the loaded customer's values and go back unchanged.
class CustomerMixin {
public:
    explicit CustomerMixin(QObject* owner);

    TextEditingController* code2Controller;
    TextEditingController* nameController;
    TextEditingController* districtController;
    TextEditingController* addressController;
    TextEditingController* emailController;
    TextEditingController* phoneController;
    TextEditingController* taxCodeController;
    TextEditingController* idNumberController;
    TextEditingController* descriptionController;
    TextEditingController* cardCodeController;
    TextEditingController* pointController;
    TextEditingController* amountController;
};

// The customer form: one customer or supplier, or a new one; its tabs, save, delete, birthday and
// the company lookup by tax code. A page of its own on phones, the pane beside the list on tablets.
class CustomerDetailCtrl : public kmt::BaseController, public CustomerMixin {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The rank text of the card tab.
    KMT_PROPERTY(QString, cardName, setCardName)
    KMT_PROPERTY(QString, city, setCity)
    // The translated name of the chosen customer type.
    KMT_PROPERTY(QString, typeCustomer, setTypeCustomer)
    KMT_PROPERTY(int, gender, setGender)
    // The shown customer has an id above 0.
    KMT_PROPERTY(bool, isEdit, setIsEdit)
    // Tablets: no customer chosen; the pane shows a hint instead of the form.
    KMT_PROPERTY(bool, showPlaceholder, setShowPlaceholder)
    // A customer was handed over and is still loading: the form holds the one before, so a save
    // waits for her.
    KMT_PROPERTY(bool, picking, setPicking)
    // The company has at least one loyalty card.
    KMT_PROPERTY(bool, hasCard, setHasCard)
    // "yyyy-MM-dd", or the translated hint while none is set.
    KMT_PROPERTY(QString, birthday, setBirthday)
    // Field name -> message, after a save was tried.
    KMT_PROPERTY(QVariantMap, formErrors, setFormErrors)
    // The province names the form keeps at hand (CustomerDetailString::listProvices); the city
    // itself travels as loaded.
    KMT_PROPERTY(QStringList, listProvices, setListProvices)
    Q_PROPERTY(int numberOfTab READ numberOfTab NOTIFY tabsChanged)
    Q_PROPERTY(bool isSupplier READ isSupplier NOTIFY tabsChanged)
    Q_PROPERTY(QString title READ title NOTIFY customerChanged)
    // The shown customer's id (QML reads numbers as double).
    Q_PROPERTY(double customerId READ customerIdValue NOTIFY customerChanged)
    Q_PROPERTY(QStringList typeNames READ typeNames CONSTANT)
    // The type dropdown's entries: {text, value}, both the translated name.
    Q_PROPERTY(QVariantList typeItems READ typeItems CONSTANT)
    Q_PROPERTY(QString birthdayText READ birthdayText NOTIFY birthdayChanged)
    Q_PROPERTY(QString moneyBalanceText READ moneyBalanceText NOTIFY customerChanged)
    Q_PROPERTY(QString pointBalanceText READ pointBalanceText NOTIFY customerChanged)
    // The card handed in has a card id: points and money change only through the action menu.
    Q_PROPERTY(bool cardLocked READ cardLocked NOTIFY customerChanged)
    Q_PROPERTY(bool canLookUp READ canLookUp NOTIFY taxCodeTextChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(kmt::TextEditingController* nameInput READ nameInput CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* addressInput READ addressInput CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* emailInput READ emailInput CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* phoneInput READ phoneInput CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* taxCodeInput READ taxCodeInput CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* idNumberInput READ idNumberInput CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* descriptionInput READ descriptionInput CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* cardCodeInput READ cardCodeInput CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* pointInput READ pointInput CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* amountInput READ amountInput CONSTANT)
public:
    explicit CustomerDetailCtrl(BaseRequest* request = nullptr, QObject* parent = nullptr);

    const CustomerResponse& customer() const { return m_customer; }
    qint64 customerId() const { return m_customer.id; }
    double customerIdValue() const { return double(m_customer.id); }
    const std::optional<CustomerResponse>& custommer() const { return m_custommer; }

    // 1 for a supplier; else 3 for an existing customer, 2 for a new one.
    int numberOfTab() const;
    bool isSupplier() const;
    // The type number of `typeCustomer`; 1 when no entry matches.
    int typeNumber() const;
    QString title() const;
    static QStringList typeNames();
    static QVariantList typeItems();
    QString birthdayText() const;
    QString moneyBalanceText() const;
    QString pointBalanceText() const;
    bool cardLocked() const;
    bool canLookUp() const { return taxCodeController->text().size() >= 10; }
    bool saving() const { return isBusy(QStringLiteral("save")); }

    TextEditingController* nameInput() const { return nameController; }
    TextEditingController* addressInput() const { return addressController; }
    TextEditingController* emailInput() const { return emailController; }
    TextEditingController* phoneInput() const { return phoneController; }
    TextEditingController* taxCodeInput() const { return taxCodeController; }
    TextEditingController* idNumberInput() const { return idNumberController; }
    TextEditingController* descriptionInput() const { return descriptionController; }
    TextEditingController* cardCodeInput() const { return cardCodeController; }
    TextEditingController* pointInput() const { return pointController; }
    TextEditingController* amountInput() const { return amountController; }

    Q_INVOKABLE QString errorOf(const QString& field) const { return formErrors().value(field).toString(); }
    // The rules of the form's fields: field name -> message of each refused one.
    QVariantMap validateFields() const;

    // Shows `customer` (the list's choice on tablets), or nothing.
    virtual void showCustomer(std::optional<CustomerResponse> customer) { Q_UNUSED(customer) }
    Q_INVOKABLE virtual void importCustomer() {}
    Q_INVOKABLE virtual void deleteCustomer() {}
    Q_INVOKABLE virtual void getInforCustomer() {}
    Q_INVOKABLE virtual void cancel() {}
    // The date the birthday picker starts on: the birthday when set and not after today, else today.
    Q_INVOKABLE virtual QDate birthdayStart() const { return {}; }
    // A date chosen in the birthday picker.
    Q_INVOKABLE void pickBirthDay(QDate date);
    // A choice of the type dropdown.
    Q_INVOKABLE void chooseType(const QString& text) { setTypeCustomer(text); }
    // Opens a point or balance change (`ActionModel` type 0 to 3) for the shown customer: the
    // sheet's controller, new for each opening.
    Q_INVOKABLE virtual kmt::customer::ChangePointController* actionCustomer(int type) {
        Q_UNUSED(type)
        return nullptr;
    }
    // The change sheet closed, with or without a change.
    Q_INVOKABLE virtual void closeChangePoint() {}
    // The card history of customer `id`: the one already made for that id, else a new one that
    // replaces the history of the customer shown before.
    Q_INVOKABLE virtual kmt::customer::TabHistoryCtrl* historyFor(double id) {
        Q_UNUSED(id)
        return nullptr;
    }

Q_SIGNALS:
    // A change of the loyalty account was saved: the menu and the change sheet close.
    void pointChanged();
    void customerChanged();
    void taxCodeTextChanged();
    void tabsChanged();

protected:
    void setCustomer(CustomerResponse customer);

    std::optional<CustomerResponse> m_custommer;
    CustomerResponse m_customer = CustomerResponse::blank();
};

// A create or update whose answer was lost: the body sent and, for a create, the customers the
// server already held under her phone (or name) before the send.
struct SentCustomer {
    CreateCusRequest request;
    QSet<qint64> heldBefore;
};

class CustomerDetailCtrlImp : public CustomerDetailCtrl {
    Q_OBJECT
public:
    // `argument`: the customer the phone page was opened with; none for a new one or the pane.
    explicit CustomerDetailCtrlImp(CustomerServices services,
                                   std::optional<CustomerResponse> argument = std::nullopt,
                                   QObject* parent = nullptr);

    void onInit() override;

    void showCustomer(std::optional<CustomerResponse> customer) override;
    Q_INVOKABLE void importCustomer() override;
    Q_INVOKABLE void deleteCustomer() override;
    Q_INVOKABLE void getInforCustomer() override;
    Q_INVOKABLE void cancel() override;
    Q_INVOKABLE QDate birthdayStart() const override;
    Q_INVOKABLE kmt::customer::ChangePointController* actionCustomer(int type) override;
    Q_INVOKABLE void closeChangePoint() override;
    Q_INVOKABLE kmt::customer::TabHistoryCtrl* historyFor(double id) override;
    ChangePointController* changePoint() const { return m_changePoint; }

    // The list beside the pane (tablets) or below the page (phones).
    void setListPane(CustomerCtrl* list);

    Action<> start();
    Action<> getArguments(std::optional<CustomerResponse> custommer);
    Action<> getCard();
    Action<> getCardDefault();
    void getInitialValues(const CustomerResponse& customer);
    void initDataCus(const CustomerResponse& customer);
    CreateCusRequest createCreateCusRequest() const;
    Action<> createCus();
    Action<> editCus();
    Action<> sendCreate(CreateCusRequest request);
    Action<> getResponse(Action<BaseResponsePos<CustomerResponse>> reply);
    // A create or update whose answer was lost, learnt before it goes again: true when the tap
    // ends there (found and shown, or not known).
    Action<bool> settleUnanswered(QString key, CreateCusRequest current);
    Action<> actionDeteteCus();
    Action<> lookUp(QString taxCode);
    // After a change of the loyalty account: the balances the server holds now, shown in place of
    // the ones the sent numbers moved.
    Action<> reloadBalances(qint64 id);

private:
    // A saved change of the loyalty account: the new balances in the form, the card tab and the
    // list's row.
    void showChangedBalances(const CustomerResponse& changed);
    // The card tab's points and money: the card's, or the customer's balances without a card.
    void showCardFigures(const CustomerResponse& customer);
    bool validateForm();
    qint64 companyId() const;
    // The customers the server lists under what finds a new one: her phone, else her name.
    Action<QList<CustomerResponse>> customersLike(CreateCusRequest request);
    // The checks of a lost create (a customer the server did not hold before, holding what was
    // sent) and of a lost update (the customer holds every field sent).
    Action<WriteFate> findSentCreate(SentCustomer sent);
    Action<WriteFate> findSentUpdate(SentCustomer sent);
    // A lost delete: she is no longer listed under her phone (or name).
    Action<WriteFate> findSentDelete(SentCustomer sent);
    // What a deleted customer leads to: the text, the list refreshed, the page left or emptied.
    Action<> afterDelete(QString text);
    // What a saved customer leads to: the text, the list refreshed, the page left or emptied.
    Action<> afterSave(QString text);

    CustomerServices m_services;
    CustomerRepository m_repository;
    std::optional<CustomerResponse> m_argument;
    QPointer<CustomerCtrl> m_customerCtrl;
    QPointer<ChangePointController> m_changePoint;
    QPointer<TabHistoryCtrl> m_history;
    // A customer shown later replaces any load still on its way.
    quint64 m_loadRun = 0;
    // Counts the customers the form was given: a lookup's answer fills only the one it was asked
    // for.
    quint64 m_formRun = 0;
    // The card tab's figures as the form last showed them.
    QString m_shownPoint;
    QString m_shownAmount;
    // Creates ("create"), updates ("update:<id>") and deletes ("delete:<id>") whose answer was lost, and the
    // points and balance changes of the sheets this form opens.
    UnansweredWrites<SentCustomer> m_unanswered;
    UnansweredPointChanges m_unansweredPointChanges;
};

} // namespace kmt::customer
