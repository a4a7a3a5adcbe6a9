#pragma once

#include <QObject>
#include <QPointer>

#include <optional>
#include <utility>

namespace kmt::bill {

// One sync of offline orders at a time for the whole program, whichever screen starts it: the
// server tells results apart by order number, so two syncs in flight could send one order twice
// and race to mark it. A sync holds the gate's pass from the tap that starts it to its end; a tap
// while a pass is out gets none.
class OfflineSyncGate : public QObject {
    Q_OBJECT
public:
    // The right to run a sync; the gate opens again when the pass goes (the sync ended, failed or
    // was dropped with its controller).
    class Pass {
    public:
        Pass(Pass&& other) noexcept : m_gate(std::exchange(other.m_gate, nullptr)) {}
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        Pass& operator=(Pass&&) = delete;
        ~Pass() {
            if (m_gate)
                m_gate->release();
        }

    private:
        friend class OfflineSyncGate;
        explicit Pass(OfflineSyncGate* gate) : m_gate(gate) {}
        QPointer<OfflineSyncGate> m_gate;
    };

    using QObject::QObject;

    // A pass when no sync runs, else none.
    std::optional<Pass> enter() {
        if (m_running)
            return std::nullopt;
        m_running = true;
        Q_EMIT runningChanged();
        return Pass(this);
    }
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void runningChanged();

private:
    void release() {
        m_running = false;
        Q_EMIT runningChanged();
    }

    bool m_running = false;
};

} // namespace kmt::bill
