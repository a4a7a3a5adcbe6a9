#pragma once

#include <QString>

namespace kmt::print {

// How the current printer is reached.
enum class PrinterConnectionKind { bluetooth, usb, network };

// What the printer transport needs to reach a printer: a Bluetooth device's address, or a network
// printer's IP address with its port and connect time-out; `name` is the printer's name, which
// titles the print button.
struct PrinterConnectionInput {
    static constexpr int kNetworkPort = 9100;
    static constexpr int kConnectTimeoutMs = 5000;

    QString address;
    QString name;
    int port = kNetworkPort;
    int timeoutMs = kConnectTimeoutMs;

    bool operator==(const PrinterConnectionInput&) const = default;
};

} // namespace kmt::print
