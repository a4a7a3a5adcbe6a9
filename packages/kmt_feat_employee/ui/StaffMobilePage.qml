pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Employee

// The staff list of the staff page, on both layouts: the list section (search, add, pull to
// reload, the next page at the end) with one card per member; on tablets under the section's title.
Item {
    id: root
    objectName: "staffListView"

    required property StaffCtrl ctrl
    property bool tablet: false

    ListSection {
        anchors.fill: parent
        controller: root.ctrl
        name: "staff"
        searchHint: "staff_hintSearch"
        searchBorderColor: AppColors.divider
        searchRadius: 8
        emptyText: "staff_listEmpty"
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
            // On tablets the member fills the pane beside the list: a second click loaded her again.
            GuardedTapArea {
                tapId: "staffRow_" + card.id
                anchors.fill: parent
                onTapped: root.ctrl.openDetail(card.id)
            }
        }
    }
}
