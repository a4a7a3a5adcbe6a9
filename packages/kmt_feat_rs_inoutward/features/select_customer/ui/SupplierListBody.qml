pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.RsInOutWard

// The body of the supplier picker (BottomSheetListSearch.qml): search, the add button (the
// customer pages, then a reload) and the suppliers; a tapped one is the answer.
Rectangle {
    id: root
    required property BottomSheetListSearchController controller
    property bool tablet: false

    objectName: "supplierPicker"
    color: AppColors.white

    ListSection {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        controller: root.controller
        name: "supplier"
        searchHint: "label_hintSearch"
        showAdd: true
        // An empty list shows nothing, after a search too.
        noResultText: ""
        spacing: 5
        onAddClicked: root.controller.addCustomer()

        delegate: Item {
            id: supplier
            required property int index
            required property string name
            required property string phoneNumber
            objectName: "supplierRow_" + supplier.index
            width: ListView.view.width
            height: 52
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                spacing: 8
                KMTIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "account_circle"
                    size: 40
                    color: AppColors.primary
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    ThemeText {
                        text: supplier.name
                        font.bold: true
                    }
                    ThemeText {
                        text: supplier.phoneNumber
                        textStyle: Theme.BodySmall
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.controller.pick(supplier.index)
            }
        }
    }
}
