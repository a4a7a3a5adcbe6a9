#pragma once

#include "kmt_feat_print_config/feat/printer/printer_transport.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

namespace kmt::print {

// A Bluetooth discovery for machines without a Bluetooth card: each scan reports the scripted
// devices, one event-loop turn apart, then ends; a scripted failure ends the scan with nothing.
// Connections and sends go to `inner` (the program's socket transport), so network printers
// still print through it. Tests script it directly; a desktop run takes its devices from
// TALLYRA_BLUETOOTH_DEVICES.
class ScriptedBluetoothTransport final : public PrinterTransport {
    Q_OBJECT
public:
    struct Device {
        QString name;
        QString address;
        bool operator==(const Device&) const = default;
    };

    explicit ScriptedBluetoothTransport(PrinterTransport* inner = nullptr, QObject* parent = nullptr);

    // What the next scans find.
    void setDevices(QList<Device> devices) { m_devices = std::move(devices); }
    // The next scans fail (the adapter is off, the permission was refused): they end without a
    // device.
    void setFailing(bool failing) { m_failing = failing; }
    // Each found device waits this long after the previous one (0: the next event-loop turn).
    void setIntervalMs(int ms) { m_intervalMs = ms; }

    int scanCount() const { return m_scanCount; }
    int stopCount() const { return m_stopCount; }
    bool isDiscovering() const { return m_running; }

    QCoro::Task<bool> connect(PrinterConnectionInput input, PrinterConnectionKind kind) override;
    QCoro::Task<SendResult> send(QByteArray bytes, PrinterConnectionKind kind) override;
    void disconnect() override;
    void startDiscovery() override;
    void stopDiscovery() override;

    // "Name=AA:BB:CC:DD:EE:FF;Other=..." (a device without "=" is its address alone); none when
    // the variable is unset.
    static std::optional<QList<Device>> devicesFromText(const QString& text);
    static std::optional<QList<Device>> devicesFromEnvironment();

private:
    void reportNext(quint64 scan, int index);

    QPointer<PrinterTransport> m_inner;
    QList<Device> m_devices;
    bool m_failing = false;
    int m_intervalMs = 0;
    int m_scanCount = 0;
    int m_stopCount = 0;
    bool m_running = false;
    // A stopped or restarted scan reports nothing more.
    quint64 m_scan = 0;
};

} // namespace kmt::print
