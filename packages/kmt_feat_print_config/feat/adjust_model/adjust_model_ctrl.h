#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_print_config/feat/config_print/models/last_print_config.h"
#include "kmt_feat_print_config/feat/config_print/models/print_config_response.h"
#include "kmt_feat_print_config/feat/config_print/repository/print_config_repository.h"
#include "kmt_shared_dep/model/order_model_mb.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace kmt {
class AppBox;
class Navigator;
} // namespace kmt

namespace kmt::print {

class PrintSetting;

// One row of the template editor's list as the page shows it.
struct AdjustModelRow {
    Q_GADGET
    Q_PROPERTY(QString heading MEMBER heading)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(int fontSize MEMBER fontSize)
    Q_PROPERTY(bool isPrint MEMBER isPrint)
    Q_PROPERTY(bool isInvTime MEMBER isInvTime)
public:
    // The section heading's key above the row ("" none).
    QString heading;
    QString name;
    QString content;
    int fontSize = 0;
    bool isPrint = false;
    // The order time's row carries the print-hour switch.
    bool isInvTime = false;

    static AdjustModelRow of(const LastPrintConfig& row);
};

// The template editor: the rows of one print type, each with its print flag, content, font size,
// bold and alignment; whether the order time prints with the hour; one save that sends the changed
// rows, stores all of them and shows the example ticket.
//
// The row sheet edits one row of the list in place (`openRow` ... `confirmSheet`); the bold switch
// writes into the row at once, so a sheet dismissed after it keeps the new bold.
class AdjustModelCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(bool, isPrintHour, setIsPrintHour)
    Q_PROPERTY(int typePrint READ typePrint CONSTANT)
    // The app bar's key: the template entry of the store configuration; "" for an unknown type.
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(kmt::GadgetListModelBase* rows READ rowsModel CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    // The row sheet: the row it edits (-1 closed) and what it shows.
    Q_PROPERTY(int editingRow READ editingRow NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetEditable READ sheetEditable NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetStoreName READ sheetStoreName NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetIsBody READ sheetIsBody NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetBold READ sheetBold NOTIFY sheetChanged)
    Q_PROPERTY(int sheetAlign READ sheetAlign NOTIFY sheetChanged)
    Q_PROPERTY(kmt::TextEditingController* fontSizeController READ fontSizeController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* contentController READ contentController CONSTANT)
public:
    static constexpr auto saveKey = "save";

    explicit AdjustModelCtrl(BaseRequest* request, QObject* parent = nullptr);

    int typePrint() const { return m_typePrint; }
    QString title() const;
    // The rows being edited: copies of the stored rows, in the store's order.
    const QList<LastPrintConfig>& listPrintConfig() const { return m_listPrintConfig; }
    GadgetListModel<AdjustModelRow>* rows() const { return m_rows; }
    GadgetListModelBase* rowsModel() const { return m_rows; }
    bool saving() const { return isBusy(QString::fromLatin1(saveKey)); }

    int editingRow() const { return m_editingRow; }
    QString sheetTitle() const;
    bool sheetEditable() const;
    bool sheetStoreName() const;
    bool sheetIsBody() const;
    bool sheetBold() const;
    int sheetAlign() const { return m_sheetAlign; }
    TextEditingController* fontSizeController() const { return m_fontSize; }
    TextEditingController* contentController() const { return m_content; }

    // The row's check box.
    Q_INVOKABLE void setRowPrint(int row, bool print);
    Q_INVOKABLE void openRow(int row);
    Q_INVOKABLE void setSheetBold(bool bold);
    Q_INVOKABLE void setSheetAlign(int align);
    // Writes the sheet into the row and closes it.
    Q_INVOKABLE void confirmSheet();
    // Closes the sheet; only the bold switch's change stays.
    Q_INVOKABLE void dismissSheet();
    Q_INVOKABLE virtual void savePrintSetting() {}

    // The section heading's key of a row code ("" none).
    static QString headingOf(const QString& code);
    // The app bar's key of a print type ("" outside 0 to 4).
    static QString titleOf(int typePrint);

Q_SIGNALS:
    void sheetChanged();

protected:
    void setListPrintConfig(QList<LastPrintConfig> rows);
    LastPrintConfigDetail* detailAt(int row);
    void refreshRow(int row);

    int m_typePrint = 1;
    QList<LastPrintConfig> m_listPrintConfig;
    GadgetListModel<AdjustModelRow>* m_rows;
    int m_editingRow = -1;
    int m_sheetAlign = 0;
    TextEditingController* m_fontSize;
    TextEditingController* m_content;
};

class AdjustModelCtrlImp final : public AdjustModelCtrl {
    Q_OBJECT
public:
    struct Services {
        BaseRequest* request = nullptr;
        AppBox* appBox = nullptr;
        PrintSetting* printSetting = nullptr;
        Navigator* navigator = nullptr;
        // Whether the device has a network at all (the link, not the server): without one the
        // rows are neither sent nor stored. None: taken as having one.
        std::function<bool()> hasNetwork;
    };

    // `typePrint`: the route's argument (kmt::PrintTemplateArgs).
    AdjustModelCtrlImp(Services services, int typePrint, QObject* parent = nullptr);

    // The print-hour setting, then the rows of the type (with the loading overlay).
    void onInit() override;
    void savePrintSetting() override;

    void initData();
    // The save: the hour setting; with a network the server's ids, the changed rows to the server, then every
    // row locally, then, when the server took rows, its rows of the type in their place; without one nothing
    // more; then the example's preview.
    Action<> save();
    // Before the changed rows go: each row takes the id under which the server holds a row of its
    // code, when it holds one. A save whose answer or read-back was lost left the editor with ids
    // the server does not know, while the server may hold the rows under its own; sent under the
    // old ids they would be added a second time.
    Action<> takeServerIds();
    // The rows that differ from the stored ones in content, font size, alignment, bold or print
    // flag, as the server takes them.
    QList<PrintConfigResponse> changedRows() const;
    // Whether the server took rows (false when none changed, on a refusal or without an answer).
    Action<bool> updatePrintSettingBO();
    void savePrintSettingLocal();
    // The company's rows of the type as the server now holds them, with their ids, into the
    // template box and the editor: a row the server added under an id of its own is then
    // changed, not added again, by the next save.
    Action<> takeServerRows();
    // The example order the preview fills the template with.
    static OrderModelMB printExample();

private:
    Services m_s;
    PrintConfigRepository m_printConfigRepository;
};

} // namespace kmt::print

Q_DECLARE_METATYPE(kmt::print::AdjustModelRow)
