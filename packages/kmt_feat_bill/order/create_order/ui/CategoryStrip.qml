pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Bill

// The product groups: a row of chips on phones, a column of buttons on tablets; hidden unless
// the display entry "DM/BH" is active.
ListView {
    id: root
    required property CreateOrderCtrlImp ctrl
    property bool tablet: false

    objectName: "categoryStrip"
    visible: root.ctrl.displayActive("DM/BH")
    orientation: root.tablet ? ListView.Vertical : ListView.Horizontal
    clip: true
    spacing: 4
    model: root.ctrl.listCategory
    delegate: Rectangle {
        id: entry
        required property int index
        required property var modelData
        readonly property bool selected: root.ctrl.groupId === entry.modelData.id
        objectName: "category" + entry.index
        // On phones a chip is a third of the screen wide; the strip scrolls under the picker
        // button beside it.
        width: root.tablet ? ListView.view.width : Math.max(label.implicitWidth + 24, (root.Window.window !== null ? root.Window.width : root.width) / 3)
        height: root.tablet ? 44 : ListView.view.height
        radius: 8
        // A phone's chip: blue border, name and check badge when chosen, a light blue border
        // otherwise. A tablet's button: grey ground and blue name when chosen, else white and black.
        color: entry.selected && root.tablet ? AppColors.lightGrey : AppColors.white
        border.width: root.tablet ? 0 : 1
        border.color: entry.selected ? AppColors.primary : AppColors.borderLightPrimaryColor
        ThemeText {
            id: label
            objectName: "categoryName" + entry.index
            anchors.centerIn: parent
            text: entry.modelData.name
            color: entry.selected ? AppColors.primary : AppColors.black
        }
        SelectedBadge {
            objectName: "categoryCheck" + entry.index
            visible: entry.selected && !root.tablet
            x: 2
            y: 2
        }
        MouseArea {
            anchors.fill: parent
            // A tablet's group button runs once per 2 seconds, like the other buttons.
            onClicked: {
                if (!root.tablet || TapGuard.tryTap("orderCategory" + entry.index))
                    root.ctrl.selectFilter(entry.index);
            }
        }
    }
    Connections {
        target: root.ctrl
        function onScrollGroupTo(position: int) {
            root.positionViewAtIndex(position, ListView.Beginning);
        }
    }
}
