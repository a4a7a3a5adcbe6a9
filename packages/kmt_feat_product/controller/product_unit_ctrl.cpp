/*
 * Runs the editor for one conversion unit of a product. The ModelTransfer brings the unit to edit,
 * its place in the list, the base unit's name and the section whose unit list is shared with this
 * editor. The company's units are loaded first, then an edited unit fills the form; choosing
 * another unit rebuilds the description and, where possible, the sale price. Saving checks the
 * price, the barcode, the name and the rate in that order, writes the unit into the section's list
 * and closes with the unit as the result. Without a section the checks against the other units and
 * the write to the list are skipped.
 */
#include "kmt_feat_product/controller/product_unit_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_product/controller/product_detail_ctrl.h"
#include "kmt_feat_product/controller/product_processing_area_ctrl.h"
#include "kmt_feat_product/controller/unit_of_product_ctrl.h"
#include "kmt_feat_product/models/product_unit_rules.h"
#include "kmt_shared_dep/platform/barcode_scanner.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

namespace kmt::product {

namespace {

// How long the editor's refusals stay up.
constexpr int shortSnackBarMs = 1000;
constexpr int choiceSnackBarMs = 2000;

// An invalid or null variant means no id. A 0 is kept as an id of 0 and not taken for none.
std::optional<qint64> idOf(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

// The reverse of idOf(): an empty optional becomes an invalid QVariant, which QML sees as
// undefined.
QVariant variantOfId(std::optional<qint64> id) {
    return id ? QVariant::fromValue(*id) : QVariant();
}

} // namespace

// Both text controllers are made as children of this object, so Qt's parent ownership deletes them
// with it.
ProductUnitCtrl::ProductUnitCtrl(BaseRequest* request, QObject* parent)
    : BaseSearchAppbarController(request, parent), m_convertRate(new TextEditingController(this)),
      m_salePrice(new TextEditingController(this)) {}

QVariantList ProductUnitCtrl::listUnitSearchRows() const {
    return unitResponseRows(listUnitSearch);
}

QString ProductUnitCtrl::processingAreaName() const {
    return processingArea ? processingArea->name.value_or(QString()) : QString();
}

ProductUnitCtrlImp::ProductUnitCtrlImp(ProductServices services, ModelTransfer transfer, QObject* parent)
    : ProductUnitCtrl(services.request, parent), m_services(services), m_transfer(std::move(transfer)),
      m_productRepository(services.request, this) {
    editingUnit = m_transfer.productUnitModel;
    // Starting values of a new unit; getProductUnitDetail() overwrites the switch and the formula
    // for an edited one, and onInit() turns create mode off.
    setIsCreate(true);
    setDirectSale(true);
    setFormulaIndex(formulaMultiply);
}

void ProductUnitCtrlImp::onInit() {
    if (editingUnit)
        setIsCreate(false);
    launch(setUpData(), Loading::Overlay);
    ProductUnitCtrl::onInit();
}

// True only for a saved unit of a saved product, and onTapUnitName() then does nothing.
bool ProductUnitCtrlImp::unitNameEditable() const {
    // A new product's units, and units not saved yet, take a unit of the company's list.
    return m_transfer.productId.has_value() && editingUnit && editingUnit->id.has_value();
}

bool ProductUnitCtrlImp::hasCamera() const {
    return m_services.registry && m_services.registry->find<BarcodeScanner>();
}

// Falls back to 0 when there is no app info or the company has no scale set.
int ProductUnitCtrlImp::unitPriceDecimals() const {
    if (!m_services.appInfor)
        return 0;
    return m_services.appInfor->lastCompany.roundScaleUnitPrice.value_or(0);
}

// May be null. detail() and sharedList() pass that on, so their results need a check too.
UnitOfProductCtrl* ProductUnitCtrlImp::unitSection() const {
    return m_transfer.conversionUnits.data();
}

ProductDetailCtrl* ProductUnitCtrlImp::detail() const {
    UnitOfProductCtrl* section = unitSection();
    return section ? section->productDetail() : nullptr;
}

// Points into the section's own list, so a replace or append through it changes the section at
// once. The pointer is good only while the section lives; fetch it again after an await.
QList<ConversionUnit>* ProductUnitCtrlImp::sharedList() const {
    UnitOfProductCtrl* section = unitSection();
    return section ? &section->listConversionUnit : nullptr;
}

// The form is filled after the unit list has come. A refused list is dealt with inside
// getListProductUnit(), so an edited unit still gets its values.
Action<> ProductUnitCtrlImp::setUpData() {
    co_await getListProductUnit();
    getListUnitSearch();
    if (editingUnit)
        getProductUnitDetail(*editingUnit);
}

Action<> ProductUnitCtrlImp::getListProductUnit(bool isRefresh) {
    const auto reply = co_await m_productRepository.getAllProductUnit();
    // Cleared only once the reply is in, so the old units remain during the wait. Without
    // isRefresh the new rows are added to those already there.
    if (isRefresh)
        listUnit.clear();
    try {
        listUnit.append(reply.dataOrThrow());
    } catch (const ResponseRefused& refusal) {
        // A refused list leaves the picker empty; a tap on the name then offers to create a unit.
        showRefusal(refusal);
    }
    setUnitCount(int(listUnit.size()));
}

// Shows every loaded unit in the picker again, dropping an earlier search filter.
void ProductUnitCtrlImp::getListUnitSearch() {
    listUnitSearch = listUnit;
    emit listUnitSearchChanged();
}

void ProductUnitCtrlImp::getProductUnitDetail(const ConversionUnit& unit) {
    const std::optional<int> decimals = unitPriceDecimals();
    // Two different ids: this one is the conversion unit's own record, while productUnitId is the
    // unit picked from the company's list.
    conversionUnitId = unit.id;
    setProductUnitId(variantOfId(unit.productUnitId));
    setUnitNameText(unit.unitName.value_or(QString()));
    m_convertRate->setText(CurrencyUtils::formatCurrencyForeign(unit.convertRate, std::nullopt, decimals));
    setFormulaIndex(unit.formula.value_or(formulaMultiply));
    setDirectSale(unit.directSale.value_or(false));
    // An absent price shows as an empty field and not as 0; saveProductUnit() then refuses until
    // one is typed.
    m_salePrice->setText(unit.salePrice
                             ? CurrencyUtils::formatCurrencyForeign(*unit.salePrice, std::nullopt, decimals)
                             : QString());
    setBarcodeText(unit.barcode.value_or(QString()));
    setDescription(unit.description.value_or(QString()));
    processingArea = unit.processingArea;
    emit processingAreaChanged();
}

// Filters the full listUnit each time, not the last result, so shortening the text brings units
// back.
void ProductUnitCtrlImp::searchUnit(const QString& text) {
    listUnitSearch.clear();
    for (const UnitResponse& unit : std::as_const(listUnit))
        if (text.isEmpty() || unitNameMatches(unit.name, text))
            listUnitSearch.append(unit);
    emit listUnitSearchChanged();
}

// The index counts in the filtered list, so it must come from the rows shown now. A missing id or
// an index out of range clears the pending choice.
void ProductUnitCtrlImp::selectUnit(const QVariant& id, int index) {
    if (!idOf(id) || index < 0 || index >= listUnitSearch.size()) {
        setSelectedUnitId(QVariant());
        setSelectedUnitName(QString());
        return;
    }
    setSelectedUnitName(listUnitSearch.at(index).name);
    setSelectedUnitId(QVariant::fromValue(id.toLongLong()));
}

// Starts the picker from the form's unit. The pending choice is kept apart from the form until
// showUnitChooseFromBottomSheet() accepts it.
void ProductUnitCtrlImp::showUnitChooseToBottomSheet() {
    setSelectedUnitId(productUnitId());
    setSelectedUnitName(unitNameText());
}

void ProductUnitCtrlImp::showUnitChooseFromBottomSheet() {
    const QString chosen = selectedUnitName();
    if (chosen == m_transfer.baseUnitName) {
        showSnackBar(QStringLiteral("productDetail_duplicateWithUnit"), choiceSnackBarMs, false);
        return;
    }
    // The edited unit's own unit may be chosen again.
    std::optional<QString> ownName;
    // Stays empty for a new unit, and an empty optional equals no name, so the loop below then
    // refuses a match with any listed unit.
    if (editingUnit && unitSection())
        ownName = unitSection()->getNameProductUnitItem(editingUnit->productUnitId);
    if (const QList<ConversionUnit>* list = sharedList()) {
        // If "Box" is already in the list, choosing "Box" is refused, unless the unit being edited
        // is that "Box" itself.
        for (const ConversionUnit& unit : *list)
            if (unit.unitName == chosen && ownName != chosen) {
                showSnackBar(QStringLiteral("productDetail_duplicateWithUnitMore"), choiceSnackBarMs, false);
                return;
            }
    }
    // Reached only when no check refused. The name is set before the recalculation because the
    // description is built from it.
    setUnitNameText(chosen);
    setProductUnitId(selectedUnitId());
    onChangeDestinationAndSalePriceAndPurchasePrice();
}

void ProductUnitCtrlImp::onTapUnitName() {
    if (unitNameEditable())
        return;
    if (unitCount() > 0) {
        showUnitChooseToBottomSheet();
        emit unitPickerRequested();
        return;
    }
    if (!feedback())
        return;
    // The dialog may be answered after the editor is gone; the QPointer is null then and no page
    // is opened.
    QPointer<ProductUnitCtrlImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("productDetail_messageProductUnitNotFound"),
                                  QStringLiteral("productDetail_addUnit"), [self] {
                                      if (self)
                                          self->launch(self->openUnitDetail(false));
                                  });
}

void ProductUnitCtrlImp::openBottomSheetUnit() {
    launch(openUnitDetail(true));
}

Action<> ProductUnitCtrlImp::openUnitDetail(bool fromPicker) {
    if (!m_services.navigator)
        co_return;
    const QVariant result = co_await m_services.navigator->toNamed(RoutePageProduct::unitDetail);
    // A page left without a new unit returns something that is no UnitResponse, and the editor
    // stays as it was.
    if (!result.canConvert<UnitResponse>())
        co_return;
    const UnitResponse created = result.value<UnitResponse>();
    co_await getListProductUnit(true);
    getListUnitSearch();
    if (!fromPicker)
        if (UnitOfProductCtrl* section = unitSection())
            co_await section->reloadUnits();
    // The choice is taken from the created unit itself, not looked up in the list, so it holds
    // even if the reload was refused.
    setSelectedUnitId(QVariant::fromValue(created.id));
    setSelectedUnitName(created.name);
    emit unitPickerCloseRequested();
    // The new unit goes through the same duplicate checks as one picked by hand, and can be
    // refused here.
    showUnitChooseFromBottomSheet();
}

// The description comes first because it also rewrites the rate text into its normal form, which
// getSalePrice() then reads. The caret is put at the end afterwards, since the text may have been
// replaced.
void ProductUnitCtrlImp::onChangeDestinationAndSalePriceAndPurchasePrice() {
    getDescription();
    getSalePrice();
    const int end = int(m_convertRate->text().size());
    m_convertRate->setSelection(end, end);
}

void ProductUnitCtrlImp::getDescription() {
    // An emptied rate reads 0, and a rate typed after that 0 loses it ("024" is 24).
    QString typed = m_convertRate->text();
    // Drops leading zeros only before another digit: "024" becomes "24" and "00" becomes "0",
    // while "0.5" keeps its zero.
    while (typed.size() > 1 && typed.startsWith(u'0') && typed.at(1).isDigit())
        typed.remove(0, 1);
    const QString rate = normalizedRateText(typed == QLatin1String("0") ? QString() : typed);
    if (m_convertRate->text() != rate)
        m_convertRate->setText(rate);
    // A rate of 24 gives "24" under the multiply formula and "1/24" otherwise.
    setConvertRateText(formulaIndex() == formulaMultiply ? rate : QStringLiteral("1/") + rate);
    setDescription(unitDescription(unitNameText(), rate, formulaIndex(), m_transfer.baseUnitName));
}

// The price in the field is left alone when there is no product editor to read from or
// derivedUnitPrice() gives nothing.
void ProductUnitCtrlImp::getSalePrice() {
    const ProductDetailCtrl* editor = detail();
    if (!editor)
        return;
    // Only the sale price follows the product's; nothing derives from a rate of 0.
    if (const auto price = derivedUnitPrice(editor->outPriceText(), m_convertRate->text(), formulaIndex()))
        m_salePrice->setText(*price);
}

void ProductUnitCtrlImp::scanBarcodeUnit() {
    launch(scanAction());
}

Action<> ProductUnitCtrlImp::scanAction() {
    auto* scanner = m_services.registry ? m_services.registry->find<BarcodeScanner>() : nullptr;
    if (!scanner)
        co_return;
    QString code;
    try {
        code = co_await scanner->scanBarcode(kmt::tr(QStringLiteral("productDetail_lineColor")),
                                             kmt::tr(QStringLiteral("productDetail_cancel")));
    } catch (const BarcodeScanError&) {
        // The field stays as it was; nothing is shown.
        co_return;
    }
    // A cancelled scan empties the barcode, unlike a scan error, which keeps it.
    setBarcodeText(code == BarcodeScanner::cancelledCode ? QString() : code.trimmed());
}

ConversionUnit ProductUnitCtrlImp::productUnitModelRequest() const {
    // Built afresh: what this editor does not show (purchase price, stock, primary flag) stays
    // absent, also for an edited unit.
    ConversionUnit unit;
    // Filled by getProductUnitDetail(), so a new unit goes out without an id.
    unit.id = conversionUnitId;
    const QString rate = m_convertRate->text();
    // Blank texts are caught before parsing. A blank rate becomes 0, which saveAction() refuses; a
    // blank price becomes no price, so the two cases stay distinct from a typed 0 price.
    unit.convertRate = rate.trimmed().isEmpty() ? 0 : CurrencyUtils::formatNumberCurrency(rate);
    unit.formula = formulaIndex();
    const QString price = m_salePrice->text();
    unit.salePrice = price.trimmed().isEmpty()
                         ? std::nullopt
                         : std::optional<double>(CurrencyUtils::formatNumberCurrency(price));
    unit.directSale = directSale();
    unit.description = description();
    // As typed: the checks trim it, the stored unit keeps it.
    unit.barcode = barcodeText();
    unit.unitName = unitNameText();
    unit.productUnitId = idOf(productUnitId());
    unit.processingArea = processingArea;
    return unit;
}

// The price is checked before anything is launched and its error goes to the field; the other
// checks report in snack bars from saveAction(). Only a blank price is refused here, so a typed 0
// passes.
void ProductUnitCtrlImp::saveProductUnit() {
    if (m_salePrice->text().trimmed().isEmpty()) {
        setSalePriceError(kmt::tr(QStringLiteral("productDetail_salePrice")) +
                          kmt::tr(QStringLiteral("bills_errorEmpty")));
        return;
    }
    setSalePriceError(QString());
    launchExclusive(QStringLiteral("save"), saveAction(), Loading::Overlay);
}

// Compares with the product and its other units first and asks the server only when that leaves
// the answer open.
QCoro::Task<bool> ProductUnitCtrlImp::isDuplicateBarcode() {
    const QList<ConversionUnit> units = sharedList() ? *sharedList() : QList<ConversionUnit>{};
    const ProductDetailCtrl* editor = detail();
    const QString productBarcode = editor ? editor->barcodeText() : QString();
    std::optional<qsizetype> index;
    // An index goes along only when editing, to mark which of the listed units is this one.
    if (!isCreate() && m_transfer.indexOfProductUnitModel)
        index = m_transfer.indexOfProductUnitModel;
    switch (checkUnitBarcode(barcodeText(), productBarcode, units, index)) {
    case BarcodeCheck::Free:
        co_return false;
    case BarcodeCheck::Duplicate:
        co_return true;
    case BarcodeCheck::AskServer:
        break;
    }
    const auto reply = co_await m_productRepository.checkBarcode(barCodeTrim());
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        // Another product holds it.
        co_return true;
    }
    co_return false;
}

Action<> ProductUnitCtrlImp::saveAction() {
    // No reply to the check ends the action here, before anything is written.
    const bool duplicate = co_await isDuplicateBarcode();
    if (duplicate) {
        showSnackBar(QStringLiteral("productDetail_duplicateBarcode"), choiceSnackBarMs, false);
        co_return;
    }
    const ConversionUnit unit = productUnitModelRequest();
    // Fetched after the barcode check was awaited, since the section may have changed or gone
    // during the wait.
    QList<ConversionUnit>* list = sharedList();
    const std::optional<qsizetype> index = isCreate() ? std::nullopt : m_transfer.indexOfProductUnitModel;
    if (list) {
        // The edited unit's own place is skipped: editing index 1 of three units compares with 0
        // and 2. For a new unit the index is empty, which differs from every i, so all are
        // compared.
        for (qsizetype i = 0; i < list->size(); ++i)
            if (i != index && list->at(i).unitName == unit.unitName) {
                showSnackBar(QStringLiteral("productDetail_duplicateWithUnit"), shortSnackBarMs, false);
                co_return;
            }
    }
    if (unit.unitName.value_or(QString()).trimmed().isEmpty()) {
        showSnackBar(QStringLiteral("productDetail_exceptionNameUnitNull"), shortSnackBarMs, false);
        co_return;
    }
    // An empty rate is a rate of 0: such a unit could not be sold.
    if (unit.convertRate == 0) {
        showSnackBar(QStringLiteral("productDetail_convertRate"), shortSnackBarMs, false);
        co_return;
    }
    // Without a section there is no list to write to, and the unit is only handed over as the
    // result of close().
    if (list) {
        // An edit replaces only the unit it opened; one whose place is gone is added.
        if (index && *index >= 0 && *index < list->size())
            list->replace(*index, unit);
        else
            list->append(unit);
        unitSection()->notifyConversionUnitsChanged();
    }
    // Awaited so that the section has finished reloading before the editor closes.
    if (UnitOfProductCtrl* section = unitSection())
        co_await section->reloadUnits();
    close(QVariant::fromValue(unit));
}

void ProductUnitCtrlImp::requestBack() {
    // An invalid QVariant as the result tells a plain back from a save, which returns the unit.
    close(QVariant());
}

// The signal goes out first, also when there is no navigator, so a host that shows the editor
// without one still learns that it closed.
void ProductUnitCtrlImp::close(const QVariant& result) {
    emit pageClosed(result);
    if (m_services.navigator)
        m_services.navigator->back(result);
}

void ProductUnitCtrlImp::onTapProcessingArea() {
    launch(openProcessingAreaPicker());
}

Action<> ProductUnitCtrlImp::openProcessingAreaPicker() {
    const std::optional<ProcessingAreaPickerResult> answer =
        co_await askProcessingArea(m_services.navigator, processingArea);
    // A dismissed picker leaves the unit's area; "Xong" without a choice removes it.
    if (!answer)
        co_return;
    processingArea = answer->selectedArea;
    emit processingAreaChanged();
}

} // namespace kmt::product

#include "moc_product_unit_ctrl.cpp"
