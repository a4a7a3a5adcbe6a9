/*
 * Builds the two hosts of the management page: one with the three lists alone, and one that also
 * links the forms and the product editor to them. Each host constructor makes the pane
 * controllers, passes them to adoptPane with the registry and fills listTab from the display
 * configuration. The window host connects its panes to one another first where they must work
 * together, so that a tap in a list reaches its form and a saved group reaches the lists.
 */
#include "kmt_feat_product/controller/product_manage_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_product/controller/group_of_product_ctrl.h"
#include "kmt_feat_product/controller/product_topping_ctrl.h"

#include <algorithm>

namespace kmt::product {

namespace {

// `code` refers to the string it was initialised with instead of copying it, so that string must
// outlive the row.
struct TabKind {
    const QString& code;
    const char* fallbackKey;
    const char* icon;
    int type;
};

QVariantList tabsValue(const QList<ProductFilterModel>& tabs) {
    QVariantList out;
    for (const ProductFilterModel& tab : tabs)
        out.append(QVariant::fromValue(tab));
    return out;
}

} // namespace

// The table order matters twice: it is the order before sorting, and `type` is the number that
// selectTab and selectedType use. Without an AppInfor there are no tabs.
QList<ProductFilterModel> checkInitTab(const AppInfor* appInfor) {
    const TabKind kinds[] = {
        {productTabCode, "productGroup_product", "inventory_2", 0},
        {groupTabCode, "productGroup_productGroup", "category", 1},
        {toppingTabCode, "productTopping_topping", "add_circle", 2},
    };
    QList<ProductFilterModel> tabs;
    if (!appInfor)
        return tabs;
    for (const TabKind& kind : kinds) {
        const auto entry = appInfor->displayConfig(kind.code);
        if (!entry || !entry->active)
            continue;
        ProductFilterModel tab;
        // The kind's own text stands in only where the server sent no name; a cleared one shows so.
        tab.title = entry->displayName.value_or(kmt::tr(QLatin1String(kind.fallbackKey)));
        tab.icon = QLatin1String(kind.icon);
        tab.type = kind.type;
        tab.position = entry->position;
        tabs.append(tab);
    }
    // The stable sort keeps the table order for equal positions: positions 2, 1, 1 for types 0, 1,
    // 2 give the tabs 1, 2, 0.
    std::stable_sort(tabs.begin(), tabs.end(), [](const ProductFilterModel& a, const ProductFilterModel& b) {
        return a.position < b.position;
    });
    return tabs;
}

// An empty text falls through to the translated key here, whereas a tab keeps a name that was sent
// empty.
QString managementTitle(const AppInfor* appInfor, const QString& fallbackKey) {
    if (appInfor)
        if (const auto entry = appInfor->displayConfig(pageTitleCode);
            entry && !entry->displayText().isEmpty())
            return entry->displayText();
    return kmt::tr(fallbackKey);
}

QVariantList ProductManageCtrl::listTabValue() const {
    return tabsValue(listTab);
}

ProductManageCtrlImp::ProductManageCtrlImp(ProductServices services, QObject* parent)
    : ProductManageCtrl(services.request, parent), m_services(services) {
    // selectedType stays at the base class's -1 in this host; only the window host picks a first
    // tab.
    listTab = checkInitTab(services.appInfor);
    m_product = adoptPane<ProductCtrl>(new ProductCtrlImp(services), services.registry);
    m_group = adoptPane<ProductGroupCtrl>(new ProductGroupCtrlImp(services), services.registry);
    m_topping = adoptPane<ProductToppingCtrl>(new ProductToppingCtrlImp(services), services.registry);
}

QString ProductManageCtrlImp::title() const {
    return managementTitle(m_services.appInfor, QStringLiteral("product_manageTitle"));
}

ProductWindowManageCtrlImp::ProductWindowManageCtrlImp(ProductServices services, QObject* parent)
    : ProductWindowManageCtrl(services.request, parent), m_services(services) {
    // The panes start in this order when the host starts: the product list, then the group list
    // and the group form.
    auto* product = adoptPane<ProductWindowCtrl>(new ProductWindowCtrlImp(services), services.registry);
    auto* group = new ProductGroupCtrlImp(services);
    auto* groupDetail = new ProductGroupDetailCtrlImp(services);
    // The link goes both ways: the list shows a tapped group in the form, and the form refreshes
    // the list after a save or delete.
    group->setDetailPane(groupDetail);
    groupDetail->setListPane(group);
    groupDetail->setProductList(product);
    adoptPane<ProductGroupCtrl>(group, services.registry);
    adoptPane<ProductGroupDetailCtrl>(groupDetail, services.registry);
    // The topping-group list and the form beside it.
    auto* topping = new ProductToppingCtrlImp(services);
    auto* toppingDetail = new ProductToppingDetailCtrlImp(services);
    topping->setDetailPane(toppingDetail);
    toppingDetail->setListPane(topping);
    adoptPane<ProductToppingCtrl>(topping, services.registry);
    adoptPane<ProductToppingDetailCtrl>(toppingDetail, services.registry);
    m_topping = topping;
    m_toppingDetail = toppingDetail;
    // The product editor of the right pane: the list opens its products in it.
    auto* productDetail = new ProductDetailCtrlImp(services, 0, this);
    productDetail->setHostLists(product, group, topping);
    // A saved group refreshes this choice through reloadLists(true); a delete passes false and
    // leaves it alone.
    groupDetail->setEditorGroupChoice(productDetail->groups());
    // The editor's quick adds show the forms of this page, whose lists then follow.
    productDetail->setHostForms(groupDetail, toppingDetail);
    connect(product, &ProductCtrl::detailRequested, productDetail, &ProductDetailCtrlImp::showProduct);
    adoptPane<ProductDetailCtrl>(productDetail, services.registry);
    m_productDetail = productDetail;
    m_product = product;
    m_group = group;
    m_groupDetail = groupDetail;
    listTab = checkInitTab(services.appInfor);
    // The first tab is the one with the lowest position, not necessarily products: groups at 5 and
    // toppings at 3 start with type 2. This sets the property directly, so the form reset in
    // selectTab does not run here.
    setSelectedType(listTab.isEmpty() ? -1 : listTab.first().type);
}

QString ProductWindowManageCtrlImp::title() const {
    return managementTitle(m_services.appInfor, QStringLiteral("product_allGoods"));
}

void ProductWindowManageCtrlImp::selectTab(int type) {
    setSelectedType(type);
    // 2 is the topping type in checkInitTab's table, so the two must change together.
    if (type == 2 && m_toppingDetail)
        m_toppingDetail->resetForm();
}

} // namespace kmt::product

#include "moc_product_manage_ctrl.cpp"
