/*
 * Runs the product picker around one selection, m_listProductTemp, which is kept across pages and
 * searches. reopen() fills it from the form and loads the first page, and markedPage() ticks the
 * arriving rows that it contains. toggleAt() and unSelectAll() change the rows and the selection
 * together. submit() gives the selection to the form and then closes the picker.
 */
#include "kmt_feat_processing_area/processing_area_detail/controller/add_product_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/processing_area_detail_ctrl.h"

namespace kmt::processing_area {

AddProductProcessingAreaCtrlImp::AddProductProcessingAreaCtrlImp(ProcessingAreaServices services,
                                                                 ProcessingAreaDetailCtrl* form,
                                                                 QObject* parent)
    : AddProductProcessingAreaCtrl(services.request, parent), m_services(services),
      m_repository(services.request, this), m_form(form) {
    m_rows = makePagedList<ProductAreaModel>([this](int page) {
        m_request.comId = m_services.appInfor ? m_services.appInfor->lastCompany.id.value_or(0) : 0;
        m_request.size = pageSize;
        m_request.page = page;
        m_request.isCountAll = true;
        m_request.keyword = searchText().trimmed();
        return markedPage(m_request);
    });
    // There is no end-of-list state: every pull asks the next page.
    setEachPullAsksNextPage(true);
}

void AddProductProcessingAreaCtrlImp::reopen() {
    // Every product of the form, whatever the form's search shows.
    m_listProductTemp = m_form ? m_form->listProductOfArea() : QList<ProductAreaModel>();
    clearSearch();
    // Emptied before the load because offline the load stops early, and the old rows would keep
    // ticks from the previous selection.
    m_rows->clear();
    refresh();
}

QCoro::Task<BaseResponseBoList<ProductAreaModel>>
AddProductProcessingAreaCtrlImp::markedPage(ProductAreaRequest request) {
    BaseResponseBoList<ProductAreaModel> reply =
        co_await m_repository.getListProductToAdd(std::move(request));
    // Ticked by the selection as it is when the page arrives.
    checkSelectWithOldList(reply.data);
    co_return reply;
}

Action<> AddProductProcessingAreaCtrlImp::onRefresh() {
    if (m_services.isOffline())
        co_return;
    co_await AddProductProcessingAreaCtrl::onRefresh();
}

Action<> AddProductProcessingAreaCtrlImp::onLoadMore() {
    if (m_services.isOffline())
        co_return;
    co_await AddProductProcessingAreaCtrl::onLoadMore();
}

void AddProductProcessingAreaCtrlImp::checkSelectWithOldList(QList<ProductAreaModel>& rows) const {
    for (ProductAreaModel& row : rows) {
        // Sets the tick both ways, so a row outside the selection is cleared whatever value it
        // arrived with.
        row.isSelected = std::any_of(m_listProductTemp.cbegin(), m_listProductTemp.cend(),
                                     [&row](const ProductAreaModel& picked) {
                                         return picked.productProductUnitId == row.productProductUnitId;
                                     });
    }
}

void AddProductProcessingAreaCtrlImp::toggleAt(int row) {
    if (row < 0 || row >= m_rows->rows().size())
        return;
    // Works on a copy and writes it back through update(), so the change goes through the model.
    ProductAreaModel product = m_rows->at(row);
    product.isSelected = !product.isSelected;
    m_rows->update(row, product);
    updateListProductTemp(product);
}

void AddProductProcessingAreaCtrlImp::updateListProductTemp(const ProductAreaModel& product) {
    // Expects the tick as it is after the tap. New picks go to the front: ticking A and then B
    // gives B, A.
    if (product.isSelected) {
        m_listProductTemp.prepend(product);
        return;
    }
    m_listProductTemp.removeIf([&product](const ProductAreaModel& picked) {
        return picked.productProductUnitId == product.productProductUnitId;
    });
}

void AddProductProcessingAreaCtrlImp::unSelectAll() {
    // Also drops picks that are not among the loaded rows; the loop then only has to clear the
    // visible ticks.
    m_listProductTemp.clear();
    for (qsizetype i = 0; i < m_rows->rows().size(); ++i) {
        if (!m_rows->at(i).isSelected)
            continue;
        ProductAreaModel product = m_rows->at(i);
        product.isSelected = false;
        m_rows->update(i, product);
    }
}

void AddProductProcessingAreaCtrlImp::submit() {
    if (!m_form)
        return;
    // A local copy, because m_form goes away with this controller when the picker closes.
    QPointer<ProcessingAreaDetailCtrl> form = m_form;
    // The ticks are cleared on a copy, so the form gets unticked products and the picker's own
    // selection keeps its marks.
    QList<ProductAreaModel> picked = m_listProductTemp;
    for (ProductAreaModel& product : picked)
        product.isSelected = false;
    form->updateListProductOfArea(std::move(picked));
    // The sheet closes with its controller; nothing of this one is used after.
    form->closePicker();
}

} // namespace kmt::processing_area

#include "moc_add_product_ctrl.cpp"
