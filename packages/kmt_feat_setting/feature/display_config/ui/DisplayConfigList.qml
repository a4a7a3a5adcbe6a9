pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.Feat.Setting

// The top-level entries, one card each: the name, on or off, a chevron.
ListView {
    id: root

    required property DisplayConfigCtrl ctrl

    clip: true
    spacing: 16
    topMargin: 16
    bottomMargin: 16
    model: root.ctrl.parents
    delegate: ItemDelegate {
        id: card
        required property var modelData
        required property int index
        objectName: "displayConfigItem_" + card.modelData.code
        x: 16
        width: root.width - 32
        height: 56
        onClicked: root.ctrl.gotoDetail(card.index)
        background: Rectangle {
            radius: 8
            color: AppColors.white
        }
        contentItem: Row {
            spacing: 8
            Text {
                objectName: "displayConfigName_" + card.modelData.code
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 96
                elide: Text.ElideRight
                text: card.modelData.displayName
                font.bold: true
                font.pixelSize: AppDimens.fontMedium
                color: AppColors.primaryDark
            }
            Text {
                objectName: "displayConfigState_" + card.modelData.code
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId(card.modelData.active ? "config_on" : "config_off")
                font: Theme.bodyMedium
                color: AppColors.textSecondary
            }
            KMTIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                color: AppColors.textSecondary
            }
        }
    }
}
