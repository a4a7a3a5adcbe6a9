import QtQuick
import QtQuick.Controls
import Kmt.Core

// The frame of every sheet (KMTBottomSheet for the shared controls; the core's own sheets, such
// as the date filter, use it here): a title bar with a close button above the caller's content.
// On phones it is anchored at the bottom with rounded top corners; on tablets and desktops
// (`tablet`, set by the page from its layout) it is a box rounded on every corner, at most
// `maxWidth` (half the screen by default) wide, placed at `alignment`. `done(result)` closes it and hands the result
// to whoever opened it through `finished`. The title bar can be dragged: the sheet follows the
// finger down, closes when let go past `dragCloseDistance`, else slides back; a close this way is
// a close like a tap beside it (no result), and only a sheet a tap beside it closes is dragged;
// `draggedAway` tells it apart for a sheet whose other closes bring an answer. A sheet sets how
// it may be left with `leavePolicy` (the popup's close policy, which the frame keeps).
Popup {
    id: root

    property string title
    default property alias content: body.data
    property bool tablet: false
    property bool isSecondDisplay: false
    property bool isMiniSize: false
    // Negative: half the screen's height.
    property real miniSizeHeight: -1
    property bool showCloseButton: true
    property real paddingContent: 0
    property real paddingBottom: 0
    property real paddingTop: 0
    property bool noAppBar: false
    property color backgroundColor: AppColors.white
    // Negative: half the screen's width.
    property real maxWidth: -1
    property int alignment: Qt.AlignCenter
    property bool isFitContent: false
    property real paddingBox: 8
    // The objectName of the sheet's box, for pages that tell their sheets apart.
    property string boxName: "sheetBox"

    // How the sheet may be left: a tap beside it and Esc unless the sheet says otherwise.
    property int leavePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Set while the sheet opens: a sheet opened by a tap lies under the finger's next click when
    // that tap was a double click's first, and the second click, beside the sheet, is still the
    // same tap's. Until a double click's reach has passed it does not close the sheet.
    property bool opening: false

    // How far down the title bar must be dragged for the sheet to close when let go.
    readonly property real dragCloseDistance: Math.min(120, root.height / 4)
    // How far the user's drag has moved the sheet down from its place.
    property real dragOffset: 0

    readonly property real areaWidth: root.parent ? root.parent.width : 0
    readonly property real areaHeight: root.parent ? root.parent.height : 0
    readonly property real topInsetExtra: root.isSecondDisplay ? 50 : 0
    readonly property real maxSheetHeight: root.tablet ? root.areaHeight / 1.2 : root.isSecondDisplay ? root.areaHeight / 1.1 - 20 : root.areaHeight / 1.1
    readonly property real headerHeight: 5 + (root.noAppBar ? 0 : titleBar.height)
    readonly property real bodyHeight: {
        const room = Math.max(0, root.maxSheetHeight - root.headerHeight - (root.tablet ? 20 : 0));
        if (!root.isMiniSize)
            return room;
        if (root.isFitContent)
            return Math.min(room, body.childrenRect.height);
        return Math.min(room, root.miniSizeHeight >= 0 ? root.miniSizeHeight : root.areaHeight / 2);
    }

    // Where the sheet sits when no drag moves it.
    readonly property real placeY: {
        if (!root.tablet)
            return root.areaHeight - root.height - root.paddingBottom;
        const top = root.topInsetExtra + root.paddingTop;
        const bottom = root.areaHeight - root.paddingBottom;
        if (root.alignment & Qt.AlignTop)
            return top;
        if (root.alignment & Qt.AlignBottom)
            return bottom - root.height;
        return top + (bottom - top - root.height) / 2;
    }

    signal finished(var result)
    // The user dragged the sheet away; `closed` follows.
    signal draggedAway

    // A sheet opened again starts in its place, whatever a drag left.
    // What lay under the finger has changed: a double click's second click lands on nothing.
    onAboutToShow: {
        root.dragOffset = 0;
        root.opening = true;
        openingTimer.restart();
        TapGuard.holdPresses();
    }
    onAboutToHide: TapGuard.holdPresses()
    // A sheet its page takes away open (a Loader emptied) never hides first.
    Component.onDestruction: {
        if (root.visible)
            TapGuard.holdPresses();
    }
    onClosed: {
        root.dragOffset = 0;
        // Closed while away: its next opening shows it as usual.
        if (away.on)
            away.put(false, true);
    }

    Behavior on dragOffset {
        enabled: !titleDrag.pressed && root.visible
        NumberAnimation {
            duration: 150
            easing.type: Easing.OutCubic
        }
    }

    function done(result) {
        root.close();
        root.finished(result);
    }

    // The platform's style hints, untyped: the type description lists none of their members.
    readonly property var styleHints: Qt.styleHints

    Timer {
        id: openingTimer
        interval: root.styleHints.mouseDoubleClickInterval
        onTriggered: root.opening = false
    }

    // A full page opened over the page this sheet belongs to (an action of the sheet opening a
    // form) puts the sheet away, still open, until that page goes, as a sheet route is put away;
    // a sheet route opened over it leaves it under the new sheet. Away, it shows nothing and takes
    // no tap and no key.
    readonly property bool aside: away.on

    QtObject {
        id: away

        property bool on: false

        function put(on: bool, closed: bool) {
            away.on = on;
            cover.putAway(root, on, closed);
        }
    }

    PageCover {
        id: cover
        target: root
        // Not `visible` alone: a sheet put away reads as not visible.
        active: root.visible || away.on
        onCoveredChanged: {
            if (cover.covered && root.visible)
                away.put(true, false);
            else if (!cover.covered && away.on)
                away.put(false, false);
        }
    }

    parent: Overlay.overlay
    modal: true
    // Away, nothing closes it: the page in front has the taps and the keys.
    closePolicy: root.aside ? Popup.NoAutoClose : root.opening ? root.leavePolicy & ~(Popup.CloseOnPressOutside | Popup.CloseOnReleaseOutside) : root.leavePolicy
    padding: 0
    width: root.tablet ? Math.min(root.maxWidth >= 0 ? root.maxWidth : root.areaWidth / 2, root.areaWidth) : root.areaWidth
    height: root.headerHeight + root.bodyHeight + (root.tablet ? 20 : 0)
    x: {
        if (!root.tablet)
            return 0;
        if (root.alignment & Qt.AlignLeft)
            return 0;
        if (root.alignment & Qt.AlignRight)
            return root.areaWidth - root.width;
        return (root.areaWidth - root.width) / 2;
    }
    y: root.placeY + root.dragOffset

    background: Rectangle {
        objectName: root.boxName
        color: root.backgroundColor
        radius: 20

        // The phone layout rounds the top corners only.
        Rectangle {
            visible: !root.tablet
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: root.backgroundColor
        }
    }

    Column {
        anchors.fill: parent
        leftPadding: root.paddingBox + root.paddingContent
        rightPadding: root.paddingBox + root.paddingContent
        topPadding: 5

        Item {
            id: titleBar
            objectName: "sheetTitleBar"
            visible: !root.noAppBar
            width: parent.width - parent.leftPadding - parent.rightPadding
            height: root.noAppBar ? 0 : 48

            // The drag that moves the sheet down; the close button above it keeps its taps. The
            // finger is followed in the window's coordinates, since the bar moves with it. A sheet
            // that a tap beside it leaves open (its leavePolicy) is not dragged away either.
            MouseArea {
                id: titleDrag
                objectName: "sheetTitleDrag"

                property real pressY: 0

                anchors.fill: parent
                enabled: (root.leavePolicy & (Popup.CloseOnPressOutside | Popup.CloseOnReleaseOutside)) !== 0
                preventStealing: true
                onPressed: mouse => titleDrag.pressY = titleDrag.mapToItem(null, mouse.x, mouse.y).y
                onPositionChanged: mouse => root.dragOffset = Math.max(0, titleDrag.mapToItem(null, mouse.x, mouse.y).y - titleDrag.pressY)
                onReleased: {
                    if (root.dragOffset > root.dragCloseDistance) {
                        root.draggedAway();
                        root.close();
                    } else {
                        root.dragOffset = 0;
                    }
                }
                onCanceled: root.dragOffset = 0
            }
            Text {
                objectName: "sheetTitle"
                anchors.fill: parent
                anchors.leftMargin: 32
                anchors.rightMargin: 32
                text: qsTrId(root.title)
                font: Theme.titleLarge
                color: AppColors.primary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "sheetCloseButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.showCloseButton
                contentItem: KMTIcon {
                    name: "close"
                    color: AppColors.primary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: root.close()
            }
        }

        Item {
            id: body
            objectName: "sheetBody"
            width: parent.width - parent.leftPadding - parent.rightPadding
            height: root.bodyHeight
            clip: true
        }
    }
}
