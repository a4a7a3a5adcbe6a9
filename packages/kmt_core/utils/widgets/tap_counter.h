#pragma once

#include "kmt_core/utils/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// Counts quick taps: `countReached` fires on the `count`-th tap when all fall within 2 seconds of
// the first; a slower series starts again from the next tap. The hidden entries (seven taps on the
// login logo or the about row) use it through ClickCounterWidget.
class TapCounter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(int taps READ taps NOTIFY tapsChanged)
public:
    static constexpr qint64 seriesMs = 2000;

    explicit TapCounter(QObject* parent = nullptr) : QObject(parent) {}

    int count() const { return m_count; }
    void setCount(int count) {
        if (m_count == count)
            return;
        m_count = count;
        Q_EMIT countChanged();
    }
    int taps() const { return m_taps; }
    // The clock the series is timed on; without one, the program's clock from the registry of
    // the QML engine that made this counter.
    void setClock(const Clock* clock) { m_clock = clock; }

    Q_INVOKABLE void tap();

Q_SIGNALS:
    void countReached();
    void countChanged();
    void tapsChanged();

private:
    void setTaps(int taps);
    const Clock& clock();

    const Clock* m_clock = nullptr;
    int m_count = 7;
    int m_taps = 0;
    qint64 m_firstTapMs = 0;
};

} // namespace kmt
