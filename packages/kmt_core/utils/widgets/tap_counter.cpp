#include "kmt_core/utils/widgets/tap_counter.h"

#include "kmt_core/wiring/qml_setup.h"

#include <QQmlEngine>

namespace kmt {

const Clock& TapCounter::clock() {
    if (!m_clock) {
        const Registry* registry = registryOf(qmlEngine(this));
        m_clock = registry ? registry->find<Clock>() : nullptr;
    }
    // Made outside QML and given no clock: the real one.
    return m_clock ? *m_clock : Clock::system();
}

void TapCounter::setTaps(int taps) {
    if (m_taps == taps)
        return;
    m_taps = taps;
    Q_EMIT tapsChanged();
}

void TapCounter::tap() {
    const qint64 now = clock().monotonicMs();
    // The series' 2 seconds are over: this tap starts a new one.
    if (m_taps > 0 && now - m_firstTapMs >= seriesMs)
        setTaps(0);
    setTaps(m_taps + 1);
    if (m_taps == 1) {
        m_firstTapMs = now;
        if (m_count > 1)
            return;
    }
    if (m_taps >= m_count) {
        setTaps(0);
        Q_EMIT countReached();
    }
}

} // namespace kmt

#include "moc_tap_counter.cpp"
