/*
 * Runs the form of one processing area from loading through editing to saving or deleting. The
 * selected area sets the mode: with one the form updates or deletes it, without one it creates.
 * Loading shows the values already at hand first, then fetches the detail, which fills both the
 * edited product list and the untouched copy that unsaved changes are measured against. The shown
 * rows are derived from the edited list and the search text. Writes pass a permission gate and
 * local checks, then run as coroutines that first settle an earlier write whose answer was lost,
 * so that it is not blindly repeated.
 */
#include "kmt_feat_processing_area/processing_area_detail/controller/processing_area_detail_ctrl.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_processing_area/processing_area/controller/processing_area_ctrl.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/add_product_ctrl.h"

#include <QSet>

namespace kmt::processing_area {

namespace {

// Shared by the save and the delete, so that while one of them runs the other cannot start.
const QString writeKey = QStringLiteral("write");

} // namespace

// ---- ProcessingAreaDetailCtrl ------------------------------------------------------------------

ProcessingAreaDetailCtrl::ProcessingAreaDetailCtrl(BaseRequest* request, QObject* parent)
    : BaseSearchAppbarController(request, parent), m_nameController(new TextEditingController(this)) {
    // These match what resetController puts back, so a fresh form and an emptied one start alike.
    // Paging is off because the detail reply brings the products in one go and onLoadMore does
    // nothing.
    setAreaStatus(int(AreaStatusEnum::active));
    setAreaSetting(int(AreaSettingEnum::printer));
    setCanLoadMore(false);
}

// ---- ProcessingAreaDetailCtrlImp ---------------------------------------------------------------

ProcessingAreaDetailCtrlImp::ProcessingAreaDetailCtrlImp(ProcessingAreaServices services,
                                                         std::optional<AreaModel> area,
                                                         bool showDefaultScreen, QObject* parent)
    : ProcessingAreaDetailCtrl(services.request, parent), m_services(services),
      m_repository(services.request, this), m_argument(std::move(area)),
      m_argumentDefaultScreen(showDefaultScreen) {
    m_tablet = services.tablet;
    m_shown = makeListItem<ProductAreaModel>();
    // The picker lives with the form (started and closed with it); each opening of its sheet
    // starts it over from the form's products.
    m_pickerImp = new AddProductProcessingAreaCtrlImp(services, this);
    m_picker = adoptPane(m_pickerImp);
    // The name is checked again on typing only once an error is showing. An untouched form
    // therefore shows no error before the first save attempt, and the error goes away as soon as
    // the name passes.
    connect(m_nameController, &TextEditingController::textChanged, this, [this] {
        if (!nameError().isEmpty())
            validateForm();
    });
}

// The pane is held through a QPointer: if it is destroyed first, processingAreaCtrl sees null and
// falls back to the registry.
void ProcessingAreaDetailCtrlImp::setListPane(ProcessingAreaCtrl* list) {
    m_list = list;
}

// Callers must check for null, as there may be neither a pane nor a registry.
ProcessingAreaCtrl* ProcessingAreaDetailCtrlImp::processingAreaCtrl() const {
    if (m_list)
        return m_list;
    // Phones: the form is a page of its own over the list's page, which it finds by type.
    return m_services.registry ? m_services.registry->find<ProcessingAreaCtrl>() : nullptr;
}

void ProcessingAreaDetailCtrlImp::onInit() {
    ProcessingAreaDetailCtrl::onInit();
    if (m_services.tablet)
        setShowDefaultScreen(m_argumentDefaultScreen);
    // Offline the argument is not loaded: the form stays empty, as for a new area.
    if (m_argument && !m_services.isOffline()) {
        // The selection has to be set before mapDataToUI, which ignores an area whose id is not
        // the selected one. The argument's own values are shown at once and the products follow
        // with the fetch.
        m_selectedArea = m_argument;
        setHasArea(true);
        mapDataToUI(m_selectedArea);
        launch(fetchAreaDetail(), Loading::Flag);
    }
}

// The new selection is stored before the form is emptied and filled, so a detail reply still on
// its way for the former area no longer matches and is dropped.
void ProcessingAreaDetailCtrlImp::selectArea(std::optional<AreaModel> area) {
    m_selectedArea = std::move(area);
    setHasArea(m_selectedArea.has_value());
    setShowDefaultScreen(false);
    resetController();
    if (m_selectedArea) {
        mapDataToUI(m_selectedArea);
        launch(fetchAreaDetail(), Loading::Flag);
    }
}

void ProcessingAreaDetailCtrlImp::resetController() {
    // The name is cleared before its error: a text change while an error is showing runs
    // validateForm, which would set the error again for the empty name.
    m_nameController->clear();
    setNameError(QString());
    setAreaStatus(int(AreaStatusEnum::active));
    setAreaSetting(int(AreaSettingEnum::printer));
    clearSearch();
    m_listProductOfArea.clear();
    m_shown->clear();
}

// Fills the form from an area, leaving alone the fields the area does not carry. Products are
// appended, not replaced, so a caller that passes some must empty the list first, as
// fetchAreaDetail does.
void ProcessingAreaDetailCtrlImp::mapDataToUI(const std::optional<AreaModel>& area,
                                              const QList<ProductAreaModel>& products) {
    // Ids are compared as optionals: area 7 against selected area 9 is ignored, while no area
    // against no selection counts as a match and goes on.
    const std::optional<qint64> given = area ? std::optional<qint64>(area->id) : std::nullopt;
    const std::optional<qint64> selected =
        m_selectedArea ? std::optional<qint64>(m_selectedArea->id) : std::nullopt;
    if (given != selected)
        return;
    if (area && area->name)
        m_nameController->setText(*area->name);
    if (area && area->active)
        setAreaStatus(int(*area->active));
    if (area && area->setting)
        setAreaSetting(int(*area->setting));
    m_listProductOfArea.append(products);
    // Runs even when no products were given, so the shown rows follow the list in either case.
    filterListProduct();
}

// Loads the selected area's products and makes them the new baseline. For a new area or offline it
// ends without touching the form.
Action<> ProcessingAreaDetailCtrlImp::fetchAreaDetail() {
    if (m_services.isOffline() || !m_selectedArea)
        co_return;
    // Kept from before the wait, as the selection can change during it. If area 7 was asked for
    // and 9 is selected when the reply comes, the reply is dropped.
    const qint64 asked = m_selectedArea->id;
    const BaseResponsePos<ProcessingAreaDetail> reply = co_await m_repository.getProcessingAreaDetail(asked);
    // A reply for an area chosen before, or one without the area, leaves the form as it is.
    if (!reply.data || !reply.data->processingArea || !m_selectedArea ||
        reply.data->processingArea->id != m_selectedArea->id || asked != m_selectedArea->id)
        co_return;
    m_shown->clear();
    m_listProductOfArea.clear();
    // The baseline for isDataChanged. Edits go to m_listProductOfArea only, so this copy stays as
    // the server sent it.
    m_listProductOrigin = reply.data->processingAreaProductItemResponses;
    mapDataToUI(reply.data->processingArea, reply.data->processingAreaProductItemResponses);
}

void ProcessingAreaDetailCtrlImp::filterListProduct() {
    // Folded the same way as searchName, so "Café " finds a product named "CAFE". Comparing raw
    // text with the folded names would miss such matches.
    const QString text = ProductAreaModel::fold(searchText());
    if (text.isEmpty()) {
        m_shown->replace(m_listProductOfArea);
        return;
    }
    QList<ProductAreaModel> matching;
    for (const ProductAreaModel& product : std::as_const(m_listProductOfArea))
        if (product.searchName.contains(text))
            matching.append(product);
    m_shown->replace(std::move(matching));
}

Action<> ProcessingAreaDetailCtrlImp::functionSearch() {
    filterListProduct();
    co_return;
}

// The reply replaces the product list, so products added or removed but not saved are lost on a
// refresh.
Action<> ProcessingAreaDetailCtrlImp::onRefresh() {
    if (m_services.isOffline())
        co_return;
    co_await fetchAreaDetail();
}

// A new area has no baseline and counts as unchanged, so requestBack leaves it without asking.
bool ProcessingAreaDetailCtrlImp::isDataChanged() const {
    if (!m_selectedArea)
        return false;
    // Trimmed as createUpdateRequest sends it, so added spaces at the ends are no change by
    // themselves. A missing name compares as empty.
    if (m_nameController->text().trimmed() != m_selectedArea->name.value_or(QString()))
        return true;
    // Sizes are compared first because the sets below drop duplicates: A, A against A would look
    // equal as sets.
    if (m_listProductOfArea.size() != m_listProductOrigin.size())
        return true;
    // The same products in another order are no change.
    return QSet<ProductAreaModel>(m_listProductOfArea.cbegin(), m_listProductOfArea.cend()) !=
           QSet<ProductAreaModel>(m_listProductOrigin.cbegin(), m_listProductOrigin.cend());
}

void ProcessingAreaDetailCtrlImp::requestBack() {
    if (!m_services.navigator)
        return;
    // With nothing to lose, or no way to ask, the page is left at once.
    if (!isDataChanged() || !feedback()) {
        m_services.navigator->back();
        return;
    }
    // The dialog's answer comes later, when the form may be destroyed or closed, so the callback
    // holds a guarded pointer and checks both.
    QPointer<ProcessingAreaDetailCtrlImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("processingArea_confirmBack"),
                                  QStringLiteral("label_confirm"), [self] {
                                      if (self && !self->isClosed() && self->m_services.navigator)
                                          self->m_services.navigator->back();
                                  });
}

// Takes a snapshot of the form. The id stays empty for a new area, which is what makes sendSave
// choose create over update. Products go by productProductUnitId, not by their row id, and in the
// form's order.
CreateUpdateAreaRequest ProcessingAreaDetailCtrlImp::createUpdateRequest() const {
    CreateUpdateAreaRequest request;
    if (m_selectedArea)
        request.id = m_selectedArea->id;
    request.comId = m_services.comId();
    request.name = m_nameController->text().trimmed();
    request.setting = AreaSettingEnum(areaSetting());
    request.active = AreaStatusEnum(areaStatus());
    for (const ProductAreaModel& product : m_listProductOfArea)
        request.listProduct.append(product.productProductUnitId);
    return request;
}

// A name of spaces only fails, since the text is trimmed first. Setting an empty error clears an
// earlier one.
bool ProcessingAreaDetailCtrlImp::validateForm() {
    setNameError(m_nameController->text().trimmed().isEmpty()
                     ? kmt::tr(QStringLiteral("processingArea_areaName")) +
                           kmt::tr(QStringLiteral("bills_errorEmpty"))
                     : QString());
    return nameError().isEmpty();
}

void ProcessingAreaDetailCtrlImp::save() {
    if (!m_services.pass(m_selectedArea ? updatePermission : createPermission))
        return;
    createUpdateArea();
}

// True means that the save was started, not that the server accepted it; the outcome shows later
// through afterSave or a refusal.
bool ProcessingAreaDetailCtrlImp::createUpdateArea() {
    // Not while the area is still loading, and one save or delete at a time.
    if (isLoading() || isBusy(writeKey))
        return false;
    if (!validateForm())
        return false;
    // From here on the save works on this copy, so later edits in the form do not alter what is
    // sent.
    CreateUpdateAreaRequest request = createUpdateRequest();
    if (request.listProduct.isEmpty()) {
        showSnackBar(QStringLiteral("processingArea_listProductMustNotBeEmpty"), defaultSnackBarMs, false);
        return false;
    }
    return launchExclusive(writeKey, sendSave(std::move(request)), Loading::Overlay);
}

Action<> ProcessingAreaDetailCtrlImp::sendSave(CreateUpdateAreaRequest request) {
    // A create whose answer was lost is looked for first; an update sent twice writes the same
    // area twice.
    const QString key = QStringLiteral("create");
    if (!request.id) {
        // All creates share one key, so a lost create is settled here even if the form now holds
        // another name.
        if (const std::optional<SentArea> kept = m_unanswered.pending(key)) {
            const WriteFate fate = co_await m_unanswered.settle(key, findSentCreate(*kept));
            if (fate == WriteFate::Unknown) {
                showSnackBar(kmt::tr(QStringLiteral("processingArea_saveStateUnknown")), defaultSnackBarMs,
                             false);
                co_return;
            }
            // Found while the form still holds it: done. Not found, or the form now holds another
            // area: what it holds is sent.
            if (fate == WriteFate::Taken && request == kept->request) {
                afterSave(kmt::tr(QStringLiteral("processingArea_saveFoundOnServer")));
                co_return;
            }
        }
    }
    BaseResponsePos<QJsonValue> reply;
    if (request.id) {
        reply = co_await m_repository.updateArea(std::move(request));
    } else {
        // The areas already of that name: none of them is ever taken for this one.
        const QSet<qint64> heldBefore = co_await heldBeforeSend(areasNamed(request.name));
        // Copied before the request is moved into createArea below. Should the answer be lost,
        // this record is what the next save compares with and searches for.
        const SentArea sent{request, heldBefore};
        reply = co_await m_unanswered.send(key, sent, m_repository.createArea(std::move(request)));
    }
    // A refused save leaves the form as it is, so the user can correct it and save again.
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        showRefusal(refusal);
        co_return;
    }
    afterSave(successTextOf(firstMessageOf(reply), "processingArea_saveSuccess"));
}

// The name is taken by value because the coroutine still needs it after it suspends, when a
// caller's string may be gone. The limits allow for 10 pages of 50, which is 500 areas.
Action<QList<AreaModel>> ProcessingAreaDetailCtrlImp::areasNamed(QString name) {
    constexpr int lookupPageSize = 50;
    constexpr int maxPages = 10;
    AreaListRequest query;
    query.comId = m_services.comId();
    query.size = lookupPageSize;
    query.name = name;
    const QList<AreaRow> rows = co_await allPages<AreaRow>(
        query, maxPages, [this](const auto& q) { return m_lists.getProcessingAreaList(q); });
    QList<AreaModel> areas;
    for (const AreaRow& row : rows)
        areas.append(row.area);
    co_return areas;
}

Action<WriteFate> ProcessingAreaDetailCtrlImp::findSentCreate(SentArea sent) {
    const QList<AreaModel> areas = co_await areasNamed(sent.request.name);
    const QString name = sent.request.name;
    // The name must match exactly, so an area "Bar 2" in the answer does not pass for "Bar". Ids
    // listed before the send are left out: with 4 held before and both 4 and 9 now named "Bar", 9
    // is the created one.
    const std::optional<AreaModel> found =
        newRecordHolding(areas, sent.heldBefore,
                         [&name](const AreaModel& area) { return area.name.value_or(QString()) == name; });
    co_return recordFate(found.has_value());
}

void ProcessingAreaDetailCtrlImp::afterSave(const QString& text) {
    if (ProcessingAreaCtrl* list = processingAreaCtrl())
        list->reloadAfterSave();
    if (m_services.tablet) {
        // Without a selection a detail reply still under way is dropped. The baseline is cleared
        // separately because resetController does not touch it. Unlike after a delete,
        // showDefaultScreen is left alone.
        m_selectedArea.reset();
        setHasArea(false);
        resetController();
        m_listProductOrigin.clear();
    } else {
        leavePhonePage();
    }
    showSnackBar(text, defaultSnackBarMs, true);
}

void ProcessingAreaDetailCtrlImp::remove() {
    if (!m_selectedArea || !m_services.pass(deletePermission))
        return;
    deleteArea();
}

void ProcessingAreaDetailCtrlImp::deleteArea() {
    if (isLoading() || isBusy(writeKey) || !m_selectedArea || !feedback())
        return;
    const qint64 id = m_selectedArea->id;
    QPointer<ProcessingAreaDetailCtrlImp> self(this);
    // The question differs when the area still has products, going by the form's current list and
    // not by the saved one.
    feedback()->showDialogConfirm(
        m_listProductOfArea.isEmpty() ? QStringLiteral("processingArea_messageDeleteArea")
                                      : QStringLiteral("processingArea_messageDeleteAreaHasProduct"),
        QStringLiteral("customerDetail_delete"), [self, id] {
            // The selection may have changed while the dialog was open. If it was opened for area
            // 7 and 9 is now selected, nothing is deleted.
            if (!self || self->isClosed() || !self->m_selectedArea || self->m_selectedArea->id != id)
                return;
            self->launchExclusive(writeKey, self->sendDelete(id), Loading::Overlay);
        });
}

Action<> ProcessingAreaDetailCtrlImp::sendDelete(qint64 id) {
    // One key for each area, such as "delete:7", so a lost delete of one area does not hold up
    // that of another.
    const QString key = QStringLiteral("delete:%1").arg(id);
    // Sent before and never answered: an area the list no longer shows is deleted, and sent again
    // the delete would be refused for it.
    if (m_unanswered.isPending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, deleteFateOf(id));
        // It cannot be told whether the first delete arrived, so nothing is sent and the record is
        // left for a later try.
        if (fate == WriteFate::Unknown) {
            showSnackBar(kmt::tr(QStringLiteral("processingArea_deleteStateUnknown")), defaultSnackBarMs,
                         false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            afterDelete(id, kmt::tr(QStringLiteral("processingArea_deleteFoundOnServer")));
            co_return;
        }
    }
    // Only the id is filled in; the check of a lost delete goes by the id alone.
    SentArea sent;
    sent.request.id = id;
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, std::move(sent), m_repository.deleteArea(id));
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        showRefusal(refusal);
        co_return;
    }
    afterDelete(id, successTextOf(firstMessageOf(reply), "processingArea_deleteSuccess"));
}

Action<WriteFate> ProcessingAreaDetailCtrlImp::deleteFateOf(qint64 id) {
    // Every area of the company: a deleted one is no longer listed.
    const QList<AreaModel> areas = co_await areasNamed(QString());
    co_return deleteFateAmong(areas, id);
}

void ProcessingAreaDetailCtrlImp::afterDelete(qint64 id, const QString& text) {
    // The list drops the one row by its id, where a save makes it reload.
    if (ProcessingAreaCtrl* list = processingAreaCtrl())
        list->onDeleteArea(id);
    if (m_services.tablet) {
        m_selectedArea.reset();
        setHasArea(false);
        resetController();
        m_listProductOrigin.clear();
        setShowDefaultScreen(true);
    } else {
        leavePhonePage();
    }
    showSnackBar(text, defaultSnackBarMs, true);
}

void ProcessingAreaDetailCtrlImp::leavePhonePage() {
    if (m_services.navigator)
        m_services.navigator->back();
}

void ProcessingAreaDetailCtrlImp::deleteProductAt(int row) {
    if (row < 0 || row >= m_shown->rows().size())
        return;
    // The row counts within the filtered rows, not within m_listProductOfArea. It is turned into
    // an id before asking, so a search that changes the rows meanwhile cannot make the answer hit
    // another product.
    const qint64 id = m_shown->at(row).id;
    if (!feedback()) {
        deleteProductArea(id);
        return;
    }
    QPointer<ProcessingAreaDetailCtrlImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("processingArea_messageDeleteProduct"),
                                  QStringLiteral("customerDetail_delete"), [self, id] {
                                      if (self && !self->isClosed())
                                          self->deleteProductArea(id);
                                  });
}

void ProcessingAreaDetailCtrlImp::deleteProductArea(qint64 id) {
    // An existing area keeps its last product. A new area may be emptied here, as createUpdateArea
    // refuses to save it without products.
    if (m_selectedArea && m_listProductOfArea.size() == 1) {
        showSnackBar(kmt::tr(QStringLiteral("processingArea_cannotDeleleLastProduct"),
                             {{QStringLiteral("productName"), m_listProductOfArea.first().name}}),
                     defaultSnackBarMs, false);
        return;
    }
    m_listProductOfArea.removeIf([id](const ProductAreaModel& product) { return product.id == id; });
    filterListProduct();
}

void ProcessingAreaDetailCtrlImp::openAddProductBottomSheet() {
    // Starting the picker over while its sheet is open would discard the selection being made.
    if (pickerOpen())
        return;
    m_pickerImp->reopen();
    setPickerOpen(true);
}

void ProcessingAreaDetailCtrlImp::closePicker() {
    setPickerOpen(false);
}

// The picker's selection replaces the whole list, so products unticked there are gone from the
// form. The search text stays in force.
void ProcessingAreaDetailCtrlImp::updateListProductOfArea(QList<ProductAreaModel> products) {
    m_listProductOfArea = std::move(products);
    filterListProduct();
}

} // namespace kmt::processing_area

#include "moc_processing_area_detail_ctrl.cpp"
