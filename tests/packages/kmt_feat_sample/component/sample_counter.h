#pragma once

#include "kmt_core/utils/clock.h"
#include "kmt_core/wiring/qml_setup.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kmt::sample {

// A process-wide service of the sample package, made by its registration with the program's
// clock, and a QML singleton of the package's module.
class SampleCounter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QDateTime startedAt READ startedAt CONSTANT)
public:
    explicit SampleCounter(const kmt::Clock& clock) : m_startedAt(clock.now()) {}
    static SampleCounter* create(QQmlEngine* engine, QJSEngine*) {
        return kmt::qmlService<SampleCounter>(engine);
    }

    int count() const { return m_count; }
    QDateTime startedAt() const { return m_startedAt; }
    Q_INVOKABLE void increment() {
        ++m_count;
        Q_EMIT countChanged();
    }

Q_SIGNALS:
    void countChanged();

private:
    int m_count = 0;
    QDateTime m_startedAt;
};

} // namespace kmt::sample
