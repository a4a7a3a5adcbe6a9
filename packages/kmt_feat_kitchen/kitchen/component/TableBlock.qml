pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Kitchen

// A table of the "by table" tab: its header (name, total, the complete-table button) and one
// card per line, each line moving on with the table's column.
Column {
    id: root

    required property ProcessingCtrl ctrl
    required property var entry

    spacing: 6

    Rectangle {
        objectName: "table_" + root.entry.id
        width: parent.width
        height: Math.max(52, header.implicitHeight + 12)
        radius: 8
        color: AppColors.white

        Row {
            id: header
            anchors.left: parent.left
            anchors.right: done.left
            anchors.margins: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            KMTIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "table_restaurant"
                color: AppColors.primary
            }
            Column {
                width: parent.width - 32
                Text {
                    width: parent.width
                    text: root.entry.areaUnitName
                    font.bold: true
                    font.pixelSize: AppDimens.fontMedium
                    color: AppColors.primary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    text: qsTrId("processing_quantity") + ": " + root.entry.totalQuantityText
                    font.pixelSize: AppDimens.fontSmall
                    color: AppColors.textPrimary
                }
            }
        }

        Rectangle {
            id: done
            objectName: "table_" + root.entry.id + "_done"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 100
            height: 25
            radius: 4
            color: AppColors.lightGrey
            border.width: 1
            border.color: AppColors.primary

            Text {
                anchors.fill: parent
                text: root.entry.completeTableText
                font.bold: true
                font.pixelSize: AppDimens.fontSmallest
                color: AppColors.primary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: AppDimens.fontSize8
            }
            TapHandler {
                onTapped: root.ctrl.act(root.entry, 4)
            }
        }
    }

    Repeater {
        model: root.entry.tableLines

        ProcessingItem {
            required property var modelData
            width: root.width
            ctrl: root.ctrl
            entry: modelData
        }
    }
}
