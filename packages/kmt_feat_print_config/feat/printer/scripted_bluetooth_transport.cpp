/*
 * Plays a scripted device list through a chain of single-shot timers, while connections and sends
 * are forwarded to the inner transport. startDiscovery takes a new scan number and arms the first
 * step; reportNext emits one device and arms the next until the list runs out. Starting and
 * stopping both advance the number, so a timer left from an earlier scan finds a mismatch and
 * returns.
 */
#include "kmt_feat_print_config/feat/printer/scripted_bluetooth_transport.h"

#include <QTimer>

namespace kmt::print {

ScriptedBluetoothTransport::ScriptedBluetoothTransport(PrinterTransport* inner, QObject* parent)
    : PrinterTransport(parent), m_inner(inner) {}

QCoro::Task<bool> ScriptedBluetoothTransport::connect(PrinterConnectionInput input,
                                                      PrinterConnectionKind kind) {
    if (!m_inner)
        co_return false;
    co_return co_await m_inner->connect(std::move(input), kind);
}

QCoro::Task<SendResult> ScriptedBluetoothTransport::send(QByteArray bytes, PrinterConnectionKind kind) {
    if (!m_inner)
        co_return SendResult::failed;
    co_return co_await m_inner->send(std::move(bytes), kind);
}

void ScriptedBluetoothTransport::disconnect() {
    if (m_inner)
        m_inner->disconnect();
}

void ScriptedBluetoothTransport::startDiscovery() {
    const quint64 scan = ++m_scan;
    ++m_scanCount;
    m_running = true;
    // Even at interval 0 the first report waits for the event loop, so startDiscovery returns
    // before any signal.
    QTimer::singleShot(m_intervalMs, this, [this, scan] { reportNext(scan, 0); });
}

void ScriptedBluetoothTransport::stopDiscovery() {
    ++m_stopCount;
    ++m_scan;
    m_running = false;
}

void ScriptedBluetoothTransport::reportNext(quint64 scan, int index) {
    if (scan != m_scan)
        return;
    // Checked at every step, so a failure or list set mid-scan takes effect at the next one.
    if (m_failing || index >= m_devices.size()) {
        m_running = false;
        Q_EMIT discoveryEnded();
        return;
    }
    // A copy, since a deviceFound slot may replace m_devices while the signal holds references.
    const Device device = m_devices.at(index);
    Q_EMIT deviceFound(device.name, device.address);
    QTimer::singleShot(m_intervalMs, this, [this, scan, index] { reportNext(scan, index + 1); });
}

std::optional<QList<ScriptedBluetoothTransport::Device>>
ScriptedBluetoothTransport::devicesFromText(const QString& text) {
    QList<Device> devices;
    for (const QString& entry : text.split(u';', Qt::SkipEmptyParts)) {
        // The last "=" splits: "A=B=11:22" gives name "A=B", address "11:22".
        const qsizetype at = entry.lastIndexOf(u'=');
        Device device;
        device.name = at < 0 ? QString() : entry.left(at).trimmed();
        device.address = (at < 0 ? entry : entry.mid(at + 1)).trimmed();
        if (!device.address.isEmpty())
            devices.append(device);
    }
    return devices;
}

std::optional<QList<ScriptedBluetoothTransport::Device>>
ScriptedBluetoothTransport::devicesFromEnvironment() {
    if (!qEnvironmentVariableIsSet("TALLYRA_BLUETOOTH_DEVICES"))
        return std::nullopt;
    return devicesFromText(qEnvironmentVariable("TALLYRA_BLUETOOTH_DEVICES"));
}

} // namespace kmt::print

#include "moc_scripted_bluetooth_transport.cpp"
