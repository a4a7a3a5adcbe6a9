import QtQuick
import QtQuick.Controls
import Kmt.Core

// A route whose page is a sheet over the page that opened it: the page carries only the shared
// sheet frame (`sheet`, a BottomSheetFrame: its title, sizes and placement are set through it) and
// the caller's content goes into the sheet's body. The navigator's host pushes such a page without
// a transition and keeps the page below in sight under the sheet's dimming (`carriesASheet`).
//
// Every way out that is not the sheet's own answer closes the sheet: a tap beside it, a drag down
// its title bar, its close button, the back key and Esc (the navigator closes the popup on top).
// A sheet closed while its page is the one in front asks the page to go back (`requestBack()`,
// which a page redefines when its own back button does more than leave), so each of them closes
// the route without an answer. A page closed by its answer takes its sheet with it and does not go
// back a second time.
//
// A full page opened over it (pushed with a transition) puts the sheet away while it is up, or the
// sheet would lie over that page; the sheet comes back when the page goes. Another sheet route
// opened over it (pushed at once) leaves it where it is, under the new sheet.
Page {
    id: root

    readonly property alias sheet: frame
    default property alias content: frame.content
    // The frame's layout: the navigator's unless the route's page says (a tablet page sets it).
    property bool tablet: Navigator.tabletLayout
    // Set while the user's back-swipe gesture is in progress.
    property bool backGestureActive: false
    readonly property bool carriesASheet: true

    signal backRequested

    // Returns whether the page asked to leave.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        root.backRequested();
        return true;
    }

    focus: true
    background: null

    StackView.onActivated: {
        if (!frame.opened)
            frame.open();
    }
    StackView.onDeactivating: frame.close()

    // Shown outside the navigator's stack (a page test), the sheet opens once the page is in its
    // window.
    Timer {
        interval: 0
        running: !root.StackView.view && root.Window.window !== null
        onTriggered: {
            if (!root.StackView.view && root.Window.window && !frame.opened)
                frame.open();
        }
    }

    BottomSheetFrame {
        id: frame

        tablet: root.tablet
        focus: true
        onClosed: {
            if (!root.StackView.view || root.StackView.status === StackView.Active)
                root.requestBack();
        }
    }
}
