#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_feat_print_config/feat/create_printer/create_printer_repository.h"

#include <QMetaObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::print {

class CreatePrinterCtrl;
class PrinterTransport;

// The Bluetooth step of the printer wizard: the devices the running scan found, in the order
// found, and the one last tapped.
class ScanBluetoothCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the printer wizard")
    Q_PROPERTY(kmt::GadgetListModelBase* listBluetoothPrinter READ listModel CONSTANT)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    // The serial of the device last tapped, -1 none: the card showing it is outlined.
    Q_PROPERTY(int selectedSerial READ selectedSerial NOTIFY selectedPrinterChanged)
public:
    explicit ScanBluetoothCtrl(QObject* parent = nullptr);

    GadgetListModel<BluetoothPrinter>* listBluetoothPrinter() const { return m_list; }
    GadgetListModelBase* listModel() const { return m_list; }
    const std::optional<BluetoothPrinter>& selectedPrinter() const { return m_selected; }
    bool scanning() const { return m_scanning; }
    int selectedSerial() const { return m_selected ? m_selected->serial : -1; }

    // The card of row `row` is the device last tapped.
    Q_INVOKABLE bool isSelected(int row) const;
    Q_INVOKABLE virtual void scan() {}
    Q_INVOKABLE virtual void selectBluetoothPrinter(int row) { Q_UNUSED(row) }

Q_SIGNALS:
    void selectedPrinterChanged();
    void scanningChanged();

protected:
    void setSelectedPrinter(std::optional<BluetoothPrinter> printer);
    void setScanning(bool scanning);

    GadgetListModel<BluetoothPrinter>* m_list;
    std::optional<BluetoothPrinter> m_selected;
    bool m_scanning = false;
};

class ScanBluetoothCtrlImp final : public ScanBluetoothCtrl {
    Q_OBJECT
public:
    ScanBluetoothCtrlImp(PrinterTransport* transport, CreatePrinterCtrl* createPrinterCtrl,
                         QObject* parent = nullptr);
    ~ScanBluetoothCtrlImp() override;

    // Starts a scan.
    void onInit() override;
    // The discovery stops with the wizard: nothing keeps the radio busy for a closed page.
    void onClose() override;

    // Drops the running discovery and what it found (and the wizard's choice), then starts a new
    // one: devices of the old scan never reach the new list.
    void scan() override;
    void selectBluetoothPrinter(int row) override;
    void selectBluetoothPrinter(const BluetoothPrinter& printer);
    CreatePrinterCtrl* createPrinterCtrl() const { return m_create; }

private:
    void stopListening();

    QPointer<PrinterTransport> m_transport;
    QPointer<CreatePrinterCtrl> m_create;
    QMetaObject::Connection m_found;
    QMetaObject::Connection m_ended;
    int m_nextSerial = 0;
};

} // namespace kmt::print
