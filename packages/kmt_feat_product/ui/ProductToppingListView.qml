pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// The topping-group list of both layouts: search, add, one card per group with its number of
// topping products and of linked products.
Item {
    id: root
    objectName: "productToppingListView"

    required property ProductToppingCtrl ctrl

    ListSection {
        anchors.fill: parent
        controller: root.ctrl
        name: "productTopping"
        emptyText: "productTopping_notFoundToppingGroup"
        noResultText: "productTopping_resultSearch"
        showAdd: true
        onAddClicked: root.ctrl.openDetail(0)

        delegate: Rectangle {
            id: row
            required property int id
            required property string name
            required property int numberOption
            required property int numberProductLink

            objectName: "productToppingRow_" + row.id
            width: ListView.view.width
            height: 64
            color: AppColors.white

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (TapGuard.tryTap("productToppingRow_" + row.id))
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
                Row {
                    spacing: 16
                    KMTIconBeforeText {
                        objectName: "productToppingOptions_" + row.id
                        icon: "add_circle"
                        text: row.numberOption + " " + qsTrId("productTopping_topping").toLowerCase()
                        textStyle: Theme.BodySmall
                    }
                    KMTIconBeforeText {
                        objectName: "productToppingLinks_" + row.id
                        icon: "link"
                        text: row.numberProductLink + " " + qsTrId("productTopping_productLink").toLowerCase()
                        textStyle: Theme.BodySmall
                    }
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
