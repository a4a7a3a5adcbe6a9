#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_feat_processing_area/component/processing_area_services.h"
#include "kmt_feat_processing_area/processing_area/repository/processing_area_repository.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/processing_area_detail_ctrl.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt::processing_area {

// The company's processing areas, ten to a page, searched by name. A row opens its form: beside
// the list on tablets (the detail pane), as a page of its own on phones.
class ProcessingAreaCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The form beside the list (tablets), or null.
    Q_PROPERTY(kmt::processing_area::ProcessingAreaDetailCtrl* detail READ detail CONSTANT)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    ProcessingAreaDetailCtrl* detail() const { return m_detail; }

    // A tap on the row at `row`; the add button (through the "1201" gate).
    Q_INVOKABLE virtual void openAt(int row) { Q_UNUSED(row) }
    Q_INVOKABLE virtual void addArea() {}

    // The form deleted the area: its rows go without a reload.
    virtual void onDeleteArea(qint64 id) { Q_UNUSED(id) }
    // The form saved: the first page again with the current text.
    virtual void reloadAfterSave() {}

protected:
    QPointer<ProcessingAreaDetailCtrl> m_detail;
};

class ProcessingAreaCtrlImp : public ProcessingAreaCtrl {
    Q_OBJECT
public:
    // `showDefaultScreen` is the route's argument for the form beside the list (tablets).
    explicit ProcessingAreaCtrlImp(ProcessingAreaServices services, bool showDefaultScreen = true,
                                   QObject* parent = nullptr);

    static constexpr int pageSize = 10;

    void onInit() override;
    GadgetListModel<AreaRow>* rows() const { return m_rows; }
    const AreaListRequest& areaRequest() const { return m_request; }

    void openAt(int row) override;
    void addArea() override;
    void goToDetail(std::optional<AreaModel> area);
    void onDeleteArea(qint64 id) override;
    void reloadAfterSave() override { refresh(); }

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;

private:
    ProcessingAreaServices m_services;
    ProcessingAreaRepository m_repository;
    AreaListRequest m_request;
    GadgetListModel<AreaRow>* m_rows = nullptr;
    // The form this list made beside itself (tablets), by its own class: the list hands it areas.
    QPointer<ProcessingAreaDetailCtrlImp> m_detailForm;
};

} // namespace kmt::processing_area
