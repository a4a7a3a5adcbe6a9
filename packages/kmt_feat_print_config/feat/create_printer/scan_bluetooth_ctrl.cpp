/*
 * Runs a Bluetooth discovery through the transport and collects each reported device in a list
 * model. The connections m_found and m_ended stand only while a scan is running: a new scan
 * replaces them, and the end of the discovery, closing or destruction drops them. A tapped row is
 * kept here for the outline and passed to the wizard, which reads the address from its own copy
 * when it creates the printer.
 */
#include "kmt_feat_print_config/feat/create_printer/scan_bluetooth_ctrl.h"

#include "kmt_feat_print_config/feat/create_printer/create_printer_ctrl.h"
#include "kmt_feat_print_config/feat/printer/printer_transport.h"

namespace kmt::print {

ScanBluetoothCtrl::ScanBluetoothCtrl(QObject* parent)
    : BaseController(nullptr, parent), m_list(new GadgetListModel<BluetoothPrinter>(this)) {}

bool ScanBluetoothCtrl::isSelected(int row) const {
    // The row is checked before the list is read, so a row outside the list is simply not
    // selected.
    return m_selected && row >= 0 && row < m_list->rows().size() && m_list->at(row).isSame(*m_selected);
}

void ScanBluetoothCtrl::setSelectedPrinter(std::optional<BluetoothPrinter> printer) {
    m_selected = std::move(printer);
    Q_EMIT selectedPrinterChanged();
}

void ScanBluetoothCtrl::setScanning(bool scanning) {
    if (m_scanning == scanning)
        return;
    m_scanning = scanning;
    Q_EMIT scanningChanged();
}

ScanBluetoothCtrlImp::ScanBluetoothCtrlImp(PrinterTransport* transport, CreatePrinterCtrl* createPrinterCtrl,
                                           QObject* parent)
    : ScanBluetoothCtrl(parent), m_transport(transport), m_create(createPrinterCtrl) {}

ScanBluetoothCtrlImp::~ScanBluetoothCtrlImp() {
    stopListening();
}

void ScanBluetoothCtrlImp::onInit() {
    ScanBluetoothCtrl::onInit();
    scan();
}

void ScanBluetoothCtrlImp::onClose() {
    stopListening();
    ScanBluetoothCtrl::onClose();
}

void ScanBluetoothCtrlImp::stopListening() {
    // Read before the handles are reset: only a scan still connected here stops the transport. The
    // first scan, or the destructor after onClose, finds no connection and leaves the transport
    // alone.
    const bool wasListening = bool(m_found);
    QObject::disconnect(m_found);
    QObject::disconnect(m_ended);
    m_found = {};
    m_ended = {};
    if (wasListening && m_transport)
        m_transport->stopDiscovery();
    setScanning(false);
}

void ScanBluetoothCtrlImp::scan() {
    stopListening();
    m_list->clear();
    // The wizard's choice goes with the list; otherwise step 2 would pass with a device that is no
    // longer shown.
    if (m_create)
        m_create->selectBluetoothPrinter(std::nullopt);
    if (!m_transport)
        return;
    m_found = connect(m_transport, &PrinterTransport::deviceFound, this,
                      [this](const QString& name, const QString& address) {
                          BluetoothPrinter printer;
                          printer.name = name;
                          printer.address = address;
                          // The counter is not reset by a new scan. After serials 1 to 3 the next
                          // scan starts at 4, so an old m_selected matches none of the new rows.
                          printer.serial = ++m_nextSerial;
                          m_list->append(printer);
                      });
    // The scan ended by itself (finished, or failed): what it found stays listed.
    m_ended = connect(m_transport, &PrinterTransport::discoveryEnded, this, [this] {
        QObject::disconnect(m_found);
        QObject::disconnect(m_ended);
        m_found = {};
        m_ended = {};
        setScanning(false);
    });
    setScanning(true);
    // Comes after the connections and the flag, so that a discovery ending within this very call
    // still finds its handler and leaves scanning false.
    m_transport->startDiscovery();
}

void ScanBluetoothCtrlImp::selectBluetoothPrinter(int row) {
    if (row < 0 || row >= m_list->rows().size())
        return;
    selectBluetoothPrinter(m_list->at(row));
}

void ScanBluetoothCtrlImp::selectBluetoothPrinter(const BluetoothPrinter& printer) {
    setSelectedPrinter(printer);
    if (m_create)
        m_create->selectBluetoothPrinter(printer);
}

} // namespace kmt::print

#include "moc_scan_bluetooth_ctrl.cpp"
