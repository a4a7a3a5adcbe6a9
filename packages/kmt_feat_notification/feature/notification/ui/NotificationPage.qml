pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Notification

// The company's notifications: a tab per kind, the list with pull-to-refresh and loading at its
// end, a tap marks a row read and the app bar's button marks them all. On tablets and desktops the
// list takes the middle third of the width on a grey page.
BaseView {
    id: root

    readonly property NotificationListCtrl ctrl: root.controller as NotificationListCtrl
    property bool tablet: false
    readonly property real sideMargin: root.tablet ? root.width / 3 : 0

    objectName: "notificationPage"

    background: Rectangle {
        color: root.tablet ? AppColors.lightGrey : AppColors.white
    }

    header: KMTBackgroundAppBar {
        objectName: "notificationAppBar"
        width: root.width
        title: "label_notification"
        backButton: false

        // The mark-all-as-read button, a white circle; at the list's right edge on tablets.
        Rectangle {
            anchors.right: parent.right
            anchors.rightMargin: 12 + root.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 20
            color: AppColors.white

            Image {
                anchors.centerIn: parent
                width: 24
                height: 24
                sourceSize.width: 48
                sourceSize.height: 48
                source: "qrc:/Kmt/Feat/Notification/resources/icon_figma/double_check.svg"
            }
            GuardedTapArea {
                objectName: "readAllButton"
                tapId: "readAllButton"
                anchors.fill: parent
                onTapped: root.ctrl.readAllNotification()
            }
        }
    }

    Rectangle {
        id: tabRow
        objectName: "notificationTabs"
        width: parent.width
        height: 48
        color: AppColors.white

        Row {
            anchors.fill: parent

            Repeater {
                model: root.ctrl.mapTab

                delegate: Item {
                    id: tab

                    required property int index
                    required property var modelData
                    readonly property bool selected: root.ctrl.currentType === tab.modelData.type

                    objectName: "notificationTab" + tab.index
                    width: tabRow.width / root.ctrl.mapTab.length
                    height: tabRow.height

                    Text {
                        objectName: "notificationTabTitle" + tab.index
                        anchors.centerIn: parent
                        text: tab.modelData.title
                        font.family: Theme.titleSmall.family
                        font.pixelSize: Theme.titleSmall.pixelSize
                        font.bold: true
                        color: tab.selected ? AppColors.primary : AppColors.tabUnselected
                    }
                    Rectangle {
                        objectName: "notificationTabBar" + tab.index
                        visible: tab.selected
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        width: 40
                        height: 2 * AppConfig.ratioHeight
                        color: AppColors.primary
                    }
                    MouseArea {
                        objectName: "notificationTabArea" + tab.index
                        anchors.fill: parent
                        onClicked: root.ctrl.changeIndexTab(tab.modelData.type)
                    }
                }
            }
        }
    }

    Item {
        id: body
        anchors.top: tabRow.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.sideMargin
        anchors.rightMargin: root.sideMargin

        ListSection {
            id: section
            anchors.fill: parent
            controller: root.ctrl
            name: "notification"
            floating: [seeMore]
            showSearch: false
            showOffline: false
            refreshWhenEmpty: false
            margins: 0
            emptyText: "notification_emptyNotification"

            delegate: NotificationItem {
                width: section.listView.width
                title: root.ctrl.translateTitle(modelData.subject)
                age: root.ctrl.convertDatetime(modelData.createTime)
                onTapped: root.ctrl.notificationUpdateStatus(modelData.id)
            }
        }

        KMTViewMorePage {
            id: seeMore
            objectName: "notificationViewMore"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            scrollTarget: section.listView
            isShow: root.ctrl.listItem.count > 0
        }
    }
}
