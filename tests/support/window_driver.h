#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <functional>

namespace kmt::test {

// Finds the items of a window by objectName and works them the way a user does: real mouse
// clicks at an item's centre, real key presses. The search covers everything the window shows:
// pages, their header and footer, the window's own header and footer, and open popups and dialogs
// (a popup is found by its own objectName too). When several items carry the name, a visible one
// is taken first.
//
// The actions return false and keep the reason in failure(); tests use the macros below, which
// fail the test with that reason.
class WindowDriver {
public:
    explicit WindowDriver(QQuickWindow* window = nullptr) : m_window(window) {}

    QQuickWindow* driven() const { return m_window; }

    // The item named `name`, or null.
    QQuickItem* find(const QString& name) const;
    // Clicks the centre of the named item, which must be visible and enabled; while a snack bar
    // covers that point, waits for it to go first (at most six seconds, times the time factor).
    bool click(const QString& name);
    bool click(QQuickItem* item);
    // A finger's double click on the centre of the named item: two clicks on the same spot
    // `gapMs` apart, the window running between them, so that whatever the first click changed
    // (a row removed, a page opened) is on screen when the second lands.
    bool doubleClick(const QString& name, int gapMs = 150);
    // A finger's drag: presses the centre of `item`, moves by `by` in small steps, then lets go
    // there. The item must be visible and in the window.
    bool drag(QQuickItem* item, QPointF by);
    // Gives the named item the focus and types `text` into it key by key.
    bool typeText(const QString& name, const QString& text);
    // Types `keys` into the named field key by key and, after each key, compares the text the
    // field holds with `held()`, the controller's value: false at the first key after which the
    // field shows another text than the controller holds, naming the key and both texts.
    bool typeShowsHeld(const QString& name, const QString& keys, const std::function<QString()>& held);
    // Whether the named field shows `held` (after a reset, a cap, a mode switch), else why not.
    bool showsHeld(const QString& name, const QString& held);
    // Waits until the named item is there and visible: a page pushed, a dialog opened. Each wait
    // here lasts at most its time-out times the time factor (support/test_time.h).
    bool waitForItem(const QString& name, int timeoutMs = 5000);
    // Waits until no visible item carries the name: a dialog closed, a page left.
    bool waitForItemGone(const QString& name, int timeoutMs = 5000);

    // With KMT_SCREENSHOT_DIR set, lets open transitions end and writes the window there as
    // `name`.png, for looking at a page by hand; without it does nothing. False when the grab or
    // the file fails.
    bool screenshot(const QString& name);

    const QString& failure() const { return m_failure; }

    // The item named `name` below `root` (itself included), a visible one first, or null.
    static QQuickItem* findIn(QQuickItem* root, const QString& name);

protected:
    void setDriven(QQuickWindow* window) { m_window = window; }

private:
    bool fail(const QString& reason);
    // The checks of a click on `item`; the scene point to click.
    bool aim(QQuickItem* item, QPointF* centre);

    QPointer<QQuickWindow> m_window;
    QString m_failure;
};

// Whether the page transitions are over and the item has stopped moving (five frames in the same
// place, within five seconds times the time factor); false when the item is gone meanwhile.
bool atRest(QPointer<QQuickItem> item);

// Waits until `find` gives an item and that item is at rest, asking `find` again while it gives
// none or one that is gone; false after `timeoutMs` times the time factor. Tests wait through KMT_TRY_AT_REST
// rather than QTRY_VERIFY(atRest(...)): a QTRY macro runs its expression up to four times even when the first
// run holds, and each run of atRest waits at least six frames.
bool comesToRest(const std::function<QQuickItem*()>& find, int timeoutMs = 5000);

// Why `item` does not read whole, empty when it does: it lies inside `frame` (the item that clips
// it, such as its list) and inside the window, and each text in it shows all it holds (not
// elided, no wider than itself, no taller than `item`).
QString notWhole(QQuickItem* item, QQuickItem* frame);

// The text `item` shows (its first text with one, when it is none itself), as its font writes it:
// a font in capitals shows it in capitals, as the Material style's buttons and tabs do.
QString shownText(QQuickItem* item);

} // namespace kmt::test

#define KMT_CLICK(driver, name) QVERIFY2((driver).click(name), qPrintable((driver).failure()))
#define KMT_DOUBLE_CLICK(driver, name) QVERIFY2((driver).doubleClick(name), qPrintable((driver).failure()))
#define KMT_TYPE_TEXT(driver, name, text)                                                                    \
    QVERIFY2((driver).typeText(name, text), qPrintable((driver).failure()))
#define KMT_TRY_AT_REST_WITH_TIMEOUT(itemExpression, timeoutMs)                                              \
    QVERIFY2(::kmt::test::comesToRest([&]() -> QQuickItem* { return (itemExpression); }, (timeoutMs)),       \
             "not at rest: " #itemExpression)
#define KMT_TRY_AT_REST(itemExpression) KMT_TRY_AT_REST_WITH_TIMEOUT(itemExpression, 5000)
#define KMT_TYPE_SHOWS_HELD(driver, name, keys, held)                                                        \
    QVERIFY2((driver).typeShowsHeld(name, keys, held), qPrintable((driver).failure()))
#define KMT_SHOWS_HELD(driver, name, held)                                                                   \
    QVERIFY2((driver).showsHeld(name, held), qPrintable((driver).failure()))
#define KMT_WAIT_FOR_ITEM(driver, name) QVERIFY2((driver).waitForItem(name), qPrintable((driver).failure()))
#define KMT_SCREENSHOT(driver, name) QVERIFY2((driver).screenshot(name), qPrintable((driver).failure()))
#define KMT_WAIT_FOR_ITEM_GONE(driver, name)                                                                 \
    QVERIFY2((driver).waitForItemGone(name), qPrintable((driver).failure()))
