#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/controller/import_warehouse_sheets.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/model/import_warehouse_models.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/repository/create_import_warehouse_repository.h"
#include "kmt_feat_rs_inoutward/features/discount/model/discount_model.h"
#include "kmt_feat_rs_inoutward/features/warehouse/repository/warehouse_repository.h"
#include "kmt_feat_rs_inoutward/values/rs_inoutward_services.h"

#include <QHash>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace kmt::rs_inoutward {

// Payment methods of a goods receipt.
inline constexpr int kPayCash = 0;
inline constexpr int kPayBanking = 1;
inline constexpr int kPayOther = 2;

// The goods-receipt form and its product picker share this controller: the supplier, the chosen
// lines with their totals, discount, other costs and payment method on one side; the catalogue
// products by group, search and page on the other. The chosen lines and the shown rows of the same
// product unit are kept equal: a change through either shows in both.
class CreateImportWarehouseCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_READONLY_PROPERTY(QString, supplierText, setSupplierText)
    KMT_READONLY_PROPERTY(double, totalQuantity, setTotalQuantity)
    KMT_READONLY_PROPERTY(double, amount, setAmount)
    KMT_READONLY_PROPERTY(double, discountAmount, setDiscountAmount)
    KMT_READONLY_PROPERTY(double, otherPrice, setOtherPrice)
    KMT_READONLY_PROPERTY(double, totalAmount, setTotalAmount)
    KMT_READONLY_PROPERTY(int, paymentMethod, setPaymentMethod)
    KMT_PROPERTY(bool, isShowSearch, setIsShowSearch)
    KMT_PROPERTY(bool, isShowInventory, setIsShowInventory)
    // Phones: the form's page stands over the picker; the sheets open over the form then.
    KMT_PROPERTY(bool, formPageOpen, setFormPageOpen)
    // The product group selected: null for every group.
    KMT_READONLY_PROPERTY(QVariant, groupIdSelected, setGroupIdSelected)
    KMT_READONLY_PROPERTY(int, groupIndex, setGroupIndex)
    // The sheet open over the pages: "" none, "lineEditor", "addInventory", "otherPrice", "payment".
    KMT_READONLY_PROPERTY(QString, sheet, setSheet)
    // The product of the line editor or the add-stock sheet.
    Q_PROPERTY(QVariant editingRow READ editingRow NOTIFY editingRowChanged)
    // The texts of the sheets' inputs, each rewritten as money text as it is typed.
    KMT_READONLY_PROPERTY(QString, inPriceText, setInPriceText)
    KMT_READONLY_PROPERTY(QString, amountProductText, setAmountProductText)
    KMT_READONLY_PROPERTY(QString, quantityText, setQuantityText)
    KMT_READONLY_PROPERTY(QString, inventoryCountText, setInventoryCountText)
    KMT_READONLY_PROPERTY(QString, otherPriceText, setOtherPriceText)
    KMT_PROPERTY(QString, noteText, setNoteText)
    KMT_PROPERTY(QString, otherPaymentText, setOtherPaymentText)
    // [{id, name}] of the group tabs, "all" first.
    Q_PROPERTY(QVariantList groups READ groupsList NOTIFY groupsChanged)
    // The chosen lines, in the order chosen.
    Q_PROPERTY(kmt::GadgetListModelBase* selectedModel READ selectedModel CONSTANT)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(int quantityDecimals READ quantityDecimals CONSTANT)
    Q_PROPERTY(int unitPriceDecimals READ unitPriceDecimals CONSTANT)
    Q_PROPERTY(int amountDecimals READ amountDecimals CONSTANT)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
public:
    CreateImportWarehouseCtrl(RsInOutWardServices services, QObject* parent = nullptr);

    QVariant editingRow() const { return m_editing ? QVariant::fromValue(*m_editing) : QVariant(); }
    QVariantList groupsList() const;
    GadgetListModelBase* selectedModel() const { return m_selectedModel; }
    int selectedCount() const { return int(listProductSelected.size()); }
    int quantityDecimals() const { return m_services.quantityScale(); }
    int unitPriceDecimals() const { return m_services.unitPriceScale(); }
    int amountDecimals() const { return m_services.amountScale(); }
    bool tablet() const { return m_services.tablet; }
    const QList<ProductWarehouseModel>& rows() const { return m_rows->rows(); }

    // The pages' actions.
    Q_INVOKABLE virtual void selectGroup(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void openProduct(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void openSelectedLine(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void removeSelectedLine(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void typeQuantity(const QString& text) { Q_UNUSED(text) }
    Q_INVOKABLE virtual void typeInPrice(const QString& text) { Q_UNUSED(text) }
    Q_INVOKABLE virtual void typeInventoryCount(const QString& text) { Q_UNUSED(text) }
    Q_INVOKABLE virtual void typeOtherPrice(const QString& text) { Q_UNUSED(text) }
    Q_INVOKABLE virtual void updateLine() {}
    Q_INVOKABLE virtual void acceptInventory() {}
    Q_INVOKABLE virtual void openSupplierSheet() {}
    Q_INVOKABLE virtual void openDiscountSheet() {}
    Q_INVOKABLE virtual void openOtherPrice() {}
    Q_INVOKABLE virtual void confirmOtherPrice() {}
    Q_INVOKABLE virtual void openPayment() {}
    Q_INVOKABLE virtual void choosePaymentMethod(int method) { Q_UNUSED(method) }
    Q_INVOKABLE virtual void confirmPayment() {}
    Q_INVOKABLE virtual void addProduct() {}
    Q_INVOKABLE virtual void toggleSearch() {}
    // Phones: the form's page over the picker.
    Q_INVOKABLE virtual void openForm() {}
    Q_INVOKABLE void closeSheet() { setSheet(QString()); }
    // A sheet left without its answer (close button, drag, a tap beside it, back, Esc): the other
    // costs typed in it are dropped, or the next total would take them up unconfirmed.
    Q_INVOKABLE void dismissSheet();

    ProductRequestList productRequest;
    CustomerParam customerParam;
    QList<ProductGroups> listProductGroup;
    QList<ProductWarehouseModel> listProductSelected;
    CustomerResponse supplier = emptySupplier();
    double discountPercent = 0;
    // The discount as the user last confirmed it; `discountAmount` is what of it applies to the
    // goods now chosen.
    double confirmedDiscount = 0;
    double tempQuantity = 1;

Q_SIGNALS:
    void editingRowChanged();
    void groupsChanged();
    void selectionChanged();

protected:
    RsInOutWardServices m_services;
    GadgetListModel<ProductWarehouseModel>* m_rows = nullptr;
    GadgetListModel<ProductWarehouseModel>* m_selectedModel = nullptr;
    std::optional<ProductWarehouseModel> m_editing;
};

class CreateImportWarehouseCtrlImp : public CreateImportWarehouseCtrl {
    Q_OBJECT
public:
    // `sheets` none: the navigator's.
    CreateImportWarehouseCtrlImp(RsInOutWardServices services,
                                 std::shared_ptr<ImportWarehouseSheets> sheets = {},
                                 QObject* parent = nullptr);

    static constexpr int productPageSize = 40;

    void onInit() override;
    Action<> start();

    // The form.
    Action<> getCustomerDefault();
    Action<> openSupplier();
    void calculatorTotal();
    Action<> openDiscount();
    void updateDiscount(const DiscountModel& answer);
    bool isFormValidated();
    InWardRequest buildInWardRequest() const;
    Action<> createInWard();
    void resetForm(bool force = true);
    void removeProduct(qint64 productProductUnitId);

    // The picker.
    Action<> fetchProductGroups();
    Action<> fetchProducts(std::optional<qint64> groupId, bool refresh = true);
    void fillDataProduct(QList<ProductWarehouseModel>& rows);
    void setValueBtsInventory(const ProductWarehouseModel& row);
    Action<> updateInventory();
    void setValueBtsEdit(const ProductWarehouseModel& row);
    void updateTempAmountProd();
    void setQuantity(const QString& text);
    void selectProduct(double quantity);

    void selectGroup(int index) override;
    void openProduct(int index) override;
    void openSelectedLine(int index) override;
    void removeSelectedLine(int index) override;
    void typeQuantity(const QString& text) override { setQuantity(text); }
    void typeInPrice(const QString& text) override;
    void typeInventoryCount(const QString& text) override;
    void typeOtherPrice(const QString& text) override;
    void updateLine() override;
    void acceptInventory() override;
    void openSupplierSheet() override;
    void openDiscountSheet() override;
    void openOtherPrice() override;
    void confirmOtherPrice() override;
    void openPayment() override;
    void choosePaymentMethod(int method) override;
    void confirmPayment() override;
    void addProduct() override;
    void toggleSearch() override;
    void openForm() override;

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;
    Action<> functionSearch() override;

private:
    std::optional<qint64> selectedGroupId() const;
    qsizetype selectedIndexOf(qint64 productProductUnitId) const;
    void syncRow(const ProductWarehouseModel& line);
    // Positions are the lines' order, one each, after a line went.
    void numberLines();
    void publishSelection();
    Action<> openAddProductPage();
    Action<> openFormPage();
    // A receipt whose answer never came (the connection dropped, a time-out, a gateway's error
    // page): the server may hold it all the same, and the form, still filled, would make a second
    // one and count the stock twice. The next save asks the stock documents first. True when the
    // save ends there: the receipt was found, or what became of it cannot be learnt yet.
    Action<bool> settleUnansweredReceipt();
    // Whether the receipts of the sent one's day list it.
    Action<bool> findSentReceipt(InWardRequest sent);

    std::shared_ptr<ImportWarehouseSheets> m_sheets;
    CreateImportWarehouseRepository m_repository;
    WarehouseRepository m_documents;
    WarehouseDetailRepository m_documentDetail;
    std::optional<InWardRequest> m_unanswered;
    // Where each chosen product unit stands in listProductSelected, so that merging a page of
    // products with hundreds of chosen lines is one look-up per row. Rebuilt when the list was
    // added to or taken from since.
    mutable QHash<qint64, qsizetype> m_selectedIndex;
    mutable qsizetype m_indexedSize = -1;
};

// The form's page on phones finds the picker's controller through this: the page stands over the
// picker and works on the same receipt.
class ImportWarehouseFormHost : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(kmt::rs_inoutward::CreateImportWarehouseCtrl* form READ form CONSTANT)
public:
    ImportWarehouseFormHost(CreateImportWarehouseCtrl* form, QObject* parent = nullptr)
        : BaseController(nullptr, parent), m_form(form) {}
    CreateImportWarehouseCtrl* form() const { return m_form; }

    void onInit() override {
        if (m_form)
            m_form->setFormPageOpen(true);
        BaseController::onInit();
    }
    void onClose() override {
        if (m_form)
            m_form->setFormPageOpen(false);
        BaseController::onClose();
    }

private:
    QPointer<CreateImportWarehouseCtrl> m_form;
};

} // namespace kmt::rs_inoutward
