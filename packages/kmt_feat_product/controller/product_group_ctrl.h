#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_feat_product/controller/group_of_product_ctrl.h"
#include "kmt_feat_product/models/product_group_models.h"
#include "kmt_feat_product/repository/product_group_repository.h"
#include "kmt_feat_product/values/product_services.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt::product {

class ProductCtrl;
class ProductGroupDetailCtrl;

// The group list: pages of 10 groups with search, pull-to-refresh and load-more (the list kit).
class ProductGroupCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    const QList<ProductGroupResponse>& rows() const { return m_items->rows(); }
    // Opens group `id`, 0 for a new group.
    Q_INVOKABLE virtual void openDetail(qint64 id) { Q_UNUSED(id) }

protected:
    GadgetListModel<ProductGroupResponse>* m_items = nullptr;
};

class ProductGroupCtrlImp : public ProductGroupCtrl {
    Q_OBJECT
public:
    explicit ProductGroupCtrlImp(ProductServices services, QObject* parent = nullptr);

    void onInit() override;
    BaseRequestList request;

    // The pane beside the list on tablets.
    void setDetailPane(ProductGroupDetailCtrl* detail) { m_detail = detail; }
    Q_INVOKABLE void openDetail(qint64 id) override { launch(gotoProductGroupDetail(id)); }
    Action<> gotoProductGroupDetail(qint64 id);

private:
    ProductServices m_services;
    ProductGroupRepository m_repository;
    QPointer<ProductGroupDetailCtrl> m_detail;
};

// The group form, for a new group (isCreate) or a loaded one: save, delete.
class ProductGroupDetailCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(bool, isCreate, setIsCreate)
    KMT_PROPERTY(QString, name, setName)
    KMT_PROPERTY(QString, description, setDescription)
    // The name's error text once a save found it empty; "" when fine.
    KMT_PROPERTY(QString, nameError, setNameError)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY isCreateChanged)
public:
    using BaseController::BaseController;

    virtual bool canDelete() const { return false; }
    Q_INVOKABLE virtual void save(bool isBottomSheet) { Q_UNUSED(isBottomSheet) }
    Q_INVOKABLE virtual void remove() {}
    // Shows group `id`, or an empty form for a new group with 0.
    virtual void showGroup(qint64 id) { Q_UNUSED(id) }

Q_SIGNALS:
    // The quick-add sheet should close: its group was made.
    void sheetDone();
};

class ProductGroupDetailCtrlImp : public ProductGroupDetailCtrl {
    Q_OBJECT
public:
    // `id`: the group of the route (phones), 0 for a new one.
    explicit ProductGroupDetailCtrlImp(ProductServices services, qint64 id = 0, QObject* parent = nullptr);

    void onInit() override;
    bool canDelete() const override;

    void setListPane(ProductGroupCtrl* list) { m_list = list; }
    // The product list whose group entries follow the groups saved here (tablets).
    void setProductList(ProductCtrl* products);
    // The product editor's group choice beside it, which a saved group joins (tablets).
    void setEditorGroupChoice(GroupOfProductCtrl* groups) { m_editorGroups = groups; }

    std::optional<ProductGroupResponse> productGroupResponse;

    void showGroup(qint64 id) override;
    Action<> getProductGroupDetail(qint64 id);
    void resetController();
    ProductGroupRequest createProductGroupRequest() const;
    DeleteProductGroupRequest deleteProductGroupRequest() const;

    Q_INVOKABLE void save(bool isBottomSheet) override;
    Q_INVOKABLE void remove() override;
    Action<> saveProductGroup(bool isBottomSheet);
    Action<> deleteProductGroup();

private:
    // A group create sent, with the groups the list showed before it: none of those is the new one.
    struct SentGroup {
        ProductGroupRequest request;
        QSet<qint64> heldBefore;
    };
    // A save's answer: a refusal keeps the form and says why; else saved().
    void answered(const BaseResponsePos<ProductGroupResponse>& reply, bool isBottomSheet);
    // A save the server took, its answer come or found later: the form empties (tablets) or goes
    // back (phones), the lists reload and `text` says so.
    void saved(const QString& text, bool isBottomSheet);
    // A create whose answer was lost is taken when a group the list did not show holds the name
    // and the description sent.
    Action<WriteFate> createFateOf(SentGroup sent);
    // A delete whose answer was lost: the group is no longer among the shop's groups.
    Action<WriteFate> deleteFateOf(qint64 id);
    // A delete the server took, its answer come or found later: the form empties (tablets) or
    // goes back (phones), the lists reload and `text` says so.
    void deleted(const QString& text);
    void reloadLists(bool withEditorChoice);
    // The group list this layout shows: the host's pane, else the one registered.
    ProductGroupCtrl* groupTab() const;

    ProductServices m_services;
    ProductGroupRepository m_repository;
    qint64 m_routeId = 0;
    quint64 m_loadGeneration = 0;
    QPointer<ProductGroupCtrl> m_list;
    QPointer<ProductCtrl> m_products;
    QPointer<GroupOfProductCtrl> m_editorGroups;
    // Creates ("create") and deletes ("delete:<id>") whose answer was lost; an update sets the
    // same values when sent again.
    UnansweredWrites<SentGroup> m_unanswered;
};

} // namespace kmt::product
