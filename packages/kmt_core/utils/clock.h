#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>

namespace kmt {

// The time as the program sees it. Everything that depends on "now" or on elapsed time takes a
// Clock, so tests can pin the date and step time forward.
class Clock {
public:
    virtual ~Clock() = default;
    // Local wall-clock time.
    virtual QDateTime now() const = 0;
    // Milliseconds on a clock that never goes back; for intervals (tap guards, debouncers).
    virtual qint64 monotonicMs() const = 0;

    // The real clock of the process.
    static Clock& system();
};

class SystemClock final : public Clock {
public:
    SystemClock() { m_timer.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

inline Clock& Clock::system() {
    static SystemClock clock;
    return clock;
}

// A clock that moves only when told; for tests.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2024, 1, 15), QTime(9, 0)))
        : m_now(std::move(start)) {}
    QDateTime now() const override { return m_now; }
    qint64 monotonicMs() const override { return m_elapsed; }
    void advance(qint64 ms) {
        m_now = m_now.addMSecs(ms);
        m_elapsed += ms;
    }
    void setNow(const QDateTime& now) { m_now = now; }

private:
    QDateTime m_now;
    qint64 m_elapsed = 0;
};

// The program's clock as a service of the registry, found with registry.find<Clock>():
// the system clock, or the clock a test hands in.
class ClockService final : public QObject, public Clock {
public:
    explicit ClockService(const Clock* clock = nullptr, QObject* parent = nullptr)
        : QObject(parent), m_clock(clock ? clock : &Clock::system()) {}
    QDateTime now() const override { return m_clock->now(); }
    qint64 monotonicMs() const override { return m_clock->monotonicMs(); }

private:
    const Clock* m_clock;
};

} // namespace kmt
