#include "kmt_feat_area/features/table/controller/table_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_area/features/table/utils/table_utils.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QJsonObject>
#include <QPointer>

namespace kmt::area {

namespace {

const QString kHandOffKey = QStringLiteral("handOff");
const QString kBillKey = QStringLiteral("billDetail");
const QString kSaveAreaKey = QStringLiteral("saveArea");
const QString kDeleteAreaKey = QStringLiteral("deleteArea");
const QString kSaveTableKey = QStringLiteral("saveTable");
const QString kDeleteTableKey = QStringLiteral("deleteTable");

QString blankNameError(const QString& labelKey) {
    return kmt::tr(labelKey) + kmt::tr(QStringLiteral("bills_errorEmpty"));
}

// The order the order page hands back when its user wants another table: the order as its JSON.
std::optional<OrderModelMB> returnedOrder(const QVariant& result) {
    QJsonObject json;
    if (result.typeId() == QMetaType::QJsonObject)
        json = result.toJsonObject();
    else if (result.typeId() == QMetaType::QVariantMap)
        json = QJsonObject::fromVariantMap(result.toMap());
    else
        return std::nullopt;
    if (json.isEmpty())
        return std::nullopt;
    return OrderModelMB::fromJson(json);
}

} // namespace

TableCtrlImp::TableCtrlImp(AreaServices services, bool picking, QObject* parent)
    : TableCtrl(services.request, parent), m_services(services), m_repository(services.request, this) {
    m_picking = picking;
    m_areas = new GadgetListModel<AreaRow>(this);
    m_bills = new GadgetListModel<BillOfTable>(this);
    m_name = new TextEditingController(this);
    connect(m_name, &TextEditingController::textChanged, this, [this] { typeFormText(m_name->text()); });
    setCanLoadMore(true);
    // Every pull-up asks a bigger floor, also after one that brought nothing new.
    setEachPullAsksNextPage(true);
    clearData();
    rebuildRows();
    if (services.appInfor)
        connect(services.appInfor, &AppInfor::displayConfigMapChanged, this,
                &TableCtrl::floorEditableChanged);
}

void TableCtrlImp::onInit() {
    comId = m_services.comId().value_or(0);
    startLoad();
    TableCtrl::onInit();
}

void TableCtrlImp::startLoad() {
    // Only the first load and a refresh show the loading state; a load-more keeps the floor shown.
    launch(getDataWithPaging(), areaPageSize == pageStep ? Loading::Flag : Loading::None);
}

Action<> TableCtrlImp::onRefresh() {
    areaPageSize = pageStep;
    tablePageSize = pageStep;
    // The pull-down indicator ends at once; the load runs on its own.
    startLoad();
    co_return;
}

Action<> TableCtrlImp::onLoadMore() {
    // The whole floor again with larger limits: the reply replaces the list. The load-more lasts
    // until its answer, so filling the view asks no second one meanwhile.
    areaPageSize += pageStep;
    tablePageSize += pageStep;
    // The bigger floor is the list's next page: filling the view goes on only once it brought
    // tables the floor did not show, so an answer refused or lost is not asked again by it (the
    // user's pull asks again).
    setIsEndOfList(true);
    co_await getDataWithPaging();
}

Action<> TableCtrlImp::getDataWithPaging() {
    AreaPagingRequest request;
    request.areaSize = areaPageSize;
    request.areaUnitSize = tablePageSize;
    pagingRequest = request;
    // Two loads may be in flight (a refresh and a load-more): each asks the whole floor, so each
    // is a first page of its own and only the newest one is shown.
    std::optional<QList<AreaResponse>> areas =
        co_await takePage<AreaResponse>(beginRefresh(), m_repository.getAreaWithPaging(request));
    if (!areas)
        co_return;
    // Larger limits (a load-more) that bring no area and no table beyond the floor shown are the
    // list's empty next page: filling the view stops there.
    const bool ended = request.areaSize > pageStep && !bringsMoreThanShown(*areas);
    showFloor(std::move(*areas));
    if (ended)
        setIsEndOfList(true);
}

bool TableCtrlImp::bringsMoreThanShown(const QList<AreaResponse>& areas) const {
    for (const AreaResponse& area : areas) {
        const int i = getIndexOfAreaById(area.id);
        if (i == 0 || area.units.size() > areaList.at(i).units.size())
            return true;
    }
    return false;
}

void TableCtrlImp::showFloor(QList<AreaResponse> areas) {
    clearData();
    areaList.append(areas);
    countStatNumber(areas);
    rebuildRows();
    // The area shown is gone (deleted, or past the floor asked): all areas show rather than a
    // blank floor under no selected entry.
    if (currentAreaId() != 0 && getIndexOfAreaById(currentAreaId()) == 0)
        scrollerToItem(0);
}

void TableCtrlImp::clearData() {
    AreaResponse all;
    all.id = 0;
    all.name = kmt::tr(QStringLiteral("table_all"));
    areaList = {all};
    usedTableCounts = QList<int>(areaPageSize, 0);
    emptyTableCounts = QList<int>(areaPageSize, 0);
    setTotalUsedTables(0);
    setTotalEmptyTables(0);
}

void TableCtrlImp::countStatNumber(const QList<AreaResponse>& areas) {
    // One counter per area of the reply, whatever the size asked: a reply with more areas than
    // asked still counts every block it shows.
    usedTableCounts = QList<int>(areas.size(), 0);
    emptyTableCounts = QList<int>(areas.size(), 0);
    int used = 0;
    int empty = 0;
    for (qsizetype k = 0; k < areas.size(); ++k) {
        int busy = 0;
        for (const TableResponse& table : areas.at(k).units)
            busy += table.isUsed() ? 1 : 0;
        usedTableCounts[k] = busy;
        emptyTableCounts[k] = int(areas.at(k).units.size()) - busy;
        used += busy;
        empty += emptyTableCounts[k];
    }
    setTotalUsedTables(used);
    setTotalEmptyTables(empty);
    updateShownCounts();
}

void TableCtrlImp::updateShownCounts() {
    const int i = getIndexOfAreaById(currentAreaId());
    // The totals for every area, and also while the current area is gone (deleted meanwhile).
    if (currentAreaId() == 0 || i == 0 || i - 1 >= usedTableCounts.size()) {
        setShownUsedTables(totalUsedTables());
        setShownEmptyTables(totalEmptyTables());
        return;
    }
    setShownUsedTables(usedTableCounts.at(i - 1));
    setShownEmptyTables(emptyTableCounts.at(i - 1));
}

int TableCtrlImp::getIndexOfAreaById(qint64 id) const {
    for (qsizetype i = 0; i < areaList.size(); ++i)
        if (areaList.at(i).id == id)
            return int(i);
    return 0;
}

void TableCtrlImp::rebuildRows() {
    const Clock& clock = m_services.clockOrSystem();
    QList<AreaRow> rows;
    rows.reserve(areaList.size());
    for (qsizetype i = 0; i < areaList.size(); ++i) {
        const AreaResponse& area = areaList.at(i);
        AreaRow row;
        row.areaId = area.id;
        row.name = area.name;
        row.index = int(i);
        if (i == 0) {
            row.usedCount = totalUsedTables();
            row.emptyCount = totalEmptyTables();
        } else if (i - 1 < usedTableCounts.size()) {
            row.usedCount = usedTableCounts.at(i - 1);
            row.emptyCount = emptyTableCounts.at(i - 1);
        }
        row.emptyText = emptyCountText(row.emptyCount);
        if (i > 0) {
            row.tables.reserve(area.units.size());
            for (const TableResponse& table : area.units) {
                TableCell cell;
                cell.tableId = table.id.value_or(0);
                cell.areaId = area.id;
                cell.name = table.name.value_or(QString());
                cell.hasBills = table.isUsed();
                cell.billCount = int(table.usingBills.size());
                if (cell.hasBills)
                    cell.elapsed =
                        TableUtils::countTimeUpToNow(table.usingBills.constFirst().createTime, clock);
                cell.total = table.totalOfBills();
                row.tables.append(QVariant::fromValue(cell));
            }
        }
        rows.append(std::move(row));
    }
    // Every load answers the whole floor again (a refresh, a save, filling the view): with as many
    // areas as shown, a block whose row did not change keeps its cells, so a reload that brings the
    // same floor rebuilds nothing under the user's finger, and a changed row is refreshed in place.
    // Another count of areas lays the floor out anew.
    if (m_areas->count() != rows.size()) {
        m_areas->replace(std::move(rows));
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (!(m_areas->at(i) == rows.at(i)))
            m_areas->update(i, rows.at(i));
}

QString TableCtrlImp::emptyCountText(int count) {
    if (count >= 1 && count <= 9)
        return QLatin1Char('0') + QString::number(count);
    return CurrencyUtils::formatCurrencyForeign(count);
}

const TableResponse* TableCtrlImp::findTable(qint64 areaId, qint64 tableId) const {
    for (const AreaResponse& area : areaList) {
        if (area.id != areaId)
            continue;
        for (const TableResponse& table : area.units)
            if (table.id.value_or(0) == tableId)
                return &table;
    }
    return nullptr;
}

void TableCtrlImp::getTable(qint64 areaId, const TableResponse& table) {
    TableToOrderModel picked;
    // An area no longer in the list hands id 0 and an empty name.
    picked.areaId = 0;
    picked.areaName = QString();
    for (qsizetype i = 1; i < areaList.size(); ++i)
        if (areaList.at(i).id == areaId) {
            picked.areaId = areaList.at(i).id;
            picked.areaName = areaList.at(i).name;
            break;
        }
    picked.areaUnitId = table.id;
    picked.areaUnitName = table.name.value_or(QString());
    picked.reservationId = m_services.reservationId();
    selectedTable = picked;
}

void TableCtrlImp::funcOnTapTable(bool hasBills, qint64 areaId, qint64 tableId) {
    // While a bill loads or the order page opens, the floor waits for its own answer: a tap on
    // another table would choose that table for the bill on its way.
    if (isBusy(kBillKey) || isBusy(kHandOffKey))
        return;
    const TableResponse* found = findTable(areaId, tableId);
    if (!found)
        return;
    const TableResponse table = *found;
    getTable(areaId, table);
    if (!m_services.granted(tableTapPermission)) {
        if (feedback())
            feedback()->showErrorMessage(QStringLiteral("label_accessDenied"));
        return;
    }
    if (isEditMode())
        updateTablePage(areaId, hasBills, table);
    else
        createOrderWithTable(hasBills, table);
}

void TableCtrlImp::createOrderWithTable(bool hasBills, const TableResponse& table) {
    if (m_picking) {
        ArgumentModel argument;
        argument.table = selectedTable;
        argument.fromTablePage = false;
        bill::CreateOrderArgs args;
        args.argument = argument;
        const QVariantMap result = args.toArgs();
        Q_EMIT tablePicked(result);
        if (m_services.navigator)
            m_services.navigator->back(result);
        return;
    }
    if (pendingOrder.keyFromTablePage) {
        gotoCreateOrderPage(pendingOrder);
        return;
    }
    if (hasBills) {
        openBillsDialog(table);
        return;
    }
    gotoCreateOrderPage(std::nullopt);
}

void TableCtrlImp::openBillsDialog(const TableResponse& table) {
    m_dialogTable = table;
    QList<BillOfTable> rows;
    for (qsizetype i = 0; i < table.usingBills.size(); ++i) {
        const UsingBillResponse& bill = table.usingBills.at(i);
        BillOfTable row;
        row.billId = bill.id.value_or(0);
        row.position = int(i) + 1;
        row.total = bill.totalAmount.value_or(0);
        row.openedAt = bill.createTime.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        rows.append(row);
    }
    m_bills->replace(std::move(rows));
    pushSheet(sheet::bills);
}

void TableCtrlImp::viewOrderDetailAt(int position) {
    if (position < 1 || position > m_dialogTable.usingBills.size())
        return;
    removeSheet(sheet::bills);
    // One hand-off at a time: a bill asked while the order page opens waits for nothing.
    if (isBusy(kHandOffKey))
        return;
    launchExclusive(kBillKey,
                    viewOrderDetail(m_dialogTable.usingBills.at(position - 1).id.value_or(0), selectedTable),
                    Loading::Overlay);
}

void TableCtrlImp::createNewBillOfDialog() {
    removeSheet(sheet::bills);
    gotoCreateOrderPage(std::nullopt);
}

Action<> TableCtrlImp::viewOrderDetail(qint64 billId, TableToOrderModel table) {
    BaseResponsePos<bill::OrderModelBE> reply = co_await m_repository.getBillDetail(billId);
    bill::OrderModelBE order;
    try {
        order = std::move(reply).dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        // A refused bill says so in the neutral bar; the order page stays closed.
        showSnackBar(failureTextOf(refusal.text()), defaultSnackBarMs, std::nullopt);
        co_return;
    }
    OrderModelMB mapped = order.mapToOrderModelMB();
    // A bill without a bill date goes to the order page with an empty one (the page then dates
    // the order now).
    if (!mapped.billDate)
        mapped.billDate = QString();
    launchExclusive(kHandOffKey, handOff(std::move(mapped), std::move(table)));
}

void TableCtrlImp::gotoCreateOrderPage(std::optional<OrderModelMB> item) {
    launchExclusive(kHandOffKey, handOff(std::move(item), selectedTable));
}

Action<> TableCtrlImp::handOff(std::optional<OrderModelMB> item, TableToOrderModel table) {
    ArgumentModel argument;
    argument.item = std::move(item);
    argument.table = std::move(table);
    argument.fromTablePage = true;
    bill::CreateOrderArgs args;
    args.argument = std::move(argument);
    const QVariantMap routeArgs = args.toArgs();
    QVariant result;
    if (m_services.navigator)
        result = co_await m_services.navigator->toNamed(route_names::createOrder, routeArgs);
    pendingOrder = OrderModelMB();
    if (std::optional<OrderModelMB> back = returnedOrder(result)) {
        back->keyFromTablePage = true;
        pendingOrder = std::move(*back);
    }
    // The floor again from the first sizes: it shows what the order page saved.
    areaPageSize = pageStep;
    tablePageSize = pageStep;
    startLoad();
}

void TableCtrlImp::updateTablePage(qint64 areaId, bool hasBills, const TableResponse& table) {
    if (hasBills) {
        if (feedback())
            feedback()->showDialogNotification(QStringLiteral("table_notChangeTableMsg"));
        return;
    }
    openTableForm(areaId, table.id.value_or(0));
}

void TableCtrlImp::scrollerToItem(int index) {
    if (index < 0 || index >= areaList.size())
        return;
    setStripIndex(index);
    setCurrentAreaId(areaList.at(index).id);
    setPickedAreaId(currentAreaId());
    updateShownCounts();
}

void TableCtrlImp::addArea() {
    if (m_services.pass(areaWritePermission))
        openAreaForm(0);
}

void TableCtrlImp::enterEditMode() {
    if (m_services.pass(editModePermission))
        setIsEditMode(true);
}

bool TableCtrlImp::back() {
    if (isEditMode()) {
        setIsEditMode(false);
        return false;
    }
    return true;
}

// ---- the sheets ----------------------------------------------------------------------------

void TableCtrlImp::pushSheet(const QString& name) {
    QStringList open = sheets();
    open.removeAll(name);
    open.append(name);
    setSheets(open);
}

void TableCtrlImp::removeSheet(const QString& name) {
    QStringList open = sheets();
    open.removeAll(name);
    setSheets(open);
    if (name == sheet::filter && !filterForTableForm())
        setPickedAreaId(currentAreaId());
}

void TableCtrlImp::closeSheet() {
    if (!sheets().isEmpty())
        removeSheet(sheets().constLast());
}

void TableCtrlImp::openAreaForm(qint64 areaId) {
    setIsCreatingTable(false);
    m_formSubjectId.reset();
    m_formStoredName.clear();
    if (areaId != 0) {
        const int i = getIndexOfAreaById(areaId);
        if (i == 0)
            return;
        m_formSubjectId = areaId;
        m_formStoredName = areaList.at(i).name;
    }
    setFormIsNew(!m_formSubjectId);
    setFormTitle(m_formSubjectId ? QStringLiteral("table_editAreaName") : QStringLiteral("table_createArea"));
    setFormHint(QStringLiteral("table_fillAreaName"));
    setFormText(m_formStoredName);
    m_name->setText(m_formStoredName);
    setFormError(QString());
    setCanSave(!m_formSubjectId);
    removeSheet(sheet::tableForm);
    pushSheet(sheet::areaForm);
}

void TableCtrlImp::openTableForm(qint64 areaId, qint64 tableId) {
    setFormAreaId(areaId);
    m_formSubjectId.reset();
    m_formStoredName.clear();
    if (tableId != 0) {
        const TableResponse* table = findTable(areaId, tableId);
        if (!table)
            return;
        m_formSubjectId = tableId;
        m_formStoredName = table->name.value_or(QString());
    } else {
        setIsCreatingTable(true);
    }
    setFormIsNew(!m_formSubjectId);
    setFormTitle(m_formSubjectId ? QStringLiteral("table_editTable") : QStringLiteral("table_addTable"));
    setFormHint(QStringLiteral("table_hintAddTable"));
    setFormText(m_formStoredName);
    m_name->setText(m_formStoredName);
    setFormError(QString());
    setCanSave(!m_formSubjectId);
    setTableAreaName(areaList.at(getIndexOfAreaById(areaId)).name);
    removeSheet(sheet::areaForm);
    pushSheet(sheet::tableForm);
}

void TableCtrlImp::typeFormText(const QString& text) {
    setFormText(text);
    if (m_name->text() != text)
        m_name->setText(text);
    setFormError(QString());
    if (m_formSubjectId)
        setCanSave(text != m_formStoredName);
}

void TableCtrlImp::saveAreaForm() {
    if (!canSave())
        return;
    if (formText().trimmed().isEmpty()) {
        setFormError(blankNameError(QStringLiteral("table_nameArea")));
        return;
    }
    if (!m_services.granted(areaWritePermission)) {
        if (feedback())
            feedback()->showErrorMessage(QStringLiteral("label_accessDenied"));
        return;
    }
    AreaBaseRequest request;
    request.id = m_formSubjectId;
    request.comId = comId;
    request.name = formText();
    if (m_formSubjectId)
        launchExclusive(kSaveAreaKey, updateArea(request));
    else
        launchExclusive(kSaveAreaKey, createArea(request));
}

void TableCtrlImp::deleteAreaOfForm() {
    if (!m_formSubjectId || !feedback())
        return;
    AreaBaseRequest request;
    request.id = m_formSubjectId;
    request.comId = comId;
    QPointer<TableCtrlImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("table_deleteAreaWarning"), QStringLiteral("table_accept"),
                                  [self, request] {
                                      if (!self || self->isClosed())
                                          return;
                                      // The form closes at once; the reply reports by itself.
                                      self->removeSheet(sheet::areaForm);
                                      self->launchExclusive(kDeleteAreaKey, self->deleteArea(request));
                                  });
}

void TableCtrlImp::saveTableForm() {
    if (!canSave())
        return;
    if (formText().trimmed().isEmpty()) {
        setFormError(blankNameError(QStringLiteral("table_nameTable")));
        return;
    }
    // A table belongs to a real area: the entry for every area (id 0) is none.
    if (formAreaId() == 0) {
        setFormError(blankNameError(QStringLiteral("table_area")));
        return;
    }
    AreaBaseRequest request;
    request.id = m_formSubjectId;
    request.comId = comId;
    request.areaId = formAreaId();
    request.name = formText();
    if (m_formSubjectId)
        launchExclusive(kSaveTableKey, updateTable(request));
    else
        launchExclusive(kSaveTableKey, createTable(request));
}

void TableCtrlImp::deleteTableOfForm() {
    if (!m_formSubjectId || !feedback())
        return;
    AreaBaseRequest request;
    request.id = m_formSubjectId;
    request.comId = comId;
    request.areaId = formAreaId();
    QPointer<TableCtrlImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("table_deleteTableWarning"), QStringLiteral("table_accept"),
                                  [self, request] {
                                      if (!self || self->isClosed())
                                          return;
                                      self->launchExclusive(kDeleteTableKey, self->deleteTable(request));
                                      // The form's area goes back to 0 at once; the form stays
                                      // open until the reply.
                                      self->setFormAreaId(0);
                                  });
}

void TableCtrlImp::funcOnTapEditTable() {
    // A table does not move to another area: only a new one chooses its area.
    if (m_formSubjectId || !sheets().contains(sheet::tableForm))
        return;
    setFilterForTableForm(true);
    setPickedAreaId(formAreaId());
    pushSheet(sheet::filter);
}

void TableCtrlImp::openFilter() {
    setFilterForTableForm(false);
    setPickedAreaId(currentAreaId());
    pushSheet(sheet::filter);
    setIsCreatingTable(false);
}

std::optional<int> TableCtrlImp::pickedIndex() const {
    for (qsizetype i = 0; i < areaList.size(); ++i)
        if (areaList.at(i).id == pickedAreaId())
            return int(i);
    return std::nullopt;
}

void TableCtrlImp::applyFilter() {
    const std::optional<int> index = pickedIndex();
    const bool forTableForm = filterForTableForm();
    removeSheet(sheet::filter);
    if (!index)
        return;
    if (forTableForm) {
        if (*index == 0)
            return;
        setTableAreaName(areaList.at(*index).name);
        setFormAreaId(areaList.at(*index).id);
        return;
    }
    scrollerToItem(*index);
}

void TableCtrlImp::openEditList() {
    pushSheet(sheet::editList);
}

// ---- the writes --------------------------------------------------------------------------

Action<> TableCtrlImp::send(QCoro::Task<BaseResponsePos<QJsonValue>> pending, QString sheetName,
                            bool autoBack) {
    const BaseResponsePos<QJsonValue> reply = co_await std::move(pending);
    popupResponse(reply, sheetName, autoBack);
}

bool TableCtrlImp::popupResponse(const BaseResponsePos<QJsonValue>& response, const QString& sheetName,
                                 bool autoBack) {
    try {
        response.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // Refused: the form stays open with what was typed.
        showRefusal(refusal);
        return false;
    }
    afterWrite(sheetName, autoBack, response.failureText());
    return true;
}

void TableCtrlImp::afterWrite(const QString& sheetName, bool autoBack, const QString& text) {
    areaPageSize = pageStep;
    tablePageSize = pageStep;
    startLoad();
    if (autoBack && !sheetName.isEmpty())
        removeSheet(sheetName);
    if (!text.isEmpty())
        showSnackBar(text, defaultSnackBarMs, true);
}

QString TableCtrlImp::keyOf(WriteKind kind, const AreaBaseRequest& request) {
    switch (kind) {
    case WriteKind::CreateArea:
        return QStringLiteral("createArea");
    case WriteKind::CreateTable:
        return QStringLiteral("createTable");
    case WriteKind::DeleteArea:
        return QStringLiteral("deleteArea:%1").arg(request.id.value_or(0));
    case WriteKind::DeleteTable:
        return QStringLiteral("deleteTable:%1").arg(request.id.value_or(0));
    }
    return {};
}

Action<bool> TableCtrlImp::settleUnanswered(WriteKind kind, AreaBaseRequest request, QString sheetName,
                                            bool autoBack) {
    const QString key = keyOf(kind, request);
    const std::optional<SentFloorWrite> kept = m_unanswered.pending(key);
    if (!kept)
        co_return false;
    const WriteFate fate = co_await m_unanswered.settle(key, findSent(*kept));
    if (fate == WriteFate::Unknown) {
        showSnackBar(kmt::tr(QStringLiteral("table_writeStateUnknown")), defaultSnackBarMs, false);
        co_return true;
    }
    // Not taken, or a create taken while the form now holds another name: what the form holds is
    // sent. A delete is of the record its key names, whatever else the form holds by now.
    const bool deleted = kind == WriteKind::DeleteArea || kind == WriteKind::DeleteTable;
    if (fate == WriteFate::NotTaken || (!deleted && !(request == kept->request)))
        co_return false;
    afterWrite(sheetName, autoBack,
               kmt::tr(deleted ? QStringLiteral("table_deleteFoundOnServer")
                               : QStringLiteral("table_saveFoundOnServer")));
    co_return true;
}

Action<QList<AreaResponse>> TableCtrlImp::floorAsHeld() {
    constexpr int most = 1000;
    AreaPagingRequest query;
    query.areaSize = most;
    query.areaUnitSize = most;
    BaseResponseBoList<AreaResponse> reply = co_await m_repository.getAreaWithPaging(query);
    const QList<AreaResponse> areas = std::move(reply).dataOrThrow();
    // A floor cut at the sizes asked may hide what was sent.
    if (areas.size() >= most)
        throw FateNotLearnt{};
    for (const AreaResponse& area : areas)
        if (area.units.size() >= most)
            throw FateNotLearnt{};
    co_return areas;
}

QSet<qint64> TableCtrlImp::idsBeforeCreate(WriteKind kind, const AreaBaseRequest& request) const {
    // What the floor shows: the areas, or the tables of the create's area.
    if (kind == WriteKind::CreateArea)
        return idsOf(areaList);
    for (const AreaResponse& area : areaList)
        if (area.id == request.areaId.value_or(0))
            return idsOf(area.units);
    return {};
}

Action<WriteFate> TableCtrlImp::findSent(SentFloorWrite sent) {
    const QList<AreaResponse> areas = co_await floorAsHeld();
    const QString name = sent.request.name.value_or(QString());
    const qint64 id = sent.request.id.value_or(0);
    switch (sent.kind) {
    case WriteKind::CreateArea: {
        const std::optional<AreaResponse> found = newRecordHolding(
            areas, sent.heldBefore, [&name](const AreaResponse& area) { return area.name == name; });
        co_return recordFate(found.has_value());
    }
    case WriteKind::CreateTable:
        for (const AreaResponse& area : areas) {
            if (area.id != sent.request.areaId.value_or(0))
                continue;
            const std::optional<TableResponse> found =
                newRecordHolding(area.units, sent.heldBefore, [&name](const TableResponse& table) {
                    return table.name.value_or(QString()) == name;
                });
            co_return recordFate(found.has_value());
        }
        co_return WriteFate::NotTaken;
    case WriteKind::DeleteArea: {
        bool held = false;
        for (const AreaResponse& area : areas)
            held = held || area.id == id;
        co_return deleteFate(held);
    }
    case WriteKind::DeleteTable: {
        bool held = false;
        for (const AreaResponse& area : areas)
            for (const TableResponse& table : area.units)
                held = held || table.id.value_or(0) == id;
        co_return deleteFate(held);
    }
    }
    co_return WriteFate::Unknown;
}

Action<> TableCtrlImp::sendKept(SentFloorWrite sent, QCoro::Task<BaseResponsePos<QJsonValue>> pending,
                                QString sheetName, bool autoBack) {
    const QString key = keyOf(sent.kind, sent.request);
    const BaseResponsePos<QJsonValue> reply = co_await m_unanswered.send(key, sent, std::move(pending));
    popupResponse(reply, sheetName, autoBack);
}

// A create or delete whose answer was lost is learnt before it goes again (settleUnanswered);
// an update sent twice writes the same name twice.
Action<> TableCtrlImp::createArea(AreaBaseRequest request) {
    const bool settled = co_await settleUnanswered(WriteKind::CreateArea, request, sheet::areaForm, true);
    if (settled)
        co_return;
    const QSet<qint64> before = idsBeforeCreate(WriteKind::CreateArea, request);
    const SentFloorWrite sent{WriteKind::CreateArea, request, before};
    co_await sendKept(sent, m_repository.createArea(std::move(request)), sheet::areaForm, true);
}

Action<> TableCtrlImp::updateArea(AreaBaseRequest request) {
    co_await send(m_repository.updateArea(std::move(request)), sheet::areaForm, true);
}

Action<> TableCtrlImp::deleteArea(AreaBaseRequest request) {
    // Its form closed when the user confirmed.
    const bool settled = co_await settleUnanswered(WriteKind::DeleteArea, request, QString(), false);
    if (settled)
        co_return;
    const SentFloorWrite sent{WriteKind::DeleteArea, request, {}};
    co_await sendKept(sent, m_repository.deleteArea(std::move(request)), QString(), false);
}

Action<> TableCtrlImp::createTable(AreaBaseRequest request) {
    const bool settled = co_await settleUnanswered(WriteKind::CreateTable, request, sheet::tableForm, true);
    if (settled)
        co_return;
    const QSet<qint64> before = idsBeforeCreate(WriteKind::CreateTable, request);
    const SentFloorWrite sent{WriteKind::CreateTable, request, before};
    co_await sendKept(sent, m_repository.createTable(std::move(request)), sheet::tableForm, true);
}

Action<> TableCtrlImp::updateTable(AreaBaseRequest request) {
    co_await send(m_repository.updateTable(std::move(request)), sheet::tableForm, true);
}

Action<> TableCtrlImp::deleteTable(AreaBaseRequest request) {
    const bool settled = co_await settleUnanswered(WriteKind::DeleteTable, request, sheet::tableForm, true);
    if (settled)
        co_return;
    const std::optional<qint64> table = request.id;
    const std::optional<qint64> area = request.areaId;
    const SentFloorWrite sent{WriteKind::DeleteTable, request, {}};
    const QString key = keyOf(WriteKind::DeleteTable, request);
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, sent, m_repository.deleteTable(std::move(request)));
    const bool deleted = popupResponse(reply, sheet::tableForm, true);
    // Refused, the table stays: its form, still open, gets back the area it shows, or a rename
    // would be refused for a missing area.
    if (!deleted && area && m_formSubjectId == table && formAreaId() == 0 &&
        sheets().contains(sheet::tableForm))
        setFormAreaId(*area);
}

} // namespace kmt::area

#include "moc_table_ctrl.cpp"
