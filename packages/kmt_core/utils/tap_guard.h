#pragma once

#include "kmt_core/utils/clock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace kmt {

// The one double-tap guard of the program: a tap on an action within 2 seconds (inclusive) of the
// last accepted tap on the same action is dropped; a tap on another action goes through. An
// action is named by an id its caller chooses ("orderSave", "dialog7/confirm"), never by an object
// address, so a rebuilt view keeps its guard.
class TapGuard : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 windowMs = 2000;

    explicit TapGuard(const Clock& clock, QObject* parent = nullptr) : QObject(parent), m_clock(&clock) {}

    // Records and returns true when the tap may run; a dropped tap changes nothing.
    Q_INVOKABLE bool tryTap(const QString& actionId) {
        const qint64 now = m_clock->monotonicMs();
        if (m_lastTapMs && now - *m_lastTapMs <= windowMs && actionId == m_lastAction)
            return false;
        m_lastTapMs = now;
        m_lastAction = actionId;
        return true;
    }

    // Runs `action` (when there is one) unless the tap is dropped.
    bool baseOnTap(const QString& actionId, const std::function<void()>& action) {
        if (!tryTap(actionId))
            return false;
        if (action)
            action();
        return true;
    }

private:
    const Clock* m_clock;
    std::optional<qint64> m_lastTapMs;
    QString m_lastAction;
};

} // namespace kmt
