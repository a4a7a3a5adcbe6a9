#pragma once

#include "kmt_feat_print_config/feat/printer/printer_connection.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

namespace kmt::print {

// How a send ended. `sentNotConfirmed`: every byte reached the printer's side, but the printer
// never said it read the whole job (it kept the connection open, or reset it once its system held
// every byte). Acknowledged bytes are in the printer's network buffer, not necessarily on paper:
// the ticket may have printed or not, and only someone at the printer can tell.
enum class SendResult { failed, printed, sentNotConfirmed };

// How a ticket's bytes reach a receipt printer. The print flow only asks for a connection, sends
// the bytes and learns whether both worked; tests put a scripted stand-in here, and the network
// path is tested for real against a loopback printer.
class PrinterTransport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PrinterTransport() override;

    // Opens the connection to the printer; false when it cannot be made in the input's time-out.
    virtual QCoro::Task<bool> connect(PrinterConnectionInput input, PrinterConnectionKind kind) = 0;
    // Writes the bytes over the open connection, waits until the printer took them all, then
    // closes it. Failed when nothing is connected, or the printer closed or reset the connection
    // before it took the whole job, or stopped taking bytes.
    virtual QCoro::Task<SendResult> send(QByteArray bytes, PrinterConnectionKind kind) = 0;
    virtual void disconnect() = 0;

    // Bluetooth devices in reach are reported by deviceFound until stopDiscovery; discoveryEnded
    // tells that the scan stopped by itself (finished or failed).
    virtual void startDiscovery() = 0;
    virtual void stopDiscovery() = 0;

Q_SIGNALS:
    void deviceFound(const QString& name, const QString& address);
    void discoveryEnded();
};

} // namespace kmt::print
