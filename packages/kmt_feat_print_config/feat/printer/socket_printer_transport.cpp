#include "kmt_feat_print_config/feat/printer/socket_printer_transport.h"

#include "kmt_core/wiring/module_loader.h"
#include "kmt_feat_print_config/feat/printer/bluetooth_module_api.h"
#include "kmt_feat_print_config/feat/printer/printer_socket_end.h"

#include <QCoroAbstractSocket>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTcpSocket>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

namespace kmt::print {

namespace {
Q_LOGGING_CATEGORY(lcTransport, "kmt.print.transport")

// A socket's progress is checked at least this often, so a connection that fails while the
// write waits is noticed at once rather than at the deadline.
constexpr std::chrono::milliseconds kPollStep{50};

// While the end of a job is awaited, the duplicate socket is looked at this often.
constexpr std::chrono::milliseconds kEndPollStep{10};

const BluetoothModuleApi* bluetoothModule() {
    return moduleApi<BluetoothModuleApi>(bluetoothModuleName);
}

std::chrono::milliseconds step(const QDeadlineTimer& deadline, std::chrono::milliseconds most = kPollStep) {
    return std::min(most, std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime())));
}

// The end of a network job, once the whole job is with the connection. A receipt printer on a
// raw port reads until the sender's end of stream and then closes its side: only that close,
// with every byte acknowledged, tells that the printer read the whole job. A printer that closes
// before acknowledging them all, or stops reading, provably never got the rest: the send fails.
// A reset tells nothing: a printer that read everything and reset before its system sent the
// acknowledgement leaves bytes counted as not taken that it did read, so any reset ends the job
// "sent, not confirmed", and a second print asks first. Some printers print and then keep the
// port open until their own idle time-out: once every byte is acknowledged (the end of stream
// too) they get a short wait to close, and the job ends "sent, not confirmed" too. Where the
// system gives no count of bytes not acknowledged, nothing starts the short wait: the whole
// deadline is waited, and it ends "sent, not confirmed" as well.
QCoro::Task<SendResult> confirmJobTaken(socket_end::Handle end, QDeadlineTimer deadline) {
    const auto closeEnd = qScopeGuard([end] { socket_end::close(end); });
    if (!socket_end::shutdownWrite(end)) {
        // The printer reset the connection before the end of stream went out: it may have read
        // the whole job, whatever the count of bytes not acknowledged says.
        qCInfo(lcTransport) << "the printer reset the connection after the whole job was handed over;"
                            << socket_end::unacknowledged(end, false).value_or(-1)
                            << "bytes not acknowledged";
        co_return SendResult::sentNotConfirmed;
    }
    std::optional<QDeadlineTimer> closeWait;
    // The last count seen while the connection stood, should the system forget it at a reset.
    std::optional<qint64> lastLeft;
    for (;;) {
        switch (socket_end::readAndDrop(end)) {
        case socket_end::ReadResult::data:
            break;
        case socket_end::ReadResult::orderlyClose:
            if (const auto left = socket_end::unacknowledged(end); left && *left > 0) {
                qCInfo(lcTransport) << "the printer closed the connection with" << *left << "bytes not taken";
                co_return SendResult::failed;
            }
            co_return SendResult::printed;
        case socket_end::ReadResult::failed:
            // A reset before the acknowledgement of what the printer read looks the same as one
            // with bytes dropped: not a failure that invites a second print without a question.
            qCInfo(lcTransport) << "the printer reset the connection after the whole job was handed over;"
                                << socket_end::unacknowledged(end).value_or(lastLeft.value_or(-1))
                                << "bytes not acknowledged";
            co_return SendResult::sentNotConfirmed;
        case socket_end::ReadResult::nothingYet: {
            const auto left = socket_end::unacknowledged(end);
            if (left)
                lastLeft = left;
            if (!closeWait && left && *left == 0)
                closeWait = QDeadlineTimer(SocketPrinterTransport::kConfirmWaitMs);
            if (closeWait && closeWait->hasExpired()) {
                qCInfo(lcTransport) << "the printer took the whole job but keeps the connection open";
                co_return SendResult::sentNotConfirmed;
            }
            if (deadline.hasExpired()) {
                if (!left || *left == 0) {
                    qCInfo(lcTransport)
                        << "the printer did not close the connection; the job is not confirmed";
                    co_return SendResult::sentNotConfirmed;
                }
                qCInfo(lcTransport) << "the printer did not take the end of the job;" << *left
                                    << "bytes not acknowledged";
                co_return SendResult::failed;
            }
            const QDeadlineTimer next = closeWait && *closeWait < deadline ? *closeWait : deadline;
            co_await QCoro::sleepFor(step(next, kEndPollStep));
            break;
        }
        }
    }
}
} // namespace

PrinterTransport::~PrinterTransport() = default;

SocketPrinterTransport::SocketPrinterTransport(QObject* parent) : PrinterTransport(parent) {}

SocketPrinterTransport::~SocketPrinterTransport() {
    // The search is a child of the transport; the socket goes with it, as the transport's own
    // sockets do.
    delete m_bluetooth;
}

QCoro::Task<bool> SocketPrinterTransport::connect(PrinterConnectionInput input, PrinterConnectionKind kind) {
    disconnect();
    if (input.address.trimmed().isEmpty())
        co_return false;
    if (kind == PrinterConnectionKind::bluetooth)
        co_return co_await connectBluetooth(input);
    co_return co_await connectTcp(input);
}

QCoro::Task<bool> SocketPrinterTransport::connectTcp(PrinterConnectionInput input) {
    m_tcp = std::make_unique<QTcpSocket>();
    QTcpSocket* socket = m_tcp.get();
    socket->connectToHost(input.address.trimmed(), quint16(input.port));
    // The wait ends on the socket's own answer: a refused port (the system answers at once) is
    // told then, not when the time-out runs out.
    const QDeadlineTimer deadline(std::max(input.timeoutMs, 1));
    while (socket->state() != QAbstractSocket::ConnectedState &&
           socket->state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired())
        co_await QCoro::sleepFor(step(deadline, kEndPollStep));
    if (socket->state() != QAbstractSocket::ConnectedState) {
        qCInfo(lcTransport) << "no connection to" << input.address << input.port << socket->errorString();
        m_tcp.reset();
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> SocketPrinterTransport::connectBluetooth(PrinterConnectionInput input) {
    const BluetoothModuleApi* bluetooth = bluetoothModule();
    if (!bluetooth)
        co_return false;
    QIODevice* socket = bluetooth->connectSerial(input.address.trimmed());
    m_bluetooth = socket;
    // Wait for the answer itself: a print is never written to a device that is not connected.
    const QDeadlineTimer deadline(std::max(input.timeoutMs, 1));
    while (m_bluetooth == socket && bluetooth->state(socket) == BluetoothModuleApi::State::connecting &&
           !deadline.hasExpired())
        co_await QCoro::sleepFor(step(deadline, kEndPollStep));
    if (m_bluetooth != socket)
        co_return false;
    if (bluetooth->state(socket) != BluetoothModuleApi::State::connected) {
        qCInfo(lcTransport) << "no Bluetooth connection to" << input.address
                            << bluetooth->errorString(socket);
        m_bluetooth = nullptr;
        bluetooth->disconnect(socket);
        co_return false;
    }
    co_return true;
}

QCoro::Task<SendResult> SocketPrinterTransport::send(QByteArray bytes, PrinterConnectionKind kind) {
    QIODevice* device = nullptr;
    if (kind == PrinterConnectionKind::bluetooth && m_bluetooth &&
        bluetoothModule()->state(m_bluetooth) == BluetoothModuleApi::State::connected)
        device = m_bluetooth;
    else if (kind != PrinterConnectionKind::bluetooth && m_tcp &&
             m_tcp->state() == QAbstractSocket::ConnectedState)
        device = m_tcp.get();
    if (!device) {
        qCInfo(lcTransport) << "nothing connected: the print is not sent";
        co_return SendResult::failed;
    }
    const QDeadlineTimer deadline(std::max(m_writeDeadlineMs, 1));
    const bool network = device == m_tcp.get();
    const qint64 size = bytes.size();
    // The job's end is watched on a socket of our own, taken before the first byte: Qt's socket
    // closes its own at a reset, which would take the count of bytes not acknowledged with it,
    // and reads a reset as an orderly close.
    socket_end::Handle end =
        network ? socket_end::duplicate(m_tcp->socketDescriptor()) : socket_end::kInvalid;
    auto closeEnd = qScopeGuard([&end] { socket_end::close(std::exchange(end, socket_end::kInvalid)); });
    // What Qt handed to the system, so a count of nothing not acknowledged means the whole job.
    qint64 handedOver = 0;
    QObject counter;
    QObject::connect(device, &QIODevice::bytesWritten, &counter,
                     [&handedOver](qint64 n) { handedOver += n; });
    const bool written = co_await writeAll(device, std::move(bytes), deadline);
    QObject::disconnect(device, nullptr, &counter, nullptr);
    if (!written && network && handedOver == size) {
        // A printer that knows the job's length may read it all and reset the connection at
        // once, before the end of stream goes out (and before its acknowledgement): it may well
        // have printed.
        qCInfo(lcTransport) << "the printer reset the connection after the whole job was handed over";
        disconnect();
        co_return SendResult::sentNotConfirmed;
    }
    if (!written || !network) {
        disconnect();
        co_return written ? SendResult::printed : SendResult::failed;
    }
    // Every byte is with the system now; Qt's socket is let go without a word to the printer.
    m_tcp->abort();
    m_tcp.release()->deleteLater();
    if (end == socket_end::kInvalid) {
        qCInfo(lcTransport) << "the end of the job cannot be watched: the print is not confirmed";
        co_return SendResult::failed;
    }
    closeEnd.dismiss();
    co_return co_await confirmJobTaken(std::exchange(end, socket_end::kInvalid), deadline);
}

QCoro::Task<bool> SocketPrinterTransport::writeAll(QIODevice* device, QByteArray bytes,
                                                   QDeadlineTimer deadline) {
    if (device->write(bytes) != bytes.size()) {
        qCInfo(lcTransport) << "the printer refused the bytes:" << device->errorString();
        co_return false;
    }
    auto connected = [&] {
        if (auto* tcp = qobject_cast<QTcpSocket*>(device))
            return tcp->state() == QAbstractSocket::ConnectedState;
        return device == m_bluetooth &&
               bluetoothModule()->state(device) == BluetoothModuleApi::State::connected;
    };
    while (device->bytesToWrite() > 0) {
        if (!connected()) {
            qCInfo(lcTransport) << "the printer closed the connection mid-job:" << device->errorString();
            co_return false;
        }
        if (deadline.hasExpired()) {
            qCInfo(lcTransport) << "the printer stopped taking bytes;" << device->bytesToWrite() << "left";
            co_return false;
        }
        // The socket writes on from the event loop meanwhile. A wait on bytesWritten would be
        // resumed by one of many queued emissions of a printer that reads fast, and the others
        // would reach the wait after it ended.
        co_await QCoro::sleepFor(step(deadline, kEndPollStep));
    }
    co_return connected();
}

void SocketPrinterTransport::disconnect() {
    if (m_tcp) {
        m_tcp->disconnectFromHost();
        m_tcp.release()->deleteLater();
    }
    if (m_bluetooth)
        bluetoothModule()->disconnect(std::exchange(m_bluetooth, nullptr));
}

void SocketPrinterTransport::startDiscovery() {
    const BluetoothModuleApi* bluetooth = bluetoothModule();
    if (!bluetooth) {
        Q_EMIT discoveryEnded();
        return;
    }
    if (m_discovery) {
        bluetooth->restartSearch(m_discovery);
        return;
    }
    m_discovery = bluetooth->startSearch(
        this,
        [](QObject* receiver, const QString& name, const QString& address) {
            Q_EMIT static_cast<SocketPrinterTransport*>(receiver)->deviceFound(name, address);
        },
        [](QObject* receiver) { Q_EMIT static_cast<SocketPrinterTransport*>(receiver)->discoveryEnded(); });
}

void SocketPrinterTransport::stopDiscovery() {
    if (m_discovery)
        bluetoothModule()->stopSearch(m_discovery);
}

} // namespace kmt::print

#include "moc_socket_printer_transport.cpp"
