import QtQuick
import QtQuick.Controls
import Kmt.Core

// The blue title bar of pages: a back arrow (or the page's own leading view), the title centred
// (in a box of `titleWidth` at `alignment` when given) and the actions at the end. The arrow takes
// its page back (the page's `requestBack()`, so a page that asks first still asks), unless the
// bar is given `pressedAction`, which then runs instead.
ToolBar {
    id: root

    property string title
    property bool backButton: true
    property color backButtonColor: AppColors.white
    property color backgroundColor: AppColors.primary
    property Component leading: null
    property Component actions: null
    property Component titleView: null
    property int alignment: Qt.AlignHCenter
    // Negative: the whole width between leading and actions.
    property real titleWidth: -1

    // Pages may also put their buttons straight into the bar, anchored at its end, instead of
    // `actions`: the title keeps clear of whichever reaches furthest in from the end.
    readonly property real trailingWidth: {
        let widest = actionSlot.width;
        const children = root.contentChildren;
        for (let i = 0; i < children.length; ++i) {
            const child = children[i];
            if (child === leadingSlot || child === titleArea || child === actionSlot || !child.visible)
                continue;
            if (child.x + child.width / 2 > root.availableWidth / 2)
                widest = Math.max(widest, root.availableWidth - child.x);
        }
        return widest;
    }

    // A function run by the arrow in place of taking the page back: a view shown inside a page
    // whose arrow closes that view, or a page that leaves its own way.
    property var pressedAction: null

    function pressBack() {
        const action = root.pressedAction;
        if (typeof action === "function") {
            action();
            return;
        }
        // The nearest enclosing page: the bar is its header or lies somewhere in its body.
        for (let item = root.parent; item; item = item.parent) {
            if (typeof item["requestBack"] === "function") {
                item["requestBack"]();
                return;
            }
        }
    }

    // An implicit height, not a fixed one: pages that hide the bar on tablets give it
    // `height: tablet ? 0 : implicitHeight`, and a bar without one was 0 high on phones too.
    implicitHeight: 56
    background: Rectangle {
        color: root.backgroundColor
    }

    Item {
        id: leadingSlot
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        visible: root.backButton
        width: root.backButton ? Math.max(backArrow.visible ? backArrow.implicitWidth : 0, leadingLoader.implicitWidth) : 0
        height: parent.height

        ToolButton {
            id: backArrow
            objectName: "appBarBack"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.leading === null
            contentItem: KMTIcon {
                name: "arrow_back"
                color: root.backButtonColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: root.pressBack()
        }
        Loader {
            id: leadingLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: root.leading
        }
    }

    Item {
        id: titleArea
        anchors.left: leadingSlot.right
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8 + root.trailingWidth
        height: parent.height

        Item {
            width: root.titleWidth >= 0 ? Math.min(root.titleWidth, parent.width) : parent.width
            height: parent.height
            x: root.alignment & Qt.AlignLeft ? 0 : root.alignment & Qt.AlignRight ? parent.width - width : (parent.width - width) / 2

            Loader {
                anchors.fill: parent
                sourceComponent: root.titleView
            }
            KMTAppBarTitle {
                objectName: "appBarTitle"
                anchors.fill: parent
                visible: root.titleView === null
                title: root.title
                textColor: AppColors.white
                // The bar places the title's box itself (`alignment`); the text is centred in it.
                textAlignCenter: true
            }
        }
    }

    Loader {
        id: actionSlot
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.actions
    }
}
