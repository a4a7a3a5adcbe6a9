pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Employee

// The role list of the staff page, on both layouts: search, add, and one card per role (the
// first page only). Pulling the list down reloads it.
Item {
    id: root
    objectName: "permissionListView"

    required property PermissionCtrl ctrl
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
            objectName: "permissionSearch"
            width: parent.width - add.width - parent.spacing
            hintText: "permission_hintSearch"
            borderColor: AppColors.divider
            onSearch: root.ctrl.search(text)
        }
        KMTSquareIconButton {
            id: add
            objectName: "permissionAdd"
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.ctrl.openDetail(0)
        }
    }

    ThemeText {
        objectName: "permissionEmpty"
        anchors.centerIn: list
        visible: list.count === 0
        text: qsTrId("permission_emptyPermission")
        textStyle: Theme.BodyLarge
    }

    ListView {
        id: list
        objectName: "permissionList"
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

        delegate: Rectangle {
            id: card
            required property int id
            required property string name
            required property string code

            objectName: "permissionRow_" + card.id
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
                spacing: 4
                ThemeText {
                    width: parent.width
                    text: card.name
                    font.bold: true
                    color: AppColors.textPrimary
                    textStyle: Theme.TitleSmall
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                ThemeText {
                    width: parent.width
                    text: card.code
                    color: AppColors.textSecondary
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
