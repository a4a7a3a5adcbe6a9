#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_feat_product/models/product_group_models.h"
#include "kmt_feat_product/models/topping_group_models.h"
#include "kmt_feat_product/repository/product_group_repository.h"
#include "kmt_feat_product/values/product_services.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("kmt_feat_product/controller/product_group_ctrl.h")

namespace kmt::product {

class ProductGroupDetailCtrl;

// The product editor's groups: the chosen groups (chips, sent by the save, in their order) and
// the picking sheet over the company's groups (pages of 10, search, ticks, unselect-all, done,
// quick add). The sheet works on a pending selection that "Xong" applies; the loaded rows are
// ticked from it whenever a page arrives. Groups are the same group when their ids are.
class GroupOfProductCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the product editor")
    // The chips: {id, name} with the name trimmed, in the order of the chosen groups.
    Q_PROPERTY(QVariantList chosenGroups READ chosenGroupRows NOTIFY chosenGroupsChanged)
    // The sheet's quick-add button shows with the right to add a group.
    Q_PROPERTY(bool canQuickAdd READ canQuickAdd CONSTANT)
    // The group form of the tablet quick-add sheet (none on phones, where a page opens).
    Q_PROPERTY(
        kmt::product::ProductGroupDetailCtrl* quickAddForm READ quickAddForm NOTIFY quickAddFormChanged)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    virtual QVariantList chosenGroupRows() const { return {}; }
    virtual bool canQuickAdd() const { return false; }
    virtual ProductGroupDetailCtrl* quickAddForm() const { return nullptr; }

    // A tap on the group block: the sheet, or the offer to create a group when there is none.
    Q_INVOKABLE virtual void onTapProductGroup() {}
    // A checkbox of row `index` changed to `value`.
    Q_INVOKABLE virtual void selectProductGroup(int index, bool value) {
        Q_UNUSED(index)
        Q_UNUSED(value)
    }
    Q_INVOKABLE virtual void unSelectAllProductGroup() {}
    // "Xong": the pending selection becomes the product's groups.
    Q_INVOKABLE virtual void showProductGroupIsSelect() {}
    // A tap on chip `index` removes that group.
    Q_INVOKABLE virtual void removeChosenGroup(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void onTapQuickAddProductGroup(bool callFromProductGroupBottomSheet = true) {
        Q_UNUSED(callFromProductGroupBottomSheet)
    }
    // The tablet quick-add sheet closed, however.
    Q_INVOKABLE virtual void quickAddClosed() {}

Q_SIGNALS:
    void chosenGroupsChanged();
    void quickAddFormChanged();
    // The page opens the group sheet, or closes it.
    void sheetRequested();
    void sheetCloseRequested();
    // The page opens the tablet quick-add sheet over `quickAddForm`.
    void quickAddSheetRequested();
};

class GroupOfProductCtrlImp : public GroupOfProductCtrl {
    Q_OBJECT
public:
    explicit GroupOfProductCtrlImp(ProductServices services, QObject* parent = nullptr);

    QVariantList chosenGroupRows() const override;
    bool canQuickAdd() const override;
    ProductGroupDetailCtrl* quickAddForm() const override { return m_form; }
    // The form the tablet quick add shows: the management page's group form when there is one.
    void setQuickAddForm(ProductGroupDetailCtrl* form);

    BaseRequestList request;
    QList<ProductGroupModel> chosenGroups;
    QList<ProductGroupModel> pendingGroups;
    // The loaded groups, in the sheet's order; each carries its tick.
    QList<ProductGroupModel> rxList;
    const QList<PickRow>& rows() const { return m_rows->rows(); }

    // Replaces the chosen groups by the product's (the editor's load), without a group twice.
    void assignGroupOfProductToListGroup(const QList<ProductGroupModel>& groups);
    // The editor's reset.
    void reset();
    // The ids of the chosen groups in their order: what the save sends.
    QList<qint64> chosenGroupIds() const;

    Action<> getInitialProductGroup();
    void mapSelectedToBottomSheet();
    Action<> openSheet();
    void onTapProductGroup() override;
    void chooseProductGroupBo(int index);
    void selectProductGroup(int index, bool value) override;
    void unSelectAllProductGroup() override;
    void showProductGroupIsSelect() override;
    void removeChosenGroup(int index) override;
    void onTapQuickAddProductGroup(bool callFromProductGroupBottomSheet = true) override;
    Action<> quickAdd(bool callFromProductGroupBottomSheet);
    void quickAddClosed() override;

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;

private:
    Action<> getListProductGroup(PageTicket ticket);
    void tickFromPending();
    void showRows();
    ProductServices m_services;
    ProductGroupRepository m_productGroupRepo;
    GadgetListModel<PickRow>* m_rows = nullptr;
    QPointer<ProductGroupDetailCtrl> m_form;
    // The tablet quick add came from the block's offer: the sheet opens once it closes.
    bool m_reopenAfterQuickAdd = false;
};

} // namespace kmt::product
