#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_feat_product/models/topping_group_models.h"
#include "kmt_feat_product/repository/product_topping_repository.h"
#include "kmt_feat_product/values/product_services.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("kmt_feat_product/controller/product_topping_ctrl.h")

namespace kmt::product {

class ProductToppingDetailCtrl;

// The product editor's toppings: the entries attached to the product (chips; the save sends
// them) and the picking sheet over what the server offers for the product (one reply, no
// paging; search; ticks; unselect-all; done; quick creation of a topping group). The sheet works
// on a pending selection that "Xong" applies. Entries are the same entry when their ids are.
class ToppingOfProductCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the product editor")
    // The chips: {id, name}, in the order of the attached entries.
    Q_PROPERTY(QVariantList toppingChips READ toppingChips NOTIFY toppingsChanged)
    // The topping-group form of the tablet quick-creation sheet (none on phones).
    Q_PROPERTY(
        kmt::product::ProductToppingDetailCtrl* quickAddForm READ quickAddForm NOTIFY quickAddFormChanged)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    virtual QVariantList toppingChips() const { return {}; }
    virtual ProductToppingDetailCtrl* quickAddForm() const { return nullptr; }

    Q_INVOKABLE virtual void onTapTopping() {}
    // A tick of row `index`.
    Q_INVOKABLE virtual void chooseToppingBottomSheet(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void unSelectAllToppingGroup() {}
    Q_INVOKABLE virtual void mapFromBottomSheet() {}
    Q_INVOKABLE virtual void removeTopping(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void onTapQuickAddTopping(bool callFromToppingListBottomSheet = true) {
        Q_UNUSED(callFromToppingListBottomSheet)
    }
    Q_INVOKABLE virtual void quickAddClosed() {}

Q_SIGNALS:
    void toppingsChanged();
    void quickAddFormChanged();
    void sheetRequested();
    void sheetCloseRequested();
    void quickAddSheetRequested();
};

class ToppingOfProductCtrlImp : public ToppingOfProductCtrl {
    Q_OBJECT
public:
    explicit ToppingOfProductCtrlImp(ProductServices services, QObject* parent = nullptr);

    QVariantList toppingChips() const override;
    ProductToppingDetailCtrl* quickAddForm() const override;
    void setQuickAddForm(ProductToppingDetailCtrl* form);
    // The product being edited; none while it is new.
    std::optional<qint64> productId;

    ToppingOfProductRequestList toppingRequest;
    QList<ToppingOfProductResponseList> listTopping;
    QList<ToppingOfProductResponseList> listToppingOfProduct;
    QList<ToppingOfProductResponseList> listToppingSelected;
    const QList<PickRow>& rows() const { return m_rows->rows(); }

    // Replaces the attached entries by the product's (the editor's load), without an entry twice.
    void getToppingOfProduct(const QList<ToppingOfProductResponseList>& toppings);
    void reset();

    Action<> getListTopping();
    Action<> getInitialListTopping();
    void mapSelectedToBottomSheet();
    Action<> openSheet();
    void onTapTopping() override;
    void chooseToppingBottomSheet(int index) override;
    void unSelectAllToppingGroup() override;
    void mapFromBottomSheet() override;
    void removeTopping(int index) override;
    void onTapQuickAddTopping(bool callFromToppingListBottomSheet = true) override;
    Action<> quickAdd(bool callFromToppingListBottomSheet);
    void quickAddClosed() override;

protected:
    // The sheet's search and pull-down reload the whole offer; pull-up has nothing more.
    Action<> onRefresh() override;
    Action<> onLoadMore() override { co_return; }

private:
    void showRows();
    ProductServices m_services;
    ProductToppingRepository m_toppingRepository;
    GadgetListModel<PickRow>* m_rows = nullptr;
    QPointer<ProductToppingDetailCtrl> m_form;
    bool m_reopenAfterQuickAdd = false;
};

} // namespace kmt::product
