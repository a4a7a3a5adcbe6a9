pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// The group list of both layouts: search, add, one row per group with its product count.
Item {
    id: root
    objectName: "productGroupListView"

    required property ProductGroupCtrl ctrl

    ListSection {
        anchors.fill: parent
        controller: root.ctrl
        name: "productGroup"
        emptyText: "productGroup_notFoundProductGroup"
        noResultText: "productGroup_resultSearch"
        showAdd: true
        onAddClicked: root.ctrl.openDetail(0)

        delegate: Rectangle {
            id: row
            required property int id
            required property string name
            required property int productCount

            objectName: "productGroupRow_" + row.id
            width: ListView.view.width
            height: 64
            color: AppColors.white

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    // A quick second tap would open the form twice on phones.
                    if (TapGuard.tryTap("productGroupRow_" + row.id))
                        root.ctrl.openDetail(row.id);
                }
            }
            Column {
                anchors.left: parent.left
                anchors.right: chevron.left
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 12
                spacing: 4
                ThemeText {
                    width: parent.width
                    text: row.name
                    textStyle: Theme.TitleSmall
                    font.bold: true
                    elide: Text.ElideRight
                }
                KMTIconBeforeText {
                    objectName: "productGroupCount_" + row.id
                    width: parent.width
                    icon: "shopping_bag"
                    text: row.productCount + " " + qsTrId("productGroup_numberOfProductsAvailable")
                    textStyle: Theme.BodySmall
                }
            }
            KMTIcon {
                id: chevron
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 24
                color: AppColors.textSecondary
            }
            KMTDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }
    }
}
