#pragma once

#include "kmt_feat_rs_inoutward/features/create_import_warehouse/model/import_warehouse_models.h"
#include "kmt_feat_rs_inoutward/features/discount/model/discount_model.h"

#include <QCoroTask>

#include <optional>

namespace kmt {
class Navigator;
}

namespace kmt::rs_inoutward {

// What the goods-receipt form opens over itself and waits for: the supplier picker, the discount
// sheet and the catalogue's product pages; and the way it leaves. The program goes through the
// navigator by route names; tests answer directly.
class ImportWarehouseSheets {
public:
    virtual ~ImportWarehouseSheets() = default;
    // The picked supplier; none when closed otherwise.
    virtual QCoro::Task<std::optional<CustomerResponse>> openSupplier() = 0;
    // The sheet's answer; none when closed otherwise.
    virtual QCoro::Task<std::optional<DiscountModel>> openDiscount(DiscountModel model) = 0;
    // A page of another package (a product form, the product management); ends when it closes.
    virtual QCoro::Task<> openPage(QString route) = 0;
    // Closes the page of `route` (the form on phones, the picker with the form on tablets) when it
    // is the page on top; a user who already left it keeps the page below.
    virtual void closePage(QString route) = 0;
};

class NavigatorImportWarehouseSheets : public ImportWarehouseSheets {
public:
    explicit NavigatorImportWarehouseSheets(Navigator* navigator) : m_navigator(navigator) {}

    QCoro::Task<std::optional<CustomerResponse>> openSupplier() override;
    QCoro::Task<std::optional<DiscountModel>> openDiscount(DiscountModel model) override;
    QCoro::Task<> openPage(QString route) override;
    void closePage(QString route) override;

private:
    Navigator* m_navigator;
};

} // namespace kmt::rs_inoutward
