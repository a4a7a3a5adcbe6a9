#include "kmt_feat_product/controller/product_detail_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_product/controller/group_of_product_ctrl.h"
#include "kmt_feat_product/controller/product_ctrl.h"
#include "kmt_feat_product/controller/product_group_ctrl.h"
#include "kmt_feat_product/controller/product_processing_area_ctrl.h"
#include "kmt_feat_product/controller/product_topping_ctrl.h"
#include "kmt_feat_product/controller/topping_of_product_ctrl.h"
#include "kmt_feat_product/controller/unit_of_product_ctrl.h"
#include "kmt_feat_product/models/product_input_rules.h"
#include "kmt_feat_product/platform/image_picker.h"
#include "kmt_feat_product/platform/product_image.h"
#include "kmt_feat_product/platform/product_image_cache.h"
#include "kmt_shared_dep/platform/barcode_scanner.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace kmt::product {

namespace {

struct Choice {
    int rate;
    const char* label;
};

// The VAT choices in the order the chips show them; -1 and -2 are the untaxed codes.
const Choice vatList[] = {{0, "0%"}, {5, "5%"}, {8, "8%"}, {10, "10%"}, {-1, "KCT"}, {-2, "KTT"}};
const Choice deductionList[] = {{1, "1%"}, {2, "2%"}, {3, "3%"}, {5, "5%"}};

template <size_t N>
QVariantList choicesValue(const Choice (&list)[N]) {
    QVariantList out;
    for (const Choice& choice : list)
        out.append(QVariantMap{{QStringLiteral("rate"), choice.rate},
                               {QStringLiteral("label"), QLatin1String(choice.label)}});
    return out;
}

std::optional<double> priceOf(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return CurrencyUtils::formatNumberCurrency(text);
}

template <typename T>
std::optional<T> optionalOf(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.value<T>();
}

template <typename T>
QVariant variantOf(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The recent names are kept in the box as one JSON text (the box holds single values).
QStringList storedRecommendNames(const QVariant& stored) {
    QStringList out;
    const QJsonArray names = QJsonDocument::fromJson(stored.toString().toUtf8()).array();
    for (const QJsonValue& name : names)
        if (name.isString())
            out.append(name.toString());
    return out;
}

QString recommendNamesText(const QStringList& names) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact));
}

} // namespace

QVariantList ProductDetailCtrl::vatChoices() const {
    return choicesValue(vatList);
}

QVariantList ProductDetailCtrl::deductionChoices() const {
    return choicesValue(deductionList);
}

ProductDetailCtrlImp::ProductDetailCtrlImp(ProductServices services, qint64 routeId, QObject* host,
                                           QObject* parent)
    : ProductDetailCtrl(services.request, parent), m_services(services),
      m_productRepo(services.request, this), m_routeId(routeId), m_host(host) {
    imageFolder = productImageFolder();
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    desktopSystem = false;
#endif
    setIsCreate(true);
    setCanChangeInventory(true);
    // The unit card lives and closes with the editor; it is not in the registry.
    m_units = adoptPane(new UnitOfProductCtrlImp(services, this));
    m_groups = adoptPane(new GroupOfProductCtrlImp(services));
    m_toppings = adoptPane(new ToppingOfProductCtrlImp(services));
    if (services.tablet) {
        // The quick adds' forms until a management page hands over its own: the editor on its
        // own route still creates groups in a sheet.
        setHostForms(adoptPane(new ProductGroupDetailCtrlImp(services)),
                     adoptPane(new ProductToppingDetailCtrlImp(services)));
    }
    if (services.appBox && services.appBox->isOpen())
        listRecommendSaved = storedRecommendNames(services.appBox->get(keyListRecommend));
}

void ProductDetailCtrlImp::setHostLists(ProductCtrl* products, ProductGroupCtrl* groups,
                                        ProductToppingCtrl* toppings) {
    m_hostProducts = products;
    m_hostGroups = groups;
    m_hostToppings = toppings;
}

void ProductDetailCtrlImp::onInit() {
    getListRecommendName();
    getNotification();
    // The units, the product, the groups' first page and the topping offer load side by side
    // under the overlay, which goes when the last has ended; a failure of one leaves the others.
    // The sheets then open on lists already there (each opening still asks again).
    launch(getProductUnit(), Loading::Overlay);
    launch(getAllData(), Loading::Overlay);
    launch(m_groups->getInitialProductGroup(), Loading::Overlay);
    launch(m_toppings->getListTopping(), Loading::Overlay);
    ProductDetailCtrl::onInit();
}

UnitOfProductCtrl* ProductDetailCtrlImp::unitSection() const {
    return m_units;
}

GroupOfProductCtrl* ProductDetailCtrlImp::groupSection() const {
    return m_groups;
}

ToppingOfProductCtrl* ProductDetailCtrlImp::toppingSection() const {
    return m_toppings;
}

void ProductDetailCtrlImp::setHostForms(ProductGroupDetailCtrl* groupForm,
                                        ProductToppingDetailCtrl* toppingForm) {
    m_groups->setQuickAddForm(groupForm);
    m_toppings->setQuickAddForm(toppingForm);
}

void ProductDetailCtrlImp::setProcessingArea(std::optional<ProcessingAreaModel> area) {
    processingArea = std::move(area);
    emit processingAreaChanged();
}

void ProductDetailCtrlImp::onTapProcessingArea() {
    launch(openProcessingAreaPicker());
}

Action<> ProductDetailCtrlImp::openProcessingAreaPicker() {
    const std::optional<ProcessingAreaPickerResult> answer =
        co_await askProcessingArea(m_services.navigator, processingArea);
    // A dismissed picker leaves the area; "Xong" without a choice removes it.
    if (answer)
        setProcessingArea(answer->selectedArea);
}

bool ProductDetailCtrlImp::hasCamera() const {
    return m_services.registry && m_services.registry->find<BarcodeScanner>();
}

int ProductDetailCtrlImp::unitPriceDecimals() const {
    return m_services.appInfor ? m_services.appInfor->lastCompany.roundScaleUnitPrice.value_or(0) : 0;
}

Action<> ProductDetailCtrlImp::getProductUnit() {
    const auto reply = co_await m_productRepo.getAllProductUnit();
    QList<UnitResponse> units;
    std::optional<ResponseRefused> refused;
    try {
        units = reply.dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        refused = refusal;
    }
    m_units->setUnits(units);
    m_units->getListUnitSearch();
    if (refused)
        showRefusal(*refused);
}

ModelTransfer ProductDetailCtrlImp::getModelTransfer(std::optional<ConversionUnit> productUnitModel,
                                                     std::optional<qsizetype> indexOfProductUnitModel) const {
    ModelTransfer transfer;
    if (product && product->id > 0)
        transfer.productId = product->id;
    transfer.baseUnitName = unitText();
    transfer.conversionUnits = m_units;
    transfer.productUnitModel = std::move(productUnitModel);
    transfer.indexOfProductUnitModel = indexOfProductUnitModel;
    return transfer;
}

void ProductDetailCtrlImp::scanBarcode() {
    launch(scanBarcodeAction());
}

Action<> ProductDetailCtrlImp::scanBarcodeAction() {
    auto* scanner = m_services.registry ? m_services.registry->find<BarcodeScanner>() : nullptr;
    if (!scanner)
        co_return;
    QString code;
    try {
        code = co_await scanner->scanBarcode(kmt::tr(QStringLiteral("productDetail_lineColor")),
                                             kmt::tr(QStringLiteral("productDetail_cancel")));
    } catch (const BarcodeScanError&) {
        // The barcode stays as it was; nothing is shown.
        co_return;
    }
    setBarcodeText(code == BarcodeScanner::cancelledCode ? QString() : code.trimmed());
}

bool ProductDetailCtrlImp::canDelete() const {
    // Edit mode offers it, also before the product has arrived (the delete then sends id 0).
    return !isCreate();
}

bool ProductDetailCtrlImp::showDeduction() const {
    return m_services.appInfor && m_services.appInfor->lastCompany.taxReductionType.value_or(0) == 1;
}

bool ProductDetailCtrlImp::enableProductGroup() const {
    if (!m_services.appInfor)
        return false;
    const auto entry = m_services.appInfor->displayConfig(pageTitleCode);
    return entry && entry->active;
}

Action<> ProductDetailCtrlImp::getAllData() {
    if (m_routeId > 0)
        co_await getProdDetail(m_routeId);
}

void ProductDetailCtrlImp::getNotification() {
    bool skip = false;
    if (m_services.appBox && m_services.appBox->isOpen())
        skip = m_services.appBox->get(keyNotification).toBool();
    setIsNotShowNotification(skip);
}

void ProductDetailCtrlImp::showProduct(qint64 id) {
    if (id <= 0) {
        resetController();
        setIsCreate(true);
        return;
    }
    setIsCreate(false);
    resetController();
    // The pane shows the product when it comes, under no overlay of its own.
    launch(getProdDetail(id));
}

Action<> ProductDetailCtrlImp::getProdDetail(qint64 id) {
    const quint64 generation = ++m_loadGeneration;
    // The form fills in steps (the fields, then the picture, then the units and groups): until
    // the last step a save would send the product without what is still missing.
    setProductLoading(true);
    BaseResponsePos<ProductItemResponseList> reply;
    try {
        reply = co_await m_productRepo.getProductById(id);
    } catch (...) {
        if (generation == m_loadGeneration)
            setProductLoading(false);
        throw;
    }
    // Only the latest load fills the form: a product tapped before the previous one arrived,
    // or a reset meanwhile, wins.
    if (generation != m_loadGeneration)
        co_return;
    if (!reply.data) {
        setProductLoading(false);
        co_return;
    }
    const ProductListModel loaded = reply.data->mapToProductListModel();
    product = loaded;
    setIsCreate(false);
    setCodeText(loaded.code2);
    setNameText(loaded.name);
    setBarcodeText(loaded.barcode);
    setUnitText(loaded.unit);
    setUnitId(loaded.unitId);
    const std::optional<int> decimals =
        m_services.appInfor ? m_services.appInfor->lastCompany.roundScaleUnitPrice : std::nullopt;
    setInPriceText(CurrencyUtils::formatCurrencyForeign(loaded.purchasePrice, std::nullopt, decimals));
    setOutPriceText(CurrencyUtils::formatCurrencyForeign(loaded.salePrice, std::nullopt, decimals));
    setVatRate(variantOf(loaded.vatRate));
    setDiscountVatRate(variantOf(loaded.discountVatRate));
    m_vatRateSwitchedOff = QVariant();
    m_deductionSwitchedOff = QVariant();
    setIsApplyDeduction(loaded.discountVatRate.has_value());
    // An absent rate opens with the switch on and no chip chosen.
    setIsApplyTax(loaded.vatRate.value_or(0) != noVatRate);
    setInventoryText(loaded.inventoryCount ? CurrencyUtils::formatCurrencyForeign(*loaded.inventoryCount)
                                           : QString());
    setIsInventoryTracking(loaded.inventoryTracking);
    setCanChangeInventory(!loaded.inventoryTracking);
    setDescriptionText(loaded.description);
    setImageFile(QString());
    setImageUrl(loaded.imageUrl);
    // The picture is kept on disk by its address and sent back with every save, so an edit that
    // leaves it alone keeps it; without a copy (no cache, no answer) the save sends none.
    const std::optional<QString> cached = co_await convertUriToFile(loaded.imageUrl);
    if (generation != m_loadGeneration)
        co_return;
    if (cached)
        setImageFile(*cached);
    // The base unit comes first among the units marked primary: only the first is dropped, and
    // a unit without the flag is not a conversion unit.
    QList<ConversionUnit> units = loaded.conversionUnits;
    for (qsizetype i = 0; i < units.size(); ++i)
        if (units.at(i).isPrimary.value_or(false)) {
            units.removeAt(i);
            break;
        }
    units.removeIf([](const ConversionUnit& unit) { return !unit.isPrimary.has_value(); });
    m_units->listConversionUnit = units;
    m_units->notifyConversionUnitsChanged();
    setIsTopping(loaded.isTopping.value_or(false));
    setProcessingArea(loaded.processingArea);
    m_groups->assignGroupOfProductToListGroup(loaded.groups);
    m_toppings->productId = loaded.id;
    m_toppings->getToppingOfProduct(loaded.toppings);
    clearErrors();
    setProductLoading(false);
    emit productChanged();
}

QCoro::Task<std::optional<QString>> ProductDetailCtrlImp::convertUriToFile(QString url) {
    auto* cache = m_services.registry ? m_services.registry->find<ProductImageCache>() : nullptr;
    if (url.isEmpty() || !cache)
        co_return std::nullopt;
    co_return co_await cache->fileFor(QUrl(url));
}

void ProductDetailCtrlImp::changeTax(bool on) {
    const bool wasOn = isApplyTax();
    if (wasOn && !on)
        m_vatRateSwitchedOff = vatRate();
    setIsApplyTax(on);
    setVatRate(on && !wasOn && m_vatRateSwitchedOff.toInt() != noVatRate ? m_vatRateSwitchedOff : QVariant());
}

void ProductDetailCtrlImp::chooseVat(int rate) {
    setVatRate(rate);
}

void ProductDetailCtrlImp::changeDeduction(bool on) {
    const bool wasOn = isApplyDeduction();
    if (wasOn && !on)
        m_deductionSwitchedOff = discountVatRate();
    setIsApplyDeduction(on);
    setDiscountVatRate(on && !wasOn ? m_deductionSwitchedOff : QVariant());
}

void ProductDetailCtrlImp::chooseDeduction(int rate) {
    setDiscountVatRate(rate);
}

void ProductDetailCtrlImp::onChangeInventory(bool value) {
    if (!canChangeInventory())
        return;
    if (value && !isNotShowNotification()) {
        // The sheet's checkbox opens ticked; dismissing the sheet leaves it so, and the next
        // turn-on switches at once.
        setIsNotShowNotification(true);
        emit inventorySheetRequested();
        return;
    }
    setIsInventoryTracking(value);
}

void ProductDetailCtrlImp::keepInventoryTracking() {
    setIsInventoryTracking(true);
    if (!m_services.appBox || !m_services.appBox->isOpen())
        return;
    const bool skip = isNotShowNotification();
    AppBox* box = m_services.appBox;
    launch([](AppBox* box, bool skip) -> Action<> { co_await box->put(keyNotification, skip); }(box, skip));
}

void ProductDetailCtrlImp::leaveInventoryTracking() {
    setIsInventoryTracking(false);
    setIsNotShowNotification(false);
}

void ProductDetailCtrlImp::addListRecommendProduct() {
    const QString name = nameText().trimmed();
    // Both checks read the names stored when the editor opened, which additions do not change:
    // within one editing a name can come twice and the list can pass the limit.
    if (listRecommendSaved.contains(name) || listRecommendSaved.size() >= maxRecommendNames)
        return;
    QStringList shown = listRecommendName();
    shown.append(name);
    setListRecommendName(shown);
    if (!m_services.appBox || !m_services.appBox->isOpen())
        return;
    AppBox* box = m_services.appBox;
    launch([](AppBox* box, QString names) -> Action<> {
        co_await box->put(keyListRecommend, names);
    }(box, recommendNamesText(shown)));
}

void ProductDetailCtrlImp::deleteRecommendName(const QString& name) {
    listRecommendSaved.removeAll(name);
    setListRecommendName(listRecommendSaved);
}

bool ProductDetailCtrlImp::closeAfterSave() const {
    if (!m_services.tablet)
        return true;
    // Without product groups a new product's save closes the page, the management page whose pane
    // this is as well; with them the pane stays for the next product.
    if (isCreate())
        return !enableProductGroup();
    return false;
}

void ProductDetailCtrlImp::save() {
    createAndChangeProduct(closeAfterSave());
}

void ProductDetailCtrlImp::addMore() {
    createAndChangeProduct(false);
}

void ProductDetailCtrlImp::saveFromDescription() {
    createAndChangeProduct(false);
}

void ProductDetailCtrlImp::clearErrors() {
    setNameError(QString());
    setOutPriceError(QString());
    setInPriceError(QString());
    setInventoryError(QString());
}

bool ProductDetailCtrlImp::validate() {
    // What a paste or another program put into the texts that no product text needs goes first,
    // so the checks, the recent names and the save all see the text as it will be kept.
    setNameText(withoutControlCharacters(nameText()));
    setCodeText(withoutControlCharacters(codeText()));
    setBarcodeText(withoutControlCharacters(barcodeText()));
    setDescriptionText(withoutControlCharacters(descriptionText()));
    for (const char* input : {"name", "outPrice", "inPrice", "inventory"})
        checkInput(QLatin1String(input));
    return nameError().isEmpty() && outPriceError().isEmpty() && inPriceError().isEmpty() &&
           inventoryError().isEmpty();
}

void ProductDetailCtrlImp::checkInput(const QString& input) {
    if (input == QLatin1String("name"))
        setNameError(
            nameProblem(withoutControlCharacters(nameText()), QStringLiteral("productDetail_nameProd")));
    else if (input == QLatin1String("outPrice"))
        setOutPriceError(amountProblem(outPriceText(), true, QStringLiteral("productDetail_outPrice")));
    else if (input == QLatin1String("inPrice"))
        setInPriceError(
            amountProblem(inPriceText(), isInventoryTracking(), QStringLiteral("productDetail_inPrice")));
    // The stock is checked only while it is tracked: otherwise it is not sent.
    else if (input == QLatin1String("inventory"))
        setInventoryError(
            isInventoryTracking()
                ? amountProblem(inventoryText(), true, QStringLiteral("productDetail_inventoryCount"))
                : QString());
}

ProductRequest ProductDetailCtrlImp::createProductRequest() const {
    ProductRequest request;
    if (product)
        request.id = product->id;
    if (m_services.appInfor)
        request.comId = m_services.appInfor->lastUser.comId.value_or(0);
    request.code2 = codeText().trimmed();
    request.name = nameText().trimmed();
    request.unit = unitText().trimmed();
    request.unitId = optionalOf<qint64>(unitId());
    request.purchasePrice = priceOf(inPriceText());
    request.salePrice = priceOf(outPriceText());
    request.vatRate = optionalOf<int>(vatRate()).value_or(noVatRate);
    request.discountVatRate = optionalOf<int>(discountVatRate());
    request.barcode = barcodeText().trimmed();
    if (isInventoryTracking())
        request.inventoryCount = CurrencyUtils::formatNumberCurrency(inventoryText());
    request.description = descriptionText();
    request.inventoryTracking = isInventoryTracking();
    if (!imageFile().isEmpty())
        request.imageFile = imageFile();
    request.conversionUnits = m_units->listConversionUnit;
    request.isTopping = isTopping();
    request.groups = m_groups->chosenGroupIds();
    request.toppings = m_toppings->listToppingOfProduct;
    if (processingArea)
        request.processingArea = processingArea->id;
    return request;
}

void ProductDetailCtrlImp::createAndChangeProduct(bool closeAfter) {
    if (productLoading())
        return;
    if (!validate())
        return;
    addListRecommendProduct();
    const QString price = outPriceText();
    if (!price.trimmed().isEmpty() && CurrencyUtils::formatNumberCurrency(price) == 0 && feedback()) {
        QPointer<ProductDetailCtrlImp> self(this);
        feedback()->showDialogConfirm(QStringLiteral("productDetail_messageCreateFreeProduct"),
                                      QStringLiteral("productDetail_confirm"), [self, closeAfter] {
                                          if (self)
                                              self->sendSave(closeAfter);
                                      });
        return;
    }
    sendSave(closeAfter);
}

void ProductDetailCtrlImp::sendSave(bool closeAfter) {
    // The request is built when it goes: a confirmed free product sends the form as it is then.
    const ProductRequest request = createProductRequest();
    // A picture that cannot be read any more is said so, rather than sent as an empty file or
    // left out (either would cost the product its picture).
    if (request.imageFile && !QFileInfo(*request.imageFile).isReadable()) {
        showSnackBar(QStringLiteral("productDetail_imageUnreadable"), defaultSnackBarMs, false);
        return;
    }
    if (isCreate())
        launchExclusive(QStringLiteral("save"), createProduct(request, closeAfter), Loading::Overlay);
    else
        launchExclusive(QStringLiteral("save"), editProduct(request, closeAfter), Loading::Overlay);
}

Action<> ProductDetailCtrlImp::createProduct(ProductRequest request, bool closeAfter) {
    request.id.reset();
    const QString key = QStringLiteral("create");
    if (const std::optional<SentProduct> kept = m_unanswered.pending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, findSentCreate(*kept));
        if (fate == WriteFate::Unknown) {
            showSnackBar(kmt::tr(QStringLiteral("productDetail_saveStateUnknown")), defaultSnackBarMs, false);
            co_return;
        }
        // Found while the form still holds it: the save is done. Not found, or the form now holds
        // another product: what the form holds is sent.
        if (fate == WriteFate::Taken &&
            request.toJsonCreateWithImage() == kept->request.toJsonCreateWithImage()) {
            co_await afterCreate(closeAfter, kmt::tr(QStringLiteral("productDetail_saveFoundOnServer")));
            co_return;
        }
    }
    // The products already under its barcode (or name): none of them is ever taken for it.
    const QSet<qint64> heldBefore = co_await heldBeforeSend(productsLike(request));
    const SentProduct sent{request, heldBefore};
    const auto reply = co_await m_unanswered.send(key, sent, m_productRepo.createProductFull(request));
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // The form keeps the user's input and its mode.
        showRefusal(refusal);
        co_return;
    }
    co_await afterCreate(closeAfter, QString());
}

Action<> ProductDetailCtrlImp::afterCreate(bool closeAfter, QString text) {
    if (closeAfter) {
        closePage(text.isEmpty() ? kmt::tr(QStringLiteral("label_addProductSuccess")) : text);
        co_return;
    }
    if (m_services.tablet) {
        co_await turnToCreate();
    } else {
        resetController();
        setIsCreate(true);
    }
    showSnackBar(text.isEmpty() ? kmt::tr(QStringLiteral("productDetail_createProductSuccess")) : text,
                 defaultSnackBarMs, true);
}

Action<QList<ProductItemResponseList>> ProductDetailCtrlImp::productsLike(ProductRequest request) {
    const QString keyword = request.barcode.trimmed().isEmpty() ? request.name : request.barcode;
    co_return co_await productsUnder(keyword, request.isTopping);
}

Action<QList<ProductItemResponseList>> ProductDetailCtrlImp::productsUnder(QString keyword,
                                                                           std::optional<bool> isTopping) {
    constexpr int pageSize = 50;
    constexpr int maxPages = 10;
    ProductRequestList query;
    query.keyword = keyword;
    query.size = pageSize;
    query.isTopping = isTopping;
    co_return co_await allPages<ProductItemResponseList>(
        query, maxPages, [this](const auto& q) { return m_productRepo.getListProduct(q); });
}

Action<WriteFate> ProductDetailCtrlImp::findSentCreate(SentProduct sent) {
    const QList<ProductItemResponseList> rows = co_await productsLike(sent.request);
    const ProductRequest& body = sent.request;
    const std::optional<ProductItemResponseList> found =
        newRecordHolding(rows, sent.heldBefore, [&body](const ProductItemResponseList& row) {
            return row.name == body.name && row.barcode == body.barcode &&
                   sameAmount(row.salePrice, body.salePrice.value_or(0)) &&
                   sameAmount(row.purchasePrice, body.purchasePrice.value_or(0));
        });
    co_return recordFate(found.has_value());
}

Action<> ProductDetailCtrlImp::editProduct(ProductRequest request, bool closeAfter) {
    const auto reply = co_await m_productRepo.editProductFull(request);
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        showRefusal(refusal);
        co_return;
    }
    if (closeAfter) {
        close(QStringLiteral("change success"));
        co_return;
    }
    co_await turnToCreate();
    showSnackBar(kmt::tr(QStringLiteral("productDetail_changeProductSuccess")), defaultSnackBarMs, true);
}

Action<> ProductDetailCtrlImp::turnToCreate() {
    // A saved product may have joined or left a topping group: the groups' link counts follow.
    if (m_hostToppings)
        m_hostToppings->refresh();
    if (m_hostProducts) {
        // The list comes back from its first page with every group, whether or not the group
        // entries are loaded; the entries reload too.
        m_hostProducts->showAllProducts();
        m_hostProducts->launch(m_hostProducts->getListAllProductGroup());
    }
    if (m_hostGroups)
        m_hostGroups->refresh();
    resetController();
    setIsCreate(true);
    co_return;
}

void ProductDetailCtrlImp::resetController() {
    ++m_loadGeneration;
    setProductLoading(false);
    product.reset();
    setCanChangeInventory(true);
    setCodeText(QString());
    setNameText(QString());
    setBarcodeText(QString());
    setDescriptionText(QString());
    setInPriceText(QString());
    setOutPriceText(QString());
    setInventoryText(QString());
    setUnitText(QString());
    setIsApplyTax(false);
    setIsApplyDeduction(false);
    setIsInventoryTracking(false);
    setIsTopping(false);
    setImageFile(QString());
    setImageUrl(QString());
    setVatRate(QVariant());
    setDiscountVatRate(QVariant());
    m_vatRateSwitchedOff = QVariant();
    m_deductionSwitchedOff = QVariant();
    setUnitId(QVariant());
    setProcessingArea(std::nullopt);
    m_units->reset();
    m_groups->reset();
    m_toppings->reset();
    m_toppings->productId.reset();
    clearErrors();
    emit productChanged();
}

void ProductDetailCtrlImp::deleteProduct() {
    if (!canDelete() || !feedback())
        return;
    QPointer<ProductDetailCtrlImp> self(this);
    feedback()->showDialogConfirm(
        QStringLiteral("product_messageDeleteProduct"), QStringLiteral("product_delete"), [self] {
            if (self)
                self->launchExclusive(QStringLiteral("delete"), self->deleteConfirmed(), Loading::Overlay);
        });
}

Action<> ProductDetailCtrlImp::deleteConfirmed() {
    const ProductListModel shown = product.value_or(ProductListModel{});
    const qint64 id = shown.id;
    const QString key = QStringLiteral("delete:%1").arg(id);
    BaseResponsePos<QJsonValue> reply;
    bool deleted = true;
    // Sent before and never answered: a product the server no longer lists is deleted, and the
    // delete sent again would be refused for it ("Không tìm thấy sản phẩm").
    WriteFate fate = WriteFate::NotTaken;
    if (m_unansweredDeletes.isPending(key)) {
        fate = co_await m_unansweredDeletes.settle(key, findSentDelete(shown));
        if (fate == WriteFate::Unknown) {
            showSnackBar(kmt::tr(QStringLiteral("productDetail_deleteStateUnknown")), defaultSnackBarMs,
                         false);
            co_return;
        }
    }
    if (fate == WriteFate::NotTaken) {
        reply = co_await m_unansweredDeletes.send(key, shown, m_productRepo.deleteListProduct(id));
        try {
            reply.throwIfRefused();
        } catch (const ResponseRefused& refusal) {
            deleted = false;
            showRefusalReason(refusal);
        }
    }
    if (deleted) {
        const QString text = kmt::tr(QStringLiteral("productDetail_deleteSuccess"));
        if (!m_services.tablet)
            close(text);
        showSnackBar(reply.reason.isEmpty() ? text : reply.reason, defaultSnackBarMs, true);
    }
    // Tablets empty the form and reload the host's lists whatever the outcome.
    if (m_services.tablet)
        co_await turnToCreate();
}

Action<WriteFate> ProductDetailCtrlImp::findSentDelete(ProductListModel deleted) {
    // Under its barcode, else its name, topping or not: the product as it was loaded.
    const QString keyword = deleted.barcode.trimmed().isEmpty() ? deleted.name : deleted.barcode;
    const QList<ProductItemResponseList> rows = co_await productsUnder(keyword, std::nullopt);
    co_return deleteFateAmong(rows, deleted.id);
}

void ProductDetailCtrlImp::requestBack() {
    // Phones ask before an edit is left; a new form and the larger layouts close at once.
    if (m_services.tablet || isCreate() || !feedback()) {
        close(QVariant());
        return;
    }
    QPointer<ProductDetailCtrlImp> self(this);
    feedback()->showDialogConfirm(
        QStringLiteral("productDetail_confirmExit"), QStringLiteral("label_confirm"),
        [self] {
            if (self)
                self->close(QVariant());
        },
        {}, QStringLiteral("label_refuse"), QStringLiteral("productDetail_exitWithoutSaving"));
}

void ProductDetailCtrlImp::tapImage() {
    if (m_services.tablet)
        launch(setFileFromFilePickerAction());
    else
        emit imageSheetRequested();
}

void ProductDetailCtrlImp::chooseImageFromGallery() {
    launch(setFileFromFilePickerAction());
}

void ProductDetailCtrlImp::takePhoto() {
    launch(onImageButtonPressed());
}

Action<> ProductDetailCtrlImp::setFileFromFilePickerAction() {
    if (!m_services.registry)
        co_return;
    if (desktopSystem) {
        auto* dialog = m_services.registry->find<ImageFileDialog>();
        if (!dialog)
            co_return;
        const QString title = kmt::tr(QStringLiteral("productDetail_chooseImage"));
        const std::optional<QString> chosen = co_await dialog->openImage(title);
        if (chosen)
            setFileFromFilePicker(QUrl::fromLocalFile(*chosen));
        co_return;
    }
    auto* picker = m_services.registry->find<ImagePicker>();
    if (!picker)
        co_return;
    const std::optional<QString> picked = co_await picker->pickFromGallery();
    if (picked)
        setImageFileFromFile(QUrl::fromLocalFile(*picked));
}

Action<> ProductDetailCtrlImp::onImageButtonPressed() {
    auto* picker = m_services.registry ? m_services.registry->find<ImagePicker>() : nullptr;
    if (!picker)
        co_return;
    const std::optional<QString> picked = co_await picker->takePhoto();
    if (picked)
        setImageFileFromFile(QUrl::fromLocalFile(*picked));
}

void ProductDetailCtrlImp::setFileFromFilePicker(const QUrl& chosen) {
    if (chosen.isEmpty())
        return;
    setImageFile(chosen.isLocalFile() ? chosen.toLocalFile() : chosen.toString());
}

void ProductDetailCtrlImp::setImageFileFromFile(const QUrl& picked) {
    if (picked.isEmpty())
        return;
    const QString path = picked.isLocalFile() ? picked.toLocalFile() : picked.toString();
    // The copy is sent, never the user's own file; a picture that cannot be decoded leaves the
    // one shown before.
    const auto copy = uprightJpegCopy(path, imageFolder);
    if (!copy) {
        showSnackBar(QStringLiteral("productDetail_imageUnreadable"), defaultSnackBarMs, false);
        return;
    }
    setImageFile(*copy);
}

void ProductDetailCtrlImp::closePage(const QVariant& result) {
    emit pageClosed(result);
    if (m_services.navigator)
        m_services.navigator->back(result);
}

void ProductDetailCtrlImp::close(const QVariant& result) {
    emit pageClosed(result);
    // The pane is part of the management page: closing it would close that page.
    if (!m_host && m_services.navigator)
        m_services.navigator->back(result);
}

} // namespace kmt::product

#include "moc_product_detail_ctrl.cpp"
