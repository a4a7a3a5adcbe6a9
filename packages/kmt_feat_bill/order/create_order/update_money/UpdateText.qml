pragma ComponentBehavior: Bound
import QtQuick
import Kmt.SharedDep
import Kmt.Feat.Bill

// The VAT text sheet of the order page: a product whose VAT rate is typed at the sale (rate -3 in
// VAT mode 2) asks for it here; the confirm button hands the typed rate to the page, which checks
// the stock before it adds the product.
KMTBottomSheet {
    id: root
    required property CreateOrderCtrlImp ctrl
    property int gridRow: -1
    property string productName

    objectName: "updateTextSheet"
    title: "order_inputVAT"
    isMiniSize: true
    isFitContent: true

    Connections {
        target: root.ctrl
        function onVatRateAsked(gridRow: int, productName: string) {
            root.gridRow = gridRow;
            root.productName = productName;
            vatText.text = "";
            root.open();
        }
    }

    TextEditingController {
        id: vatText
    }

    Column {
        width: parent.width
        padding: 8
        spacing: 12
        KMTInputWithLabel {
            objectName: "updateTextInput"
            width: parent.width - 16
            labelModel: KMTInputLabelModel {
                label: qsTrId("order_productOrder") + ": " + root.productName
            }
            textModel: KMTInputTextModel {
                textController: vatText
                textInputType: Qt.ImhDigitsOnly
            }
        }
        KMTElevatedButton {
            objectName: "updateTextConfirm"
            width: parent.width - 16
            height: 44
            title: "order_confirmOrder"
            onPressed: {
                root.ctrl.confirmVatRate(root.gridRow, vatText.text);
                root.done(vatText.text);
            }
        }
    }
}
