#pragma once

#include "kmt_core/date_filter/list_date_range.h"

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/date_filter/date_filter_model.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_days.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_detail_ctrl.h"
#include "kmt_feat_rs_inoutward/features/warehouse/model/warehouse_models.h"
#include "kmt_feat_rs_inoutward/features/warehouse/repository/warehouse_repository.h"
#include "kmt_feat_rs_inoutward/values/rs_inoutward_services.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::rs_inoutward {

// One line of the list: a day's header, or a document of an open day.
struct WarehouseRow {
    Q_GADGET
    Q_PROPERTY(bool isHeader MEMBER isHeader)
    Q_PROPERTY(QString dayKey MEMBER dayKey)
    Q_PROPERTY(QString dayLabel MEMBER dayLabel)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(double sum MEMBER sum)
    Q_PROPERTY(bool isImport MEMBER isImport)
    Q_PROPERTY(bool expanded MEMBER expanded)
    Q_PROPERTY(int entryIndex MEMBER index)
    Q_PROPERTY(qint64 entryId READ entryId)
    Q_PROPERTY(int entryType READ entryType)
    Q_PROPERTY(QString entryTime READ entryTime)
    Q_PROPERTY(QString entryNo READ entryNo)
    Q_PROPERTY(int entryProductTypes READ entryProductTypes)
    Q_PROPERTY(double entryTotalAmount READ entryTotalAmount)
    Q_PROPERTY(QString entryCustomerName READ entryCustomerName)
    Q_PROPERTY(bool entryPicked READ entryPicked)
public:
    bool isHeader = false;
    // "yyyy-MM-dd"; empty for the rows without date.
    QString dayKey;
    // A translation key ("home_today"), a finished text, or empty for the rows without date.
    QString dayLabel;
    int count = 0;
    double sum = 0;
    bool isImport = false;
    bool expanded = false;
    // The document's place among the rows loaded (documents only).
    int index = -1;
    InOutWardList item;

    bool operator==(const WarehouseRow& other) const {
        return isHeader == other.isHeader && dayKey == other.dayKey && dayLabel == other.dayLabel &&
               count == other.count && sum == other.sum && isImport == other.isImport &&
               expanded == other.expanded && index == other.index && item == other.item;
    }
    qint64 entryId() const { return item.id; }
    int entryType() const { return item.type.value_or(0); }
    QString entryTime() const {
        return item.date.isValid() ? item.date.value.toString(QStringLiteral("HH:mm")) : QString();
    }
    QString entryNo() const { return item.no; }
    int entryProductTypes() const { return item.productTypes; }
    double entryTotalAmount() const { return item.totalAmount; }
    QString entryCustomerName() const { return item.customerName; }
    bool entryPicked() const { return item.isPicked; }
};

// The stock documents of a period: receipts or issues chosen by chips, this month by default,
// search, pages grouped by day with each day's count and value, the period's totals on top.
class WarehouseCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QVariantList filters READ filtersList NOTIFY filtersChanged)
    // Neither "NK" nor "XK" is active: the page shows an empty body.
    Q_PROPERTY(bool hasBody READ hasBody NOTIFY filtersChanged)
    Q_PROPERTY(QString importLabel READ importLabel NOTIFY filtersChanged)
    Q_PROPERTY(QString exportLabel READ exportLabel NOTIFY filtersChanged)
    Q_PROPERTY(double inWardAmount READ inWardAmount NOTIFY totalsChanged)
    Q_PROPERTY(double outWardAmount READ outWardAmount NOTIFY totalsChanged)
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY totalsChanged)
    // The detail beside the list (tablets): the controller of the detail document, or null.
    Q_PROPERTY(kmt::rs_inoutward::WarehouseDetailCtrl* detailCtrl READ detailCtrl NOTIFY detailIdChanged)
    KMT_READONLY_PROPERTY(int, selectedType, setSelectedType)
    KMT_READONLY_PROPERTY(qint64, highlightedId, setHighlightedId)
    // The highlighted id as QML compares it with a row's id.
    Q_PROPERTY(double highlightedDocument READ highlightedDocument NOTIFY highlightedIdChanged)
    KMT_READONLY_PROPERTY(qint64, detailId, setDetailId)
    KMT_READONLY_PROPERTY(bool, isSearching, setIsSearching)
    KMT_READONLY_PROPERTY(QStringList, expandedDays, setExpandedDays)
    // "dd/MM/yyyy", empty until a range is chosen (this month).
    KMT_READONLY_PROPERTY(QString, fromDateText, setFromDateText)
    KMT_READONLY_PROPERTY(QString, toDateText, setToDateText)
    // A translation key or the chosen range's name.
    KMT_READONLY_PROPERTY(QString, periodLabel, setPeriodLabel)
public:
    explicit WarehouseCtrl(BaseRequest* request = nullptr, QObject* parent = nullptr)
        : BaseSearchAppbarController(request, parent) {
        setSelectedType(kImport);
        setPeriodLabel(QStringLiteral("wareHouse_thisMonth"));
    }

    virtual QString title() const { return QStringLiteral("wareHouse_warehouse"); }
    QVariantList filtersList() const;
    const QList<WarehouseFilterModel>& filters() const { return m_filters; }
    virtual bool hasBody() const { return false; }
    virtual QString importLabel() const { return QStringLiteral("wareHouse_importGoods"); }
    virtual QString exportLabel() const { return QStringLiteral("wareHouse_exportGoods"); }
    double inWardAmount() const { return warehouseModel.inWardAmount.value_or(0); }
    double outWardAmount() const { return warehouseModel.outWardAmount.value_or(0); }
    int loadedCount() const { return int(listData.size()); }
    double highlightedDocument() const { return double(highlightedId()); }
    virtual WarehouseDetailCtrl* detailCtrl() const { return nullptr; }

    Q_INVOKABLE virtual void selectType(int type) { Q_UNUSED(type) }
    Q_INVOKABLE virtual void toggleDay(const QString& dayKey) { Q_UNUSED(dayKey) }
    Q_INVOKABLE virtual void showFilterPage() {}
    Q_INVOKABLE virtual void openDocument(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void addImport() {}

    // The query of the last load.
    WarehouseRequest request;
    // The period totals: the last first page received.
    WarehouseModel warehouseModel;
    // Every row loaded, without the rows that have no type.
    QList<InOutWardList> listData;
    // The days of the loaded rows, newest first.
    QList<WarehouseDay> days;
    const QList<WarehouseRow>& rows() const { return m_rows->rows(); }

Q_SIGNALS:
    void titleChanged();
    void filtersChanged();
    void totalsChanged();

protected:
    QList<WarehouseFilterModel> m_filters;
    GadgetListModel<WarehouseRow>* m_rows = nullptr;
};

class WarehouseCtrlImp : public WarehouseCtrl {
    Q_OBJECT
public:
    explicit WarehouseCtrlImp(RsInOutWardServices services, QObject* parent = nullptr);

    void onInit() override;
    QString title() const override;
    bool hasBody() const override;
    QString importLabel() const override;
    QString exportLabel() const override;
    WarehouseDetailCtrl* detailCtrl() const override;

    // The rows a page asks: 40 on Windows desktops, 10 elsewhere.
    int pageSize() const { return m_services.windows ? 40 : 10; }
    bool canViewImportWarehouse() const { return m_services.isGranted(importPermission); }
    bool canViewExportWarehouse() const { return m_services.isGranted(exportPermission); }

    void initFilter();
    // The query's "fromDate" and "toDate": this month, or the chosen range, at 00:00.
    void filterDate();

    void selectType(int type) override;
    void toggleDay(const QString& dayKey) override;
    void showFilterPage() override;
    void openDocument(int index) override;
    void addImport() override;

    // The date-filter sheet's result: none changes nothing, "reset" is this month again.
    void applyFilterResult(const QVariant& result);
    // The range's label and texts shown, and the list reloaded.
    void showRange();

    Action<> warehouseDetail();
    Action<> goImport();
    Action<> pickRange();

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;
    Action<> functionSearch() override;

private:
    Action<> load(PageTicket ticket);
    void rebuildRows();
    // Tablets: the detail pane of document `id`, made the first time it is shown.
    void showDetailPane(qint64 id);
    std::optional<DisplayConfigModel> entry(const QString& code) const;

    RsInOutWardServices m_services;
    WarehouseRepository m_repository;
    ListDateRange m_range;
    // The detail panes made so far (tablets), by document id: a document shown before keeps
    // its controller and what it loaded.
    QHash<qint64, QPointer<WarehouseDetailCtrl>> m_details;
};

} // namespace kmt::rs_inoutward

Q_DECLARE_METATYPE(kmt::rs_inoutward::WarehouseRow)
