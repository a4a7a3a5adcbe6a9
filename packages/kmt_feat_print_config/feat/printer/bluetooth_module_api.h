#pragma once

class QIODevice;
class QObject;
class QString;

namespace kmt::print {

// Qt Bluetooth in a module of its own (modules/bluetooth/): only a Bluetooth printer's connection
// and the search for one use it, and the start loaded it for nothing. Loaded by the socket
// transport the first time it connects or searches over Bluetooth.
struct BluetoothModuleApi {
    enum class State { connecting, connected, failed };
    using FoundCallback = void (*)(QObject* receiver, const QString& name, const QString& address);
    using EndedCallback = void (*)(QObject* receiver);

    // A serial (RFCOMM) socket connecting to the device at `address`; written and read as a
    // QIODevice, let go with disconnect.
    QIODevice* (*connectSerial)(const QString& address);
    // Where its connection stands: failed once it is unconnected with an error.
    State (*state)(QIODevice* socket);
    // The socket's own text of its last error.
    QString (*errorString)(QIODevice* socket);
    // Closes the connection and lets the socket go (later: a wait may still hold it).
    void (*disconnect)(QIODevice* socket);
    // A search for devices in reach, reported on `receiver` for as long as it lives; started again
    // with restartSearch, stopped with stopSearch.
    QObject* (*startSearch)(QObject* receiver, FoundCallback found, EndedCallback ended);
    void (*restartSearch)(QObject* search);
    void (*stopSearch)(QObject* search);
};

inline constexpr const char* bluetoothModuleName = "kmt_bluetooth_module";

} // namespace kmt::print
