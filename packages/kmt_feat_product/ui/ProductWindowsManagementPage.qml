pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// "/product_management" on tablets and desktops: on the left (7 of 10) the title, one button per
// tab and the chosen list; on the right (3 of 10) the editor of that list. Without a chosen tab
// the left side takes the whole width and shows the title and the empty row of buttons.
BaseView {
    id: root
    objectName: "productWindowsManagementPage"
    readonly property ProductWindowManageCtrl ctrl: root.controller as ProductWindowManageCtrl
    readonly property bool hasTab: root.ctrl.selectedType !== -1

    background: Rectangle {
        color: AppColors.background
    }

    Item {
        id: left
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: root.hasTab ? parent.width * 0.7 : parent.width

        KMTBackgroundAppBar {
            id: bar
            objectName: "productManagementTitle"
            width: parent.width
            height: 56
            title: root.ctrl.title
            onBackPressed: Navigator.back()
        }
        Row {
            id: buttons
            objectName: "productTabButtons"
            anchors.top: bar.bottom
            width: parent.width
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
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 52
                            text: button.modelData.title
                            textStyle: Theme.BodyMedium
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
        Item {
            anchors.top: buttons.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            visible: root.hasTab

            ProductListView {
                anchors.fill: parent
                visible: root.ctrl.selectedType === 0
                ctrl: root.ctrl.productWindowCtrl
                tablet: true
            }
            ProductGroupListView {
                anchors.fill: parent
                visible: root.ctrl.selectedType === 1
                ctrl: root.ctrl.productGroupCtrl
            }
            NotYetPane {
                anchors.fill: parent
                visible: root.ctrl.selectedType !== 0 && root.ctrl.selectedType !== 1
            }
        }
    }

    Item {
        objectName: "productRightPane"
        anchors.left: left.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        visible: root.hasTab

        ProductGroupDetailView {
            anchors.fill: parent
            visible: root.ctrl.selectedType === 1
            ctrl: root.ctrl.productGroupDetailCtrl
            tablet: true
        }
        NotYetPane {
            anchors.fill: parent
            visible: root.ctrl.selectedType !== 1
        }
    }
}
