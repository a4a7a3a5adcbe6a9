#pragma once

#include "kmt_feat_print_config/feat/printer/printer_transport.h"

#include <QDeadlineTimer>
#include <QPointer>

#include <memory>

class QIODevice;
class QTcpSocket;

namespace kmt::print {

// The program's transport: raw TCP (a network printer's port, 9100 unless the printer says
// otherwise) and, where the platform has it, a Bluetooth serial (RFCOMM) connection. Qt Bluetooth
// is in the Bluetooth module (bluetooth_module_api.h), loaded at the first Bluetooth connection or
// search: without it a Bluetooth printer does not connect and a search finds nothing.
class SocketPrinterTransport final : public PrinterTransport {
    Q_OBJECT
public:
    // How long a send may take once connected, up to the network printer's close after the end
    // of the job; a printer that stops taking bytes fails the print instead of holding the
    // preview.
    static constexpr int kDefaultWriteDeadlineMs = 30000;
    // How long a printer that acknowledged every byte of the job has to close the connection
    // before the send ends "sent, not confirmed": some printers keep the port open until their
    // own idle time-out.
    static constexpr int kConfirmWaitMs = 3000;

    explicit SocketPrinterTransport(QObject* parent = nullptr);
    ~SocketPrinterTransport() override;

    void setWriteDeadlineMs(int ms) { m_writeDeadlineMs = ms; }
    int writeDeadlineMs() const { return m_writeDeadlineMs; }

    QCoro::Task<bool> connect(PrinterConnectionInput input, PrinterConnectionKind kind) override;
    QCoro::Task<SendResult> send(QByteArray bytes, PrinterConnectionKind kind) override;
    void disconnect() override;
    void startDiscovery() override;
    void stopDiscovery() override;

private:
    QCoro::Task<bool> connectTcp(PrinterConnectionInput input);
    QCoro::Task<bool> connectBluetooth(PrinterConnectionInput input);
    QCoro::Task<bool> writeAll(QIODevice* device, QByteArray bytes, QDeadlineTimer deadline);

    std::unique_ptr<QTcpSocket> m_tcp;
    // The Bluetooth socket and the search, made by the module.
    QIODevice* m_bluetooth = nullptr;
    QObject* m_discovery = nullptr;
    int m_writeDeadlineMs = kDefaultWriteDeadlineMs;
};

} // namespace kmt::print
