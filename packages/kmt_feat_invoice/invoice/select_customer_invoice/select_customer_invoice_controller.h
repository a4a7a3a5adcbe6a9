#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_feat_invoice/invoice/model/invoice_models.h"
#include "kmt_feat_invoice/invoice/repository/invoice_repository.h"
#include "kmt_feat_invoice/values/invoice_services.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::invoice {

// The invoice editor's buyer picker, in a sheet over the editor: the company's customers in
// pages, a search, and the add button that opens the customer pages. A tap on a row chooses that
// buyer; closing the sheet otherwise chooses none.
class SelectCustomerInvoiceController : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the invoice editor")
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    // The tapped buyer; none while nothing was chosen.
    virtual std::optional<CustomerResponse> chosen() const { return std::nullopt; }

    // A tap on the row at `index`: closes the picker with that buyer.
    Q_INVOKABLE virtual void selectCustomer(int index) { Q_UNUSED(index) }
    // The sheet closed without a choice.
    Q_INVOKABLE virtual void dismiss() { Q_EMIT finished(); }
    // The add button: the customer pages; the list reloads when they close.
    Q_INVOKABLE virtual void addCustomer() {}

Q_SIGNALS:
    // Chosen or dismissed: the editor reads chosen().
    void finished();

protected:
    GadgetListModel<CustomerResponse>* m_customers = nullptr;
};

class SelectCustomerInvoiceControllerImp : public SelectCustomerInvoiceController {
    Q_OBJECT
public:
    explicit SelectCustomerInvoiceControllerImp(InvoiceServices services, QObject* parent = nullptr);

    // The first page at open, on every device.
    static constexpr int firstPageSize = 10;
    // Pages of a pull-to-refresh or a search: more rows fit a tablet's sheet.
    static constexpr int tabletRefreshSize = 20;
    static constexpr int phoneRefreshSize = 10;

    void onInit() override;

    // The query of the next request.
    CustomerParam customerParam = buyerQuery();
    const QList<CustomerResponse>& listCustomer() const { return m_customers->rows(); }

    std::optional<CustomerResponse> chosen() const override { return m_chosen; }
    void selectCustomer(int index) override;
    void dismiss() override;
    void addCustomer() override;

    Action<> openCustomerPages();

private:
    InvoiceServices m_services;
    InvoiceRepository m_repository;
    std::optional<CustomerResponse> m_chosen;
    // The first load asks the small page; every later page 0 the refresh size of the layout.
    bool m_firstLoad = true;
    bool m_finished = false;
};

} // namespace kmt::invoice
