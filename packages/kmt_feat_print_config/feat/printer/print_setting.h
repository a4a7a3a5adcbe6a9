#pragma once

#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/utils/property.h"
#include "kmt_core/wiring/startup_steps.h"
#include "kmt_feat_print_config/feat/printer/print_offline_copy.h"
#include "kmt_feat_print_config/feat/printer/printer_connection.h"

#include <QObject>
#include <QSet>

#include <memory>
#include <optional>

namespace kmt {
class AppBox;
class BaseController;
class AppConfig;
class AppInfor;
class BaseRequest;
} // namespace kmt

namespace kmt::print {

class BuiltInPrinter;
class FunctionPrint;

// The process-wide print settings, one instance for the run: the template box (the local copy of
// the company's print templates, so printing works offline and without asking the server each
// time), whether a handheld terminal's built-in printer answered at start-up, and the current
// printer.
//
// Start-up opens the box (initPrint); each start of the main page loads the company's templates
// into it (initPrintConfig). The box holds one company's rows at a time and stays open for the
// run; logout leaves it, "portal_link" and "key_only_print_date" alone.
class PrintSetting : public QObject, public kmt::PrintInit, public kmt::PrintConfigInit {
    Q_OBJECT
    // The current printer's name; it stays when the kind and the input are cleared after a print.
    KMT_PROPERTY(QString, currentPrinterName, setCurrentPrinterName)
public:
    struct Services {
        BoxStore* store = nullptr;
        AppBox* appBox = nullptr;
        AppInfor* appInfor = nullptr;
        BaseRequest* request = nullptr;
        AppConfig* appConfig = nullptr;
        BuiltInPrinter* builtInPrinter = nullptr;
    };

    // The box's name: this followed by the translation of "label_appName".
    static constexpr auto kBoxBaseName = "LastPrintConfigAdapter";
    static QString boxName();

    explicit PrintSetting(Services services, QObject* parent = nullptr);
    ~PrintSetting() override;

    // Start-up: asks the built-in printer whether it exists, then initBoxPrint. A box that cannot
    // be opened throws BoxError.
    QCoro::Task<> initPrint() override;
    QCoro::Task<> initBoxPrint();
    // The record types 52 and 53.
    void registerAdapters();
    QCoro::Task<> openBox();

    // Loads the last company's templates, opening the box first when initPrint has not. Offline, or when the
    // server gives none (an empty list, a refusal, no answer), the box keeps its rows, or takes the built-in
    // template when it is empty or holds another company's rows. A list from the server replaces the box's
    // rows. A reply that cannot be read counts as none, and once the box is in order its RequestError is
    // thrown for the caller to show; a failed box write throws BoxError.
    QCoro::Task<> initPrintConfig() override;

    bool hasBuiltInPrinter() const { return m_hasBuiltInPrinter; }
    BuiltInPrinter* builtInPrinter() const { return m_s.builtInPrinter; }

    // The template box (BOX_LAST_PRINT_CONFIG_DB); throws BoxError before openBox.
    Box& templateBox() const;
    bool isOpen() const { return m_box != nullptr; }
    BoxStore* store() const { return m_s.store; }
    AppBox* appBox() const { return m_s.appBox; }
    // The company printed for (the last company), 0 when none.
    qint64 companyId() const;
    // The printers and processing areas as last loaded, for printing offline.
    PrintOfflineCopy offlineCopy() const { return PrintOfflineCopy(m_s.store); }

    // The current printer: the kind and the input are set with the name when a printer is chosen
    // for a print, and cleared again after each print.
    //
    // The kitchen's tickets (kitchen ticket, cancel notice, serve ticket) and the customer's (the
    // provisional bill and the receipt) each have their own current printer: a printer picked for
    // one kind never names the other's print button nor takes its ticket unasked. The current
    // printer is that of the kind of ticket last put in front (serveTicketsOf).
    enum class TicketSide { customer, kitchen };
    static TicketSide sideOf(int printType) {
        return printType >= 2 && printType <= 4 ? TicketSide::kitchen : TicketSide::customer;
    }
    void serveTicketsOf(int printType);
    TicketSide servedSide() const { return m_side; }
    std::optional<PrinterConnectionKind> currentPrinterType() const { return m_currentPrinterType; }
    std::optional<PrinterConnectionInput> currentPrinterInput() const { return m_currentPrinterInput; }
    void setCurrentPrinter(PrinterConnectionKind kind, const PrinterConnectionInput& input);
    // The kind and the input become none; the name stays.
    void clearLastPrinter();
    // No printer is current any more, and none is named.
    void forgetCurrentPrinter();

    // The port network printers are reached on: 9100 unless the run's setting says otherwise
    // (networkPortFromEnvironment).
    int networkPort() const { return m_networkPort; }
    void setNetworkPort(int port) { m_networkPort = port; }
    // TALLYRA_PRINTER_PORT when it holds a port (1 to 65535), else 9100.
    static int networkPortFromEnvironment();

    // The tickets sent to a printer that never confirmed them (a bill's ticket of one print type,
    // and area), for the run: a second print of one of them asks first, from whichever preview
    // it comes.
    void setMayHavePrinted(const QString& ticket, bool mayHave);
    bool mayHavePrinted(const QString& ticket) const { return m_mayHavePrinted.contains(ticket); }

    // The per-type sets of printable rows, made from the box on first use.
    FunctionPrint& functionPrint();

Q_SIGNALS:
    void currentPrinterChanged();

private:
    QCoro::Task<> initDataPrintConfig(qint64 companyId);
    // Online, each load of the templates also keeps the printers and the processing areas for
    // printing offline (PrintOfflineCopy).
    void refreshOfflineCopy(qint64 companyId);

    Services m_s;
    Box* m_box = nullptr;
    bool m_hasBuiltInPrinter = false;
    std::optional<PrinterConnectionKind> m_currentPrinterType;
    std::optional<PrinterConnectionInput> m_currentPrinterInput;
    // The other side's current printer while this side's is in front.
    struct HeldPrinter {
        std::optional<PrinterConnectionKind> kind;
        std::optional<PrinterConnectionInput> input;
        QString name;
    };
    TicketSide m_side = TicketSide::customer;
    HeldPrinter m_otherSide;
    int m_networkPort = PrinterConnectionInput::kNetworkPort;
    std::unique_ptr<FunctionPrint> m_functionPrint;
    QSet<QString> m_mayHavePrinted;
    // Each load takes a number; a reply that arrives after a newer load started is dropped.
    quint64 m_loadGeneration = 0;
    // Owns the requests of the offline copy's load under way.
    std::unique_ptr<BaseController> m_copyLoader;
};

} // namespace kmt::print
