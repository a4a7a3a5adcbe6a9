#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_feat_product/models/product_input_rules.h"
#include "kmt_feat_product/models/product_models.h"
#include "kmt_feat_product/repository/product_repository.h"
#include "kmt_feat_product/routes/route_page_product.h"
#include "kmt_feat_product/values/product_services.h"

#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("kmt_feat_product/controller/unit_of_product_ctrl.h")
Q_MOC_INCLUDE("kmt_feat_product/controller/group_of_product_ctrl.h")
Q_MOC_INCLUDE("kmt_feat_product/controller/topping_of_product_ctrl.h")

namespace kmt::product {

class ProductCtrl;
class ProductGroupCtrl;
class ProductToppingCtrl;
class UnitOfProductCtrl;
class UnitOfProductCtrlImp;
class GroupOfProductCtrl;
class GroupOfProductCtrlImp;
class ToppingOfProductCtrl;
class ToppingOfProductCtrlImp;
class ProductGroupDetailCtrl;
class ProductToppingDetailCtrl;

// The box keys of the editor: the recent names, and whether the stock-tracking warning is
// skipped.
inline const QString keyListRecommend = QStringLiteral("keyListRecommend");
inline const QString keyNotification = QStringLiteral("notification");
// The "vatRate" of a product without a chosen rate.
inline constexpr int noVatRate = -4;
// More stored recent names than this and no new one is added.
inline constexpr int maxRecommendNames = 4;

// The product editor's state: the form of a new product (isCreate) or a loaded one. Prices and
// the stock quantity are kept as typed (grouped digits); the save reads them back.
class ProductDetailCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(bool, isCreate, setIsCreate)
    // A product is on its way into the form (its fields, picture, units and groups): its save
    // waits until it is all in.
    KMT_PROPERTY(bool, productLoading, setProductLoading)
    KMT_PROPERTY(QString, codeText, setCodeText)
    KMT_PROPERTY(QString, nameText, setNameText)
    KMT_PROPERTY(QString, barcodeText, setBarcodeText)
    KMT_PROPERTY(QString, descriptionText, setDescriptionText)
    KMT_PROPERTY(QString, inPriceText, setInPriceText)
    KMT_PROPERTY(QString, outPriceText, setOutPriceText)
    KMT_PROPERTY(QString, inventoryText, setInventoryText)
    // The base unit's name.
    KMT_PROPERTY(QString, unitText, setUnitText)
    KMT_PROPERTY(bool, isInventoryTracking, setIsInventoryTracking)
    KMT_PROPERTY(bool, isApplyTax, setIsApplyTax)
    KMT_PROPERTY(bool, isApplyDeduction, setIsApplyDeduction)
    KMT_PROPERTY(bool, isTopping, setIsTopping)
    // The chosen rates: an int, or undefined for none.
    KMT_PROPERTY(QVariant, vatRate, setVatRate)
    KMT_PROPERTY(QVariant, discountVatRate, setDiscountVatRate)
    KMT_PROPERTY(QVariant, unitId, setUnitId)
    // The picture on disk shown and sent with the save; "" for none.
    KMT_PROPERTY(QString, imageFile, setImageFile)
    // The loaded product's picture on the server, shown while no new picture is chosen.
    KMT_PROPERTY(QString, imageUrl, setImageUrl)
    // False once a loaded product tracks stock: tracking cannot be turned back.
    KMT_PROPERTY(bool, canChangeInventory, setCanChangeInventory)
    KMT_PROPERTY(bool, isNotShowNotification, setIsNotShowNotification)
    KMT_PROPERTY(QStringList, listRecommendName, setListRecommendName)
    // The inputs' messages once a save found them wrong; "" when fine.
    KMT_PROPERTY(QString, nameError, setNameError)
    KMT_PROPERTY(QString, outPriceError, setOutPriceError)
    KMT_PROPERTY(QString, inPriceError, setInPriceError)
    KMT_PROPERTY(QString, inventoryError, setInventoryError)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY isCreateChanged)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    // In the management pane: no back arrow, the page never closes.
    Q_PROPERTY(bool inPane READ inPane CONSTANT)
    Q_PROPERTY(bool showDeduction READ showDeduction CONSTANT)
    Q_PROPERTY(QVariantList vatChoices READ vatChoices CONSTANT)
    Q_PROPERTY(QVariantList deductionChoices READ deductionChoices CONSTANT)
    // The unit card: base unit and conversion units.
    Q_PROPERTY(kmt::product::UnitOfProductCtrl* unitSection READ unitSection CONSTANT)
    // The product's groups and its toppings, each with its picking sheet.
    Q_PROPERTY(kmt::product::GroupOfProductCtrl* groupSection READ groupSection CONSTANT)
    Q_PROPERTY(kmt::product::ToppingOfProductCtrl* toppingSection READ toppingSection CONSTANT)
    // The processing area's name; "" for none.
    Q_PROPERTY(QString processingAreaName READ processingAreaName NOTIFY processingAreaChanged)
    // A camera scanner is there (phones): the barcode gets a scan button; elsewhere a hand-held
    // scanner types into the field.
    Q_PROPERTY(bool hasCamera READ hasCamera CONSTANT)
    Q_PROPERTY(int unitPriceDecimals READ unitPriceDecimals CONSTANT)
    // The longest name the name input takes; a save holds the name to it too.
    Q_PROPERTY(int nameMaxLength READ nameMaxLength CONSTANT)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    virtual bool canDelete() const { return false; }
    virtual bool tablet() const { return false; }
    virtual bool inPane() const { return false; }
    virtual bool showDeduction() const { return false; }
    QVariantList vatChoices() const;
    QVariantList deductionChoices() const;
    virtual UnitOfProductCtrl* unitSection() const { return nullptr; }
    virtual GroupOfProductCtrl* groupSection() const { return nullptr; }
    virtual ToppingOfProductCtrl* toppingSection() const { return nullptr; }
    QString processingAreaName() const {
        return processingArea ? processingArea->name.value_or(QString()) : QString();
    }
    // The product's processing area; none for no area.
    std::optional<ProcessingAreaModel> processingArea;
    virtual bool hasCamera() const { return false; }
    virtual int unitPriceDecimals() const { return 0; }
    int nameMaxLength() const { return productNameMaxLength; }

    Q_INVOKABLE virtual void changeTax(bool on) { Q_UNUSED(on) }
    Q_INVOKABLE virtual void chooseVat(int rate) { Q_UNUSED(rate) }
    Q_INVOKABLE virtual void changeDeduction(bool on) { Q_UNUSED(on) }
    Q_INVOKABLE virtual void chooseDeduction(int rate) { Q_UNUSED(rate) }
    Q_INVOKABLE virtual void onChangeInventory(bool value) { Q_UNUSED(value) }
    // The stock-tracking warning's two buttons.
    Q_INVOKABLE virtual void keepInventoryTracking() {}
    Q_INVOKABLE virtual void leaveInventoryTracking() {}
    Q_INVOKABLE virtual void deleteRecommendName(const QString& name) { Q_UNUSED(name) }
    // An input the user changed ("name", "inPrice", "outPrice", "inventory") is checked again, so
    // its message follows the typing once it was first changed.
    Q_INVOKABLE virtual void checkInput(const QString& input) { Q_UNUSED(input) }
    // "Lưu", "Tạo thêm" and the description's done key.
    Q_INVOKABLE virtual void save() {}
    Q_INVOKABLE virtual void addMore() {}
    Q_INVOKABLE virtual void saveFromDescription() {}
    Q_INVOKABLE virtual void deleteProduct() {}
    // A tap on the processing-area row: the area picker.
    Q_INVOKABLE virtual void onTapProcessingArea() {}
    // The scan button beside the barcode.
    Q_INVOKABLE virtual void scanBarcode() {}
    // The back key and the back arrow.
    Q_INVOKABLE virtual void requestBack() {}
    // A tap on the picture: the file dialog on the larger layouts, the image sheet on phones.
    Q_INVOKABLE virtual void tapImage() {}
    // The image sheet's rows.
    Q_INVOKABLE virtual void chooseImageFromGallery() {}
    Q_INVOKABLE virtual void takePhoto() {}
    // A file chosen in the desktop file dialog: shown and sent as it is.
    Q_INVOKABLE virtual void setFileFromFilePicker(const QUrl& chosen) { Q_UNUSED(chosen) }
    // A picture from the gallery or the camera: sent as an upright JPEG copy.
    Q_INVOKABLE virtual void setImageFileFromFile(const QUrl& picked) { Q_UNUSED(picked) }

Q_SIGNALS:
    void productChanged();
    void processingAreaChanged();
    // The image sheet should open (phones).
    void imageSheetRequested();
    // The stock-tracking warning sheet should open.
    void inventorySheetRequested();
    // The page closes with `result` (a text after a save or a delete).
    void pageClosed(const QVariant& result);
};

class ProductDetailCtrlImp : public ProductDetailCtrl {
    Q_OBJECT
public:
    // `routeId`: the product of the route, 0 for a new one. `host`: the management page whose
    // right pane this editor is (tablets and desktops with product groups on), else none.
    explicit ProductDetailCtrlImp(ProductServices services, qint64 routeId = 0, QObject* host = nullptr,
                                  QObject* parent = nullptr);

    void onInit() override;
    UnitOfProductCtrl* unitSection() const override;
    UnitOfProductCtrlImp* units() const { return m_units; }
    GroupOfProductCtrl* groupSection() const override;
    ToppingOfProductCtrl* toppingSection() const override;
    GroupOfProductCtrlImp* groups() const { return m_groups; }
    ToppingOfProductCtrlImp* toppings() const { return m_toppings; }
    // The management page's forms that the quick adds show on tablets; without them (the editor
    // on its own route) the editor's own forms serve.
    void setHostForms(ProductGroupDetailCtrl* groupForm, ProductToppingDetailCtrl* toppingForm);
    void setProcessingArea(std::optional<ProcessingAreaModel> area);
    void onTapProcessingArea() override;
    Action<> openProcessingAreaPicker();
    bool hasCamera() const override;
    int unitPriceDecimals() const override;
    bool canDelete() const override;
    bool tablet() const override { return m_services.tablet; }
    bool inPane() const override { return m_host != nullptr; }
    bool showDeduction() const override;

    // The lists the pane host reloads after a save or a delete.
    void setHostLists(ProductCtrl* products, ProductGroupCtrl* groups, ProductToppingCtrl* toppings);

    // Product groups count as on when the display entry "PRODUCT_GROUP" is active.
    bool enableProductGroup() const;
    std::optional<ProductListModel> product;
    QStringList listRecommendSaved;

    Action<> getAllData();
    // The company's units into the unit card; a refused list leaves it empty.
    Action<> getProductUnit();
    // The conversion-unit editor's argument: this editor's list, and for an edit the unit and its
    // place in it.
    ModelTransfer getModelTransfer(std::optional<ConversionUnit> productUnitModel,
                                   std::optional<qsizetype> indexOfProductUnitModel) const;
    void scanBarcode() override;
    Action<> scanBarcodeAction();
    Action<> getProdDetail(qint64 id);
    void getNotification();
    // The local copy of the picture at `url` from the image cache; none for an empty address,
    // without a cache, or when the picture cannot be had.
    QCoro::Task<std::optional<QString>> convertUriToFile(QString url);
    // Opens product `id` in the pane (0: a new one).
    void showProduct(qint64 id);

    void changeTax(bool on) override;
    void chooseVat(int rate) override;
    void changeDeduction(bool on) override;
    void chooseDeduction(int rate) override;
    void onChangeInventory(bool value) override;
    void keepInventoryTracking() override;
    void leaveInventoryTracking() override;

    void getListRecommendName() { setListRecommendName(listRecommendSaved); }
    void addListRecommendProduct();
    void deleteRecommendName(const QString& name) override;

    // Whether a save from each trigger closes the page.
    bool closeAfterSave() const;
    void save() override;
    void addMore() override;
    void saveFromDescription() override;
    // Validates, then saves (after the free-product question for a sale price of 0).
    void createAndChangeProduct(bool closeAfter);
    bool validate();
    void checkInput(const QString& input) override;
    ProductRequest createProductRequest() const;
    Action<> createProduct(ProductRequest request, bool closeAfter);
    // What a created product leads to: the page closed, or the form emptied for the next one.
    Action<> afterCreate(bool closeAfter, QString text);
    Action<> editProduct(ProductRequest request, bool closeAfter);
    Action<> turnToCreate();
    void resetController();
    void deleteProduct() override;
    Action<> deleteConfirmed();
    void requestBack() override;
    void setFileFromFilePicker(const QUrl& chosen) override;
    void setImageFileFromFile(const QUrl& picked) override;
    // Where the picture copies go; the user's cache folder unless a test says otherwise.
    QString imageFolder;
    // A desktop operating system, which has a file dialog rather than a gallery.
    bool desktopSystem = true;
    void tapImage() override;
    void chooseImageFromGallery() override;
    void takePhoto() override;
    Action<> setFileFromFilePickerAction();
    Action<> onImageButtonPressed();

private:
    void close(const QVariant& result);
    // Closes the page the editor is on, the management page too when the editor is its pane.
    void closePage(const QVariant& result);
    void sendSave(bool closeAfter);
    void clearErrors();
    ProductServices m_services;
    ProductRepository m_productRepo;
    // A create whose answer was lost: what was sent, and the products the server listed under its
    // barcode (or name) before the send.
    struct SentProduct {
        ProductRequest request;
        QSet<qint64> heldBefore;
    };
    // The products the server lists under what finds a new one: its barcode, else its name.
    Action<QList<ProductItemResponseList>> productsLike(ProductRequest request);
    // Every product the list search finds under `keyword`; FateNotLearnt past its page limit.
    Action<QList<ProductItemResponseList>> productsUnder(QString keyword, std::optional<bool> isTopping);
    Action<WriteFate> findSentCreate(SentProduct sent);
    // A delete whose answer was lost: the product is looked for under its barcode, else its name.
    Action<WriteFate> findSentDelete(ProductListModel deleted);
    UnansweredWrites<SentProduct> m_unanswered;
    // Deletes whose answer was lost ("delete:<id>"), with the product as it was shown.
    UnansweredWrites<ProductListModel> m_unansweredDeletes;
    UnitOfProductCtrlImp* m_units = nullptr;
    GroupOfProductCtrlImp* m_groups = nullptr;
    ToppingOfProductCtrlImp* m_toppings = nullptr;
    qint64 m_routeId = 0;
    QPointer<QObject> m_host;
    QPointer<ProductCtrl> m_hostProducts;
    QPointer<ProductGroupCtrl> m_hostGroups;
    QPointer<ProductToppingCtrl> m_hostToppings;
    // Each product load and each reset takes a new number; a load fills the form only while it
    // is the latest.
    quint64 m_loadGeneration = 0;
    // The rates the VAT and deduction switches took away, given back when the switch comes on
    // again: a double click flips a switch off and on, and would otherwise leave it on with no
    // rate, which saves the product without its tax.
    QVariant m_vatRateSwitchedOff;
    QVariant m_deductionSwitchedOff;
};

} // namespace kmt::product
