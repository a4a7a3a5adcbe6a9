#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_feat_processing_area/component/processing_area_services.h"
#include "kmt_feat_processing_area/processing_area_detail/repository/processing_area_detail_repository.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt::processing_area {

class ProcessingAreaDetailCtrl;

// The form's product picker: the company's product units ten to a page, searched by keyword,
// each with a tick. It starts with the form's products ticked; the ticks are matched by product
// unit across searches and pages. Done hands the whole selection (newest first) to the form.
class AddProductProcessingAreaCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the processing-area form")
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    // A tap on the row at `row` or on its check box.
    Q_INVOKABLE virtual void toggleAt(int row) { Q_UNUSED(row) }
    Q_INVOKABLE virtual void unSelectAll() {}
    // The done button: the selection to the form, and the sheet closes.
    Q_INVOKABLE virtual void submit() {}
};

class AddProductProcessingAreaCtrlImp : public AddProductProcessingAreaCtrl {
    Q_OBJECT
public:
    AddProductProcessingAreaCtrlImp(ProcessingAreaServices services, ProcessingAreaDetailCtrl* form,
                                    QObject* parent = nullptr);

    static constexpr int pageSize = 10;

    // The sheet opens: the selection becomes the form's products and the first page loads.
    void reopen();
    GadgetListModel<ProductAreaModel>* rows() const { return m_rows; }
    const QList<ProductAreaModel>& listProductTemp() const { return m_listProductTemp; }
    const ProductAreaRequest& productListRequest() const { return m_request; }

    void checkSelectWithOldList(QList<ProductAreaModel>& rows) const;
    void toggleAt(int row) override;
    void updateListProductTemp(const ProductAreaModel& product);
    void unSelectAll() override;
    void submit() override;

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;

private:
    QCoro::Task<BaseResponseBoList<ProductAreaModel>> markedPage(ProductAreaRequest request);

    ProcessingAreaServices m_services;
    ProcessingAreaDetailRepository m_repository;
    QPointer<ProcessingAreaDetailCtrl> m_form;
    ProductAreaRequest m_request;
    QList<ProductAreaModel> m_listProductTemp;
    GadgetListModel<ProductAreaModel>* m_rows = nullptr;
};

} // namespace kmt::processing_area
