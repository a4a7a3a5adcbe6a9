pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep

// One promotion programme: its name and status chip, a divider, then the code, the period and the
// type. The card whose programme is in the tablet's right half has a blue border.
Item {
    id: root

    required property var modelData
    required property int index
    property bool marked: false

    signal tapped

    implicitHeight: body.implicitHeight + 16

    Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        radius: 8
        color: AppColors.white
        border.width: root.marked ? 1 : 0
        border.color: AppColors.primary
        objectName: "promotionCardFrame" + root.index
    }

    Column {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 6

        Row {
            width: parent.width
            spacing: 8
            ThemeText {
                objectName: "promotionCardName" + root.index
                width: parent.width - chip.width - 8
                text: root.modelData.name
                font.bold: true
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: AppColors.black
            }
            Rectangle {
                id: chip
                objectName: "promotionCardStatus" + root.index
                width: chipText.implicitWidth + 16
                height: chipText.implicitHeight + 6
                radius: 4
                color: root.modelData.statusBackground
                ThemeText {
                    id: chipText
                    anchors.centerIn: parent
                    text: root.modelData.statusText
                    color: root.modelData.statusColor
                    font.pixelSize: AppDimens.fontSize10
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: AppColors.divider
        }
        KMTMultiInforLine {
            objectName: "promotionCardCode" + root.index
            width: parent.width
            title: qsTrId("promotion_promotionCode")
            value: root.modelData.code
        }
        KMTMultiInforLine {
            objectName: "promotionCardTime" + root.index
            width: parent.width
            title: qsTrId("promotion_time")
            value: root.modelData.timeText
        }
        KMTMultiInforLine {
            objectName: "promotionCardType" + root.index
            width: parent.width
            title: qsTrId("promotion_type")
            value: root.modelData.typeText
            isPrimary: true
        }
    }

    MouseArea {
        objectName: "promotionCard" + root.index
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
