#pragma once

#include "kmt_core/base_controller/base_refresh_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_core/utils/property.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_kitchen/kitchen/processing/model/processing_models.h"
#include "kmt_feat_kitchen/kitchen/processing/repository/processing_repository.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kmt::kitchen {

// One column of the kitchen screen: its lines and its paging. The page index is the last page
// that arrived; a load is taken only while no newer refresh of the column has started, and only
// the newest refresh (or load-more) lowers its indicator.
class KitchenColumn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the kitchen controller")
    KMT_READONLY_PROPERTY(int, pageIndex, setPageIndex)
    KMT_READONLY_PROPERTY(bool, isRefreshing, setIsRefreshing)
    KMT_READONLY_PROPERTY(bool, isLoadingMore, setIsLoadingMore)
    // The last next page came back empty; a refresh starts over.
    KMT_READONLY_PROPERTY(bool, isEndOfList, setIsEndOfList)
    Q_PROPERTY(kmt::GadgetListModelBase* rows READ rowsBase CONSTANT)
    Q_PROPERTY(int status READ status CONSTANT)
public:
    KitchenColumn(int status, QObject* parent);

    int status() const { return m_status; }
    GadgetListModel<ProcessingModel>* rows() const { return m_rows; }
    GadgetListModelBase* rowsBase() const { return m_rows; }

private:
    friend class ProcessingCtrlImp;
    friend class SupplyMixin;
    int m_status;
    GadgetListModel<ProcessingModel>* m_rows;
    quint64 generation = 0;
    quint64 refreshRun = 0;
    quint64 loadMoreRun = 0;
};

// The paging of the completion column (status 1): refresh and load-more with their own page
// index and indicator. The controller gives the column and the load.
class SupplyMixin {
public:
    virtual ~SupplyMixin() = default;
    // Pull-to-refresh and the end of the completion list.
    void onRefreshSupply();
    void onLoadMoreSupply();

protected:
    virtual void startColumnLoad(int status, bool isRefresh) = 0;
};

// The kitchen screen's controller: the columns of the display configuration ("CCB" preparation,
// status 0; "CCU" completion, status 1), their pages, the preparation column's tab (1 priority,
// 2 dish, 3 table) and the status changes that move a quantity on. Phones show the selected
// column, tablets and desktops every column. Nothing reloads by itself: no timer, no broker.
class ProcessingCtrl : public kmt::BaseController, public SupplyMixin {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The columns in position order, each {status, name, position}.
    Q_PROPERTY(QVariantList columns READ qmlColumns NOTIFY columnsChanged)
    // The status of the column the phone layout shows.
    KMT_READONLY_PROPERTY(int, selectedFilter, setSelectedFilter)
    // The preparation column's tab: its query type.
    KMT_READONLY_PROPERTY(int, indexTab, setIndexTab)
    Q_PROPERTY(QStringList listTabLabel READ listTabLabel CONSTANT)
    Q_PROPERTY(kmt::kitchen::KitchenColumn* preparation READ preparation CONSTANT)
    Q_PROPERTY(kmt::kitchen::KitchenColumn* completion READ completion CONSTANT)
    // The desktop screen's statuses, left to right.
    Q_PROPERTY(QList<int> desktopOrder READ desktopOrder NOTIFY columnsChanged)
    // The columns' titles: the display names of "CCB" and "CCU", else the default texts.
    Q_PROPERTY(QString preparationTitle READ preparationTitle NOTIFY columnsChanged)
    Q_PROPERTY(QString completionTitle READ completionTitle NOTIFY columnsChanged)
    // A list pulled this far past its top and let go refreshes.
    Q_PROPERTY(qreal pullDistance READ pullDistance CONSTANT)
public:
    explicit ProcessingCtrl(BaseRequest* request = nullptr, QObject* parent = nullptr);

    const QList<ProcessingFilterModel>& columns() const { return m_columns; }
    QVariantList qmlColumns() const;
    QStringList listTabLabel() const { return m_listTabLabel; }
    KitchenColumn* preparation() const { return m_preparation; }
    KitchenColumn* completion() const { return m_completion; }
    QList<int> desktopOrder() const { return m_desktopOrder; }
    QString preparationTitle() const { return m_preparationTitle; }
    QString completionTitle() const { return m_completionTitle; }
    qreal pullDistance() const { return BaseRefreshController::pullToRefreshDistance; }

    // ---- the pages' operations (ProcessingCtrlImp gives them) ----
    Q_INVOKABLE virtual void refreshPreparation() {}
    Q_INVOKABLE virtual void loadMorePreparation() {}
    Q_INVOKABLE void refreshCompletion() { onRefreshSupply(); }
    Q_INVOKABLE void loadMoreCompletion() { onLoadMoreSupply(); }
    Q_INVOKABLE virtual void changeIndexTab(int type) { Q_UNUSED(type) }
    Q_INVOKABLE virtual void selectFilter(int status) { Q_UNUSED(status) }
    // A button of an entry card or table header: the permission gate, then the status change.
    Q_INVOKABLE virtual void act(const QVariant& entry, int action) {
        Q_UNUSED(entry)
        Q_UNUSED(action)
    }
    // The tooltip key of an entry button.
    Q_INVOKABLE static QString toolTipOf(int status, int action);

Q_SIGNALS:
    void columnsChanged();

protected:
    void startColumnLoad(int, bool) override {}

    QList<ProcessingFilterModel> m_columns;
    QList<int> m_desktopOrder;
    QString m_preparationTitle;
    QString m_completionTitle;
    QStringList m_listTabLabel;
    KitchenColumn* m_preparation = nullptr;
    KitchenColumn* m_completion = nullptr;
};

class ProcessingCtrlImp : public ProcessingCtrl {
    Q_OBJECT
public:
    explicit ProcessingCtrlImp(FeatureServices services, QObject* parent = nullptr);

    void onInit() override;

    // Builds the columns from the display configuration and loads them: the selected column on
    // phones, every column one after the other on tablets and desktops.
    void getAllProcessingTablet();
    // One page of one column (on phones the selected one, whatever `status` says).
    Action<> getAllProcessing(bool isRefresh = true, int status = queue_status::waiting);
    // Files a page into its column: each entry takes the query's type and the column's status.
    void updateListProcessing(KitchenColumn* column, QList<ProcessingModel> entries, int type);

    void refreshPreparation() override { onRefresh(); }
    void loadMorePreparation() override { onLoadMore(); }
    void onRefresh();
    void onLoadMore();
    void changeIndexTab(int type) override;
    void selectFilter(int status) override;
    void act(const QVariant& entry, int action) override;
    // Sends the status change of `copy` (KitchenComponent::itemRequest), one per entry at a time.
    // False when a change of the same entry is still waiting.
    bool updateProcessing(const ProcessingModel& copy);
    // The body of that change.
    ProcessingUpdateRequest updateRequestOf(const ProcessingModel& copy) const;
    // The query type of the column that shows an entry of `status`.
    int typeOfColumn(int status) const;

    const ProcessingRequest& query() const { return m_query; }
    bool tablet() const { return m_services.tablet; }

protected:
    void startColumnLoad(int status, bool isRefresh) override;

private:
    KitchenColumn* columnOf(int status) const;
    Action<> loadAll();
    Action<> loadData();
    // A status change sent, with what waited of the entry in its column before it.
    struct SentChange {
        ProcessingUpdateRequest request;
        double before = 0;
    };
    Action<> sendUpdate(ProcessingModel copy, ProcessingUpdateRequest request);
    // A change the server took, its answer come or found later: the columns reload and `text`
    // says so.
    Action<> changed(QString text);
    // A change whose answer was lost is taken when the entry's column quantity moved by the
    // quantity sent, not taken when it stands where it stood; anything else cannot tell.
    Action<WriteFate> changeFateOf(SentChange sent);
    static QString updateKey(const ProcessingModel& copy, int type);

    // Status changes whose answer was lost, under the entry's key.
    UnansweredWrites<SentChange> m_unanswered;

    FeatureServices m_services;
    ProcessingRepository m_repository;
    ProcessingRequest m_query;
};

} // namespace kmt::kitchen
