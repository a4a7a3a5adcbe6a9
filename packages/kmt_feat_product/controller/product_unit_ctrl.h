#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_feat_product/models/product_models.h"
#include "kmt_feat_product/repository/product_repository.h"
#include "kmt_feat_product/routes/route_page_product.h"
#include "kmt_feat_product/values/product_services.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QtQml/qqmlregistration.h>

namespace kmt::product {

class ProductDetailCtrl;
class UnitOfProductCtrl;

// The conversion-unit editor: a unit of the company's list, its rate over the base unit, the sale
// price derived from the product's, a barcode, direct sale and a processing area. Done writes the
// unit straight into the product editor's list (nothing goes to the server until the product is
// saved) and closes with it.
class ProductUnitCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, unitNameText, setUnitNameText)
    KMT_PROPERTY(QString, barcodeText, setBarcodeText)
    KMT_PROPERTY(bool, directSale, setDirectSale)
    KMT_PROPERTY(bool, isCreate, setIsCreate)
    KMT_PROPERTY(int, formulaIndex, setFormulaIndex)
    KMT_PROPERTY(QString, selectedUnitName, setSelectedUnitName)
    KMT_PROPERTY(QVariant, selectedUnitId, setSelectedUnitId)
    KMT_PROPERTY(QString, description, setDescription)
    KMT_PROPERTY(QString, convertRateText, setConvertRateText)
    KMT_PROPERTY(QVariant, productUnitId, setProductUnitId)
    KMT_PROPERTY(int, unitCount, setUnitCount)
    KMT_PROPERTY(QString, salePriceError, setSalePriceError)
    Q_PROPERTY(kmt::TextEditingController* convertRateController READ convertRateController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* salePriceController READ salePriceController CONSTANT)
    Q_PROPERTY(QVariantList listUnitSearch READ listUnitSearchRows NOTIFY listUnitSearchChanged)
    Q_PROPERTY(QString processingAreaName READ processingAreaName NOTIFY processingAreaChanged)
    // A saved unit of a saved product takes a typed name; the others choose one from the list.
    Q_PROPERTY(bool unitNameEditable READ unitNameEditable CONSTANT)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    Q_PROPERTY(bool hasCamera READ hasCamera CONSTANT)
    Q_PROPERTY(int unitPriceDecimals READ unitPriceDecimals CONSTANT)
public:
    explicit ProductUnitCtrl(BaseRequest* request = nullptr, QObject* parent = nullptr);

    TextEditingController* convertRateController() const { return m_convertRate; }
    TextEditingController* salePriceController() const { return m_salePrice; }
    QVariantList listUnitSearchRows() const;
    QString processingAreaName() const;
    virtual bool unitNameEditable() const { return false; }
    virtual bool tablet() const { return false; }
    virtual bool hasCamera() const { return false; }
    virtual int unitPriceDecimals() const { return 0; }

    QList<UnitResponse> listUnit;
    QList<UnitResponse> listUnitSearch;
    std::optional<ProcessingAreaModel> processingArea;

    Q_INVOKABLE virtual void searchUnit(const QString& text) { Q_UNUSED(text) }
    Q_INVOKABLE virtual void selectUnit(const QVariant& id, int index) {
        Q_UNUSED(id)
        Q_UNUSED(index)
    }
    // A tap on the unit name: the picker, or the offer to create a unit.
    Q_INVOKABLE virtual void onTapUnitName() {}
    // "Xong" of the picker.
    Q_INVOKABLE virtual void showUnitChooseFromBottomSheet() {}
    Q_INVOKABLE virtual void openBottomSheetUnit() {}
    // A typed unit name, a rate typed or from the keypad.
    Q_INVOKABLE virtual void onChangeDestinationAndSalePriceAndPurchasePrice() {}
    Q_INVOKABLE virtual void scanBarcodeUnit() {}
    // A tap on the processing-area row: the area picker.
    Q_INVOKABLE virtual void onTapProcessingArea() {}
    Q_INVOKABLE virtual void saveProductUnit() {}
    Q_INVOKABLE virtual void requestBack() {}

Q_SIGNALS:
    void listUnitSearchChanged();
    void processingAreaChanged();
    void unitPickerRequested();
    void unitPickerCloseRequested();
    void pageClosed(const QVariant& result);

protected:
    TextEditingController* m_convertRate;
    TextEditingController* m_salePrice;
};

class ProductUnitCtrlImp : public ProductUnitCtrl {
    Q_OBJECT
public:
    ProductUnitCtrlImp(ProductServices services, ModelTransfer transfer, QObject* parent = nullptr);

    void onInit() override;
    bool unitNameEditable() const override;
    bool tablet() const override { return m_services.tablet; }
    bool hasCamera() const override;
    int unitPriceDecimals() const override;

    const ModelTransfer& modelTransfer() const { return m_transfer; }
    std::optional<ConversionUnit> editingUnit;
    std::optional<qint64> conversionUnitId;

    Action<> setUpData();
    Action<> getListProductUnit(bool isRefresh = false);
    void getListUnitSearch();
    void getProductUnitDetail(const ConversionUnit& unit);
    void searchUnit(const QString& text) override;
    void selectUnit(const QVariant& id, int index) override;
    void showUnitChooseToBottomSheet();
    void showUnitChooseFromBottomSheet() override;
    void onTapUnitName() override;
    void openBottomSheetUnit() override;
    Action<> openUnitDetail(bool fromPicker);
    void onChangeDestinationAndSalePriceAndPurchasePrice() override;
    void getDescription();
    void getSalePrice();
    void scanBarcodeUnit() override;
    void onTapProcessingArea() override;
    Action<> openProcessingAreaPicker();
    Action<> scanAction();
    void saveProductUnit() override;
    Action<> saveAction();
    // Whether the barcode is taken; asks the server when the product and its units do not know.
    QCoro::Task<bool> isDuplicateBarcode();
    QString barCodeTrim() const { return barcodeText().trimmed(); }
    ConversionUnit productUnitModelRequest() const;
    void requestBack() override;

private:
    ProductDetailCtrl* detail() const;
    UnitOfProductCtrl* unitSection() const;
    QList<ConversionUnit>* sharedList() const;
    void close(const QVariant& result);
    ProductServices m_services;
    ModelTransfer m_transfer;
    ProductRepository m_productRepository;
};

} // namespace kmt::product
