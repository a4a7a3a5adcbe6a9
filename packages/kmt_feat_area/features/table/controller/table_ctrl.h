#pragma once

#include "kmt_core/base_controller/base_refresh_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_area/features/table/model/area_models.h"
#include "kmt_feat_area/features/table/repository/table_repository.h"
#include "kmt_feat_area/values/area_services.h"
#include "kmt_shared_dep/model/argument_model.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kmt::area {

// One table as a cell draws it.
struct TableCell {
    Q_GADGET
    Q_PROPERTY(qint64 tableId MEMBER tableId)
    Q_PROPERTY(qint64 areaId MEMBER areaId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool hasBills MEMBER hasBills)
    Q_PROPERTY(int billCount MEMBER billCount)
    Q_PROPERTY(QString elapsed MEMBER elapsed)
    Q_PROPERTY(double total MEMBER total)
public:
    qint64 tableId = 0;
    qint64 areaId = 0;
    QString name;
    bool hasBills = false;
    int billCount = 0;
    // Since the first open bill was opened (TableUtils::countTimeUpToNow).
    QString elapsed;
    double total = 0;
    bool operator==(const TableCell&) const = default;
};

// One entry of the area list: the entry for every area (index 0, id 0) or an area with its
// counts and its tables.
struct AreaRow {
    Q_GADGET
    Q_PROPERTY(qint64 areaId MEMBER areaId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(int usedCount MEMBER usedCount)
    Q_PROPERTY(int emptyCount MEMBER emptyCount)
    Q_PROPERTY(QString emptyText MEMBER emptyText)
    Q_PROPERTY(QVariantList tables MEMBER tables)
public:
    qint64 areaId = 0;
    QString name;
    int index = 0;
    int usedCount = 0;
    int emptyCount = 0;
    // The empty count as the title row writes it: "07" for 1 to 9, else the number formatter's.
    QString emptyText;
    // TableCell values.
    QVariantList tables;
    bool operator==(const AreaRow&) const = default;
};

// One open bill of the bills dialog.
struct BillOfTable {
    Q_GADGET
    Q_PROPERTY(qint64 billId MEMBER billId)
    Q_PROPERTY(int position MEMBER position)
    Q_PROPERTY(double total MEMBER total)
    Q_PROPERTY(QString openedAt MEMBER openedAt)
public:
    qint64 billId = 0;
    // Counted from 1.
    int position = 0;
    double total = 0;
    // "dd/MM/yyyy HH:mm"
    QString openedAt;
    bool operator==(const BillOfTable&) const = default;
};

// The sheets of the tables page, as the controller opens and closes them.
namespace sheet {
inline const QString areaForm = QStringLiteral("areaForm");
inline const QString tableForm = QStringLiteral("tableForm");
inline const QString filter = QStringLiteral("filter");
inline const QString editList = QStringLiteral("editList");
inline const QString bills = QStringLiteral("bills");
} // namespace sheet

// The tables page's state: the floor (areas with their tables and open bills), the counts of used
// and empty tables, the area shown, edit mode, the open sheets and their forms.
class TableCtrl : public kmt::BaseRefreshController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(kmt::GadgetListModelBase* areas READ areas CONSTANT)
    Q_PROPERTY(kmt::GadgetListModelBase* billsOfTable READ billsOfTable CONSTANT)
    // Opened by the order page to pick a table.
    Q_PROPERTY(bool isPicking READ isPicking CONSTANT)
    // The "KV" entry: the add and pencil actions and the area menu.
    Q_PROPERTY(bool floorEditable READ floorEditable NOTIFY floorEditableChanged)
    // The name input of the area and table forms.
    Q_PROPERTY(kmt::TextEditingController* nameController READ nameController CONSTANT)
    KMT_READONLY_PROPERTY(int, totalUsedTables, setTotalUsedTables)
    KMT_READONLY_PROPERTY(int, totalEmptyTables, setTotalEmptyTables)
    // What the counts card shows: the totals, or the current area's counts.
    KMT_READONLY_PROPERTY(int, shownUsedTables, setShownUsedTables)
    KMT_READONLY_PROPERTY(int, shownEmptyTables, setShownEmptyTables)
    // The area shown (0: every area), the one chosen in the area choice, the table form's area.
    // Ids go to QML as numbers (exact far beyond any id the server gives).
    Q_PROPERTY(double currentAreaId READ qmlCurrentAreaId NOTIFY currentAreaIdChanged)
    Q_PROPERTY(double pickedAreaId READ qmlPickedAreaId WRITE qmlSetPickedAreaId NOTIFY pickedAreaIdChanged)
    Q_PROPERTY(double formAreaId READ qmlFormAreaId NOTIFY formAreaIdChanged)
    KMT_READONLY_PROPERTY(bool, isEditMode, setIsEditMode)
    KMT_READONLY_PROPERTY(bool, isCreatingTable, setIsCreatingTable)
    // The open sheets, bottom first (the area choice opens over the table form).
    KMT_READONLY_PROPERTY(QStringList, sheets, setSheets)
    // The area form and the table form: title key, hint key, whether it makes a new one, the
    // name typed, whether save may send, the error under the name, the area shown in the table
    // form and whether the area choice serves the table form.
    KMT_READONLY_PROPERTY(QString, formTitle, setFormTitle)
    KMT_READONLY_PROPERTY(QString, formHint, setFormHint)
    KMT_READONLY_PROPERTY(bool, formIsNew, setFormIsNew)
    KMT_READONLY_PROPERTY(QString, formText, setFormText)
    KMT_READONLY_PROPERTY(bool, canSave, setCanSave)
    KMT_READONLY_PROPERTY(QString, formError, setFormError)
    KMT_READONLY_PROPERTY(QString, tableAreaName, setTableAreaName)
    KMT_READONLY_PROPERTY(bool, filterForTableForm, setFilterForTableForm)
    // The strip's index to bring into view (scrollerToItem).
    KMT_READONLY_PROPERTY(int, stripIndex, setStripIndex)
public:
    using BaseRefreshController::BaseRefreshController;

    qint64 currentAreaId() const { return m_currentAreaId; }
    qint64 pickedAreaId() const { return m_pickedAreaId; }
    qint64 formAreaId() const { return m_formAreaId; }
    void setPickedAreaId(qint64 id) {
        if (m_pickedAreaId == id)
            return;
        m_pickedAreaId = id;
        Q_EMIT pickedAreaIdChanged();
    }
    double qmlCurrentAreaId() const { return double(m_currentAreaId); }
    double qmlPickedAreaId() const { return double(m_pickedAreaId); }
    double qmlFormAreaId() const { return double(m_formAreaId); }
    void qmlSetPickedAreaId(double id) { setPickedAreaId(qint64(id)); }
    // Whether that sheet is open.
    Q_INVOKABLE bool isSheetOpen(const QString& name) const { return sheets().contains(name); }

    GadgetListModelBase* areas() const { return m_areas; }
    GadgetListModelBase* billsOfTable() const { return m_bills; }
    bool isPicking() const { return m_picking; }
    TextEditingController* nameController() const { return m_name; }
    virtual bool floorEditable() const { return false; }

    // ---- the page's operations ----
    Q_INVOKABLE virtual void funcOnTapTable(bool hasBills, qint64 areaId, qint64 tableId) {
        Q_UNUSED(hasBills)
        Q_UNUSED(areaId)
        Q_UNUSED(tableId)
    }
    Q_INVOKABLE virtual void viewOrderDetailAt(int position) { Q_UNUSED(position) }
    Q_INVOKABLE virtual void createNewBillOfDialog() {}
    Q_INVOKABLE virtual void scrollerToItem(int index) { Q_UNUSED(index) }
    // The app bar: the add action ("1501" through the gate), the pencil ("1503"), and back (false:
    // it only left edit mode, the page stays).
    Q_INVOKABLE virtual void addArea() {}
    Q_INVOKABLE virtual void enterEditMode() {}
    Q_INVOKABLE virtual bool back() { return true; }
    // The sheets.
    Q_INVOKABLE virtual void openAreaForm(qint64 areaId) { Q_UNUSED(areaId) }
    Q_INVOKABLE virtual void openTableForm(qint64 areaId, qint64 tableId) {
        Q_UNUSED(areaId)
        Q_UNUSED(tableId)
    }
    Q_INVOKABLE virtual void typeFormText(const QString& text) { Q_UNUSED(text) }
    Q_INVOKABLE virtual void saveAreaForm() {}
    Q_INVOKABLE virtual void deleteAreaOfForm() {}
    Q_INVOKABLE virtual void saveTableForm() {}
    Q_INVOKABLE virtual void deleteTableOfForm() {}
    Q_INVOKABLE virtual void funcOnTapEditTable() {}
    Q_INVOKABLE virtual void openFilter() {}
    Q_INVOKABLE virtual void applyFilter() {}
    Q_INVOKABLE virtual void openEditList() {}
    // Closes the top sheet.
    Q_INVOKABLE virtual void closeSheet() {}
    // The user closed that sheet (a tap beside it, its close button).
    Q_INVOKABLE virtual void dismissSheet(const QString& name) { Q_UNUSED(name) }

    // ---- state read by the operations and the tests ----
    qint64 comId = 0;
    AreaPagingRequest pagingRequest;
    int areaPageSize = 20;
    int tablePageSize = 20;
    // The entry for every area, then the server's areas in reply order.
    QList<AreaResponse> areaList;
    // Entry k belongs to areaList entry k + 1.
    QList<int> usedTableCounts;
    QList<int> emptyTableCounts;
    TableToOrderModel selectedTable;
    // An order the order page sent back to be put on another table; pending while its
    // keyFromTablePage is true.
    OrderModelMB pendingOrder;

Q_SIGNALS:
    void floorEditableChanged();
    void currentAreaIdChanged();
    void pickedAreaIdChanged();
    void formAreaIdChanged();
    // Picking mode: the page closes with this result (the order page's argument record).
    void tablePicked(const QVariantMap& result);

protected:
    void setCurrentAreaId(qint64 id) {
        if (m_currentAreaId == id)
            return;
        m_currentAreaId = id;
        Q_EMIT currentAreaIdChanged();
    }
    void setFormAreaId(qint64 id) {
        if (m_formAreaId == id)
            return;
        m_formAreaId = id;
        Q_EMIT formAreaIdChanged();
    }

    GadgetListModel<AreaRow>* m_areas = nullptr;
    GadgetListModel<BillOfTable>* m_bills = nullptr;
    bool m_picking = false;
    TextEditingController* m_name = nullptr;
    qint64 m_currentAreaId = 0;
    qint64 m_pickedAreaId = 0;
    qint64 m_formAreaId = 0;
};

class TableCtrlImp : public TableCtrl {
    Q_OBJECT
public:
    // `picking`: the order page opened the page to have a table back.
    TableCtrlImp(AreaServices services, bool picking = false, QObject* parent = nullptr);

    static constexpr int pageStep = 20;

    void onInit() override;
    bool floorEditable() const override { return m_services.floorEditable(); }

    Action<> getDataWithPaging();
    // A floor reply shown: the list, the counts and the rows of the page.
    void showFloor(QList<AreaResponse> areas);
    // Whether a floor holds an area or a table that the floor shown does not.
    bool bringsMoreThanShown(const QList<AreaResponse>& areas) const;
    void clearData();
    void countStatNumber(const QList<AreaResponse>& areas);
    // Index in areaList of the entry with that id; 0 when none has it.
    int getIndexOfAreaById(qint64 id) const;
    // The area of the block and the table, into selectedTable.
    void getTable(qint64 areaId, const TableResponse& table);
    const TableResponse* findTable(qint64 areaId, qint64 tableId) const;

    void funcOnTapTable(bool hasBills, qint64 areaId, qint64 tableId) override;
    void createOrderWithTable(bool hasBills, const TableResponse& table);
    void gotoCreateOrderPage(std::optional<OrderModelMB> item);
    // The bill of the table chosen when it was asked: it opens on that table.
    Action<> viewOrderDetail(qint64 billId, TableToOrderModel table);
    void viewOrderDetailAt(int position) override;
    void createNewBillOfDialog() override;
    void updateTablePage(qint64 areaId, bool hasBills, const TableResponse& table);
    void scrollerToItem(int index) override;

    void addArea() override;
    void enterEditMode() override;
    bool back() override;

    void openAreaForm(qint64 areaId) override;
    void openTableForm(qint64 areaId, qint64 tableId) override;
    void typeFormText(const QString& text) override;
    void saveAreaForm() override;
    void deleteAreaOfForm() override;
    void saveTableForm() override;
    void deleteTableOfForm() override;
    void funcOnTapEditTable() override;
    void openFilter() override;
    void applyFilter() override;
    void openEditList() override;
    void closeSheet() override;
    void dismissSheet(const QString& name) override { removeSheet(name); }
    static QString emptyCountText(int count);

    // The area choice's apply: the position in areaList of pickedAreaId, none when the area is no
    // longer listed (nothing is applied then).
    std::optional<int> pickedIndex() const;

    Action<> createArea(AreaBaseRequest request);
    Action<> updateArea(AreaBaseRequest request);
    Action<> deleteArea(AreaBaseRequest request);
    Action<> createTable(AreaBaseRequest request);
    Action<> updateTable(AreaBaseRequest request);
    Action<> deleteTable(AreaBaseRequest request);

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;

private:
    // The common report of a save: on success a reload and, with `autoBack`, the sheet closes;
    // the first message as a snack bar either way.
    // True when the server accepted.
    bool popupResponse(const BaseResponsePos<QJsonValue>& response, const QString& sheetName, bool autoBack);
    Action<> send(QCoro::Task<BaseResponsePos<QJsonValue>> pending, QString sheetName, bool autoBack);
    // What an accepted write leads to: the floor reloaded, with `autoBack` the sheet closed, and
    // the text.
    void afterWrite(const QString& sheetName, bool autoBack, const QString& text);

    // An area's or table's create or delete whose answer was lost: what was sent and, for a create,
    // the areas (or the area's tables) the floor showed before the send.
    enum class WriteKind { CreateArea, CreateTable, DeleteArea, DeleteTable };
    struct SentFloorWrite {
        WriteKind kind = WriteKind::CreateArea;
        AreaBaseRequest request;
        QSet<qint64> heldBefore;
    };
    static QString keyOf(WriteKind kind, const AreaBaseRequest& request);
    // Before a create or delete: a kept one of the same key is learnt first; true when the tap
    // ends there (found and shown, or not known).
    Action<bool> settleUnanswered(WriteKind kind, AreaBaseRequest request, QString sheetName, bool autoBack);
    // The whole floor as the server holds it, every area with every table.
    Action<QList<AreaResponse>> floorAsHeld();
    // The ids a create must never take for its own: the areas the floor shows, or its area's tables.
    QSet<qint64> idsBeforeCreate(WriteKind kind, const AreaBaseRequest& request) const;
    Action<WriteFate> findSent(SentFloorWrite sent);
    Action<> sendKept(SentFloorWrite sent, QCoro::Task<BaseResponsePos<QJsonValue>> pending,
                      QString sheetName, bool autoBack);
    UnansweredWrites<SentFloorWrite> m_unanswered;
    Action<> handOff(std::optional<OrderModelMB> item, TableToOrderModel table);
    void startLoad();
    void rebuildRows();
    void updateShownCounts();
    void pushSheet(const QString& name);
    void removeSheet(const QString& name);
    void openBillsDialog(const TableResponse& table);

    AreaServices m_services;
    TableRepository m_repository;
    // The form's subject: the area or table being edited (none: a new one) and its stored name.
    std::optional<qint64> m_formSubjectId;
    QString m_formStoredName;
    // The table of the bills dialog.
    TableResponse m_dialogTable;
};

} // namespace kmt::area

Q_DECLARE_METATYPE(kmt::area::TableCell)
Q_DECLARE_METATYPE(kmt::area::AreaRow)
Q_DECLARE_METATYPE(kmt::area::BillOfTable)
