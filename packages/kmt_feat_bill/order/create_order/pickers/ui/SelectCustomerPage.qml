pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.Feat.Bill

// The customer picker, a small sheet over the order page: the search field with the add button,
// then the customers (name, and the phone line when there is one). A tap closes it with that
// customer; closing it any other way changes nothing.
SheetPage {
    id: root

    required property BaseController controller
    readonly property SelectCustomerCtrl ctrl: root.controller as SelectCustomerCtrl

    objectName: "selectCustomerPage"
    // The tablet form is SelectCustomerPageW.qml: a centred box.
    tablet: false

    sheet.boxName: "selectCustomerBox"
    sheet.title: "order_selectCustommer"
    sheet.isMiniSize: !root.tablet
    sheet.miniSizeHeight: root.sheet.areaHeight / 1.5
    sheet.maxWidth: root.tablet ? root.sheet.areaWidth / 2 : -1

    ListSection {
        width: parent.width
        height: parent.height
        controller: root.ctrl
        name: "selectCustomer"
        searchHint: "order_hintSearch"
        showAdd: true
        showOffline: false
        // An empty list says nothing, after a search too.
        emptyText: ""
        noResultText: ""
        onAddClicked: root.ctrl.addCustomer()
        delegate: Item {
            id: row
            required property int index
            required property string name
            required property string phoneNumber
            required property bool showPhone
            objectName: "selectCustomerRow" + row.index
            width: ListView.view.width
            height: Math.max(52, texts.implicitHeight + 12)
            KMTIcon {
                id: icon
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                name: "account_circle"
                size: 36
                color: AppColors.primary
            }
            Column {
                id: texts
                anchors.left: icon.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                ThemeText {
                    objectName: "selectCustomerName" + row.index
                    width: parent.width
                    elide: Text.ElideRight
                    text: row.name
                }
                ThemeText {
                    objectName: "selectCustomerPhone" + row.index
                    visible: row.showPhone
                    width: parent.width
                    text: row.phoneNumber
                    color: AppColors.textSecondary
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.ctrl.selectCustomer(row.index)
            }
        }
    }
}
