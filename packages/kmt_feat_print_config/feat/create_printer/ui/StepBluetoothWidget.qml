pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.PrintConfig

// The wizard's Bluetooth step: "Nhấn để tìm lại máy in" scans again; below it the devices found,
// the one tapped outlined, or "Không tìm thấy máy in nào".
Item {
    id: root

    property ScanBluetoothCtrl ctrl: null
    readonly property int count: root.ctrl ? root.ctrl.listBluetoothPrinter.count : 0

    objectName: "stepBluetooth"

    Rectangle {
        id: rescan

        objectName: "bluetoothRescan"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 16
        width: rescanRow.implicitWidth + 32
        height: 40
        radius: 8
        color: AppColors.primary

        Row {
            id: rescanRow

            anchors.centerIn: parent
            spacing: 8

            KMTIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "refresh"
                color: AppColors.white
                size: AppDimens.fontBig
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("printerSetting_pressToScanPrinter")
                font.pixelSize: AppDimens.fontSmall
                color: AppColors.white
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (TapGuard.tryTap("bluetoothRescan"))
                    root.ctrl.scan();
            }
        }
    }

    ListView {
        id: list

        objectName: "bluetoothList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: rescan.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 16
        visible: root.count > 0
        clip: true
        spacing: 8
        model: root.ctrl ? root.ctrl.listBluetoothPrinter : null

        delegate: Rectangle {
            id: card

            required property int index
            required property string name
            required property int serial

            objectName: "bluetoothRow" + card.index
            width: list.width
            height: 56
            radius: 8
            color: AppColors.white
            // Re-read when the tapped device changes.
            readonly property bool chosen: root.ctrl !== null && root.ctrl.selectedSerial === card.serial
            border.width: card.chosen ? 2 : 1
            border.color: card.chosen ? AppColors.primary : AppColors.lightGrey

            Row {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12

                KMTIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "bluetooth"
                    color: AppColors.primary
                    size: AppDimens.fontBiggest
                }
                Text {
                    objectName: "bluetoothRowName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.name
                    font.pixelSize: AppDimens.fontMedium
                    color: AppColors.textPrimary
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.ctrl.selectBluetoothPrinter(card.index)
            }
        }
    }

    Text {
        objectName: "bluetoothNotFound"
        visible: root.count === 0
        anchors.centerIn: parent
        text: qsTrId("printerSetting_printerNotFound")
        font.pixelSize: AppDimens.fontMedium
        color: AppColors.textSecondary
    }
}
