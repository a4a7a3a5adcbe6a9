#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/utils/property.h"
#include "kmt_core/wiring/contacts_book.h"
#include "kmt_core/wiring/platform_settings.h"
#include "kmt_feat_customer/controller/customer_detail_ctrl.h"
#include "kmt_feat_customer/model/customer_models.h"
#include "kmt_feat_customer/repository/customer_repository.h"
#include "kmt_feat_customer/values/customer_services.h"

#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kmt::customer {

// The customer list: tabs by customer type, pages of 10 with search, pull-to-refresh and
// load-more, the phone's contacts as extra rows; opens a customer, or a new one, in the detail.
class CustomerCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The index of the selected tab.
    KMT_PROPERTY(int, currentTab, setCurrentTab)
    // The tabs' names, the "all" tab first.
    Q_PROPERTY(QStringList tabNames READ tabNames NOTIFY tabsChanged)
    // Tablets and desktops: the detail beside the list (null on phones).
    Q_PROPERTY(kmt::customer::CustomerDetailCtrl* detailCtrl READ detailCtrl CONSTANT)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    const QList<CustomerFilterModel>& tabs() const { return m_tabs; }
    QStringList tabNames() const;
    const QList<CustomerResponse>& rows() const { return m_items->rows(); }
    virtual CustomerDetailCtrl* detailCtrl() const { return nullptr; }

    // A tab of the phone's tab bar or a row of the tablet's category list.
    Q_INVOKABLE virtual void onPageViewChange(int index) { Q_UNUSED(index) }
    // A row of the list.
    Q_INVOKABLE virtual void onFuncItemCustomer(int row) { Q_UNUSED(row) }
    // The add button.
    Q_INVOKABLE virtual void createCustomer() {}
    // Page 0 again: what the detail asks for after a save or a delete.
    virtual Action<> reload() { co_return; }
    // The detail saved a change of this customer's balances: its row shows them from now on.
    void showChangedRow(const CustomerResponse& changed);

Q_SIGNALS:
    void tabsChanged();

protected:
    QList<CustomerFilterModel> m_tabs;
    GadgetListModel<CustomerResponse>* m_items = nullptr;
};

class CustomerCtrlImp : public CustomerCtrl {
    Q_OBJECT
public:
    explicit CustomerCtrlImp(CustomerServices services, QObject* parent = nullptr);

    void onInit() override;
    CustomerDetailCtrl* detailCtrl() const override;

    // The query, reused for every load.
    CustomerParam query;
    // Rows made from the phone's contacts.
    QList<CustomerResponse> contactRows;
    std::optional<PermissionStatus> permissionStatus;

    void initTabController();
    // The contacts that match `keyword` appended to the contact rows (phones, once granted).
    Action<> updateData(QString keyword);
    Action<> functionSearch() override;
    Action<> onRefresh() override;
    Action<> onLoadMore() override;
    Action<> reload() override;

    Q_INVOKABLE void onPageViewChange(int index) override;
    Q_INVOKABLE void onFuncItemCustomer(int row) override;
    Q_INVOKABLE void createCustomer() override;
    Action<> openCustomer(CustomerResponse customer);
    Action<> startCustomer();

    // The detail beside the list on tablets: the host adopts it and hands it here.
    void setDetailPane(CustomerDetailCtrl* detail) { m_detail = detail; }
    // Opened by a picker's "+": the pane starts on the empty new-customer form.
    void setStartsOnNewCustomer(bool on) { m_startsOnNewCustomer = on; }

    // A contact as a list row: id 0, type 1, gender 1, its first phone number and first address.
    static CustomerResponse contactRow(const PhoneContact& contact);
    // The parts of an address joined: street, ", " city, ", " region, " " postcode, ", " country.
    static QString addressText(const ContactAddress& address);

private:
    Action<> firstLoad();
    Action<> askContacts();
    Action<> loadPage(PageTicket ticket);
    bool hasContacts() const;

    CustomerServices m_services;
    CustomerRepository m_repository;
    QPointer<CustomerDetailCtrl> m_detail;
    // Whether the contact rows already follow the server's rows of the current generation.
    bool m_contactsShown = false;
    bool m_startsOnNewCustomer = false;
};

} // namespace kmt::customer
