#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/model/import_warehouse_models.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/repository/create_import_warehouse_repository.h"
#include "kmt_feat_rs_inoutward/values/rs_inoutward_services.h"

#include <QtQml/qqmlregistration.h>

namespace kmt::rs_inoutward {

// The supplier picker: the company's customers of one type (3, suppliers), searched and paged;
// a tapped row is the answer. Its add button opens the customer pages, after which it reloads.
class BottomSheetListSearchController : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(int type READ type CONSTANT)
public:
    BottomSheetListSearchController(RsInOutWardServices services, int type = kSupplierType,
                                    QObject* parent = nullptr);

    // The first load asks this many on every device; a refresh or a search asks refreshSize().
    static constexpr int firstSize = 10;
    int refreshSize() const { return m_services.tablet ? 20 : 10; }

    int type() const { return customerParam.type; }
    const QList<CustomerResponse>& rows() const { return m_rows->rows(); }

    void onInit() override;
    // A tapped supplier: closes the sheet with it.
    Q_INVOKABLE void pick(int index);
    // The add button: the customer list (tablets) or a new customer's form (phones), then a reload.
    Q_INVOKABLE void addCustomer();

    CustomerParam customerParam;

Q_SIGNALS:
    void picked(const QVariant& customer);

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;
    Action<> functionSearch() override;

private:
    Action<> load(PageTicket ticket, int size);
    Action<> openCustomerPage();

    RsInOutWardServices m_services;
    CreateImportWarehouseRepository m_repository;
    GadgetListModel<CustomerResponse>* m_rows = nullptr;
    bool m_answered = false;
};

} // namespace kmt::rs_inoutward
