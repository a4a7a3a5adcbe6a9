pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Product

// The tab buttons of the tablet management page: icon, title and a check mark on the chosen one.
Row {
    id: root
    objectName: "productTabButtons"

    required property ProductManageCtrl ctrl

    height: 56
    spacing: 8
    padding: 8
    Repeater {
        model: root.ctrl.listTab
        Rectangle {
            id: button
            required property var modelData
            objectName: "productTab_" + button.modelData.type
            width: 170
            height: 40
            radius: 8
            color: AppColors.white
            border.color: root.ctrl.selectedType === button.modelData.type ? AppColors.primary : AppColors.divider
            MouseArea {
                anchors.fill: parent
                onClicked: root.ctrl.selectTab(button.modelData.type)
            }
            Row {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 6
                KMTIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: button.modelData.icon
                    size: 20
                    color: AppColors.primary
                }
                // The room the icon and the check mark leave; a title too long for it is drawn
                // smaller before it is cut.
                ThemeText {
                    objectName: "productTabTitle_" + button.modelData.type
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 26 - (root.ctrl.selectedType === button.modelData.type ? 24 : 0)
                    text: button.modelData.title
                    textStyle: Theme.BodyMedium
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: AppDimens.fontSmallest
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                KMTIcon {
                    objectName: "productTabCheck_" + button.modelData.type
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.ctrl.selectedType === button.modelData.type
                    name: "check"
                    size: 18
                    color: AppColors.primary
                }
            }
        }
    }
}
