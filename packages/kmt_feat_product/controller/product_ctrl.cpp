#include "kmt_feat_product/controller/product_ctrl.h"

#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_product/routes/route_page_product.h"
#include "kmt_shared_dep/platform/barcode_scanner.h"
#include "kmt_shared_dep/utils/formatter/diacritics.h"

#include <algorithm>

namespace kmt::product {

QList<ProductGroupModel> groupEntries(const QList<ProductGroupResponse>& groups, bool tablet) {
    QList<ProductGroupModel> converted;
    converted.reserve(groups.size());
    for (const ProductGroupResponse& group : groups)
        converted.append(group.convertProductGroupModel());
    if (!tablet) {
        QList<QPair<QString, ProductGroupModel>> keyed;
        keyed.reserve(converted.size());
        for (const ProductGroupModel& group : converted)
            keyed.append({foldedKey(group.name), group});
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        converted.clear();
        for (const auto& [key, group] : keyed)
            converted.append(group);
    }
    ProductGroupModel all;
    all.name = kmt::tr(QStringLiteral("product_all"));
    converted.prepend(all);
    return converted;
}

ProductCtrl::ProductCtrl(ProductServices services, QObject* parent)
    : BaseSearchAppbarController(services.request, parent), m_services(services),
      m_productRepo(services.request, this), m_groupRepo(services.request, this) {
    setSelectedIndex(0);
    productRequest.size = m_services.tablet ? 20 : 10;
    m_groupItems = new GadgetListModel<ProductGroupModel>(this);
    m_sheetGroups = new GadgetListModel<ProductGroupModel>(this);
    m_items = makePagedList<ProductListModel>([this](int page) {
        // Every page of a list has its layout's size.
        productRequest.page = page;
        productRequest.size = m_services.tablet ? 20 : 10;
        productRequest.keyword = searchText();
        // Read on the worker into the rows the list holds, without what the layout never lists.
        return m_productRepo.getShownProducts(productRequest, m_services.tablet);
    });
}

void ProductCtrl::onInit() {
    launch(firstLoad(), Loading::Overlay);
    BaseSearchAppbarController::onInit();
}

Action<> ProductCtrl::firstLoad() {
    co_await setUpData();
}

Action<> ProductCtrl::setUpData() {
    // A group load that got no answer (dropped, timed out, not readable) must not leave the
    // products unloaded: the first such error is shown once the other loads are done, unless the
    // products, or on phones the sheet's page after them, failed too (then that one's is shown).
    // A refusal is shown where it comes.
    std::optional<RequestError> groupsFailed;
    try {
        co_await getListAllProductGroup();
    } catch (const RequestError& error) {
        groupsFailed = error;
    }
    if (m_services.tablet) {
        try {
            co_await getListProductGroup(true);
        } catch (const RequestError& error) {
            if (!groupsFailed)
                groupsFailed = error;
        }
        co_await onRefresh();
    } else {
        co_await onRefresh();
        co_await getListProductGroup(true);
    }
    if (groupsFailed)
        throw *groupsFailed;
}

Action<> ProductCtrl::getListAllProductGroup() {
    QList<ProductGroupResponse> groups;
    try {
        groups = (co_await m_groupRepo.getListAllProductGroup()).dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        // Phones show this refusal in the neutral style, tablets as a failure.
        if (m_services.tablet)
            showRefusal(refusal);
        else
            showSnackBar(failureTextOf(refusal.text()), defaultSnackBarMs, std::nullopt);
        co_return;
    }
    m_groupItems->replace(groupEntries(groups, m_services.tablet));
    // Every load of the entries puts the all-products entry back in the dropdown, and the list
    // follows it: the dropdown never reads "all" over one group's products.
    if (productRequest.groupId) {
        showAllProducts();
        co_return;
    }
    setSelectedGroupId(QVariant());
    setSelectedIndex(0);
    markSelected(0);
}

void ProductCtrl::showAllProducts() {
    setChipScrollIndex(0);
    setSelectedGroupId(QVariant());
    setSelectedIndex(0);
    markSelected(0);
    productRequest.groupId.reset();
    m_items->clear();
    refresh();
}

Action<> ProductCtrl::getListProductGroup(bool isRefresh) {
    // An older page never lands on a newer search; the page index moves only when its page came.
    const quint64 generation = isRefresh ? ++m_sheetGeneration : m_sheetGeneration;
    const int page = isRefresh ? 0 : m_groupPage + 1;
    groupRequest.page = page;
    groupRequest.keyword = m_services.tablet ? QString() : sheetSearchText();
    const BaseRequestList request = groupRequest;
    const auto reply = co_await m_groupRepo.getListProductGroup(request);
    if (generation != m_sheetGeneration)
        co_return;
    QList<ProductGroupResponse> groups;
    try {
        groups = reply.dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        // The list stays as it was; the refusal is shown and the caller goes on.
        showRefusal(refusal);
        co_return;
    }
    QList<ProductGroupModel> converted;
    for (const ProductGroupResponse& group : groups)
        converted.append(group.convertProductGroupModel());
    if (isRefresh) {
        m_groupPage = 0;
        m_sheetGroups->replace(converted);
    } else if (!converted.isEmpty()) {
        m_groupPage = page;
        m_sheetGroups->append(converted);
    }
}

void ProductCtrl::markSelected(int index) {
    const auto& rows = m_groupItems->rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const bool selected = i == index;
        if (rows.at(i).isSelected == selected)
            continue;
        ProductGroupModel row = rows.at(i);
        row.isSelected = selected;
        m_groupItems->update(int(i), row);
    }
}

void ProductCtrl::filterProductGroup(int index) {
    const auto& rows = m_groupItems->rows();
    if (index < 0 || index >= rows.size())
        return;
    const std::optional<qint64> id = rows.at(index).id;
    setChipScrollIndex(index == 0 ? 0 : index - 1);
    setSelectedGroupId(id ? QVariant(*id) : QVariant());
    setSelectedIndex(index);
    markSelected(index);
    productRequest.groupId = id;
    m_items->clear();
    refresh();
}

void ProductCtrl::openGroupSheet() {
    launch(openSheet());
}

Action<> ProductCtrl::openSheet() {
    co_await getListProductGroup(true);
    setSheetGroupId(selectedGroupId());
    emit groupSheetRequested();
}

void ProductCtrl::tickSheetGroup(qint64 id) {
    // A tap in the sheet chooses the group at once and the chip strip marks it; only apply
    // filters the list, so a skip leaves the list as it was.
    setSheetGroupId(id);
    setSelectedGroupId(id);
    const auto& rows = m_groupItems->rows();
    int index = -1;
    for (qsizetype i = 1; i < rows.size(); ++i)
        if (rows.at(i).id && *rows.at(i).id == id) {
            index = int(i);
            break;
        }
    markSelected(index);
}

void ProductCtrl::applyGroupSheet() {
    if (sheetGroupId().isValid())
        getFilterGroup(sheetGroupId().toLongLong());
}

void ProductCtrl::searchSheetGroups(const QString& text) {
    setSheetSearchText(text);
    launch(getListProductGroup(true));
}

void ProductCtrl::refreshSheetGroups() {
    launch(getListProductGroup(true));
}

void ProductCtrl::loadMoreSheetGroups() {
    launch(getListProductGroup(false));
}

void ProductCtrl::getFilterGroup(qint64 id) {
    const auto& rows = m_groupItems->rows();
    for (qsizetype i = 1; i < rows.size(); ++i)
        if (rows.at(i).id && *rows.at(i).id == id) {
            filterProductGroup(int(i));
            return;
        }
    // A group made after the entries were loaded has no chip: the list is filtered by it all
    // the same, with no chip marked.
    setSelectedGroupId(id);
    setSelectedIndex(-1);
    markSelected(-1);
    productRequest.groupId = id;
    m_items->clear();
    refresh();
}

void ProductCtrl::openDetail(qint64 id) {
    launch(goToProductDetail(id));
}

Action<> ProductCtrl::goToProductDetail(qint64 id) {
    // No right is named here: the gate refuses only while offline.
    if (!m_services.pass(QString()))
        co_return;
    if (m_services.tablet) {
        emit detailRequested(id);
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    const QVariantMap args = ProductDetailArgs{.id = id}.toArgs();
    co_await m_services.navigator->toNamed(RoutePageProduct::prodDetail, args);
    // Whatever the editor did, the first page comes again with the current keyword and group.
    refresh();
}

bool ProductCtrl::hasCamera() const {
    return m_services.registry && m_services.registry->find<BarcodeScanner>();
}

void ProductCtrl::searchByBarcodeText(const QString& code) {
    if (!code.trimmed().isEmpty())
        launch(findByBarcode(code.trimmed()), Loading::Flag);
}

void ProductCtrl::searchByBarcode() {
    launch(scanAndFind());
}

Action<> ProductCtrl::scanAndFind() {
    auto* scanner = m_services.registry ? m_services.registry->find<BarcodeScanner>() : nullptr;
    if (!scanner)
        co_return;
    QString code;
    bool failed = false;
    try {
        code = co_await scanner->scanBarcode(kmt::tr(QStringLiteral("productDetail_lineColor")),
                                             kmt::tr(QStringLiteral("productDetail_cancel")));
    } catch (const BarcodeScanError&) {
        failed = true;
    }
    // A scanner that failed or an empty answer sends nothing; a cancelled scan's answer does not
    // end the search, it is looked up like any code.
    if (failed || code.trimmed().isEmpty())
        co_return;
    launch(findByBarcode(code), Loading::Flag);
}

Action<> ProductCtrl::findByBarcode(QString code) {
    // The hit replaces whatever page is on its way.
    const PageTicket ticket = beginRefresh();
    const auto reply = co_await m_productRepo.getProductByBarCode(code);
    if (!isCurrentPage(ticket))
        co_return;
    // A product in the answer is shown, whatever its code or default flag.
    if (reply.data) {
        acceptPage(ticket);
        m_items->replace({reply.data->mapToProductListModel()});
        co_return;
    }
    // No product holds the code: the list comes back and the server says why, green when it
    // answered with success, red when it refused.
    bool answered = true;
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        answered = false;
    }
    m_items->clear();
    co_await onRefresh();
    // An answer that found nothing and says nothing is a miss, not a failure of the system.
    const QString said = answered && reply.reason.isEmpty() ? QStringLiteral("product_notFoundProduct")
                                                            : failureTextOf(reply.reason);
    showSnackBar(said, defaultSnackBarMs, answered);
}

} // namespace kmt::product

#include "moc_product_ctrl.cpp"
