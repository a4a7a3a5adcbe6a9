#pragma once

#include <QObject>

namespace kmt {

// Whether the device has a network link at all (Wi-Fi, mobile or Ethernet). Says nothing about
// the server being reachable; the connectivity monitor probes that itself.
class LinkState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool hasLink() const = 0;

Q_SIGNALS:
    // Every change the platform reports, even when the answer of hasLink() stays the same.
    void linkChanged();
};

// The device's link as the platform reports it. Where the platform has no way to tell, the link
// is taken as up and the server probe decides.
//
// The platform's backend (a plugin that asks the system bus) loads on first use, the first
// hasLink() or the first listener of linkChanged, not when the program is put together: the
// connectivity monitor starts after the splash's first frame, so the window shows without it.
class NetworkLinkState final : public LinkState {
    Q_OBJECT
public:
    explicit NetworkLinkState(QObject* parent = nullptr);
    bool hasLink() const override;

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    void loadBackend() const;

    mutable bool m_backendTried = false;
};

} // namespace kmt
