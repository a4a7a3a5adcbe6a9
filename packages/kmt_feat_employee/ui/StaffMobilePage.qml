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
            hintText: "staff_hintSearch"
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
        text: qsTrId(root.ctrl.isSearchText ? "staff_noSearchResult" : "staff_listEmpty")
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
                ThemeText {
                    objectName: "staffRowName_" + card.id
                    width: parent.width
                    text: "\u263A " + (card.name !== "" ? card.name : qsTrId("staff_staff"))
                    font.bold: true
                    color: AppColors.textPrimary
                    textStyle: Theme.TitleSmall
                    elide: Text.ElideRight
                }
                KMTDivider {
                    width: parent.width
                }
                ThemeText {
                    objectName: "staffRowPhone_" + card.id
                    visible: card.phoneNumber !== ""
                    text: "\u260E " + card.phoneNumber
                    textStyle: Theme.BodyMedium
                }
                ThemeText {
                    objectName: "staffRowEmail_" + card.id
                    visible: card.email !== ""
                    text: "\u2709 " + card.email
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
