#pragma once

#include "kmt_core/utils/clock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace kmt {

// The window's side of the tap guard: a tap that opens or closes a sheet, a dialog or a page
// changes what lies under the finger, and a double click's second click would land on whatever
// is there by then (a row of the list beneath, the new sheet's own button). After hold(), no
// press reaches a window until a double-click interval (QStyleHints::mouseDoubleClickInterval)
// has passed since the last press one took; the press after it acts at once. A press held back
// takes its moves and its release with it, so nothing under it is left pressed; keys are never
// held back.
//
// Presses are compared by the time stamps the window system gives them, as the window system
// tells a double click from two clicks: it watches the whole program (an application-wide event
// filter, for events sent to windows only).
class PressHold : public QObject {
    Q_OBJECT
public:
    explicit PressHold(QObject* parent = nullptr);

    // A sheet, dialog or page has just opened or closed.
    void hold() { m_holding = m_lastPress.has_value(); }
    bool holding() const { return m_holding; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a press stamped `timestamp` comes within the interval of the press that held.
    bool heldBack(quint64 timestamp);
    bool swallow(QEvent* event);

    std::optional<quint64> m_lastPress;
    bool m_holding = false;
    Qt::MouseButtons m_swallowedButtons;
    bool m_swallowingTouch = false;
};

// The one double-tap guard of the program: a tap on an action within 2 seconds (inclusive) of the
// last accepted tap on the same action is dropped; a tap on another action goes through. An
// action is named by an id its caller chooses ("orderSave", "dialog7/confirm"), never by an object
// address, so a rebuilt view keeps its guard. Another action's control that a sheet, dialog or
// page opening or closing brings under the finger is kept from the second click by
// holdPresses() (PressHold).
class TapGuard : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 windowMs = 2000;

    explicit TapGuard(const Clock& clock, QObject* parent = nullptr)
        : QObject(parent), m_clock(&clock), m_pressHold(this) {}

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

    // Called by the frames of sheets, dialogs and pages as they open and close: the rest of the
    // last press's double-click interval takes no press anywhere in the window.
    Q_INVOKABLE void holdPresses() { m_pressHold.hold(); }
    const PressHold& pressHold() const { return m_pressHold; }

private:
    const Clock* m_clock;
    std::optional<qint64> m_lastTapMs;
    QString m_lastAction;
    PressHold m_pressHold;
};

} // namespace kmt
