/*
 * Runs the unit card of the product editor: filters the company's units for the picker, applies
 * the pending choice to the editor, and adds, edits or deletes conversion units. A load hands its
 * units to setUnits; getListUnitSearch or searchUnit then derives the picker's rows from them. A
 * tap or a newly created unit only sets the pending choice, and selectedProdUnit alone writes it
 * to the editor, after the duplicate check. Conversion units share one list with the unit editor
 * page, so changes to it must be followed by conversionUnitsChanged. Deletes of saved units go
 * through m_unanswered, which remembers those that got no answer.
 */
#include "kmt_feat_product/controller/unit_of_product_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_feat_product/controller/product_detail_ctrl.h"
#include "kmt_feat_product/models/product_unit_rules.h"
#include "kmt_feat_product/routes/route_page_product.h"

namespace kmt::product {

QVariantList unitResponseRows(const QList<UnitResponse>& units) {
    QVariantList out;
    for (const UnitResponse& unit : units)
        out.append(QVariantMap{{QStringLiteral("id"), unit.id}, {QStringLiteral("name"), unit.name}});
    return out;
}

QVariantList UnitOfProductCtrl::listUnitSearchRows() const {
    return unitResponseRows(listUnitSearch);
}

QVariantList UnitOfProductCtrl::conversionUnitRows() const {
    QVariantList out;
    // Rows keep the order of listConversionUnit, because a row's place comes back as the index of
    // editConversionUnit and deleteConversionUnitAt.
    for (const ConversionUnit& unit : listConversionUnit)
        out.append(
            QVariantMap{{QStringLiteral("unitName"), unit.unitName.value_or(QString())},
                        {QStringLiteral("areaName"),
                         unit.processingArea ? unit.processingArea->name.value_or(QString()) : QString()}});
    return out;
}

// Completes at once; the co_return makes this a coroutine, so callers can await the base class as
// they do the override.
Action<> UnitOfProductCtrl::reloadUnits() {
    co_return;
}

ProductDetailCtrl* UnitOfProductCtrlImp::productDetail() const {
    return m_detail;
}

Action<> UnitOfProductCtrlImp::reloadUnits() {
    co_await m_detail->getProductUnit();
}

UnitOfProductCtrlImp::UnitOfProductCtrlImp(ProductServices services, ProductDetailCtrlImp* productDetailCtrl,
                                           QObject* parent)
    : UnitOfProductCtrl(services.request, parent), m_services(services), m_detail(productDetailCtrl),
      m_unitRepo(services.request, this), m_productRepo(services.request, this) {}

// Leaves listUnitSearch alone, so an open picker shows the new units only after getListUnitSearch
// or searchUnit runs.
void UnitOfProductCtrlImp::setUnits(const QList<UnitResponse>& units) {
    listUnit = units;
    setUnitCount(int(listUnit.size()));
}

// Drops the filter of an earlier search by taking the whole list again.
void UnitOfProductCtrlImp::getListUnitSearch() {
    listUnitSearch = listUnit;
    emit listUnitSearchChanged();
}

void UnitOfProductCtrlImp::searchUnit(const QString& text) {
    listUnitSearch.clear();
    // Filters the full list, not the last result, so shortening the text brings rows back.
    for (const UnitResponse& unit : std::as_const(listUnit))
        if (text.isEmpty() || unitNameMatches(unit.name, text))
            listUnitSearch.append(unit);
    emit listUnitSearchChanged();
}

// Starts the pending choice from the editor's base unit, so confirming without a tap applies the
// same unit again.
void UnitOfProductCtrlImp::showUnitChooseToBottomSheet() {
    setSelectedUnitId(m_detail->unitId());
    setSelectedUnitName(m_detail->unitText());
}

void UnitOfProductCtrlImp::selectUnit(const QVariant& id, int index) {
    // The index counts the filtered rows, not listUnit: with 3 rows shown, 0 to 2 are valid and 3
    // clears the choice. An undefined id, sent when the chosen row is tapped again, clears it too.
    if (!id.isValid() || id.isNull() || index < 0 || index >= listUnitSearch.size()) {
        setSelectedUnitId(QVariant());
        setSelectedUnitName(QString());
        return;
    }
    setSelectedUnitName(listUnitSearch.at(index).name);
    setSelectedUnitId(QVariant::fromValue(id.toLongLong()));
}

void UnitOfProductCtrlImp::selectedProdUnit() {
    // The base unit may not share its name with a conversion unit. The comparison is exact, and a
    // conversion unit without a name never matches a choice, not even a cleared one. On a match
    // the editor keeps its old unit.
    for (const ConversionUnit& unit : std::as_const(listConversionUnit))
        if (unit.unitName == selectedUnitName()) {
            showSnackBar(QStringLiteral("productDetail_duplicateWithUnitMore"), defaultSnackBarMs, false);
            return;
        }
    // A cleared choice empties the base unit.
    m_detail->setUnitId(selectedUnitId());
    m_detail->setUnitText(selectedUnitName());
}

void UnitOfProductCtrlImp::onTapTextUnit() {
    // The base unit of a saved product is not chosen again from the list.
    if (m_detail->product && m_detail->product->unitId != 0)
        return;
    // Refilled before the picker is requested, so it opens on all units and not on what the last
    // search left.
    getListUnitSearch();
    if (unitCount() > 0) {
        showUnitChooseToBottomSheet();
        emit unitPickerRequested();
        return;
    }
    // With no units there is nothing to pick, so the user is offered to create one, provided there
    // is a feedback service to ask with.
    if (!feedback())
        return;
    // The answer may come after this controller is destroyed; the QPointer is then null and the
    // callback does nothing.
    QPointer<UnitOfProductCtrlImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("productDetail_messageProductUnitNotFound"),
                                  QStringLiteral("productDetail_addUnit"), [self] {
                                      if (self)
                                          self->openBottomSheetUnit();
                                  });
}

void UnitOfProductCtrlImp::openBottomSheetUnit() {
    launch(openUnitDetail());
}

Action<> UnitOfProductCtrlImp::openUnitDetail() {
    if (!m_services.navigator)
        co_return;
    const QVariant result = co_await m_services.navigator->toNamed(RoutePageProduct::unitDetail);
    // A sheet closed without a unit gives a result that does not convert, and the base unit stays
    // as it was.
    if (!result.canConvert<UnitResponse>())
        co_return;
    const UnitResponse created = result.value<UnitResponse>();
    // Only the units reload: the form keeps what the user typed.
    co_await m_detail->getProductUnit();
    // Runs after the awaited reload, so the picker's rows are taken from the list as it stands
    // then.
    getListUnitSearch();
    setSelectedUnitId(QVariant::fromValue(created.id));
    setSelectedUnitName(created.name);
    // The picker is closed without applying anything; the new unit is applied by the call below,
    // which still refuses a name already used by a conversion unit.
    if (pickerOpen())
        emit unitPickerCloseRequested();
    selectedProdUnit();
}

void UnitOfProductCtrlImp::addConversionUnit() {
    // No conversion unit before the base unit is named.
    if (m_detail->unitText().isEmpty())
        return;
    // Two empty arguments mean a new unit; editConversionUnit passes the unit and its index
    // instead.
    launch(goToProductUnit(m_detail->getModelTransfer(std::nullopt, std::nullopt)));
}

void UnitOfProductCtrlImp::editConversionUnit(int index) {
    if (index < 0 || index >= listConversionUnit.size())
        return;
    launch(goToProductUnit(m_detail->getModelTransfer(listConversionUnit.at(index), index)));
}

Action<> UnitOfProductCtrlImp::goToProductUnit(ModelTransfer transfer) {
    // The gate without a permission code: offline only the no-connection dialog shows.
    if (m_services.gate && !m_services.gate->basicComponentFunction(std::function<void()>(), true))
        co_return;
    if (!m_services.navigator)
        co_return;
    const QVariantMap args = transfer.toArgs();
    // The editor writes into the list itself before it closes; its result is not needed.
    co_await m_services.navigator->toNamed(RoutePageProduct::productUnit, args);
}

void UnitOfProductCtrlImp::deleteConversionUnitAt(int index) {
    if (index < 0 || index >= listConversionUnit.size())
        return;
    deleteConversionUnit(listConversionUnit.at(index));
}

void UnitOfProductCtrlImp::deleteConversionUnit(const ConversionUnit& unit) {
    // A unit added in this editing, or any unit of a new product, goes at once.
    if (!unit.id || !m_detail->product) {
        // Looked up by value, so the first row equal to the unit is the one removed.
        const qsizetype at = listConversionUnit.indexOf(unit);
        if (at >= 0) {
            // `unit` may refer to this very element, as deleteConversionUnitAt passes it from the
            // list, so it must not be read after the removal.
            listConversionUnit.removeAt(at);
            emit conversionUnitsChanged();
        }
        return;
    }
    if (!feedback())
        return;
    QPointer<UnitOfProductCtrlImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("productDetail_deleteConversionUnit"),
                                  QStringLiteral("productDetail_delete"), [self, unit] {
                                      // The lambda holds its own copy of the unit, since the list
                                      // can change before the user confirms.
                                      if (self)
                                          self->launchExclusive(QStringLiteral("delete"),
                                                                self->deleteConfirmed(unit),
                                                                Loading::Overlay);
                                  });
}

// Takes the unit by value: the coroutine outlives the call that started it and reads the unit
// again after each wait.
Action<> UnitOfProductCtrlImp::deleteConfirmed(ConversionUnit unit) {
    DeleteUnitRequest request;
    if (m_services.appInfor)
        request.comId = m_services.appInfor->lastCompany.id.value_or(0);
    request.id = unit.id.value_or(0);
    // Read before the first wait. It falls back to 0 if the editor's product is gone since the
    // question was asked.
    const qint64 productId = m_detail->product ? m_detail->product->id : 0;
    // One key per unit id, such as "delete:42", so a lost answer for one unit does not hold up the
    // delete of another.
    const QString key = QStringLiteral("delete:%1").arg(request.id);
    // The last delete of this unit got no answer: the server may have deleted it, and refuses the
    // delete sent again for a unit it no longer holds. Gone from the product, it is deleted.
    if (m_unanswered.isPending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, deleteFateOf(productId, request.id));
        // While the outcome is still unclear, nothing is sent and the row stays, so the user can
        // try again later.
        if (fate == WriteFate::Unknown) {
            showSnackBar(QStringLiteral("productDetail_deleteConversionUnitStateUnknown"), defaultSnackBarMs,
                         false);
            co_return;
        }
        // Already deleted on the server: the row goes without a second request. With the remaining
        // fate the code falls through and sends the delete anew.
        if (fate == WriteFate::Taken) {
            removeConversionUnit(unit);
            showSnackBar(QStringLiteral("productDetail_deleteConversionUnitFoundOnServer"), defaultSnackBarMs,
                         true);
            co_return;
        }
    }
    const auto reply = co_await m_unanswered.send(key, request, m_unitRepo.deleteConversionUnit(request));
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // A refusal is an answer: its reason is shown and the row stays. Other exceptions are not
        // caught here and leave the coroutine before the row is removed.
        showRefusalReason(refusal);
        co_return;
    }
    removeConversionUnit(unit);
}

// Reads the product back and looks for the unit among its conversion units; a reply without usable
// data throws instead of counting as a deletion.
Action<WriteFate> UnitOfProductCtrlImp::deleteFateOf(qint64 productId, qint64 unitId) {
    BaseResponsePos<ProductItemResponseList> reply = co_await m_productRepo.getProductById(productId);
    const ProductItemResponseList held = std::move(reply).dataOrThrow();
    co_return deleteFateAmong(held.conversionUnits, unitId);
}

void UnitOfProductCtrlImp::removeConversionUnit(const ConversionUnit& unit) {
    // Found again by value: the list may have changed while the question was open.
    const qsizetype at = listConversionUnit.indexOf(unit);
    if (at >= 0) {
        listConversionUnit.removeAt(at);
        emit conversionUnitsChanged();
    }
}

std::optional<QString> UnitOfProductCtrl::getNameProductUnitItem(std::optional<qint64> unitId) const {
    // The first match wins; nothing is returned both when no unit matches and when the matching
    // one has no name.
    for (const ConversionUnit& unit : listConversionUnit)
        if (unit.productUnitId == unitId)
            return unit.unitName;
    return std::nullopt;
}

// The company's units and their count stay, as they do not belong to the product being edited.
void UnitOfProductCtrlImp::reset() {
    listConversionUnit.clear();
    emit conversionUnitsChanged();
    setSelectedUnitId(QVariant());
    setSelectedUnitName(QString());
}

} // namespace kmt::product

#include "moc_unit_of_product_ctrl.cpp"
