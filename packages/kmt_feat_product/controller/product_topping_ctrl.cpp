/*
 * Drives a paged list of topping groups and the form that creates, edits and deletes one group. On
 * tablets the list passes the chosen id to the form in the pane beside it; on phones it pushes the
 * form as a page and reloads once that page is left. The product sheet edits a working selection,
 * which replaces the group's products only when the user confirms. A create or delete whose answer
 * was lost is first looked up on the server, and what is found there decides whether it is sent
 * again. After a successful save the list reloads and the form goes back to empty create mode.
 */
#include "kmt_feat_product/controller/product_topping_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_product/controller/pick_rows.h"
#include "kmt_feat_product/routes/route_page_product.h"

#include <algorithm>

namespace kmt::product {

namespace {

// Compares by id alone: the same product reaches the form as separate copies, from the group's
// detail and from the sheet's pages.
bool holdsProduct(const QList<ProductItemResponseList>& products, qint64 id) {
    return std::any_of(products.begin(), products.end(),
                       [id](const ProductItemResponseList& product) { return product.id == id; });
}

// Gives 0 when there is no app info or the user has no company, so a request can be built either
// way.
qint64 companyOf(const ProductServices& services) {
    return services.appInfor ? services.appInfor->lastUser.comId.value_or(0) : 0;
}

// What a save's snack bar says: the server's first message, else its reason, else a plain
// success text.
QString savedText(const BaseResponsePos<QJsonValue>& reply) {
    // Only the first message is looked at; when its text is empty the reason is used, even if
    // later messages have text.
    if (!reply.message.isEmpty() && !reply.message.first().message.isEmpty())
        return reply.message.first().message;
    if (!reply.reason.isEmpty())
        return reply.reason;
    return kmt::tr(QStringLiteral("label_success"));
}

} // namespace

// ---- the list ------------------------------------------------------------------------------

ProductToppingCtrlImp::ProductToppingCtrlImp(ProductServices services, QObject* parent)
    : ProductToppingCtrl(services.request, parent), m_services(services),
      m_productToppingRepository(services.request, this) {
    // The company is read once, when the controller is made; page and keyword are filled in again
    // for each page asked.
    getAllRequest.comId = companyOf(services);
    // The list has no end: every pull at its end asks the next page, also past an empty one.
    setEachPullAsksNextPage(true);
    // The search text is read when a page is asked, so a changed search needs no new list, only a
    // refresh.
    m_items = makePagedList<ToppingGroupGetAllResponse>([this](int page) {
        getAllRequest.page = page;
        getAllRequest.keyword = searchText();
        return m_productToppingRepository.getListToppingWithPaging(getAllRequest);
    });
}

void ProductToppingCtrlImp::onInit() {
    refresh();
    ProductToppingCtrl::onInit();
}

// An id of 0 or below means a new group: openDetail(0) gives an empty form, openDetail(7) shows
// group 7.
void ProductToppingCtrlImp::openDetail(qint64 id) {
    launch(goToToppingGroupDetail(id > 0 ? std::optional<qint64>(id) : std::nullopt));
}

Action<> ProductToppingCtrlImp::goToToppingGroupDetail(std::optional<qint64> id) {
    // The tablet's form already stands beside the list, so it is refilled in place and nothing is
    // awaited. The pane reloads this list itself after a save or delete. m_detail is a QPointer:
    // once the pane is destroyed it reads as null and the tap does nothing.
    if (m_services.tablet) {
        if (m_detail)
            m_detail->showGroup(id);
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    const QVariantMap args = ToppingDetailArgs{id}.toArgs();
    // Suspends until the form's page is left. The list reloads whatever the page returned, so it
    // also shows changes after a plain back.
    co_await m_services.navigator->toNamed(RoutePageProduct::productToppingDetail, args);
    refresh();
}

// ---- the form ------------------------------------------------------------------------------

ProductToppingDetailCtrlImp::ProductToppingDetailCtrlImp(ProductServices services,
                                                         std::optional<qint64> routeId, QObject* parent)
    : ProductToppingDetailCtrl(services.request, parent), m_services(services),
      m_productRepo(services.request, this), m_toppingRepository(services.request, this), m_routeId(routeId) {
    // Stays true for a group from the route as well: editMode() and updateId() look at m_routeId
    // first, and here only showGroup() turns the flag off.
    setIsCreate(true);
    toppingGroupId = routeId;
    // The sheet lists 20 products a page on tablets, 10 on phones.
    productListRequest.size = services.tablet ? 20 : 10;
    // Nor has the sheet's product list: every pull at its end asks the next page.
    setEachPullAsksNextPage(true);
    m_rows = makeListItem<PickRow>();
}

void ProductToppingDetailCtrlImp::onInit() {
    // Only a form opened with a route id loads by itself; the pane's form waits for showGroup().
    if (m_routeId)
        launch(getToppingDetail(m_routeId), Loading::Overlay);
    ProductToppingDetailCtrl::onInit();
}

bool ProductToppingDetailCtrlImp::editMode() const {
    return m_routeId.has_value() || !isCreate();
}

bool ProductToppingDetailCtrlImp::canDelete() const {
    return editMode() && updateId().has_value();
}

// Names are trimmed for the chips only. listToppingProduct keeps them as received, and
// importData() sends those.
QVariantList ProductToppingDetailCtrlImp::toppingProductRows() const {
    QVariantList out;
    for (const ProductItemResponseList& product : listToppingProduct)
        out.append(QVariantMap{{QStringLiteral("id"), product.id},
                               {QStringLiteral("name"), product.name.trimmed()}});
    return out;
}

QVariantList ProductToppingDetailCtrlImp::productLinkRows() const {
    QVariantList out;
    for (const ProductItemResponseList& product : listProductLink)
        out.append(QVariantMap{{QStringLiteral("id"), product.id},
                               {QStringLiteral("name"), product.name},
                               {QStringLiteral("imageUrl"), product.imageUrl},
                               {QStringLiteral("salePrice"), product.salePrice}});
    return out;
}

// The reset comes first: it clears the previous group's values and outdates a load still under
// way, so a late answer cannot fill the form over the new group. Without an id the form simply
// stays empty in create mode.
void ProductToppingDetailCtrlImp::showGroup(std::optional<qint64> id) {
    resetForm();
    toppingGroupId = id;
    setIsCreate(!id.has_value());
    emit formChanged();
    if (id)
        launch(getToppingDetail(id), Loading::Overlay);
}

// m_routeId is not touched, so a form opened from the route still has its group's id after a
// reset.
void ProductToppingDetailCtrlImp::resetForm() {
    // Makes a load in flight stale: getToppingDetail() compares its own number with this one after
    // its wait.
    ++m_loadGeneration;
    setIsCreate(true);
    toppingGroupId.reset();
    setNameText(QString());
    setRequiredOptional(false);
    listSelectedProduct.clear();
    listProductLink.clear();
    listToppingProduct.clear();
    emit formChanged();
}

Action<> ProductToppingDetailCtrlImp::getToppingDetail(std::optional<qint64> id) {
    if (!id)
        co_return;
    // For example, from 0, showGroup(5) resets to 1 and loads as 2; showGroup(8) then takes 3 and
    // 4. When the answer for group 5 arrives, 2 no longer equals 4 and it is dropped.
    const quint64 generation = ++m_loadGeneration;
    const auto reply = co_await m_toppingRepository.getToppingGroupById(*id);
    // A group tapped before the previous one arrived, or a reset meanwhile, wins.
    if (generation != m_loadGeneration)
        co_return;
    ToppingGroupModelResponse group;
    try {
        group = reply.dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        // A reply without the group says why; the form stays as it was.
        showRefusalReason(refusal);
        co_return;
    }
    // Absent values become an empty name and an unset switch, so nothing shown before remains
    // mixed with this group.
    setNameText(group.name.value_or(QString()));
    setRequiredOptional(group.requiredOptional.value_or(false));
    listToppingProduct = group.products;
    listProductLink = group.productLinks;
    emit formChanged();
}

// ---- the product sheet ---------------------------------------------------------------------

void ProductToppingDetailCtrlImp::onTapProduct() {
    launch(openProductSheet());
}

// The old search, rows and ticks are cleared before the sheet is requested, so it does not open on
// the results of the last visit.
Action<> ProductToppingDetailCtrlImp::openProductSheet() {
    clearSearch();
    listedProducts.clear();
    showRows();
    // The sheet starts from the group's products; the rows are ticked from them as they arrive.
    listSelectedProduct = listToppingProduct;
    emit sheetRequested();
    // Awaited directly instead of being launched, because the mapping below needs the first page
    // in listedProducts.
    co_await onRefresh();
    mapToBottomSheet();
}

Action<> ProductToppingDetailCtrlImp::onRefresh() {
    co_await getListProduct(beginRefresh());
}

Action<> ProductToppingDetailCtrlImp::onLoadMore() {
    co_await getListProduct(beginLoadMore());
}

// Works on a copy of the query. productListRequest.page moves on only when the page has arrived;
// without a result, the rows and the page number stay as they were.
Action<> ProductToppingDetailCtrlImp::getListProduct(PageTicket ticket) {
    ProductRequestList query = productListRequest;
    query.page = ticket.page;
    query.keyword = searchText();
    query.isTopping = true;
    std::optional<QList<ProductItemResponseList>> products =
        co_await takePage<ProductItemResponseList>(ticket, m_productRepo.getListProduct(query));
    if (!products)
        co_return;
    productListRequest.page = ticket.page;
    // Page 0 starts the list over and replaces the rows; later pages are added after them.
    if (ticket.page == 0)
        listedProducts = std::move(*products);
    else
        listedProducts.append(*products);
    // Ticks are set anew on the whole list from the working selection, so a product picked under
    // one search is ticked again when another search brings it up.
    for (ProductItemResponseList& product : listedProducts)
        product.isSelected = holdsProduct(listSelectedProduct, product.id);
    showRows();
}

// Rows are built in the order of listedProducts. selectProduct() relies on this: it uses a row's
// index directly as an index into that list.
void ProductToppingDetailCtrlImp::showRows() {
    QList<PickRow> rows;
    rows.reserve(listedProducts.size());
    for (const ProductItemResponseList& product : std::as_const(listedProducts)) {
        PickRow row;
        row.id = product.id;
        row.name = product.name;
        row.imageUrl = product.imageUrl;
        row.salePrice = product.salePrice;
        row.isSelected = product.isSelected;
        rows.append(row);
    }
    syncPickRows(m_rows, std::move(rows));
}

// Copies from the group to the sheet, the opposite way to mapFromBottomSheet(). Both the ticks and
// the working selection are overwritten with the group's products.
void ProductToppingDetailCtrlImp::mapToBottomSheet() {
    for (ProductItemResponseList& product : listedProducts)
        product.isSelected = holdsProduct(listToppingProduct, product.id);
    listSelectedProduct = listToppingProduct;
    showRows();
}

// The row's tick and listSelectedProduct must change together: the ticks are rebuilt from that
// list at the next page, and the confirm takes the list, not the ticks.
void ProductToppingDetailCtrlImp::selectProduct(int index) {
    if (index < 0 || index >= listedProducts.size())
        return;
    ProductItemResponseList& product = listedProducts[index];
    product.isSelected = !product.isSelected;
    const qint64 id = product.id;
    if (product.isSelected) {
        // Appended only when its id is absent, so one product is not picked twice.
        if (!holdsProduct(listSelectedProduct, id))
            listSelectedProduct.append(product);
    } else {
        listSelectedProduct.removeIf([id](const ProductItemResponseList& picked) { return picked.id == id; });
    }
    showRows();
}

// Clears only what is loaded in the sheet. With products 1, 2 and 3 picked and a search listing 2
// and 3, product 1 stays picked; so does a picked product on a page not loaded yet.
void ProductToppingDetailCtrlImp::funcUnselectAll() {
    QList<qint64> listed;
    for (ProductItemResponseList& product : listedProducts) {
        product.isSelected = false;
        listed.append(product.id);
    }
    // Products the search hides stay in the group.
    listSelectedProduct.removeIf(
        [&listed](const ProductItemResponseList& picked) { return listed.contains(picked.id); });
    showRows();
}

// The confirming step. Taps in the sheet leave listToppingProduct alone, so a sheet closed in
// another way leaves the group's products unchanged. Emptying the working selection loses nothing,
// as openProductSheet() fills it again.
void ProductToppingDetailCtrlImp::mapFromBottomSheet() {
    listToppingProduct = listSelectedProduct;
    listSelectedProduct.clear();
    emit formChanged();
    emit sheetCloseRequested();
}

// The index is that of a chip: toppingProductRows() makes one chip per product, in the same order.
void ProductToppingDetailCtrlImp::removeToppingProduct(int index) {
    if (index < 0 || index >= listToppingProduct.size())
        return;
    listToppingProduct.removeAt(index);
    emit formChanged();
}

// ---- saving --------------------------------------------------------------------------------

void ProductToppingDetailCtrlImp::importData() {
    QList<ToppingGroupProduct> products;
    for (const ProductItemResponseList& product : std::as_const(listToppingProduct)) {
        ToppingGroupProduct entry;
        entry.id = product.id;
        entry.name = product.name;
        products.append(entry);
    }
    // Starts from a blank request so nothing of an earlier save is carried along. The id is not
    // set here; saveToppingGroup() adds it after this call.
    toppingGroupRequest = ToppingGroupModelRequest();
    toppingGroupRequest.products = products;
    toppingGroupRequest.comId = companyOf(m_services);
    // No field is checked: an empty name goes as an empty text and the server answers.
    toppingGroupRequest.name = nameText().trimmed();
    toppingGroupRequest.requiredOptional = requiredOptional();
}

// toppingGroupId counts only outside create mode. An empty answer turns the save into a create and
// leaves canDelete() false.
std::optional<qint64> ProductToppingDetailCtrlImp::updateId() const {
    if (m_routeId)
        return m_routeId;
    if (!isCreate())
        return toppingGroupId;
    return std::nullopt;
}

void ProductToppingDetailCtrlImp::importToppingGroup(bool isBottomSheet) {
    launchExclusive(QStringLiteral("save"), saveToppingGroup(isBottomSheet), Loading::Overlay);
}

Action<> ProductToppingDetailCtrlImp::saveToppingGroup(bool isBottomSheet) {
    importData();
    const std::optional<qint64> id = updateId();
    toppingGroupRequest.id = id;
    // A copy of its own, since toppingGroupRequest is a shared member that another importData()
    // could rewrite while the calls below are awaited.
    const ToppingGroupModelRequest body = toppingGroupRequest;
    BaseResponsePos<QJsonValue> reply;
    if (id) {
        reply = co_await m_toppingRepository.editToppingGroup(body);
        // The quick-creation sheet only makes new groups, so an edit must not lead saved() to emit
        // sheetDone().
        isBottomSheet = false;
    } else {
        // A create has no id to be told apart by, so all of them share one key. Whether the form
        // still holds the lost group is decided further down by comparing values.
        const QString key = QStringLiteral("create");
        // The last create got no answer: the server may hold the group, and this one would make a
        // second. Found while the form still holds it, it is done; else this form is sent.
        if (const std::optional<SentToppingGroup> kept = m_unanswered.pending(key)) {
            const WriteFate fate = co_await m_unanswered.settle(key, createFateOf(*kept));
            if (fate == WriteFate::Unknown) {
                showSnackBar(kmt::tr(QStringLiteral("productTopping_saveStateUnknown")), defaultSnackBarMs,
                             false);
                co_return;
            }
            // Finishing without sending is right only while the form asks for the same group. If
            // the lost create was named "Size" and the form now says "Size L", the code goes on
            // and sends the new one.
            if (fate == WriteFate::Taken && kept->request.name == body.name &&
                kept->request.requiredOptional == body.requiredOptional) {
                saved(kmt::tr(QStringLiteral("productTopping_saveFoundOnServer")), isBottomSheet);
                co_return;
            }
        }
        // The groups already of that name: none of them is ever taken for this one.
        SentToppingGroup sent;
        sent.request = body;
        const QString name = body.name.value_or(QString());
        // Has to be read before the create goes out. If groups 3 and 9 were listed before and 3, 9
        // and 12 are listed later, only 12 can be the group this create made.
        sent.heldBefore = co_await heldBeforeSend(groupsNamed(name));
        reply =
            co_await m_unanswered.send(key, std::move(sent), m_toppingRepository.createToppingGroup(body));
    }
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // The form and its mode stay; the server's text says why.
        showRefusal(refusal);
        co_return;
    }
    saved(savedText(reply), isBottomSheet);
}

void ProductToppingDetailCtrlImp::saved(const QString& text, bool isBottomSheet) {
    // The topping tab's list: the pane's, else the one registered on the phones' management
    // page, which a form opened from the product editor's quick add has not been given.
    if (ProductToppingCtrl* list = toppingTab())
        list->refresh();
    // On phones the text is also the page's result. On tablets only a quick-creation sheet has
    // something to close; the pane just empties.
    if (!m_services.tablet) {
        if (m_services.navigator)
            m_services.navigator->back(text);
    } else if (isBottomSheet) {
        emit sheetDone();
    }
    resetForm();
    showSnackBar(text, defaultSnackBarMs, true);
}

// Reads up to 10 pages of 50, so 500 groups at most. An empty name searches without a keyword,
// which is how deleteFateOf() uses it.
Action<QList<ToppingGroupGetAllResponse>> ProductToppingDetailCtrlImp::groupsNamed(QString name) {
    constexpr int lookupPageSize = 50;
    constexpr int maxPages = 10;
    ToppingGroupGetAllRequest query;
    query.comId = companyOf(m_services);
    query.size = lookupPageSize;
    query.keyword = name;
    co_return co_await allPages<ToppingGroupGetAllResponse>(
        query, maxPages, [this](const auto& q) { return m_toppingRepository.getListToppingWithPaging(q); });
}

// Takes the sent group by value: the coroutine can be resumed after the caller's object has
// changed or gone, so it needs its own copy.
Action<WriteFate> ProductToppingDetailCtrlImp::createFateOf(SentToppingGroup sent) {
    const QString name = sent.request.name.value_or(QString());
    const QList<ToppingGroupGetAllResponse> groups = co_await groupsNamed(name);
    const ToppingGroupModelRequest& asked = sent.request;
    // The keyword search can also return longer names, so the whole name is compared. The name
    // sent was already trimmed by importData(), hence only the server's is trimmed here. A switch
    // that was not sent counts as off.
    const auto holds = [&asked, &name](const ToppingGroupGetAllResponse& group) {
        return group.name.trimmed() == name &&
               group.requiredOptional == asked.requiredOptional.value_or(false);
    };
    co_return recordFate(newRecordHolding(groups, sent.heldBefore, holds).has_value());
}

Action<WriteFate> ProductToppingDetailCtrlImp::deleteFateOf(qint64 id) {
    // Every group, whatever its name now: another till may have renamed it.
    const QList<ToppingGroupGetAllResponse> groups = co_await groupsNamed(QString());
    co_return deleteFateAmong(groups, id);
}

// Null when neither list exists, so the result must be checked before use.
ProductToppingCtrl* ProductToppingDetailCtrlImp::toppingTab() const {
    if (m_list)
        return m_list.data();
    return m_services.registry ? m_services.registry->find<ProductToppingCtrl>() : nullptr;
}

void ProductToppingDetailCtrlImp::deleteToppingGroup() {
    if (!canDelete() || !feedback())
        return;
    // The dialog can be answered after the form is gone; the QPointer is null by then and the
    // confirmation does nothing.
    QPointer<ProductToppingDetailCtrlImp> self(this);
    feedback()->showDialogConfirm(
        QStringLiteral("productTopping_confirmDelete"), QStringLiteral("productTopping_delete"),
        [self] {
            if (self)
                self->launchExclusive(QStringLiteral("delete"), self->deleteConfirmed(), Loading::Overlay);
        },
        {}, QStringLiteral("label_cancel"));
}

Action<> ProductToppingDetailCtrlImp::deleteConfirmed() {
    // Read when the user confirms, not when the dialog opens: a form that has returned to create
    // mode by then has no id, and nothing is sent.
    const std::optional<qint64> id = updateId();
    if (!id)
        co_return;
    // Keyed by group, so an unanswered delete of group 5 ("delete:5") does not affect a delete of
    // group 8.
    const QString key = QStringLiteral("delete:%1").arg(*id);
    // Sent before and never answered: a group the server no longer lists is deleted, and the
    // delete sent again would be refused for it ("Không tìm thấy nhóm bán kèm").
    WriteFate fate = WriteFate::NotTaken;
    if (m_unansweredDeletes.isPending(key)) {
        fate = co_await m_unansweredDeletes.settle(key, deleteFateOf(*id));
        if (fate == WriteFate::Unknown) {
            showSnackBar(kmt::tr(QStringLiteral("productTopping_deleteStateUnknown")), defaultSnackBarMs,
                         false);
            co_return;
        }
    }
    // Stays empty when the group is found already gone; the text is then chosen by the fate and
    // not from this reply.
    BaseResponsePos<QJsonValue> reply;
    // NotTaken is also the starting value, so a first delete and a lost one whose group is still
    // listed are both sent here.
    if (fate == WriteFate::NotTaken) {
        reply = co_await m_unansweredDeletes.send(key, *id, m_toppingRepository.deleteToppingGroup(*id));
        try {
            reply.throwIfRefused();
        } catch (const ResponseRefused& refusal) {
            showRefusalReason(refusal);
            co_return;
        }
    }
    // Found gone, it is said in the server's own words for a delete.
    const QString text = fate == WriteFate::Taken ? kmt::tr(QStringLiteral("productTopping_deleteSuccess"))
                         : reply.reason.isEmpty() ? kmt::tr(QStringLiteral("productDetail_deleteSuccess"))
                                                  : reply.reason;
    // The tablet's pane stays open, so it reloads its list and empties itself. On phones the page
    // is left, and goToToppingGroupDetail() refreshes the list when it resumes.
    if (m_services.tablet) {
        if (m_list)
            m_list->refresh();
        resetForm();
    } else if (m_services.navigator) {
        m_services.navigator->back(text);
    }
    showSnackBar(text, defaultSnackBarMs, true);
}

} // namespace kmt::product

#include "moc_product_topping_ctrl.cpp"
