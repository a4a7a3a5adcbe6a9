#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_feat_product/models/product_models.h"
#include "kmt_feat_product/repository/product_repository.h"
#include "kmt_feat_product/repository/unit_repository.h"
#include "kmt_feat_product/values/product_services.h"

#include <QtQml/qqmlregistration.h>

namespace kmt::product {

class ProductDetailCtrl;
class ProductDetailCtrlImp;
struct ModelTransfer;

// The pickers' rows of units: {id, name}.
QVariantList unitResponseRows(const QList<UnitResponse>& units);

// The unit card of the product editor: the base unit chosen from the company's unit list (or
// typed, for a saved product), and the product's conversion units with their edit and delete.
// The base unit's name and id live in the editor (`unitText`, `unitId`); the picker works on a
// pending choice that "Xong" applies.
class UnitOfProductCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the product editor")
    // The picker's pending choice: a unit id or undefined, and its name.
    KMT_PROPERTY(QVariant, selectedUnitId, setSelectedUnitId)
    KMT_PROPERTY(QString, selectedUnitName, setSelectedUnitName)
    KMT_PROPERTY(int, unitCount, setUnitCount)
    // Set by the page while the unit picker sheet is open.
    KMT_PROPERTY(bool, pickerOpen, setPickerOpen)
    // The picker's rows: {id, name}.
    Q_PROPERTY(QVariantList listUnitSearch READ listUnitSearchRows NOTIFY listUnitSearchChanged)
    // The conversion units' rows: {unitName, areaName}.
    Q_PROPERTY(QVariantList conversionUnitRows READ conversionUnitRows NOTIFY conversionUnitsChanged)
public:
    using BaseController::BaseController;

    // The company's units as last loaded, and the ones the picker shows.
    QList<UnitResponse> listUnit;
    QList<UnitResponse> listUnitSearch;
    // The product's editable conversion units: those marked not primary, in the server's order.
    QList<ConversionUnit> listConversionUnit;

    QVariantList listUnitSearchRows() const;
    QVariantList conversionUnitRows() const;

    Q_INVOKABLE virtual void searchUnit(const QString& text) { Q_UNUSED(text) }
    // A radio row: its unit id (undefined when the chosen row was tapped again) and its place.
    Q_INVOKABLE virtual void selectUnit(const QVariant& id, int index) {
        Q_UNUSED(id)
        Q_UNUSED(index)
    }
    // "Xong" of the picker.
    Q_INVOKABLE virtual void selectedProdUnit() {}
    // A tap on the base-unit field.
    Q_INVOKABLE virtual void onTapTextUnit() {}
    // The picker's add button: the create-unit sheet.
    Q_INVOKABLE virtual void openBottomSheetUnit() {}
    // The add button under the list, and a tap on a row.
    Q_INVOKABLE virtual void addConversionUnit() {}
    Q_INVOKABLE virtual void editConversionUnit(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void deleteConversionUnitAt(int index) { Q_UNUSED(index) }

    // Tells the page the conversion units changed (the unit editor writes into the list).
    void notifyConversionUnitsChanged() { emit conversionUnitsChanged(); }
    // The name of the conversion unit built on the company unit `unitId`, if any.
    std::optional<QString> getNameProductUnitItem(std::optional<qint64> unitId) const;
    // What the conversion-unit editor reads of the product editor (its sale price and barcode),
    // and the reload of the company's units it asks for after a save.
    virtual ProductDetailCtrl* productDetail() const { return nullptr; }
    virtual Action<> reloadUnits();

Q_SIGNALS:
    void listUnitSearchChanged();
    void conversionUnitsChanged();
    // The page opens the unit picker sheet, or closes it without applying anything.
    void unitPickerRequested();
    void unitPickerCloseRequested();
};

class UnitOfProductCtrlImp : public UnitOfProductCtrl {
    Q_OBJECT
public:
    UnitOfProductCtrlImp(ProductServices services, ProductDetailCtrlImp* productDetailCtrl,
                         QObject* parent = nullptr);

    ProductDetailCtrlImp* productDetailCtrl() const { return m_detail; }
    ProductDetailCtrl* productDetail() const override;
    Action<> reloadUnits() override;

    // The company's units after a load of the list.
    void setUnits(const QList<UnitResponse>& units);
    void getListUnitSearch();
    void searchUnit(const QString& text) override;
    void showUnitChooseToBottomSheet();
    void selectUnit(const QVariant& id, int index) override;
    void selectedProdUnit() override;
    void onTapTextUnit() override;
    void openBottomSheetUnit() override;
    Action<> openUnitDetail();
    void addConversionUnit() override;
    void editConversionUnit(int index) override;
    Action<> goToProductUnit(ModelTransfer transfer);
    void deleteConversionUnitAt(int index) override;
    void deleteConversionUnit(const ConversionUnit& unit);
    Action<> deleteConfirmed(ConversionUnit unit);
    // Empties the conversion units and the pending choice (the editor's reset).
    void reset();

private:
    // A delete whose answer was lost: the product read back, a unit it no longer holds is
    // deleted.
    Action<WriteFate> deleteFateOf(qint64 productId, qint64 unitId);
    void removeConversionUnit(const ConversionUnit& unit);

    ProductServices m_services;
    ProductDetailCtrlImp* m_detail = nullptr;
    UnitRepository m_unitRepo;
    ProductRepository m_productRepo;
    // The deletes sent, under "delete:<unit id>".
    UnansweredWrites<DeleteUnitRequest> m_unanswered;
};

} // namespace kmt::product
