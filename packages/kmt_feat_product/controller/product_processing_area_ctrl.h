#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_feat_product/models/topping_group_models.h"
#include "kmt_feat_product/repository/product_processing_area_repository.h"
#include "kmt_feat_product/routes/route_page_product.h"
#include "kmt_feat_product/values/product_services.h"

#include <QtQml/qqmlregistration.h>

namespace kmt {
class Navigator;
}

namespace kmt::product {

// Opens the processing-area picker over the page with `current` chosen; gives the picker's answer
// on "Xong" (its area, or none to remove the area), and nothing when the sheet was dismissed.
QCoro::Task<std::optional<ProcessingAreaPickerResult>>
askProcessingArea(Navigator* navigator, std::optional<ProcessingAreaModel> current);

// The processing-area picker of the product and conversion-unit editors: the company's active
// areas, ten a page, searched by name, as radio rows that can be toggled off; "Xong" closes with
// the pending choice. Rows are {id, name}.
class ProductProcessingAreaCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The pending choice's id, or undefined for none.
    Q_PROPERTY(QVariant selectedAreaId READ selectedAreaId NOTIFY selectedAreaChanged)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    virtual QVariant selectedAreaId() const { return {}; }
    Q_INVOKABLE virtual void selectTempArea(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void submitArea() {}
    // The square add button: the processing-area pages.
    Q_INVOKABLE virtual void goToCreateProcessingAreaPage() {}

Q_SIGNALS:
    void selectedAreaChanged();
};

class ProductProcessingAreaCtrlImp : public ProductProcessingAreaCtrl {
    Q_OBJECT
public:
    ProductProcessingAreaCtrlImp(ProductServices services, std::optional<ProcessingAreaModel> initialArea,
                                 QObject* parent = nullptr);

    void onInit() override;
    QVariant selectedAreaId() const override;

    const std::optional<ProcessingAreaModel> initialArea;
    std::optional<ProcessingAreaModel> selectedArea;
    const QList<NamedRow>& rows() const { return m_rows->rows(); }

    // The query of page `page`: the company, 10 rows, the trimmed search text, active areas only.
    AreaRequest areaRequest(int page) const;
    // Offline, or without a company, nothing is asked.
    bool canLoad() const;
    void selectTempArea(int index) override;
    void submitArea() override;
    void goToCreateProcessingAreaPage() override;
    Action<> openProcessingAreaPages();

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;

private:
    Action<> load(PageTicket ticket);
    ProductServices m_services;
    ProductProcessingAreaRepository m_repository;
    GadgetListModel<NamedRow>* m_rows = nullptr;
};

} // namespace kmt::product
