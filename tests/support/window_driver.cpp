/*
 * Acts on a Qt Quick window as a user does and reports why an action could not be done. Items are
 * looked up by object name in the window's visual tree; clicks then pass through aim(), which
 * settles the layout, checks the item and yields the point to press. The driver's actions return
 * false on failure and leave the reason in m_failure, which a later success does not clear. The
 * free functions at the end send no input: they judge whether an item is at rest, whole, or what
 * text it shows. Many calls run the event loop, so an item pointer taken earlier may be gone
 * afterwards.
 */
#include "support/window_driver.h"

#include "support/test_time.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace kmt::test {

namespace {

// The popup an item draws, when it is a popup's own item: its QObject parent is the popup.
const QObject* popupOf(const QQuickItem* item) {
    const QObject* parent = item->parent();
    return parent && parent->inherits("QQuickPopup") ? parent : nullptr;
}

// A popup is not an item itself, so the object name given to a Dialog or Popup in QML is matched
// through the item that draws it.
bool carries(const QQuickItem* item, const QString& name) {
    if (item->objectName() == name)
        return true;
    const QObject* popup = popupOf(item);
    return popup && popup->objectName() == name;
}

// Goes depth first and puts a parent before its children. Hidden items are listed as well;
// choosing between them is left to the caller.
void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>* found) {
    if (carries(item, name))
        found->append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, name, found);
}

} // namespace

QQuickItem* WindowDriver::findIn(QQuickItem* root, const QString& name) {
    if (!root)
        return nullptr;
    QList<QQuickItem*> found;
    collect(root, name, &found);
    // Items not (yet) in the visual tree, e.g. a page's header before it is shown.
    if (found.isEmpty())
        if (auto* child = root->findChild<QQuickItem*>(name))
            found.append(child);
    // A name may occur more than once, as in a page below another one. The visible item is the one
    // a user means, so it goes before an earlier hidden one.
    for (QQuickItem* item : std::as_const(found))
        if (item->isVisible())
            return item;
    // Null when nothing was found. A hidden match is still handed back, so that callers can say
    // "is not visible" and not "no item".
    return found.value(0);
}

QQuickItem* WindowDriver::find(const QString& name) const {
    return m_window ? findIn(m_window->contentItem(), name) : nullptr;
}

// Returns false so that a caller can record the reason and leave in one statement.
bool WindowDriver::fail(const QString& reason) {
    m_failure = reason;
    return false;
}

bool WindowDriver::click(const QString& name) {
    // The layout settles first: it may replace the item the name finds (a view recycles its rows).
    if (m_window && QQuickTest::qIsPolishScheduled(m_window) && !QQuickTest::qWaitForPolish(m_window))
        return fail(QStringLiteral("the window did not finish its layout"));
    QQuickItem* item = find(name);
    if (!item)
        return fail(QStringLiteral("no item named \"%1\" to click").arg(name));
    return click(item);
}

bool WindowDriver::click(QQuickItem* item) {
    QPointF centre;
    // The reason has been recorded by aim() and is passed on untouched.
    if (!aim(item, &centre))
        return false;
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    return true;
}

bool WindowDriver::doubleClick(const QString& name, int gapMs) {
    if (m_window && QQuickTest::qIsPolishScheduled(m_window) && !QQuickTest::qWaitForPolish(m_window))
        return fail(QStringLiteral("the window did not finish its layout"));
    QQuickItem* item = find(name);
    if (!item)
        return fail(QStringLiteral("no item named \"%1\" to double-click").arg(name));
    QPointF centre;
    if (!aim(item, &centre))
        return false;
    // QTest's clicks keep their time stamps a double-click interval apart so that two clicks never
    // make a double click; a finger's double click is two clicks on one spot with the screen
    // running between them, stamped as the window system stamps them.
    const QPointF global = m_window->mapToGlobal(centre);
    // Events run during the gap, and the first click may close the window, so it is held weakly
    // and checked before the second click.
    const QPointer<QWindow> window(m_window.data());
    // Puts the first press a full interval after the last recorded click, so the two do not pair
    // up. With a last stamp of 1000, an interval of 500 and a gap of 100, the presses are stamped
    // 1500 and 1600 and the releases 1501 and 1601.
    const int start = QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval;
    const auto send = [&](QEvent::Type type, int at) {
        const bool down = type == QEvent::MouseButtonPress;
        // The button state sent with an event is the one after the change: set for a press,
        // cleared for a release. It is Qt Test's shared state, so leaving it set would make later
        // events look like a drag.
        QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, down);
        qt_handleMouseEvent(window, centre, global, QTestPrivate::qtestMouseButtons, Qt::LeftButton, type, {},
                            at);
        QCoreApplication::processEvents();
    };
    send(QEvent::MouseButtonPress, start);
    send(QEvent::MouseButtonRelease, start + 1);
    // The real wait equals the difference of the stamps, so timers in the page and the event times
    // agree. It is not widened by the time factor, which would pull the two apart.
    QTest::qWait(gapMs);
    if (!window)
        return fail(QStringLiteral("the window went away between the two clicks"));
    send(QEvent::MouseButtonPress, start + gapMs);
    send(QEvent::MouseButtonRelease, start + gapMs + 1);
    // Moves Qt Test's clock past this double click, to 2101 in the example above. Without it the
    // next click could be stamped near the second one and taken for part of it.
    QTest::lastMouseTimestamp = start + gapMs + 1 + QTest::mouseDoubleClickInterval;
    return true;
}

// Writes the point only on success, in scene coordinates, which are the window's own. Visibility
// is checked before the enabled state, so an item that is both hidden and disabled is reported as
// not visible.
bool WindowDriver::aim(QQuickItem* item, QPointF* centreOut) {
    if (!m_window)
        return fail(QStringLiteral("no window to click in"));
    if (!item)
        return fail(QStringLiteral("no item to click"));
    // Geometry is settled when the window polishes (a view lays out its delegates then): a click
    // aimed at an item that just appeared would otherwise land where it was before the layout.
    // Waiting runs events, which may delete the item (a view dropping a row): it is held weakly.
    const QPointer<QQuickItem> held(item);
    if (QQuickTest::qIsPolishScheduled(m_window) && !QQuickTest::qWaitForPolish(m_window))
        return fail(QStringLiteral("the window did not finish its layout"));
    if (!held)
        return fail(QStringLiteral("the item went away while the window laid out"));
    // Copied now because the message after the snack bar wait may be needed when the item no
    // longer exists.
    const QString name = item->objectName();
    if (item->window() != m_window)
        return fail(QStringLiteral("\"%1\" is not in the driven window").arg(name));
    if (!item->isVisible())
        return fail(QStringLiteral("\"%1\" is not visible").arg(name));
    if (!item->isEnabled())
        return fail(QStringLiteral("\"%1\" is disabled").arg(name));
    // A snack bar slides in and out across the foot of the window, a second each way, and takes
    // the taps that land on it; a user waits for it to go. One may still slide out while the next
    // slides in: each is looked at. A tap on a snack bar's own parts is not held back.
    const auto underSnackBar = [this, held] {
        // Counts as not covered, so the wait ends at once when the item is deleted. The check
        // after the wait then tells this case from a bar that went away.
        if (!held)
            return false;
        // Collected anew at every poll, since bars come and go while the wait runs.
        QList<QQuickItem*> bars;
        collect(m_window->contentItem(), QStringLiteral("snackBar"), &bars);
        if (std::any_of(bars.cbegin(), bars.cend(),
                        [&](QQuickItem* bar) { return bar == held || bar->isAncestorOf(held); }))
            return false;
        // Judged by the centre alone, the point the tap will hit. A bar over another part of the
        // item does not hold the tap back.
        const QPointF centre = held->mapToScene(QPointF(held->width() / 2, held->height() / 2));
        return std::any_of(bars.cbegin(), bars.cend(), [&](QQuickItem* bar) {
            return bar->isVisible() && bar->contains(bar->mapFromScene(centre));
        });
    };
    // The limit leaves room for one bar to finish and another to come and go. Bars that keep
    // following each other run it out and fail the click.
    if (underSnackBar() && !QTest::qWaitFor([&] { return !underSnackBar(); }, widenedMs(6000)))
        return fail(QStringLiteral("\"%1\" stays under the snack bar").arg(name));
    if (!held)
        return fail(QStringLiteral("\"%1\" went away while the snack bar covered it").arg(name));
    // Taken after the waits, because the item may have moved while events ran.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // An item partly outside still passes as long as its centre is inside.
    if (!QRectF(QPointF(0, 0), m_window->size()).contains(centre))
        return fail(QStringLiteral("\"%1\" lies outside the window").arg(name));
    *centreOut = centre;
    return true;
}

// Does not go through aim(): layout and snack bars are not waited for, nor is the enabled state
// checked, so the view has to be settled before the call. Only the starting point must lie in the
// window.
bool WindowDriver::drag(QQuickItem* item, QPointF by) {
    if (!m_window)
        return fail(QStringLiteral("no window to drag in"));
    if (!item || !item->isVisible() || item->window() != m_window)
        return fail(QStringLiteral("no visible item in the window to drag"));
    const QPointF start = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(QPointF(0, 0), m_window->size()).contains(start))
        return fail(QStringLiteral("\"%1\" lies outside the window").arg(item->objectName()));
    QTest::mousePress(m_window, Qt::LeftButton, {}, start.toPoint());
    // Moves in ten parts with 16 ms before each, so that a view sees a movement and not one jump.
    // Dragging by -100 from y 200 passes 190, 180 and so on down to 100, where the button is
    // released.
    constexpr int steps = 10;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(m_window, (start + by * i / steps).toPoint(), 16);
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, (start + by).toPoint(), 16);
    return true;
}

// Without KMT_SCREENSHOT_DIR this succeeds and does nothing, so tests can call it in ordinary
// runs.
bool WindowDriver::screenshot(const QString& name) {
    const QString folder = qEnvironmentVariable("KMT_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return true;
    if (!m_window)
        return fail(QStringLiteral("no window to take a picture of"));
    QDir().mkpath(folder);
    // Lets running transitions go on and the scene be drawn before the picture is taken.
    QTest::qWait(300);
    const QImage image = m_window->grabWindow();
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (image.isNull() || !image.save(file))
        return fail(QStringLiteral("could not write %1").arg(file));
    return true;
}

// Adds to what the field already holds; nothing is cleared first.
bool WindowDriver::typeText(const QString& name, const QString& text) {
    QQuickItem* item = find(name);
    if (!item)
        return fail(QStringLiteral("no item named \"%1\" to type into").arg(name));
    if (!item->isVisible() || !item->isEnabled())
        return fail(QStringLiteral("\"%1\" cannot take text: hidden or disabled").arg(name));
    // Gives the focus directly and without a tap, so a snack bar over the field does not matter
    // here. The reason passed is the one a mouse click would have.
    item->forceActiveFocus(Qt::MouseFocusReason);
    if (!QTest::qWaitFor([item] { return item->hasActiveFocus(); }, widenedMs(1000)))
        return fail(QStringLiteral("\"%1\" does not take the focus").arg(name));
    // Qt Test types into widgets only; a window gets the key events one character at a time.
    for (const QChar c : text) {
        // Qt's key codes for ASCII letters and digits equal the upper-case character, so "a" is
        // sent as Key_A and "5" as Key_5. Other characters, such as "à", get no key code and reach
        // the field through the event's text.
        const Qt::Key key = c.isLetterOrNumber() && c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode())
                            : c == u' '                                ? Qt::Key_Space
                                                                       : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, m_window, key, QString(c), Qt::NoModifier);
    }
    return true;
}

// Compares after every key and not only at the end, so a field that differs from the controller
// midway and agrees again later is still caught. The callback is asked anew each time, and the
// message gives the keys typed so far.
bool WindowDriver::typeShowsHeld(const QString& name, const QString& keys,
                                 const std::function<QString()>& held) {
    QString typed;
    for (const QChar c : keys) {
        if (!typeText(name, QString(c)))
            return false;
        typed += c;
        // A field that writes its text back does so within the key's own event.
        QCoreApplication::processEvents();
        const QString shown = find(name)->property("text").toString();
        const QString holds = held();
        if (shown != holds)
            return fail(QStringLiteral("after typing \"%1\" into \"%2\" the field shows \"%3\" while "
                                       "the controller holds \"%4\"")
                            .arg(typed, name, shown, holds));
    }
    return true;
}

// Compares at once and does not wait, so a change that arrives later has to be awaited before the
// call.
bool WindowDriver::showsHeld(const QString& name, const QString& held) {
    QQuickItem* item = find(name);
    if (!item)
        return fail(QStringLiteral("no field named \"%1\"").arg(name));
    const QString shown = item->property("text").toString();
    if (shown != held)
        return fail(
            QStringLiteral("\"%1\" shows \"%2\" while the controller holds \"%3\"").arg(name, shown, held));
    return true;
}

bool WindowDriver::waitForItem(const QString& name, int timeoutMs) {
    // Overwritten so that the message gives the time really waited: 200 ms at factor 8 is reported
    // as 1600.
    timeoutMs = widenedMs(timeoutMs);
    if (QTest::qWaitFor(
            [&] {
                // Looked up at every poll, since the item may be created or replaced during the
                // wait.
                QQuickItem* item = find(name);
                return item && item->isVisible();
            },
            timeoutMs))
        return true;
    return fail(QStringLiteral("\"%1\" did not show within %2 ms").arg(name).arg(timeoutMs));
}

bool WindowDriver::waitForItemGone(const QString& name, int timeoutMs) {
    timeoutMs = widenedMs(timeoutMs);
    if (QTest::qWaitFor(
            [&] {
                QQuickItem* item = find(name);
                // Because the search prefers a visible match, a hidden result means that no match
                // is visible. A name that was never there counts as gone too.
                return !item || !item->isVisible();
            },
            timeoutMs))
        return true;
    return fail(QStringLiteral("\"%1\" is still shown after %2 ms").arg(name).arg(timeoutMs));
}

// At rest means five polls in a row with the same place and no stack view in transition. An item
// that is still from the start needs six polls, about 300 ms, as the first only records the place.
// Only the top left corner is compared, so a change of size alone goes unseen.
bool atRest(QPointer<QQuickItem> item) {
    QPointF last(-1, -1);
    int sameFor = 0;
    // 100 rounds of 50 ms at factor 1. An item still moving after them is reported as not at rest.
    const int rounds = widenedMs(5000) / 50;
    for (int i = 0; i < rounds && sameFor < 5; ++i) {
        QTest::qWait(50);
        bool busy = false;
        // An item can stand still for a moment while its page is about to slide, so a busy stack
        // view anywhere in the window sets the count back.
        if (item && item->window())
            for (QQuickItem* stack : item->window()->contentItem()->findChildren<QQuickItem*>())
                busy = busy || (stack->inherits("QQuickStackView") && stack->property("busy").toBool());
        if (!item)
            return false;
        const QPointF at = item->mapToScene(QPointF(0, 0));
        sameFor = !busy && at == last ? sameFor + 1 : 0;
        last = at;
    }
    return sameFor >= 5;
}

// Looks the item up again on each pass, since a view may replace it while it settles. The deadline
// is checked only between tries: there is at least one, and a try under way runs on past the
// limit.
bool comesToRest(const std::function<QQuickItem*()>& find, int timeoutMs) {
    const QDeadlineTimer deadline(widenedMs(timeoutMs));
    for (;;) {
        if (QQuickItem* item = find(); item && atRest(item))
            return true;
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
}

// Returns an empty string when the item is whole, otherwise the first reason found. Only texts
// beneath the item are examined, not the item itself.
QString notWhole(QQuickItem* item, QQuickItem* frame) {
    if (!item || !frame || !item->window())
        return QStringLiteral("no item");
    const QRectF box(0, 0, item->width(), item->height());
    const QRectF inFrame = item->mapRectToItem(frame, box);
    // Half a pixel of slack on each side keeps rounding in the layout from counting as a cut. The
    // window check below has no such slack.
    if (!QRectF(0, 0, frame->width(), frame->height()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(inFrame))
        return QStringLiteral("cut by its frame");
    const QRectF inWindow = item->mapRectToScene(box);
    if (inWindow.left() < 0 || inWindow.top() < 0 || inWindow.right() > item->window()->width() ||
        inWindow.bottom() > item->window()->height())
        return QStringLiteral("outside the window");
    for (QQuickItem* text : item->findChildren<QQuickItem*>()) {
        if (!text->inherits("QQuickText"))
            continue;
        const QString written = text->property("text").toString();
        if (text->property("truncated").toBool())
            return QStringLiteral("\"%1\" elided").arg(written);
        // A text with 80 pixels of width passes when its content needs 80.4 and fails when it
        // needs 80.6.
        if (text->property("contentWidth").toDouble() > text->width() + 0.5)
            return QStringLiteral("\"%1\" wider than its room").arg(written);
        // Measured against the whole item and not the text's own box, so a text may be taller than
        // its box while it still fits the item.
        if (text->property("contentHeight").toDouble() > item->height())
            return QStringLiteral("\"%1\" taller than its item").arg(written);
    }
    return {};
}

QString shownText(QQuickItem* item) {
    if (!item)
        return QStringLiteral("<no item>");
    // An item that is a text itself is used even when empty. Among descendants the first text that
    // is not empty is taken.
    QObject* text = item->inherits("QQuickText") ? item : nullptr;
    if (!text) {
        for (QQuickItem* child : item->findChildren<QQuickItem*>()) {
            if (child->inherits("QQuickText") && !child->property("text").toString().isEmpty()) {
                text = child;
                break;
            }
        }
    }
    if (!text)
        return QStringLiteral("<no text>");
    const QString written = text->property("text").toString();
    // The font's capitalization changes only what is drawn and leaves the property as written:
    // "Save" with AllUppercase gives "SAVE". Other settings, small capitals among them, give the
    // text as written.
    switch (text->property("font").value<QFont>().capitalization()) {
    case QFont::AllUppercase:
        return written.toUpper();
    case QFont::AllLowercase:
        return written.toLower();
    default:
        return written;
    }
}

} // namespace kmt::test
