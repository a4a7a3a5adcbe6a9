pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Invoice

// The buyer picker over the invoice editor: search, the add button, and the company's customers
// in pages (pull to refresh, load more at the end). A tap on a row chooses that buyer; closing the
// sheet chooses none.
Item {
    id: root

    required property SelectCustomerInvoiceController ctrl
    property bool tablet: false

    Component.onCompleted: sheet.open()

    KMTBottomSheet {
        id: sheet
        objectName: "selectCustomerSheet"
        title: "invoiceEdit_selectCustommer"
        tablet: root.tablet
        isMiniSize: true
        onClosed: root.ctrl.dismiss()

        Item {
            width: parent.width
            height: sheet.bodyHeight

            ListSection {
                anchors.fill: parent
                controller: root.ctrl
                name: "selectCustomer"
                searchHint: "order_hintSearch"
                showAdd: true
                addRadius: 20
                // An empty page says nothing, after a search too.
                noResultText: ""
                showOffline: false
                spacing: 8
                onAddClicked: root.ctrl.addCustomer()
                delegate: Item {
                    id: customerRow
                    required property string name
                    required property string phoneNumber
                    required property int index
                    objectName: "selectCustomerRow_" + customerRow.index
                    width: ListView.view.width
                    height: 48

                    Rectangle {
                        id: avatar
                        anchors.left: parent.left
                        anchors.leftMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        radius: 20
                        color: AppColors.lightColor
                        KMTIcon {
                            anchors.centerIn: parent
                            name: "person"
                            color: AppColors.primary
                        }
                    }
                    Column {
                        anchors.left: avatar.right
                        anchors.leftMargin: 12
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        ThemeText {
                            width: parent.width
                            text: customerRow.name
                            font.bold: true
                            elide: Text.ElideRight
                            textStyle: Theme.BodyMedium
                        }
                        ThemeText {
                            objectName: "selectCustomerPhone_" + customerRow.index
                            width: parent.width
                            text: customerRow.phoneNumber
                            color: AppColors.textSecondary
                            textStyle: Theme.BodySmall
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            sheet.close();
                            root.ctrl.selectCustomer(customerRow.index);
                        }
                    }
                }
            }
        }
    }
}
