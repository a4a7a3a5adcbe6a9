pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Employee

// The staff list of the staff page, on both layouts: search, add, and one card per member.
// Pulling the list down reloads it, reaching its end loads the next page.
Item {
    id: root
    objectName: "staffListView"

    required property StaffCtrl ctrl
    property bool tablet: false

    KMTBackgroundAppBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.tablet
        height: root.tablet ? 56 : 0
        title: root.ctrl.title
        backButton: false
    }

    Row {
        id: searchRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.margins: 8
        spacing: 8

        KMTBuildSearch {
            objectName: "staffSearch"
            width: parent.width - add.width - parent.spacing
            hintText: "Tìm kiếm nhân viên"
            borderColor: AppColors.divider
            onSearch: root.ctrl.search(text)
        }
        KMTSquareIconButton {
            id: add
            objectName: "staffAdd"
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.ctrl.openDetail(0)
        }
    }

    ThemeText {
        objectName: "staffEmpty"
        anchors.centerIn: list
        visible: list.count === 0
        text: root.ctrl.isSearchText ? "Không có kết quả tìm kiếm" : "Danh sách nhân viên trống!"
        textStyle: Theme.BodyLarge
    }

    ListView {
        id: list
        objectName: "staffList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: searchRow.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 8
        clip: true
        spacing: 8
        model: root.ctrl.listItem

        onDragEnded: {
            if (list.contentY - list.originY <= -64)
                root.ctrl.refresh();
        }
        onAtYEndChanged: {
            if (list.atYEnd && list.contentHeight > list.height)
                root.ctrl.loadMore();
        }

        delegate: Rectangle {
            id: card
            required property int id
            required property string name
            required property string phoneNumber
            required property string email

            objectName: "staffRow_" + card.id
            width: ListView.view.width
            height: lines.implicitHeight + 16
            radius: 8
            color: AppColors.white

            Column {
                id: lines
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 12
                spacing: 6
                KMTIconBeforeText {
                    objectName: "staffRowName_" + card.id
                    width: parent.width
                    icon: "person"
                    iconSize: AppDimens.fontBig
                    text: card.name !== "" ? card.name : qsTrId("staff_staff")
                    bold: true
                    textColor: AppColors.textPrimary
                    textStyle: Theme.TitleSmall
                    elide: Text.ElideRight
                }
                KMTDivider {
                    width: parent.width
                }
                KMTIconBeforeText {
                    objectName: "staffRowPhone_" + card.id
                    width: parent.width
                    visible: card.phoneNumber !== ""
                    icon: "phone"
                    text: card.phoneNumber
                    textStyle: Theme.BodyMedium
                }
                KMTIconBeforeText {
                    objectName: "staffRowEmail_" + card.id
                    width: parent.width
                    visible: card.email !== ""
                    icon: "email"
                    text: card.email
                    textStyle: Theme.BodyMedium
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.ctrl.openDetail(card.id)
            }
        }
    }
}
