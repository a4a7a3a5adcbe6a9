// Qt Bluetooth, loaded with the first Bluetooth connection or search
// (feat/printer/bluetooth_module_api.h).

#include "kmt_feat_print_config/feat/printer/bluetooth_module_api.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QLoggingCategory>
#include <QPointer>

namespace {

Q_LOGGING_CATEGORY(lcBluetooth, "kmt.print.transport")

using Api = kmt::print::BluetoothModuleApi;

// Returns before the connection stands, as connectToService() works asynchronously; state() tells
// how it goes. The socket has no parent, so it lives until disconnect() is called on it.
QIODevice* connectSerial(const QString& address) {
    auto* socket = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol);
    socket->connectToService(QBluetoothAddress(address),
                             QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    return socket;
}

// A null device, or one that is not a Bluetooth socket, counts as failed.
Api::State state(QIODevice* device) {
    auto* socket = qobject_cast<QBluetoothSocket*>(device);
    if (!socket)
        return Api::State::failed;
    if (socket->state() == QBluetoothSocket::SocketState::ConnectedState)
        return Api::State::connected;
    // A socket that is unconnected without an error has not failed, so it falls through to
    // connecting. Only an error together with the unconnected state ends the attempt.
    if (socket->state() == QBluetoothSocket::SocketState::UnconnectedState &&
        socket->error() != QBluetoothSocket::SocketError::NoSocketError)
        return Api::State::failed;
    return Api::State::connecting;
}

QString errorString(QIODevice* device) {
    auto* socket = qobject_cast<QBluetoothSocket*>(device);
    return socket ? socket->errorString() : QString();
}

void disconnect(QIODevice* device) {
    if (auto* socket = qobject_cast<QBluetoothSocket*>(device))
        socket->disconnectFromService();
    // Deletion waits for the event loop, so this may be called from a handler of the socket's own
    // signals. The pointer must not be used afterwards.
    if (device)
        device->deleteLater();
}

QObject* startSearch(QObject* receiver, Api::FoundCallback found, Api::EndedCallback ended) {
    // The receiver is both parent and connection context: when it is destroyed, the agent goes too
    // and neither callback runs again.
    auto* agent = new QBluetoothDeviceDiscoveryAgent(receiver);
    QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, receiver,
                     [receiver, found](const QBluetoothDeviceInfo& info) {
                         found(receiver, info.name(), info.address().toString());
                     });
    // A search reports its end through `finished` or `errorOccurred`. Stopping one makes Qt emit
    // `canceled` instead, which is not connected here, so stopSearch() does not lead to `ended`.
    QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::finished, receiver,
                     [receiver, ended] { ended(receiver); });
    QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, receiver,
                     [receiver, ended](QBluetoothDeviceDiscoveryAgent::Error error) {
                         qCInfo(lcBluetooth) << "Bluetooth discovery failed:" << error;
                         ended(receiver);
                     });
    // Started after the connections are made, so an error raised right away still reaches `ended`.
    // The classic method fits the RFCOMM sockets above; low-energy devices are not searched for.
    agent->start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
    return agent;
}

void restartSearch(QObject* search) {
    // Reuses the agent with its connections, so the callbacks given to startSearch() serve the new
    // search as well.
    if (auto* agent = qobject_cast<QBluetoothDeviceDiscoveryAgent*>(search))
        agent->start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
}

void stopSearch(QObject* search) {
    if (auto* agent = qobject_cast<QBluetoothDeviceDiscoveryAgent*>(search); agent && agent->isActive())
        agent->stop();
}

} // namespace

// C linkage keeps the symbol name unmangled, so it can be looked up by name in the loaded library.
// The table is filled by position: the order here must match the fields of Api. Being static, it
// stays valid as long as the module is loaded.
extern "C" Q_DECL_EXPORT const void* kmt_bluetooth_module_api() {
    static const Api api{&connectSerial, &state,         &errorString, &disconnect,
                         &startSearch,   &restartSearch, &stopSearch};
    return &api;
}
