/*
 * Keeps three lists apart: the toppings offered by the server, the pending picks of the sheet, and
 * the toppings attached to the product. A tap on the topping field reloads the offer with an empty
 * search, copies the attached entries into the pending picks, then asks for the sheet, or offers
 * creation when there is nothing to pick. Ticks change only the pending picks, and applying them
 * replaces the attached list. After a quick creation the offer is loaded again, with the pending
 * picks still ticked.
 */
#include "kmt_feat_product/controller/topping_of_product_ctrl.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_feat_product/controller/pick_rows.h"
#include "kmt_feat_product/controller/product_topping_ctrl.h"
#include "kmt_feat_product/routes/route_page_product.h"

#include <algorithm>

namespace kmt::product {

namespace {

// Two entries without an id compare equal here, since empty optionals are equal.
bool holdsTopping(const QList<ToppingOfProductResponseList>& toppings, const std::optional<qint64>& id) {
    return std::any_of(toppings.begin(), toppings.end(),
                       [&](const ToppingOfProductResponseList& topping) { return topping.id == id; });
}

} // namespace

ToppingOfProductCtrlImp::ToppingOfProductCtrlImp(ProductServices services, QObject* parent)
    : ToppingOfProductCtrl(services.request, parent), m_services(services),
      m_toppingRepository(services.request, this) {
    m_rows = makeListItem<PickRow>();
    setCanLoadMore(false);
}

// Chips keep the order of listToppingOfProduct, because removeTopping takes a position in that
// list.
QVariantList ToppingOfProductCtrlImp::toppingChips() const {
    QVariantList out;
    for (const ToppingOfProductResponseList& topping : listToppingOfProduct)
        out.append(QVariantMap{{QStringLiteral("id"), topping.id.value_or(0)},
                               {QStringLiteral("name"), topping.name.value_or(QString()).trimmed()}});
    return out;
}

ProductToppingDetailCtrl* ToppingOfProductCtrlImp::quickAddForm() const {
    return m_form;
}

// m_form is a QPointer: it turns null by itself when the form is destroyed, and no
// quickAddFormChanged is sent then.
void ToppingOfProductCtrlImp::setQuickAddForm(ProductToppingDetailCtrl* form) {
    if (m_form == form)
        return;
    m_form = form;
    emit quickAddFormChanged();
}

// The first entry of an id wins and order is kept: ids 4, 7, 4 become 4, 7.
void ToppingOfProductCtrlImp::getToppingOfProduct(const QList<ToppingOfProductResponseList>& toppings) {
    listToppingOfProduct.clear();
    for (const ToppingOfProductResponseList& topping : toppings)
        if (!holdsTopping(listToppingOfProduct, topping.id))
            listToppingOfProduct.append(topping);
    emit toppingsChanged();
}

void ToppingOfProductCtrlImp::reset() {
    listToppingOfProduct.clear();
    listToppingSelected.clear();
    emit toppingsChanged();
}

Action<> ToppingOfProductCtrlImp::onRefresh() {
    co_await getListTopping();
}

Action<> ToppingOfProductCtrlImp::getListTopping() {
    const PageTicket ticket = beginRefresh();
    toppingRequest.id = productId;
    toppingRequest.keyword = searchText();
    // A local copy, because toppingRequest is a member that another reload may rewrite while this
    // one is suspended.
    const ToppingOfProductRequestList query = toppingRequest;
    std::optional<QList<ToppingOfProductResponseList>> offered =
        co_await takePage<ToppingOfProductResponseList>(ticket, m_toppingRepository.getListTopping(query));
    // Without a page the earlier offer and its rows stay as they were.
    if (!offered)
        co_return;
    listTopping = std::move(*offered);
    // While a selection is pending, the reloaded offer shows its ticks.
    for (ToppingOfProductResponseList& topping : listTopping)
        topping.isSelected = holdsTopping(listToppingSelected, topping.id);
    showRows();
}

// Rows follow listTopping one to one, so a row index is also an index into that list. Call it
// after any change to listTopping or its ticks, as the model holds copies.
void ToppingOfProductCtrlImp::showRows() {
    QList<PickRow> rows;
    rows.reserve(listTopping.size());
    for (const ToppingOfProductResponseList& topping : std::as_const(listTopping)) {
        PickRow row;
        row.id = topping.id.value_or(0);
        row.name = topping.name.value_or(QString());
        row.imageUrl = topping.imageUrl.value_or(QString());
        row.salePrice = topping.salePrice.value_or(0);
        row.isSelected = topping.isSelected;
        rows.append(row);
    }
    syncPickRows(m_rows, std::move(rows));
}

Action<> ToppingOfProductCtrlImp::getInitialListTopping() {
    // Must come first: getListTopping reads the search text as its keyword.
    clearSearch();
    co_await getListTopping();
}

// Drops picks left from an unapplied sheet. Attached entries that the offer lacks still enter the
// pending list, so applying the sheet does not lose them.
void ToppingOfProductCtrlImp::mapSelectedToBottomSheet() {
    for (ToppingOfProductResponseList& topping : listTopping)
        topping.isSelected = holdsTopping(listToppingOfProduct, topping.id);
    listToppingSelected = listToppingOfProduct;
    showRows();
}

void ToppingOfProductCtrlImp::onTapTopping() {
    launch(openSheet());
}

Action<> ToppingOfProductCtrlImp::openSheet() {
    co_await getInitialListTopping();
    // Runs after the reload, which sets ticks from the old pending picks; this replaces them with
    // the attached entries.
    mapSelectedToBottomSheet();
    if (!listTopping.isEmpty()) {
        emit sheetRequested();
        co_return;
    }
    if (!feedback())
        co_return;
    // The dialog's callback may run after this controller is gone, hence the guarded pointer.
    QPointer<ToppingOfProductCtrlImp> self(this);
    feedback()->showDialogConfirm(
        QStringLiteral("productDetail_messageCreateTopping"), QStringLiteral("productDetail_accept"),
        [self] {
            if (self)
                self->onTapQuickAddTopping(false);
        },
        {}, QStringLiteral("label_cancel"));
}

void ToppingOfProductCtrlImp::chooseToppingBottomSheet(int index) {
    if (index < 0 || index >= listTopping.size())
        return;
    ToppingOfProductResponseList& topping = listTopping[index];
    topping.isSelected = !topping.isSelected;
    if (topping.isSelected) {
        // Keeps an id from entering the pending list twice.
        if (!holdsTopping(listToppingSelected, topping.id))
            listToppingSelected.append(topping);
    } else {
        const std::optional<qint64> id = topping.id;
        listToppingSelected.removeIf(
            [&](const ToppingOfProductResponseList& picked) { return picked.id == id; });
    }
    showRows();
}

void ToppingOfProductCtrlImp::unSelectAllToppingGroup() {
    for (ToppingOfProductResponseList& topping : listTopping)
        topping.isSelected = false;
    // Entries the search hides go too.
    listToppingSelected.clear();
    showRows();
}

// Replaces the whole attached list, so an entry unticked in the sheet is detached here.
void ToppingOfProductCtrlImp::mapFromBottomSheet() {
    listToppingOfProduct = listToppingSelected;
    listToppingSelected.clear();
    emit toppingsChanged();
    emit sheetCloseRequested();
}

void ToppingOfProductCtrlImp::removeTopping(int index) {
    if (index < 0 || index >= listToppingOfProduct.size())
        return;
    listToppingOfProduct.removeAt(index);
    emit toppingsChanged();
}

void ToppingOfProductCtrlImp::onTapQuickAddTopping(bool callFromToppingListBottomSheet) {
    launch(quickAdd(callFromToppingListBottomSheet));
}

// On a tablet this only asks for the form's sheet, and quickAddClosed does the rest; elsewhere the
// coroutine itself continues after the awaited navigation. With false, the picking sheet is not
// open yet and has to be requested afterwards.
Action<> ToppingOfProductCtrlImp::quickAdd(bool callFromToppingListBottomSheet) {
    if (m_form)
        m_form->resetForm();
    if (m_services.tablet) {
        if (!m_form)
            co_return;
        m_reopenAfterQuickAdd = !callFromToppingListBottomSheet;
        emit quickAddSheetRequested();
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    const QVariantMap args = ToppingDetailArgs{}.toArgs();
    co_await m_services.navigator->toNamed(RoutePageProduct::productToppingDetail, args);
    if (!callFromToppingListBottomSheet)
        emit sheetRequested();
    co_await getInitialListTopping();
}

void ToppingOfProductCtrlImp::quickAddClosed() {
    if (m_reopenAfterQuickAdd)
        emit sheetRequested();
    // Cleared so that a later close does not request the picking sheet again.
    m_reopenAfterQuickAdd = false;
    launch(getInitialListTopping());
}

} // namespace kmt::product

#include "moc_topping_of_product_ctrl.cpp"
