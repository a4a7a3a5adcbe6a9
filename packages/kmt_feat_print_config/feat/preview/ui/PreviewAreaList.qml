pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.PrintConfig

// The processing areas of a kitchen ticket printed area by area: one card each, an area printed
// already ticked and no longer tappable, one sent that the printer never confirmed marked with a
// warning and still tappable; "Không có khu vực nào" when the server gave none.
Item {
    id: root

    required property PreviewCtrl ctrl

    objectName: "previewAreas"

    Text {
        id: title
        objectName: "previewAreaTitle"
        visible: root.ctrl.listPrintInfo.length > 0
        width: parent.width
        text: qsTrId("configPrint_selectProcessingArea")
        font.family: Theme.bodyLarge.family
        font.pixelSize: AppDimens.fontBig
        font.bold: true
        color: AppColors.black
        elide: Text.ElideRight
    }

    ListView {
        objectName: "previewAreaList"
        visible: root.ctrl.listPrintInfo.length > 0
        anchors.top: title.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        spacing: 8
        model: root.ctrl.listPrintInfo

        delegate: Rectangle {
            id: card

            required property int index
            required property var modelData
            readonly property bool printed: card.modelData.isPrinted === true
            readonly property bool unconfirmed: !card.printed && card.modelData.isUnconfirmed === true

            objectName: "previewArea" + card.index
            width: ListView.view.width
            height: 52
            radius: 8
            color: AppColors.white
            border.width: 1
            border.color: AppColors.divider

            Text {
                objectName: "previewAreaName"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.right: check.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: card.modelData.processingAreaName
                font.family: Theme.bodyMedium.family
                font.pixelSize: AppDimens.fontMedium
                font.bold: true
                color: AppColors.black
                elide: Text.ElideRight
            }
            KMTIcon {
                id: check
                objectName: "previewAreaPrinted"
                visible: card.printed
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "check_circle"
                color: AppColors.success
            }
            KMTIcon {
                objectName: "previewAreaUnconfirmed"
                visible: card.unconfirmed
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "warning"
                color: AppColors.orange
            }
            MouseArea {
                objectName: "previewAreaTap"
                anchors.fill: parent
                enabled: !card.printed
                onClicked: root.ctrl.selectArea(card.index)
            }
        }
    }

    Text {
        objectName: "previewAreaEmpty"
        visible: root.ctrl.listPrintInfo.length === 0
        anchors.centerIn: parent
        text: qsTrId("configPrint_notFoundArea")
        font.family: Theme.bodyMedium.family
        font.pixelSize: AppDimens.fontMedium
        color: AppColors.textPrimary
    }
}
