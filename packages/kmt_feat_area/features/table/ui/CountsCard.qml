import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Area

// The empty and used tables of the area shown (all areas: the totals).
KMTCardBase {
    id: root
    objectName: "tableCounts"

    required property TableCtrl ctrl

    height: 64
    backgroundColor: AppColors.white

    Row {
        anchors.fill: parent
        Item {
            width: (parent.width - 1) / 2
            height: parent.height
            Column {
                anchors.centerIn: parent
                spacing: 4
                KMTIconBeforeText {
                    icon: "event_seat"
                    text: qsTrId("table_emptyTable")
                }
                ThemeText {
                    objectName: "tableEmptyCount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: String(root.ctrl.shownEmptyTables)
                    textStyle: Theme.TitleMedium
                }
            }
        }
        KMTVerticalDivider {
            height: parent.height - 16
            y: 8
        }
        Item {
            width: (parent.width - 1) / 2
            height: parent.height
            Column {
                anchors.centerIn: parent
                spacing: 4
                KMTIconBeforeText {
                    icon: "room_service"
                    text: qsTrId("table_usedTable")
                }
                ThemeText {
                    objectName: "tableUsedCount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: String(root.ctrl.shownUsedTables)
                    textStyle: Theme.TitleMedium
                }
            }
        }
    }
}
