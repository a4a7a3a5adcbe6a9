pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Employee

// The role list of the staff page, on both layouts: the list section (search, add, pull to
// reload; the first page only) with one card per role.
Item {
    id: root
    objectName: "permissionListView"

    required property PermissionCtrl ctrl
    property bool tablet: false

    ListSection {
        anchors.fill: parent
        controller: root.ctrl
        name: "permission"
        searchHint: "permission_hintSearch"
        emptyText: "permission_emptyPermission"
        noResultText: "permission_emptyPermission"
        showAdd: true
        spacing: 8
        onAddClicked: root.ctrl.openDetail(0)
        header: KMTBackgroundAppBar {
            width: parent.width
            visible: root.tablet
            height: root.tablet ? 56 : 0
            title: root.ctrl.title
            backButton: false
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
            GuardedTapArea {
                tapId: "permissionRow_" + card.id
                anchors.fill: parent
                onTapped: root.ctrl.openDetail(card.id)
            }
        }
    }
}
