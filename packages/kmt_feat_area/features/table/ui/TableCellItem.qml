import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Area

// One table: a busy table shows its bills count, how long since the first was opened and the sum
// of their totals; a free one a table icon, or in edit mode an edit box. Its name below.
Rectangle {
    id: root

    required property TableCtrl ctrl
    // A TableCell.
    required property var cell

    height: 96
    radius: 8
    border.color: root.cell.hasBills ? AppColors.primary : AppColors.divider
    color: AppColors.white

    MouseArea {
        anchors.fill: parent
        onClicked: root.ctrl.funcOnTapTable(root.cell.hasBills, Number(root.cell.areaId), Number(root.cell.tableId))
    }

    Item {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 64

        Column {
            objectName: root.objectName + "_bills"
            visible: root.cell.hasBills
            anchors.fill: parent
            anchors.margins: 6
            spacing: 2
            KMTIconBeforeText {
                width: parent.width
                icon: "receipt"
                text: AppTranslation.text("table_quantity", {
                    amount: CurrencyUtils.formatCurrency(root.cell.billCount)
                })
                textStyle: Theme.BodySmall
            }
            KMTIconBeforeText {
                objectName: root.objectName + "_elapsed"
                width: parent.width
                icon: "access_time"
                text: root.cell.elapsed
                textStyle: Theme.BodySmall
            }
            KMTIconBeforeText {
                objectName: root.objectName + "_total"
                width: parent.width
                icon: "attach_money"
                text: CurrencyUtils.formatCurrency(root.cell.total)
                elide: Text.ElideRight
                textStyle: Theme.BodySmall
            }
        }

        KMTIcon {
            visible: !root.cell.hasBills && !root.ctrl.isEditMode
            anchors.centerIn: parent
            name: "event_seat"
            size: 32
            color: AppColors.prefixIconColor
        }

        Rectangle {
            objectName: root.objectName + "_edit"
            visible: !root.cell.hasBills && root.ctrl.isEditMode
            anchors.centerIn: parent
            width: editRow.implicitWidth + 16
            height: 28
            radius: 4
            color: AppColors.background
            Row {
                id: editRow
                anchors.centerIn: parent
                spacing: 4
                KMTIcon {
                    name: "edit"
                    size: 16
                    color: AppColors.primary
                }
                ThemeText {
                    text: qsTrId("table_edit")
                    color: AppColors.primary
                    textStyle: Theme.BodySmall
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.ctrl.openTableForm(Number(root.cell.areaId), Number(root.cell.tableId))
            }
        }
    }

    KMTDivider {
        anchors.top: body.bottom
        width: parent.width
    }

    ThemeText {
        objectName: root.objectName + "_name"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        horizontalAlignment: Text.AlignHCenter
        text: root.cell.name
        font.bold: true
        elide: Text.ElideRight
        textStyle: Theme.BodyMedium
    }
}
