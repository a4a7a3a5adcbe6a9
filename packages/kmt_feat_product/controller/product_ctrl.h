#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_feat_product/models/product_models.h"
#include "kmt_feat_product/repository/product_group_repository.h"
#include "kmt_feat_product/repository/product_repository.h"
#include "kmt_feat_product/values/product_services.h"

#include <QtQml/qqmlregistration.h>

namespace kmt::product {

// The group entries: "all products" first, then the groups, on phones ordered by their folded
// names (lower-cased, without diacritics), on tablets in the server's order.
QList<ProductGroupModel> groupEntries(const QList<ProductGroupResponse>& groups, bool tablet);

// The product list of both layouts: search, group filter (chips and the group sheet on phones,
// a dropdown on tablets), pages of 10 (phones) or 20 (tablets), the barcode search, and the
// editor opened on a product or a new one.
class ProductCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The chips and the dropdown: "Tất cả", then every group.
    Q_PROPERTY(kmt::GadgetListModelBase* groupItems READ groupItems CONSTANT)
    // The group sheet's groups, page by page.
    Q_PROPERTY(kmt::GadgetListModelBase* sheetGroups READ sheetGroups CONSTANT)
    // The chosen group's id; undefined for all products.
    KMT_PROPERTY(QVariant, selectedGroupId, setSelectedGroupId)
    // The index of the chosen entry in groupItems (0: all products, -1: a group without entry).
    KMT_PROPERTY(int, selectedIndex, setSelectedIndex)
    // The chip the strip scrolls to: the one before the chosen chip.
    KMT_PROPERTY(int, chipScrollIndex, setChipScrollIndex)
    // The group ticked in the open group sheet (applied only by its apply button).
    KMT_PROPERTY(QVariant, sheetGroupId, setSheetGroupId)
    KMT_PROPERTY(QString, sheetSearchText, setSheetSearchText)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    // Whether a camera scanner is there; without one the page asks for the code as text (a
    // hand-held scanner types it).
    Q_PROPERTY(bool hasCamera READ hasCamera CONSTANT)
public:
    ProductCtrl(ProductServices services, QObject* parent = nullptr);

    bool tablet() const { return m_services.tablet; }
    bool hasCamera() const;
    GadgetListModelBase* groupItems() const { return m_groupItems; }
    GadgetListModelBase* sheetGroups() const { return m_sheetGroups; }
    const QList<ProductListModel>& rows() const { return m_items->rows(); }
    const QList<ProductGroupModel>& groupRows() const { return m_groupItems->rows(); }
    const QList<ProductGroupModel>& sheetRows() const { return m_sheetGroups->rows(); }

    void onInit() override;

    // The query of the product pages, and of the group sheet's pages.
    ProductRequestList productRequest;
    BaseRequestList groupRequest;

    // Group entries, then the first product page, then the sheet's first page (phones), or the
    // sheet's groups before the products (tablets).
    Action<> setUpData();
    Action<> getListAllProductGroup();
    Action<> getListProductGroup(bool isRefresh = true);

    // A chip (phones) or a dropdown entry (tablets): filters by that group, keyword kept.
    Q_INVOKABLE void filterProductGroup(int index);
    // Every group again, from the first page, keyword kept; also while the group entries are
    // empty (not loaded, or their load failed).
    void showAllProducts();
    // The group sheet: opened on its first page; a tick; apply filters by the ticked group,
    // skip leaves everything as it was.
    Q_INVOKABLE void openGroupSheet();
    Q_INVOKABLE void tickSheetGroup(qint64 id);
    Q_INVOKABLE void applyGroupSheet();
    Q_INVOKABLE void searchSheetGroups(const QString& text);
    Q_INVOKABLE void refreshSheetGroups();
    Q_INVOKABLE void loadMoreSheetGroups();
    // Filters by the group with this id (the sheet's result).
    void getFilterGroup(qint64 id);
    // Opens the editor on a product (0: a new one).
    Q_INVOKABLE void openDetail(qint64 id);
    // Scans a code and shows the product holding it.
    Q_INVOKABLE void searchByBarcode();
    // A code typed or read by a hand-held scanner: looked up as a scanned one; a cancelled or
    // empty one sends nothing.
    Q_INVOKABLE void searchByBarcodeText(const QString& code);
    Action<> findByBarcode(QString code);

Q_SIGNALS:
    // The group sheet should open (phones).
    void groupSheetRequested();
    // The editor pane should show product `id`, 0 for a new one (tablets).
    void detailRequested(qint64 id);

protected:
    ProductServices m_services;
    ProductRepository m_productRepo;
    ProductGroupRepository m_groupRepo;
    GadgetListModel<ProductListModel>* m_items = nullptr;
    GadgetListModel<ProductGroupModel>* m_groupItems = nullptr;
    GadgetListModel<ProductGroupModel>* m_sheetGroups = nullptr;

private:
    Action<> firstLoad();
    Action<> openSheet();
    Action<> goToProductDetail(qint64 id);
    Action<> scanAndFind();
    void markSelected(int index);

    quint64 m_sheetGeneration = 0;
    int m_groupPage = 0;
};

// The phone list (the products tab and the route "/product").
class ProductCtrlImp : public ProductCtrl {
    Q_OBJECT
public:
    using ProductCtrl::ProductCtrl;
};

// The tablet and desktop list, the left pane of the management page.
class ProductWindowCtrl : public kmt::product::ProductCtrl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    using ProductCtrl::ProductCtrl;
};

class ProductWindowCtrlImp : public ProductWindowCtrl {
    Q_OBJECT
public:
    using ProductWindowCtrl::ProductWindowCtrl;
};

} // namespace kmt::product
