#pragma once

#include <QJSValue>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

namespace kmt {

// Runs an action once typing pauses: each run() replaces the waiting action and starts the wait
// again, so only the last action of a burst runs, one delay after it was handed in.
class Debouncer : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultDelay{1000};

    explicit Debouncer(std::chrono::milliseconds delay = defaultDelay, QObject* parent = nullptr);

    void run(std::function<void()> action);
    void cancel();
    bool isPending() const { return m_timer.isActive(); }
    std::chrono::milliseconds delay() const { return m_timer.intervalAsDuration(); }

    // The one debouncer the search fields of all pages share, made at first use and owned by the
    // application object.
    static Debouncer& shared();

    // A search field's change: debounced through the shared debouncer when the search goes to the
    // server (`isOnline`), run at once when it searches local data.
    static void onTextChange(std::function<void()> action, bool isOnline = true);

private:
    QTimer m_timer;
    std::function<void()> m_action;
};

// For QML: Debouncer.onTextChange(() => controller.search(text), isOnline).
class DebouncerQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Debouncer)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE void onTextChange(const QJSValue& action, bool isOnline = true) const;
};

} // namespace kmt
