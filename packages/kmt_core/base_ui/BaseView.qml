import QtQuick
import QtQuick.Controls
import Kmt.Core

// Base of every page: bound to its controller (set by the navigator), with a back guard. A page
// reads its own controller type once, so qmllint knows every member it uses:
//   readonly property FooCtrl ctrl: root.controller as FooCtrl
//
// The back key and Esc reach the page on top of the navigator's stack through `requestBack()`,
// as its bar's arrow does: by default it emits `backRequested`, which the navigator answers by
// taking the page back; alone on the stack the page stays (see Navigator::setLonePageBack), and
// while a sheet or dialog is open the key closes that instead. A page with a step of its own
// before it leaves (a question, a pane to
// close first) redefines `requestBack()` and leaves by itself. While a back-swipe gesture runs on
// the page, the request is refused.
Page {
    id: root

    required property BaseController controller
    // Set while the user's back-swipe gesture is in progress.
    property bool backGestureActive: false

    signal backRequested

    // Returns whether the page asked to leave.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        root.backRequested();
        return true;
    }

    focus: true
}
