#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/models/base_response.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/create_order/pickers/order_picker_rows.h"
#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"
#include "kmt_feat_bill/order/data/repository/offline_repository.h"

#include <QQmlEngine>

namespace kmt {
class ConfigTY;
}

namespace kmt::bill {

// The customer picker of the order page: the company's customers from the server, 20 a page, or
// from the offline box; searched by keyword; the walk-in customer "KH1" is never listed (the page
// offers it by itself). A tap closes the picker with that customer.
class SelectCustomerCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    static constexpr int kPageSize = 20;

    SelectCustomerCtrl(FeatureServices services, ConfigTY* connectivity, const OfflineBoxStore* boxes,
                       QObject* parent = nullptr);

    CustomerRequest customerParam;
    CreateOrderRepository customerRepository;
    std::optional<OfflineRepository> offlineRepository;
    BaseRequestWithItem offlineRequest;
    // The customers shown, as the server or the box gave them.
    QList<CustomerResponse> listCustomer;

    bool isOffline() const;
    void onInit() override;

    // Row `row` chosen: the picker closes with that customer.
    Q_INVOKABLE void selectCustomer(int row);
    // The add button: the customer list on tablets, the customer form on phones; the list is
    // loaded again when that page closes, whatever it answers.
    Q_INVOKABLE void addCustomer();

    Action<> getListCustomerFromBE(PageTicket ticket, bool isRefresh = true);
    void getListCustomerFromBox();
    void addListCustomer(QList<CustomerResponse> customers, bool isRefresh);

Q_SIGNALS:
    // The picker closed with a customer (its JSON).
    void picked(const QJsonObject& customer);

protected:
    Action<> functionSearch() override;
    Action<> onRefresh() override;
    Action<> onLoadMore() override;

private:
    Action<> addCustomerAction();
    void publishRows();

    FeatureServices m_services;
    ConfigTY* m_connectivity;
    GadgetListModel<CustomerPickRow>* m_rows;
    bool m_closing = false;
};

} // namespace kmt::bill
