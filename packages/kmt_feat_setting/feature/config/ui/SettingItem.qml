import QtQuick
import Kmt.Core
import Kmt.SharedDep

// One setting row of the store configuration: the label, the value at its end, an optional note
// under it (red when required) and a divider. A tap goes through the tap guard.
Column {
    id: root

    property string label
    property string rightTitle
    property color rightTitleColor: AppColors.textPrimary
    property string bottomTitle
    property bool isRequired: false
    property bool visibleDivider: true

    signal tapped

    Item {
        objectName: root.objectName + "Line"
        width: parent.width
        height: Math.max(title.implicitHeight, value.implicitHeight) + 24
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (TapGuard.tryTap(root.objectName + "/" + root.label))
                    root.tapped();
            }
        }
        Item {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            Text {
                id: title
                anchors.left: parent.left
                anchors.right: value.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId(root.label)
                wrapMode: Text.Wrap
                font: Theme.bodyMedium
                color: AppColors.black
            }
            Text {
                id: value
                objectName: root.objectName + "Value"
                anchors.right: chevron.left
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width / 2)
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: qsTrId(root.rightTitle)
                font: Theme.bodyMedium
                color: root.rightTitleColor
            }
            KMTIcon {
                id: chevron
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                color: AppColors.textSecondary
            }
        }
    }
    Text {
        x: 16
        width: parent.width - 32
        visible: root.bottomTitle !== ""
        text: qsTrId(root.bottomTitle)
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font: Theme.bodySmall
        color: root.isRequired ? AppColors.failure : AppColors.textSecondary
    }
    Item {
        width: 1
        height: 8
        visible: root.visibleDivider
    }
    KMTDivider {
        width: parent.width
        visible: root.visibleDivider
    }
}
