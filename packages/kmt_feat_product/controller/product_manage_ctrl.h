#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_product/controller/product_ctrl.h"
#include "kmt_feat_product/controller/product_detail_ctrl.h"
#include "kmt_feat_product/controller/product_group_ctrl.h"
#include "kmt_feat_product/controller/product_topping_ctrl.h"
#include "kmt_feat_product/models/product_models.h"
#include "kmt_feat_product/values/product_services.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt {
class AppInfor;
}

namespace kmt::product {

// The tabs of the management page from the display configuration: a kind gets a tab when its
// entry ("SP", "NSP", "NBK") is active; titled by the entry's name, or the kind's text without
// one; ordered by the entries' positions, equal positions keeping products, groups, toppings.
QList<ProductFilterModel> checkInitTab(const AppInfor* appInfor);
// The page title: the name of the "PRODUCT_GROUP" entry, or `fallback` (a translated key).
QString managementTitle(const AppInfor* appInfor, const QString& fallbackKey);

// The management page of both layouts: its title, its tabs, and the list (and, on tablets, the
// editor) controllers of the tabs, made and started by the host. Both pages read this type, so
// either page builds with either host.
class ProductManageCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariantList listTab READ listTabValue CONSTANT)
    // The chosen tab's type on tablets; -1: none.
    KMT_PROPERTY(int, selectedType, setSelectedType)
    Q_PROPERTY(kmt::product::ProductCtrl* productCtrl READ productCtrl CONSTANT)
    Q_PROPERTY(kmt::product::ProductGroupCtrl* productGroupCtrl READ productGroupCtrl CONSTANT)
    // The group form beside the list (tablets); on phones an idle form that does nothing.
    Q_PROPERTY(
        kmt::product::ProductGroupDetailCtrl* productGroupDetailCtrl READ productGroupDetailCtrl CONSTANT)
    // The product editor beside the list (tablets); on phones an idle form that does nothing.
    Q_PROPERTY(kmt::product::ProductDetailCtrl* productDetailCtrl READ productDetailCtrl CONSTANT)
    Q_PROPERTY(kmt::product::ProductToppingCtrl* productToppingCtrl READ productToppingCtrl CONSTANT)
    // The topping-group form beside the list (tablets); on phones an idle form that does nothing.
    Q_PROPERTY(kmt::product::ProductToppingDetailCtrl* productToppingDetailCtrl READ productToppingDetailCtrl
                   CONSTANT)
public:
    explicit ProductManageCtrl(BaseRequest* request = nullptr, QObject* parent = nullptr)
        : BaseController(request, parent), m_idleGroupForm(new ProductGroupDetailCtrl(nullptr, this)),
          m_idleProductForm(new ProductDetailCtrl(nullptr, this)),
          m_idleToppingForm(new ProductToppingDetailCtrl(nullptr, this)) {
        setSelectedType(-1);
    }

    QList<ProductFilterModel> listTab;
    QVariantList listTabValue() const;
    virtual QString title() const { return {}; }
    virtual ProductCtrl* productCtrl() const { return nullptr; }
    virtual ProductGroupCtrl* productGroupCtrl() const { return nullptr; }
    virtual ProductGroupDetailCtrl* productGroupDetailCtrl() const { return m_idleGroupForm; }
    virtual ProductDetailCtrl* productDetailCtrl() const { return m_idleProductForm; }
    virtual ProductToppingCtrl* productToppingCtrl() const { return nullptr; }
    virtual ProductToppingDetailCtrl* productToppingDetailCtrl() const { return m_idleToppingForm; }
    Q_INVOKABLE virtual void selectTab(int type) { setSelectedType(type); }

private:
    ProductGroupDetailCtrl* m_idleGroupForm;
    ProductDetailCtrl* m_idleProductForm;
    ProductToppingDetailCtrl* m_idleToppingForm;
};

class ProductManageCtrlImp : public ProductManageCtrl {
    Q_OBJECT
public:
    explicit ProductManageCtrlImp(ProductServices services, QObject* parent = nullptr);

    QString title() const override;
    ProductCtrl* productCtrl() const override { return m_product; }
    ProductGroupCtrl* productGroupCtrl() const override { return m_group; }
    ProductToppingCtrl* productToppingCtrl() const override { return m_topping; }

private:
    ProductServices m_services;
    QPointer<ProductCtrl> m_product;
    QPointer<ProductGroupCtrl> m_group;
    QPointer<ProductToppingCtrl> m_topping;
};

// The tablet and desktop host: tab buttons with the chosen list on the left, its editor on the
// right.
class ProductWindowManageCtrl : public kmt::product::ProductManageCtrl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    using ProductManageCtrl::ProductManageCtrl;
    virtual ProductWindowCtrl* productWindowCtrl() const { return nullptr; }
};

class ProductWindowManageCtrlImp : public ProductWindowManageCtrl {
    Q_OBJECT
public:
    explicit ProductWindowManageCtrlImp(ProductServices services, QObject* parent = nullptr);

    QString title() const override;
    ProductWindowCtrl* productWindowCtrl() const override { return m_product; }
    ProductCtrl* productCtrl() const override { return m_product; }
    ProductGroupCtrl* productGroupCtrl() const override { return m_group; }
    ProductGroupDetailCtrl* productGroupDetailCtrl() const override { return m_groupDetail; }
    ProductDetailCtrl* productDetailCtrl() const override { return m_productDetail; }
    ProductToppingCtrl* productToppingCtrl() const override { return m_topping; }
    ProductToppingDetailCtrl* productToppingDetailCtrl() const override { return m_toppingDetail; }
    // The topping button starts the topping-group editor empty, also when its tab was chosen.
    void selectTab(int type) override;

private:
    ProductServices m_services;
    QPointer<ProductToppingCtrl> m_topping;
    QPointer<ProductToppingDetailCtrl> m_toppingDetail;
    QPointer<ProductDetailCtrlImp> m_productDetail;
    QPointer<ProductWindowCtrl> m_product;
    QPointer<ProductGroupCtrl> m_group;
    QPointer<ProductGroupDetailCtrl> m_groupDetail;
};

} // namespace kmt::product
