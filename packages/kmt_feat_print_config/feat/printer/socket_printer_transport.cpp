#include "kmt_feat_print_config/feat/printer/socket_printer_transport.h"

#include "kmt_feat_print_config/feat/printer/printer_socket_end.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QCoroAbstractSocket>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTcpSocket>

#include <algorithm>
#include <chrono>

namespace kmt::print {

namespace {
Q_LOGGING_CATEGORY(lcTransport, "kmt.print.transport")

// A socket's progress is checked at least this often, so a connection that fails while the
// write waits is noticed at once rather than at the deadline.
constexpr std::chrono::milliseconds kPollStep{50};

// While the end of a job is awaited, the duplicate socket is looked at this often.
constexpr std::chrono::milliseconds kEndPollStep{10};

std::chrono::milliseconds step(const QDeadlineTimer& deadline, std::chrono::milliseconds most = kPollStep) {
    return std::min(most, std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime())));
}

// The end of a network job. A receipt printer on a raw port reads until the sender's end of
// stream and then closes its side: only that close, with every byte acknowledged, tells that the
// printer read the whole job. A job that fits the socket buffers leaves the program at once, so a
// printer that resets (it dropped bytes it had not read), closes before taking them all, or stops
// reading would otherwise pass for a print.
QCoro::Task<bool> confirmJobTaken(socket_end::Handle end, QDeadlineTimer deadline) {
    const auto closeEnd = qScopeGuard([end] { socket_end::close(end); });
    if (!socket_end::shutdownWrite(end)) {
        qCInfo(lcTransport) << "the connection ended before the job did";
        co_return false;
    }
    for (;;) {
        switch (socket_end::readAndDrop(end)) {
        case socket_end::ReadResult::data:
            break;
        case socket_end::ReadResult::orderlyClose:
            if (const qint64 left = socket_end::unacknowledged(end); left > 0) {
                qCInfo(lcTransport) << "the printer closed the connection with" << left << "bytes not taken";
                co_return false;
            }
            co_return true;
        case socket_end::ReadResult::failed:
            qCInfo(lcTransport) << "the printer reset the connection: bytes of the job were dropped";
            co_return false;
        case socket_end::ReadResult::nothingYet:
            if (deadline.hasExpired()) {
                qCInfo(lcTransport) << "the printer did not take the end of the job;"
                                    << socket_end::unacknowledged(end) << "bytes not acknowledged";
                co_return false;
            }
            co_await QCoro::sleepFor(step(deadline, kEndPollStep));
            break;
        }
    }
}
} // namespace

PrinterTransport::~PrinterTransport() = default;

SocketPrinterTransport::SocketPrinterTransport(QObject* parent) : PrinterTransport(parent) {}

SocketPrinterTransport::~SocketPrinterTransport() = default;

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
    const bool connected = co_await qCoro(socket).waitForConnected(std::max(input.timeoutMs, 1));
    if (!connected || socket->state() != QAbstractSocket::ConnectedState) {
        qCInfo(lcTransport) << "no connection to" << input.address << input.port << socket->errorString();
        m_tcp.reset();
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> SocketPrinterTransport::connectBluetooth(PrinterConnectionInput input) {
    m_bluetooth = std::make_unique<QBluetoothSocket>(QBluetoothServiceInfo::RfcommProtocol);
    QBluetoothSocket* socket = m_bluetooth.get();
    socket->connectToService(QBluetoothAddress(input.address.trimmed()),
                             QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    // Wait for the answer itself: a print is never written to a device that is not connected.
    const QDeadlineTimer deadline(std::max(input.timeoutMs, 1));
    while (socket->state() != QBluetoothSocket::SocketState::ConnectedState && !deadline.hasExpired()) {
        if (socket->state() == QBluetoothSocket::SocketState::UnconnectedState &&
            socket->error() != QBluetoothSocket::SocketError::NoSocketError)
            break;
        co_await qCoro(socket, &QBluetoothSocket::stateChanged, step(deadline));
    }
    if (socket->state() != QBluetoothSocket::SocketState::ConnectedState) {
        qCInfo(lcTransport) << "no Bluetooth connection to" << input.address << socket->errorString();
        m_bluetooth.reset();
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> SocketPrinterTransport::send(QByteArray bytes, PrinterConnectionKind kind) {
    QIODevice* device = nullptr;
    if (kind == PrinterConnectionKind::bluetooth && m_bluetooth &&
        m_bluetooth->state() == QBluetoothSocket::SocketState::ConnectedState)
        device = m_bluetooth.get();
    else if (kind != PrinterConnectionKind::bluetooth && m_tcp &&
             m_tcp->state() == QAbstractSocket::ConnectedState)
        device = m_tcp.get();
    if (!device) {
        qCInfo(lcTransport) << "nothing connected: the print is not sent";
        co_return false;
    }
    const QDeadlineTimer deadline(std::max(m_writeDeadlineMs, 1));
    const bool written = co_await writeAll(device, std::move(bytes), deadline);
    if (!written || device != m_tcp.get()) {
        disconnect();
        co_return written;
    }
    // Every byte is with the system now; the job's end is watched on a socket of our own, and
    // Qt's socket, which would read a reset as an orderly close, is let go without a word to the
    // printer.
    const socket_end::Handle end = socket_end::duplicate(m_tcp->socketDescriptor());
    m_tcp->abort();
    m_tcp.release()->deleteLater();
    if (end == socket_end::kInvalid) {
        qCInfo(lcTransport) << "the end of the job cannot be watched: the print is not confirmed";
        co_return false;
    }
    co_return co_await confirmJobTaken(end, deadline);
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
        if (auto* bt = qobject_cast<QBluetoothSocket*>(device))
            return bt->state() == QBluetoothSocket::SocketState::ConnectedState;
        return false;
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
        co_await qCoro(device, &QIODevice::bytesWritten, step(deadline));
    }
    co_return connected();
}

void SocketPrinterTransport::disconnect() {
    if (m_tcp) {
        m_tcp->disconnectFromHost();
        m_tcp.release()->deleteLater();
    }
    if (m_bluetooth) {
        m_bluetooth->disconnectFromService();
        m_bluetooth.release()->deleteLater();
    }
}

void SocketPrinterTransport::startDiscovery() {
    if (!m_discovery) {
        m_discovery = std::make_unique<QBluetoothDeviceDiscoveryAgent>();
        QObject::connect(m_discovery.get(), &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
                         [this](const QBluetoothDeviceInfo& info) {
                             Q_EMIT deviceFound(info.name(), info.address().toString());
                         });
        QObject::connect(m_discovery.get(), &QBluetoothDeviceDiscoveryAgent::finished, this,
                         &PrinterTransport::discoveryEnded);
        QObject::connect(m_discovery.get(), &QBluetoothDeviceDiscoveryAgent::errorOccurred, this,
                         [this](QBluetoothDeviceDiscoveryAgent::Error error) {
                             qCInfo(lcTransport) << "Bluetooth discovery failed:" << error;
                             Q_EMIT discoveryEnded();
                         });
    }
    m_discovery->start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
}

void SocketPrinterTransport::stopDiscovery() {
    if (m_discovery && m_discovery->isActive())
        m_discovery->stop();
}

} // namespace kmt::print
