#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_feat_product/models/topping_group_models.h"
#include "kmt_feat_product/repository/product_repository.h"
#include "kmt_feat_product/repository/product_topping_repository.h"
#include "kmt_feat_product/values/product_services.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt::product {

class ProductToppingDetailCtrl;

// The topping-group list: pages of 10 groups with search, pull-to-refresh and load-more (the
// list kit). A row opens its group: in the pane beside the list on tablets, as a page on phones.
class ProductToppingCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    const QList<ToppingGroupGetAllResponse>& rows() const { return m_items->rows(); }
    // A row's id, or 0 for a new group.
    Q_INVOKABLE virtual void openDetail(qint64 id) { Q_UNUSED(id) }

protected:
    GadgetListModel<ToppingGroupGetAllResponse>* m_items = nullptr;
};

class ProductToppingCtrlImp : public ProductToppingCtrl {
    Q_OBJECT
public:
    explicit ProductToppingCtrlImp(ProductServices services, QObject* parent = nullptr);

    void onInit() override;
    ToppingGroupGetAllRequest getAllRequest;

    void setDetailPane(ProductToppingDetailCtrl* detail) { m_detail = detail; }
    void openDetail(qint64 id) override;
    Action<> goToToppingGroupDetail(std::optional<qint64> id);

private:
    ProductServices m_services;
    ProductToppingRepository m_productToppingRepository;
    QPointer<ProductToppingDetailCtrl> m_detail;
};

// A topping group's form: its name, the obligatory switch, its topping products (chosen in a
// sheet over the company's topping products) and, for a saved group, the products linked to it.
// Create mode while no group is shown; the save creates or updates, the delete is offered once
// the group's id is known.
class ProductToppingDetailCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(bool, isCreate, setIsCreate)
    KMT_PROPERTY(QString, nameText, setNameText)
    KMT_PROPERTY(bool, requiredOptional, setRequiredOptional)
    // Edit mode: a group from the route, or one shown in the pane.
    Q_PROPERTY(bool editMode READ editMode NOTIFY formChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY formChanged)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    // The group's topping products as chips: {id, name}.
    Q_PROPERTY(QVariantList toppingProducts READ toppingProductRows NOTIFY formChanged)
    // The linked products: {id, name, imageUrl, salePrice}.
    Q_PROPERTY(QVariantList productLinks READ productLinkRows NOTIFY formChanged)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    virtual bool editMode() const { return false; }
    virtual bool canDelete() const { return false; }
    virtual bool tablet() const { return false; }
    virtual QVariantList toppingProductRows() const { return {}; }
    virtual QVariantList productLinkRows() const { return {}; }

    // A tap on the products section: the product sheet.
    Q_INVOKABLE virtual void onTapProduct() {}
    Q_INVOKABLE virtual void selectProduct(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void funcUnselectAll() {}
    Q_INVOKABLE virtual void mapFromBottomSheet() {}
    Q_INVOKABLE virtual void removeToppingProduct(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void importToppingGroup(bool isBottomSheet) { Q_UNUSED(isBottomSheet) }
    Q_INVOKABLE virtual void deleteToppingGroup() {}
    // Shows group `id` (tablets); none: an empty form for a new group.
    virtual void showGroup(std::optional<qint64> id) { Q_UNUSED(id) }
    // Create mode with empty inputs.
    virtual void resetForm() {}

Q_SIGNALS:
    void formChanged();
    void sheetRequested();
    void sheetCloseRequested();
    // The quick-creation sheet should close: its group was made.
    void sheetDone();
};

class ProductToppingDetailCtrlImp : public ProductToppingDetailCtrl {
    Q_OBJECT
public:
    // `routeId`: the group of the route (phones); none for a new group and in the pane.
    ProductToppingDetailCtrlImp(ProductServices services, std::optional<qint64> routeId = std::nullopt,
                                QObject* parent = nullptr);

    void onInit() override;
    bool editMode() const override;
    bool canDelete() const override;
    bool tablet() const override { return m_services.tablet; }
    QVariantList toppingProductRows() const override;
    QVariantList productLinkRows() const override;

    void setListPane(ProductToppingCtrl* list) { m_list = list; }

    std::optional<qint64> toppingGroupId;
    ProductRequestList productListRequest;
    ToppingGroupModelRequest toppingGroupRequest;
    QList<ProductItemResponseList> listToppingProduct;
    QList<ProductItemResponseList> listSelectedProduct;
    QList<ProductItemResponseList> listProductLink;
    // The sheet's listed products, each with its tick.
    QList<ProductItemResponseList> listedProducts;
    const QList<PickRow>& rows() const { return m_rows->rows(); }

    void showGroup(std::optional<qint64> id) override;
    void resetForm() override;
    Action<> getToppingDetail(std::optional<qint64> id);

    void onTapProduct() override;
    Action<> openProductSheet();
    void mapToBottomSheet();
    void selectProduct(int index) override;
    void funcUnselectAll() override;
    void mapFromBottomSheet() override;
    void removeToppingProduct(int index) override;

    void importData();
    // The update's id: the route's group, else the group shown; none to create.
    std::optional<qint64> updateId() const;
    void importToppingGroup(bool isBottomSheet) override;
    Action<> saveToppingGroup(bool isBottomSheet);
    void deleteToppingGroup() override;
    Action<> deleteConfirmed();

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;

private:
    // A group create sent, with the groups of its name the server held before it: none of those
    // is the new one.
    struct SentToppingGroup {
        ToppingGroupModelRequest request;
        QSet<qint64> heldBefore;
    };
    // A save the server took, its answer come or found later: the lists reload, the phone's form
    // goes back, the tablet's empties, and `text` says so.
    void saved(const QString& text, bool isBottomSheet);
    // Every group whose name holds `name` (the list's search); FateNotLearnt past its page limit.
    Action<QList<ToppingGroupGetAllResponse>> groupsNamed(QString name);
    // A create whose answer was lost is taken when a group not held before holds the name and the
    // obligatory switch sent.
    Action<WriteFate> createFateOf(SentToppingGroup sent);
    // A delete whose answer was lost: group `id` is looked for among every group.
    Action<WriteFate> deleteFateOf(qint64 id);
    Action<> getListProduct(PageTicket ticket);
    void showRows();
    // Creates whose answer was lost ("create"); an update sets the same values when sent again.
    UnansweredWrites<SentToppingGroup> m_unanswered;
    // Deletes whose answer was lost ("delete:<id>").
    UnansweredWrites<qint64> m_unansweredDeletes;
    ProductServices m_services;
    ProductRepository m_productRepo;
    ProductToppingRepository m_toppingRepository;
    GadgetListModel<PickRow>* m_rows = nullptr;
    std::optional<qint64> m_routeId;
    QPointer<ProductToppingCtrl> m_list;
    ProductToppingCtrl* toppingTab() const;
    // Each load and each reset takes a new number; a load fills the form only while it is the
    // latest.
    quint64 m_loadGeneration = 0;
};

} // namespace kmt::product
