#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_print_config/feat/create_printer/create_printer_repository.h"
#include "kmt_feat_print_config/feat/create_printer/scan_bluetooth_ctrl.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace kmt {
class AppBox;
class Navigator;
} // namespace kmt

namespace kmt::print {

class ListPrinterCtrl;
class PrinterTransport;

// The printer wizard: step 1 the connection kind, step 2 the LAN printer's IP address or a
// Bluetooth device found by a scan, step 3 the name and the paper size; completing it creates the
// printer.
class CreatePrinterCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // 0, 1, 2: CreatePrinterStepEnum.
    Q_PROPERTY(int currentStep READ currentStepIndex NOTIFY currentStepChanged)
    Q_PROPERTY(bool isFirstStep READ isFirstStep NOTIFY currentStepChanged)
    Q_PROPERTY(bool isLastStep READ isLastStep NOTIFY currentStepChanged)
    Q_PROPERTY(bool isStep2 READ isStep2 NOTIFY currentStepChanged)
    // 0 Bluetooth, 1 LAN: PrinterTypeEnum.
    Q_PROPERTY(int printerType READ printerTypeIndex NOTIFY printerTypeChanged)
    // 0 58 mm, 1 80 mm: PageSizeEnum.
    Q_PROPERTY(int pageSize READ pageSizeIndex NOTIFY pageSizeChanged)
    // Bluetooth printers can be made only where the platform has Bluetooth (not on desktops).
    Q_PROPERTY(bool bluetoothOffered READ bluetoothOffered CONSTANT)
    Q_PROPERTY(bool hasBluetoothPrinter READ hasBluetoothPrinter NOTIFY selectedBluetoothPrinterChanged)
    Q_PROPERTY(kmt::print::ScanBluetoothCtrl* scanCtrl READ scanCtrl NOTIFY scanCtrlChanged)
    // The name field's message after the create was tried; empty when it passed.
    KMT_PROPERTY(QString, nameError, setNameError)
    Q_PROPERTY(bool creating READ creating NOTIFY busyChanged)
    Q_PROPERTY(kmt::TextEditingController* nameController READ nameController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* ipAddressController READ ipAddressController CONSTANT)
public:
    static constexpr auto createKey = "create";

    explicit CreatePrinterCtrl(BaseRequest* request, QObject* parent = nullptr);

    CreatePrinterStepEnum currentStep() const { return m_currentStep; }
    int currentStepIndex() const { return int(m_currentStep); }
    bool isFirstStep() const { return m_currentStep == CreatePrinterStepEnum::step1; }
    bool isLastStep() const { return m_currentStep == CreatePrinterStepEnum::step3; }
    bool isStep2() const { return m_currentStep == CreatePrinterStepEnum::step2; }
    PrinterTypeEnum printerType() const { return m_printerType; }
    int printerTypeIndex() const { return int(m_printerType); }
    PageSizeEnum pageSize() const { return m_pageSize; }
    int pageSizeIndex() const { return int(m_pageSize); }
    const std::optional<BluetoothPrinter>& selectedBluetoothPrinter() const { return m_selectedBluetooth; }
    bool hasBluetoothPrinter() const { return m_selectedBluetooth.has_value(); }
    virtual bool bluetoothOffered() const { return false; }
    virtual ScanBluetoothCtrl* scanCtrl() const { return nullptr; }
    bool creating() const { return isBusy(QString::fromLatin1(createKey)); }
    TextEditingController* nameController() const { return m_name; }
    TextEditingController* ipAddressController() const { return m_ipAddress; }

    Q_INVOKABLE void selectPrinterType(int type);
    Q_INVOKABLE void changePaperSize(int size);
    void selectBluetoothPrinter(std::optional<BluetoothPrinter> printer);
    Q_INVOKABLE virtual void nextStep() {}
    Q_INVOKABLE virtual void previousStep() {}

Q_SIGNALS:
    void currentStepChanged();
    void printerTypeChanged();
    void pageSizeChanged();
    void selectedBluetoothPrinterChanged();
    void scanCtrlChanged();

protected:
    void setCurrentStep(CreatePrinterStepEnum step);

    qint64 m_comId = 0;
    TextEditingController* m_name;
    TextEditingController* m_ipAddress;
    CreatePrinterStepEnum m_currentStep = CreatePrinterStepEnum::step1;
    PrinterTypeEnum m_printerType = PrinterTypeEnum::lan;
    PageSizeEnum m_pageSize = PageSizeEnum::size58;
    std::optional<BluetoothPrinter> m_selectedBluetooth;
};

class CreatePrinterCtrlImp final : public CreatePrinterCtrl {
    Q_OBJECT
public:
    struct Services {
        BaseRequest* request = nullptr;
        AppBox* appBox = nullptr;
        Navigator* navigator = nullptr;
        // Runs the Bluetooth discovery.
        PrinterTransport* transport = nullptr;
        // The printer list to reload after a create, when one is open.
        ListPrinterCtrl* listPrinterCtrl = nullptr;
        // Desktops have no Bluetooth card: only LAN printers are made there.
        bool isDesktop = true;
    };

    explicit CreatePrinterCtrlImp(Services services, QObject* parent = nullptr);

    // The company from the application box.
    void onInit() override;

    bool bluetoothOffered() const override { return !m_s.isDesktop; }
    ScanBluetoothCtrl* scanCtrl() const override { return m_scan; }
    ListPrinterCtrl* listPrinterCtrl() const { return m_list; }
    qint64 comId() const { return m_comId; }

    void nextStep() override;
    void previousStep() override;
    // The step-2 check: a LAN printer needs a well-formed address as typed (no surrounding
    // blanks), a Bluetooth printer a chosen device. Says what is wrong when it fails.
    bool validatePrinter();
    CreatePrinterRequest createRequest() const;
    Action<> createPrinter();

private:
    // A create sent, with the printers the list showed before it: none of those is the new one.
    struct SentPrinter {
        CreatePrinterRequest request;
        QSet<qint64> heldBefore;
    };
    void close();
    // The Bluetooth step's controller, made the first time the step shows: it scans at once and
    // keeps its list while the kind goes to LAN and back.
    void ensureScan();
    // A create the server took, its answer come or found later: the list reloads, `shown` says
    // so, the wizard closes.
    void created(const QString& shown);
    // A create whose answer was lost is taken when a printer the list did not hold holds every
    // field sent.
    Action<WriteFate> createFateOf(SentPrinter sent);

    Services m_s;
    CreatePrinterRepository m_repository;
    PrinterRepository m_printers;
    UnansweredWrites<SentPrinter> m_unanswered;
    QPointer<ListPrinterCtrl> m_list;
    QPointer<ScanBluetoothCtrlImp> m_scan;
};

} // namespace kmt::print
