import QtQuick
import QtQuick.Controls
import Kmt.Core

// Base of every page: bound to its controller (set by the navigator), with a back guard. A page
// reads its own controller type once, so qmllint knows every member it uses:
//   readonly property FooCtrl ctrl: root.controller as FooCtrl
//
// The back key leaves the page through `backRequested`, which the navigator answers; while a
// back-swipe gesture runs on the page, the back key is refused.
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
    Keys.onBackPressed: event => {
        event.accepted = true;
        root.requestBack();
    }
}
