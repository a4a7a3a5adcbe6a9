#include "kmt_core/utils/debouncer.h"

#include <QCoreApplication>
#include <QPointer>

namespace kmt {

Debouncer::Debouncer(std::chrono::milliseconds delay, QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    // A coarse timer may fire a little early; a search must wait the whole pause.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(delay);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Taken out first: the action may hand in the next one.
        auto action = std::exchange(m_action, nullptr);
        if (action)
            action();
    });
}

void Debouncer::run(std::function<void()> action) {
    m_action = std::move(action);
    m_timer.start();
}

void Debouncer::cancel() {
    m_timer.stop();
    m_action = nullptr;
}

Debouncer& Debouncer::shared() {
    static QPointer<Debouncer> instance;
    if (!instance)
        instance = new Debouncer(defaultDelay, QCoreApplication::instance());
    return *instance;
}

void Debouncer::onTextChange(std::function<void()> action, bool isOnline) {
    if (isOnline)
        shared().run(std::move(action));
    else if (action)
        action();
}

void DebouncerQml::onTextChange(const QJSValue& action, bool isOnline) const {
    if (!action.isCallable())
        return;
    Debouncer::onTextChange([action]() mutable { action.call(); }, isOnline);
}

} // namespace kmt

#include "moc_debouncer.cpp"
