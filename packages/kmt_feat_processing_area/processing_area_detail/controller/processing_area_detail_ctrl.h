#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_processing_area/component/processing_area_services.h"
#include "kmt_feat_processing_area/processing_area/repository/processing_area_repository.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/add_product_ctrl.h"
#include "kmt_feat_processing_area/processing_area_detail/repository/processing_area_detail_repository.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt::processing_area {

class ProcessingAreaCtrl;

// The form of one processing area: its name and its product units. A new area is created as a
// printer area and active; an existing one keeps the setting and status it was loaded with.
// Products are added through the picker and removed row by row; nothing reaches the server
// before the save. The shown rows are the area's products that match the search text.
class ProcessingAreaDetailCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // Tablets: the hint stands in place of the form.
    KMT_READONLY_PROPERTY(bool, showDefaultScreen, setShowDefaultScreen)
    // An existing area is being edited (else a new one).
    KMT_READONLY_PROPERTY(bool, hasArea, setHasArea)
    KMT_READONLY_PROPERTY(int, areaStatus, setAreaStatus)
    KMT_READONLY_PROPERTY(int, areaSetting, setAreaSetting)
    // The name field's check, shown under it (empty: it passes).
    KMT_READONLY_PROPERTY(QString, nameError, setNameError)
    Q_PROPERTY(kmt::TextEditingController* nameController READ nameController CONSTANT)
    Q_PROPERTY(bool showAddProductButton READ showAddProductButton NOTIFY areaStatusChanged)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    // The product picker of the form's sheet (made with the form), and whether its sheet is open.
    Q_PROPERTY(kmt::processing_area::AddProductProcessingAreaCtrl* picker READ picker CONSTANT)
    KMT_READONLY_PROPERTY(bool, pickerOpen, setPickerOpen)
public:
    explicit ProcessingAreaDetailCtrl(BaseRequest* request = nullptr, QObject* parent = nullptr);

    TextEditingController* nameController() const { return m_nameController; }
    bool showAddProductButton() const { return areaStatus() == int(AreaStatusEnum::active); }
    bool tablet() const { return m_tablet; }
    AddProductProcessingAreaCtrl* picker() const { return m_picker; }
    const QList<ProductAreaModel>& listProductOfArea() const { return m_listProductOfArea; }

    Q_INVOKABLE virtual bool isDataChanged() const { return false; }
    // The back arrow and the system's back: leaves at once, or asks first with unsaved changes.
    Q_INVOKABLE virtual void requestBack() {}
    // The bottom button (through the "1201" or "1203" gate) and the app bar's delete ("1204").
    Q_INVOKABLE virtual void save() {}
    Q_INVOKABLE virtual void remove() {}
    // The delete icon of the shown product at `row`.
    Q_INVOKABLE virtual void deleteProductAt(int row) { Q_UNUSED(row) }
    Q_INVOKABLE virtual void openAddProductBottomSheet() {}
    // The picker's sheet closed without its done button.
    Q_INVOKABLE virtual void closePicker() {}
    // The picker's done button: the form's products become the selection.
    virtual void updateListProductOfArea(QList<ProductAreaModel> products) { Q_UNUSED(products) }

protected:
    TextEditingController* m_nameController = nullptr;
    QList<ProductAreaModel> m_listProductOfArea;
    AddProductProcessingAreaCtrl* m_picker = nullptr;
    bool m_tablet = false;
};

class ProcessingAreaDetailCtrlImp : public ProcessingAreaDetailCtrl {
    Q_OBJECT
public:
    // `area`: the route's argument on phones (none: a new area). `showDefaultScreen`: the tablet
    // list's argument (false opens the empty new-area form at once).
    ProcessingAreaDetailCtrlImp(ProcessingAreaServices services, std::optional<AreaModel> area = std::nullopt,
                                bool showDefaultScreen = true, QObject* parent = nullptr);

    void onInit() override;
    void setListPane(ProcessingAreaCtrl* list);
    // The list this form reports its saves and deletes to: the one beside it, else the registered
    // one; none when the form was opened without a list.
    ProcessingAreaCtrl* processingAreaCtrl() const;

    GadgetListModel<ProductAreaModel>* shown() const { return m_shown; }
    const std::optional<AreaModel>& selectedArea() const { return m_selectedArea; }
    const QList<ProductAreaModel>& listProductOrigin() const { return m_listProductOrigin; }

    // Tablets: the list hands over an area (none: an empty form for a new area).
    void selectArea(std::optional<AreaModel> area);
    void resetController();
    void mapDataToUI(const std::optional<AreaModel>& area, const QList<ProductAreaModel>& products = {});
    void filterListProduct();
    bool isDataChanged() const override;
    CreateUpdateAreaRequest createUpdateRequest() const;
    void requestBack() override;
    void save() override;
    void remove() override;
    // The save and the delete after their gates. False when nothing was sent.
    bool createUpdateArea();
    void deleteArea();
    void deleteProductAt(int row) override;
    void deleteProductArea(qint64 id);
    void openAddProductBottomSheet() override;
    void closePicker() override;
    void updateListProductOfArea(QList<ProductAreaModel> products) override;

protected:
    Action<> functionSearch() override;
    Action<> onRefresh() override;
    Action<> onLoadMore() override { co_return; }

private:
    Action<> fetchAreaDetail();
    Action<> sendSave(CreateUpdateAreaRequest request);
    // What a saved area leads to: the list reloaded, the form emptied (tablets) or left (phones),
    // and the text.
    void afterSave(const QString& text);
    // A create whose answer was lost: what was sent, and the areas of that name the server listed
    // before the send.
    struct SentArea {
        CreateUpdateAreaRequest request;
        QSet<qint64> heldBefore;
    };
    // The company's areas the list finds under `name`.
    Action<QList<AreaModel>> areasNamed(QString name);
    Action<WriteFate> findSentCreate(SentArea sent);
    Action<> sendDelete(qint64 id);
    // A delete whose answer was lost: the area is no longer among the company's areas.
    Action<WriteFate> deleteFateOf(qint64 id);
    // What a deleted area leads to: its row gone, the form emptied (tablets) or left (phones), and
    // the text.
    void afterDelete(qint64 id, const QString& text);
    // The page after a save or a delete: back to the list on phones.
    void leavePhonePage();
    // The form's field check; true when the name passes.
    bool validateForm();

    ProcessingAreaServices m_services;
    ProcessingAreaDetailRepository m_repository;
    ProcessingAreaRepository m_lists{baseRequest(), this};
    // Creates ("create") and deletes ("delete:<id>") whose answer was lost.
    UnansweredWrites<SentArea> m_unanswered;
    std::optional<AreaModel> m_selectedArea;
    std::optional<AreaModel> m_argument;
    QList<ProductAreaModel> m_listProductOrigin;
    GadgetListModel<ProductAreaModel>* m_shown = nullptr;
    QPointer<ProcessingAreaCtrl> m_list;
    // The picker this form made, by its own class: the form starts it over at each opening.
    AddProductProcessingAreaCtrlImp* m_pickerImp = nullptr;
    bool m_argumentDefaultScreen = true;
};

} // namespace kmt::processing_area
