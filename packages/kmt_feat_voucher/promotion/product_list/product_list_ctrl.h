#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_voucher/promotion/product_list/picker_rules.h"
#include "kmt_feat_voucher/promotion/repository/promotion_repository.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kmt {
class Clock;
}

namespace kmt::voucher::promotion {

// One row of the picker: a product (kind 1) or a product group (kind 0).
struct PickerItem {
    Q_GADGET
    Q_PROPERTY(int kind MEMBER kind)
    // The product unit's id or the group's id: what a tick is kept by.
    Q_PROPERTY(double key READ keyValue)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString unit READ unit)
    Q_PROPERTY(double salePrice READ salePrice)

public:
    int kind = ProductResponse::productKind;
    OrderProductMB product;
    ProductGroup group;

    qint64 key() const {
        return kind == ProductResponse::productKind ? product.productProductUnitId : group.id;
    }
    double keyValue() const { return double(key()); }
    QString title() const { return kind == ProductResponse::productKind ? product.productName : group.name; }
    QString unit() const { return product.unit.value_or(QString()); }
    double salePrice() const { return product.salePrice; }
    bool operator==(const PickerItem&) const = default;
};

// The picker's arguments: what this side of the tier holds, and what other tiers hold.
struct ProductListArgs {
    QList<OrderProductMB> selectedProducts;
    QList<ProductGroup> selectedGroups;
    QList<OrderProductMB> excludedProducts;
    QList<ProductGroup> excludedGroups;

    QVariantMap toArgs() const;
    static ProductListArgs fromArgs(const QVariantMap& args);
};

// The product and product-group picker of a promotion tier. Ticks change its own copies of the
// caller's lists; the confirm button closes the sheet with a ProductResponse. A tick (or untick)
// is refused when another tier already uses the item. A change of kind starts a new load at page
// 0, so an answer for the old kind, an older search or an older refresh is dropped.
class ProductListController : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // 0 product groups, 1 products.
    Q_PROPERTY(int productType READ productType NOTIFY productTypeChanged)
    // The keys ticked of the kind shown, for the rows' tick boxes.
    Q_PROPERTY(QVariantList tickedKeys READ tickedKeys NOTIFY selectionChanged)
    // Counts the changes of the ticks: a row's tick box binds to it.
    Q_PROPERTY(int selectionRevision READ selectionRevision NOTIFY selectionChanged)
    // The group row is off while products are ticked, the product row while groups are.
    Q_PROPERTY(bool hasProducts READ hasProducts NOTIFY selectionChanged)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY selectionChanged)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    QList<OrderProductMB> selectedProducts;
    QList<ProductGroup> selectedGroups;
    QList<OrderProductMB> excludedProducts;
    QList<ProductGroup> excludedGroups;

    int productType() const { return m_productType; }
    QVariantList tickedKeys() const;
    bool hasProducts() const { return !selectedProducts.isEmpty(); }
    bool hasGroups() const { return !selectedGroups.isEmpty(); }
    int selectionRevision() const { return m_selectionRevision; }
    // Whether the row of `kind` with `key` is ticked.
    Q_INVOKABLE bool isTicked(int kind, double key) const;

    // A radio row: the kind shown.
    Q_INVOKABLE virtual void chooseKind(int kind) { Q_UNUSED(kind) }
    // A tap on row `row`: ticks or unticks it when it may be chosen.
    Q_INVOKABLE virtual void toggle(int row) { Q_UNUSED(row) }
    // The confirm button: closes the sheet with the ticked items.
    Q_INVOKABLE virtual void confirm() {}

Q_SIGNALS:
    void productTypeChanged();
    void selectionChanged();

protected:
    void selectionMoved() {
        ++m_selectionRevision;
        Q_EMIT selectionChanged();
    }

    int m_productType = ProductResponse::groupKind;
    int m_selectionRevision = 0;
};

class ProductListControllerImp : public ProductListController {
    Q_OBJECT
public:
    ProductListControllerImp(FeatureServices services, const Clock* clock, ProductListArgs args,
                             QObject* parent = nullptr);

    void onInit() override;
    void chooseKind(int kind) override;
    void toggle(int row) override;
    void confirm() override;

    GadgetListModel<PickerItem>* rows() const { return m_rows; }
    ProductResponse response() const;
    // A new query: no ids, page 0, size 20, no keyword, not the default products.
    static ProductRequest productRequest() { return {}; }
    // The refusal of a tick shows this long.
    static constexpr int refusalMs = 1000;

protected:
    Action<> functionSearch() override;

private:
    QCoro::Task<BaseResponseBoList<PickerItem>> fetchItems(int page);
    bool mayChoose(const PickerItem& item) const;

    FeatureServices m_services;
    const Clock* m_clock;
    VoucherRepository m_repository;
    picker_rules::Exclusions m_exclusions;
    GadgetListModel<PickerItem>* m_rows = nullptr;
    bool m_confirmed = false;
};

} // namespace kmt::voucher::promotion

Q_DECLARE_METATYPE(kmt::voucher::promotion::PickerItem)
