pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.RsInOutWard

// The goods receipt's discount sheet, titled "Giảm giá", in the shared sheet frame over the
// form (at the bottom on phones, a centred box on tablets): the keypad's confirm key answers with
// what was typed. A tap beside the sheet, its close button, the back key and Esc close it without
// an answer, and the form stays as it was.
SheetPage {
    id: root

    required property BaseController controller
    readonly property DiscountCtrl ctrl: root.controller as DiscountCtrl

    objectName: "discountPage"
    tablet: false

    sheet.boxName: "discountSheetBox"
    sheet.title: "rsInoutward_discount"
    sheet.isMiniSize: true
    sheet.miniSizeHeight: body.implicitHeight

    Connections {
        target: root.sheet
        function onOpened() {
            body.inputField.forceActiveFocus();
        }
    }

    DiscountBody {
        id: body

        width: parent.width
        height: parent.height
        controller: root.ctrl
        tablet: root.tablet
    }
}
