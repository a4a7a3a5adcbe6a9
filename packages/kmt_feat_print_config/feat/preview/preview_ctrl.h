#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_feat_print_config/feat/config_print/set_config/set_config.h"
#include "kmt_feat_print_config/feat/preview/print_info_model.h"
#include "kmt_feat_print_config/feat/preview/printer_picker.h"
#include "kmt_feat_print_config/feat/preview/ticket_renderer.h"
#include "kmt_feat_print_config/feat/printer/printer_transport.h"

#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>

namespace kmt {
class AppBox;
class AppInfor;
class Clock;
class FileShare;
} // namespace kmt

namespace kmt::print {

class PreviewRepository;
class PrintSetting;

// The state of the print preview: the order drawn, the ticket's items and layout, the areas of a
// print by processing area and which of them went out.
class PreviewCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the preview page")
    KMT_PROPERTY(bool, isExample, setIsExample)
    KMT_PROPERTY(bool, isShowListArea, setIsShowListArea)
    Q_PROPERTY(QVariantList listPrintInfo READ listPrintInfoQml NOTIFY listPrintInfoChanged)
    Q_PROPERTY(qreal ticketHeight READ ticketHeight NOTIFY ticketChanged)
    Q_PROPERTY(QString printerName READ printerName NOTIFY printerNameChanged)
    Q_PROPERTY(bool isKitchen READ isKitchen NOTIFY ticketChanged)
    Q_PROPERTY(bool isReprint READ isReprint NOTIFY ticketChanged)

public:
    using BaseController::BaseController;

    std::optional<OrderModelMB> inputOrder;
    int typePrint = 0;
    OrderModelMB orderModel;
    QList<TicketItem> listItemPrint;
    QList<LastPrintConfig> listHeader;
    QList<LastPrintConfig> listFooter;
    ConfigProd configProd;
    QList<PrintInfoModel> listPrintInfo;
    std::optional<int> selectedArea;
    double previewHeight = 0;

    bool isKitchen() const { return m_isKitchen; }
    bool isReprint() const { return orderModel.isReprint; }
    const TicketLayout& ticketLayout() const { return m_layout; }
    qreal ticketHeight() const { return m_layout.height; }
    virtual QString printerName() const = 0;
    QVariantList listPrintInfoQml() const;

    Q_INVOKABLE virtual void print() = 0;
    Q_INVOKABLE virtual void setting() = 0;
    Q_INVOKABLE virtual void selectArea(int index) = 0;
    Q_INVOKABLE virtual void reSelectArea() = 0;
    Q_INVOKABLE virtual void backAfterPrint() = 0;
    Q_INVOKABLE virtual void shareBill() = 0;

Q_SIGNALS:
    void ticketChanged();
    void listPrintInfoChanged();
    void printerNameChanged();

protected:
    bool m_isKitchen = false;
    TicketLayout m_layout;
};

// The behaviour of the preview: loads the template of the print type, fills it from the order,
// lays the ticket out, and prints it as one raster picture on the current printer (asking for one
// when none is chosen), the built-in printer of a handheld terminal, or area by area.
class PreviewCtrlImp final : public PreviewCtrl {
    Q_OBJECT
public:
    struct Services {
        PrintSetting* printSetting = nullptr;
        PrinterTransport* transport = nullptr;
        PrinterPicker* picker = nullptr;
        AppInfor* appInfor = nullptr;
        AppBox* appBox = nullptr;
        const Clock* clock = nullptr;
        // Closes `count` routes: the preview (and, on a phone, what opened it).
        std::function<void(int count)> closeRoutes;
        std::function<bool()> isTablet;
        // Offline a kitchen ticket is split by the processing areas as last loaded, not asked of
        // the server.
        std::function<bool()> isOffline;
        // Where a shared ticket goes on desktops; returns whether it was written.
        std::function<bool(const QString& fileName, const QImage& png)> saveShared;
        // Phones hand a shared ticket to the system's share sheet instead, as a picture file
        // written into `shareFolder` (never the documents folder).
        bool phone = false;
        FileShare* share = nullptr;
        QString shareFolder;
    };

    // How long a Bluetooth print looks for its printer before the bytes go.
    static constexpr int kBluetoothWaitMs = 3000;
    static constexpr auto printKey = "print";
    // Asked before a ticket that the printer never confirmed is sent again.
    static constexpr auto mayPrintTwiceKey = "configPrint_mayPrintTwice";

    PreviewCtrlImp(Services services, BaseRequest* request, QObject* parent = nullptr);
    ~PreviewCtrlImp() override;

    void setup(std::optional<OrderModelMB> order, bool isExample, int typePrint);
    void setBluetoothWaitMs(int ms) { m_bluetoothWaitMs = ms; }

    void onInit() override;
    void loadConfigs();
    bool isPrintByArea() const;
    void calculatePrintData(bool isGetData = true);
    void getPrintSetting();
    void getDataOrder(bool isGetData);
    Action<> getListArea();
    // Offline: the order's lines by the areas as last loaded (PrintOfflineCopy), by product unit.
    void splitByOfflineAreas();
    bool isAllAreaPrinted() const;
    // Every ticket the preview owed went out: its one ticket printed, or each of its areas, or the
    // server had no area with dishes of it. What the preview answers its opener when it closes.
    bool allPrinted() const;
    void clearLastPrinter();
    // The ticket shown (the chosen area's, or the one ticket) was sent once, here or from another
    // preview of the run, and the printer never confirmed it.
    bool isUnconfirmed() const;
    // The file a shared ticket is written to, without its extension: "bill_" and the order's code
    // with every run of characters other than letters (with their marks), digits, "-" and "_"
    // turned into one "_" and none at the ends ("bill" when nothing is left), so a code such as
    // "HD/01", ".." or "HD 01" names one file inside the share folder.
    static QString shareFileName(const QString& code);

    QString printerName() const override;
    void print() override;
    void setting() override;
    void selectArea(int index) override;
    void reSelectArea() override;
    void backAfterPrint() override;
    void shareBill() override;

    // The ticket as captured for printing (ratio 3).
    QImage screenShot() const;
    // Nothing is drawn: no template row prints and the order has no lines.
    bool isEmptyTicket() const;
    // Prints the ticket: whether it reached a printer.
    QCoro::Task<SendResult> printPreview();
    // printPreview, and the cashier told how it ended, also when the preview closed meanwhile.
    QCoro::Task<SendResult> printAndTell();
    // The capture as the current printer takes it: a receipt printer gets the capture fitted to
    // its width, painted strip by strip, never the whole 3x picture.
    QCoro::Task<SendResult> configPrint();
    QCoro::Task<SendResult> printEscPos(QByteArray bytes);
    void saveCurrentPrinter(const PickedPrinter& printer);
    // Whether the printer chosen in the picker can be printed to; one without an address is said
    // and no printer stays current.
    bool takePicked(const PickedPrinter& printer);

private:
    Action<> printAction();
    Action<> settingAction();
    Action<> shareOnPhone(QString fileName);
    void setUnconfirmed(bool unconfirmed);
    // The ticket shown, as the run remembers it: its bill (id, else code), print type and area;
    // none for an example or an order the server never saw without a code.
    std::optional<QString> ticketKey() const;
    // How a send ended, said in the preview, or, when the preview was closed meanwhile, in a
    // dialog that stays until dismissed.
    void tellOutcome(const QString& key, std::optional<bool> isSuccess);
    // The ticket's picture in the share folder; empty when it cannot be written.
    QString writeShareFile(const QString& fileName) const;
    QCoro::Task<bool> printBuiltIn(QImage capture);
    // Looks for the printer for the wait's time; every device of its name found meanwhile is asked
    // to connect.
    QCoro::Task<void> connectBluetooth(PrinterConnectionInput input, QString name);
    Action<> attemptBluetooth(QPointer<PrinterTransport> transport, PrinterConnectionInput input);
    void layoutTicket();

    Services m_s;
    std::unique_ptr<PreviewRepository> m_repository;
    int m_bluetoothWaitMs = kBluetoothWaitMs;
    // The one ticket of an ordinary print was sent without the printer's confirmation.
    bool m_unconfirmed = false;
    // A ticket went out (the printer confirmed it).
    bool m_printed = false;
    // The server holds no area with dishes of the order: no kitchen waits for a ticket.
    bool m_nothingOwed = false;
};

} // namespace kmt::print
